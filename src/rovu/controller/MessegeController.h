#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"
#include "runtime/ui/ListCollection.h"

#include <QString>

#include <memory>
#include <vector>

class MessageItem;
class MessageListPicker;
namespace runtime::ui {
class Alert;
class Button;
class Toolkit;
}  // namespace runtime::ui

// The notices the user must know about: a drop-down in the header that lists them, their alerts,
// one-off alerts and the login prompt, and the header's camera button.
//
// Notices are held shared with their raisers and withdrawn by identity, so one whose raiser is gone
// stays safe to remove. Alerts go on the toolkit's stage; without a toolkit none are shown.
class MessegeController {
  public:
    explicit MessegeController(runtime::ui::Toolkit* toolkit);
    ~MessegeController();
    MessegeController(const MessegeController&) = delete;
    MessegeController& operator=(const MessegeController&) = delete;

    // The notice list control, hidden while nothing is listed; the header hosts it.
    MessageListPicker* visual = nullptr;
    // The camera button, placed right after the list.
    runtime::ui::Button* cameraButton = nullptr;

    // The listed notices, in the order they were listed.
    const std::vector<std::shared_ptr<MessageItem>>& notices() const { return notices_; }
    // The alert shown last, while it is open.
    runtime::ui::Alert* openAlert() const { return lastAlert_.get(); }

  private:
    void onMessage(const QString& command, const std::shared_ptr<MessageItem>& notice);
    void addNotice(const std::shared_ptr<MessageItem>& notice);
    void removeNotice(const std::shared_ptr<MessageItem>& notice);
    void onLanguage(const QString& command);
    void onPicked();
    void showNoticeAlert(const MessageItem& notice);
    void askLogin();
    // Leaves nothing chosen, so the same row can be picked again.
    void clearSelection();

    runtime::ui::Toolkit* toolkit_;
    std::vector<std::shared_ptr<MessageItem>> notices_;
    runtime::ui::ListCollectionPtr rows_ = std::make_shared<runtime::ui::ListCollection>();
    runtime::ObjectRef<MessageListPicker> visualRef_;
    runtime::ObjectRef<runtime::ui::Button> cameraRef_;
    runtime::ObjectRef<runtime::ui::Alert> lastAlert_;
    // While the controller changes the rows itself, the picker's own choices are not picks.
    bool updating_ = false;
    runtime::ScopedConnection messages_;
    runtime::ScopedConnection language_;
    runtime::ScopedConnection picked_;
    runtime::ScopedConnection cameraTapped_;
};
