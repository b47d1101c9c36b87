/*
 * Converts a layout member's record to and from its AMF object. Loading goes through cloneData,
 * which checks the class, the scale and the required members before it writes anything, then
 * rescales lengths from the design's scale to the current one. The small helpers turn absent or
 * unusable values into an empty optional, so optional members can be skipped without failing the
 * load. On the way out, toAmf writes lengths unscaled and takes its picture from the image record
 * that saveImage packs, while loading fills the decoded doorBitmap instead.
 */
#include "rovu/data/elements/RovuElementData.h"

#include "rovu/data/DoorMaterialElement.h"
#include "rovu/main/Data.h"
#include "runtime/amf/Object.h"

#include <cmath>
#include <limits>

namespace {

bool positiveFinite(double value) {
    return std::isfinite(value) && value > 0;
}

// A stored coordinate brought to the current scale; empty when absent, not a number or not finite
// before or after scaling.
std::optional<double> scaled(const runtime::amf::Object& object, const char* name, double scale) {
    // The value is tested before and after the multiplication because a finite number can still
    // overflow: 1e308 times 10 is infinite.
    const std::optional<double> value = object.number(name);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    const double result = *value * scale;
    return std::isfinite(result) ? std::optional<double>(result) : std::nullopt;
}

std::optional<QString> text(const runtime::amf::Object& object, const char* name) {
    const std::string* value = object.string(name);
    return value ? std::optional<QString>(QString::fromStdString(*value)) : std::nullopt;
}

QString nonEmptyOrEmpty(const runtime::amf::Object& object, const char* name) {
    const std::optional<QString> value = text(object, name);
    return value && !value->isEmpty() ? *value : QString(QLatin1String(""));
}

runtime::amf::Value textValue(const QString& value) {
    // A null text is stored as AMF null and an empty one as a string, so the two stay distinct in
    // the file.
    if (value.isNull()) {
        return nullptr;
    }
    return value.toStdString();
}

// A door index stored as an integer or a whole double, within the range of an int.
std::optional<int> wholeIndex(const runtime::amf::Object& object, const char* name) {
    // The range is tested before the cast, since converting an out-of-range double to int is
    // undefined. 3.0 gives 3, while 3.5 and -1 give nothing.
    const std::optional<double> value = object.number(name);
    if (!value || !std::isfinite(*value) || *value != std::floor(*value) || *value < 0 ||
        *value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace

bool RovuElementData::cloneData(const runtime::amf::Object& object, double koef) {
    if (!object.isAnonymous() && object.alias() != ALIAS.toStdString()) {
        return false;
    }
    if (!positiveFinite(koef) || !Data::hasScale()) {
        return false;
    }
    // The record's points are at its design's own scale.
    const double scale = Data::KOEF / koef;
    // Two valid scales can still have a quotient that overflows to infinity or underflows to 0,
    // which would wipe out every coordinate.
    if (!std::isfinite(scale) || scale <= 0) {
        return false;
    }
    // Everything that can reject the record is read into locals first; assignments to members
    // start only after the last return of false. If koef is twice KOEF, scale is 0.5 and a stored
    // position of 300 becomes 150.
    const std::optional<double> newPosition = scaled(object, "position", scale);
    const std::optional<double> newBegin = scaled(object, "posBegin", scale);
    const std::optional<double> newEnd = scaled(object, "posEnd", scale);
    const std::optional<QString> newType = text(object, "elementType");
    if (!newPosition || !newBegin || !newEnd) {
        return false;
    }
    if (!newType || (*newType != QLatin1String("vertical") && *newType != QLatin1String("horyzont"))) {
        return false;
    }

    // Only a stored true has an effect; false or an absent member keeps the current value.
    if (object.boolean("fixed") == true) {
        fixed = true;
    }
    if (std::optional<QString> value = text(object, "nameId")) {
        nameId = *value;
    }
    if (std::optional<QString> value = text(object, "additionalName")) {
        additionalName = *value;
    }
    elementType = *newType;
    position = *newPosition;
    posBegin = *newBegin;
    posEnd = *newEnd;
    parentBegin = nonEmptyOrEmpty(object, "parentBegin");
    parentEnd = nonEmptyOrEmpty(object, "parentEnd");
    if (std::optional<QString> value = text(object, "element"); value && !value->isEmpty()) {
        element = *value;
    }
    // Door profiles store NaN here: only a real band is taken.
    if (std::optional<double> band = scaled(object, "cocolHei", scale); band && *band != 0) {
        cocolHei = *band;
    }
    if (std::optional<int> index = wholeIndex(object, "doorNum")) {
        doorNum = *index;
    }
    // A member that is present but not a boolean counts as false; an absent one keeps the current
    // value.
    if (object.has("isMirror")) {
        isMirror = object.boolean("isMirror").value_or(false);
    }
    if (const runtime::amf::Value* picture = object.find("bitmapSerilized");
        picture && !picture->isNothing()) {
        doorBitmap = ImageRecord::imageFromAmf(*picture);
    }
    if (std::shared_ptr<runtime::amf::Object> material = object.object("profileData");
        material &&
        (material->isAnonymous() || material->alias() == DoorMaterialElement::ALIAS.toStdString())) {
        // This receives the finished ratio, not koef, so the panel sizes scale by the same factor
        // as the positions.
        profileData = DoorMaterialElement::read(*material, scale);
    }
    return true;
}

std::shared_ptr<RovuElementData> RovuElementData::read(const runtime::amf::Value& record, double koef) {
    const std::shared_ptr<runtime::amf::Object> object = record.toObject();
    if (!object) {
        return nullptr;
    }
    // Starting from a new record means that skipped optional members hold their defaults.
    auto data = std::make_shared<RovuElementData>();
    return data->cloneData(*object, koef) ? data : nullptr;
}

void RovuElementData::saveImage(const QString& name, const QImage& picture) {
    if (name != BITMAP_SERIALIZED) {
        return;
    }
    if (picture.isNull()) {
        bitmapSerilized.reset();
    } else {
        bitmapSerilized = ImageRecord::fromImage(picture);
    }
}

runtime::amf::Value RovuElementData::toAmf() const {
    auto object = std::make_shared<runtime::amf::Object>(ALIAS.toStdString(), false);
    // Keep this count in step with the addSealed calls below.
    object->reserveSealed(16);
    // Lengths leave at the current scale, so reading them back needs the KOEF in force at writing
    // as koef.
    object->addSealed("position", position);
    object->addSealed("fixed", fixed);
    object->addSealed("nameId", textValue(nameId));
    object->addSealed("additionalName", textValue(additionalName));
    object->addSealed("posBegin", posBegin);
    object->addSealed("posEnd", posEnd);
    object->addSealed("elementType", textValue(elementType));
    object->addSealed("parentBegin", textValue(parentBegin));
    object->addSealed("parentEnd", textValue(parentEnd));
    object->addSealed("element", textValue(element));
    object->addSealed("cocolHei", cocolHei);
    object->addSealed("doorBitmap", nullptr);
    object->addSealed("bitmapSerilized",
                      bitmapSerilized ? bitmapSerilized->toAmf() : runtime::amf::Value(nullptr));
    object->addSealed("doorNum", static_cast<std::int32_t>(doorNum));
    object->addSealed("profileData", profileData ? profileData->toAmf() : runtime::amf::Value(nullptr));
    object->addSealed("isMirror", isMirror);
    return object;
}
