/*
 * Keeps the set of accepted class aliases, dropping empty ones on add because contains accepts the
 * empty alias without a lookup; duplicates collapse.
 */
#include "runtime/amf/ClassRegistry.h"

namespace runtime::amf {

ClassRegistry::ClassRegistry(std::initializer_list<std::string> aliases) {
    for (const std::string& alias : aliases) {
        add(alias);
    }
}

void ClassRegistry::add(std::string alias) {
    if (!alias.empty()) {
        aliases_.insert(std::move(alias));
    }
}

bool ClassRegistry::contains(std::string_view alias) const {
    return alias.empty() || aliases_.count(alias) > 0;
}

}  // namespace runtime::amf
