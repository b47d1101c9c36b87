// The layout audit over small trees, one fault or its absence each: what the user sees overlap,
// leave the stage, hide under the banner, come out too small or shortened is named; what a panel
// covers, a viewport clips away or a pop-up lies over is not.
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutAudit.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/VerticalLayout.h"

#include "UiFixture.h"

#include <functional>

using namespace runtime;
using namespace runtime::ui;

namespace {

// The size is set outright, so a long label cannot widen the button and is shortened instead,
// which the ellipsis cases rely on. The default height of 44 points is about 7 mm at the scale
// used below, so a button of default size is never a fault by its size alone.
Button* buttonAt(double x, double y, double w = 60, double h = 44, const QString& label = QString()) {
    auto* button = new Button(label);
    button->setDefaultSkin(Skin::flat(Qt::gray));
    button->setPosition(x, y);
    button->setSize(w, h);
    return button;
}

// One scene and what the audit should say about it. The scene is a function because it needs the
// root, audit and toolkit of the running test.
struct AuditCase {
    // It becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Builds the scene on the root; may add to the audit (an area to keep clear, an object to watch).
    std::function<void(Sprite& root, LayoutAudit& audit, Toolkit& toolkit)> build;
    // The start of the one fault expected, or nullptr for none.
    const char* fault;
};

class LayoutAuditCases : public UiFixture, public ::testing::WithParamInterface<AuditCase> {};

}  // namespace

// The order matters: the style is in place before the scene may show an alert, the options are
// complete before the audit is made from them, and the layout is validated before the audit reads
// any positions.
TEST_P(LayoutAuditCases, NamesWhatTheUserSeesWrongAndNothingElse) {
    const AuditCase& c = GetParam();
    // An alert's buttons a finger's size.
    theme->setStyle<Button>(Alert::kButtonStyleName, [](Button& b) {
        b.setMinWidth(80);
        b.setMinHeight(44);
    });
    LayoutAudit::Options options;
    options.stage = QRectF(0, 0, 800, 600);
    // A point is 1/160 inch: 6 mm is 37.8 points.
    options.millimetresPerPoint = 25.4 / 160;
    // Texts beginning with "Catalogue" stand for names from outside, which may be shortened; any
    // other text must be shown whole.
    options.mustShowWhole = [](const QString& text) { return !text.startsWith("Catalogue"); };
    LayoutAudit audit(options);
    c.build(*root, audit, toolkit);
    toolkit.validate();
    const QStringList faults = audit.faults(toolkit);
    if (!c.fault) {
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    } else {
        // Exactly one fault is asked for, so a second, unexpected one fails the case too. As an
        // ASSERT it also stops the test before faults[0] is read from an empty list.
        ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
        // Only the start is compared, so a case may leave out details that follow, such as
        // positions.
        EXPECT_TRUE(faults[0].startsWith(c.fault)) << faults[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Trees, LayoutAuditCases,
    ::testing::Values(
        AuditCase{"ButtonsApart",
                  [](Sprite& root, LayoutAudit&, Toolkit&) {
                      // The first button ends at 70 and the second begins at 80, so ten points lie
                      // between them.
                      root.addChild(buttonAt(10, 10)), root.addChild(buttonAt(80, 10));
                  },
                  nullptr},
        AuditCase{"ButtonsOverlapping",
                  [](Sprite& root, LayoutAudit&, Toolkit&) {
                      root.addChild(buttonAt(10, 10));
                      // The first covers 10 to 70 across and 10 to 54 down, the second starts at
                      // 50,20, so they share 20 by 34 points.
                      root.addChild(buttonAt(50, 20));
                  },
                  "touch targets overlap: button at 10,10 60x44 and button at 50,20 60x44"},
        AuditCase{"AButtonWhollyUnderAPanel",
                  [](Sprite& root, LayoutAudit&, Toolkit&) {
                      root.addChild(buttonAt(10, 10));
                      auto* panel = new Sprite;
                      // The white quad is what covers the first button. The panel is added after
                      // that button and so lies over it; its own button at 20,20 would otherwise
                      // count as overlapping the hidden one.
                      panel->addNew<Quad>(300, 300, Qt::white);
                      panel->addChild(buttonAt(20, 20));
                      root.addChild(panel);
                  },
                  nullptr},
        AuditCase{"AButtonOffTheStage",
                  [](Sprite& root, LayoutAudit&, Toolkit&) { root.addChild(buttonAt(770, 10)); },
                  "touch target outside the stage"},
        AuditCase{"AButtonUnderTheBanner",
                  [](Sprite& root, LayoutAudit& audit, Toolkit&) {
                      // It reaches down to 584, 24 points into the banner that starts at 560.
                      root.addChild(buttonAt(10, 540));
                      audit.keepClear("banner", QRectF(0, 560, 800, 40));
                  },
                  "touch target under the banner"},
        AuditCase{"ASmallButton",
                  [](Sprite& root, LayoutAudit&, Toolkit&) { root.addChild(buttonAt(10, 10, 30, 30)); },
                  "touch target under 6 mm (4.8 mm)"},
        AuditCase{"ASmallButtonWithAFingersTouchArea",
                  [](Sprite& root, LayoutAudit&, Toolkit&) {
                      Button* small = buttonAt(10, 10, 30, 30);
                      // The button is still drawn 30 by 30, but its touch area of 44 points is
                      // about 7 mm, so it passes.
                      small->setMinTouchSize(44, 44);
                      root.addChild(small);
                  },
                  nullptr},
        AuditCase{"AnOwnTextCutOff",
                  [](Sprite& root, LayoutAudit&, Toolkit&) {
                      auto* label = new Label("Back panel fibreboard");
                      label->setWidth(40);
                      root.addChild(label);
                  },
                  "text cut: text \"Back panel fibreboard\""},
        AuditCase{"AnOwnButtonLabelEllipsized",
                  [](Sprite& root, LayoutAudit&, Toolkit&) {
                      // 40 points are 6.35 mm, still over the smallest touch size, so the
                      // shortened label stays the only fault.
                      root.addChild(buttonAt(10, 10, 40, 44, "Back panel fibreboard"));
                  },
                  "text ellipsized: text \"Back panel fibreboard\""},
        AuditCase{"ACatalogueNameMayEndInAnEllipsis",
                  [](Sprite& root, LayoutAudit&, Toolkit&) {
                      // The same narrow button as in the case before; only the first word of the
                      // label makes the difference.
                      root.addChild(buttonAt(10, 10, 40, 44, "Catalogue oak, light"));
                  },
                  nullptr},
        AuditCase{"AButtonScrolledOutOfView",
                  [](Sprite& root, LayoutAudit&, Toolkit&) {
                      auto* scroller = new ScrollContainer;
                      scroller->setLayout(std::make_shared<VerticalLayout>());
                      scroller->setSize(200, 100);
                      scroller->setPosition(0, 500);
                      // Five buttons of 60 need 300 in a viewport of 100 that ends at the stage's
                      // lower edge. From the third on they lie wholly below the stage, yet they
                      // are clipped away and must not be reported as outside it.
                      for (int i = 0; i < 5; ++i) {
                          scroller->addItem(buttonAt(0, 0, 200, 60));
                      }
                      root.addChild(scroller);
                  },
                  nullptr},
        AuditCase{"APopUpOverButtons",
                  [](Sprite& root, LayoutAudit&, Toolkit& toolkit) {
                      // A grid of buttons all over the middle of the stage, where the alert comes.
                      for (int i = 0; i < 12; ++i) {
                          for (int j = 0; j < 8; ++j) {
                              // Buttons of 44 at steps of 50 leave 6 between them, so the grid has
                              // no overlap of its own. It spans 100 to 694 across and 100 to 494
                              // down.
                              root.addChild(buttonAt(100 + 50 * i, 100 + 50 * j, 44, 44));
                          }
                      }
                      // Not modal: nothing dims what lies beneath, as under a tip.
                      Alert::show(toolkit, "Title", "Message", {"OK", "Cancel"}, nullptr, QString(), false);
                  },
                  nullptr},
        AuditCase{"TheDrawingUnderTheBanner",
                  [](Sprite& root, LayoutAudit& audit, Toolkit&) {
                      auto* drawing = root.addNew<Quad>(300, 300, Qt::black);
                      // Its lower edge comes to 590, 30 points into the banner.
                      drawing->setPosition(300, 290);
                      // It is no touch target, so it is the watch() below that has the audit look
                      // at it.
                      drawing->setTouchable(false);
                      audit.watch("drawing", drawing);
                      audit.keepClear("banner", QRectF(0, 560, 800, 40));
                  },
                  "drawing under the banner: at 300,290 300x300"}),
    [](const testing::TestParamInfo<AuditCase>& info) { return std::string(info.param.name); });
