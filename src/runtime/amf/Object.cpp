/*
 * Stores an object's members in two ordered lists and looks them up by scanning, sealed list
 * first. The typed getters all go through find() and leave the type check to Value, so an absent
 * member and one of the wrong type look the same to the caller. Adding a member can move a list's
 * storage, which invalidates pointers that find() returned earlier.
 */
#include "runtime/amf/Object.h"

#include "runtime/amf/Array.h"
#include "runtime/amf/Nodes.h"

namespace runtime::amf {

namespace {

// Works for const and mutable member lists alike.
template <class Members>
auto findIn(Members& members, std::string_view name) -> decltype(&members.front().value) {
    // The scan stops at the first match, so a later duplicate stays hidden. The return type
    // follows the constness of the list, and front() in it is never evaluated, so an empty list is
    // fine.
    for (auto& member : members) {
        if (member.name == name) {
            return &member.value;
        }
    }
    return nullptr;
}

}  // namespace

// Appends without looking for the name, unlike set(), so the caller keeps names unique.
void Object::addSealed(std::string name, Value value) {
    sealed_.push_back({std::move(name), std::move(value)});
}

void Object::addDynamic(std::string name, Value value) {
    dynamicMembers_.push_back({std::move(name), std::move(value)});
}

// Both lists are searched whatever the dynamic flag says; the flag only decides where a new name
// goes. A replaced member keeps its position, and so its place in the encoded output.
void Object::set(std::string_view name, Value value) {
    if (Value* existing = findIn(sealed_, name)) {
        *existing = std::move(value);
    } else if (Value* dynamicMember = findIn(dynamicMembers_, name)) {
        *dynamicMember = std::move(value);
    } else if (dynamic_) {
        addDynamic(std::string(name), std::move(value));
    } else {
        addSealed(std::string(name), std::move(value));
    }
}

const Value* Object::find(std::string_view name) const {
    if (const Value* v = findIn(sealed_, name)) {
        return v;
    }
    return findIn(dynamicMembers_, name);
}

// Returns a copy of the Value, which stays usable after the member is replaced.
Value Object::get(std::string_view name) const {
    const Value* v = find(name);
    return v ? *v : Value();
}

std::optional<double> Object::number(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->toNumber() : std::nullopt;
}

std::optional<std::int32_t> Object::integer(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->toInteger() : std::nullopt;
}

std::optional<bool> Object::boolean(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->toBool() : std::nullopt;
}

const std::string* Object::string(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->toString() : nullptr;
}

std::shared_ptr<Object> Object::object(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->toObject() : nullptr;
}

std::shared_ptr<Array> Object::array(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->toArray() : nullptr;
}

std::shared_ptr<ByteArray> Object::byteArray(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->toByteArray() : nullptr;
}

std::shared_ptr<ObjectVector> Object::objectVector(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->toObjectVector() : nullptr;
}

}  // namespace runtime::amf
