// One arbitrary input through the loaders of the main window: as the master
// data "param.ini" and as a calculation file, then the window is reset on
// good master data, so that every input starts from the same state.
#pragma once

#include "model/filehd.h"
#include "model/glob.h"
#include "model/pseting.h"
#include "ui/main.h"

#include <QByteArray>
#include <QFile>

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

// Runs in the folder the window started in; goodParam is the master data to return to.
inline void LoadArbitraryInput(TForm1& form, const QByteArray& input, const QByteArray& goodParam) {
  Global.ParamFile = "param.ini";
  WriteBytes("param.ini", input);
  LoadMasterData(form);
  WriteBytes("input.dkv", input);
  LoadCalculation(form, "input.dkv");
  WriteBytes("param.ini", goodParam);
  form.ResetAll();
}
