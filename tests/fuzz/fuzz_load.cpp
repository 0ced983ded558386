// libFuzzer target: arbitrary bytes as a calculation file and as master data.
// Built and run by run.sh beside it, not by the test build.
#include "fuzz/load_input.h"

#include "platform/gui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// Every dialog is answered at once with its first button; nothing waits.
class AnsweringDialogs : public DialogService {
 public:
  int Message(const MessageRequest& r) override {
    if (r.Buttons & mbYes) return mrYes;
    return r.Buttons & mbOK ? mrOk : mrCancel;
  }
  int ShowModal(TForm&) override { return mrCancel; }
  bool ChooseFile(FileDialogRequest&) override { return false; }
  int Launch(const LaunchRequest&) override { return 42; }
};

struct Harness {
  Harness() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(argc, argv);
    InitFormatSettings();
    FormatSettings.DecimalSeparator = ',';
    SetDialogService(&dialogs);
    QDir::setCurrent(dir.path());
    QFile good(QString(ZEP_RESOURCES) + "/param.ini");
    if (!good.open(QIODevice::ReadOnly)) std::abort();
    goodParam = good.readAll();
    WriteBytes("param.ini", goodParam);
    form = new TForm1(nullptr);
    form->Show();
  }
  int argc = 1;
  char name[10] = "fuzz_load";
  char* argv[2] = {name, nullptr};
  QApplication* app;
  QTemporaryDir dir;
  AnsweringDialogs dialogs;
  QByteArray goodParam;
  TForm1* form;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Lives for the whole run, as the program's one window does.
  static Harness* harness = new Harness;
  LoadArbitraryInput(*harness->form, QByteArray(reinterpret_cast<const char*>(data), int(size)), harness->goodParam);
  return 0;
}
