/*
 * Converts a touch's stage positions to an object's local space.
 */
#include "runtime/display/Touch.h"

#include "runtime/display/DisplayObject.h"

namespace runtime {

QPointF Touch::locationIn(const DisplayObject* space) const {
    return space ? space->globalToLocal(position) : position;
}

QPointF Touch::movementIn(const DisplayObject* space) const {
    if (!space) {
        return position - previousPosition;
    }
    // Both points are converted before subtracting, so scale and rotation count but the object's
    // offset cancels out.
    return space->globalToLocal(position) - space->globalToLocal(previousPosition);
}

}  // namespace runtime
