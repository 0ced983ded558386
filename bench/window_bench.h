// What the benchmarks of the main window share: a dialog service that lets
// no dialog wait, keys sent to the real edits, a started window in a folder
// of its own holding the program's master data, and the median and 95th
// percentile of single runs as counters.
#pragma once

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

namespace bench {

class QuietDialogs : public DialogService {
 public:
  int Message(const MessageRequest&) override { return mrOk; }
  int ShowModal(TForm&) override { return mrCancel; }
  bool ChooseFile(FileDialogRequest&) override { return false; }
  int Launch(const LaunchRequest&) override { return 42; }
};

inline void Key(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// Empties the edit and types digits and decimal commas key by key.
inline void Type(TEdit* e, const QString& text) {
  e->LineEdit()->clear();
  for (QChar c : text) Key(e->LineEdit(), c.isDigit() ? Qt::Key_0 + (c.unicode() - '0') : Qt::Key_Comma, c);
}

// A shown main window started in a temporary folder with the program's param.ini.
struct StartedWindow {
  QTemporaryDir dir;
  QString previous = QDir::currentPath();
  QuietDialogs dialogs;
  std::unique_ptr<TForm1> form;

  StartedWindow() {
    SetDialogService(&dialogs);
    const QString resources = QFileInfo(__FILE__).absolutePath() + "/../resources/param.ini";
    QDir::setCurrent(dir.path());
    QFile::copy(resources, dir.filePath("param.ini"));
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
  }
  ~StartedWindow() {
    form.reset();
    QDir::setCurrent(previous);
    SetDialogService(nullptr);
  }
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

// Runs the timed step once per iteration, the untimed preparation before it.
template <class Prepare, class Step>
void Measure(benchmark::State& state, Prepare prepare, Step step) {
  std::vector<double> times;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    step();
    const double t = Seconds(start);
    state.SetIterationTime(t);
    times.push_back(t);
  }
  Report(state, times);
}

inline int RunBenchmarks(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  FormatSettings.DecimalSeparator = ',';
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
