// The header's total button as the user sees it: the total, and the theme's down arrow on its right
// that says the total opens its breakdown.
#include "iface/elements/TotalButton.h"

#include "iface/newtheme/NewThemeRoot.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace {

// The visible objects of a tree, depth first.
void visibleParts(const runtime::DisplayObject& object, std::vector<const runtime::DisplayObject*>& out) {
    // Returning before the children are visited drops the whole subtree, so an arrow inside a
    // hidden parent counts as not shown.
    if (!object.visible()) {
        return;
    }
    out.push_back(&object);
    if (const auto* sprite = dynamic_cast<const runtime::Sprite*>(&object)) {
        for (const runtime::DisplayObject* child : sprite->children()) {
            visibleParts(*child, out);
        }
    }
}

class TotalButtonTest : public UiFixture {};

}  // namespace

TEST_F(TotalButtonTest, TheTotalShowsTheDownArrowRightOfItsAmount) {
    // The theme is installed before the button is built, and its result is held until the test
    // ends. The arrow is recognised below by comparing textures with down_ico, so a null icon
    // would match an image that has no texture; hence the assertion.
    const auto theme = NewThemeRoot::install(&toolkit);
    ASSERT_NE(NewThemeRoot::down_ico, nullptr);
    TotalButton total([] { return QStringList(); });
    runtime::ui::Button* button = total.totalSummButton();
    button->setSize(150, 36);
    total.setTotal("3475.00");
    add(button);

    std::vector<const runtime::DisplayObject*> parts;
    visibleParts(*button, parts);
    const runtime::DisplayObject* arrow = nullptr;
    const runtime::DisplayObject* amount = nullptr;
    for (const runtime::DisplayObject* part : parts) {
        if (const auto* image = dynamic_cast<const runtime::Image*>(part);
            image && image->texture() == NewThemeRoot::down_ico) {
            arrow = part;
        }
        if (const auto* text = dynamic_cast<const runtime::TextField*>(part);
            text && text->text() == "3475.00") {
            amount = part;
        }
    }
    ASSERT_NE(arrow, nullptr) << "the down arrow is drawn";
    ASSERT_NE(amount, nullptr);
    // Both boxes are measured in the button's own coordinates, so their edges can be compared
    // directly and 150, the width set above, is the button's right edge.
    const QRectF arrowBox = arrow->getBounds(button);
    const QRectF amountBox = amount->getBounds(button);
    EXPECT_GE(arrowBox.left(), amountBox.right()) << "on the right of the amount";
    EXPECT_LE(arrowBox.right(), 150);
    // An arrow of zero width could satisfy both edge checks, so its size is checked too.
    EXPECT_GT(arrowBox.width(), 0);
}
