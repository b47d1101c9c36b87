#pragma once

#include "runtime/amf/ClassRegistry.h"
#include "runtime/amf/Limits.h"
#include "runtime/amf/Result.h"
#include "runtime/amf/Value.h"

#include <cstdint>
#include <span>

namespace runtime::amf {

// Decodes exactly one AMF3 value from bytes that may be hostile. Every length and count is checked
// against the bytes left, every reference against its table, nesting against a depth limit and
// every node it creates against an allocation budget. A reference to an object that is still being
// decoded (a cycle) is refused, so a decoded value is always a tree with shared nodes, never a loop.
// Externalizable objects, XML, XMLDocument and Dictionary values are refused, as is an object under a
// class alias that is not registered.
class Decoder {
  public:
    explicit Decoder(ClassRegistry registry, DecodeLimits limits = {});

    // The value, or the first error with the offset where it was found. Bytes after the value are an
    // error.
    Result<Value> decode(std::span<const std::uint8_t> bytes) const;

  private:
    ClassRegistry registry_;
    DecodeLimits limits_;
};

}  // namespace runtime::amf
