#pragma once

#include "runtime/amf/Value.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// The plain complex values: a date, a byte array and the vector types.
namespace runtime::amf {

struct Date {
    double millisecondsSinceEpoch = 0;  // UTC
    friend bool operator==(const Date& a, const Date& b) {
        return sameDouble(a.millisecondsSinceEpoch, b.millisecondsSinceEpoch);
    }
};

struct ByteArray {
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const ByteArray&, const ByteArray&) = default;
};

// Vector.<int>, Vector.<uint> and Vector.<Number>.
template <class T>
struct NumberVector {
    bool fixed = false;
    std::vector<T> items;
    friend bool operator==(const NumberVector& a, const NumberVector& b) {
        if (a.fixed != b.fixed || a.items.size() != b.items.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.items.size(); ++i) {
            if constexpr (std::is_floating_point_v<T>) {
                if (!sameDouble(a.items[i], b.items[i])) {
                    return false;
                }
            } else if (a.items[i] != b.items[i]) {
                return false;
            }
        }
        return true;
    }
};

// Vector.<T> of objects; typeName is the element type as written ("*" for any type, or a class alias).
struct ObjectVector {
    std::string typeName;
    bool fixed = false;
    std::vector<Value> items;
    friend bool operator==(const ObjectVector&, const ObjectVector&) = default;
};

}  // namespace runtime::amf
