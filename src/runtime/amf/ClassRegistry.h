#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace runtime::amf {

// The class aliases that may decode into typed objects. An object under any other alias is refused,
// so a file cannot make the reader build records it does not expect.
class ClassRegistry {
  public:
    ClassRegistry() = default;
    ClassRegistry(std::initializer_list<std::string> aliases);

    // Adds an alias exactly as written in files; an empty alias (an anonymous object) is always allowed.
    void add(std::string alias);
    bool contains(std::string_view alias) const;
    const std::set<std::string, std::less<>>& aliases() const { return aliases_; }

  private:
    std::set<std::string, std::less<>> aliases_;
};

}  // namespace runtime::amf
