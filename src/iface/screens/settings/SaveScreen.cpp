/*
 * Builds a name field with a save button, places the pair above the file list through
 * addAboveList, and sends the typed name to SaveOpenController when the button is triggered. The
 * list itself is made unselectable.
 */
#include "iface/screens/settings/SaveScreen.h"

#include "rovu/controller/SaveOpenController.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/MessageSignal.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/TextInput.h"

void SaveScreen::initialize() {
    using namespace runtime::ui;
    auto line = std::make_shared<HorizontalLayout>();
    line->setGap(kRowGap);
    line->setPadding(kRowGap);
    line->setVerticalAlign(VerticalAlign::Middle);
    nameRow_ = new LayoutGroup;
    nameRow_->setLayout(line);
    fileNameTextInput = new TextInput;
    fileNameTextInput->addStyleName(NAME_STYLE);
    fileNameTextInput->setRestrict(NAME_CHARACTERS);
    fileNameTextInput->layoutData().percentWidth = 100;
    save_ = new Button(Data::getString(QStringLiteral("save")));
    save_->addStyleName(SAVE_STYLE);
    nameRow_->addChild(fileNameTextInput);
    nameRow_->addChild(save_);

    // addAboveList hands nameRow_ to the panel, so the row is complete before the base builds the
    // screen; browserList is touched only after this call.
    BaseOpenSave::initialize();
    // Rows only show what is there; nothing happens on them but their delete buttons.
    browserList->setSelectable(false);
    subscriptions() += save_->triggered().add([this] { savePressed(); });
}

void SaveScreen::addAboveList() {
    panel().addItem(nameRow_);
}

void SaveScreen::savePressed() {
    const QString name = fileNameTextInput->text();
    if (name.isEmpty()) {
        MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE_ONCE,
                                              std::make_shared<MessageItem>(kEmptyNameNotice, true));
        return;
    }
    // The name alone travels with this command; the image argument is a null QImage.
    SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_BROWSE_DATA, name, QImage());
}
