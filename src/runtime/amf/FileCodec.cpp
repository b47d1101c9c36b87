/*
 * Picks the container of a file from its first bytes, then passes the bytes, inflated first if
 * need be, to the AMF3 decoder; writing runs the encoder and then optionally compresses.
 */
#include "runtime/amf/FileCodec.h"

#include "runtime/amf/Decoder.h"
#include "runtime/amf/Encoder.h"
#include "runtime/amf/Format.h"
#include "runtime/amf/Zlib.h"

namespace runtime::amf {

Container FileCodec::detect(std::span<const std::uint8_t> fileBytes) {
    if (Zlib::hasHeader(fileBytes) && fileBytes[0] != format::kDate) {
        return Container::Zlib;
    }
    return Container::Bare;
}

Result<Value> FileCodec::decode(std::span<const std::uint8_t> fileBytes, const ClassRegistry& registry,
                                const DecodeLimits& limits) {
    const Decoder decoder(registry, limits);
    if (detect(fileBytes) == Container::Bare) {
        return decoder.decode(fileBytes);
    }
    // The limit bounds the inflated size before the decoder's own budget applies.
    auto inflated = Zlib::uncompress(fileBytes, limits.maxInflatedBytes);
    if (!inflated) {
        return inflated.error();
    }
    auto value = decoder.decode(*inflated);
    if (!value) {
        // The offset counts inflated bytes, not file bytes, so the message says which.
        return Error{value.error().message + " in the inflated data", value.error().offset};
    }
    return value;
}

Result<std::vector<std::uint8_t>> FileCodec::encode(const Value& value, Container container) {
    auto bytes = Encoder().encode(value);
    // An encoding error leaves here too, before anything is compressed.
    if (!bytes || container == Container::Bare) {
        return bytes;
    }
    return Zlib::compress(*bytes);
}

}  // namespace runtime::amf
