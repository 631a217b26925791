// kelvo-bench's entry point: Google Benchmark's own, except that a run given
// no --benchmark_filter leaves out the long benchmarks, those whose names
// begin with "Long/" (a minute's soak, the comparisons at ten million
// lines), so that the default run finishes within minutes. Any filter runs
// exactly what it names: --benchmark_filter=. runs everything,
// --benchmark_filter=^Long/ the long ones alone.

#include <string>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::string filter = benchmark::GetBenchmarkFilter();
  benchmark::RunSpecifiedBenchmarks(filter.empty() ? std::string("-^Long/") : filter);
  benchmark::Shutdown();
  return 0;
}
