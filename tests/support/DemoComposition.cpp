/*
 * Sets up the whole scene once, in the constructor: a picture sized to the stage goes into the
 * background tree, the cube renderer becomes the stage's 3D pass, and the panel, its accent square
 * and its label go into the front tree. Positions come from the stage size at that moment and are
 * not worked out again later. Input then arrives by two routes: the stage-wide touch signal turns
 * the cube, while the panel's own signal starts the bounce.
 */
#include "support/DemoComposition.h"

#include "runtime/display/Image.h"
#include "runtime/display/NineSliceImage.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace runtime;

namespace {

constexpr int kGridStep = 40;
constexpr int kPanelTextureSide = 32;
// Serves both as the corner radius and as the slice margin, so the curves stay inside the corner
// parts. With a side of 32 this leaves a middle of 32 - 2 * 12 = 8 to stretch.
constexpr double kPanelCorner = 12;

// A rounded rectangle with a border, to be cut into nine parts.
QImage panelPicture() {
    QImage picture(kPanelTextureSide, kPanelTextureSide, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outer;
    outer.addRoundedRect(QRectF(0, 0, kPanelTextureSide, kPanelTextureSide), kPanelCorner, kPanelCorner);
    p.fillPath(outer, QColor::fromRgba(DemoComposition::kPanelBorder));
    QPainterPath inner;
    // The inner radius is smaller by the border's width of 2, so the border stays equally thick
    // around the corners.
    inner.addRoundedRect(QRectF(2, 2, kPanelTextureSide - 4, kPanelTextureSide - 4), kPanelCorner - 2,
                         kPanelCorner - 2);
    p.fillPath(inner, QColor::fromRgba(DemoComposition::kPanelColor));
    p.end();
    return picture;
}

}  // namespace

DemoComposition::DemoComposition(Stage& stage) : stage_(stage), cube_(std::make_shared<DemoCubeRenderer>()) {
    // Rounded up so that a fractional stage size leaves no uncovered strip at the right or bottom
    // edge.
    const QSize stageSize(int(std::ceil(stage.stageWidth())), int(std::ceil(stage.stageHeight())));
    background_ = stage.backgroundRoot().addNew<Image>(Texture::fromImage(testPicture(stageSize)));
    background_->setName("test picture");
    stage.setRenderer3D(cube_);
    buildPanel();
    touchConnection_ =
        stage.touches().stageTouches().add([this](const Touch& touch) { onStageTouch(touch); });
}

QImage DemoComposition::testPicture(QSize size) {
    // An empty size would give a null image that cannot be painted on, so each side is at least 1.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, picture.width(), picture.height());
    gradient.setColorAt(0, QColor(0x24, 0x33, 0x4F));
    gradient.setColorAt(1, QColor(0x5E, 0x97, 0xAE));
    p.fillRect(picture.rect(), gradient);
    for (int x = 0; x < picture.width(); x += kGridStep) {
        // Every fifth line is 2 pixels wide: x = 0, 200, 400 and so on, the others 1.
        p.fillRect(x, 0, x % (5 * kGridStep) ? 1 : 2, picture.height(), QColor(255, 255, 255, 70));
    }
    for (int y = 0; y < picture.height(); y += kGridStep) {
        p.fillRect(0, y, picture.width(), y % (5 * kGridStep) ? 1 : 2, QColor(255, 255, 255, 70));
    }
    p.end();
    return picture;
}

void DemoComposition::buildPanel() {
    const double width = 360;
    const double height = 64;
    panel_ = stage_.root().addNew<NineSliceImage>(
        Texture::fromImage(panelPicture()),
        QRectF(kPanelCorner, kPanelCorner, kPanelTextureSide - 2 * kPanelCorner,
               kPanelTextureSide - 2 * kPanelCorner));
    panel_->setName("label panel");
    panel_->setSize(width, height);
    // With the pivot in the middle, the position below places the panel's centre and scaling grows
    // it evenly to all sides.
    panel_->setPivot(width / 2, height / 2);
    panel_->setPosition(stage_.stageWidth() / 2, stage_.stageHeight() / 2 + 120);

    // The label is the panel's sibling, placed over it, so the panel alone bounces.
    auto* accent = stage_.root().addNew<Quad>(28, 28, QColor(0x29, 0x7F, 0xB8));
    // Read only after size, pivot and position are set, since the accent and label are placed from
    // it. On a stage 800 wide the panel starts at 400 - 180 = 220, the accent at 238 and the label
    // at 280.
    const QRectF area = panel_->bounds();
    accent->setPosition(area.left() + 18, area.top() + (height - 28) / 2);
    // Not touchable, like the label below, so that a tap on it can still reach the panel.
    accent->setTouchable(false);

    TextFormat format;
    format.font = "DejaVu Sans";
    format.size = 20;
    format.bold = true;
    format.color = QColor::fromRgba(kTextColor);
    format.horizontalAlign = Qt::AlignLeft;
    label_ = stage_.root().addNew<TextField>(width - 76, height, "2D over 3D, drawn by GL", format);
    label_->setPosition(area.left() + 60, area.top());
    label_->setTouchable(false);

    panelConnection_ = panel_->onTouch().add([this](TouchEvent& event) {
        if (event.phase() != TouchPhase::Ended) {
            return;
        }
        // A second tap during a bounce would otherwise leave two tweens driving the same scale.
        stage_.juggler().removeTweens(panel_);
        panel_->setScale(1.12);
        stage_.juggler().tween(panel_, 0.6, Transition::EaseOutElastic)->scaleTo(1);
    });
}

void DemoComposition::onStageTouch(const Touch& touch) {
    if (touch.target == nullptr && touch.phase == TouchPhase::Moved) {
        const QPointF delta = touch.position - touch.previousPosition;
        // A drag of 100 stage units turns the cube by 1 radian; setOrientation limits the pitch.
        cube_->setOrientation(cube_->yaw() + delta.x() * 0.01, cube_->pitch() + delta.y() * 0.01);
    }
}
