/*
 * Keeps a vector of notices and a collection of list rows in step, and opens alerts for them.
 * Message commands add, show or remove notices, a language change rewrites the rows in place, and
 * a user's pick in the list opens that notice's alert again. Row changes and selection resets made
 * here run under the updating_ flag, so they are not taken for picks. The list and the camera
 * button are created without a parent and handed to the interface by signal.
 */
#include "rovu/controller/MessegeController.h"

#include "Signals.h"
#include "iface/newtheme/NewTheme.h"
#include "rovu/items/MessageItem.h"
#include "rovu/items/MessageListPicker.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"

#include <QVariantMap>

#include <algorithm>

// Lets a QVariant hold the texture in rowOf; it has to stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(runtime::TexturePtr)

namespace {

// The row copies the name and image as they are now, so a notice that changes later needs a new
// row, as onLanguage makes.
QVariant rowOf(const MessageItem& notice) {
    return QVariantMap{{NewTheme::MESSAGE_NAME_FIELD, notice.itemName},
                       {NewTheme::MESSAGE_IMAGE_FIELD, QVariant::fromValue(notice.itemImage)}};
}

}  // namespace

MessegeController::MessegeController(runtime::ui::Toolkit* toolkit) : toolkit_(toolkit) {
    visual = new MessageListPicker(NewThemeRoot::icon(NewThemeRoot::errorIco));
    // The public pointer cannot tell when the header's tree has deleted the list; this reference
    // can, so later code goes through it.
    visualRef_ = visual;
    visual->addStyleName(NewTheme::MASSEGE_LIST);
    visual->setCustomButtonStyleName(NewTheme::NO_BG_BUTTON);
    visual->setDataProvider(rows_);
    visual->setVisible(false);
    picked_ = visual->changed().add([this] { onPicked(); });

    cameraButton = new runtime::ui::Button;
    cameraRef_ = cameraButton;
    cameraButton->addStyleName(NewTheme::NO_BG_BUTTON);
    cameraButton->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::camera));
    cameraTapped_ = cameraButton->triggered().add([] {
        // The 3D view captures the picture pair and opens the picture-save dialog.
        SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::MAKE_2_SNAP_SHOOT, nullptr, QPointF(0, 0), 0,
                                                  0);
    });

    messages_ = MessageSignal::messageSignal.add(
        [this](const QString& command, const std::shared_ptr<MessageItem>& notice) {
            onMessage(command, notice);
        });
    language_ =
        Signals::langugaeUpade.add([this](const QString& command, const QString&) { onLanguage(command); });

    // Sent last, when both controls are set up and their handlers connected, because a listener
    // may host them at once.
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::ADD_ERROR_CONTROLLER, visual);
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::ADD_MIDDLE_RIGHT, cameraButton);
}

MessegeController::~MessegeController() {
    // Handlers go first, so deleting the list below cannot call back into a controller being
    // destroyed.
    messages_.disconnect();
    language_.disconnect();
    picked_.disconnect();
    cameraTapped_.disconnect();
    // Once the header hosts them, the header's tree deletes them.
    if (MessageListPicker* list = visualRef_.get(); list && !list->parent()) {
        delete list;
    }
    if (runtime::ui::Button* button = cameraRef_.get(); button && !button->parent()) {
        delete button;
    }
}

void MessegeController::onMessage(const QString& command, const std::shared_ptr<MessageItem>& notice) {
    // Tested ahead of the null check because a login request needs no notice.
    if (command == MessageSignal::ASK_LOGIN) {
        askLogin();
        return;
    }
    if (!notice) {
        return;
    }
    if (command == MessageSignal::ADD_MESSAGE) {
        addNotice(notice);
    } else if (command == MessageSignal::ADD_MESSAGE_ONCE) {
        // Shows the alert only: the notice is neither listed nor compared with the listed ones.
        showNoticeAlert(*notice);
    } else if (command == MessageSignal::REMOVE_MESSAGE) {
        removeNotice(notice);
    }
}

// With code 8 listed, another notice of code 8 is dropped unless its addAnyWay is set; then it
// gets a row but no alert. The same object is not listed twice, even with addAnyWay.
void MessegeController::addNotice(const std::shared_ptr<MessageItem>& notice) {
    const bool codeListed = std::any_of(notices_.begin(), notices_.end(), [&](const auto& listed) {
        return listed->itemCode == notice->itemCode;
    });
    const bool sameObjectListed = std::find(notices_.begin(), notices_.end(), notice) != notices_.end();
    if ((!codeListed || notice->addAnyWay) && !sameObjectListed) {
        notices_.push_back(notice);
        updating_ = true;
        rows_->add(rowOf(*notice));
        updating_ = false;
        clearSelection();
        if (notice->popUpFlag) {
            // A second notice of a listed code is listed quietly.
            if (!codeListed) {
                showNoticeAlert(*notice);
            }
            // Cleared on the shared notice itself, so the same object listed again after a removal
            // brings no second alert.
            notice->popUpFlag = false;
        }
    }
    if (MessageListPicker* list = visualRef_.get()) {
        list->setVisible(true);
    }
}

void MessegeController::removeNotice(const std::shared_ptr<MessageItem>& notice) {
    // Matches the object, not its code, so withdrawing one notice leaves another of the same code
    // listed.
    const auto it = std::find(notices_.begin(), notices_.end(), notice);
    if (it != notices_.end()) {
        // Taken before the erase, which invalidates the iterator; the row to remove has the same
        // index.
        const int index = int(it - notices_.begin());
        notices_.erase(it);
        updating_ = true;
        rows_->removeAt(index);
        updating_ = false;
        clearSelection();
    }
    if (notices_.empty()) {
        if (MessageListPicker* list = visualRef_.get()) {
            list->closeList();
            list->setVisible(false);
        }
    }
}

void MessegeController::onLanguage(const QString& command) {
    if (command != Signals::CHANGE_LANG) {
        return;
    }
    updating_ = true;
    // Rows are replaced at their own index, which keeps them in line with notices_.
    for (int i = 0; i < int(notices_.size()); ++i) {
        notices_[i]->updateLanguage();
        rows_->replaceAt(i, rowOf(*notices_[i]));
    }
    updating_ = false;
    clearSelection();
}

void MessegeController::onPicked() {
    MessageListPicker* list = visualRef_.get();
    if (updating_ || !list) {
        return;
    }
    const int index = list->selectedIndex();
    // An index of -1 means nothing is chosen.
    if (index < 0 || index >= int(notices_.size())) {
        return;
    }
    // A copy of the shared pointer keeps the notice alive even if it is withdrawn meanwhile.
    const std::shared_ptr<MessageItem> picked = notices_[index];
    clearSelection();
    showNoticeAlert(*picked);
}

void MessegeController::clearSelection() {
    if (MessageListPicker* list = visualRef_.get()) {
        // Restoring the earlier value, not plain false, lets this be called inside a guarded
        // stretch without ending the guard.
        const bool was = updating_;
        updating_ = true;
        list->setSelectedIndex(-1);
        updating_ = was;
    }
}

void MessegeController::showNoticeAlert(const MessageItem& notice) {
    if (!toolkit_) {
        return;
    }
    lastAlert_ = runtime::ui::Alert::show(*toolkit_, notice.itemName, notice.alertMessage(),
                                          {Data::getString(QStringLiteral("ok"))}, nullptr, QString(),
                                          /*modal=*/false);
}

void MessegeController::askLogin() {
    if (!toolkit_) {
        return;
    }
    // "Log in" opens the sign-in panel; "cancel" ends the wait of whoever asked.
    runtime::ui::Alert* prompt =
        runtime::ui::Alert::show(*toolkit_, Data::getString("login"), Data::getString("login_msg"),
                                 {Data::getString("login"), Data::getString("cancel")});
    lastAlert_ = prompt;
    // The handler captures nothing, so it does not depend on this controller's lifetime. Buttons
    // count in the order of the labels: 0 is "login", and any other value ends the request.
    prompt->closed().add([](int button) {
        IfaceSingnals::ifaceSignal.dispatch(
            button == 0 ? IfaceSingnals::SHOW_SIGN_IN : IfaceSingnals::CLOSE_SIGN_IN, nullptr);
    });
}
