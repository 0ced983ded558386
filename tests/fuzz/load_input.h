// One arbitrary input through each reader of the program's files. The fuzz
// targets beside this header and the corpus replay of the test build share
// these routines, so that a kept input is replayed exactly as it was found.
#pragma once

#include "model/filehd.h"
#include "model/glob.h"
#include "model/iniset.h"
#include "model/pseting.h"
#include "model/tasks.h"
#include "ui/main.h"
#include "util/idfile.h"
#include "util/objgui.h"
#include "fuzz/keyed_check.h"
#include "fuzz/reader_cost.h"

#include <QByteArray>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include <cstdlib>

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

// The keyed line file alone, held against its plain reading: lookups of keys
// from the whole input and of parts of them, group walks, appends, lines
// changed behind its back, and a save; its heap after the lookups, and the
// CPU time of the whole and of each lookup, within the limits.
inline void ReadKeyedLineInput(const QByteArray& input) {
  WriteBytes("input.txt", input);
  ReaderCost cost("keyed line file", input.size());
  const double heapBefore = HeapBytes();
  IDFILE file;
  int loaded = 0;
  try {
    loaded = cost([&] { return file.Load("input.txt", 0); });
  } catch (const EEncodingError&) {
    // Refused whole, and only for bytes no text of the program's holds.
    if (UnreadableEncoding(input).isNull() || file.Lines.Count() != 0)
      Finding("keyed line file: a text was refused for an encoding it is not in");
    return;
  }
  if (loaded != 1) Finding("keyed line file: an existing file did not load");
  // The checker's own heap is not the file's.
  const double checkerBefore = HeapBytes();
  KeyedFileCheck check(file, cost, input.size());
  const std::vector<KeyedFileCheck::Key> keys = check.Keys(uint(qHash(input)));
  const double checkerHeap = HeapBytes() - checkerBefore;
  for (const KeyedFileCheck::Key& k : keys) {
    check.Look(k);
    // The index the first lookup builds; what many lookups build besides is
    // held after the walks.
    if (&k == &keys.front() && heapBefore > 0) cost.CheckHeap(HeapBytes() - heapBefore - checkerHeap);
  }
  // The groups of keys from the top, the middle and the end of the file.
  QStringList groups;
  for (const KeyedFileCheck::Key& k : keys)
    if (k.index >= 0 && !groups.contains(k.key)) groups.push_back(k.key);
  for (int i : {0, 1, int(groups.size()) / 2, int(groups.size()) - 1})
    if (i >= 0 && i < groups.size()) check.WalkGroup(groups[i]);
  if (heapBefore > 0) cost.CheckHeap(HeapBytes() - heapBefore - checkerHeap);
  check.Append(file.Lines.Count() > 0 ? file.Lines.Get(0) : String("x"));
  check.ChangeBehindTheFilesBack(keys);
  if (cost([&] { return file.Save("output.txt", 1); }) != 1) Finding("keyed line file: the save failed");
  cost.CheckTime();
}

// Computation and change handling are on again whatever the reader met.
inline void RequireSettled(const TForm1& form, const char* reader) {
  if (form.CalcEnabled != 1 || Global.SuppressChange != 0)
    Finding(QString("%1 left computation %2 and change suppression %3").arg(reader).arg(form.CalcEnabled).arg(Global.SuppressChange));
}

// The window's "Načíst ze souboru" clicked: the caller's dialogs answer the
// open dialog with the file to open.
inline void OpenThroughWindow(TForm1& form) {
  QTest::mouseClick(form.Get<TSpeedButton>("SpeedButton64").Button(), Qt::LeftButton);
}

// A calculation as the program saves it, a deal in every variant of financial
// leasing, written by the program's own save; the window is reset afterwards.
inline QByteArray SavedCalculation(TForm1& form) {
  GUIMAN& r = *form.InputRegistry;
  Global.SuppressChange = 1;
  r.SetText("Predmet", INPUTGROUP_COMMON, "Traktor Žluťoučký kůň");
  r.SetText("PcMp", INPUTGROUP_COMMON, "1 500 000");
  const char* const counts[3] = {"36", "48", "60"};
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    r.SetText("NumSpl", v, counts[v]);
    for (int a = 1; a <= ALTERNATIVE_COUNT; ++a) {
      r.SetText("Ak" + String::number(a), v, String::number(5 * a + v) + ",00");
      r.SetText("Vus" + String::number(a), v, String::number(3 + a) + ",50");
    }
  }
  Global.SuppressChange = 0;
  RecomputeAll(form);
  QByteArray bytes;
  if (SaveCalculation(form, "saved.dkv") == 1) {
    QFile saved("saved.dkv");
    if (saved.open(QIODevice::ReadOnly)) bytes = saved.readAll();
  }
  if (bytes.isEmpty()) Finding("the program's own save of a calculation wrote nothing");
  form.ResetAll();
  return bytes;
}

// A calculation file up to the window's figures: the checks, every line into
// the window's controls and records, every variant computed, on the master
// data the window holds (the shipped file).
inline void ReadCalculationInput(TForm1& form, const QByteArray& input) {
  WriteBytes("input.dkv", input);
  ReaderCost cost("calculation file", input.size());
  cost([&] {
    IDFILE file;
    if (!CheckCalculationFile("input.dkv", file)) return;
    LoadCheckedCalculation(form, file);
    RecomputeAll(form);
  });
  RequireSettled(form, "the calculation file");
  cost.CheckTime();
}

// Master data as the program meets it opening a calculation: a well-formed
// calculation file opened through the window, whose reset reads the input as
// param.ini before the calculation is put on it and computed.
inline void ReadMasterDataInput(TForm1& form, const QByteArray& input) {
  Global.ParamFile = "param.ini";
  WriteBytes("param.ini", input);
  ReaderCost cost("master data", input.size());
  cost([&] { OpenThroughWindow(form); });
  RequireSettled(form, "the master data");
  cost.CheckTime();
}

// Master data as the master-data editor reads it when it opens, beside the
// well-formed calculation the window holds.
inline void ReadEditorInput(TFINI& editor, const QByteArray& input) {
  Global.ParamFile = "param.ini";
  WriteBytes("param.ini", input);
  ReaderCost cost("master-data editor", input.size());
  cost([&] { editor.FormShow(nullptr); });
  cost.CheckTime();
}

// The whole window after reading: the input opened as a calculation file
// through the window, on the shipped master data, from the state of a fresh
// window.
inline void LoadArbitraryInput(TForm1& form, const QByteArray& input) {
  Global.ParamFile = "param.ini";
  form.ResetAll();
  WriteBytes("input.dkv", input);
  ReaderCost cost("opened calculation", input.size());
  cost([&] { OpenThroughWindow(form); });
  RequireSettled(form, "the opened calculation");
  cost.CheckTime();
}
