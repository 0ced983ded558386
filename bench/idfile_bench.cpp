// Reading keyed line files of any size: a calculation file with one line of
// a megabyte, and a "param.ini" of ten thousand lines loaded into the main
// window as at start-up (offscreen platform). Each run reports the median and
// the 95th percentile of single runs.
#include "window_bench.h"

#include "model/glob.h"
#include "model/pseting.h"
#include "util/idfile.h"

namespace {

using bench::QuietDialogs;
using bench::Seconds;

// Times each run of body.
template <class Body>
void Measure(benchmark::State& state, Body body) {
  bench::Measure(state, [] {}, body);
}

void WriteLines(const QString& path, const QStringList& lines) {
  TStringList list;
  for (const QString& l : lines) list.Add(l);
  list.SaveToFile(path);
}

QString ResourceParamFile() { return QFileInfo(__FILE__).absolutePath() + "/../resources/param.ini"; }

// A calculation-sized file whose schedule row line holds 1 MB of values
// (about 150 000 of them); the load reads it and takes every value.
void BM_OneMegabyteLine(benchmark::State& state) {
  QTemporaryDir dir;
  QStringList values;
  int bytes = 0;
  for (int i = 0; bytes < 1 << 20; ++i) {
    values << QString::number(i % 400) + ",00";
    bytes += int(values.back().size()) + 1;
  }
  QStringList lines;
  for (int i = 1; i <= 35; ++i) lines << "COM-" + QString::number(i) + "#" + QString::number(i) + ";";
  lines << "SP22V2-0#" + values.join(';') + ";";
  lines << "SP22R2-0#" + values.join(';') + ";";
  const QString path = dir.filePath("big.dkv");
  WriteLines(path, lines);
  int read = 0;
  Measure(state, [&] {
    IDFILE file;
    file.Load(path, 0);
    TStringList list;
    file.GetList("SP22V2", &list, 0);
    read = list.Count();
    benchmark::DoNotOptimize(file.GetValue("SP22R2", read, 0));
  });
  state.counters["values"] = read;
}
BENCHMARK(BM_OneMegabyteLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The index after the group's last line, so that added lines continue it.
int NextIndex(const QStringList& lines, const QString& key) {
  int next = 1;
  for (const QString& line : lines)
    if (line.startsWith(key + "-")) next = std::max(next, line.mid(key.size() + 1).section('#', 0, 0).toInt() + 1);
  return next;
}

// The program's master data with ten thousand more lines in the groups read
// to their end: currencies, units, deductibles and providers.
struct BigParamFile {
  QTemporaryDir dir;
  QString previous = QDir::currentPath();
  int lines = 0;

  BigParamFile() {
    TStringList list;
    list.LoadFromFile(ResourceParamFile());
    QStringList out = list.ToQStringList();
    const struct {
      const char* key;
      int count;
    } groups[] = {{"MEN", 4000}, {"NMJ", 4000}, {"SPU", 1000}, {"POSK", 1000}};
    for (const auto& g : groups)
      for (int n = NextIndex(out, g.key), last = n + g.count; n < last; ++n)
        out << QString("%1-%2#Položka %2;Popis položky %2;").arg(g.key).arg(n);
    lines = int(out.size());
    WriteLines(dir.filePath("param.ini"), out);
    QDir::setCurrent(dir.path());
  }
  ~BigParamFile() { QDir::setCurrent(previous); }
};

void BM_TenThousandLineParamFileRead(benchmark::State& state) {
  BigParamFile big;
  int found = 0;
  Measure(state, [&] {
    IDFILE file;
    file.Load("param.ini", 0);
    TStringList values;
    found = 0;
    for (const char* key : {"MEN", "NMJ", "SPU", "POSK"})
      for (int n = 1; file.GetList(key, &values, n); ++n) ++found;
  });
  state.counters["lines"] = big.lines;
  state.counters["records_found"] = found;
}
BENCHMARK(BM_TenThousandLineParamFileRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same file loaded into a started main window, every group into its boxes.
void BM_TenThousandLineParamFileIntoTheWindow(benchmark::State& state) {
  BigParamFile big;
  QuietDialogs dialogs;
  SetDialogService(&dialogs);
  auto form = std::make_unique<TForm1>(nullptr);
  form->Show();
  Measure(state, [&] { LoadMasterData(*form); });
  state.counters["lines"] = big.lines;
  state.counters["currencies"] = form->Get<TComboBox>("ComboBox2").Items().Count();
  form.reset();
  SetDialogService(nullptr);
}
BENCHMARK(BM_TenThousandLineParamFileIntoTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The whole start of the main window on that file: creation, first show with
// its two loads of the master data, and the reset of every input.
void BM_StartWithTenThousandLineParamFile(benchmark::State& state) {
  BigParamFile big;
  QuietDialogs dialogs;
  SetDialogService(&dialogs);
  { TForm1 warmUp(nullptr); }  // the process's first window also sets up fonts and styles
  Measure(state, [&] {
    TForm1 form(nullptr);
    form.Show();
  });
  state.counters["lines"] = big.lines;
  SetDialogService(nullptr);
}
BENCHMARK(BM_StartWithTenThousandLineParamFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
