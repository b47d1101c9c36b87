#pragma once

#include "runtime/ui/Screen.h"

namespace runtime::ui {
class Button;
class Panel;
class TextInput;
}  // namespace runtime::ui

// The order form, reached from the result step's order button: the customer's e-mail, name and
// phone in a panel centred on a grey stage. The order button hands the three texts and the order
// command to the PDF and order controller, which posts the order and tells the user how it went.
//
// Before anything is sent the details are checked: an e-mail of 3 characters or fewer, or one
// that is not of the shape name@domain, and a phone number that is given but is not one, are
// refused with an alert naming the field. The name and the phone may stay empty. While an order is
// on its way the order button is disabled, so one tap makes one order; an accepted order closes the
// form (back to the result), any other answer leaves it filled for another try. Cancel raises
// "back". The texts follow the language.
class FormScreen : public runtime::ui::Screen {
  public:
    // Text keys.
    static inline const QString TITLE_KEY = QStringLiteral("order_title");
    static inline const QString MAIL_PROMPT_KEY = QStringLiteral("order_mail");
    static inline const QString NAME_PROMPT_KEY = QStringLiteral("order_name");
    static inline const QString PHONE_PROMPT_KEY = QStringLiteral("order_phone");
    static inline const QString CANCEL_KEY = QStringLiteral("order_cancel");
    static inline const QString ORDER_KEY = QStringLiteral("order");
    static inline const QString REFUSAL_TITLE_KEY = QStringLiteral("order_incomplete");
    static inline const QString NO_MAIL_KEY = QStringLiteral("order_no_mail");
    static inline const QString BAD_MAIL_KEY = QStringLiteral("order_bad_mail");
    static inline const QString BAD_PHONE_KEY = QStringLiteral("order_bad_phone");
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

    // The text key of the refusal for these details; empty when they can be sent.
    static QString refusalOf(const QString& mail, const QString& phone);

  protected:
    void draw() override;

  private:
    void sendOrder();
    void readTexts();
    void onPrint(const QString& command);

    runtime::ui::Panel* panel_;
    runtime::ui::TextInput* mail_;
    runtime::ui::TextInput* nickname_;
    runtime::ui::TextInput* phone_;
    runtime::ui::Button* cancel_;
    runtime::ui::Button* order_;
};
