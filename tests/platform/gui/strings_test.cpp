// Text files: the encodings read and written, line ends, and saves that
// replace a file atomically or leave it whole.
#include "platform/gui/strings.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

const char* const kCzech = "Předmět: žluťoučký kůň úpěl ďábelské ódy";

TEST(TextFileTest, SavesWindows1250WithCrLfAndReadsItBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath("param.ini");
  TStringList l{String::fromUtf8(kCzech), "DPH-1#21;", ""};
  l.SaveToFile(path);
  const QByteArray bytes = ReadAll(path);
  EXPECT_TRUE(bytes.endsWith("DPH-1#21;\r\n\r\n"));
  EXPECT_TRUE(bytes.startsWith("P\xF8" "edm\xEC" "t: \x9Elu\x9Do"));  // ř ě ž ť in Windows-1250
  TStringList back;
  back.LoadFromFile(path);
  ASSERT_EQ(back.Count(), 3);
  EXPECT_EQ(back[0], String::fromUtf8(kCzech));
  EXPECT_EQ(back[1], "DPH-1#21;");
  EXPECT_EQ(back[2], "");
}

TEST(TextFileTest, ReadsUtf8WhenTheBytesAreValidUtf8) {
  QTemporaryDir dir;
  const QString path = dir.filePath("u.txt");
  WriteAll(path, QByteArray(kCzech) + "\n");
  TStringList l;
  l.LoadFromFile(path);
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l[0], String::fromUtf8(kCzech));
}

TEST(TextFileTest, LineEndsNeverLeaveACarriageReturnInALine) {
  struct Case {
    QByteArray bytes;
    QStringList lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\r\n", {"a", ""}},
      {"a\n\r", {"a", ""}},
      {"a\n\n", {"a", ""}},
      {"x\r\r\ry\n", {"x", "", "", "y"}},
      {"\r", {""}},
      {"\n", {""}},
      {"", {}},
      // A line of lone CRs far from any LF is cut in one pass, not one search per CR.
      {QByteArray(300000, '\r') + "\n", QStringList(300000, QString(""))},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const QString path = dir.filePath("l.txt");
    WriteAll(path, c.bytes);
    TStringList l;
    l.LoadFromFile(path);
    EXPECT_EQ(l.ToQStringList(), c.lines) << c.bytes.left(40).toStdString();
  }
}

TEST(TextFileTest, CharactersWindows1250LacksBecomeQuestionMarks) {
  EXPECT_EQ(EncodeWindows1250(String::fromUtf8("a€b✓c")), QByteArray("a\x80" "b?c"));
}

TEST(TextFileTest, FailedSaveLeavesTheOldFileWholeAndReportsIt) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  QTemporaryDir dir;
  const QString path = dir.filePath("param.ini");
  WriteAll(path, "STP-0#7;\r\n");
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  TStringList l{"STP-0#8;"};
  EXPECT_THROW(l.SaveToFile(path), EFCreateError);
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(ReadAll(path), QByteArray("STP-0#7;\r\n"));
}

TEST(TextFileTest, SaveThatRunsOutOfSpaceLeavesTheOldFileWhole) {
  // A file-size limit makes the write fail halfway, as a full disk does.
  QTemporaryDir dir;
  const QString path = dir.filePath("calc.dkv");
  WriteAll(path, "COMPRTDAT-1#1;\r\n");
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  TStringList big;
  for (int i = 0; i < 1000; ++i) big.Add("Predmet#" + String(40, 'x') + ";");
  EXPECT_THROW(big.SaveToFile(path), EFCreateError);
  // Just above the limit: a write that is cut short by a few bytes.
  TStringList justOver;
  justOver.Add(String(4100, 'y'));
  EXPECT_THROW(justOver.SaveToFile(path), EFCreateError);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(ReadAll(path), QByteArray("COMPRTDAT-1#1;\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"calc.dkv"});
}

TEST(TextFileTest, SaveIntoAMissingFolderFailsAndWritingOverAFolderFails) {
  QTemporaryDir dir;
  TStringList l{"x"};
  EXPECT_THROW(l.SaveToFile(dir.filePath("missing/param.ini")), EFCreateError);
  QDir(dir.path()).mkdir("taken");
  String error;
  EXPECT_FALSE(WriteFileAtomically(dir.filePath("taken"), "x", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(dir.filePath("taken")).isDir());
}

TEST(TextFileTest, SaveReplacesAtomicallyLeavingNoTemporaryFiles) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.dkv");
  WriteAll(path, "old\r\n");
  TStringList{"new"}.SaveToFile(path);
  EXPECT_EQ(ReadAll(path), QByteArray("new\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.dkv"});
}

TEST(TextFileTest, LoadingAMissingFileRaises) {
  TStringList l{"kept"};
  EXPECT_THROW(l.LoadFromFile("/nonexistent/param.ini"), EFOpenError);
  EXPECT_EQ(l.Count(), 1);
}

TEST(StringListTest, TextJoinsWithCrLfAndListsCheckTheirIndexes) {
  TStringList l;
  l.SetText("a\r\nb\nc");
  EXPECT_EQ(l.Text(), "a\r\nb\r\nc\r\n");
  EXPECT_THROW(l.Get(3), ERangeError);
  EXPECT_THROW(l.Delete(-1), ERangeError);
  EXPECT_EQ(l.IndexOf("B"), 1);
}

}  // namespace
