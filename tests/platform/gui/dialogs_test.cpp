// The dialog seam: every message, file dialog and launch passes through one
// service; the scripted responder fails on anything unexpected.
#include "platform/gui/dialogs.h"
#include "platform/gui/forms.h"

#include "support/scripted_dialogs.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(DialogsTest, MessagesCarryKindCaptionTextIconAndButtons) {
  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, "Pronulovat pořizovací cenu ?", mrNo, mtConfirmation, mbYesNo)
      .ExpectMessage(DialogKind::ShowMessage, "Chyba numerického řetězce", mrOk, mtCustom, mbOK, "ZEP")
      .ExpectMessage(DialogKind::MessageBox, "CAnul - zůstatková hodnota je záporná", IDOK, mtError, mbOK, "Chyba");
  EXPECT_EQ(MessageDlg("Pronulovat pořizovací cenu ?", mtConfirmation, mbYesNo), mrNo);
  ShowMessage("Chyba numerického řetězce");
  EXPECT_EQ(Application()->MessageBox("CAnul - zůstatková hodnota je záporná", "Chyba", MB_OK | MB_ICONERROR), IDOK);
  EXPECT_TRUE(d.AllMet());
}

void ExpectWithoutDialog() {
  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, "never shown", mrOk);
}

void ExpectOneTextShowAnother() {
  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, "one text", mrOk);
  MessageDlg("another text", mtWarning, mbOK);
}

TEST(DialogsTest, UnexpectedAndUnmetDialogsFailTheTest) {
  EXPECT_NONFATAL_FAILURE(ShowMessage("nobody expects this"), "unexpected dialog");
  EXPECT_NONFATAL_FAILURE(ExpectWithoutDialog(), "never appeared");
  EXPECT_NONFATAL_FAILURE(ExpectOneTextShowAnother(), "another text");
}

TEST(DialogsTest, FileDialogsReturnTheChoiceAndAddTheDefaultExtension) {
  ScriptedDialogs d;
  d.ExpectFileDialog(true, "/tmp/nabidka", [](const FileDialogRequest& r) {
     EXPECT_EQ(r.InitialDir, "/data");
     EXPECT_EQ(r.DefaultExt, "dkv");
   }).ExpectFileDialog(false, "");
  TSaveDialog save;
  save.InitialDir = "/data";
  save.DefaultExt = "dkv";
  save.Filter = "DKV files (*.dkv)|*.dkv;*.DKV";
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, "/tmp/nabidka.dkv");
  TOpenDialog open;
  EXPECT_FALSE(open.Execute());
}

TEST(DialogsTest, FilterTranslatesToQtForm) {
  EXPECT_EQ(QtFileFilter("DKV files (*.dkv)|*.dkv;*.DKV"), "DKV files (*.dkv *.DKV)");
  EXPECT_EQ(QtFileFilter("A|*.a|B|*.b"), "A (*.a);;B (*.b)");
}

TEST(DialogsTest, DesktopLaunchReportsMissingFilesWithoutStartingAnything) {
  DesktopDialogs desktop;
  QTemporaryDir dir;
  LaunchRequest r;
  r.File = dir.filePath("missing.html");
  EXPECT_EQ(desktop.Launch(r), 2);
  r.File = dir.filePath("no/such/folder/page.html");
  EXPECT_EQ(desktop.Launch(r), 3);
}

TEST(DialogsTest, DesktopLaunchWaitsForAStartedProgram) {
  DesktopDialogs desktop;
  LaunchRequest r;
  r.File = "/bin/sleep";
  r.Parameters = "0.2";
  r.Wait = true;
  r.Program = true;
  std::vector<bool> states;
  r.WaitState = [&](bool waiting) { states.push_back(waiting); };
  QElapsedTimer t;
  t.start();
  EXPECT_GT(desktop.Launch(r), 32);
  EXPECT_GE(t.elapsed(), 150);
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

}  // namespace
