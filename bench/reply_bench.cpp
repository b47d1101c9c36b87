// Reading server replies as a hostile server may send them, up to the loader's 64 MB: URL-encoded
// replies of many pairs ("v0=0&v1=7&..."), XML gallery lists of many items, and XML nested deep or
// with one element of many attributes (refused). Each time must grow with the reply's length, not
// with its square.
#include "rovu/network/XmlReply.h"
#include "runtime/net/FormVariables.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DecodeForm(benchmark::State& state) {
    QByteArray body;
    for (int i = 0; i < state.range(0); ++i) {
        body += "v" + QByteArray::number(i) + "=" + QByteArray::number(i * 7) + "&";
    }
    for (auto _ : state) {
        auto decoded = runtime::net::FormVariables::decode(body);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DecodeForm)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

void readXml(benchmark::State& state, const QByteArray& body) {
    for (auto _ : state) {
        auto root = XmlReply::root(body);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
    state.SetComplexityN(state.range(0));
}

void BM_XmlGalleryList(benchmark::State& state) {
    QByteArray body = "<gallery>";
    for (int i = 0; i < state.range(0); ++i) {
        body += "<item itemid=\"" + QByteArray::number(i) + "\" nazva=\"Hall\" price=\"120\"/>";
    }
    readXml(state, body + "</gallery>");
}
BENCHMARK(BM_XmlGalleryList)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

void BM_XmlNestedDeep(benchmark::State& state) {
    const int depth = int(state.range(0));
    readXml(state, "<gallery>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) +
                       "</gallery>");
}
BENCHMARK(BM_XmlNestedDeep)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

void BM_XmlManyAttributes(benchmark::State& state) {
    QByteArray body = "<gallery><item";
    for (int i = 0; i < state.range(0); ++i) {
        body += " a" + QByteArray::number(i) + "=\"x\"";
    }
    readXml(state, body + "/></gallery>");
}
BENCHMARK(BM_XmlManyAttributes)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
