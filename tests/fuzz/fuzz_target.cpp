// libFuzzer target of one reader, chosen when it is built (ZEP_FUZZ_TARGET):
//   idfile    the keyed line file's load, lookups, appends and save
//   calcfile  the calculation-file reader up to the window
//   master    the main window's loader of the master data
//   editor    the master-data editor's reader, as it runs when the editor opens
//   load      the whole window after reading: the input as master data and as
//             a calculation file, then a full reset (slow by nature)
// Built and run by run.sh beside it, not by the test build.
#include "fuzz/harness.h"

#include <cstring>

namespace {

struct Target {
  const char* name;
  // Builds what the reader fills before the first input, so that no input is timed with it.
  void (*prepare)(FuzzHarness&);
  void (*read)(FuzzHarness&, const QByteArray&);
};

const Target kTargets[] = {
    {"idfile", [](FuzzHarness&) {}, [](FuzzHarness&, const QByteArray& b) { ReadKeyedLineInput(b); }},
    {"calcfile", [](FuzzHarness& h) { h.Form(); },
     [](FuzzHarness& h, const QByteArray& b) { ReadCalculationInput(h.Form(), b); }},
    {"master", [](FuzzHarness& h) { h.Form(); },
     [](FuzzHarness& h, const QByteArray& b) { ReadMasterDataInput(h.Form(), b); }},
    {"editor", [](FuzzHarness& h) { h.Editor(); },
     [](FuzzHarness& h, const QByteArray& b) { ReadEditorInput(h.Editor(), b); }},
    {"load", [](FuzzHarness& h) { h.Form(); },
     [](FuzzHarness& h, const QByteArray& b) { LoadArbitraryInput(h.Form(), b, h.GoodParam()); }},
};

const Target& ThisTarget() {
  for (const Target& t : kTargets)
    if (std::strcmp(t.name, ZEP_FUZZ_TARGET) == 0) return t;
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ThisTarget().prepare(FuzzHarness::Get());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ThisTarget().read(FuzzHarness::Get(), InputBytes(data, size));
  return 0;
}
