// The order form reached from the result step out of mobile mode: an e-mail longer than three
// characters sends the customer's details and the order command, a shorter one is refused with an
// alert, and cancel leads back to the result.
#include "iface/screens/FormScreen.h"

#include "iface/StepsFixture.h"
#include "iface/screens/FinalScreen.h"
#include "rovu/signals/PrinrtSignals.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/ToggleButton.h"

#include <gtest/gtest.h>

namespace {

// The fixture turns mobile mode off, then goes the way a customer would, from the result tab
// through its order button, so each test starts with the form on show. A listener on the print
// signal turns what the form sends into text lines in one shared list. The tests fill the fields,
// press a button and compare that list, the open alert and the active screen with what they
// expect.
class FormScreenTest : public StepsFixture {
  protected:
    FormScreenTest() {
        // A static flag that outlives the fixture. The destructor sets it to true whatever it was
        // before, so that is the value later tests start from.
        Data::setMobileMode(false);
        watch += PrinrtSignals::printSignal.add(
            [this](const QString& command, runtime::DisplayObject* layer, const QString& text) {
                // A layer leaves a "|layer" suffix, so an expected line such as "send order|" also
                // states that the text was empty and no layer was passed.
                sent << command + "|" + text + (layer ? "|layer" : "");
            });
        // The listener is already connected here, so anything printed on the way to the form would
        // be recorded too. The second test compares without clearing first and relies on this walk
        // sending nothing.
        press(*frame().tabs().tabAt(5));
        press(*shown<FinalScreen>().zakazBtn());
    }
    ~FormScreenTest() override { Data::setMobileMode(true); }

    FormScreen& form() const { return shown<FormScreen>(); }
    runtime::ui::Alert* openAlert() const { return openAlertIn(*root); }
    // Searches depth first and stops at the first open alert. A closed alert ends its own branch
    // with null, and the search goes on with the next sibling.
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
    // Declared after the list, so it is destroyed before it: the listener appends to that list and
    // must not outlive it.
    runtime::ConnectionList watch;
};

}  // namespace

TEST_F(FormScreenTest, AnEmailOfFourCharactersSendsTheOrderAndOneOfThreeIsRefused) {
    const struct {
        QString mail;
        QStringList sent;
    } cases[] = {
        {"abc", {}},
        {"abcd", {"send nick name|", "send mail|abcd", "set phone|", "send order|"}},
    };
    ASSERT_EQ(frame().navigator().activeScreenId(), IfaceMain::FORM_SCREEN);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mail.toStdString());
        sent.clear();
        replace(form().mail(), c.mail);
        press(form().orderButton());
        EXPECT_EQ(sent, c.sent) << "the name and phone may stay empty";
        runtime::ui::Alert* alert = openAlert();
        // An alert must be there exactly when no commands are expected: "abc" needs one, "abcd"
        // with its four lines must have none.
        ASSERT_EQ(alert != nullptr, c.sent.isEmpty());
        if (alert) {
            EXPECT_EQ(alert->title(), "Не полные данные");
            EXPECT_EQ(alert->message(), "заполните поле почты");
            ASSERT_EQ(alert->buttons().size(), 1u);
            // The alert has to be closed before the next round, where "abcd" expects to find none
            // open.
            press(*alert->buttons()[0]);
            EXPECT_EQ(openAlert(), nullptr);
            EXPECT_TRUE(sent.isEmpty()) << "closing the alert sends nothing";
        }
        EXPECT_EQ(frame().navigator().activeScreenId(), IfaceMain::FORM_SCREEN) << "the form stays";
    }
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

    press(form().cancelButton());
    EXPECT_EQ(frame().navigator().activeScreenId(), IfaceMain::FINAL_SCREEN);
    // The tab the fixture pressed to reach the result must be the selected one after the way
    // through the form.
    EXPECT_EQ(frame().tabs().selectedIndex(), 5);
}
