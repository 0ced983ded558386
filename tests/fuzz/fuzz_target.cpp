// libFuzzer target of one reader, chosen when it is built (ZEP_FUZZ_TARGET):
//   idfile    the keyed line file's load, lookups, appends and save, held
//             against a plain reading of the lines
//   calcfile  the calculation-file reader up to the window's figures, on the
//             shipped master data
//   master    the input as param.ini, met as the window opens a well-formed
//             calculation file
//   editor    the master-data editor's reader, as it runs when the editor opens
//   load      the input opened as a calculation file through the window, on
//             the shipped master data (slow by nature)
// Each reader's CPU time is limited in proportion to the input (see run.sh).
// Built and run by run.sh beside it, not by the test build.
//   ZEP_FUZZ_SEEDS=folder   writes a set of generated shapes there and ends
//   ZEP_FUZZ_REPORT=1       prints each input's cost
#include "fuzz/harness.h"
#include "fuzz/shapes.h"

#include <QDir>

#include <cstring>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

struct Target {
  const char* name;
  // Builds what the reader fills before the first input, so that no input is
  // timed with it; the window and a calculation it saved are made before.
  void (*prepare)(FuzzHarness&);
  void (*read)(FuzzHarness&, const QByteArray&);
  // Whether the shapes start from the calculation file rather than param.ini.
  bool calculation;
};

const Target kTargets[] = {
    {"idfile", [](FuzzHarness&) {}, [](FuzzHarness&, const QByteArray& b) { ReadKeyedLineInput(b); }, false},
    {"calcfile", [](FuzzHarness&) {}, [](FuzzHarness& h, const QByteArray& b) { ReadCalculationInput(h.Form(), b); },
     true},
    {"master", [](FuzzHarness& h) { h.OpenWith("good.dkv"); },
     [](FuzzHarness& h, const QByteArray& b) { ReadMasterDataInput(h.Form(), b); }, false},
    {"editor",
     [](FuzzHarness& h) {
       h.OpenWith("good.dkv");
       OpenThroughWindow(h.Form());
       h.Editor();
     },
     [](FuzzHarness& h, const QByteArray& b) { ReadEditorInput(h.Editor(), b); }, false},
    {"load", [](FuzzHarness& h) { h.OpenWith("input.dkv"); },
     [](FuzzHarness& h, const QByteArray& b) { LoadArbitraryInput(h.Form(), b); }, true},
};

const Target& ThisTarget() {
  for (const Target& t : kTargets)
    if (std::strcmp(t.name, ZEP_FUZZ_TARGET) == 0) return t;
  std::abort();
}

const ShapeMaker& Shapes() {
  static const ShapeMaker* shapes = [] {
    FuzzHarness& h = FuzzHarness::Get();
    const bool calculation = ThisTarget().calculation;
    return new ShapeMaker(calculation ? h.GoodCalculation() : h.GoodParam(),
                          calculation ? h.GoodParam() : h.GoodCalculation());
  }();
  return *shapes;
}

// The generated shapes that run.sh starts from, beside the corpus.
void WriteSeeds(const QString& folder) {
  QDir().mkpath(folder);
  const QByteArray real[] = {FuzzHarness::Get().GoodParam(), FuzzHarness::Get().GoodCalculation()};
  for (unsigned seed = 1; seed <= 64; ++seed)
    WriteBytes(QDir(folder).filePath(QString("shape-%1").arg(seed)), Shapes().Make(real[seed % 2], 1 << 20, seed));
  for (const auto& [name, bytes] : ShapeMaker::Known(real[0], real[1])) WriteBytes(QDir(folder).filePath(name), bytes);
  WriteBytes(QDir(folder).filePath("param.ini"), real[0]);
  WriteBytes(QDir(folder).filePath("saved.dkv"), real[1]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Limits().report = qEnvironmentVariableIsSet("ZEP_FUZZ_REPORT");
  if (qEnvironmentVariableIsSet("ZEP_FUZZ_SEEDS")) {
    WriteSeeds(qEnvironmentVariable("ZEP_FUZZ_SEEDS"));
    std::exit(0);
  }
  FuzzHarness::Get().GoodCalculation();
  ThisTarget().prepare(FuzzHarness::Get());
  // A reader linear in its input keeps these with room to spare; see run.sh.
  Limits().fixedMs = qEnvironmentVariableIntValue("ZEP_FUZZ_FIXED_MS");
  Limits().msPerMegabyte = qEnvironmentVariableIntValue("ZEP_FUZZ_MS_PER_MB");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ThisTarget().read(FuzzHarness::Get(), InputBytes(data, size));
  return 0;
}

// Now and then a generated shape in place of a mutation of the input.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  if (seed % 8 != 0) return LLVMFuzzerMutate(data, size, maxSize);
  const QByteArray shape = Shapes().Make(InputBytes(data, size), maxSize, seed);
  std::memcpy(data, shape.constData(), size_t(shape.size()));
  return size_t(shape.size());
}
