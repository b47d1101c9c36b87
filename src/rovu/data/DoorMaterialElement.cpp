/*
 * Converts a door panel's material to and from its design-file object. Reading starts from a
 * record with every field unset and replaces only what readPositive and the name test accept, so
 * one bad field never spoils the others; writing puts all five fields out, set or not.
 */
#include "rovu/data/DoorMaterialElement.h"

#include "runtime/amf/Object.h"

namespace {

// A usable stored number: finite and above 0, and still finite once scaled.
bool readPositive(const runtime::amf::Object& object, const char* name, double scale, double& target) {
    const std::optional<double> value = object.number(name);
    if (!value || !std::isfinite(*value) || *value <= 0) {
        return false;
    }
    // Scaling can overflow to infinity or sink to 0, so the product is tested again before target
    // changes.
    const double scaled = *value * scale;
    if (!std::isfinite(scaled) || scaled <= 0) {
        return false;
    }
    target = scaled;
    return true;
}

runtime::amf::Value textValue(const QString& text) {
    // Only a null text becomes AMF null; an empty one stays a text.
    if (text.isNull()) {
        return nullptr;
    }
    return text.toStdString();
}

}  // namespace

std::shared_ptr<DoorMaterialElement> DoorMaterialElement::read(const runtime::amf::Object& object,
                                                               double sizeScale) {
    auto material = std::make_shared<DoorMaterialElement>();
    if (const std::string* name = object.string("nazva"); name && !name->empty()) {
        material->nazva = QString::fromStdString(*name);
    }
    readPositive(object, "price", 1.0, material->price);
    // An unusable scale leaves both sizes NaN, while name and price are kept.
    if (std::isfinite(sizeScale) && sizeScale > 0) {
        readPositive(object, "shirina", sizeScale, material->shirina);
        readPositive(object, "visota", sizeScale, material->visota);
    }
    return material;
}

runtime::amf::Value DoorMaterialElement::toAmf() const {
    auto object = std::make_shared<runtime::amf::Object>(ALIAS.toStdString(), false);
    object->addSealed("price", price);
    object->addSealed("nazva", textValue(nazva));
    object->addSealed("shirina", shirina);
    object->addSealed("visota", visota);
    object->addSealed("isMirror", isMirror);
    return object;
}
