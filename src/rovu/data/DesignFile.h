#pragma once

#include "runtime/amf/Result.h"
#include "runtime/amf/Value.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace runtime::amf {
class Object;
}

// The container of a design file (".zvk"): one zlib stream holding one AMF3 value, the design
// object. Bytes without a zlib header are read as the bare AMF3 value. Decoding treats the bytes as
// hostile: the runtime decoder's limits, a cap on the inflated size, and only the two record aliases
// may become typed objects.
class DesignFile {
  public:
    DesignFile() = delete;

    // Files and downloads larger than this are not read at all: inflated, a design never comes near.
    static constexpr qint64 kMaxBytes = qint64{256} << 20;

    struct Decoded {
        // The design object (anonymous), or null when the bytes do not hold one.
        std::shared_ptr<runtime::amf::Object> design;
        // The bytes start as a zlib stream that does not inflate.
        bool inflateFailed = false;
        // Why design is null.
        QString error;
    };

    static Decoded decode(const QByteArray& bytes);
    // The design object as AMF3, compressed.
    static runtime::amf::Result<std::vector<std::uint8_t>> encode(const runtime::amf::Value& design);
};
