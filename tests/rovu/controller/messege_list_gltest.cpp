// The header's notice list opened over the stage, in a real window at twice the density: the
// picture is written to ROVU_BUILD/screenshots/notice_list.png to be looked at.
#include "iface/newtheme/NewTheme.h"
#include "rovu/controller/MessegeController.h"
#include "rovu/items/MessageItem.h"
#include "rovu/items/MessageListPicker.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/MessageSignal.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Toolkit.h"
#include "support/AppTextTable.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QTest>

namespace {

// Ten fixed rounds, not one: an event handled in one round may post another, which a single pass
// could leave waiting in the queue.
void settle() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The sum of the three channels, 0 to 765, with alpha left out. Limits are therefore written as
// three times a mean channel level, such as 3 * 90 = 270.
int brightness(QRgb c) {
    return qRed(c) + qGreen(c) + qBlue(c);
}

// A wardrobe outline standing in for the drawing under the header.
void addCarcass(runtime::Sprite& stage, QRectF box) {
    const QColor board(0xB8, 0x9B, 0x7A);
    const double t = 6;
    // The pale backing goes in ahead of the boards so that they are drawn over it. The child just
    // added is the last one, hence the index numChildren() - 1.
    stage.addChild(new runtime::Quad(box.width(), box.height(), QColor(0xFA, 0xF7, 0xF0)));
    stage.getChildAt(stage.numChildren() - 1)->setPosition(box.x(), box.y());
    // For the box (190, 80, 260, 260) the middle upright spans x 317 to 323, the left shelves
    // start at y 158 and 223, and the right one at y 132.
    const QRectF boards[] = {
        {box.left(), box.top(), t, box.height()},
        {box.right() - t, box.top(), t, box.height()},
        {box.left(), box.top(), box.width(), t},
        {box.left(), box.bottom() - t, box.width(), t},
        {box.center().x() - t / 2, box.top(), t, box.height()},
        {box.left(), box.top() + box.height() * 0.3, box.width() / 2, t},
        {box.left(), box.top() + box.height() * 0.55, box.width() / 2, t},
        {box.center().x(), box.top() + box.height() * 0.2, box.width() / 2, t},
    };
    for (const QRectF& r : boards) {
        auto* quad = new runtime::Quad(r.width(), r.height(), board);
        quad->setPosition(r.x(), r.y());
        stage.addChild(quad);
    }
}

}  // namespace

TEST(MessageListScreenshot, TheOpenedNoticeListOverTheStage) {
    useApplicationTextTable();
    Data::language = "en";

    runtime::StageOptions options;
    options.size = QSize(1280, 720);
    options.title = "notice list";
    runtime::Stage stage(options);
    stage.setContentScaleFactor(2);
    // With the frame timer off, the test asks for its picture itself, by invalidate() further
    // down.
    stage.setFrameTimerEnabled(false);
    stage.setClearColor(QColor(0xF2, 0xF2, 0xEA));
    runtime::ui::Toolkit toolkit(stage);
    // This scale is static and outlives the test, so the last line puts it back to 1.
    Data::SCALE_THEME = 2;
    NewThemeRoot::install<NewTheme>(&toolkit);

    const double width = stage.stageWidth();
    addCarcass(stage.root(), QRectF(190, 80, 260, 260));

    // Built before the header, which takes its sign and camera button, and before the notices,
    // which reach it only through the static messageSignal.
    MessegeController controller(&toolkit);
    auto* header = new runtime::ui::Header;
    header->addStyleName(NewTheme::HEADER_CONTAINER);
    header->setTitle("Zarvik");
    header->setRightItems({controller.visual, controller.cameraButton});
    header->setSize(width, 48);
    stage.root().addChild(header);

    // Code 2 comes twice on purpose: with addAnyWay set the repeat keeps a row of its own, so the
    // list must hold three entries, not two.
    for (int code : {1, 2, 2}) {
        auto notice = std::make_shared<MessageItem>(code, false);
        notice->addAnyWay = true;
        MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE, notice);
    }
    stage.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
    toolkit.validate();
    controller.visual->openList();
    toolkit.validate();
    ASSERT_TRUE(controller.visual->isOpen());
    ASSERT_EQ(controller.visual->list()->dataProvider()->length(), 3);

    // The count is read before invalidate(), so the wait ends only on a frame drawn after the list
    // was opened, not on one left from showing the window.
    const quint64 before = stage.framesDrawn();
    stage.invalidate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage.framesDrawn() > before; }, 10000));
    settle();
    const QImage frame = stage.grabFrame();
    ASSERT_FALSE(frame.isNull());
    const QString dir = qEnvironmentVariable("ROVU_BUILD", QDir::tempPath()) + "/screenshots";
    // QImage::save() creates no folders, so the path has to exist first.
    QDir().mkpath(dir);
    ASSERT_TRUE(frame.save(dir + "/notice_list.png"));

    // The header is dark, the drop-down under its sign light.
    const double px = frame.width() / width;
    // Stage point (20, 24) is near the left edge at half the header's height of 48; px turns it
    // into frame pixels, whatever the density.
    EXPECT_LT(brightness(frame.pixel(int(20 * px), int(24 * px))), 3 * 90);
    const QRectF listBounds = controller.visual->list()->getBounds(nullptr);
    ASSERT_FALSE(listBounds.isEmpty());
    EXPECT_GT(listBounds.top(), 40) << "the drop-down opens below the header";
    // The 6 is taken off after scaling, so the probe sits six frame pixels, not stage units, above
    // the list's lower edge.
    EXPECT_GT(brightness(frame.pixel(int(listBounds.center().x() * px), int(listBounds.bottom() * px) - 6)),
              3 * 200);
    controller.visual->closeList();
    Rovu::assets.reset();
    Data::SCALE_THEME = 1;
}
