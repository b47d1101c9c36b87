#pragma once

#include "runtime/ui/Screen.h"

namespace runtime::ui {
class Button;
class Panel;
class TextInput;
}  // namespace runtime::ui

// The order form, reached from the result step's order button: the customer's e-mail, name and
// phone in a panel centred on a grey stage. The order button hands the three texts and the order
// command to the PDF and order controller, which posts the order and tells the user how it went;
// an e-mail of 3 characters or fewer is refused with an alert and nothing is sent. The name and the
// phone may stay empty. Cancel raises "back"; the form stays on show after sending.
class FormScreen : public runtime::ui::Screen {
  public:
    static inline const QString TITLE = QStringLiteral("Оформить заявку");
    static inline const QString MAIL_PROMPT = QStringLiteral("почта");
    static inline const QString NAME_PROMPT = QStringLiteral("имя");
    static inline const QString PHONE_PROMPT = QStringLiteral("телефон");
    static inline const QString CANCEL_LABEL = QStringLiteral("отмена");
    static inline const QString ORDER_LABEL = QStringLiteral("Заказать");
    static inline const QString REFUSAL_TITLE = QStringLiteral("Не полные данные");
    static inline const QString REFUSAL_MESSAGE = QStringLiteral("заполните поле почты");
    // Style names.
    static inline const QString INPUT_STYLE = QStringLiteral("final text input");
    static inline const QString ORDER_STYLE = QStringLiteral("3d button");
    static constexpr double kPanelWidth = 300;
    // An e-mail must be longer than this.
    static constexpr int kShortestMail = 3;

    FormScreen();
    ~FormScreen() override;

    runtime::ui::TextInput& mail() const { return *mail_; }
    runtime::ui::TextInput& nickname() const { return *nickname_; }
    runtime::ui::TextInput& phone() const { return *phone_; }
    runtime::ui::Button& cancelButton() const { return *cancel_; }
    runtime::ui::Button& orderButton() const { return *order_; }
    runtime::ui::Panel& panel() const { return *panel_; }

  protected:
    void draw() override;

  private:
    void sendOrder();

    runtime::ui::Panel* panel_;
    runtime::ui::TextInput* mail_;
    runtime::ui::TextInput* nickname_;
    runtime::ui::TextInput* phone_;
    runtime::ui::Button* cancel_;
    runtime::ui::Button* order_;
};
