// Timing of the annuity and of the rate search on an ordinary subsidised case:
// 100000 financed, no residual, 36 monthly instalments in arrears.
#include "calc/annuity.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CAnul(benchmark::State& state) {
  double rate = 7.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CAnul(0, 100000.0, 0.0, rate, 36.0, 12.0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CAnul);

void BM_CFindUrs(benchmark::State& state) {
  double target = 11161.873884;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CFindUrs(0, target, 100000.0, 0.0, 10.0, 36.0, 12.0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CFindUrs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
