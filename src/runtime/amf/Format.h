#pragma once

#include <cstdint>

// Constants of the AMF3 wire format shared by the encoder and the decoder.
namespace runtime::amf::format {

enum Marker : std::uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kXmlDocument = 0x07,
    kDate = 0x08,
    kArray = 0x09,
    kObject = 0x0A,
    kXml = 0x0B,
    kByteArray = 0x0C,
    kIntVector = 0x0D,
    kUIntVector = 0x0E,
    kDoubleVector = 0x0F,
    kObjectVector = 0x10,
    kDictionary = 0x11,
};

// A U29 carries 29 bits; a length, count or table index shares it with a one-bit flag.
inline constexpr std::uint32_t kMaxU29 = 0x1FFFFFFF;
inline constexpr std::uint32_t kMaxLength = kMaxU29 >> 1;
inline constexpr std::int32_t kMinInteger = -(1 << 28);
inline constexpr std::int32_t kMaxInteger = (1 << 28) - 1;

// Flags of an object's U29O header, after the inline bit.
inline constexpr std::uint32_t kTraitsInline = 0x2;
inline constexpr std::uint32_t kTraitsExternalizable = 0x4;
inline constexpr std::uint32_t kTraitsDynamic = 0x8;

}  // namespace runtime::amf::format
