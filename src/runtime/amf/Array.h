#pragma once

#include "runtime/amf/Value.h"

#include <string_view>
#include <vector>

namespace runtime::amf {

// An AMF3 array: a dense part indexed from 0 and an associative part of named members, order kept.
struct Array {
    std::vector<Value> dense;
    std::vector<Member> associative;

    std::size_t size() const { return dense.size(); }
    // The dense element, or undefined past the end.
    Value at(std::size_t index) const { return index < dense.size() ? dense[index] : Value(); }
    // The first associative member of that name, or nullptr.
    const Value* find(std::string_view name) const;

    friend bool operator==(const Array&, const Array&) = default;
};

}  // namespace runtime::amf
