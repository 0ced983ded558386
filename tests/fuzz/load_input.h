// One arbitrary input through each reader of the program's files. The fuzz
// targets beside this header and the corpus replay of the test build share
// these routines, so that a kept input is replayed exactly as it was found.
#pragma once

#include "model/filehd.h"
#include "model/glob.h"
#include "model/iniset.h"
#include "model/pseting.h"
#include "ui/main.h"
#include "util/idfile.h"

#include <QByteArray>
#include <QFile>

#include <cstdlib>

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

// A broken promise of the keyed line file: stop, so that the fuzzer keeps the input.
inline void Require(bool holds) {
  if (!holds) std::abort();
}

// The keyed line file alone: lookups of the keys the input's own lines carry,
// then an append of each, which the next lookup must find as written.
inline void ReadKeyedLineInput(const QByteArray& input) {
  WriteBytes("input.txt", input);
  IDFILE file;
  try {
    Require(file.Load("input.txt", 0) == 1);
  } catch (const EEncodingError&) {
    // Refused whole, and only for bytes no text of the program's holds.
    Require(!UnreadableEncoding(input).isNull() && file.Lines.Count() == 0);
    return;
  }
  TStringList values;
  const int probes = std::min(file.Lines.Count(), 8);
  for (int i = 0; i < probes; ++i) {
    const String line = file.Lines.Get(i);
    const String keyPart = line.left(line.indexOf(file.KeySeparator));
    const int dash = int(keyPart.lastIndexOf(file.IndexSeparator));
    bool numbered = false;
    const int index = dash > 0 ? keyPart.mid(dash + 1).toInt(&numbered) : -1;
    const String key = numbered ? keyPart.left(dash) : keyPart;
    for (int item = 0; item <= 3; ++item) file.GetValue(key, item, numbered ? index : -1);
    if (file.GetList(key, &values, numbered ? index : -1)) Require(values[0] == file.GetValue(key, 1, numbered ? index : -1));
  }
  // A fresh key, absent from every line, finds the line just appended.
  const String fresh = "ZZFRESHKEY";
  const String value = probes > 0 ? file.Lines.Get(0) : String("x");
  if (file.GetValue(fresh, 0, 7) == file.ErrorText) {
    file.AddValue(fresh, value, 7);
    String stored = value;
    stored.replace(";", ",").replace("#", " ").replace("\r", " ").replace("\n", " ");
    Require(file.GetValue(fresh, 0, 7) == stored);
  }
  values.Clear();
  values.Add(value);
  file.AddList(fresh, &values, 8);
  Require(file.Save("output.txt", 1) == 1);
}

// A calculation file up to the window: the checks, then every line into the
// window's controls and records, without showing or computing the result.
inline void ReadCalculationInput(TForm1& form, const QByteArray& input) {
  WriteBytes("input.dkv", input);
  IDFILE file;
  if (CheckCalculationFile("input.dkv", file)) ReadCalculationLines(form, file);
  Require(form.CalcEnabled == 1 && Global.SuppressChange == 0);
}

// Master data as the main window loads it.
inline void ReadMasterDataInput(TForm1& form, const QByteArray& input) {
  Global.ParamFile = "param.ini";
  WriteBytes("param.ini", input);
  LoadMasterData(form);
}

// Master data as the master-data editor reads it when it opens.
inline void ReadEditorInput(TFINI& editor, const QByteArray& input) {
  Global.ParamFile = "param.ini";
  WriteBytes("param.ini", input);
  editor.FormShow(nullptr);
}

// The whole path after reading: the input as master data and as a
// calculation file, then the window is reset on good master data, so that
// every input starts from the same state.
inline void LoadArbitraryInput(TForm1& form, const QByteArray& input, const QByteArray& goodParam) {
  Global.ParamFile = "param.ini";
  WriteBytes("param.ini", input);
  LoadMasterData(form);
  WriteBytes("input.dkv", input);
  LoadCalculation(form, "input.dkv");
  WriteBytes("param.ini", goodParam);
  form.ResetAll();
}
