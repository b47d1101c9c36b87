/*
 * Turns AMF3 values into JSON text and back. Writing goes through JsonSpeller, which builds a JSON
 * tree within a budget, and writeIndented, which lays that tree out as text; reading parses the
 * text with Qt and hands the one value to JsonReader. Types that JSON lacks are objects with a tag
 * key, such as {"int": 5}, so both directions have to agree on the tags and on when a key is left
 * out. Shared nodes do not come back shared: each place yields a node of its own.
 */
#include "JsonForm.h"

#include "runtime/amf/Array.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cmath>
#include <limits>
#include <set>

namespace zvkdump {

using namespace runtime::amf;

namespace {

// ---- AMF3 to JSON ----

QJsonValue doubleToJson(double d) {
    // JSON numbers cannot express NaN or the infinities, so these become text. readDouble knows
    // the same four spellings; a change here needs one there.
    if (std::isnan(d)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(d)) {
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    // Both zeros compare equal to 0, so the sign bit has to tell them apart.
    if (d == 0 && std::signbit(d)) {
        return QStringLiteral("-0");
    }
    return d;
}

// Makes the one-key object that marks a type, for example {"int": 5}.
QJsonObject tagged(const char* tag, const QJsonValue& value) {
    return QJsonObject{{QLatin1String(tag), value}};
}

// ---- AMF3 to JSON: the speller ----
// Shared nodes are spelled at every place they occur, so a hostile file whose references double at
// every level would spell out without end: the speller stops at a node and byte budget.

constexpr std::size_t kMaxSpelledNodes = 1'000'000;  // a design file spells a few thousand
// 1,073,741,824 bytes, counted by estimate as strings, byte arrays and number vectors are spelled.
constexpr std::size_t kMaxSpelledBytes = std::size_t{1} << 30;

// Walks a value recursively and spends one budget for the whole tree. Once overflowed_ is set it
// stays set: each further spell returns null and the loops stop. The tree is then incomplete, so
// the caller has to ask overflowed() before using it, and a new dump needs a new speller.
class JsonSpeller {
  public:
    bool overflowed() const { return overflowed_; }

    QJsonValue spell(const Value& value) {
        // The millionth node is still spelled; the next one sets the flag.
        if (overflowed_ || ++nodes_ > kMaxSpelledNodes) {
            overflowed_ = true;
            return QJsonValue::Null;
        }
        switch (value.type()) {
            case Type::Undefined:
                // Keeps undefined apart from null. The reader goes by the key and does not look at
                // the true.
                return tagged("undefined", true);
            case Type::Null:
                return QJsonValue::Null;
            case Type::Boolean:
                return *value.toBool();
            case Type::Integer:
                // Integers need a tag because a bare number is read back as a double.
                return tagged("int", *value.toInteger());
            case Type::Double: {
                const QJsonValue json = doubleToJson(*value.toNumber());
                // A double that had to become text is tagged, or it would be read back as a
                // string: 1.5 stays 1.5, NaN becomes {"double": "NaN"}.
                return json.isString() ? QJsonValue(tagged("double", json)) : json;
            }
            case Type::String:
                return text(*value.toString());
            case Type::Date:
                // The special spellings can stand here without a second tag, as the reader accepts
                // them under "date".
                return tagged("date", doubleToJson(value.toDate()->millisecondsSinceEpoch));
            case Type::ByteArray: {
                const auto& bytes = value.toByteArray()->bytes;
                // Base64 turns 3 bytes into 4 characters, so 300 bytes are charged as 400. The
                // charge comes before the encoding, so that an array over the budget is never
                // encoded.
                if (!spend(bytes.size() * 4 / 3)) {
                    return QJsonValue::Null;
                }
                const QByteArray raw(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<qsizetype>(bytes.size()));
                return tagged("bytes", QString::fromLatin1(raw.toBase64()));
            }
            case Type::Array: {
                auto array = value.toArray();
                QJsonObject json{{"array", list(array->dense)}};
                // Left out when empty; the reader takes a missing "assoc" as no associative
                // members.
                if (!array->associative.empty()) {
                    json.insert("assoc", members(array->associative));
                }
                return json;
            }
            case Type::Object: {
                auto object = value.toObject();
                QJsonObject json{{"object", text(object->alias())}};
                if (!object->sealedMembers().empty()) {
                    json.insert("sealed", members(object->sealedMembers()));
                }
                // Unlike "sealed", this key is written even for an empty list, because its
                // presence is what tells the reader that the object is dynamic.
                if (object->isDynamic()) {
                    json.insert("dynamic", members(object->dynamicMembers()));
                }
                return json;
            }
            case Type::IntVector:
                return numbers("int", *value.toIntVector(), [](std::int32_t i) { return QJsonValue(i); });
            case Type::UIntVector:
                // Widened to a signed 64-bit integer, which holds each unsigned 32-bit value
                // without turning large ones negative.
                return numbers("uint", *value.toUIntVector(),
                               [](std::uint32_t u) { return QJsonValue(static_cast<qint64>(u)); });
            case Type::DoubleVector:
                return numbers("double", *value.toDoubleVector(), doubleToJson);
            case Type::ObjectVector: {
                auto vector = value.toObjectVector();
                QJsonObject json{
                    {"vector", "object"}, {"type", text(vector->typeName)}, {"items", list(vector->items)}};
                // Written only when true; the reader takes a missing key as false.
                if (vector->fixed) {
                    json.insert("fixed", true);
                }
                return json;
            }
        }
        return QJsonValue::Null;
    }

  private:
    bool spend(std::size_t bytes) {
        // Compares with what is left instead of adding first, so a huge size cannot wrap the sum
        // around. With 100 bytes left, 101 are refused and bytes_ stays unchanged.
        if (bytes > kMaxSpelledBytes - std::min(bytes_, kMaxSpelledBytes)) {
            overflowed_ = true;
            return false;
        }
        bytes_ += bytes;
        return true;
    }

    // Strings, member names, class aliases and element type names pass through here, so each is
    // charged at each place it is spelled.
    QJsonValue text(const std::string& s) {
        if (!spend(s.size())) {
            return QJsonValue::Null;
        }
        return QString::fromStdString(s);
    }

    QJsonArray list(const std::vector<Value>& items) {
        QJsonArray json;
        for (const Value& item : items) {
            json.append(spell(item));
            // Leaves at once on overflow; going on would append a null for each item still to
            // come.
            if (overflowed_) {
                break;
            }
        }
        return json;
    }

    QJsonArray members(const std::vector<Member>& items) {
        QJsonArray json;
        for (const Member& member : items) {
            // Pairs in a list, not keys of a JSON object: QJsonObject sorts its keys and holds one
            // value for each, so member order and repeated names would be lost.
            json.append(QJsonArray{text(member.name), spell(member.value)});
            if (overflowed_) {
                break;
            }
        }
        return json;
    }

    // Spells the number vectors. The items bypass spell, so the vector counts as one node, and
    // each item is charged 8 bytes: a thousand items cost 8000. Over the budget the list stays
    // empty and the flag is set.
    template <class Vector, class Item>
    QJsonObject numbers(const char* kind, const Vector& vector, Item toJson) {
        QJsonArray items;
        if (spend(vector.items.size() * 8)) {
            for (auto item : vector.items) {
                items.append(toJson(item));
            }
        }
        QJsonObject json{{"vector", QLatin1String(kind)}, {"items", items}};
        if (vector.fixed) {
            json.insert("fixed", true);
        }
        return json;
    }

    std::size_t nodes_ = 0;
    std::size_t bytes_ = 0;
    bool overflowed_ = false;
};

// ---- JSON to AMF3 ----

// Reads one JSON value, remembering the path to it for error messages.
class JsonReader {
  public:
    // Starts at the root with an empty path. The 0 stands where JsonForm::read puts a text offset,
    // since positions are no longer known once the text is parsed.
    Result<Value> read(const QJsonValue& json) {
        Value value;
        if (!readValue(json, "", value)) {
            return Error{error_, 0};
        }
        return value;
    }

  private:
    // Returns false so that callers can fail in one statement. They pass that false straight up,
    // so the first error is the one reported, for example "/array/3/int: expected a whole number
    // ...".
    bool fail(const QString& path, const QString& message) {
        error_ = (path.isEmpty() ? QStringLiteral("/") : path).toStdString() + ": " + message.toStdString();
        return false;
    }

    bool readDouble(const QJsonValue& json, const QString& path, double& out) {
        // Takes a plain number or one of the four texts that doubleToJson writes. Any other JSON
        // type yields an empty string and ends in the error.
        if (json.isDouble()) {
            out = json.toDouble();
            return true;
        }
        const QString text = json.toString();
        if (text == "NaN") {
            out = std::numeric_limits<double>::quiet_NaN();
        } else if (text == "Infinity") {
            out = std::numeric_limits<double>::infinity();
        } else if (text == "-Infinity") {
            out = -std::numeric_limits<double>::infinity();
        } else if (text == "-0") {
            out = -0.0;
        } else {
            return fail(path, "expected a number or \"NaN\", \"Infinity\", \"-Infinity\", \"-0\"");
        }
        return true;
    }

    bool readWhole(const QJsonValue& json, const QString& path, double low, double high, double& out) {
        // Accepts whole numbers with both bounds included; 2.5 fails because its floor is 2. The
        // ranges callers pass are exact in a double, so their casts to 32-bit types lose nothing.
        const double d = json.toDouble(std::numeric_limits<double>::quiet_NaN());
        if (!json.isDouble() || std::floor(d) != d || d < low || d > high) {
            return fail(
                path,
                QString("expected a whole number from %1 to %2").arg(low, 0, 'f', 0).arg(high, 0, 'f', 0));
        }
        out = d;
        return true;
    }

    // Unknown keys are errors, so that a misspelt one such as "dynamics" is reported instead of
    // quietly dropping data.
    bool checkKeys(const QJsonObject& object, const QString& path, const std::set<QString>& allowed) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!allowed.count(it.key())) {
                return fail(path, "unexpected key \"" + it.key() + "\"");
            }
        }
        return true;
    }

    bool readMembers(const QJsonValue& json, const QString& path, std::vector<Member>& out) {
        if (!json.isArray()) {
            return fail(path, "expected a list of [name, value] pairs");
        }
        const QJsonArray list = json.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString itemPath = path + "/" + QString::number(i);
            const QJsonArray pair = list[i].toArray();
            // A list item that is no list gives an empty pair, and the test refuses it before the
            // pair's items are looked at.
            if (!list[i].isArray() || pair.size() != 2 || !pair[0].isString() ||
                pair[0].toString().isEmpty()) {
                return fail(itemPath, "expected a [name, value] pair with a non-empty name");
            }
            Member member{pair[0].toString().toStdString(), Value()};
            // The 1 is the value's index in its pair, so an error in the first sealed member is
            // reported under /sealed/0/1.
            if (!readValue(pair[1], itemPath + "/1", member.value)) {
                return false;
            }
            out.push_back(std::move(member));
        }
        return true;
    }

    bool readList(const QJsonValue& json, const QString& path, std::vector<Value>& out) {
        if (!json.isArray()) {
            return fail(path, "expected a list");
        }
        const QJsonArray list = json.toArray();
        // Sized first, then filled in place. After a failure the list is half filled, and the
        // callers return without storing it in their result.
        out.resize(static_cast<std::size_t>(list.size()));
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (!readValue(list[i], path + "/" + QString::number(i), out[static_cast<std::size_t>(i)])) {
                return false;
            }
        }
        return true;
    }

    // Plain JSON forms map straight to a value and objects go on to readTagged, which comes back
    // here for nested items, with the path growing at each level.
    bool readValue(const QJsonValue& json, const QString& path, Value& out) {
        switch (json.type()) {
            case QJsonValue::Null:
                out = Value(nullptr);
                return true;
            case QJsonValue::Bool:
                out = Value(json.toBool());
                return true;
            case QJsonValue::Double:
                // A bare 5 becomes the double 5; an integer has to be written {"int": 5}.
                out = Value(json.toDouble());
                return true;
            case QJsonValue::String:
                out = Value(json.toString().toStdString());
                return true;
            case QJsonValue::Object:
                return readTagged(json.toObject(), path, out);
            default:
                return fail(path, "a plain JSON list is not a value: write {\"array\": [...]}");
        }
    }

    bool readTagged(const QJsonObject& object, const QString& path, Value& out) {
        static const char* const kTags[] = {"undefined", "int",   "double", "date",
                                            "bytes",     "array", "object", "vector"};
        QString tag;
        for (const char* candidate : kTags) {
            // Goes through the whole table even after a match, so that {"int": 1, "double": 2} is
            // refused instead of being read by whichever tag comes first.
            if (object.contains(QLatin1String(candidate))) {
                if (!tag.isEmpty()) {
                    return fail(path, "both \"" + tag + "\" and \"" + candidate + "\" given");
                }
                tag = QLatin1String(candidate);
            }
        }
        const QJsonValue body = object.value(tag);
        const QString bodyPath = path + "/" + tag;
        if (tag.isEmpty()) {
            return fail(
                path,
                "an object needs one of the keys undefined, int, double, date, bytes, array, object, vector");
        }
        // These five tags stand alone. The other three allow companion keys, and each checks its
        // own set further down.
        if (tag == "undefined" || tag == "int" || tag == "double" || tag == "date" || tag == "bytes") {
            if (!checkKeys(object, path, {tag})) {
                return false;
            }
        }
        if (tag == "undefined") {
            out = Value();
            return true;
        }
        if (tag == "int") {
            double d = 0;
            // The range of an AMF3 integer, 29 bits with sign: from minus 2 to the 28th up to 2 to
            // the 28th less 1. Larger whole numbers have to be written as doubles.
            if (!readWhole(body, bodyPath, -268435456.0, 268435455.0, d)) {
                return false;
            }
            out = Value(static_cast<std::int32_t>(d));
            return true;
        }
        if (tag == "double") {
            double d = 0;
            if (!readDouble(body, bodyPath, d)) {
                return false;
            }
            out = Value(d);
            return true;
        }
        if (tag == "date") {
            auto date = std::make_shared<Date>();
            if (!readDouble(body, bodyPath, date->millisecondsSinceEpoch)) {
                return false;
            }
            out = Value(date);
            return true;
        }
        if (tag == "bytes") {
            auto decoded = QByteArray::fromBase64Encoding(body.toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
            // The isString test is needed beside the decoder's own result: a number here would
            // turn into empty text, which decodes without an error.
            if (!body.isString() || !decoded) {
                return fail(bodyPath, "expected base64 text");
            }
            auto bytes = std::make_shared<ByteArray>();
            bytes->bytes.assign(decoded.decoded.begin(), decoded.decoded.end());
            out = Value(bytes);
            return true;
        }
        if (tag == "array") {
            auto array = std::make_shared<Array>();
            // The dense items are the value of "array" itself; the named ones sit beside it under
            // "assoc", which may be absent.
            if (!checkKeys(object, path, {"array", "assoc"}) || !readList(body, bodyPath, array->dense)) {
                return false;
            }
            if (object.contains("assoc") &&
                !readMembers(object.value("assoc"), path + "/assoc", array->associative)) {
                return false;
            }
            out = Value(array);
            return true;
        }
        if (tag == "object") {
            return readObject(object, path, out);
        }
        return readVector(object, path, out);
    }

    bool readObject(const QJsonObject& object, const QString& path, Value& out) {
        if (!checkKeys(object, path, {"object", "sealed", "dynamic"})) {
            return false;
        }
        if (!object.value("object").isString()) {
            return fail(path + "/object", "expected the class alias as text (\"\" for an anonymous object)");
        }
        // The presence of "dynamic", even with an empty list, makes the object dynamic, matching
        // what the speller writes.
        auto node = std::make_shared<Object>(object.value("object").toString().toStdString(),
                                             object.contains("dynamic"));
        // Both lists are read in full before a member is added, and each keeps the order it had in
        // the text.
        std::vector<Member> sealed;
        std::vector<Member> dynamicMembers;
        if ((object.contains("sealed") && !readMembers(object.value("sealed"), path + "/sealed", sealed)) ||
            (object.contains("dynamic") &&
             !readMembers(object.value("dynamic"), path + "/dynamic", dynamicMembers))) {
            return false;
        }
        for (Member& member : sealed) {
            node->addSealed(std::move(member.name), std::move(member.value));
        }
        for (Member& member : dynamicMembers) {
            node->addDynamic(std::move(member.name), std::move(member.value));
        }
        out = Value(node);
        return true;
    }

    // Reads the items of an int, uint or double vector. readVector has already made sure that
    // items is a list.
    template <class T>
    bool readNumbers(const QJsonValue& items, const QString& path, bool fixed, Value& out, double low,
                     double high) {
        auto vector = std::make_shared<NumberVector<T>>();
        vector->fixed = fixed;
        const QJsonArray list = items.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString itemPath = path + "/" + QString::number(i);
            double d = 0;
            // The bounds apply to whole numbers alone; for doubles they are ignored, which is why
            // the double call passes 0 and 0.
            const bool ok = std::is_same_v<T, double> ? readDouble(list[i], itemPath, d)
                                                      : readWhole(list[i], itemPath, low, high, d);
            if (!ok) {
                return false;
            }
            vector->items.push_back(static_cast<T>(d));
        }
        out = Value(vector);
        return true;
    }

    bool readVector(const QJsonObject& object, const QString& path, Value& out) {
        if (!checkKeys(object, path, {"vector", "items", "type", "fixed"})) {
            return false;
        }
        // A "vector" value that is not text becomes an empty string here, matches none of the
        // kinds and is refused further down.
        const QString kind = object.value("vector").toString();
        const QJsonValue items = object.value("items");
        const QString itemsPath = path + "/items";
        if (!items.isArray()) {
            return fail(itemsPath, "expected a list");
        }
        if (object.contains("fixed") && !object.value("fixed").isBool()) {
            return fail(path + "/fixed", "expected true or false");
        }
        const bool fixed = object.value("fixed").toBool(false);
        // Checked before the kinds branch off, so that the number kinds do not silently drop a
        // "type".
        if (kind != "object" && object.contains("type")) {
            return fail(path + "/type", "only object vectors have an element type");
        }
        if (kind == "int") {
            // The full signed 32-bit range, wider than the 29 bits allowed under the "int" tag.
            return readNumbers<std::int32_t>(items, itemsPath, fixed, out, -2147483648.0, 2147483647.0);
        }
        if (kind == "uint") {
            return readNumbers<std::uint32_t>(items, itemsPath, fixed, out, 0, 4294967295.0);
        }
        if (kind == "double") {
            return readNumbers<double>(items, itemsPath, fixed, out, 0, 0);
        }
        if (kind != "object") {
            return fail(path + "/vector", "expected \"int\", \"uint\", \"double\" or \"object\"");
        }
        if (object.contains("type") && !object.value("type").isString()) {
            return fail(path + "/type", "expected the element type name as text");
        }
        auto vector = std::make_shared<ObjectVector>();
        vector->fixed = fixed;
        // A missing "type" leaves the name empty; a "type" that is not text was refused just
        // above.
        vector->typeName = object.value("type").toString().toStdString();
        if (!readList(items, itemsPath, vector->items)) {
            return false;
        }
        out = Value(vector);
        return true;
    }

    std::string error_;
};

// ---- Writing JSON text ----
// Qt's own indented output puts every list item on a line of its own and sorts keys; this one keeps
// short lists and objects on one line and puts the tag key first, so that dumps stay readable.

constexpr qsizetype kLineWidth = 100;

// Wraps the value in a list because a QJsonDocument holds a list or an object at its top, then
// cuts off the brackets: [1.5] gives 1.5. Number format and string escapes are thus Qt's own.
QByteArray scalarText(const QJsonValue& value) {
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2);
}

// Known keys come first in this fixed order and the rest follow in QJsonObject's sorted order. A
// vector that Qt lists as items, type, vector comes out as vector, type, items.
QStringList orderedKeys(const QJsonObject& object) {
    static const QStringList kFirst{"object", "array",   "vector", "type", "fixed",
                                    "sealed", "dynamic", "assoc",  "items"};
    QStringList keys;
    for (const QString& key : kFirst) {
        if (object.contains(key)) {
            keys.append(key);
        }
    }
    for (const QString& key : object.keys()) {
        if (!keys.contains(key)) {
            keys.append(key);
        }
    }
    return keys;
}

// One line with a space after each comma and colon, which Qt's compact form leaves out.
// writeIndented uses it for whatever fits on the line.
QByteArray compactText(const QJsonValue& value) {
    if (value.isArray()) {
        QByteArray out = "[";
        const QJsonArray list = value.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            out += (i ? ", " : "") + compactText(list[i]);
        }
        return out + "]";
    }
    if (value.isObject()) {
        QByteArray out = "{";
        const QJsonObject object = value.toObject();
        bool first = true;
        for (const QString& key : orderedKeys(object)) {
            out += (first ? "" : ", ") + scalarText(key) + ": " + compactText(object.value(key));
            first = false;
        }
        return out + "}";
    }
    return scalarText(value);
}

// Whether the compact text of the value takes at most `budget` characters, found without building
// the text of long values (a picture's base64 runs to megabytes).
bool fitsIn(const QJsonValue& value, qsizetype& budget) {
    if (value.isString()) {
        // Escapes and multi-byte characters may make the real text longer, so a yes is provisional
        // and writeIndented measures the result again.
        budget -= value.toString().size() + 2;  // at least the text and its quotes
        return budget >= 0;
    }
    if (value.isArray()) {
        budget -= 2;
        for (const QJsonValue& item : value.toArray()) {
            // Two for each item's ", ", the first included: [1, 2, 3] is charged 11 for its 9
            // characters. The budget is shared down the recursion, so nested items draw on what
            // their elders left.
            budget -= 2;
            if (budget < 0 || !fitsIn(item, budget)) {
                return false;
            }
        }
        return budget >= 0;
    }
    if (value.isObject()) {
        budget -= 2;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Six on top of the key's own length: two quotes, a colon with its space, and a comma
            // with its space.
            budget -= it.key().size() + 6;
            if (budget < 0 || !fitsIn(it.value(), budget)) {
                return false;
            }
        }
        return budget >= 0;
    }
    budget -= scalarText(value).size();
    return budget >= 0;
}

// Appends the value at the current position in out; the caller has already written the indentation
// or the key. Only lists and objects are ever broken over lines.
void writeIndented(const QJsonValue& value, int indent, QByteArray& out) {
    qsizetype budget = kLineWidth - indent;
    if ((!value.isArray() && !value.isObject()) || fitsIn(value, budget)) {
        const QByteArray compact = compactText(value);
        // The second measurement, in UTF-8 bytes of the finished text. A scalar is written
        // whatever its length, since it cannot be split.
        if (indent + compact.size() <= kLineWidth || (!value.isArray() && !value.isObject())) {
            out += compact;
            return;
        }
    }
    const QByteArray inner(indent + 2, ' ');
    if (value.isArray()) {
        const QJsonArray list = value.toArray();
        out += "[\n";
        for (qsizetype i = 0; i < list.size(); ++i) {
            out += inner;
            // Each level goes two spaces further in, which also leaves its items two characters
            // less room for staying on one line.
            writeIndented(list[i], indent + 2, out);
            out += i + 1 < list.size() ? ",\n" : "\n";
        }
        out += QByteArray(indent, ' ') + "]";
        return;
    }
    const QJsonObject object = value.toObject();
    const QStringList keys = orderedKeys(object);
    out += "{\n";
    for (qsizetype i = 0; i < keys.size(); ++i) {
        out += inner + scalarText(keys[i]) + ": ";
        writeIndented(object.value(keys[i]), indent + 2, out);
        out += i + 1 < keys.size() ? ",\n" : "\n";
    }
    out += QByteArray(indent, ' ') + "}";
}

}  // namespace

Result<QJsonValue> JsonForm::toJson(const Value& value) {
    JsonSpeller speller;
    QJsonValue json = speller.spell(value);
    // Past the budget the tree has gaps filled with null, so it is dropped and the error goes out
    // in its place.
    if (speller.overflowed()) {
        return Error{"the value spells out to more than " + std::to_string(kMaxSpelledNodes) + " nodes or " +
                         std::to_string(kMaxSpelledBytes) + " bytes; shared nodes are spelled at every place",
                     0};
    }
    return json;
}

Result<Value> JsonForm::fromJson(const QJsonValue& json) {
    return JsonReader().read(json);
}

// The text form of toJson, ending in one newline. An overflow comes back as the error, with no
// partial text.
Result<QByteArray> JsonForm::write(const Value& value) {
    auto json = toJson(value);
    if (!json) {
        return json.error();
    }
    QByteArray out;
    writeIndented(*json, 0, out);
    out += '\n';
    return out;
}

Result<Value> JsonForm::read(const QByteArray& text) {
    QJsonParseError error;
    // The text is put in brackets so that a bare value such as 5 parses like any other and the
    // count below can tell how many values there were.
    const QJsonDocument document = QJsonDocument::fromJson("[" + text + "\n]", &error);
    if (error.error != QJsonParseError::NoError) {
        // Takes off the added bracket, so that the offset refers to the caller's text; an error at
        // the bracket itself is held at 0.
        const auto offset = static_cast<std::size_t>(std::max(0, error.offset - 1));
        return Error{"JSON: " + error.errorString().toStdString() + " at character " + std::to_string(offset),
                     offset};
    }
    const QJsonArray list = document.array();
    // Empty text gives no items, and "1, 2" parses as two; both are refused.
    if (list.size() != 1) {
        return Error{"JSON: expected exactly one value", 0};
    }
    return fromJson(list.first());
}

}  // namespace zvkdump
