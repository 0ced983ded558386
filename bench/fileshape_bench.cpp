// Keyed line files of the shapes a hand-edited or mailed file can have, each
// about a megabyte of lines added to the program's own files: the file read
// alone, a calculation file opened through the window's open button, a
// "param.ini" the program starts with, the master-data editor opened on it
// and its save without an edit (offscreen platform). Each run reports the
// median and the 95th percentile of single runs, and the peak growth of the
// heap over the file's size, also over what the program's own file costs the
// same operation, per byte the shape adds (run with the program's own file
// first).
#include "window_bench.h"

#include "model/filehd.h"
#include "model/glob.h"
#include "model/iniset.h"
#include "util/idfile.h"
#include "platform/gui/controls.h"

#include <QToolButton>

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <string>

namespace {

QString Resource(const QString& name) { return QFileInfo(__FILE__).absolutePath() + "/../resources/" + name; }

QStringList ReadLines(const QString& path) {
  TStringList list;
  list.LoadFromFile(path);
  return list.ToQStringList();
}

void WriteText(const QString& path, const QString& text) {
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(EncodeWindows1250(text));
}

// A shape: the program's own lines and what a user's file adds to them,
// joined by the file's line breaks.
struct Shape {
  const char* name;
  std::function<QString(const QStringList& own)> text;
};

QString Joined(const QStringList& lines, const char* br = "\r\n") { return lines.join(br) + br; }

QString Padded(int i, int width) { return QString::number(i, 36).toUpper().rightJustified(width, '_'); }

// Short keys with values: what the other shapes are measured against.
QString Benign(const QStringList& own) {
  QStringList lines = own;
  for (int i = 0; i < 40000; ++i) lines << "X-" + QString::number(i) + "#" + QString(22, 'v') + ";";
  return Joined(lines);
}

QString DistinctKeys(const QStringList& own) {
  QStringList lines = own;
  for (int i = 0; i < 40000; ++i) lines << "K" + Padded(i, 23) + "#x;";
  return Joined(lines);
}

// Long key parts before a long group of the program's own.
QString LongKeysThenGroup(const QStringList& own) {
  QStringList lines;
  for (int i = 0; i < 500; ++i) lines << Padded(i, 8) + QString("ABCDEFGHIJ").repeated(99) + "XY#x;";
  lines << own;
  for (int n = 4; n < 20004; ++n) lines << "MEN-" + QString::number(n) + "#C" + QString::number(n) + ";";
  return Joined(lines);
}

QString Junk(const QStringList& own) {
  QStringList lines = own;
  for (int n = 0; n < 200000; ++n) lines << "JUNK" + QString::number(n) + "-1#x;";
  return Joined(lines);
}

QString OneLongLine(const QStringList& own) {
  QString line;
  for (int i = 0; line.size() < (1 << 20); ++i) line += "SLOVO-" + QString::number(i % 97) + " ";
  return Joined(own) + line + "#x;\r\n";
}

QString LoneCrs(const QStringList& own) {
  QStringList lines = own;
  for (int i = 0; i < 40000; ++i) lines << "R-" + QString::number(i) + "#" + QString(20, 'c') + ";";
  return Joined(lines, "\r");
}

// The lines a containing key could hide put after it: "FLDPH-1" before
// "DPH-1", "POSK-1-0" before "POSK-1", "MEN-10" before "MEN-1".
QString ContainingFirst(const QStringList& own) {
  QStringList lines = own;
  QStringList first;
  for (const QString& l : own)
    if (l.startsWith("FLDPH-1#") || l.startsWith("OPLDPH-1#") || l.startsWith("UVDPH-1#") ||
        l.startsWith("POSK-1-0#")) {
      first << l;
      lines.removeOne(l);
    }
  for (int n = 4; n <= 12; ++n) lines << "MEN-" + QString::number(n) + "#C" + QString::number(n) + ";";
  lines.removeOne("MEN-10#C10;");
  first << "MEN-10#C10;";
  return Joined(first + lines);
}

// The program's own file as it is: what every other shape adds to.
QString Own(const QStringList& own) { return Joined(own); }

const Shape kShapes[] = {
    {"own_file", Own},
    {"benign", Benign},
    {"distinct_24_char_keys", DistinctKeys},
    {"long_key_parts_then_group", LongKeysThenGroup},
    {"junk_200000_lines", Junk},
    {"one_long_line", OneLongLine},
    {"lone_crs", LoneCrs},
    {"containing_key_first", ContainingFirst},
};

// The heap's bytes in use and their peak, counted at every allocation: the
// resident size of a process that reuses freed memory says too little.
std::atomic<long long> heapInUse{0}, heapPeak{0};

long long Usable(void* p) { return static_cast<long long>(malloc_usable_size(p)); }

void Count(long long bytes) {
  const long long now = heapInUse += bytes;
  long long peak = heapPeak.load();
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
}

// The peak growth and size of the program's own file in the operation that
// runs now, which the operation costs whatever the file: the window's and
// the editor's controls, pictures and fonts.
struct OwnFileCost {
  long long peakGrowth = 0;
  qint64 fileBytes = 0;
};
OwnFileCost ownFileCost;
bool measuringOwnFile = false;

// Measures each run of step and the growth of the heap's peak over the heap
// before it, also over what the operation costs with the program's own file,
// per byte that the shape adds to it.
template <class Prepare, class Step>
void MeasureWithMemory(benchmark::State& state, qint64 fileBytes, Prepare prepare, Step step) {
  long long peakGrowth = 0;
  bench::Measure(state, prepare, [&] {
    const long long before = heapInUse;
    heapPeak = before;
    step();
    peakGrowth = std::max(peakGrowth, heapPeak - before);
  });
  state.counters["file_kb"] = double(fileBytes) / 1024;
  state.counters["peak_heap_x"] = double(peakGrowth) / double(fileBytes);
  if (measuringOwnFile) ownFileCost = {peakGrowth, fileBytes};
  else if (fileBytes - ownFileCost.fileBytes > 64 * 1024)
    state.counters["added_heap_x"] =
        double(peakGrowth - ownFileCost.peakGrowth) / double(fileBytes - ownFileCost.fileBytes);
}

// Chooses the prepared calculation file in the open dialog.
class ChoosingDialogs : public bench::QuietDialogs {
 public:
  QString file;
  bool ChooseFile(FileDialogRequest& r) override {
    r.FileName = file;
    return true;
  }
};

void OpenCalculation(benchmark::State& state, const Shape& shape) {
  bench::StartedWindow window;
  ChoosingDialogs dialogs;
  SetDialogService(&dialogs);
  const QString saved = window.dir.filePath("own.dkv");
  SaveCalculation(*window.form, saved);
  dialogs.file = window.dir.filePath("shape.dkv");
  WriteText(dialogs.file, shape.text(ReadLines(saved)));
  QToolButton* open = window.form->Get<TSpeedButton>("SpeedButton64").Button();
  MeasureWithMemory(state, QFileInfo(dialogs.file).size(), [] {}, [&] { open->click(); });
  SetDialogService(&window.dialogs);
}

void StartProgram(benchmark::State& state, const Shape& shape) {
  bench::StartedWindow window;
  WriteText(window.dir.filePath("param.ini"), shape.text(ReadLines(Resource("param.ini"))));
  std::unique_ptr<TForm1> form;
  MeasureWithMemory(
      state, QFileInfo(window.dir.filePath("param.ini")).size(), [&] { form.reset(); },
      [&] {
        form = std::make_unique<TForm1>(nullptr);
        form->Show();
      });
  form.reset();
}

void OpenEditor(benchmark::State& state, const Shape& shape) {
  bench::StartedWindow window;
  for (const char* logo : {"logo0.bmp", "logo1.bmp"}) QFile::copy(Resource(logo), window.dir.filePath(logo));
  Global.ParamFile = window.dir.filePath("param.ini");
  WriteText(Global.ParamFile, shape.text(ReadLines(Resource("param.ini"))));
  std::unique_ptr<TFINI> editor;
  MeasureWithMemory(
      state, QFileInfo(Global.ParamFile).size(), [&] { editor.reset(); },
      [&] {
        editor = std::make_unique<TFINI>(nullptr);
        editor->Show();
        QApplication::processEvents();
      });
  editor.reset();
}

// The keyed file alone: loaded, then read as the program reads master data,
// with the memory its lookup index adds to the loaded lines.
void ReadFile(benchmark::State& state, const Shape& shape) {
  QTemporaryDir dir;
  const QString path = dir.filePath("param.ini");
  WriteText(path, shape.text(ReadLines(Resource("param.ini"))));
  long long indexBytes = 0, linesBytes = 0, loadPeak = 0;
  MeasureWithMemory(state, QFileInfo(path).size(), [] {}, [&] {
    const long long before = heapInUse;
    IDFILE file;
    file.Load(path, 0);
    const long long loaded = heapInUse;
    linesBytes = loaded - before;
    loadPeak = heapPeak - before;
    TStringList values;
    benchmark::DoNotOptimize(file.GetValue("STP", 0, -1));
    indexBytes = heapInUse - loaded;
    for (const char* group : {"DPH", "MEN", "POSK", "NMJ", "SPU"})
      for (int n = 1; file.GetExactList(group, &values, n); ++n) {
      }
  });
  const double size = double(QFileInfo(path).size());
  state.counters["lines_x"] = double(linesBytes) / size;
  state.counters["load_peak_x"] = double(loadPeak) / size;
  state.counters["index_x"] = double(indexBytes) / size;
}

// The editor's save without an edit, which writes every group line by line.
void SaveEditor(benchmark::State& state, const Shape& shape) {
  bench::StartedWindow window;
  for (const char* logo : {"logo0.bmp", "logo1.bmp"}) QFile::copy(Resource(logo), window.dir.filePath(logo));
  Global.ParamFile = window.dir.filePath("param.ini");
  const QString text = shape.text(ReadLines(Resource("param.ini")));
  std::unique_ptr<TFINI> editor;
  MeasureWithMemory(
      state, EncodeWindows1250(text).size(),
      [&] {
        editor.reset();
        WriteText(Global.ParamFile, text);
        editor = std::make_unique<TFINI>(nullptr);
        editor->Show();
        QApplication::processEvents();
      },
      [&] { editor->SpeedButton78->Button()->click(); });
  editor.reset();
}

const struct {
  const char* name;
  void (*run)(benchmark::State&, const Shape&);
} kOperations[] = {{"read_file", ReadFile},
                   {"open_calculation", OpenCalculation},
                   {"start_program", StartProgram},
                   {"open_editor", OpenEditor},
                   {"save_editor_unchanged", SaveEditor}};

}  // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);

void* memalign(size_t alignment, size_t n) {
  void* p = __libc_memalign(alignment, n);
  if (p) Count(Usable(p));
  return p;
}
void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
int posix_memalign(void** out, size_t alignment, size_t n) {
  *out = memalign(alignment, n);
  return *out ? 0 : ENOMEM;
}

void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  if (p) Count(Usable(p));
  return p;
}
void* calloc(size_t n, size_t size) {
  void* p = __libc_calloc(n, size);
  if (p) Count(Usable(p));
  return p;
}
void* realloc(void* old, size_t n) {
  const long long was = old ? Usable(old) : 0;
  void* p = __libc_realloc(old, n);
  if (p) Count(Usable(p) - was);
  else if (n == 0) Count(-was);
  return p;
}
void free(void* p) {
  if (p) Count(-Usable(p));
  __libc_free(p);
}
}

int main(int argc, char** argv) {
  for (const auto& op : kOperations)
    for (const Shape& shape : kShapes)
      benchmark::RegisterBenchmark((std::string(op.name) + "/" + shape.name).c_str(),
                                   [&op, &shape](benchmark::State& s) {
                                     measuringOwnFile = &shape == &kShapes[0];
                                     op.run(s, shape);
                                   })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(5);
  return bench::RunBenchmarks(argc, argv);
}
