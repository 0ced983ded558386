// The engine's speed in a filled main window under the offscreen platform:
// RecomputeAll of the current task (three variants of five alternatives, each
// with a client-rate search, and the three grids written), and the key
// release of a digit in the purchase price up to every grid repainted. Each
// run reports the median and the 95th percentile of single runs.
#include "window_bench.h"

#include "model/glob.h"
#include "model/tasks.h"

namespace {

using bench::Key;
using bench::Report;
using bench::Seconds;
using bench::Type;

struct Window : bench::StartedWindow {
  Window() {
    Type(form->Edit2, "100000");
    Type(form->Edit7, "2");  // a commission: every alternative searches its client rate
    TEdit* const counts[] = {form->Edit13, form->Edit48, form->Edit71};
    for (int v = 0; v < VARIANT_COUNT; ++v) {
      Global.Variant = v;
      Type(counts[v], v == 0 ? "36" : v == 1 ? "48" : "60");
      GUIMAN& r = *form->InputRegistry;
      for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
        r.SetNumberAt(v, 1, a, 5.0 * a, "%.2lf", 1);
        r.SetNumberAt(v, 2, a, 4.0 + a, "%.2lf", 1);
        form->Alternatives[form->Task][v][a].EnteredBaseRate = 4.0 + a;
      }
    }
    Global.Variant = 0;
    RecomputeAll(*form);
  }
  int Computed() const {
    int n = 0;
    for (TStringGrid* g : form->VariantGrids)
      for (int c = 2; c <= 6; ++c) n += g->Cells(c, 0) != "Nepočitatelné" ? 1 : 0;
    return n;
  }
};

void BM_RecomputeAll(benchmark::State& state) {
  Window w;
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    RecomputeAll(*w.form);
    const double t = Seconds(start);
    state.SetIterationTime(t);
    times.push_back(t);
  }
  state.counters["computed"] = w.Computed();
  Report(state, times);
}
BENCHMARK(BM_RecomputeAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// A digit typed at the end of the price, its press and release with their
// change and key-up handling and the three grids repainted; the digit is
// taken away again outside the measurement.
void BM_PriceDigitKeyRelease(benchmark::State& state) {
  Window w;
  QLineEdit* line = w.form->Edit2->LineEdit();
  line->end(false);
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Key(line, Qt::Key_5, "5");
    for (TStringGrid* g : w.form->VariantGrids) g->Widget()->repaint();
    const double t = Seconds(start);
    state.SetIterationTime(t);
    times.push_back(t);
    state.PauseTiming();
    line->end(false);
    Key(line, Qt::Key_Backspace, QString());
    state.ResumeTiming();
  }
  state.counters["computed"] = w.Computed();
  Report(state, times);
}
BENCHMARK(BM_PriceDigitKeyRelease)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
