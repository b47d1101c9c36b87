/*
 * Drives TextInput and TextArea through the Qt editors inside them and checks the text, signals,
 * skin and layout that come out. User edits go through perform() or QTest key events, while
 * setText() stands for a change made by the program; the length limit, and TextInput's character
 * filter, bind the first kind only. Counters on changed() tell the two apart, since setText() must
 * leave them alone. The skin and icon tests call toolkit.validate() before they look at what was
 * drawn or laid out.
 */
#include "UiFixture.h"

#include "runtime/display/Quad.h"
#include "runtime/ui/TextArea.h"
#include "runtime/ui/TextInput.h"

#include <QGraphicsProxyWidget>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace runtime;
using namespace runtime::ui;

namespace {

enum class Edit { Type, Paste, InputMethod };

// An empty restrict lets every character through and a maxChars of 0 sets no limit: the
// no_restriction case types "a-b" and keeps it whole.
struct RestrictCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QString restrict;
    int maxChars;
    QString start;
    Edit edit;
    QString input;
    QString expected;
};

class Restriction : public UiFixture, public ::testing::WithParamInterface<RestrictCase> {};

// The cursor goes to the end without selecting (the false), so the input is appended to the start
// text instead of replacing it.
void perform(QLineEdit& editor, Edit edit, const QString& input) {
    editor.setFocus();
    editor.end(false);
    switch (edit) {
        case Edit::Type:
            QTest::keyClicks(&editor, input);
            break;
        case Edit::Paste:
            // What paste() does with the clipboard's text.
            editor.insert(input);
            break;
        // An input method delivers its text in one event without key presses, so a filter that
        // looked at keys alone would miss it.
        case Edit::InputMethod: {
            QInputMethodEvent event;
            event.setCommitString(input);
            QCoreApplication::sendEvent(&editor, &event);
            break;
        }
    }
}

}  // namespace

TEST_P(Restriction, HoldsForEveryKindOfUserEdit) {
    const RestrictCase& c = GetParam();
    auto* input = add(new TextInput);
    input->setRestrict(c.restrict);
    input->setMaxChars(c.maxChars);
    input->setText(c.start);
    int edits = 0;
    // Connected after the start text is set, so the counter sees only what perform() causes.
    input->changed().add([&edits] { ++edits; });
    perform(input->editor(), c.edit, c.input);
    EXPECT_EQ(input->text(), c.expected);
    // The number of signals depends on the kind of edit, so only a lower bound is checked: at
    // least one when the text is to change.
    EXPECT_GE(edits, c.expected != c.start ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Restriction,
    ::testing::Values(RestrictCase{"typed_digits", "0-9", 5, "", Edit::Type, "1a2b3", "123"},
                      RestrictCase{"pasted_mixture", "0-9", 0, "7", Edit::Paste, "12ab34", "71234"},
                      RestrictCase{"input_method_commit", "0-9", 0, "", Edit::InputMethod, "4x5", "45"},
                      RestrictCase{"typed_past_limit", "0-9", 5, "", Edit::Type, "1234567", "12345"},
                      RestrictCase{"pasted_past_limit", "", 4, "ab", Edit::Paste, "cdef", "abcd"},
                      RestrictCase{"space_and_cyrillic_allowed", "A-Z a-z 0-9 а-я А-Я", 0, "", Edit::Paste,
                                   "Шкаф 2/3.zvk", "Шкаф 23zvk"},
                      RestrictCase{"no_restriction", "", 0, "", Edit::Type, "a-b", "a-b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, TextSetInCodeIsNeverCutAndNeverAnnounced) {
    auto* input = add(new TextInput);
    input->setRestrict("0-9");
    input->setMaxChars(3);
    int edits = 0;
    input->changed().add([&edits] { ++edits; });
    input->setText("123456ab");
    EXPECT_EQ(input->text(), "123456ab");
    EXPECT_EQ(edits, 0);
    // Typing into the over-long text adds nothing, deleting still works.
    perform(input->editor(), Edit::Type, "9");
    EXPECT_EQ(input->text(), "123456ab");
    // Backspace takes 8 characters to 7, still over the limit of 3 and still with a letter in it,
    // so an edit that shortens has to pass regardless of both rules.
    QTest::keyClick(&input->editor(), Qt::Key_Backspace);
    EXPECT_EQ(input->text(), "123456a");
    EXPECT_EQ(edits, 1);
}

TEST_F(UiFixture, NumericKeyboardHintAndPromptReachTheEditor) {
    auto* input = add(new TextInput);
    input->setNumericKeyboard(true);
    input->setPrompt("mm");
    EXPECT_TRUE(input->editor().inputMethodHints() & Qt::ImhDigitsOnly);
    EXPECT_EQ(input->editor().placeholderText(), "mm");
}

TEST_F(UiFixture, FocusSwitchesTheSkinAndIsAnnounced) {
    auto* input = new TextInput;
    input->setBackgroundSkin(Skin::flat(Qt::white, 100, 30));
    input->setFocusedBackgroundSkin(Skin::flat(Qt::yellow, 100, 30));
    add(input);
    int ins = 0;
    input->focusIn().add([&ins] { ++ins; });
    // Sent straight to the editor, so the test does not depend on the window system handing out
    // focus.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(&input->editor(), &in);
    toolkit.validate();
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(ins, 1);
    bool yellow = false;
    for (DisplayObject* child : input->children()) {
        if (auto* q = dynamic_cast<Quad*>(child); q && q->visible()) {
            yellow = q->color() == QColor(Qt::yellow);
        }
    }
    EXPECT_TRUE(yellow);
}

TEST_F(UiFixture, TextAreaLimitsUserEditsButKeepsCodeText) {
    auto* area = new TextArea;
    area->setBackgroundSkin(Skin::flat(Qt::white, 200, 100));
    area->setFocusedBackgroundSkin(Skin::flat(Qt::yellow, 200, 100));
    add(area);
    area->setMaxChars(5);
    int edits = 0;
    area->changed().add([&edits] { ++edits; });
    area->editor().setFocus();
    QTest::keyClicks(&area->editor(), "abcdefg");
    EXPECT_EQ(area->text(), "abcde");
    // Seven keys are sent, but the last two find five characters already there and raise nothing.
    EXPECT_EQ(edits, 5);
    area->setText("a much longer text");
    EXPECT_EQ(area->text(), "a much longer text");
    EXPECT_EQ(edits, 5);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(&area->editor(), &in);
    toolkit.validate();
    EXPECT_TRUE(area->hasFocus());
    bool yellow = false;
    for (DisplayObject* child : area->children()) {
        if (auto* q = dynamic_cast<Quad*>(child); q && q->visible()) {
            yellow = q->color() == QColor(Qt::yellow);
        }
    }
    EXPECT_TRUE(yellow);
}

TEST_F(UiFixture, AnIconStandsBeforeTheTextTheGapApart) {
    auto* input = new runtime::ui::TextInput;
    input->setPaddings(4, 8, 4, 8);
    input->setSize(200, 40);
    input->setGap(6);
    add(input);
    EXPECT_DOUBLE_EQ(input->proxy().pos().x(), 8) << "no icon: the text at the padding";
    input->setIcon(runtime::ui::Skin::flat(Qt::red, 20, 20));
    toolkit.validate();
    // The left padding, the icon's width and the gap: 8 + 20 + 6 = 34.
    EXPECT_DOUBLE_EQ(input->proxy().pos().x(), 8 + 20 + 6);
    EXPECT_DOUBLE_EQ(input->proxy().size().width(), 200 - 8 - 8 - 20 - 6) << "the text keeps the rest";
}
