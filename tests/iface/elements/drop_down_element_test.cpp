// The labelled set chooser: caption and picker side by side while each half holds its text, the
// caption above the picker, each the full width, where a half is too narrow for it.
#include "iface/elements/DropDownElement.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/PickerList.h"

#include "iface/IfaceFixture.h"

TEST_F(IfaceFixture, ADropDownStacksItsCaptionAboveThePickerWhereAHalfCannotHoldItsText) {
    auto* chooser = new DropDownElement(QStringLiteral("Back panel fibreboard"));
    chooser->picker->setPrompt(QStringLiteral("Choose a fibreboard"));
    add(chooser);
    const runtime::ui::Label& caption = chooser->label();
    for (double width : {600.0, 200.0, 600.0}) {
        SCOPED_TRACE(width);
        chooser->setWidth(width);
        toolkit.validate();
        const QRectF label = caption.getBounds(chooser);
        const QRectF picker = chooser->picker->getBounds(chooser);
        const bool sideBySide = width > 300;
        if (sideBySide) {
            EXPECT_LE(label.right(), picker.left()) << "beside it";
            EXPECT_NEAR(picker.width(), (width - DropDownElement::kGap) / 2, 1);
        } else {
            EXPECT_LE(label.bottom(), picker.top()) << "above it";
            EXPECT_NEAR(picker.width(), width, 1) << "the full width";
        }
        EXPECT_FALSE(chooser->picker->button()->labelField().isShortened()) << "the prompt whole";
    }
}
