// What every fuzz target needs once per run: the Qt application, a folder of
// its own holding good master data, dialogs that answer at once, and the
// window a reader fills.
#pragma once

#include "fuzz/load_input.h"

#include "platform/gui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

// Every dialog is answered at once with its first button, a file dialog with
// the file set to open; nothing waits.
class AnsweringDialogs : public DialogService {
 public:
  String OpenPath;
  int Message(const MessageRequest& r) override {
    if (r.Buttons & mbYes) return mrYes;
    return r.Buttons & mbOK ? mrOk : mrCancel;
  }
  int ShowModal(TForm&) override { return mrCancel; }
  bool ChooseFile(FileDialogRequest& r) override {
    if (r.Save || OpenPath.isEmpty()) return false;
    r.FileName = OpenPath;
    return true;
  }
  int Launch(const LaunchRequest&) override { return 42; }
};

class FuzzHarness {
 public:
  FuzzHarness() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
    InitFormatSettings();
    FormatSettings.DecimalSeparator = ',';
    SetDialogService(&dialogs_);
    QDir::setCurrent(dir_.path());
    QFile good(QString(ZEP_RESOURCES) + "/param.ini");
    if (!good.open(QIODevice::ReadOnly)) std::abort();
    goodParam_ = good.readAll();
    RestoreParam();
  }

  // Lives for the whole run, as the program's one window does.
  static FuzzHarness& Get() {
    static FuzzHarness* harness = new FuzzHarness;
    return *harness;
  }

  TForm1& Form() {
    if (!form_) {
      Global.ParamFile = "param.ini";
      form_ = new TForm1(nullptr);
      form_->Show();
    }
    return *form_;
  }
  TFINI& Editor() {
    if (!editor_) editor_ = new TFINI(&Form());
    return *editor_;
  }
  const QByteArray& GoodParam() const { return goodParam_; }
  // A calculation the program saved, in "good.dkv".
  const QByteArray& GoodCalculation() {
    if (goodCalculation_.isEmpty()) {
      goodCalculation_ = SavedCalculation(Form());
      WriteBytes("good.dkv", goodCalculation_);
    }
    return goodCalculation_;
  }
  // The file the window's open dialog chooses.
  void OpenWith(const String& path) { dialogs_.OpenPath = QDir::current().absoluteFilePath(path); }
  void RestoreParam() { WriteBytes("param.ini", goodParam_); }

 private:
  // A folder in memory where there is one: the readers write files at every input.
  static QString Scratch() { return QDir("/dev/shm").exists() ? "/dev/shm/zep-fuzz-XXXXXX" : QString(); }

  int argc_ = 1;
  char name_[10] = "zep_fuzz";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
  QTemporaryDir dir_{Scratch()};
  AnsweringDialogs dialogs_;
  QByteArray goodParam_;
  QByteArray goodCalculation_;
  TForm1* form_ = nullptr;
  TFINI* editor_ = nullptr;
};

inline QByteArray InputBytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), int(size));
}
