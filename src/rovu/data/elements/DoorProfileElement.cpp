/*
 * Turns a door profile's line ends and panel corner into matching 2D objects and 3D meshes. The
 * constructor creates and announces every object but the picture, with placeholder sizes. After
 * that, updateVisual places the line, handle and bar, then updateTexture sizes the panel from the
 * laid-out line, so it has to run second. setTexture supplies the picture or mirror look at any
 * time in between. The sideways and depth offsets are stored and enter each later layout, while
 * setProfileSide and setDown adjust the bar relative to the last one.
 */
#include "rovu/data/elements/DoorProfileElement.h"

#include "Signals.h"
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/main/Data.h"
#include "rovu/outline/DrawingText.h"
#include "rovu/signals/SpaceSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Texture.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/ImageTexture.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/PlaneGeometry.h"
#include "runtime/gl3d/TextureMaterial.h"
#include "runtime/gl3d/UvTransform.h"

#include <QColor>

#include <algorithm>
#include <cmath>

using runtime::gl3d::BoxGeometry;
using runtime::gl3d::Mesh;
using runtime::gl3d::PlaneGeometry;

namespace {

// The bar's depth is this share of the drawing box's width.
constexpr double kBarDepthShare = 0.008;
// The marker cube outside every door.
constexpr double kMarkerCube = 10;
// Frame forms: the side bars' width, the bottom bar's height and how far it is lowered.
constexpr double kSideBarWidth = 8;
constexpr double kDownBarHeight = 14;
constexpr double kDownBarDrop = 12;
// Where the vertical handle starts left of its line.
constexpr double kVerticalHandleLead = 10;
// A starting width: updateTexture later gives the label the width of the panel's picture.
constexpr double kLabelWidth = 120;
constexpr double kLabelHeight = 16;
constexpr double kLabelFontSize = 10;

runtime::TextFormat labelFormat() {
    // Over the panel's picture, the bare blueprint or the room: light with a dark ring.
    runtime::TextFormat format = DrawingText::format(kLabelFontSize);
    // The label is placed by the panel's inset corner, so the text has to start at its own top
    // left to stay there when the width changes.
    format.horizontalAlign = Qt::AlignLeft;
    format.verticalAlign = Qt::AlignTop;
    return format;
}

// The point and the two numbers are the same for each command sent from here; place and size are
// set on the mesh itself.
void dispatch3D(const QString& command, const std::shared_ptr<Mesh>& mesh) {
    SpaceSignals::visualizer3DSignal.dispatch(command, mesh, QPointF(0, 0), 100, 100);
}

}  // namespace

DoorProfileElement::DoorProfileElement(double pos, double posBegin, double posEnd,
                                       const std::shared_ptr<SchemeElement>& parentBegin,
                                       const std::shared_ptr<SchemeElement>& parentEnd, const QString& type)
    : SchemeElement(type),
      textureMaterial_(std::make_shared<runtime::gl3d::TextureMaterial>(nullptr, true, true)),
      colorMaterial_(std::make_shared<runtime::gl3d::ColorMaterial>(MIRROR_COLOR)),
      profileData_(std::make_shared<DoorMaterialElement>()) {
    // The record created in the initialiser list keeps profileData_ non-null from the start;
    // updateTexture, showName and the brush use it without a check.
    setPosition(pos);
    setPosBegin(posBegin);
    setPosEnd(posEnd);
    setParentBegin(parentBegin);
    setParentEnd(parentEnd);

    // The element takes hold of each object together with its remove command before announcing it.
    // The real sizes come with the first updateVisual.
    auto* line = new runtime::Quad(LINE_START_SIDE, LINE_START_SIDE, rgb(LINE_COLOR));
    line->setTouchable(false);
    setVisual(line, VisualSignals::REMOVE_DOOR_VISUAL);
    VisualSignals::signalVisual.dispatch(VisualSignals::ADD_DOOR, line);

    // Alpha 0 keeps the handle out of sight while it still receives the touches that start a drag.
    auto* handle = new runtime::Quad(HANDLE_START_SIDE, HANDLE_START_SIDE, rgb(HANDLE_COLOR));
    handle->setAlpha(0);
    handle->onTouch().add(this, &DoorProfileElement::onHandleTouch);
    setDragVisual(handle, VisualSignals::REMOVE_DOOR_VISUAL);
    VisualSignals::signalVisual.dispatch(VisualSignals::ADD_DOOR, handle);

    auto* label = new runtime::TextField(kLabelWidth, kLabelHeight, QString(), labelFormat());
    label->setTouchable(false);
    label_.reset(label, VisualSignals::remover(VisualSignals::REMOVE_DOOR_VISUAL));
    VisualSignals::signalVisual.dispatch(VisualSignals::ADD_DOOR, label);

    // Only a placeholder size; updateVisual sets the box from the line's length.
    bar_ = std::make_shared<Mesh>(std::make_shared<BoxGeometry>(2, 2, 2));
    dispatch3D(SpaceSignals::ADD_DOOR_PROFILE_SPACE, bar_);

    plane_ = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(2, 2), textureMaterial_);
    // The plane geometry lies flat, so it is turned upright here; from then on its height runs
    // along y, as the placing in updateTexture expects.
    plane_->setRotationX(-90);
    // Holds until the first updateTexture, where mapPicture replaces it with a mapping that spans
    // one door.
    textureMaterial_->setUvTransform(runtime::gl3d::UvTransform::repeat(1, 2));
    // Hidden until setTexture gives the panel something to show.
    plane_->setVisible(false);
    dispatch3D(Signals::ADD_DOOR_PLANE_SPACE, plane_);
}

DoorProfileElement::~DoorProfileElement() = default;

runtime::Image* DoorProfileElement::doorTexture() const {
    return picture_.get();
}

runtime::TextField* DoorProfileElement::label() const {
    return label_.get();
}

// The unchecked cast holds because the constructor builds bar_ on a BoxGeometry and nothing here
// exchanges it; a change of the bar's geometry type must change this too.
std::shared_ptr<BoxGeometry> DoorProfileElement::barBox() const {
    return std::static_pointer_cast<BoxGeometry>(bar_->geometry());
}

std::shared_ptr<PlaneGeometry> DoorProfileElement::planeGeometry() const {
    return std::static_pointer_cast<PlaneGeometry>(plane_->geometry());
}

// The label shows the new record's name at the next showName, and the record gets the panel's size
// at the next updateTexture.
void DoorProfileElement::setProfileData(std::shared_ptr<DoorMaterialElement> material) {
    if (material) {
        profileData_ = std::move(material);
    }
}

// Stored without moving anything: the bar follows at the next updateVisual and the plane at the
// next updateTexture.
void DoorProfileElement::setAddDepth(double depth) {
    if (std::isfinite(depth)) {
        addDepth_ = depth;
    }
}

// ---- Layout ----

void DoorProfileElement::updateVisual() {
    runtime::DisplayObject* line = visual();
    if (!line || !exist()) {
        return;
    }
    // The absolute value keeps the length positive whichever end is the greater.
    const double length = std::abs(posEnd() - posBegin());
    const double t = Data::POLKA_SIZE_3D;
    const double w = DRAGVIUSAL_WID;
    const double depth = Data::MAX_WID * kBarDepthShare;
    runtime::Quad* handle = dragVisual();
    auto box = barBox();
    if (isHorizontal()) {
        line->setPosition(posBegin(), position());
        line->setWidth(length);
        line->setHeight(LINE_THICKNESS);
        if (handle) {
            // The strip reaches further below the line than above it: were w 30, it would run from
            // 10 above to 25 below.
            handle->setPosition(posBegin(), position() - w / 3);
            handle->setWidth(length);
            handle->setHeight(w + 5);
        }
        box->setSize(length, t, depth);
    } else {
        line->setPosition(position(), posBegin());
        line->setWidth(LINE_THICKNESS);
        line->setHeight(length);
        if (handle) {
            handle->setPosition(position() - kVerticalHandleLead, posBegin());
            handle->setWidth(w);
            handle->setHeight(length);
        }
        box->setSize(t, length, depth);
    }
    placePicture();
    // Meshes are placed by their centre and y points up, hence the half sizes and the minus signs.
    // The bar's rear face lands at t + addDepth_, the depth of the panel's plane: with t 16, depth
    // 8 and no added depth the centre is at 12 and the bar spans 8 to 16.
    bar_->setPosition(line->x() + box->width() / 2 + sideways_, -line->y() - box->height() / 2 - t,
                      -box->depth() / 2 + t + addDepth_);
    // Just x is refreshed, using the width of the last updateTexture; the plane's y and z wait for
    // the next one.
    plane_->setX(line->x() + planeGeometry()->width() / 2 + PANEL_INSET / 2 + sideways_);
}

// Picture and label share one corner, PANEL_INSET in from the line both ways, so the name lies
// over the picture's top left.
void DoorProfileElement::placePicture() {
    runtime::DisplayObject* line = visual();
    if (!line) {
        return;
    }
    if (runtime::Image* picture = picture_.get()) {
        picture->setPosition(line->x() + PANEL_INSET, line->y() + PANEL_INSET);
    }
    if (runtime::TextField* name = label_.get()) {
        name->setPosition(line->x() + PANEL_INSET, line->y() + PANEL_INSET);
    }
}

// The panel's size comes from the stored positions but its place in 3D from the 2D line, so
// updateVisual must have placed that line before.
void DoorProfileElement::updateTexture(double alongEnd, double acrossEnd) {
    if (!exist() || !std::isfinite(alongEnd) || !std::isfinite(acrossEnd)) {
        return;
    }
    double panelWidth = 0;
    double panelHeight = 0;
    // A horizontal at position 50 starting at 100, with alongEnd 400 and acrossEnd 250, gives a
    // panel of 300 by 200 and a picture of 292 by 192. A vertical takes the two ends the other way
    // round.
    if (isHorizontal()) {
        panelWidth = alongEnd - posBegin();
        panelHeight = acrossEnd - position();
    } else {
        panelWidth = acrossEnd - position();
        panelHeight = alongEnd - posBegin();
    }
    // An end before the start corner counts as an empty panel, so neither the record nor the plane
    // gets a negative size. The picture's size is left unclamped and can go down to -PANEL_INSET.
    panelWidth = std::max(0.0, panelWidth);
    panelHeight = std::max(0.0, panelHeight);
    const double pictureWidth = panelWidth - PANEL_INSET;
    const double pictureHeight = panelHeight - PANEL_INSET;
    pictureSize_ = QSizeF(pictureWidth, pictureHeight);
    // The record takes the whole panel in drawing points, inset included, not the smaller picture.
    profileData_->shirina = panelWidth;
    profileData_->visota = panelHeight;

    if (runtime::Image* picture = picture_.get()) {
        // A panel this narrow has no room for its picture: it is hidden rather than drawn empty.
        const bool fits = pictureWidth > 0 && pictureHeight > 0;
        // Decided anew on each call, so a picture hidden on a narrow panel returns once the panel
        // is wide enough again.
        picture->setVisible(fits && !textureFixed());
        if (fits) {
            picture->setWidth(pictureWidth);
            picture->setHeight(pictureHeight);
        }
    }
    if (runtime::TextField* name = label_.get()) {
        name->setWidth(std::max(0.0, pictureWidth));
    }

    const double t = Data::POLKA_SIZE_3D;
    const double lineX = visual() ? visual()->x() : 0;
    const double lineY = visual() ? visual()->y() : 0;
    planeGeometry()->setSize(panelWidth, panelHeight);
    // Placed before mapPicture is called, because the mapping is worked out from the plane's x and
    // y.
    plane_->setPosition(lineX + panelWidth / 2 + PANEL_INSET / 2 + sideways_, -lineY - panelHeight / 2 - t,
                        t + addDepth_);
    showName();
    mapPicture(std::max(0.0, pictureWidth), std::max(0.0, pictureHeight));
}

void DoorProfileElement::mapPicture(double pictureWidth, double pictureHeight) {
    // One copy of the picture spans one door, so the panels of a door show adjacent parts of it.
    // The mapping follows the panel's place in the drawing, not the door's sideways offset: the
    // picture slides with its door, and a panel added to a moved door lines up with the others.
    const double plinth = Data::USING_COCOL ? Data::REAL_COCOL : 0;
    // With no doors mounted the width becomes 0, and the check below leaves the previous mapping
    // in place instead of dividing by zero.
    const double doorWidth =
        Data::doorsMounted > 0 ? Data::toPoints(Data::REAL_WIDHT) / Data::doorsMounted : 0;
    const double doorHeight = Data::toPoints(Data::REAL_HEIGHT - plinth);
    if (!std::isfinite(doorWidth) || !std::isfinite(doorHeight) || doorWidth <= 0 || doorHeight <= 0) {
        return;
    }
    runtime::gl3d::UvTransform mapping;
    // The share of the door the panel's picture covers: 300 points on a 600-point door give 0.5,
    // so half of the picture's width is shown.
    mapping.scaleU = pictureWidth / doorWidth;
    mapping.scaleV = pictureHeight / doorHeight;
    // The panel's half width cancels out, leaving the line's x plus PANEL_INSET, the left edge of
    // the 2D picture. For a line at 292 on a 600-point door that is 300 / 600, so the panel starts
    // at the middle of the picture.
    mapping.offsetU = (plane_->x() - sideways_ - pictureWidth / 2) / doorWidth;
    mapping.offsetV = (-plane_->y() - pictureHeight / 2) / doorHeight;
    textureMaterial_->setUvTransform(mapping);
}

// The label does not follow the record by itself; after a change of nazva it shows the old name
// until this runs.
void DoorProfileElement::showName() {
    if (runtime::TextField* name = label_.get()) {
        name->setText(profileData_->nazva);
    }
}

// ---- The panel's picture ----

void DoorProfileElement::setStandInTexture(const QImage& bmpData, bool mirror) {
    setTexture(bmpData, mirror, true);
    standIn_ = haveTexture();
}

void DoorProfileElement::setTexture(const QImage& bmpData, bool mirror, bool fromSaved) {
    if (bmpData.isNull() || !exist()) {
        return;
    }
    standIn_ = false;
    bitmapDataDoor_ = bmpData;
    if (runtime::Image* picture = picture_.get()) {
        // The texture it replaces goes with its last holder.
        picture->setTexture(runtime::Texture::fromImage(bmpData));
    } else {
        // Built on the first picture only; later ones exchange the texture and keep the object and
        // its touch listener.
        auto* made = new runtime::Image(runtime::Texture::fromImage(bmpData));
        made->setAlpha(0);
        made->onTouch().add(this, &DoorProfileElement::onPictureTouch);
        picture_.reset(made, VisualSignals::remover(VisualSignals::REMOVE_DOOR_VISUAL));
        pictureSize_ = QSizeF(made->width(), made->height());
        VisualSignals::signalVisual.dispatch(VisualSignals::ADD_DOOR_TEXURE, made);
        // Puts the new picture on the panel's corner; its size stays the texture's own until the
        // next updateTexture.
        updateVisual();
    }

    // The mirror argument wins even for a saved picture, while the infill's tag counts just for
    // fresh ones. A plain panel loaded from a file therefore stays plain though the current infill
    // is a mirror.
    if (mirror || (Data::DOOR_IMAGE_SPECIAL == MIRROR && !fromSaved)) {
        // Set before the command, so that a reflection the 3D view assigns in answer is not
        // overwritten by the plain colour.
        plane_->setMaterial(colorMaterial_);
        isMirror_ = true;
        dispatch3D(Signals::SET_DOOR_MIRROR, plane_);
    } else {
        // The 3D engine takes only power-of-two pictures; a picture from a file may be any size.
        if (const auto& previous = textureMaterial_->texture()) {
            previous->dispose();
        }
        textureMaterial_->setTexture(
            runtime::gl3d::ImageTexture::create(Data::autoResizeBitmapData(bmpData)));
        // Needed even with the texture already exchanged, since the plane may still carry a
        // mirror's material.
        plane_->setMaterial(textureMaterial_);
        isMirror_ = false;
    }
    plane_->setVisible(!textureFixed());
    setHaveTexture(true);
    showName();
}

void DoorProfileElement::onPictureTouch(runtime::TouchEvent& event) {
    if (event.phase() != runtime::TouchPhase::Began || !exist()) {
        return;
    }
    // The door brush: the last door infill that arrived.
    if (!Data::tempBitmapData.isNull()) {
        // With both flags left at their defaults, the infill's tag decides whether the panel
        // becomes a mirror.
        setTexture(Data::tempBitmapData);
        profileData_->nazva = Data::tempDoorName;
        profileData_->price = Data::tempDoorPrice;
        // setTexture already refreshed the label, but from the old nazva, so it is refreshed again
        // after the record changes.
        showName();
    }
    // Sent for every accepted touch, also when the brush is empty.
    Signals::signalData.dispatch(Signals::UPDATE_SUM_DOORS, 0, 0);
}

void DoorProfileElement::onHandleTouch(runtime::TouchEvent& event) {
    if (event.phase() == runtime::TouchPhase::Began && exist()) {
        // shared_from_this requires that the profile is already held by a shared_ptr.
        Signals::moveSignal.dispatch(Signals::MOVESIGNAL_START_DRAG_DOOR, shared_from_this());
    }
}

// ---- Overrides ----

void DoorProfileElement::disposeElement() {
    if (!exist()) {
        return;
    }
    // The listener comes off while the handle can still be reached, before the base class disposes
    // its objects.
    if (runtime::Quad* handle = dragVisual()) {
        handle->onTouch().remove(this, &DoorProfileElement::onHandleTouch);
    }
    label_.dispose();
    SchemeElement::disposeElement();
    if (runtime::Image* picture = picture_.get()) {
        picture->onTouch().remove(this, &DoorProfileElement::onPictureTouch);
    }
    picture_.dispose();

    // Both meshes leave the 3D view before their geometry is disposed, so the view does not hold
    // meshes without one.
    dispatch3D(SpaceSignals::REMOVE_PROFILE_SPACE, bar_);
    dispatch3D(Signals::REMOVE_PLANE_SPACE, plane_);
    bar_->geometry()->dispose();
    bar_->dispose();
    plane_->geometry()->dispose();
    plane_->dispose();
    // Only this profile's own materials: the 3D view may have given the plane one it shares.
    if (const auto& texture = textureMaterial_->texture()) {
        texture->dispose();
    }
    // textureMaterial() can still hand this material out, so it must not keep pointing at the
    // disposed texture.
    textureMaterial_->setTexture(nullptr);
}

void DoorProfileElement::stopDrag() {
    Signals::moveSignal.dispatch(Signals::MOVESIGNAL_STOP_DRAG_DOOR, nullptr);
}

// Passing false shows nothing by itself: the picture returns with the next updateTexture if it
// fits, the plane with the next setTexture.
void DoorProfileElement::setTextureFixed(bool textureFixed) {
    SchemeElement::setTextureFixed(textureFixed);
    if (textureFixed) {
        if (runtime::Image* picture = picture_.get()) {
            picture->setVisible(false);
        }
        plane_->setVisible(false);
    }
}

void DoorProfileElement::clearVisual(double posX, double posY) {
    SchemeElement::clearVisual(posX, posY);
    runtime::DisplayObject* marker = visual();
    if (!marker || !exist() || !std::isfinite(posX) || !std::isfinite(posY)) {
        return;
    }
    // The cube stays until the next updateVisual sizes the bar again. A marker at (100, 50) with
    // no sideways offset puts its centre at (105, -55, 5).
    barBox()->setSize(kMarkerCube, kMarkerCube, kMarkerCube);
    bar_->setPosition(marker->x() + kMarkerCube / 2 + sideways_, -marker->y() - kMarkerCube / 2,
                      kMarkerCube / 2);
}

// ---- Frame forms and the sideways offset ----

void DoorProfileElement::setProfileSide(bool left) {
    const double t = Data::POLKA_SIZE_3D;
    bar_->setX(bar_->x() + (left ? t / 2 - 4 : -t / 2));
    barBox()->setWidth(kSideBarWidth);
}

// Relative like setProfileSide: updateVisual resets both height and place, so this is applied once
// after each redraw.
void DoorProfileElement::setDown() {
    barBox()->setHeight(kDownBarHeight);
    bar_->setY(bar_->y() + kDownBarDrop);
}

void DoorProfileElement::setFirst(int offset) {
    sideways_ = offset;
}

void DoorProfileElement::moveSpace(double offset) {
    const runtime::DisplayObject* line = visual();
    if (!line || !std::isfinite(offset)) {
        return;
    }
    // Counted from the 2D line rather than from the mesh's present place, so repeated calls
    // replace the offset instead of adding up.
    bar_->setX(line->x() + barBox()->width() / 2 + offset);
    plane_->setX(line->x() + planeGeometry()->width() / 2 + PANEL_INSET / 2 + offset);
    // An offset of 12.7 moves the meshes by 12.7 but is kept as 12 for the next layout. The clamp
    // keeps the conversion to int within range.
    sideways_ = static_cast<int>(std::clamp(std::trunc(offset), -1e6, 1e6));
}

// ---- Persisted record ----

void DoorProfileElement::updateSerializeData() {
    SchemeElement::updateSerializeData();
    RovuElementData& data = record();
    if (haveTexture() && !standIn_) {
        data.saveImage(RovuElementData::BITMAP_SERIALIZED, bitmapDataDoor_);
    }
    data.profileData = profileData_;
    data.isMirror = isMirror_;
}
