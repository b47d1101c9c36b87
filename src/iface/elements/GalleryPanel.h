#pragma once

#include "iface/HostedGallery.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"
#include "runtime/ui/ListCollection.h"

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class GalleryItem;
class HoryzontalGroup;
class MyPanel;
class SizesContainer;
namespace runtime {
class DisplayObject;
class TextField;
}  // namespace runtime
namespace runtime::ui {
class AutoComplete;
class Button;
class Label;
class LayoutGroup;
class List;
class PickerList;
class ScrollContainer;
class TabBar;
class TextArea;
class TextInput;
class ToggleSwitch;
struct TabItem;
}  // namespace runtime::ui

// The web gallery: the designs users have uploaded to the server, in four tabs. "random" browses
// them, "one_gallery" looks up one user's designs, "my_gallery" edits or deletes the user's own and
// "SETTINGS" sets how the user's gallery presents itself. An information column on the left shows
// what the tab is about (the chosen design, or the editors), a tiled list on the right the designs.
//
// The frame builds it once and calls every operation; the panel only speaks to the server client,
// by commands on networkSignal. Each tab entered starts afresh: the column is rebuilt, the list
// emptied and the tab's request sent. A design is opened by downloading it (design storage replays
// it and the gallery closes); edits and deletions go to the server with the design's own element.
//
// Only the latest list request counts: a list reply is shown only in the tab whose request it
// answers, so a reply that arrives after the user has moved to another tab is dropped (the server
// client lets a newer list request supersede the one still running).
//
// The display objects exist from addVisual on; before it every operation does nothing.
class GalleryPanel : public HostedGallery {
  public:
    // Tab ids.
    static inline const QString RANDOM_TAB = QStringLiteral("random");
    static inline const QString ONE_GALLERY_TAB = QStringLiteral("one_gallery");
    static inline const QString MY_GALLERY_TAB = QStringLiteral("my_gallery");
    static inline const QString SETTINGS = QStringLiteral("SETTINGS");

    // Style names.
    static inline const QString TAB_STYLE = QStringLiteral("gal tab ");
    static inline const QString COLUMN_STYLE = QStringLiteral("MENU_CONTAINER");
    static inline const QString ROW_STYLE = QStringLiteral("butotn groups ");
    static inline const QString SEARCH_STYLE = QStringLiteral("text inputing view auto");
    static inline const QString INPUT_STYLE = QStringLiteral("text inputing all");
    static inline const QString OPEN_STYLE = QStringLiteral("blue btn");
    static inline const QString DELETE_STYLE = QStringLiteral("trahs");
    static inline const QString CAPTION_STYLE = QStringLiteral("dark label");
    static inline const QString PICKER_STYLE = QStringLiteral("lang list");
    static inline const QString PICKER_LIST_STYLE = QStringLiteral("setting list new");

    // Tiles without and with the price.
    static constexpr int kSizesOnly = 3;
    static constexpr int kSizesAndPrice = 4;
    static constexpr int kMaxPrice = 9999999;
    static constexpr int kPriceDigits = 7;
    static constexpr int kDescriptionChars = 220;
    static constexpr int kNameChars = 22;
    static constexpr double kColumnBottom = 50;
    static constexpr double kDescriptionHeight = 200;

    GalleryPanel();
    ~GalleryPanel() override;
    GalleryPanel(const GalleryPanel&) = delete;
    GalleryPanel& operator=(const GalleryPanel&) = delete;

    // Builds the display objects (once) and hands the panel to the frame with "add g pannel".
    void addVisual() override;
    // The first showing enters the "random" tab; later ones show what was left.
    void setVisible(bool visible) override;
    void fillData(const QList<QDomElement>& items, const QString& usePrice, const QString& currency) override;
    void fillUsersData(const QList<QDomElement>& users) override;
    // Enters "my_gallery" anew, even when it is the tab shown; after a sign-in that the settings
    // tab's login button asked for, the settings tab.
    void updateMyData() override;
    void updateSettnigsView(const QDomElement& item) override;
    void updateStrings() override;

    // The state and the parts, for tests and the journeys through the program; the parts exist
    // from addVisual on.
    MyPanel* panel() const { return _panel.get(); }
    bool isFirstOpen() const { return firstOpen; }
    // The id of the tab shown, "" before the first showing.
    const QString& currentTab() const { return tab_; }
    const runtime::ui::ListCollectionPtr& listColl() const { return listColl_; }
    const std::shared_ptr<GalleryItem>& selectedItem() const { return selectedItem_; }
    const QString& selectedFileURL() const { return selectedFileURL_; }
    const QString& userValuta() const { return userValuta_; }
    const QStringList& usrsList() const { return usrsList_; }
    int iconViews() const { return iconViews_; }

    runtime::ui::TabBar& tabBar() const { return *_tabBar; }
    runtime::ui::List& listGallery() const { return *_listGallery; }
    runtime::ui::ScrollContainer& infoField() const { return *infoField_; }
    runtime::ui::Button& openButton() const { return *openButton_; }
    runtime::ui::Button& refreshButton() const { return *refreshButton_; }
    runtime::ui::Button& ownerButton() const { return *ownerButton_; }
    runtime::ui::Button& searchButton() const { return *searchButton_; }
    runtime::ui::AutoComplete& searchInput() const { return *searchInput_; }
    runtime::ui::Button& loginButton() const { return *loginButton_; }
    runtime::ui::Label& nameLabel() const { return *nameLabel_; }
    runtime::TextField& descriptionText() const { return *descriptionText_; }
    SizesContainer& sizes() const { return *sizes_; }
    runtime::ui::Button& saveButton() const { return *saveButton_; }
    runtime::ui::Button& deleteButton() const { return *deleteButton_; }
    runtime::ui::Label& priceCaption() const { return *priceCaption_; }
    HoryzontalGroup& priceEditor() const { return *priceEditor_; }
    runtime::ui::TextInput& nameInput() const { return *nameInput_; }
    runtime::ui::Label& descriptionCaption() const { return *descriptionCaption_; }
    runtime::ui::TextArea& descriptionInput() const { return *descriptionInput_; }
    runtime::ui::PickerList& currencyPicker() const { return *currencyPicker_; }
    runtime::ui::ToggleSwitch& showPriceSwitch() const { return *showPriceSwitch_; }

  private:
    void build();
    void buildColumn();
    void buildControls();
    std::vector<runtime::ui::TabItem> tabItems() const;
    template <class T>
    T* own(T* object);

    // Entering a tab, choosing a design, the buttons.
    void tabChanged();
    void resetColumn();
    void fillColumn();
    void designChosen();
    // The buttons that would act on nothing are disabled: open without a chosen design, save and
    // delete without one of the user's own (or, in the settings tab, without a currency).
    void updateActions();
    void ownerPressed();
    void openPressed();
    void savePressed();
    void deletePressed();
    // Writes the editors into the chosen design; false when it cannot go to the server.
    bool takeEdits();
    void setIconViews(int views);
    // key null: no title.
    void setTitle(const char* key);

    void request(const QString& command, const QString& callBack = QString(),
                 const QString& value = QString(), const QList<QDomElement>& list = {});
    // A list request, answered by fillData in the tab shown now.
    void requestList(const QString& command, const QString& callBack, const QString& value);

    runtime::ObjectRef<MyPanel> _panel;
    bool firstOpen = true;
    QString tab_;
    // The tab whose login button opened the sign-in, until the sign-in ends.
    QString signInFor_;
    // The tab whose list request is on its way, "" when none is.
    QString listTab_;
    // The text key of the panel's title, "" while it shows a server text.
    QString titleKey_;
    runtime::ui::ListCollectionPtr listColl_;
    std::shared_ptr<GalleryItem> selectedItem_;
    QString selectedFileURL_;
    QString userValuta_;
    QStringList usrsList_;
    int iconViews_ = kSizesAndPrice;

    runtime::ui::TabBar* _tabBar = nullptr;
    runtime::ui::List* _listGallery = nullptr;
    runtime::ui::ScrollContainer* infoField_ = nullptr;
    runtime::ui::LayoutGroup* openRow_ = nullptr;
    runtime::ui::Button* openButton_ = nullptr;
    runtime::ui::Button* refreshButton_ = nullptr;
    runtime::ui::LayoutGroup* ownerRow_ = nullptr;
    runtime::ui::Button* ownerButton_ = nullptr;
    runtime::ui::LayoutGroup* searchRow_ = nullptr;
    runtime::ui::AutoComplete* searchInput_ = nullptr;
    runtime::ui::Button* searchButton_ = nullptr;
    runtime::ui::Button* loginButton_ = nullptr;
    runtime::ui::Label* nameLabel_ = nullptr;
    runtime::TextField* descriptionText_ = nullptr;
    SizesContainer* sizes_ = nullptr;
    runtime::ui::Button* saveButton_ = nullptr;
    runtime::ui::Button* deleteButton_ = nullptr;
    runtime::ui::Label* priceCaption_ = nullptr;
    HoryzontalGroup* priceEditor_ = nullptr;
    runtime::ui::TextInput* nameInput_ = nullptr;
    runtime::ui::Label* descriptionCaption_ = nullptr;
    runtime::ui::TextArea* descriptionInput_ = nullptr;
    runtime::ui::PickerList* currencyPicker_ = nullptr;
    runtime::ui::LayoutGroup* showPriceRow_ = nullptr;
    runtime::ui::Label* showPriceCaption_ = nullptr;
    runtime::ui::ToggleSwitch* showPriceSwitch_ = nullptr;
    // Every control that moves in and out of the column; those off it when the panel goes are
    // deleted with it.
    std::vector<runtime::ObjectRef<runtime::DisplayObject>> owned_;
    runtime::ConnectionList connections_;
};
