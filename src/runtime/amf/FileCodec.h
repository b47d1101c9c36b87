#pragma once

#include "runtime/amf/ClassRegistry.h"
#include "runtime/amf/Limits.h"
#include "runtime/amf/Result.h"
#include "runtime/amf/Value.h"

#include <cstdint>
#include <span>
#include <vector>

namespace runtime::amf {

// How the AMF3 value sits in a file.
enum class Container {
    Zlib,  // one zlib stream holding the AMF3 value: design and settings files
    Bare,  // the AMF3 value itself
};

// Reads and writes whole files of one AMF3 value.
class FileCodec {
  public:
    // Decodes zlib + AMF3 or bare AMF3, told apart by the zlib header. The header's first byte is never
    // an AMF3 type marker except 0x08 (a date, or a zlib stream with a 256-byte window, which no
    // writer of these files uses), which is read as AMF3.
    static Result<Value> decode(std::span<const std::uint8_t> fileBytes, const ClassRegistry& registry,
                                const DecodeLimits& limits = {});
    static Result<std::vector<std::uint8_t>> encode(const Value& value,
                                                    Container container = Container::Zlib);

    static Container detect(std::span<const std::uint8_t> fileBytes);
};

}  // namespace runtime::amf
