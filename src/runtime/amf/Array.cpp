/*
 * Finds named members by linear scan; the pointer returned lasts only while associative is
 * unchanged.
 */
#include "runtime/amf/Array.h"

namespace runtime::amf {

const Value* Array::find(std::string_view name) const {
    for (const Member& member : associative) {
        if (member.name == name) {
            return &member.value;
        }
    }
    return nullptr;
}

}  // namespace runtime::amf
