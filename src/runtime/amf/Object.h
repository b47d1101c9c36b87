#pragma once

#include "runtime/amf/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime::amf {

// An AMF3 object: typed under a registered class alias, or anonymous (empty alias). Its sealed
// members (the traits) and its dynamic members both keep their order.
class Object {
  public:
    // An anonymous dynamic object, the form of a plain ActionScript Object.
    Object() = default;
    explicit Object(std::string alias, bool dynamic = false) : alias_(std::move(alias)), dynamic_(dynamic) {}

    const std::string& alias() const { return alias_; }
    bool isAnonymous() const { return alias_.empty(); }
    bool isDynamic() const { return dynamic_; }
    void setDynamic(bool dynamic) { dynamic_ = dynamic; }

    const std::vector<Member>& sealedMembers() const { return sealed_; }
    const std::vector<Member>& dynamicMembers() const { return dynamicMembers_; }
    void addSealed(std::string name, Value value);
    void addDynamic(std::string name, Value value);
    void reserveSealed(std::size_t count) { sealed_.reserve(count); }
    // Replaces the value of the member of that name, or adds it: as a dynamic member to a dynamic
    // object, as a sealed member otherwise.
    void set(std::string_view name, Value value);

    // Lookups by member name: sealed members first, then dynamic ones; the first of a name wins.
    const Value* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // The member's value, or undefined when absent.
    Value get(std::string_view name) const;

    // Typed lookups: empty (or nullptr) when the member is absent or of another type. number()
    // takes an integer or a double, as readers of numeric members must.
    std::optional<double> number(std::string_view name) const;
    std::optional<std::int32_t> integer(std::string_view name) const;
    std::optional<bool> boolean(std::string_view name) const;
    const std::string* string(std::string_view name) const;
    std::shared_ptr<Object> object(std::string_view name) const;
    std::shared_ptr<Array> array(std::string_view name) const;
    std::shared_ptr<ByteArray> byteArray(std::string_view name) const;
    std::shared_ptr<ObjectVector> objectVector(std::string_view name) const;

    friend bool operator==(const Object&, const Object&) = default;

  private:
    std::string alias_;
    bool dynamic_ = true;
    std::vector<Member> sealed_;
    std::vector<Member> dynamicMembers_;
};

}  // namespace runtime::amf
