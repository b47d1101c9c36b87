/*
 * Converts pictures between QImage, a packed record of big-endian pixels and the AMF object that
 * stores it. Writing goes through fromImage and then toAmf. Reading starts in storedIn, which
 * checks the sides and the byte count and hands on a borrowed view of the bytes; fromAmf copies
 * those bytes into a record, while imageFromAmf unpacks them straight into a picture. toImage
 * shares unpack after isValid, so unpack itself checks no sizes and relies on its callers.
 */
#include "rovu/data/elements/ImageRecord.h"

#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"

#include <QtEndian>

#include <cmath>
#include <memory>

namespace {

bool sideAllowed(std::int64_t side) {
    return side >= 1 && side <= ImageRecord::kMaxSide;
}

// A side stored as an integer or as a whole double; a double is range-checked before it becomes an
// integer, so a huge or fractional value cannot reach the conversion.
std::optional<int> readSide(const runtime::amf::Object& object, const char* name) {
    const std::optional<double> value = object.number(name);
    // Only finite whole values within 1..4096 pass: 640.0 becomes 640, while 640.5 fails the floor
    // test and 4097 the upper bound.
    if (!value || !std::isfinite(*value) || *value != std::floor(*value) || *value < 1 ||
        *value > ImageRecord::kMaxSide) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace

bool ImageRecord::isValid() const {
    // The sides are tested first, since two negative sides would give a positive byte count: -2 by
    // -2 asks for 16 bytes.
    return sideAllowed(width) && sideAllowed(height) && data.size() >= byteCount(width, height);
}

ImageRecord ImageRecord::fromImage(const QImage& picture) {
    ImageRecord record;
    if (picture.isNull()) {
        return record;
    }
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    record.width = argb.width();
    record.height = argb.height();
    record.data.resize(byteCount(record.width, record.height));
    // Each pixel 0xAARRGGBB is stored as its big-endian word.
    auto* out = reinterpret_cast<unsigned char*>(record.data.data());
    // Rows are packed without padding: at width 3 a row takes 12 bytes and row 2 starts at byte
    // 24.
    const qsizetype rowBytes = 4 * static_cast<qsizetype>(record.width);
    for (int y = 0; y < record.height; ++y) {
        qToBigEndian<quint32>(argb.constScanLine(y), record.width, out + y * rowBytes);
    }
    return record;
}

QImage ImageRecord::toImage() const {
    if (!isValid()) {
        return QImage();
    }
    // Only a pointer into data is passed, valid because this record outlives the call.
    return unpack(Stored{width, height, reinterpret_cast<const unsigned char*>(data.constData())});
}

QImage ImageRecord::unpack(const Stored& stored) {
    QImage picture(stored.width, stored.height, QImage::Format_ARGB32);
    // QImage comes back null when its memory cannot be allocated.
    if (picture.isNull()) {
        return QImage();
    }
    const qsizetype rowBytes = 4 * static_cast<qsizetype>(stored.width);
    for (int y = 0; y < stored.height; ++y) {
        qFromBigEndian<quint32>(stored.pixels + y * rowBytes, stored.width, picture.scanLine(y));
    }
    return picture;
}

runtime::amf::Value ImageRecord::toAmf() const {
    auto object = std::make_shared<runtime::amf::Object>();
    object->addDynamic("width", static_cast<std::int32_t>(width));
    object->addDynamic("height", static_cast<std::int32_t>(height));
    auto bytes = std::make_shared<runtime::amf::ByteArray>();
    bytes->bytes.assign(data.begin(), data.end());
    object->addDynamic("data", bytes);
    return object;
}

std::optional<ImageRecord::Stored> ImageRecord::storedIn(const runtime::amf::Value& value) {
    const std::shared_ptr<runtime::amf::Object> object = value.toObject();
    if (!object) {
        return std::nullopt;
    }
    const std::optional<int> width = readSide(*object, "width");
    const std::optional<int> height = readSide(*object, "height");
    const std::shared_ptr<runtime::amf::ByteArray> bytes = object->byteArray("data");
    if (!width || !height || !bytes) {
        return std::nullopt;
    }
    // A 2 by 3 picture needs 24 bytes; fewer are refused, while surplus bytes are accepted and
    // left unread.
    if (static_cast<std::int64_t>(bytes->bytes.size()) < byteCount(*width, *height)) {
        return std::nullopt;
    }
    // The value keeps the bytes alive for as long as the caller holds it.
    return Stored{*width, *height, bytes->bytes.data()};
}

std::optional<ImageRecord> ImageRecord::fromAmf(const runtime::amf::Value& value) {
    const std::optional<Stored> stored = storedIn(value);
    if (!stored) {
        return std::nullopt;
    }
    ImageRecord record;
    record.width = stored->width;
    record.height = stored->height;
    // This constructor makes a deep copy, so the record no longer depends on the decoded value.
    record.data = QByteArray(reinterpret_cast<const char*>(stored->pixels),
                             static_cast<qsizetype>(byteCount(stored->width, stored->height)));
    return record;
}

QImage ImageRecord::imageFromAmf(const runtime::amf::Value& value) {
    const std::optional<Stored> stored = storedIn(value);
    return stored ? unpack(*stored) : QImage();
}
