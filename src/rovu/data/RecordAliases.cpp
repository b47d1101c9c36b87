/*
 * Builds a new registry on each call from the aliases the record classes declare.
 */
#include "rovu/data/RecordAliases.h"

#include "rovu/data/DoorMaterialElement.h"
#include "rovu/data/elements/RovuElementData.h"

runtime::amf::ClassRegistry RecordAliases::registry() {
    return {RovuElementData::ALIAS.toStdString(), DoorMaterialElement::ALIAS.toStdString()};
}
