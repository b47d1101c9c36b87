/*
 * Builds values, reads them back by type and compares them in depth. The variant's active
 * alternative is the type, so constructors settle it once: small integers stay integers, others
 * become doubles, and null node pointers become a null value. The accessors then answer only for
 * their own type, toNumber alone taking two. Equality relies on both, since it dereferences what
 * the accessors return as soon as the two types match.
 */
#include "runtime/amf/Value.h"

#include "runtime/amf/Array.h"
#include "runtime/amf/Format.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"

#include <cmath>
#include <set>
#include <utility>

namespace runtime::amf {

namespace {

// Stored as it is, a null pointer would still select its node alternative: type() would say Array
// while toArray() gave nullptr, and Comparer would dereference it.
template <class Data, class T>
void assignNode(Data& data, std::shared_ptr<T> node) {
    if (node) {
        data = std::move(node);
    } else {
        data = Value::Null{};
    }
}

// Deep comparison that remembers node pairs already found equal, so a value whose nodes are shared
// many times over (a hostile file can nest references so that paths double at every level) is
// compared in time proportional to its nodes, not to its paths.
class Comparer {
  public:
    bool values(const Value& a, const Value& b) {
        // This check comes first because each dereference below needs both sides to hold the type
        // of a. It also makes integer 1 and double 1.0 unequal, though toNumber gives 1.0 for
        // both.
        if (a.type() != b.type()) {
            return false;
        }
        switch (a.type()) {
            case Type::Undefined:
            case Type::Null:
                return true;
            case Type::Boolean:
                return a.toBool() == b.toBool();
            case Type::Integer:
                return a.toInteger() == b.toInteger();
            case Type::Double:
                return sameDouble(*a.toNumber(), *b.toNumber());
            case Type::String:
                return *a.toString() == *b.toString();
            case Type::Date:
                return *a.toDate() == *b.toDate();
            case Type::ByteArray:
                return *a.toByteArray() == *b.toByteArray();
            case Type::IntVector:
                return *a.toIntVector() == *b.toIntVector();
            case Type::UIntVector:
                return *a.toUIntVector() == *b.toUIntVector();
            case Type::DoubleVector:
                return *a.toDoubleVector() == *b.toDoubleVector();
            case Type::Array:
                return nodes(*a.toArray(), *b.toArray());
            case Type::Object:
                return nodes(*a.toObject(), *b.toObject());
            case Type::ObjectVector:
                return nodes(*a.toObjectVector(), *b.toObjectVector());
        }
        return false;
    }

  private:
    template <class Node>
    bool nodes(const Node& a, const Node& b) {
        // One node on both sides needs no walk, which is sound even for NaN contents because NaN
        // counts as equal to itself here.
        if (&a == &b) {
            return true;
        }
        const std::pair<const void*, const void*> key{&a, &b};
        if (proven_.count(key)) {
            return true;
        }
        // Marked before the walk, so a loop built by hand ends; decoded values never loop.
        proven_.insert(key);
        if (!contents(a, b)) {
            // A mismatch ends the whole comparison, as each caller up the chain returns false at
            // once. So an inner pair accepted only because an outer one was marked early is never
            // relied on after the outer one fails.
            proven_.erase(key);
            return false;
        }
        return true;
    }

    bool lists(const std::vector<Value>& a, const std::vector<Value>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!values(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }

    // Order counts: the same names and values in another order are unequal, and repeated names are
    // matched by position.
    bool members(const std::vector<Member>& a, const std::vector<Member>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Calls values rather than Member's own ==, which would start a new Comparer for each
            // member and lose the pairs already proven.
            if (a[i].name != b[i].name || !values(a[i].value, b[i].value)) {
                return false;
            }
        }
        return true;
    }

    bool contents(const Array& a, const Array& b) {
        return members(a.associative, b.associative) && lists(a.dense, b.dense);
    }

    bool contents(const Object& a, const Object& b) {
        // The cheap checks run before the member walks. A member that is sealed in one object and
        // dynamic in the other makes them unequal, whatever its value.
        return a.alias() == b.alias() && a.isDynamic() == b.isDynamic() &&
               members(a.sealedMembers(), b.sealedMembers()) &&
               members(a.dynamicMembers(), b.dynamicMembers());
    }

    // Two empty vectors still differ when their type names or fixed flags do.
    bool contents(const ObjectVector& a, const ObjectVector& b) {
        return a.typeName == b.typeName && a.fixed == b.fixed && lists(a.items, b.items);
    }

    // Pairs are ordered, left node first. For 30 arrays that each list the next one twice,
    // compared with a separate copy, there are about 2^30 paths but only 30 pairs to walk.
    std::set<std::pair<const void*, const void*>> proven_;
};

}  // namespace

// Returns string literals, so the caller never frees them. A number outside the enum gives
// "unknown".
const char* typeName(Type type) {
    switch (type) {
        case Type::Undefined:
            return "undefined";
        case Type::Null:
            return "null";
        case Type::Boolean:
            return "boolean";
        case Type::Integer:
            return "integer";
        case Type::Double:
            return "double";
        case Type::String:
            return "string";
        case Type::Date:
            return "date";
        case Type::Array:
            return "array";
        case Type::Object:
            return "object";
        case Type::ByteArray:
            return "byte array";
        case Type::IntVector:
            return "int vector";
        case Type::UIntVector:
            return "uint vector";
        case Type::DoubleVector:
            return "double vector";
        case Type::ObjectVector:
            return "object vector";
    }
    return "unknown";
}

// Plain == fails both ways: it calls NaN unequal to itself and 0.0 equal to -0.0. The first test
// settles NaN, the sign bits tell the zeros apart.
bool sameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return a == b && std::signbit(a) == std::signbit(b);
}

// Every int32 fits a double exactly, so no digits are lost: 300000000 is past 2^28 - 1 and is held
// as 300000000.0, which toNumber returns while toInteger gives nothing.
Value::Value(std::int32_t i) {
    if (i >= format::kMinInteger && i <= format::kMaxInteger) {
        data_ = i;
    } else {
        data_ = static_cast<double>(i);
    }
}

// The node constructors share the caller's node rather than copy it, so a later change to the node
// shows through every value that holds it.
Value::Value(std::shared_ptr<Date> node) {
    assignNode(data_, std::move(node));
}
Value::Value(std::shared_ptr<Array> node) {
    assignNode(data_, std::move(node));
}
Value::Value(std::shared_ptr<Object> node) {
    assignNode(data_, std::move(node));
}
Value::Value(std::shared_ptr<ByteArray> node) {
    assignNode(data_, std::move(node));
}
Value::Value(std::shared_ptr<IntVector> node) {
    assignNode(data_, std::move(node));
}
Value::Value(std::shared_ptr<UIntVector> node) {
    assignNode(data_, std::move(node));
}
Value::Value(std::shared_ptr<DoubleVector> node) {
    assignNode(data_, std::move(node));
}
Value::Value(std::shared_ptr<ObjectVector> node) {
    assignNode(data_, std::move(node));
}

std::optional<bool> Value::toBool() const {
    if (auto* b = std::get_if<bool>(&data_)) {
        return *b;
    }
    return std::nullopt;
}

std::optional<double> Value::toNumber() const {
    if (auto* i = std::get_if<std::int32_t>(&data_)) {
        return static_cast<double>(*i);
    }
    if (auto* d = std::get_if<double>(&data_)) {
        return *d;
    }
    return std::nullopt;
}

// Goes by the stored type, not the number: a double 5.0 gives nothing.
std::optional<std::int32_t> Value::toInteger() const {
    if (auto* i = std::get_if<std::int32_t>(&data_)) {
        return *i;
    }
    return std::nullopt;
}

// The pointer leads into this value and is good only until the value is changed or destroyed.
const std::string* Value::toString() const {
    return std::get_if<std::string>(&data_);
}

const void* Value::nodeAddress() const {
    return std::visit(
        [](const auto& alternative) -> const void* {
            using T = std::decay_t<decltype(alternative)>;
            // Among the alternatives only the shared pointers have get(), so this test separates
            // nodes from scalars without naming each type.
            if constexpr (requires { alternative.get(); }) {
                return alternative.get();
            } else {
                (void)sizeof(T);
                return nullptr;
            }
        },
        data_);
}

// Each call starts with an empty set of pairs, so no address outlives the nodes it was taken from.
bool operator==(const Value& a, const Value& b) {
    return Comparer().values(a, b);
}

}  // namespace runtime::amf
