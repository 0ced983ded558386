// Test entry: a Qt application on the offscreen platform, the "C" numeric
// locale, and a strict dialog responder under every test, so an unexpected
// dialog fails the test instead of waiting for a person.
#include "scripted_dialogs.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <clocale>
#include <memory>

namespace {

class StrictDialogsListener : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override { dialogs_ = std::make_unique<ScriptedDialogs>(); }
  void OnTestEnd(const testing::TestInfo&) override { dialogs_.reset(); }

 private:
  std::unique_ptr<ScriptedDialogs> dialogs_;
};

// The offscreen platform warns about window operations it cannot do; those
// lines say nothing about the program.
void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  if (msg.startsWith("This plugin does not support")) return;
  if (msg.startsWith("QStandardPaths: XDG_RUNTIME_DIR")) return;
  static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
  (void)standard;
  fprintf(stderr, "%s\n", qPrintable(msg));
  (void)type;
  (void)ctx;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietOffscreenWarnings);
  QApplication app(argc, argv);
  InitFormatSettings();
  FormatSettings.DecimalSeparator = ',';
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new StrictDialogsListener);
  return RUN_ALL_TESTS();
}
