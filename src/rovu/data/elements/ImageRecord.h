#pragma once

#include "runtime/amf/Value.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>

// The stored form of a picture: width x height pixels, row by row from the top, 4 bytes per pixel
// in the order alpha, red, green, blue, not premultiplied: each pixel is its 0xAARRGGBB word in
// big-endian order, whatever the machine's own word order, so the file is the same on every
// machine.
struct ImageRecord {
    // Larger sides than this are refused when a record is read: no picture of a design comes close.
    static constexpr int kMaxSide = 4096;

    int width = 0;
    int height = 0;
    QByteArray data;

    // Whether the sides are within 1..kMaxSide and data holds at least width x height x 4 bytes.
    bool isValid() const;
    // The number of bytes width x height pixels take, in 64 bits so that no product overflows.
    static std::int64_t byteCount(std::int64_t width, std::int64_t height) { return width * height * 4; }

    // A null picture gives a record without pixels (not valid).
    static ImageRecord fromImage(const QImage& picture);
    // The picture, or a null QImage when the record is not valid. Checked before anything is
    // allocated.
    QImage toImage() const;

    // An anonymous object {width, height, data} as the design file holds it.
    runtime::amf::Value toAmf() const;
    // Reads a decoded record; the sides may arrive as integers or as whole doubles. Empty when the
    // value is not an image record of acceptable sides with enough bytes; only the bytes of the
    // pixels are copied.
    static std::optional<ImageRecord> fromAmf(const runtime::amf::Value& value);
    // fromAmf and toImage together: a null QImage on any failure. The pixels go from the decoded
    // bytes to the picture without a record in between.
    static QImage imageFromAmf(const runtime::amf::Value& value);

  private:
    // The checked sides of a decoded record and its pixel bytes, still in the decoded value.
    struct Stored {
        int width;
        int height;
        const unsigned char* pixels;
    };
    static std::optional<Stored> storedIn(const runtime::amf::Value& value);
    static QImage unpack(const Stored& stored);
};
