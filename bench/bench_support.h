// What the window benchmarks share: dialogs that wait for no one, the
// median and 95th percentile of single runs, and a main under the offscreen
// platform with the Czech decimal mark.
#pragma once

#include "platform/gui/dialogs.h"
#include "platform/gui/forms.h"
#include "platform/gui/types.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

class QuietDialogs : public DialogService {
 public:
  int Message(const MessageRequest&) override { return mrOk; }
  int ShowModal(TForm&) override { return mrCancel; }
  bool ChooseFile(FileDialogRequest&) override { return false; }
  int Launch(const LaunchRequest&) override { return 42; }
};

inline double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

inline void Report(benchmark::State& state, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  if (times.empty()) return;
  state.counters["median_ms"] = times[times.size() / 2] * 1000;
  state.counters["p95_ms"] = times[size_t(0.95 * double(times.size() - 1))] * 1000;
}

inline int RunWindowBenchmarks(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  FormatSettings.DecimalSeparator = ',';
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
