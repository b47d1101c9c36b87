#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/ui/Screen.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace runtime {
class DisplayObject;
}
namespace runtime::ui {
class Button;
class Header;
class Label;
class LayoutGroup;
class ScrollContainer;
class Skin;
class ToggleButton;
}  // namespace runtime::ui

// The base of the six step screens: a header with the step's title and its back and forward
// buttons across the tab column and the step column, and below it a vertically scrolling panel in
// the step column whose first child, the content group, holds the screen's controls.
//
// The back button (and the device's back key while the screen is on show) raises "back", the
// forward button "next"; the frame's navigator leads them to the neighbouring steps. The title and
// the captions made by groupLabel follow the language at once. Nothing is built before
// initializeHeader, which every step screen calls once while it is built.
class BaseScreen : public runtime::ui::Screen {
  public:
    // Screen events.
    static inline const QString BACK = QStringLiteral("back");
    static inline const QString NEXT = QStringLiteral("next");
    // Style names.
    static inline const QString HEADER_STYLE = QStringLiteral("HEADER_MENU_CONTAINER");
    static inline const QString PANEL_STYLE = QStringLiteral("MENU_CONTAINER");
    static inline const QString CONTENT_STYLE = QStringLiteral("padding view");
    static inline const QString BACK_BUTTON_STYLE = QStringLiteral("nav button");
    static inline const QString FORWARD_BUTTON_STYLE = QStringLiteral("nav fwddd");
    static inline const QString LABEL_STYLE = QStringLiteral("vgroup label");
    static inline const QString CARD_STYLE = QStringLiteral("card view");
    static inline const QString ROW_STYLE = QStringLiteral("tewmp view");
    static inline const QString TOGGLE_STYLE = QStringLiteral("chekd button swithcer");
    // Room below the panel's last child.
    static constexpr double kPanelBottom = 50;

    BaseScreen();
    ~BaseScreen() override;

    void initializeHeader(const QString& headerKey, bool withBackButton = true,
                          bool withForwardButton = true);
    void onBackButton();

    const QString& headerKey() const { return headerKey_; }
    // Null before initializeHeader.
    runtime::ui::Header* header() const { return header_; }
    runtime::ui::ScrollContainer* panel() const { return panel_; }
    runtime::ui::LayoutGroup* contentGroup() const { return content_; }
    runtime::ui::Button* backButton() const { return back_; }
    runtime::ui::Button* forwardButton() const { return forward_; }

  protected:
    // After the title was read again on a language change; for screens with more texts.
    virtual void changeStrings() {}
    void draw() override;
    // Lays the screen and its panel out now, so that a control of it can anchor a tip at once.
    void layOutNow();
    // Makes this screen the only one that answers the tip steps (and hears "update mat") until
    // it is left.
    void answerTipSteps(std::function<void(const QString& step)> handler);

    // The screens' common controls: a caption read from the text table (read again on a language
    // change) or with a text of its own, a card holding one control, a row whose items share its
    // width equally, and a check toggle with an icon.
    runtime::ui::Label* groupLabel(const QString& textKey);
    static runtime::ui::Label* captionLabel(const QString& text);
    static runtime::ui::LayoutGroup* card(std::initializer_list<runtime::DisplayObject*> items);
    static runtime::ui::LayoutGroup* row(std::initializer_list<runtime::DisplayObject*> items);
    static runtime::ui::ToggleButton* checkToggle(const runtime::ui::Skin& icon);
    // A picture of the asset store as an icon of side x side points (no picture without the store).
    static runtime::ui::Skin pictureIcon(const QString& name, double side);

  private:
    void languageChanged();

    QString headerKey_;
    // The captions of groupLabel with their text keys.
    std::vector<std::pair<runtime::ObjectRef<runtime::ui::Label>, QString>> captions_;
    runtime::ui::Header* header_ = nullptr;
    runtime::ui::ScrollContainer* panel_ = nullptr;
    runtime::ui::LayoutGroup* content_ = nullptr;
    runtime::ui::Button* back_ = nullptr;
    runtime::ui::Button* forward_ = nullptr;
};
