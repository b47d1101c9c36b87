// The toolkit gallery drawn by the stage under a virtual display, compared loosely with the
// committed reference picture. ROVU_UPDATE_FIXTURES=1 writes a new reference instead.
#include "ToolkitGallery.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/Toolkit.h"
#include "support/LooseReference.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <cmath>
#include <cstdlib>

using namespace runtime;
using namespace runtime::ui;

namespace {

QString referencePath() {
    return QString::fromLocal8Bit(qgetenv("ROVU_FIXTURES")) + "/ui/gallery.png";
}

bool near(QRgb actual, QColor expected, int tolerance) {
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

}  // namespace

TEST(ToolkitGallery, LooksLikeTheReference) {
    StageOptions options;
    options.size = QSize(1024, 600);
    Stage stage(options);
    stage.setFrameTimerEnabled(false);
    stage.setClearColor(BaseTheme::kBackgroundColor);
    Toolkit toolkit(stage);
    auto theme = std::make_shared<BaseTheme>();
    toolkit.setTheme(theme);
    gallery::ToolkitGallery gallery(toolkit, *theme);
    toolkit.validate();
    Callout* callout = gallery.openCallout();
    toolkit.validate();
    ASSERT_TRUE(callout->isOpen());

    stage.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage.framesDrawn() > 0; }, 10000));
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
    const quint64 drawn = stage.framesDrawn();
    stage.invalidate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage.framesDrawn() > drawn; }, 5000));
    const QImage frame = stage.grabFrame().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frame.size(), QSize(1024, 600));

    // What the picture must show whatever the reference: the header's accent band, the panel
    // colour of the controls column, the selected row of the list.
    EXPECT_TRUE(near(frame.pixel(600, 4), BaseTheme::kAccentColor.lighter(112), 24));
    EXPECT_TRUE(near(frame.pixel(660, 560), BaseTheme::kBackgroundColor, 4));
    EXPECT_TRUE(near(frame.pixel(688, 100), BaseTheme::kSelectionColor, 8));

    // Rows of an inset group are parted by one hairline, as in a plain list.
    int divider = 0;
    for (int y = 125; y < 145; ++y) {
        divider += frame.pixel(150, y) == qRgb(255, 255, 255) ? 0 : 1;
    }
    EXPECT_EQ(divider, 1) << "between the first two rows of the settings group";
    // A group's header and footer start where its rows' text does.
    auto firstInk = [&frame](int top, int bottom) {
        for (int x = 0; x < 200; ++x) {
            for (int y = top; y < bottom; ++y) {
                if (qGray(frame.pixel(x, y)) < 150) {
                    return x;
                }
            }
        }
        return -1;
    };
    const int rowText = firstInk(105, 125);
    EXPECT_NEAR(firstInk(66, 82), rowText, 1) << "the header";
    EXPECT_NEAR(firstInk(230, 242), rowText, 1) << "the footer";
    // The tab bar sets itself off from the list above it, over the selected tab as well.
    EXPECT_FALSE(near(frame.pixel(760, 544), BaseTheme::kSurfaceColor, 24)) << "the bar's top divider";
    EXPECT_TRUE(near(frame.pixel(760, 550), BaseTheme::kSurfaceColor, 2)) << "the selected tab";

    EXPECT_TRUE(looksLikeReference(frame, referencePath()));
}
