/*
 * Lets an animatable take itself out of the juggler that holds it.
 */
#include "runtime/display/Animatable.h"

#include "runtime/display/Juggler.h"

namespace runtime {

Animatable::~Animatable() = default;

void Animatable::leaveJuggler() {
    if (juggler_) {
        juggler_->remove(this);
    }
}

}  // namespace runtime
