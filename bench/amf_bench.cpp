// AMF3 encode and decode, and zlib, of a design-sized value: 300 member records, 4 door vectors and
// three 256x256 ARGB image records. Throughput is in bytes of AMF3 (for zlib, of the inflated data).
#include "runtime/amf/Amf.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace runtime::amf;

namespace {

// Used both as class names in the written value and as the names registered for the decoder, so
// the two sides stay in step only through these constants. The trailing semicolons are part of the
// names.
const char* const kElementAlias = "com.rovu.data.elements.RovuElementData;";
const char* const kMaterialAlias = "com.rovu.data.DoorMaterialElement;;";

// Deterministic, so the same n gives the same text wherever it is asked for, and a parent link
// matches the nameId of the record it points to. The unsigned product wraps modulo 2^32: n = 1
// gives 9e3779b1-0d4e-4f50-8a6b-000000000001. The 36 characters and the terminator fit the buffer.
std::string guid(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0d4e-4f50-8a6b-%012x", n * 2654435761u, n);
    return text;
}

Value imageRecord(int width, int height, int seed) {
    auto data = std::make_shared<ByteArray>();
    // The cast comes first so that the whole product is computed in size_t; 256 by 256 gives
    // 262144 bytes.
    data->bytes.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < data->bytes.size(); i += 4) {
        const auto pixel = static_cast<std::uint32_t>(i / 4);
        data->bytes[i] = 0xFF;
        // Alpha comes first, then red from the column, green from the row and blue from the pixel
        // index. The sums are cut to 8 bits: column 255 with seed 1 is 256, stored as 0. The seed
        // keeps the three pictures of a design from being identical.
        data->bytes[i + 1] = static_cast<std::uint8_t>(pixel % static_cast<std::uint32_t>(width) + seed);
        data->bytes[i + 2] = static_cast<std::uint8_t>(pixel / static_cast<std::uint32_t>(width));
        data->bytes[i + 3] = static_cast<std::uint8_t>((pixel * 7 + seed) >> 3);
    }
    auto record = std::make_shared<Object>();
    record->addDynamic("width", width);
    record->addDynamic("height", height);
    record->addDynamic("data", data);
    return record;
}

// Every record adds the same sealed names in the same order, so all of them have one set of
// traits, which AMF3 can send once and then refer to. A door of 0 marks a carcass member.
Value memberRecord(int n, int door, Value bitmap, Value material) {
    auto record = std::make_shared<Object>(kElementAlias);
    record->addSealed("position", 12.5 * n);
    // True for 0, 50, 100 and so on up to 250 among the carcass members, and for the first record
    // of each door, whose n is a multiple of 1000.
    record->addSealed("fixed", n % 50 == 0);
    record->addSealed("nameId", guid(n));
    record->addSealed("additionalName", n % 50 == 0 ? Value("left") : Value(nullptr));
    record->addSealed("posBegin", 0.25 * n);
    record->addSealed("posEnd", 400.0 + n);
    record->addSealed("elementType", n % 2 ? "vertical" : "horyzont");
    // Four neighbouring records share a parent pair: members 4 to 7 name guid(1) and guid(2). Door
    // record 1001 names guid(250) and guid(251), which are carcass members, so the value holds
    // many repeated strings, as AMF3's string references expect.
    record->addSealed("parentBegin", guid(n / 4));
    record->addSealed("parentEnd", guid(n / 4 + 1));
    record->addSealed("element", door ? Value(nullptr) : Value("polka"));
    record->addSealed("cocolHei", 0.0);
    record->addSealed("doorBitmap", nullptr);
    record->addSealed("bitmapSerilized", bitmap);
    record->addSealed("doorNum", door);
    record->addSealed("profileData", material);
    record->addSealed("isMirror", false);
    return record;
}

Value designValue() {
    auto design = std::make_shared<Object>();
    design->addDynamic("x", "2400");
    design->addDynamic("y", "2600");
    design->addDynamic("z", "600");
    design->addDynamic("koef", 0.2);
    design->addDynamic("dsp", imageRecord(256, 256, 1));
    design->addDynamic("dvp", imageRecord(256, 256, 2));
    design->addDynamic("profile", imageRecord(256, 256, 3));
    auto vert = std::make_shared<ObjectVector>();
    vert->typeName = kElementAlias;
    for (int n = 0; n < 300; ++n) {
        vert->items.push_back(memberRecord(n, 0, nullptr, nullptr));
    }
    design->addDynamic("vert", vert);
    auto doors = std::make_shared<Array>();
    // Counted from 1 because 0 means no door in memberRecord. The numbers 1000 * door + n, 1000 to
    // 4004, stay clear of the carcass's 0 to 299, so no two records share a nameId.
    for (int door = 1; door <= 4; ++door) {
        auto material = std::make_shared<Object>(kMaterialAlias);
        material->addSealed("price", 35.0);
        material->addSealed("nazva", "oak");
        material->addSealed("shirina", 300.0);
        material->addSealed("visota", 2000.0);
        material->addSealed("isMirror", false);
        auto records = std::make_shared<ObjectVector>();
        records->typeName = kElementAlias;
        for (int n = 0; n < 5; ++n) {
            // Only the last of a door's five records carries the material; the others hold null
            // there.
            records->items.push_back(
                memberRecord(1000 * door + n, door, nullptr, n == 4 ? Value(material) : Value(nullptr)));
        }
        doors->dense.push_back(records);
    }
    design->addDynamic("doors", doors);
    return design;
}

// Built on the first call and shared by reference afterwards, so the benchmarks all work on one
// value.
const Value& design() {
    static const Value value = designValue();
    return value;
}

// Input of the decode and zlib benchmarks, and the size by which every benchmark here computes its
// throughput, which makes their rates comparable.
const std::vector<std::uint8_t>& designBytes() {
    static const std::vector<std::uint8_t> bytes = *Encoder().encode(design());
    return bytes;
}

const ClassRegistry& registry() {
    static const ClassRegistry aliases{kElementAlias, kMaterialAlias};
    return aliases;
}

void BM_EncodeDesign(benchmark::State& state) {
    const Encoder encoder;
    for (auto _ : state) {
        auto bytes = encoder.encode(design());
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * designBytes().size()));
    state.counters["amf3_bytes"] = static_cast<double>(designBytes().size());
}
BENCHMARK(BM_EncodeDesign)->Unit(benchmark::kMillisecond);

void BM_DecodeDesign(benchmark::State& state) {
    const Decoder decoder(registry());
    for (auto _ : state) {
        auto value = decoder.decode(designBytes());
        if (!value) {
            // SkipWithError does not end a range-for loop by itself, so the break has to follow.
            state.SkipWithError(value.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * designBytes().size()));
}
BENCHMARK(BM_DecodeDesign)->Unit(benchmark::kMillisecond);

void BM_CompressDesign(benchmark::State& state) {
    // Declared outside the loop so that the last stream's size is still there for the counter.
    std::size_t compressed = 0;
    for (auto _ : state) {
        auto stream = Zlib::compress(designBytes());
        compressed = stream->size();
        benchmark::DoNotOptimize(stream);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * designBytes().size()));
    state.counters["zlib_bytes"] = static_cast<double>(compressed);
}
BENCHMARK(BM_CompressDesign)->Unit(benchmark::kMillisecond);

void BM_UncompressDesign(benchmark::State& state) {
    // Compressed before the loop, so only the inflation is timed.
    const auto stream = *Zlib::compress(designBytes());
    for (auto _ : state) {
        auto bytes = Zlib::uncompress(stream);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * designBytes().size()));
}
BENCHMARK(BM_UncompressDesign)->Unit(benchmark::kMillisecond);

// Times the whole road from file bytes to value. The rate counts the AMF3 bytes, not the file's
// length.
void BM_ReadDesignFile(benchmark::State& state) {
    const auto file = *FileCodec::encode(design());
    for (auto _ : state) {
        auto value = FileCodec::decode(file, registry());
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * designBytes().size()));
}
BENCHMARK(BM_ReadDesignFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
