#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/display/Touch.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/ListCollection.h"

#include <functional>

namespace runtime::ui {

class Button;
class Callout;
class List;

// A button showing the chosen row, and a pop-up list to choose another: in a callout anchored to
// the button, or centred on the stage over a modal overlay.
//
// Rules: a non-empty collection selects its first row at once (when it is set, or reset), before
// anyone can have attached a handler to the picker; index -1 shows the prompt; changed()
// announces real changes. Choosing a row, the chosen one too, closes the pop-up; so does a tap
// outside it.
class PickerList : public Control {
  public:
    static inline const QString kButtonStyleName = QStringLiteral("runtime-picker-list-button");
    static inline const QString kListStyleName = QStringLiteral("runtime-picker-list-pop-up-list");
    enum class PopUpPlacement { Callout, VerticalCentre };

    PickerList();
    ~PickerList() override;
    StyleKind styleKind() const override { return styleKindOf<PickerList>(); }

    const ListCollectionPtr& dataProvider() const { return data_; }
    void setDataProvider(ListCollectionPtr data);
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    QVariant selectedItem() const;

    void setPrompt(const QString& prompt);
    const QString& prompt() const { return prompt_; }
    // How a row becomes the button's text: the "label" field of a map row, else its string.
    void setLabelField(const QString& field);
    void setLabelFunction(std::function<QString(const QVariant&)> function);
    QString labelFor(const QVariant& item) const;

    void setPopUpPlacement(PopUpPlacement placement) { placement_ = placement; }
    PopUpPlacement popUpPlacement() const { return placement_; }
    // At most this many rows in view at a time (0: the limit the pop-up list's own look sets, if any).
    void setRowLimit(int rows);
    // The centred pop-up's width (0: the picker's).
    void setPopUpWidth(double width) { popUpWidth_ = width; }
    // Names given to the parts instead of the default ones (set before the picker is styled).
    void setCustomButtonStyleName(const QString& name) { buttonName_ = name; }
    void setCustomListStyleName(const QString& name) { listName_ = name; }
    void setCustomItemRendererStyleName(const QString& name) { rendererName_ = name; }
    const QString& customListStyleName() const { return listName_; }
    const QString& customItemRendererStyleName() const { return rendererName_; }

    // The parts exist once the picker is initialized.
    Button* button() const { return button_; }
    List* list() const { return list_.get(); }

    bool isOpen() const { return open_; }
    void openList();
    void closeList();

    Signal<>& changed() { return changed_; }
    Signal<>& opened() { return opened_; }
    Signal<>& closed() { return closed_; }

    void setEnabled(bool enabled) override;
    // Space and Enter open the focused picker's list (and close it again).
    bool keyPressed(Qt::Key key) override;

  protected:
    void initialize() override;
    void draw() override;
    void childResized(Control&) override;

  private:
    void dataReset();
    void listChanged();
    void stageTouch(const Touch& touch);
    void popUpClosed();

    ListCollectionPtr data_;
    ConnectionList dataConnections_;
    int selectedIndex_ = -1;
    QString prompt_;
    QString labelField_ = QStringLiteral("label");
    std::function<QString(const QVariant&)> labelFunction_;
    PopUpPlacement placement_ = PopUpPlacement::Callout;
    int rowLimit_ = 0;
    double popUpWidth_ = 0;
    QString buttonName_;
    QString listName_;
    QString rendererName_;
    Button* button_ = nullptr;
    ObjectRef<List> list_;
    ObjectRef<Callout> callout_;
    bool open_ = false;
    bool syncing_ = false;
    ScopedConnection stageListener_;
    ScopedConnection calloutClosed_;
    Signal<> changed_;
    Signal<> opened_;
    Signal<> closed_;
};

}  // namespace runtime::ui
