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

// What a Czech keyboard types beyond ASCII: every accented letter, capital
// and small, and the marks and quotes it offers.
const char* const kKeyboard = "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž§°´ˇ¨„“–€";

TEST(TextFileTest, EveryCzechTextTheProgramSavesReadsBackAsSaved) {
  // Windows-1250 bytes of such texts are often valid UTF-8: "VÝŠKA" holds DD 8A,
  // which UTF-8 reads as U+074A; "ÚŽ" is DA 8E (U+068E), "čšť" E8 9A 9D (U+869D).
  for (const char* valid : {"VÝŠKA 12 m", "ÚŽ", "čšť"}) EXPECT_TRUE(EncodeWindows1250(String::fromUtf8(valid)).isValidUtf8());
  QTemporaryDir dir;
  const QString path = dir.filePath("calc.dkv");
  for (const char* subject : {"VÝŠKA 12 m", "ÚŽ", "ČŠŤ", "čšť", "ÝŠ", "ĚŽ", "ŘŤ", "ÓŽ"}) {
    const String line = "COM-1#" + String::fromUtf8(subject) + ";";
    TStringList{line}.SaveToFile(path);
    TStringList back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.ToQStringList(), QStringList{line}) << subject;
  }
  // Every two and three of the keyboard's characters in a row, alone in a
  // file as a short subject is, decoded from the bytes a save writes.
  const String keys = String::fromUtf8(kKeyboard);
  int wrong = 0;
  for (QChar a : keys)
    for (QChar b : keys)
      for (const String& text : {String(a) + b, String(a) + b + "1", String(a) + b + "A"}) {
        TStringList back;
        back.LoadFromBytes(EncodeWindows1250(text + "\r\n"));
        if (back.ToQStringList() != QStringList{text}) ADD_FAILURE() << text.toStdString() << " #" << ++wrong;
      }
  for (QChar a : keys)
    for (QChar b : keys)
      for (QChar c : keys) {
        const String text = String(a) + b + c;
        TStringList back;
        back.LoadFromBytes(EncodeWindows1250(text));
        if (back.ToQStringList() != QStringList{text}) ADD_FAILURE() << text.toStdString() << " #" << ++wrong;
      }
}

TEST(TextFileTest, UnsavedUtf8AndAStrayByteOrderMarkReadRight) {
  const String czech = String::fromUtf8(kCzech);
  const String height = String::fromUtf8("VÝŠKA 12 m");
  const QByteArray bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    QByteArray bytes;
    String text;
  };
  const Case cases[] = {
      {"UTF-8", czech.toUtf8() + "\r\n", czech},
      {"UTF-8 with a byte-order mark", bom + czech.toUtf8() + "\r\n", czech},
      {"UTF-8 of bytes that are UTF-8 in Windows-1250 too", height.toUtf8(), height},
      {"UTF-8 of the keyboard's characters", String::fromUtf8(kKeyboard).toUtf8(), String::fromUtf8(kKeyboard)},
      {"Windows-1250 after a byte-order mark", bom + EncodeWindows1250(czech) + "\r\n", czech},
      {"Windows-1250 that is UTF-8 after a byte-order mark", bom + EncodeWindows1250(height), height},
      {"a byte-order mark alone", bom, String()},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath("param.ini");
  for (const Case& c : cases) {
    WriteAll(path, c.bytes);
    TStringList l;
    l.LoadFromFile(path);
    EXPECT_EQ(l.ToQStringList(), c.text.isEmpty() ? QStringList() : QStringList{c.text}) << c.what;
  }
}

// The encoding is the whole file's: a line that only one of the two reads
// right decides for the lines before it, whose bytes both would read.
TEST(TextFileTest, ALaterLineDecidesTheEncodingOfTheLinesBeforeIt) {
  // C3 A9 is "é" in UTF-8 and "Ă©" in Windows-1250, both Windows-1250's
  // characters; DD 8A ("ÝŠ" in Windows-1250) is U+074A in UTF-8, which it lacks.
  const QStringList windows1250 = {"COM-1#" + String::fromUtf8("Ă©") + ";", "COM-2#" + String::fromUtf8("VÝŠKA 12 m") + ";"};
  const QStringList utf8 = {"COM-1#" + String::fromUtf8("é") + ";", "COM-2#" + String::fromUtf8("VÝŠKA 12 m") + ";"};
  ASSERT_EQ(EncodeWindows1250(windows1250[0]), utf8[0].toUtf8());
  struct Case {
    const char* what;
    QByteArray bytes;
    QStringList lines;
  };
  const Case cases[] = {
      {"Windows-1250", EncodeWindows1250(windows1250.join("\r\n") + "\r\n"), windows1250},
      {"Windows-1250 with lone CRs", EncodeWindows1250(windows1250.join("\r")), windows1250},
      {"UTF-8", (utf8.join("\n") + "\n").toUtf8(), utf8},
  };
  for (const Case& c : cases) {
    TStringList l{"old"};
    l.LoadFromBytes(c.bytes);
    EXPECT_EQ(l.ToQStringList(), c.lines) << c.what;
  }
}

TEST(TextFileTest, AFileInAnEncodingTheProgramCannotReadIsRefusedAndNothingIsRead) {
  const String text = String::fromUtf8("STP-1#1;\r\nPOSK-1#Čáp;\r\n");
  auto utf16 = [&](QSysInfo::Endian order, bool bom) {
    QByteArray out = bom ? (order == QSysInfo::LittleEndian ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (QChar c : text) {
      const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
      out += order == QSysInfo::LittleEndian ? QByteArray(1, lo) + hi : QByteArray(1, hi) + lo;
    }
    return out;
  };
  auto utf32 = [&](bool bom) {
    QByteArray out = bom ? QByteArray("\xFF\xFE\0\0", 4) : QByteArray();
    for (QChar c : text) out += QByteArray(1, char(c.unicode() & 0xFF)) + char(c.unicode() >> 8) + QByteArray(2, '\0');
    return out;
  };
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* encoding;
  };
  const Case cases[] = {
      {"UTF-16 LE with its mark", utf16(QSysInfo::LittleEndian, true), "UTF-16"},
      {"UTF-16 BE with its mark", utf16(QSysInfo::BigEndian, true), "UTF-16"},
      {"UTF-16 LE without", utf16(QSysInfo::LittleEndian, false), "UTF-16"},
      {"UTF-16 BE without", utf16(QSysInfo::BigEndian, false), "UTF-16"},
      {"UTF-32 with its mark", utf32(true), "UTF-32"},
      {"UTF-32 without", utf32(false), "UTF-32"},
      {"a NUL in text", QByteArray("STP-1#1;\0\r\n", 11), ""},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath("param.ini");
  for (const Case& c : cases) {
    WriteAll(path, c.bytes);
    TStringList l{"kept"};
    try {
      l.LoadFromFile(path);
      ADD_FAILURE() << c.what << " was read";
    } catch (const EEncodingError& e) {
      EXPECT_EQ(e.Encoding(), c.encoding) << c.what;
      EXPECT_TRUE(e.Message().startsWith("Soubor \"" + path + "\" ")) << c.what;
    }
    EXPECT_EQ(l.ToQStringList(), QStringList{"kept"}) << c.what;
  }
  try {
    TStringList().LoadFromBytes(utf16(QSysInfo::LittleEndian, true), "param.ini");
  } catch (const EEncodingError& e) {
    EXPECT_EQ(e.Message(), String::fromUtf8("Soubor \"param.ini\" je uložen v kódování UTF-16, které program neumí přečíst."));
  }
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

// Lines put, inserted and deleted anywhere in a loaded list, longer, shorter
// and empty, leave every other line as it was; a copy taken before keeps the
// lines as they were loaded.
TEST(StringListTest, EditsAnywhereKeepTheOtherLinesAndCopiesKeepTheirOwn) {
  TStringList l;
  l.LoadFromBytes("DPH-1#Bez dan\xec;0;\r\nMEN-1#CZK;\r\n\r\nSTP#1;\r\n");
  const TStringList loaded = l;
  QStringList expected = {"DPH-1#Bez daně;0;", "MEN-1#CZK;", "", "STP#1;"};
  const struct {
    char op;  // 'p' put, 'i' insert, 'd' delete, 'a' add
    int at;
    const char* text;
  } edits[] = {{'p', 1, "MEN-1#CZK;EUR;USD;"}, {'p', 0, "D"}, {'i', 0, "první"}, {'i', 5, "poslední"},
               {'i', 3, ""},                  {'d', 2, ""},  {'p', 2, ""},      {'a', 0, "ŽŠČ#ř;"},
               {'d', 0, ""},                  {'d', 5, ""},  {'i', 2, "uprostřed"}};
  for (const auto& e : edits) {
    SCOPED_TRACE(std::string(1, e.op) + " " + std::to_string(e.at));
    const String text = String::fromUtf8(e.text);
    switch (e.op) {
      case 'p': l.Put(e.at, text), expected[e.at] = text; break;
      case 'i': l.Insert(e.at, text), expected.insert(e.at, text); break;
      case 'd': l.Delete(e.at), expected.removeAt(e.at); break;
      case 'a': l.Add(text), expected.append(text); break;
    }
    EXPECT_EQ(l.ToQStringList(), expected);
    for (int i = 0; i < l.Count(); ++i) EXPECT_EQ(l.At(i), expected[i]);
  }
  EXPECT_EQ(loaded.ToQStringList(), (QStringList{"DPH-1#Bez daně;0;", "MEN-1#CZK;", "", "STP#1;"}));
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(loaded.Count(), 4);
}

}  // namespace
