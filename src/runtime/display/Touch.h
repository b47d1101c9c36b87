#pragma once

#include <QPointF>
#include <QtGlobal>

namespace runtime {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended };

// One phase of the current press. Positions are in stage points.
struct Touch {
    int id = 0;  // counts presses, so listeners can tell one press from the next
    TouchPhase phase = TouchPhase::Began;
    QPointF position;
    QPointF previousPosition;  // the position of the previous phase (Began: the same)
    QPointF startPosition;     // where the press began
    qint64 timestamp = 0;      // milliseconds, from the input event's clock
    // The object the press began on, for every phase of it; nullptr when it began over no object
    // or the object has since been deleted. Valid only during the call.
    DisplayObject* target = nullptr;

    // The position, or the movement since the previous phase, in an object's local space
    // (nullptr: the stage).
    QPointF locationIn(const DisplayObject* space) const;
    QPointF movementIn(const DisplayObject* space) const;
};

}  // namespace runtime
