#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace runtime::amf {

class Object;
struct Array;
struct Date;
struct ByteArray;
template <class T>
struct NumberVector;
using IntVector = NumberVector<std::int32_t>;
using UIntVector = NumberVector<std::uint32_t>;
using DoubleVector = NumberVector<double>;
struct ObjectVector;

// The kinds of AMF3 value, in the order of Value's alternatives.
enum class Type : std::uint8_t {
    Undefined,
    Null,
    Boolean,
    Integer,
    Double,
    String,
    Date,
    Array,
    Object,
    ByteArray,
    IntVector,
    UIntVector,
    DoubleVector,
    ObjectVector,
};

const char* typeName(Type type);

// One AMF3 value. Scalars are held inline; complex values are shared nodes, so a node that the input
// references twice is one node here, and the encoder writes it once and then as a reference.
class Value {
  public:
    struct Null {};

    Value() = default;  // undefined
    Value(std::nullptr_t) : data_(Null{}) {}
    Value(bool b) : data_(b) {}
    // An integer outside the 29 bits an AMF3 integer holds becomes a double, as the writers do it.
    Value(std::int32_t i);
    Value(double d) : data_(d) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    // A null node pointer gives a null value.
    Value(std::shared_ptr<Date> node);
    Value(std::shared_ptr<Array> node);
    Value(std::shared_ptr<Object> node);
    Value(std::shared_ptr<ByteArray> node);
    Value(std::shared_ptr<IntVector> node);
    Value(std::shared_ptr<UIntVector> node);
    Value(std::shared_ptr<DoubleVector> node);
    Value(std::shared_ptr<ObjectVector> node);
    // No raw pointer may silently turn into a Boolean.
    template <class T>
    Value(T*) = delete;

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    // Undefined or null: what a reader treats as "no value".
    bool isNothing() const { return isUndefined() || isNull(); }
    bool isNumber() const { return type() == Type::Integer || type() == Type::Double; }

    std::optional<bool> toBool() const;
    // An integer or a double, as a double.
    std::optional<double> toNumber() const;
    // An integer only.
    std::optional<std::int32_t> toInteger() const;
    // The string, or nullptr when this is not a string.
    const std::string* toString() const;

    // The node, or nullptr when this value is of another type.
    std::shared_ptr<Date> toDate() const { return node<Date>(); }
    std::shared_ptr<Array> toArray() const { return node<Array>(); }
    std::shared_ptr<Object> toObject() const { return node<Object>(); }
    std::shared_ptr<ByteArray> toByteArray() const { return node<ByteArray>(); }
    std::shared_ptr<IntVector> toIntVector() const { return node<IntVector>(); }
    std::shared_ptr<UIntVector> toUIntVector() const { return node<UIntVector>(); }
    std::shared_ptr<DoubleVector> toDoubleVector() const { return node<DoubleVector>(); }
    std::shared_ptr<ObjectVector> toObjectVector() const { return node<ObjectVector>(); }

    // The shared node behind a complex value (its identity), or nullptr for a scalar.
    const void* nodeAddress() const;

    // Structural equality: the same types, the same contents in the same order. Doubles compare by
    // value, except that NaN equals NaN and -0 differs from 0, so a decode/encode round trip can be
    // checked with it. Sharing is not compared.
    friend bool operator==(const Value& a, const Value& b);

  private:
    template <class T>
    std::shared_ptr<T> node() const {
        if (auto* p = std::get_if<std::shared_ptr<T>>(&data_)) {
            return *p;
        }
        return nullptr;
    }

    std::variant<std::monostate, Null, bool, std::int32_t, double, std::string, std::shared_ptr<Date>,
                 std::shared_ptr<Array>, std::shared_ptr<Object>, std::shared_ptr<ByteArray>,
                 std::shared_ptr<IntVector>, std::shared_ptr<UIntVector>, std::shared_ptr<DoubleVector>,
                 std::shared_ptr<ObjectVector>>
        data_;
};

// Doubles compared as Value does: NaN equals NaN, -0 differs from 0.
bool sameDouble(double a, double b);

// A named member of an object or of an array's associative part.
struct Member {
    std::string name;
    Value value;
    friend bool operator==(const Member&, const Member&) = default;
};

}  // namespace runtime::amf
