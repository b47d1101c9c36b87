/*
 * Turns the bytes of a design file into an anonymous AMF object and back. decode checks the size,
 * detects the container, inflates, decodes the AMF value and checks its shape; the first step that
 * fails fills error and leaves design null. encode measures its AMF bytes against the same cap
 * that decode hands to the inflater.
 */
#include "rovu/data/DesignFile.h"

#include "rovu/data/RecordAliases.h"
#include "runtime/amf/Decoder.h"
#include "runtime/amf/Encoder.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Object.h"
#include "runtime/amf/Zlib.h"

#include <span>

runtime::amf::DecodeLimits DesignFile::limits() {
    runtime::amf::DecodeLimits limits;
    limits.maxInflatedBytes = kMaxInflatedBytes;
    limits.budgetBytes = kDecodeBudgetBytes;
    return limits;
}

DesignFile::Decoded DesignFile::decode(QByteArray bytes) {
    Decoded result;
    if (bytes.size() > kMaxBytes) {
        result.error = QStringLiteral("more than %1 bytes").arg(kMaxBytes);
        return result;
    }
    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                            static_cast<std::size_t>(bytes.size()));
    const runtime::amf::DecodeLimits limits = DesignFile::limits();
    std::vector<std::uint8_t> inflated;
    std::span<const std::uint8_t> amf = raw;
    if (runtime::amf::FileCodec::detect(raw) == runtime::amf::Container::Zlib) {
        auto stream = runtime::amf::Zlib::uncompress(raw, limits.maxInflatedBytes);
        if (!stream) {
            result.inflateFailed = true;
            result.error = QString::fromStdString(stream.error().describe());
            return result;
        }
        // inflated owns the buffer that amf views, so it has to live until the decoder has run.
        // From the reset of bytes on, raw must not be read.
        inflated = std::move(stream.value());
        amf = inflated;
        bytes = QByteArray();
    }
    auto value = runtime::amf::Decoder(RecordAliases::registry(), limits).decode(amf);
    if (!value) {
        result.error = QString::fromStdString(value.error().describe());
        return result;
    }
    std::shared_ptr<runtime::amf::Object> object = value->toObject();
    // A typed object converts here too, so the anonymous check is what refuses a file whose root
    // is a single record.
    if (!object || !object->isAnonymous()) {
        result.error = QStringLiteral("the file holds no design object");
        return result;
    }
    result.design = std::move(object);
    return result;
}

runtime::amf::Result<std::vector<std::uint8_t>> DesignFile::encode(const runtime::amf::Value& design) {
    auto amf = runtime::amf::Encoder().encode(design);
    if (!amf) {
        return amf;
    }
    // Checked before compression, because decode is bound by the inflated size: 192 << 20 =
    // 201326592 bytes still pass, one more is refused.
    if (amf->size() > kMaxInflatedBytes) {
        return runtime::amf::Error{"the design takes " + std::to_string(amf->size()) + " bytes, more than " +
                                   std::to_string(kMaxInflatedBytes) + " that can be opened again"};
    }
    return runtime::amf::Zlib::compress(*amf);
}
