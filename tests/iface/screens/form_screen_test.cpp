// The order form reached from the result step out of mobile mode: details that can reach the
// customer send the order command, others are refused with an alert naming the field; one tap
// makes one order, an accepted one closes the form, and cancel leads back to the result.
#include "iface/screens/FormScreen.h"

#include "Signals.h"
#include "iface/StepsFixture.h"
#include "iface/screens/FinalScreen.h"
#include "rovu/signals/PrinrtSignals.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/ToggleButton.h"

#include <gtest/gtest.h>

namespace {

// Walks to the order form as a user does and plays both ends of the print signal. The constructor
// starts listening on that signal, opens the result tab and taps its order button, so each test
// begins with the form on screen. The tests type details, tap, and compare `sent` with the
// commands that went out; then they dispatch the answers themselves on the same signal, since
// nobody else replies. The recorder hears those answers too, which matters where `sent` is read
// after one.
class FormScreenTest : public StepsFixture {
  protected:
    FormScreenTest() {
        Data::setMobileMode(false);
        watch += PrinrtSignals::printSignal.add(
            [this](const QString& command, runtime::DisplayObject* layer, const QString& text) {
                // An entry is the command, its text and a mark for a layer, as in "set
                // phone|12345". The expected lists have no "|layer", so they also check that the
                // order commands come without one.
                sent << command + "|" + text + (layer ? "|layer" : "");
            });
        // The tab comes first: the result screen has to be the active one before its button can be
        // found.
        press(*frame().tabs().tabAt(5));
        press(*shown<FinalScreen>().zakazBtn());
    }
    // Data is static and outlives the fixture, so mobile mode is put back on for the tests that
    // run afterwards.
    ~FormScreenTest() override { Data::setMobileMode(true); }

    FormScreen& form() const { return shown<FormScreen>(); }
    runtime::ui::Alert* openAlert() const { return openAlertIn(*root); }
    // Searches depth first and returns the first open alert, or null. A closed alert ends its own
    // branch; the search goes on with its siblings.
    static runtime::ui::Alert* openAlertIn(runtime::DisplayObject& object) {
        if (auto* alert = dynamic_cast<runtime::ui::Alert*>(&object)) {
            return alert->isOpen() ? alert : nullptr;
        }
        if (auto* sprite = dynamic_cast<runtime::Sprite*>(&object)) {
            for (int i = 0; i < sprite->numChildren(); ++i) {
                if (runtime::ui::Alert* alert = openAlertIn(*sprite->getChildAt(i))) {
                    return alert;
                }
            }
        }
        return nullptr;
    }

    QStringList sent;
    runtime::ConnectionList watch;
};

}  // namespace

TEST_F(FormScreenTest, DetailsThatCannotReachTheCustomerAreRefusedAndNothingIsSent) {
    // The rows pin the limits from both sides: three characters count as no mail and four as a bad
    // one; four digits are too few for a phone and five are enough, while sixteen are too many.
    const struct {
        QString mail;
        QString phone;
        QString refusal;  // text key; empty: sent
    } cases[] = {
        {"", "", "order_no_mail"},
        {"abc", "", "order_no_mail"},
        {"abcd", "", "order_bad_mail"},
        {"not-an-email", "", "order_bad_mail"},
        {"@example.com", "", "order_bad_mail"},
        {"ivan@", "", "order_bad_mail"},
        {"ivan@example", "", "order_bad_mail"},
        {"ivan@@example.com", "", "order_bad_mail"},
        {"iv an@example.com", "", "order_bad_mail"},
        {"ivan@example..com", "", "order_bad_mail"},
        {"ivan@-example.com", "", "order_bad_mail"},
        {"ivan@example.com", "abc", "order_bad_phone"},
        {"ivan@example.com", "1234", "order_bad_phone"},
        {"ivan@example.com", "12+345678", "order_bad_phone"},
        {"ivan@example.com", "1234567890123456", "order_bad_phone"},
        {"ivan@example.com", "+7 (900) 000-00-0x", "order_bad_phone"},
        // Sent: the name and phone may stay empty; blanks around the details do not count.
        {"ivan@example.com", "", ""},
        {" ivan.petrov+shop@mail.example.com ", "", ""},
        {"иван@почта.рф", "+7 (900) 000-00-00", ""},
        {"a@b.cd", "12345", ""},
    };
    ASSERT_EQ(frame().navigator().activeScreenId(), IfaceMain::FORM_SCREEN);
    // All cases run on one form, so each has to leave it open, with no alert and the order button
    // on, for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.mail + " / " + c.phone).toStdString());
        EXPECT_EQ(FormScreen::refusalOf(c.mail, c.phone), c.refusal);
        sent.clear();
        replace(form().mail(), c.mail);
        replace(form().phone(), c.phone);
        press(form().orderButton());
        runtime::ui::Alert* alert = openAlert();
        // Compares both ways, an alert exactly when a refusal is expected, and ends the test on a
        // mismatch, before the alert is dereferenced.
        ASSERT_EQ(alert != nullptr, !c.refusal.isEmpty());
        if (!alert) {
            EXPECT_EQ(sent, QStringList({"send nick name|", "send mail|" + c.mail.trimmed(),
                                         "set phone|" + c.phone.trimmed(), "send order|"}));
            // Nobody answers the order here: the form waits for it with its button off.
            EXPECT_FALSE(form().orderButton().isEnabled());
            // Without this answer the button would stay off and the next case could not send. It
            // is recorded in `sent` as well; the clear in the next case drops it.
            PrinrtSignals::printSignal.dispatch(PrinrtSignals::ORDER_NOT_PLACED, nullptr, QString());
            EXPECT_TRUE(form().orderButton().isEnabled()) << "an order not placed can be tried again";
            continue;
        }
        EXPECT_TRUE(sent.isEmpty());
        EXPECT_EQ(alert->title(), Data::getString("order_incomplete"));
        EXPECT_EQ(alert->message(), Data::getString(c.refusal));
        ASSERT_EQ(alert->buttons().size(), 1u);
        press(*alert->buttons()[0]);
        EXPECT_EQ(openAlert(), nullptr);
        EXPECT_TRUE(sent.isEmpty()) << "closing the alert sends nothing";
        EXPECT_EQ(frame().navigator().activeScreenId(), IfaceMain::FORM_SCREEN) << "the form stays";
        EXPECT_TRUE(form().orderButton().isEnabled());
    }
}

TEST_F(FormScreenTest, AnAcceptedOrderClosesTheFormAndItsTextsFollowTheLanguage) {
    EXPECT_EQ(form().panel().header().title(), "Place an order");
    EXPECT_EQ(form().mail().prompt(), "e-mail");
    // The language is set before the signal goes out, so that listeners find the new value in
    // Data.
    Data::language = QStringLiteral("ru");
    Signals::langugaeUpade.dispatch(Signals::CHANGE_LANG, QString());
    EXPECT_EQ(form().panel().header().title(), "Оформить заявку");
    EXPECT_EQ(form().mail().prompt(), "почта");
    EXPECT_EQ(form().nickname().prompt(), "имя");
    EXPECT_EQ(form().phone().prompt(), "телефон");
    EXPECT_EQ(form().cancelButton().label(), "отмена");
    EXPECT_EQ(form().orderButton().label(), "Заказать");
    Data::language = QStringLiteral("en");

    replace(form().mail(), "ivan@example.com");
    press(form().orderButton());
    // This tap falls between the order and its answer, which is dispatched only below.
    press(form().orderButton());
    EXPECT_EQ(sent.count("send order|"), 1) << "the button is off while the order is on its way";
    PrinrtSignals::printSignal.dispatch(PrinrtSignals::ORDER_ACCEPTED, nullptr, QString());
    EXPECT_EQ(frame().navigator().activeScreenId(), IfaceMain::FINAL_SCREEN);
}

TEST_F(FormScreenTest, TheDetailsGoInTheirFixedOrderAndCancelLeadsBackToTheResult) {
    replace(form().nickname(), "Ivan Petrov");
    replace(form().mail(), "ivan@example.com");
    replace(form().phone(), "+7 900 000-00-00");
    press(form().orderButton());
    EXPECT_EQ(sent, QStringList({"send nick name|Ivan Petrov", "send mail|ivan@example.com",
                                 "set phone|+7 900 000-00-00", "send order|"}));

    // The panel sits in the middle of the stage.
    const QRectF panel = form().panel().getBounds(nullptr);
    EXPECT_DOUBLE_EQ(panel.width(), FormScreen::kPanelWidth);
    EXPECT_NEAR(panel.center().x(), Data::STAGE_WID / 2, 1);
    EXPECT_NEAR(panel.center().y(), Data::STAGE_HEI / 2, 1);

    // The order above was never answered, so cancel is tried while the form still waits with its
    // order button off.
    press(form().cancelButton());
    EXPECT_EQ(frame().navigator().activeScreenId(), IfaceMain::FINAL_SCREEN);
    EXPECT_EQ(frame().tabs().selectedIndex(), 5);
}
