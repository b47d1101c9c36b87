// Decoding URL-encoded server replies of many pairs ("v0=&v1=&..."), as a hostile server may send
// up to the loader's 64 MB: the time must grow with the reply's length, not with its square.
#include "runtime/net/FormVariables.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DecodeReply(benchmark::State& state) {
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
BENCHMARK(BM_DecodeReply)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
