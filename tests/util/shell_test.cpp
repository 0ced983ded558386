#include "util/fdman.h"
#include "util/shell.h"

#include "platform/gui/controls.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(Fdman, WithBackslashEndsInTheFolderSeparatorOnce) {
  FDMAN f;
  const String sep = QDir::separator();
  EXPECT_EQ(f.WithBackslash("/srv/data"), "/srv/data" + sep);
  EXPECT_EQ(f.WithBackslash("/srv/data" + sep), "/srv/data" + sep);
  EXPECT_EQ(f.WithBackslash(""), "");
}

TEST(Fdman, CreateFolderMakesEveryMissingParent) {
  QTemporaryDir dir;
  FDMAN f;
  const String deep = dir.filePath("a/b/c");
  EXPECT_EQ(f.CreateFolder(deep), 1);
  EXPECT_TRUE(QFileInfo(deep).isDir());
  EXPECT_EQ(f.CreateFolder(deep), 1);
  EXPECT_EQ(f.CreateFolder(""), 0);
  // A file in the way: the folder cannot be made, and that is not told.
  QFile blocker(dir.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_EQ(f.CreateFolder(dir.filePath("file/sub")), 1);
  EXPECT_FALSE(QFileInfo(dir.filePath("file/sub")).exists());
}

// Scripted messages with the desktop's real launcher.
class RealLauncher : public ScriptedDialogs {
 public:
  int Launch(const LaunchRequest& r) override {
    requests.push_back(r);
    return DesktopDialogs().Launch(r);
  }
  std::vector<LaunchRequest> requests;
};

TEST(ShellOpen, AMissingFileGivesTheNotFoundText) {
  RealLauncher dialogs;
  QTemporaryDir dir;
  const String missing = dir.filePath("nothing.html");
  dialogs.ExpectMessage(DialogKind::MessageDlg,
                        "Dokument nelze otevřít:\n" + missing + "\nThe specified file was not found.", mrOk, mtError,
                        mbOK);
  EXPECT_EQ(ShellOpen(missing, "", SHOWMODE_NORMAL, 1, nullptr, 0), "The specified file was not found.");
  EXPECT_TRUE(dialogs.AllMet());
  // Without the error display the text only comes back.
  EXPECT_EQ(ShellOpen(missing, "", SHOWMODE_NORMAL, 0, nullptr, 0), "The specified file was not found.");
  EXPECT_EQ(ShellOpen(dir.filePath("no/folder/x.html"), "", SHOWMODE_NORMAL, 0, nullptr, 0),
            "The specified path was not found.");
}

TEST(ShellOpen, WaitsForTheStartedProgramWithTheBarInMarquee) {
  RealLauncher dialogs;
  TProgressBar bar(nullptr);
  std::vector<TProgressBarStyle> seenWhileWaiting;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] { seenWhileWaiting.push_back(bar.Style()); });
  probe.start(20);

  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(ShellStart("/bin/sleep", "0.3", SHOWMODE_NORMAL, 1, &bar, 1), "Ready");
  EXPECT_GE(clock.elapsed(), 250);
  ASSERT_FALSE(seenWhileWaiting.empty());
  for (TProgressBarStyle s : seenWhileWaiting) EXPECT_EQ(s, pbstMarquee);
  EXPECT_EQ(bar.Style(), pbstNormal);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(dialogs.requests[0].Wait);
  EXPECT_TRUE(dialogs.requests[0].Program);
}

// A desktop opener of our own on the path: it notes what it was asked to
// open and ends with the given code.
class FakeOpener {
 public:
  explicit FakeOpener(int exitCode) : path_(qgetenv("PATH")) {
    const String script = dir_.filePath("xdg-open");
    QFile f(script);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("#!/bin/sh\necho \"$1\" >> '%1'\nexit %2\n").arg(Log()).arg(exitCode).toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    qputenv("PATH", (dir_.path() + ":").toUtf8() + path_);
  }
  ~FakeOpener() { qputenv("PATH", path_); }
  String Log() const { return dir_.filePath("opened.log"); }
  String Opened() const {
    QFile f(Log());
    return f.open(QIODevice::ReadOnly) ? String::fromUtf8(f.readAll()).trimmed() : String();
  }

 private:
  QTemporaryDir dir_;
  QByteArray path_;
};

TEST(ShellOpen, ADocumentWithTheExecutableBitIsOpenedNotRun) {
  QTemporaryDir dir;
  const String page = dir.filePath("index.html");
  const String ran = dir.filePath("ran");
  QFile f(page);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QString("#!/bin/sh\ntouch '%1'\n").arg(ran).toUtf8());
  f.close();
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner);

  RealLauncher dialogs;
  FakeOpener opener(0);
  EXPECT_EQ(ShellOpen(page, "", SHOWMODE_NORMAL, 1, nullptr, 0), "Ready");
  EXPECT_EQ(opener.Opened(), page);
  EXPECT_FALSE(QFile::exists(ran));
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_FALSE(dialogs.requests[0].Program);
}

TEST(ShellOpen, ADocumentWithoutAProgramToOpenItIsReportedWithItsPath) {
  QTemporaryDir dir;
  const String page = dir.filePath("index.html");
  QFile f(page);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  RealLauncher dialogs;
  FakeOpener opener(3);  // the opener's "no method available"
  const String text = " There is no application associated with the given file name extension. This error will also "
                      "be returned if you attempt to print a file that is not printable.";
  dialogs.ExpectMessage(DialogKind::MessageDlg, "Dokument nelze otevřít:\n" + page + "\n" + text.trimmed(), mrOk,
                        mtError, mbOK);
  EXPECT_EQ(ShellOpen(page, "", SHOWMODE_NORMAL, 1, nullptr, 0), text);
  EXPECT_TRUE(dialogs.AllMet());
  EXPECT_EQ(opener.Opened(), page);
}

TEST(ShellOpen, PassesTheRequestAndMapsEveryOutcome) {
  ScriptedDialogs dialogs;
  dialogs.ExpectLaunch("/help/index.html", 42);
  EXPECT_EQ(ShellOpen("/help/index.html", "-x", SHOWMODE_MAXIMIZED, 1, nullptr, 0), "Ready");
  ASSERT_EQ(dialogs.Launches().size(), 1u);
  const LaunchRequest r = dialogs.Launches()[0];
  EXPECT_EQ(r.Parameters, "-x");
  EXPECT_EQ(r.ShowMode, SHOWMODE_MAXIMIZED);
  EXPECT_FALSE(r.Wait);
  EXPECT_FALSE(r.Program);

  struct Case {
    int showMode;
    int sent;
  };
  for (Case c : {Case{7, SHOWMODE_HIDDEN}, Case{-1, SHOWMODE_HIDDEN}, Case{SHOWMODE_DEFAULT, SHOWMODE_DEFAULT}}) {
    dialogs.ExpectLaunch("doc", 33);
    EXPECT_EQ(ShellOpen("doc", "", c.showMode, 0, nullptr, 0), "Ready");
    EXPECT_EQ(dialogs.Launches().back().ShowMode, c.sent) << c.showMode;
  }

  struct Outcome {
    int code;
    const char* text;
  };
  const Outcome outcomes[] = {
      {0, "The operating system is out of memory or resources"},
      {3, "The specified path was not found."},
      {5, " The operating system denied access to the specified file."},
      {31, " There is no application associated with the given file name extension. This error will also be "
           "returned if you attempt to print a file that is not printable."},
      {32, " The specified dynamic-link library (DLL) was not found."},
  };
  for (const Outcome& o : outcomes) {
    dialogs.ExpectLaunch("prog", o.code);
    dialogs.ExpectMessage(DialogKind::MessageDlg, o.text, mrOk, mtError, mbOK);
    EXPECT_EQ(ShellStart("prog", "", SHOWMODE_NORMAL, 1, nullptr, 1), o.text) << o.code;
    EXPECT_TRUE(dialogs.Launches().back().Program);
  }
  EXPECT_TRUE(dialogs.AllMet());
}

}  // namespace
