// The engine's speed in a filled main window under the offscreen platform:
// RecomputeAll of the current task (three variants of five alternatives, each
// with a client-rate search, and the three grids written), and the key
// release of a digit in the purchase price up to every grid repainted. Each
// run reports the median and the 95th percentile of single runs.
#include "bench_support.h"
#include "model/glob.h"
#include "model/tasks.h"
#include "platform/gui/dialogs.h"
#include "ui/main.h"
#include "util/objgui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

void Key(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

void Type(TEdit* e, const QString& text) {
  e->LineEdit()->clear();
  for (QChar c : text) Key(e->LineEdit(), c.isDigit() ? Qt::Key_0 + (c.unicode() - '0') : Qt::Key_Comma, c);
}

struct Window {
  QTemporaryDir dir;
  QString previous = QDir::currentPath();
  QuietDialogs dialogs;
  std::unique_ptr<TForm1> form;

  Window() {
    SetDialogService(&dialogs);
    const QString resources = QFileInfo(__FILE__).absolutePath() + "/../resources/param.ini";
    QDir::setCurrent(dir.path());
    QFile::copy(resources, dir.filePath("param.ini"));
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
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
  ~Window() {
    form.reset();
    QDir::setCurrent(previous);
    SetDialogService(nullptr);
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

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
