// libFuzzer entry for the AMF3 file decoder (zlib + AMF3 or bare AMF3). Besides the sanitizers'
// checks, whatever decodes must encode, decode again to an equal value, and encode to the same bytes.
#include "runtime/amf/Amf.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace runtime::amf;
    static const ClassRegistry registry{"com.rovu.data.elements.RovuElementData;",
                                        "com.rovu.data.DoorMaterialElement;;"};
    auto value = FileCodec::decode({data, size}, registry);
    if (!value) {
        if (value.error().message.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    auto first = Encoder().encode(*value);
    if (!first) {
        __builtin_trap();
    }
    auto again = Decoder(registry).decode(*first);
    if (!again || !(*again == *value)) {
        __builtin_trap();
    }
    auto second = Encoder().encode(*again);
    if (!second || *second != *first) {
        __builtin_trap();
    }
    return 0;
}
