/*
 * Turns AMF3 bytes into a Value tree, or into the first error with its byte offset. Each decode
 * call runs a fresh session, so reference tables and spent budget do not carry over between calls.
 * Inside it, readValue picks a reader by marker byte, and containers call readValue again for
 * their contents, one level deeper. Strings, complex values and traits are numbered in the order
 * they are met, so registration order must follow the format or later references resolve to the
 * wrong entry. Sizes are checked against the remaining input and the budget before memory is
 * reserved for them.
 */
#include "runtime/amf/Decoder.h"

#include "runtime/amf/Array.h"
#include "runtime/amf/Format.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace runtime::amf {

namespace {

using namespace format;

// The shape of a class of objects: the sealed names stand in the order in which the values follow
// in each object, and dynamic tells whether name/value pairs come after them. Later objects can
// point to it by index instead of repeating it.
struct Traits {
    std::string alias;
    std::vector<std::string> sealedNames;
    bool dynamic = false;
};

// One decode: the read position, the three reference tables and the budget spent so far. Each read
// returns false after recording the first error; nothing is thrown.
class DecodeSession {
  public:
    // Only views and references are kept, so the input, the registry and the limits must outlive
    // the session.
    DecodeSession(std::span<const std::uint8_t> bytes, const ClassRegistry& registry,
                  const DecodeLimits& limits)
        : bytes_(bytes), registry_(registry), limits_(limits) {}

    Result<Value> run() {
        Value value;
        // Dereferencing error_ relies on a rule for all the readers: false is returned only after
        // fail has recorded an error. A new reader that returns a bare false would leave error_
        // empty here.
        if (!readValue(value, 0)) {
            return *error_;
        }
        // One call decodes exactly one value. With the bytes 04 05 06, the integer 5 ends at
        // offset 2, and the leftover byte is reported there.
        if (pos_ != bytes_.size()) {
            return Error{"bytes left after the value", pos_};
        }
        return value;
    }

  private:
    // An entry of the object table; a reference to an entry that is not complete is a cycle.
    struct TableEntry {
        Value value;
        bool complete = false;
    };

    std::size_t remaining() const { return bytes_.size() - pos_; }

    bool fail(std::size_t offset, std::string message) {
        // The first error is the one nearest the cause, so later ones don't replace it. Returning
        // false lets callers record and leave in one statement.
        if (!error_) {
            error_ = Error{std::move(message), offset};
        }
        return false;
    }

    bool charge(std::size_t bytes) {
        // Comparing with what is left, instead of adding first, keeps a huge request from wrapping
        // the sum. spent_ never passes the budget, so the subtraction can't wrap either: with a
        // budget of 100 and 90 spent, 10 passes and 11 fails. Nothing is credited back, so this
        // counts total demand, not live memory.
        if (bytes > limits_.budgetBytes - spent_) {
            return fail(pos_,
                        "allocation budget of " + std::to_string(limits_.budgetBytes) + " bytes exceeded");
        }
        spent_ += bytes;
        return true;
    }

    bool readByte(std::uint8_t& out) {
        if (remaining() < 1) {
            return fail(pos_, "unexpected end of input");
        }
        out = bytes_[pos_++];
        return true;
    }

    // Reads a variable-length integer of one to four bytes. The first three carry 7 bits each,
    // with the high bit meaning that another byte follows: 81 00 gives (1 << 7) | 0 = 128.
    bool readU29(std::uint32_t& out) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!readByte(b)) {
                return false;
            }
            // The fourth byte has no continuation flag and gives all 8 bits, which makes 7 + 7 + 7
            // + 8 = 29 bits.
            if (i == 3) {
                out = (value << 8) | b;
                return true;
            }
            value = (value << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) {
                out = value;
                return true;
            }
        }
        return false;  // unreachable
    }

    bool readBigEndian(std::uint64_t& out, int size) {
        if (remaining() < static_cast<std::size_t>(size)) {
            return fail(pos_, "unexpected end of input");
        }
        // Shifting builds the number from the most significant byte down, so the result doesn't
        // depend on the byte order of the host.
        out = 0;
        for (int i = 0; i < size; ++i) {
            out = (out << 8) | bytes_[pos_++];
        }
        return true;
    }

    bool readDouble(double& out) {
        std::uint64_t bits = 0;
        if (!readBigEndian(bits, 8)) {
            return false;
        }
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }

    // A length or count of items that each take at least itemSize bytes must fit in what is left.
    bool checkFits(std::size_t start, std::uint32_t count, std::size_t itemSize, const char* what) {
        // Dividing avoids the overflow that count * itemSize could cause. With 20 bytes left and
        // 8-byte items, 20 / 8 = 2, so a count of 2 passes and 3 is refused. itemSize must not be
        // 0.
        if (count > remaining() / itemSize) {
            return fail(start,
                        std::string(what) + " of " + std::to_string(count) + " runs past the end of input");
        }
        return true;
    }

    // A U29S string (inline or a reference into the string table).
    bool readString(std::string& out) {
        const std::size_t start = pos_;
        std::uint32_t header = 0;
        if (!readU29(header)) {
            return false;
        }
        // A clear low bit marks a reference, a set one an inline string. Header 06 means table
        // entry 3, while 07 means that 3 bytes follow.
        if ((header & 1) == 0) {
            const std::uint32_t index = header >> 1;
            if (index >= strings_.size()) {
                return fail(start, "string reference " + std::to_string(index) + " past the table of " +
                                       std::to_string(strings_.size()));
            }
            // A string reference makes a full copy, so it is charged like new text. Otherwise a
            // long run of tiny references to one large string could use far more memory than the
            // budget allows.
            if (!charge(strings_[index].size())) {
                return false;
            }
            out = strings_[index];
            return true;
        }
        const std::uint32_t length = header >> 1;
        if (!checkFits(start, length, 1, "string length") || !charge(length)) {
            return false;
        }
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        // The format never refers to the empty string by index, so it takes no slot; adding it
        // would shift the number of each later string. The second charge pays for the copy that
        // the table keeps beside the caller's.
        if (length > 0) {
            if (!charge(sizeof(std::string) + length)) {
                return false;
            }
            strings_.push_back(out);
        }
        return true;
    }

    // Reads the U29 header of a complex value. Returns true with `inlineValue` set to the header's
    // payload for an inline value, or with `out` set to the referenced node for a reference.
    bool readHeader(Type expected, Value& out, std::optional<std::uint32_t>& inlineValue) {
        const std::size_t start = pos_;
        std::uint32_t header = 0;
        if (!readU29(header)) {
            return false;
        }
        // What the payload means is up to the caller: a length, a count, trait flags, or nothing
        // for a date. For example, header 09 on an array gives 4 dense elements.
        if (header & 1) {
            inlineValue = header >> 1;
            return true;
        }
        const std::uint32_t index = header >> 1;
        if (index >= objects_.size()) {
            return fail(start, "object reference " + std::to_string(index) + " past the table of " +
                                   std::to_string(objects_.size()));
        }
        const TableEntry& entry = objects_[index];
        // Containers are registered before their contents are read, so a child that points back to
        // an enclosing container finds its entry here, still incomplete. Refusing it keeps the
        // decoded tree free of loops.
        if (!entry.complete) {
            return fail(start,
                        "object reference " + std::to_string(index) + " to a value still being decoded");
        }
        // The marker and the table entry must agree, so callers can rely on out having the type
        // they asked for. The reference itself costs no budget.
        if (entry.value.type() != expected) {
            return fail(start, std::string("object reference to a ") + typeName(entry.value.type()) +
                                   " where a " + typeName(expected) + " was marked");
        }
        out = entry.value;
        return true;
    }

    template <class Node>
    std::shared_ptr<Node> makeNode() {
        // The charge comes before the allocation and includes the table slot the node will take. A
        // null result means that the error is already recorded, so callers just return false.
        if (!charge(sizeof(Node) + kNodeOverheadBytes + sizeof(TableEntry))) {
            return nullptr;
        }
        return std::make_shared<Node>();
    }

    // Gives the node the next reference number. Callers get an index and not a reference to the
    // entry, because decoding nested values can grow objects_ and move its entries.
    std::size_t registerNode(Value node) {
        objects_.push_back({std::move(node), false});
        return objects_.size() - 1;
    }

    bool enterNested(std::size_t depth, std::size_t start) {
        // The limit bounds the recursion, and with it the stack use. The outermost container is
        // level 1, so a maxDepth of 2 allows an array within an array but no third level. The
        // check runs before the header is read, so a reference to a container counts as a level
        // too.
        if (depth + 1 > limits_.maxDepth) {
            return fail(start, "nesting deeper than " + std::to_string(limits_.maxDepth));
        }
        return true;
    }

    // Reads a marker and the value behind it. depth is the number of containers already open
    // around this value, 0 at the top. Only containers that call back into readValue go through
    // enterNested.
    bool readValue(Value& out, std::size_t depth) {
        const std::size_t start = pos_;
        std::uint8_t marker = 0;
        if (!readByte(marker)) {
            return false;
        }
        switch (marker) {
            case kUndefined:
                out = Value();
                return true;
            case kNull:
                out = Value(nullptr);
                return true;
            case kFalse:
                out = Value(false);
                return true;
            case kTrue:
                out = Value(true);
                return true;
            case kInteger:
                return readInteger(out);
            case kDouble: {
                double d = 0;
                if (!readDouble(d)) {
                    return false;
                }
                out = Value(d);
                return true;
            }
            case kString: {
                std::string s;
                if (!readString(s)) {
                    return false;
                }
                out = Value(std::move(s));
                return true;
            }
            case kDate:
                return readDate(out);
            case kArray:
                return enterNested(depth, start) && readArray(out, depth + 1);
            case kObject:
                return enterNested(depth, start) && readObject(out, depth + 1);
            case kByteArray:
                return readByteArray(out);
            case kIntVector:
                return readNumberVector<std::int32_t>(out, Type::IntVector, 4);
            case kUIntVector:
                return readNumberVector<std::uint32_t>(out, Type::UIntVector, 4);
            case kDoubleVector:
                return readNumberVector<double>(out, Type::DoubleVector, 8);
            case kObjectVector:
                return enterNested(depth, start) && readObjectVector(out, depth + 1);
            case kXml:
            case kXmlDocument:
                return fail(start, "XML values are not supported");
            case kDictionary:
                return fail(start, "Dictionary values are not supported");
            default:
                return fail(start, "unknown type marker " + std::to_string(marker));
        }
    }

    // The 29-bit value is in two's complement with its sign in bit 28: 0x1FFFFFFF becomes
    // 0xFFFFFFFF, which is -1, while 0x0FFFFFFF stays 268435455.
    bool readInteger(Value& out) {
        std::uint32_t raw = 0;
        if (!readU29(raw)) {
            return false;
        }
        // Sign-extend the 29 bits.
        const std::int32_t value = (raw & 0x10000000) ? static_cast<std::int32_t>(raw | 0xE0000000u)
                                                      : static_cast<std::int32_t>(raw);
        out = Value(value);
        return true;
    }

    bool readDate(Value& out) {
        std::optional<std::uint32_t> inlineValue;
        if (!readHeader(Type::Date, out, inlineValue)) {
            return false;
        }
        // No payload means a reference: readHeader has already filled out, and no body follows in
        // the input. The other complex readers leave early in the same way.
        if (!inlineValue) {
            return true;
        }
        auto date = makeNode<Date>();
        if (!date || !readDouble(date->millisecondsSinceEpoch)) {
            return false;
        }
        out = Value(date);
        // A date holds no nested values, so nothing else can claim a number while it is read. It
        // can therefore be registered late and marked complete at once, as can byte arrays and
        // number vectors.
        objects_[registerNode(out)].complete = true;
        return true;
    }

    bool readByteArray(Value& out) {
        const std::size_t start = pos_;
        std::optional<std::uint32_t> length;
        if (!readHeader(Type::ByteArray, out, length)) {
            return false;
        }
        if (!length) {
            return true;
        }
        if (!checkFits(start, *length, 1, "byte array length")) {
            return false;
        }
        auto node = makeNode<ByteArray>();
        if (!node || !charge(*length)) {
            return false;
        }
        node->bytes.assign(bytes_.begin() + pos_, bytes_.begin() + pos_ + *length);
        pos_ += *length;
        out = Value(node);
        objects_[registerNode(out)].complete = true;
        return true;
    }

    template <class T>
    bool readNumberVector(Value& out, Type type, std::size_t itemSize) {
        const std::size_t start = pos_;
        std::optional<std::uint32_t> count;
        if (!readHeader(type, out, count)) {
            return false;
        }
        if (!count) {
            return true;
        }
        bool fixed = false;
        // The flag byte stands between the count and the items, so it has to be consumed before
        // the remaining bytes are compared with the count.
        if (!readFixedFlag(fixed) || !checkFits(start, *count, itemSize, "vector length")) {
            return false;
        }
        auto node = makeNode<NumberVector<T>>();
        if (!node || !charge(std::size_t{*count} * sizeof(T))) {
            return false;
        }
        node->fixed = fixed;
        node->items.resize(*count);
        for (T& item : node->items) {
            std::uint64_t bits = 0;
            (void)readBigEndian(bits, static_cast<int>(itemSize));  // checkFits made sure the bytes are there
            if constexpr (std::is_same_v<T, double>) {
                std::memcpy(&item, &bits, sizeof item);
            } else {
                // Narrowing to 32 bits first lets one path serve both integer types: FF FF FF FF
                // becomes -1 in an int vector and 4294967295 in a uint vector.
                item = static_cast<T>(static_cast<std::uint32_t>(bits));
            }
        }
        out = Value(node);
        objects_[registerNode(out)].complete = true;
        return true;
    }

    bool readFixedFlag(bool& fixed) {
        const std::size_t start = pos_;
        std::uint8_t flag = 0;
        if (!readByte(flag)) {
            return false;
        }
        if (flag > 1) {
            return fail(start, "vector fixed flag " + std::to_string(flag) + " is neither 0 nor 1");
        }
        fixed = flag == 1;
        return true;
    }

    bool readValues(std::vector<Value>& items, std::uint32_t count, std::size_t start, std::size_t depth) {
        // An element takes at least its marker byte, which bounds the count by the input. A Value
        // in memory can be larger than that byte, so the budget is charged as well before resize.
        if (!checkFits(start, count, 1, "element count") || !charge(std::size_t{count} * sizeof(Value))) {
            return false;
        }
        items.resize(count);
        for (Value& item : items) {
            if (!readValue(item, depth)) {
                return false;
            }
        }
        return true;
    }

    // Name/value pairs up to the empty name.
    bool readNamedMembers(std::vector<Member>& members, std::size_t depth) {
        // The number of pairs isn't known in advance, so members are charged one at a time. The
        // end mark is a single 01 byte, an inline string of length 0.
        for (;;) {
            std::string name;
            if (!readString(name)) {
                return false;
            }
            if (name.empty()) {
                return true;
            }
            if (!charge(sizeof(Member))) {
                return false;
            }
            Value value;
            if (!readValue(value, depth)) {
                return false;
            }
            members.push_back({std::move(name), std::move(value)});
        }
    }

    bool readArray(Value& out, std::size_t depth) {
        const std::size_t start = pos_;
        std::optional<std::uint32_t> denseCount;
        if (!readHeader(Type::Array, out, denseCount)) {
            return false;
        }
        if (!denseCount) {
            return true;
        }
        auto node = makeNode<Array>();
        if (!node) {
            return false;
        }
        // The array takes its number before its members are read, because nested values take the
        // numbers after it. It stays incomplete until both parts are in.
        const std::size_t index = registerNode(Value(node));
        // Named members come before the dense elements in the input, so the order of these two
        // calls is fixed.
        if (!readNamedMembers(node->associative, depth) ||
            !readValues(node->dense, *denseCount, start, depth)) {
            return false;
        }
        objects_[index].complete = true;
        out = Value(node);
        return true;
    }

    bool readTraits(std::uint32_t header, std::size_t start, std::size_t& traitsIndex) {
        if ((header & kTraitsInline) == 0) {
            // The two low bits are flags, so header 05 refers to traits entry 1. Alias and names
            // are not read again, as they were checked when the entry was made.
            traitsIndex = header >> 2;
            if (traitsIndex >= traits_.size()) {
                return fail(start, "traits reference " + std::to_string(traitsIndex) + " past the table of " +
                                       std::to_string(traits_.size()));
            }
            return true;
        }
        if (header & kTraitsExternalizable) {
            return fail(start, "externalizable objects are not supported");
        }
        Traits traits;
        traits.dynamic = (header & kTraitsDynamic) != 0;
        // Four flag bits lie below the count: header 13 hex means inline traits that are not
        // dynamic, with 1 sealed name.
        const std::uint32_t sealedCount = header >> 4;
        if (!readString(traits.alias)) {
            return false;
        }
        // The alias is checked before any sealed name is read or object built. Anonymous objects
        // pass, since the registry accepts the empty alias.
        if (!registry_.contains(traits.alias)) {
            return fail(start, "class alias \"" + traits.alias + "\" is not registered");
        }
        if (!checkFits(start, sealedCount, 1, "sealed member count") ||
            !charge(sizeof(Traits) + std::size_t{sealedCount} * sizeof(std::string))) {
            return false;
        }
        traits.sealedNames.resize(sealedCount);
        for (std::string& name : traits.sealedNames) {
            if (!readString(name)) {
                return false;
            }
        }
        // The entry is added before the object's values are read, so nested objects of the same
        // class can already refer to it.
        traits_.push_back(std::move(traits));
        traitsIndex = traits_.size() - 1;
        return true;
    }

    bool readObject(Value& out, std::size_t depth) {
        const std::size_t start = pos_;
        std::optional<std::uint32_t> header;
        if (!readHeader(Type::Object, out, header)) {
            return false;
        }
        if (!header) {
            return true;
        }
        // The header lost its inline bit in readHeader; put it back so the flags sit where the format
        // defines them.
        std::size_t traitsIndex = 0;
        if (!readTraits((*header << 1) | 1, start, traitsIndex)) {
            return false;
        }
        const std::size_t sealedCount = traits_[traitsIndex].sealedNames.size();
        // This check is needed even though readTraits made one: traits taken by reference may list
        // many names when few bytes are left, and each sealed value needs at least one byte.
        if (!checkFits(start, static_cast<std::uint32_t>(sealedCount), 1, "sealed member count") ||
            !charge(sizeof(Object) + kNodeOverheadBytes + sizeof(TableEntry) +
                    sealedCount * sizeof(Member))) {
            return false;
        }
        auto node = std::make_shared<Object>(traits_[traitsIndex].alias, traits_[traitsIndex].dynamic);
        const std::size_t index = registerNode(Value(node));
        node->reserveSealed(sealedCount);
        for (std::size_t i = 0; i < sealedCount; ++i) {
            // Copy the name first: nested objects may grow the traits table.
            std::string name = traits_[traitsIndex].sealedNames[i];
            // Each object gets its own copy of the names, so many objects sharing one traits entry
            // still pay for them.
            if (!charge(name.size())) {
                return false;
            }
            Value value;
            if (!readValue(value, depth)) {
                return false;
            }
            node->addSealed(std::move(name), std::move(value));
        }
        // Dynamic pairs follow the last sealed value. They must be read only when the traits say
        // so, or the next value's bytes would be taken for a name.
        if (node->isDynamic()) {
            std::vector<Member> members;
            if (!readNamedMembers(members, depth)) {
                return false;
            }
            for (Member& member : members) {
                node->addDynamic(std::move(member.name), std::move(member.value));
            }
        }
        objects_[index].complete = true;
        out = Value(node);
        return true;
    }

    bool readObjectVector(Value& out, std::size_t depth) {
        const std::size_t start = pos_;
        std::optional<std::uint32_t> count;
        if (!readHeader(Type::ObjectVector, out, count)) {
            return false;
        }
        if (!count) {
            return true;
        }
        auto node = makeNode<ObjectVector>();
        if (!node) {
            return false;
        }
        // As with arrays, the vector takes its number before its items do. The flag, the type name
        // and the items are then read in input order.
        const std::size_t index = registerNode(Value(node));
        if (!readFixedFlag(node->fixed) || !readString(node->typeName) ||
            !readValues(node->items, *count, start, depth)) {
            return false;
        }
        objects_[index].complete = true;
        out = Value(node);
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    const ClassRegistry& registry_;
    const DecodeLimits& limits_;
    std::size_t pos_ = 0;
    std::size_t spent_ = 0;
    std::optional<Error> error_;
    // Inline, non-empty strings in order of appearance; values, member names, aliases and vector
    // type names share this numbering.
    std::vector<std::string> strings_;
    // Dates, byte arrays, arrays, objects and vectors share this one numbering, so leaving out any
    // kind would shift the references that follow.
    std::vector<TableEntry> objects_;
    std::vector<Traits> traits_;
};

}  // namespace

Decoder::Decoder(ClassRegistry registry, DecodeLimits limits)
    : registry_(std::move(registry)), limits_(limits) {}

Result<Value> Decoder::decode(std::span<const std::uint8_t> bytes) const {
    // The session is a temporary that ends with this statement, so its references to the decoder's
    // members need to hold only during the call.
    return DecodeSession(bytes, registry_, limits_).run();
}

}  // namespace runtime::amf
