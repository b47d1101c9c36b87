/*
 * Builds and lays out one carcass member, a shelf, upright, rail or drawer, as a 2D form with an
 * invisible handle and as a 3D mesh. The constructor picks the geometry by element kind, and
 * updateVisual then derives all sizes from the line's ends through layoutHorizontal or
 * layoutVertical. Most shape setters store a value and call updateVisual, so a shape has to live
 * in fields to outlast the next redraw. Drawer fronts, plinth strips and rounded copies hang on
 * the main mesh as children, move with it and are released together by dropChildren.
 */
#include "rovu/data/elements/RovuElement.h"

#include "Signals.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/SpaceSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/display/NineSliceImage.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/CylinderGeometry.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/UvTransform.h"

#include <QColor>

#include <algorithm>
#include <cmath>

using runtime::gl3d::BoxGeometry;
using runtime::gl3d::CylinderGeometry;
using runtime::gl3d::Mesh;

namespace {

// The drawer picture's stretchable middle.
const QRectF kDrawerGrid(10, 10, 280, 130);
// Rails are eight-sided bars, 0.8 panel thicknesses in radius.
constexpr int kRailSegments = 8;
constexpr double kRailRadius = 0.8;
// Plinth strip: depth, and how far behind the board's front it stands.
constexpr double kStripDepth = 5;
constexpr double kStripInset = 10;
// Drawer box: side clearance, height and depth factors of the box and the front.
constexpr double kDrawerSide = 10;
constexpr double kDrawerBoxHeight = 0.8;
constexpr double kDrawerFrontHeight = 0.94;
// The back panel stands 2 points off the extension's edge and is 6 points shallower than it.
constexpr double kBackOffset = 2;
constexpr double kBackShorten = 6;

// The material is shared with whoever passes it, which lets a front or a strip look like the board
// it belongs to.
std::shared_ptr<runtime::gl3d::Mesh> panelMesh(double width, double height, double depth,
                                               std::shared_ptr<runtime::gl3d::Material> material) {
    return std::make_shared<Mesh>(std::make_shared<BoxGeometry>(width, height, depth), std::move(material));
}

}  // namespace

RovuElement::RovuElement(double pos, double posBegin, double posEnd,
                         const std::shared_ptr<SchemeElement>& parentBegin,
                         const std::shared_ptr<SchemeElement>& parentEnd, const QString& type,
                         const QString& element)
    : SchemeElement(type, element) {
    setPosition(pos);
    setPosBegin(posBegin);
    setPosEnd(posEnd);
    setParentBegin(parentBegin);
    setParentEnd(parentEnd);
    // Called here although the base already received the element, because this override also sets
    // the eraser flag of a rail.
    setElement(element);
    // Thickness and depth must be set before build3D, which takes the rail's radius and the drawer
    // front's sizes from t_.
    t_ = Data::POLKA_SIZE_3D;
    elementDepth_ = Data::toPoints(Data::REAL_DEPTH);
    build3D();

    // A drawer whose picture was found already has its form from build3D; everything else,
    // including a drawer without the picture, gets a plain line.
    if (!visual()) {
        auto* line = new runtime::Quad(START_SIDE, START_SIDE, rgb(LINE_COLOR));
        setVisual(line, VisualSignals::REMOVE);
        VisualSignals::signalVisual.dispatch(VisualSignals::ADD, line);
    }
    visual()->setTouchable(false);

    auto* handle = new runtime::Quad(START_SIDE, START_SIDE, rgb(LINE_COLOR));
    handle->setAlpha(0);
    handle->onTouch().add(this, &RovuElement::onHandleTouch);
    setDragVisual(handle, VisualSignals::REMOVE);
    VisualSignals::signalVisual.dispatch(VisualSignals::ADD, handle);

    // Needs the geometry from build3D. layoutHorizontal later gives the top face of a shelf a
    // mapping of its own.
    geometry_->setUvTransformAll(runtime::gl3d::UvTransform::repeat(2, 8));
}

RovuElement::~RovuElement() = default;

void RovuElement::build3D() {
    if (element() == VESHALKA) {
        // A thickness of 16 gives a radius of 12.8. The length of 100 is a placeholder until
        // layoutHorizontal sets it.
        const double radius = kRailRadius * t_;
        auto cylinder = std::make_shared<CylinderGeometry>(radius, radius, 100, kRailSegments);
        geometry_ = cylinder;
        mesh_ = std::make_shared<Mesh>(cylinder);
        // The cylinder stands along y; turned, it lies along x.
        mesh_->setRotationZ(90);
        SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::ADD_VESHALKA_SPACE, mesh_, QPointF(0, 0), 100,
                                                  100);
        return;
    }
    geometry_ = std::make_shared<BoxGeometry>();
    mesh_ = std::make_shared<Mesh>(geometry_);
    if (element() == YACHIK) {
        // With no asset manager, or no such texture in it, the visual stays empty and the
        // constructor supplies the line.
        runtime::TexturePtr picture = Rovu::assets ? Rovu::assets->getTexture("rect") : nullptr;
        if (picture) {
            auto* drawer = new runtime::NineSliceImage(picture, kDrawerGrid);
            setVisual(drawer, VisualSignals::REMOVE);
            VisualSignals::signalVisual.dispatch(VisualSignals::ADD, drawer);
        }
    }
    // Sent before buildDrawerFront, which copies the material the box receives while this command
    // is handled.
    SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::ADD_POLKA_SPACE, mesh_, QPointF(0, 0), 100, 100);
    if (element() == YACHIK) {
        // Set before the front is built, because the front takes its height from the clearance.
        setVacuumArea(Data::toPoints(Data::YACHIK_HEI));
        setFluid(true);
        buildDrawerFront();
    }
}

void RovuElement::buildDrawerFront() {
    // The line form does not exist yet at this point, so without a picture START_SIDE stands for
    // the width; the first layout replaces the front's size either way.
    const double pictureWidth = visual() ? visual()->width() : START_SIDE;
    // The material the 3D view has just given the drawer box.
    front_ = panelMesh(std::max(0.0, pictureWidth - t_), vacuumArea(), t_, mesh_->material());
    // Sized by the thickness alone and not touched by later layouts, so a wider drawer keeps the
    // same handle: 96 by 32 by 32 for a thickness of 16.
    auto handle =
        panelMesh(6 * t_, 2 * t_, 2 * t_, std::make_shared<runtime::gl3d::ColorMaterial>(HANDLE_COLOR));
    // Half sunk into the front: standing out a whole handle's depth, it would reach through the
    // doors that run on the rear rail (one thickness behind the front plane).
    handle->setZ(-t_ / 2);
    // The handle hangs on the front and the front on the box, so moving the box carries both.
    front_->addChild(handle);
    mesh_->addChild(front_);
}

// Null for a rail, whose geometry is a cylinder; the layouts rely on this to skip members that are
// not boxes.
std::shared_ptr<BoxGeometry> RovuElement::box() const {
    return std::dynamic_pointer_cast<BoxGeometry>(geometry_);
}

std::shared_ptr<CylinderGeometry> RovuElement::cylinder() const {
    return std::dynamic_pointer_cast<CylinderGeometry>(geometry_);
}

void RovuElement::onHandleTouch(runtime::TouchEvent& event) {
    if (event.phase() == runtime::TouchPhase::Began && exist()) {
        // Requires a member already held by a shared_ptr, since shared_from_this is handed out.
        Signals::moveSignal.dispatch(Signals::MOVESIGNAL_START_DRAG, shared_from_this());
    }
}

// ---- Layout ----

void RovuElement::updateVisual() {
    runtime::DisplayObject* form = visual();
    runtime::Quad* handle = dragVisual();
    if (!form || !exist()) {
        return;
    }
    const double w = DRAGVIUSAL_WID;
    // The absolute value keeps the length positive whichever end is the greater.
    const double length = std::abs(posBegin() - posEnd());
    if (isHorizontal()) {
        // Basis of the handle's pull: in a carcass 1000 points high with w 30, a shelf at 900 has
        // its handle raised by 30 * 400 * 0.002 = 24 points, and one at 100 has it lowered by 24.
        const double half = Data::toPoints(Data::REAL_HEIGHT) / 2;
        // The plinth lift raises just the drawn line; the handle and the 3D layout start from the
        // unlifted position, and the 3D side adds its own lifts.
        form->setPosition(posBegin(), position() - lineLift_);
        form->setWidth(length);
        // Two points for the line itself, plus the clearance, which makes a drawer's form as tall
        // as its opening.
        form->setHeight(2 + vacuumArea());
        if (handle) {
            // A handle near the top or the bottom is pulled toward the middle of the carcass.
            handle->setPosition(posBegin(), position() - w / 2 - w * (position() - half) * 0.002);
            handle->setWidth(length);
            handle->setHeight(w + vacuumArea());
        }
        layoutHorizontal(posBegin(), position(), length);
    } else {
        form->setPosition(position(), posBegin());
        form->setWidth(2);
        form->setHeight(length);
        if (handle) {
            handle->setPosition(position() - w / 2, posBegin());
            handle->setWidth(w);
            handle->setHeight(length);
        }
        layoutVertical(position(), posBegin(), length);
    }
}

// A built-in member ignores elementDepth_ and reads BUILD_DEPTH at each layout.
double RovuElement::panelDepth() const {
    return buildIn_ ? Data::toPoints(Data::BUILD_DEPTH) : elementDepth_;
}

// Gives the centre for a front edge set back by s_ thicknesses. As the callers also shorten the
// depth by that amount, the rear edge stays put: depth 400, t_ 16 and s_ 1 give a board from 16 to
// 400. A built-in one starts at the front plane.
double RovuElement::panelZ(double boxDepth) const {
    return buildIn_ ? boxDepth / 2 : boxDepth / 2 + t_ * s_;
}

void RovuElement::layoutHorizontal(double x2d, double y2d, double width2d) {
    const double depth = panelDepth();
    if (element() == VESHALKA) {
        if (auto bar = cylinder()) {
            // The rail starts one thickness right of the line's begin and ends at the line's end;
            // the clamp covers lines shorter than a board's thickness.
            const double length = std::max(0.0, width2d - t_);
            bar->setHeight(length);
            mesh_->setPosition(x2d + length / 2 + t_, -y2d, elementDepth_ / 2);
        }
        return;
    }
    auto panel = box();
    if (!panel) {
        return;
    }
    if (element() == YACHIK) {
        // A clearance of 200 gives a box 160 high whose top lies one thickness below the line.
        const double height = kDrawerBoxHeight * vacuumArea();
        const double width = std::max(0.0, width2d - kDrawerSide);
        // Shortened by two setbacks and then placed 1.6 setbacks in: with depth 400, t_ 16 and s_
        // 1 the box is 368 deep and spans 25.6 to 393.6.
        const double boxDepth = std::max(0.0, depth - 2 * s_ * t_);
        panel->setSize(width, height, boxDepth);
        mesh_->setPosition(x2d + width / 2 + kDrawerSide, -y2d - height / 2 - t_,
                           boxDepth / 2 + 1.6 * t_ * s_);
        // The front's position is relative to the box's centre, so the box's own offsets have to
        // be taken back out. Its centre ends up 1.2 * s_ * t_ behind the front plane, which is
        // 19.2 for t_ 16 and s_ 1.
        if (front_) {
            if (auto frontBox = std::dynamic_pointer_cast<BoxGeometry>(front_->geometry())) {
                frontBox->setSize(std::max(0.0, width2d - t_), kDrawerFrontHeight * vacuumArea(), t_);
            }
            // The front fills the opening between the boards on either side: from one thickness
            // right of the drawer's left line (the left board) to its right line.
            front_->setPosition(t_ / 2 - kDrawerSide / 2, 0, -depth / 2 + 0.6 * s_ * t_);
        }
        return;
    }
    // Kept in a field because a rounded copy is scaled to this footprint, also when the box itself
    // has no size.
    square_ = {std::max(0.0, width2d - t_), t_, std::max(0.0, depth - s_ * t_)};
    if (rounded_) {
        // The box is emptied rather than the mesh hidden, since the rounded copy is a child of
        // that same mesh.
        panel->setSize(0, 0, 0);
    } else {
        panel->setSize(square_.width, square_.height, square_.depth);
    }
    // The board runs from one thickness right of the line's begin to its end, with its top at the
    // line's height plus both plinth lifts.
    mesh_->setPosition(x2d + square_.width / 2 + t_, -y2d - square_.height / 2 + cocolHei_ + plinthLift_,
                       panelZ(square_.depth));
    panel->setUvTransform(BoxGeometry::Top, runtime::gl3d::UvTransform{12, 2, 1, 0, 0});
    if (cocolStrip_) {
        updateCocol();
    }
    // A corner asked for before the model was loaded is applied by the first layout that finds it.
    // Later layouts only fit the existing copy to the new size.
    if (roundPending_ && Data::ROUNDED) {
        applyRound();
    } else if (rounded_) {
        placeRoundCopy();
    }
}

void RovuElement::layoutVertical(double x2d, double y2d, double height2d) {
    auto panel = box();
    if (!panel) {
        return;
    }
    // The extra length goes on at the top: y is raised by longer_ while the height grows by the
    // same amount, so the lower end stays where it was.
    const double height = height2d + longer_;
    const double depth = std::max(0.0, panelDepth() - s_ * t_);
    panel->setSize(t_, height, back_ ? std::max(0.0, depth - kBackShorten) : depth);
    mesh_->setPosition(x2d + t_ / 2, -y2d - height / 2 - t_ + longer_, panelZ(depth));
    // Has to follow the ordinary placing, because placeBack overrides the x and z set there.
    if (back_) {
        placeBack();
    }
}

// ---- Overrides ----

void RovuElement::disposeElement() {
    if (!exist()) {
        return;
    }
    // Both forms leave the 2D layer, and the handle loses its listener, while they can still be
    // reached; the base class disposes of them next.
    if (runtime::DisplayObject* form = visual()) {
        VisualSignals::signalVisual.dispatch(VisualSignals::REMOVE, form);
    }
    if (runtime::Quad* handle = dragVisual()) {
        handle->onTouch().remove(this, &RovuElement::onHandleTouch);
        VisualSignals::signalVisual.dispatch(VisualSignals::REMOVE, handle);
    }
    SchemeElement::disposeElement();
    // The mesh leaves the 3D view before its geometry and children are released.
    SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::REMOVE_POLKA_SPACE, mesh_, QPointF(0, 0), 100,
                                              100);
    geometry_->dispose();
    // Children are released here, one by one, because a rounded copy must not take the loaded
    // model's geometry with it.
    dropChildren();
    mesh_->dispose();
    // Takes the notice down too, so that it does not outlive its member.
    removeError();
}

void RovuElement::setElement(const QString& element) {
    storeElement(element);
    // The flag is only ever switched on here; changing a rail to another element neither clears it
    // nor rebuilds the mesh.
    if (element == VESHALKA) {
        setIsEraser(true);
    }
}

// A fixed member has no setback and reaches the front plane. Nothing is redrawn, so the change
// shows at the next updateVisual.
void RovuElement::setFixed(bool fixed) {
    SchemeElement::setFixed(fixed);
    s_ = fixed ? 0 : SET_BACK;
}

void RovuElement::stopDrag() {
    Signals::moveSignal.dispatch(Signals::MOVESIGNAL_STOP_DRAG, nullptr);
}

void RovuElement::clearVisual(double posX, double posY) {
    SchemeElement::clearVisual(posX, posY);
    runtime::DisplayObject* marker = visual();
    auto panel = box();
    // Only shelves get a 3D marker; the other kinds keep the mesh as it was.
    if (element() != POLKA || !marker || !panel || !std::isfinite(posX) || !std::isfinite(posY)) {
        return;
    }
    // The same setback rule as in the layouts. With t_ 16, no extra length and the marker at y
    // 100, the board is centred at -124 and spans -116 to -132.
    panel->setSize(START_SIDE, t_, std::max(0.0, elementDepth_ - s_ * t_));
    mesh_->setPosition(marker->x() + START_SIDE / 2, -marker->y() - 1.5 * t_ + longer_,
                       panel->depth() / 2 + s_ * t_);
}

void RovuElement::setAdditionalName(const QString& name) {
    SchemeElement::setAdditionalName(name);
    // The mesh carries the same name, so the member can be recognised on the 3D side.
    mesh_->setName(name);
}

void RovuElement::updateSerializeData() {
    SchemeElement::updateSerializeData();
    record().cocolHei = cocolHei_;
}

// ---- Shapes ----

void RovuElement::setLonger() {
    // Assigned, not added, so calling it again makes the member no longer than before.
    longer_ = t_;
    updateVisual();
}

// An inactive member still exists and keeps its handle, but it is hidden in both views and
// getSquare counts it as 0.
void RovuElement::setActive(bool active) {
    active_ = active;
    mesh_->setVisible(active);
    if (runtime::DisplayObject* form = visual()) {
        form->setVisible(active);
    }
}

void RovuElement::setBuildIn(bool buildIn) {
    buildIn_ = buildIn;
    updateVisual();
}

void RovuElement::setElementDepth(double depth) {
    // Zero is accepted and the layouts clamp what would turn negative; other unusable values leave
    // the depth as it was.
    if (std::isfinite(depth) && depth >= 0) {
        elementDepth_ = depth;
        updateVisual();
    }
}

void RovuElement::setBack() {
    // Stored as a flag because every layout places the mesh afresh and the turn has to be applied
    // again after it.
    back_ = true;
    updateVisual();
}

void RovuElement::placeBack() {
    auto panel = box();
    runtime::DisplayObject* form = visual();
    if (!panel || !form) {
        return;
    }
    // After the quarter turn the box's depth runs along x, which is why its half is used for x
    // below.
    mesh_->setRotationY(90);
    mesh_->setZ(Data::toPoints(Data::REAL_DEPTH));
    // A depth of 306 was already cut to 300, so the panel spans 2 to 302 from the form's x and
    // leaves 4 points free at the far side.
    mesh_->setX(form->x() + panel->depth() / 2 + kBackOffset);
}

void RovuElement::setElementPositionCocol(double delta) {
    if (!std::isfinite(delta)) {
        return;
    }
    delta = std::max(0.0, delta);
    // The board and the drawn line take the same lift, so both views stay in step.
    plinthLift_ = delta;
    lineLift_ = delta;
    // The former strip goes first; otherwise a second call would leave two on the mesh.
    dropChildren();
    // Width 0 for now: updateCocol, reached through updateVisual, sets it from the drawn line.
    auto strip = panelMesh(0, delta, kStripDepth, mesh_->material());
    cocolStrip_ = strip;
    mesh_->addChild(strip);
    updateVisual();
}

void RovuElement::setElementPositionCocolPristroyka(double delta) {
    if (!std::isfinite(delta)) {
        return;
    }
    // Uses cocolHei_, the lift that goes into the record, and adds no strip. In the layout it is
    // summed with plinthLift_.
    cocolHei_ = std::max(0.0, delta);
    lineLift_ = cocolHei_;
    updateVisual();
}

// Stores the value without redrawing and leaves the drawn line's lift alone. A negative height is
// ignored here, not clamped to 0.
void RovuElement::setCocolHei(double cocolHei) {
    if (std::isfinite(cocolHei) && cocolHei >= 0) {
        cocolHei_ = cocolHei;
    }
}

// The strip hangs from the board's centre: a lift of 100 puts its own centre 50 lower, so it
// reaches 100 down. It is kept near the board's front edge, so it needs the panel's final depth
// and runs after the box is sized.
void RovuElement::updateCocol() {
    auto panel = box();
    if (!cocolStrip_ || !panel) {
        return;
    }
    const double width = visual() ? visual()->width() : 0;
    if (auto strip = std::dynamic_pointer_cast<BoxGeometry>(cocolStrip_->geometry())) {
        strip->setSize(width, plinthLift_, kStripDepth);
    }
    // Centred under the 2D line, which starts one thickness left of the board.
    cocolStrip_->setPosition(-t_ / 2, -plinthLift_ / 2, -panel->depth() / 2 + kStripInset);
}

// ---- Costs ----

// In square millimetres: the member's extent and clearance are drawing points, its depth is millimetres.
double RovuElement::getSquare() const {
    if (!active_) {
        return 0;
    }
    const double length = Data::toMillimetres(std::abs(posEnd() - posBegin()));
    if (element() == POLKA) {
        // Depth is already in millimetres and is not converted: a 1000 mm shelf in a carcass 600
        // deep gives 600000.
        return length * (buildIn_ ? Data::BUILD_DEPTH : Data::REAL_DEPTH);
    }
    if (element() == YACHIK) {
        // The two sides and the front and back of the box.
        const double height = Data::toMillimetres(vacuumArea());
        // For a length of 500, a depth of 600 and a height of 200 this is 240000 for the sides
        // plus 200000 for front and back.
        return 2 * Data::REAL_DEPTH * height + 2 * length * height;
    }
    return 0;
}

double RovuElement::getDVPsquare() const {
    if (element() != YACHIK) {
        return 0;
    }
    // The drawer's footprint, counted once: 500 by 600 gives 300000.
    return Data::toMillimetres(std::abs(posEnd() - posBegin())) * Data::REAL_DEPTH;
}

// ---- Notice ----

void RovuElement::addError(int er) {
    // One notice at a time: a second call, even with another number, changes nothing until
    // removeError.
    if (error) {
        return;
    }
    error = std::make_shared<MessageItem>(er, true);
    // Set before the notice is sent out, so the listeners already see it.
    error->addAnyWay = true;
    MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE, error);
}

void RovuElement::removeError() {
    if (!error) {
        return;
    }
    // Dropped before the command goes out, so a listener that asks again finds none.
    const std::shared_ptr<MessageItem> notice = std::move(error);
    error.reset();
    MessageSignal::messageSignal.dispatch(MessageSignal::REMOVE_MESSAGE, notice);
    // Disposed after the command, so the listeners still receive a whole notice.
    notice->disposeError();
}

void RovuElement::hide(bool visible) {
    // True takes the forms out of the 2D layer and false puts them back; the objects themselves
    // survive, and the 3D mesh is not touched.
    const QString& command = visible ? VisualSignals::REMOVE : VisualSignals::ADD;
    if (runtime::DisplayObject* form = visual()) {
        VisualSignals::signalVisual.dispatch(command, form);
    }
    if (runtime::Quad* handle = dragVisual()) {
        VisualSignals::signalVisual.dispatch(command, handle);
    }
}

// ---- Rounded corner ----

void RovuElement::setRound(bool isLeft) {
    if (!exist()) {
        return;
    }
    if (!isShelf()) {
        // Rails and drawers keep their 3D forms, and leave the scheme as the shelves do.
        hideForm();
        return;
    }
    roundLeft_ = isLeft;
    // Stays set while the model is not loaded, and layoutHorizontal then picks it up.
    roundPending_ = true;
    if (Data::ROUNDED) {
        applyRound();
    }
}

// Data::ROUNDED must be loaded; both callers check it before coming here.
void RovuElement::applyRound() {
    roundPending_ = false;
    rounded_ = true;
    // Removes an earlier copy, so changing the side does not stack a second one.
    dropChildren();
    if (auto panel = box()) {
        panel->setSize(0, 0, 0);
    }
    roundCopy_ = Data::ROUNDED->cloneMesh();
    roundCopy_->setMaterial(mesh_->material());
    mesh_->addChild(roundCopy_);
    // Fits the copy to the footprint of the last layout; the next layout repeats this with fresh
    // sizes.
    placeRoundCopy();
    hideForm();
}

void RovuElement::placeRoundCopy() {
    if (!roundCopy_ || !Data::ROUNDED) {
        return;
    }
    const runtime::gl3d::Bounds3D model = Data::ROUNDED->localBounds();
    const double wm = model.width();
    const double hm = model.height();
    const double dm = model.depth();
    // Written as a negated comparison so that NaN is refused as well as zero; both sides are
    // divisors below. A model without height is accepted and keeps scale 1 in y.
    if (!(wm > 0) || !(dm > 0)) {
        return;
    }
    // Turned left 180 or right 90 degrees about y; a quarter turn swaps the model's width and depth,
    // so the scales are chosen for the copy to cover exactly the square panel's footprint.
    const bool left = roundLeft_;
    roundCopy_->setRotation(0, left ? 180 : 90, 0);
    // For a model 100 wide and 50 deep and a board of 400 by 300, the left form scales by 4 and 6.
    // The right one scales by 3 and 8, as its depth of 50 then lies along x and has to reach 400.
    roundCopy_->setScale(left ? square_.width / wm : square_.depth / wm, hm > 0 ? square_.height / hm : 1,
                         left ? square_.depth / dm : square_.width / dm);
    // Measured at the origin first, then moved so that its lowest corner meets the board's. This
    // works wherever the model's own origin lies.
    roundCopy_->setPosition(0, 0, 0);
    const runtime::gl3d::Bounds3D placed = roundCopy_->boundsInParent();
    roundCopy_->setPosition(-square_.width / 2 - placed.min().x(), -square_.height / 2 - placed.min().y(),
                            -square_.depth / 2 - placed.min().z());
}

void RovuElement::setKvadra() {
    if (!exist()) {
        return;
    }
    hideForm();
    if (!isShelf()) {
        // Rails and drawers keep their 3D forms.
        return;
    }
    // Both flags are cleared before updateVisual, or the layout would keep the box empty or round
    // the corner again.
    rounded_ = false;
    roundPending_ = false;
    dropChildren();
    updateVisual();
}

// Layouts do not undo this; in this class it is setActive(true) that makes the form visible again.
void RovuElement::hideForm() {
    // Styled extension members are seen in the 3D view only; their handles stay touchable.
    if (runtime::DisplayObject* form = visual()) {
        form->setVisible(false);
    }
}

void RovuElement::dropChildren() {
    // The model copy shares its geometry with the loaded model, so only the copy itself is let go.
    for (const auto& child : std::vector(mesh_->children())) {
        auto childMesh = std::dynamic_pointer_cast<Mesh>(child);
        // Compared while roundCopy_ is still set; the pointers are reset only after the loop.
        const bool shared = childMesh && childMesh == roundCopy_;
        mesh_->removeChild(child.get());
        if (childMesh) {
            disposeMesh(childMesh, !shared);
        }
    }
    // Later layouts test these pointers, so they must not keep naming meshes already disposed.
    front_.reset();
    cocolStrip_.reset();
    roundCopy_.reset();
}

// Works from the innermost children outwards and hands ownGeometry down, so parts nested in a
// model copy keep their shared geometry too. Materials are left alone, because fronts, strips and
// copies use the board's.
void RovuElement::disposeMesh(const std::shared_ptr<Mesh>& mesh, bool ownGeometry) {
    for (const auto& child : mesh->children()) {
        if (auto childMesh = std::dynamic_pointer_cast<Mesh>(child)) {
            disposeMesh(childMesh, ownGeometry);
        }
    }
    if (ownGeometry && mesh->geometry()) {
        mesh->geometry()->dispose();
    }
    mesh->dispose();
}
