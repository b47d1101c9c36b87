/*
 * Holds the state of one board member and copies it into the record that is persisted. Boards
 * write coordinates and parents through the setters, and nothing is redrawn until they call
 * updateVisual(). The record is not kept in step with the setters: it catches up only when
 * serializData() is called. Parents are weak links, so members resting on each other never keep
 * one another alive.
 */
#include "scheme/SchemeElement.h"

#include "rovu/data/elements/RovuElementData.h"
#include "rovu/signals/VisualSignals.h"

#include <QUuid>

#include <cmath>

SchemeElement::SchemeElement(QString elementType, QString element)
    : elementType_(std::move(elementType)),
      element_(std::move(element)),
      uniqID_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      serializData_(std::make_shared<RovuElementData>()) {}

SchemeElement::~SchemeElement() = default;

void SchemeElement::disposeElement() {
    parentBegin_.reset();
    parentEnd_.reset();
    visual_.dispose();
    dragVisual_.dispose();
    exist_ = false;
}

void SchemeElement::updateTexture(double, double) {}

void SchemeElement::setTexture(const QImage&, bool, bool) {}

void SchemeElement::setElement(const QString&) {}

void SchemeElement::setFixed(bool fixed) {
    fixed_ = fixed;
    updateDragVisualState();
}

void SchemeElement::setTextureFixed(bool textureFixed) {
    textureFixed_ = textureFixed;
}

// Only the drawing changes; position and extent stay as they were. With MARKER_SIDE 10, the point
// (100, 40) gives a square from (95, 35) to (105, 45).
void SchemeElement::clearVisual(double posX, double posY) {
    runtime::DisplayObject* shown = visual();
    if (!shown || !std::isfinite(posX) || !std::isfinite(posY)) {
        return;
    }
    shown->setPosition(posX - MARKER_SIDE / 2, posY - MARKER_SIDE / 2);
    shown->setWidth(MARKER_SIDE);
    shown->setHeight(MARKER_SIDE);
}

void SchemeElement::setPosition(double position) {
    if (std::isfinite(position)) {
        position_ = position;
    }
}

void SchemeElement::setPosBegin(double posBegin) {
    if (std::isfinite(posBegin)) {
        posBegin_ = posBegin;
    }
}

void SchemeElement::setPosEnd(double posEnd) {
    if (std::isfinite(posEnd)) {
        posEnd_ = posEnd;
    }
}

// An expired link locks to null, which never equals the address of a real member.
bool SchemeElement::restsOn(const SchemeElement& parent) const {
    return parentBegin_.lock().get() == &parent || parentEnd_.lock().get() == &parent;
}

void SchemeElement::setVacuumArea(double area) {
    if (std::isfinite(area) && area >= 0) {
        vacuumArea_ = area;
    }
}

void SchemeElement::setVisual(runtime::DisplayObject* visual, const QString& removeCommand) {
    // Passing the object already held changes nothing, so a different removeCommand given with it
    // is ignored.
    if (visual != visual_.get()) {
        visual_.reset(visual, VisualSignals::remover(removeCommand));
    }
}

void SchemeElement::setDragVisual(runtime::Quad* handle, const QString& removeCommand) {
    if (handle != dragVisual_.get()) {
        dragVisual_.reset(handle, VisualSignals::remover(removeCommand));
    }
    // Runs for an unchanged handle too. A handle attached after setFixed(true) would otherwise
    // miss the flag.
    updateDragVisualState();
}

void SchemeElement::updateDragVisualState() {
    if (runtime::Quad* handle = dragVisual()) {
        handle->setVisible(!fixed_);
        handle->setTouchable(!fixed_);
    }
}

std::shared_ptr<RovuElementData> SchemeElement::serializData() {
    // Callers share one record, so this refresh also shows through pointers returned earlier.
    updateSerializeData();
    return serializData_;
}

void SchemeElement::updateSerializeData() {
    RovuElementData& record = *serializData_;
    record.position = position_;
    record.fixed = fixed_;
    record.nameId = uniqID_;
    record.additionalName = additionalName();
    record.posBegin = posBegin_;
    record.posEnd = posEnd_;
    record.elementType = elementType_;
    record.element = element_;
    // A parent that is gone keeps the id it had in the record.
    if (const auto parent = parentBegin()) {
        record.parentBegin = parent->uniqID();
    }
    if (const auto parent = parentEnd()) {
        record.parentEnd = parent->uniqID();
    }
}
