#pragma once

#include "runtime/amf/Limits.h"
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
// hostile: the runtime decoder's limits with the caps below, and only the two record aliases may
// become typed objects.
//
// The caps bound the memory one open takes, whatever the file: decode lets the file's bytes go once
// they are inflated and the inflated bytes once they are decoded, so it holds at most the file and
// its inflated bytes, or the inflated bytes and the design (about 420 MiB). The largest pictures
// the program keeps in a design are 2048 x 2048 (16 MiB each), so a design may hold a dozen of them.
class DesignFile {
  public:
    DesignFile() = delete;

    // Files and downloads larger than this are not read at all.
    static constexpr qint64 kMaxBytes = qint64{192} << 20;
    // What the zlib stream may inflate to, and what decoding may allocate.
    static constexpr std::size_t kMaxInflatedBytes = std::size_t{192} << 20;
    static constexpr std::size_t kDecodeBudgetBytes = std::size_t{224} << 20;
    static runtime::amf::DecodeLimits limits();

    struct Decoded {
        // The design object (anonymous), or null when the bytes do not hold one.
        std::shared_ptr<runtime::amf::Object> design;
        // The bytes start as a zlib stream that does not inflate.
        bool inflateFailed = false;
        // Why design is null.
        QString error;
    };

    // Takes the bytes so that it can let them go once inflated (when no one else holds them).
    static Decoded decode(QByteArray bytes);
    // The design object as AMF3, compressed. A design whose AMF3 is larger than kMaxInflatedBytes is
    // refused: it could not be opened again.
    static runtime::amf::Result<std::vector<std::uint8_t>> encode(const runtime::amf::Value& design);
};
