/*
 * Writes a value tree as AMF3 bytes in one depth-first pass over an append-only buffer. The type
 * switch hands containers to writers that recurse back into it with a greater depth, while the
 * string, object and traits tables collect what has gone out so that repeats shrink to indexes. A
 * reader rebuilds those tables from the order of the bytes, so the order of table inserts is part
 * of the format. A writer that returns false has already recorded an error, and the whole encode
 * then stops and its partial output is dropped.
 */
#include "runtime/amf/Encoder.h"

#include "runtime/amf/Array.h"
#include "runtime/amf/Format.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace runtime::amf {

namespace {

using namespace format;

using TraitsKey = std::tuple<std::string, std::vector<std::string>, bool>;

// One encode: the output and the three reference tables of the format.
class EncodeSession {
  public:
    explicit EncodeSession(std::size_t maxDepth) : maxDepth_(maxDepth) {}

    // Good for one call only, since the output is moved out and the tables stay filled. Nodes are
    // recognised by address, so the value must stay alive and unchanged until this returns.
    Result<std::vector<std::uint8_t>> run(const Value& value) {
        if (!writeValue(value, 0)) {
            // A false result always comes with an error set, because each failing path goes
            // through fail().
            return *error_;
        }
        return std::move(out_);
    }

  private:
    // Keeps the first error and returns false so that callers can return it directly. The offset
    // is the number of bytes written so far, not a position in the value.
    bool fail(std::string message) {
        if (!error_) {
            error_ = Error{std::move(message), out_.size()};
        }
        return false;
    }

    void writeByte(std::uint8_t b) { out_.push_back(b); }

    // Writes big-endian groups of 7 bits, the high bit meaning that another byte follows: 300
    // becomes 82 2C. Callers keep v within kMaxU29, as higher bits would be lost.
    void writeU29(std::uint32_t v) {
        if (v < 0x80) {
            writeByte(static_cast<std::uint8_t>(v));
        } else if (v < 0x4000) {
            writeByte(static_cast<std::uint8_t>((v >> 7) | 0x80));
            writeByte(static_cast<std::uint8_t>(v & 0x7F));
        } else if (v < 0x200000) {
            writeByte(static_cast<std::uint8_t>((v >> 14) | 0x80));
            writeByte(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
            writeByte(static_cast<std::uint8_t>(v & 0x7F));
        } else {
            // The fourth byte has no continuation flag and carries 8 bits, so the shifts are 22,
            // 15 and 8 instead of multiples of 7: 0x200000 becomes 80 C0 80 00.
            writeByte(static_cast<std::uint8_t>(((v >> 22) & 0x7F) | 0x80));
            writeByte(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
            writeByte(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
            writeByte(static_cast<std::uint8_t>(v & 0xFF));
        }
    }

    // Writes the low `size` bytes of v, highest first: 258 in 4 bytes is 00 00 01 02.
    void writeBigEndian(std::uint64_t v, int size) {
        for (int i = size - 1; i >= 0; --i) {
            writeByte(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }

    void writeDouble(double d) {
        std::uint64_t bits = 0;
        // Copies the bit pattern instead of converting the number, so infinities and the sign of
        // zero survive.
        std::memcpy(&bits, &d, sizeof bits);
        writeBigEndian(bits, 8);
    }

    // A length or count in a U29 next to its inline flag.
    bool writeInlineLength(std::size_t length, const char* what) {
        // Checked before the cast and the shift, either of which could drop high bits. The largest
        // length allowed fills the U29 exactly, and a length of 5 is written as 0B.
        if (length > kMaxLength) {
            return fail(std::string(what) + " of " + std::to_string(length) + " is too long for AMF3");
        }
        writeU29((static_cast<std::uint32_t>(length) << 1) | 1);
        return true;
    }

    // Shared by string values, member names, class aliases and vector type names, so a name can
    // refer back to an equal string value and the other way round.
    bool writeString(const std::string& s) {
        if (s.empty()) {
            // This is length 0 with the inline flag. The empty string takes no table index, so
            // giving it one would shift the later references.
            writeByte(0x01);
            return true;
        }
        if (auto it = strings_.find(s); it != strings_.end()) {
            writeU29(it->second << 1);
            return true;
        }
        if (!writeInlineLength(s.size(), "string")) {
            return false;
        }
        out_.insert(out_.end(), s.begin(), s.end());
        // An index above kMaxLength would not fit beside the flag bit. Once the table is full, new
        // strings are written inline and the earlier indexes stay valid.
        if (strings_.size() <= kMaxLength) {
            strings_.emplace(s, static_cast<std::uint32_t>(strings_.size()));
        }
        return true;
    }

    // Writes the marker, then either a reference to a node already written (Done) or registers the
    // node so that its body follows (Body). A node met again while its body is being written is a loop.
    enum class Start { Body, Done, Failed };
    // Dates, arrays, objects, byte arrays and vectors share this one index sequence. The index is
    // given before the body is written, so a container comes before its contents: in an array
    // holding the same date twice, the array is 0, the date is 1 and its second use is the marker
    // followed by 02.
    Start startNode(std::uint8_t marker, const void* node) {
        writeByte(marker);
        if (auto it = objects_.find(node); it != objects_.end()) {
            // A reference to an open node would be a loop, while one to a finished node is plain
            // sharing.
            if (open_.count(node)) {
                fail("a value contains itself");
                return Start::Failed;
            }
            writeU29(it->second << 1);
            return Start::Done;
        }
        if (objects_.size() <= kMaxLength) {
            objects_.emplace(node, static_cast<std::uint32_t>(objects_.size()));
        }
        open_.insert(node);
        return Start::Body;
    }

    // Closes a node whose body is complete, so that meeting it again gives a reference instead of
    // a loop error. Writers that fail skip this, which does no harm because the session ends
    // there.
    bool finishNode(const void* node, bool ok) {
        open_.erase(node);
        return ok;
    }

    // Depth is the number of containers around the value, 0 at the top, so a limit of 128 admits
    // 128 nested containers and refuses the next. It runs before startNode(), so a repeated
    // container is checked even where a reference would do.
    bool enterNested(std::size_t depth) {
        if (depth + 1 > maxDepth_) {
            return fail("nesting deeper than " + std::to_string(maxDepth_));
        }
        return true;
    }

    // Each case dereferences the accessor that matches type(). Only types that hold other values
    // count towards depth; dates, byte arrays and number vectors cannot recurse.
    bool writeValue(const Value& value, std::size_t depth) {
        switch (value.type()) {
            case Type::Undefined:
                writeByte(kUndefined);
                return true;
            case Type::Null:
                writeByte(kNull);
                return true;
            case Type::Boolean:
                writeByte(*value.toBool() ? kTrue : kFalse);
                return true;
            case Type::Integer:
                writeByte(kInteger);
                // Keeps the low 29 bits of the two's complement form, which preserves kMinInteger
                // to kMaxInteger: -1 becomes 0x1FFFFFFF, written as FF FF FF FF.
                writeU29(static_cast<std::uint32_t>(*value.toInteger()) & kMaxU29);
                return true;
            case Type::Double:
                writeByte(kDouble);
                writeDouble(*value.toNumber());
                return true;
            case Type::String:
                writeByte(kString);
                return writeString(*value.toString());
            case Type::Date:
                return writeDate(*value.toDate());
            case Type::Array:
                return enterNested(depth) && writeArray(*value.toArray(), depth + 1);
            case Type::Object:
                return enterNested(depth) && writeObject(*value.toObject(), depth + 1);
            case Type::ByteArray:
                return writeByteArray(*value.toByteArray());
            case Type::IntVector:
                return writeNumberVector(kIntVector, *value.toIntVector());
            case Type::UIntVector:
                return writeNumberVector(kUIntVector, *value.toUIntVector());
            case Type::DoubleVector:
                return writeNumberVector(kDoubleVector, *value.toDoubleVector());
            case Type::ObjectVector:
                return enterNested(depth) && writeObjectVector(*value.toObjectVector(), depth + 1);
        }
        return fail("unknown value type");
    }

    bool writeDate(const Date& date) {
        if (const Start start = startNode(kDate, &date); start != Start::Body) {
            return start == Start::Done;  // written as a reference, or failed
        }
        // The inline flag alone, since a date has no length to carry.
        writeU29(1);
        writeDouble(date.millisecondsSinceEpoch);
        return finishNode(&date, true);
    }

    bool writeByteArray(const ByteArray& node) {
        if (const Start start = startNode(kByteArray, &node); start != Start::Body) {
            return start == Start::Done;  // written as a reference, or failed
        }
        if (!writeInlineLength(node.bytes.size(), "byte array")) {
            return false;
        }
        out_.insert(out_.end(), node.bytes.begin(), node.bytes.end());
        return finishNode(&node, true);
    }

    template <class T>
    bool writeNumberVector(std::uint8_t marker, const NumberVector<T>& node) {
        if (const Start start = startNode(marker, &node); start != Start::Body) {
            return start == Start::Done;  // written as a reference, or failed
        }
        if (!writeInlineLength(node.items.size(), "vector")) {
            return false;
        }
        writeByte(node.fixed ? 1 : 0);
        for (T item : node.items) {
            if constexpr (std::is_same_v<T, double>) {
                writeDouble(item);
            } else {
                // Elements are plain 4-byte words, not U29s, so the full 32-bit range fits and -1
                // is FF FF FF FF.
                writeBigEndian(static_cast<std::uint32_t>(item), 4);
            }
        }
        return finishNode(&node, true);
    }

    bool writeMembers(const std::vector<Member>& members, std::size_t depth) {
        for (const Member& member : members) {
            // An empty name would be written as the 01 that ends the list, and a reader would take
            // the rest for something else.
            if (member.name.empty()) {
                return fail("a named member with an empty name cannot be written");
            }
            if (!writeString(member.name) || !writeValue(member.value, depth)) {
                return false;
            }
        }
        writeByte(0x01);  // the empty name ends the list
        return true;
    }

    bool writeArray(const Array& node, std::size_t depth) {
        if (const Start start = startNode(kArray, &node); start != Start::Body) {
            return start == Start::Done;  // written as a reference, or failed
        }
        // The dense count comes first, then the named members with their end mark, and the dense
        // items last. An empty array is therefore 09 01 01.
        if (!writeInlineLength(node.dense.size(), "array") || !writeMembers(node.associative, depth)) {
            return false;
        }
        for (const Value& item : node.dense) {
            if (!writeValue(item, depth)) {
                return false;
            }
        }
        return finishNode(&node, true);
    }

    bool writeObject(const Object& node, std::size_t depth) {
        if (const Start start = startNode(kObject, &node); start != Start::Body) {
            return start == Start::Done;  // written as a reference, or failed
        }
        const auto& sealed = node.sealedMembers();
        // The names are compared in order, so two objects with the same members in a different
        // order get separate traits.
        TraitsKey key{node.alias(), {}, node.isDynamic()};
        std::get<1>(key).reserve(sealed.size());
        for (const Member& member : sealed) {
            std::get<1>(key).push_back(member.name);
        }
        if (auto it = traits_.find(key); it != traits_.end()) {
            // Bit 0 marks an inline object and the clear bit 1 a traits reference, which leaves
            // the index 27 bits: index 3 is written as 0D.
            writeU29((it->second << 2) | 1);
        } else {
            // The count shares its U29 with four flag bits, hence a tighter limit than for other
            // lists.
            if (sealed.size() > (kMaxU29 >> 4)) {
                return fail("too many sealed members for AMF3");
            }
            // Two sealed members on an object that is not dynamic give 0x23; a dynamic object with
            // none gives 0x0B.
            writeU29((static_cast<std::uint32_t>(sealed.size()) << 4) |
                     (node.isDynamic() ? kTraitsDynamic : 0) | kTraitsInline | 1);
            if (!writeString(node.alias())) {
                return false;
            }
            for (const Member& member : sealed) {
                if (!writeString(member.name)) {
                    return false;
                }
            }
            // Registered before the member values are written, because a nested object of the same
            // class may already refer to these traits.
            if (traits_.size() <= (kMaxU29 >> 2)) {
                traits_.emplace(std::move(key), static_cast<std::uint32_t>(traits_.size()));
            }
        }
        // Values follow in the order of the names in the traits, which is all that ties them
        // together.
        for (const Member& member : sealed) {
            if (!writeValue(member.value, depth)) {
                return false;
            }
        }
        if (node.isDynamic()) {
            if (!writeMembers(node.dynamicMembers(), depth)) {
                return false;
            }
        } else if (!node.dynamicMembers().empty()) {
            // Without the dynamic flag a reader expects no member list here, so these members have
            // no place in the output.
            return fail("an object that is not dynamic has dynamic members");
        }
        return finishNode(&node, true);
    }

    bool writeObjectVector(const ObjectVector& node, std::size_t depth) {
        if (const Start start = startNode(kObjectVector, &node); start != Start::Body) {
            return start == Start::Done;  // written as a reference, or failed
        }
        if (!writeInlineLength(node.items.size(), "vector")) {
            return false;
        }
        writeByte(node.fixed ? 1 : 0);
        // The type name sits between the fixed flag and the items, and goes through the string
        // table like other strings.
        if (!writeString(node.typeName)) {
            return false;
        }
        for (const Value& item : node.items) {
            if (!writeValue(item, depth)) {
                return false;
            }
        }
        return finishNode(&node, true);
    }

    std::size_t maxDepth_;
    std::vector<std::uint8_t> out_;
    std::optional<Error> error_;
    // Index of each string written inline, in order of first appearance.
    std::unordered_map<std::string, std::uint32_t> strings_;
    std::unordered_map<const void*, std::uint32_t> objects_;
    // Nodes whose bodies are still being written, i.e. the path from the root to the current node.
    std::unordered_set<const void*> open_;
    std::map<TraitsKey, std::uint32_t> traits_;
};

}  // namespace

// A new session for each call starts with empty tables, so no reference can point into an earlier
// output.
Result<std::vector<std::uint8_t>> Encoder::encode(const Value& value) const {
    return EncodeSession(maxDepth_).run(value);
}

}  // namespace runtime::amf
