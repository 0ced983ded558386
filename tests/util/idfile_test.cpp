#include "util/idfile.h"

#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

IDFILE WithLines(std::initializer_list<String> lines) {
  IDFILE f;
  for (const String& l : lines) f.Lines.Add(l);
  return f;
}

QStringList Items(const TStrings& list) { return list.ToQStringList(); }

TEST(IdFileLookup, TheFirstLineWhoseKeyPartContainsTheKeyWins) {
  IDFILE f = WithLines({"DPH-10#21;x;", "DPH-1#15;y;", "FLDPH-2#9;"});
  EXPECT_EQ(f.GetValue("DPH", 1, 1), "21");   // "DPH-10" stands first and contains "DPH-1"
  EXPECT_EQ(f.GetValue("DPH", 2, 10), "x");
  EXPECT_EQ(f.GetValue("DPH", 1, 2), "9");    // "FLDPH-2" contains "DPH-2"
  EXPECT_EQ(f.GetValue("dph", 1, 1), "Error");  // case-sensitive
  EXPECT_EQ(f.GetValue("DPH", 1, 3), "Error");
}

TEST(IdFileLookup, AKeyFindsItsLineWhateverTextTypeItComesIn) {
  IDFILE f = WithLines({"POPIS-1#a;", "ZÁPIS-12#b;", "ZÁPIS-1#c;"});
  EXPECT_EQ(f.GetValue("ZÁPIS", 1, 1), "b");  // UTF-8 literal; "ZÁPIS-12" contains "ZÁPIS-1"
  EXPECT_EQ(f.GetValue(QLatin1String("Z\xc1PIS"), 1, 12), "b");
  EXPECT_EQ(f.GetValue(String("ZÁPIS"), 1, 1), "b");
  EXPECT_EQ(f.GetValue(u"POPIS", 1, 1), "a");
  EXPECT_TRUE(f.HasExactLine("ZÁPIS", 12));
  EXPECT_TRUE(f.HasExactLine("ZÁPIS", 1));
  TStringList values{"old"};
  EXPECT_TRUE(f.GetExactList("ZÁPIS", &values, 12));
  EXPECT_EQ(Items(values), QStringList{"b"});
  EXPECT_TRUE(f.GetExactList("ZÁPIS", &values, 1));  // past "ZÁPIS-12", which stands first and only contains it
  EXPECT_EQ(Items(values), QStringList{"c"});
  EXPECT_TRUE(f.HasLine("PIS", 1));
  EXPECT_FALSE(f.HasExactLine("PIS", 1));
  EXPECT_FALSE(f.GetExactList("PIS", &values, 1));
  EXPECT_EQ(Items(values), QStringList{});
  EXPECT_FALSE(f.HasLine("ZAPIS", 1));
}

TEST(IdFileLookup, AValueNeverHijacksALookup) {
  IDFILE f = WithLines({"COM-3#STP;", "COM-7#NumSpl-1;", "NOTE#a DPH-1 b;", "STP-1#7;", "NumSpl-1#36;",
                        "DPH-1#21;"});
  EXPECT_EQ(f.GetValue("STP", 0, -1), "7");
  EXPECT_EQ(f.GetValue("NumSpl", 0, 1), "36");
  EXPECT_EQ(f.GetValue("DPH", 1, 1), "21");
}

TEST(IdFileLookup, ItemsOfTheValueText) {
  // Lines set by hand can hold CR LF; the first of the line and then the
  // first of its values are taken out before splitting.
  IDFILE f = WithLines({"K#abc", "L#a;b;", "M#", "N", "P#;x;", "Q#a;;b;", "R#a\r\nb;c;", "S#x\r\ny\r\nz;w;"});
  struct Case {
    const char* key;
    int item;
    const char* value;
  };
  const Case cases[] = {
      {"K", 0, "abc"}, {"K", 1, "abc"}, {"K", 2, "Error"}, {"L", 0, "a"},     {"L", -5, "a"}, {"L", 2, "b"},
      {"L", 3, "Error"}, {"M", 0, "Error"}, {"N", 0, "Error"}, {"P", 0, ""},  {"Q", 2, ""},   {"Q", 3, "b"},
      {"R", 0, "ab"}, {"R", 2, "c"}, {"S", 0, "xyz"}, {"S", 2, "w"}, {"Z", 0, "Error"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.GetValue(c.key, c.item, -1), c.value) << c.key << " " << c.item;
}

TEST(IdFileLookup, LookupsFollowEveryChangeOfTheLines) {
  IDFILE f = WithLines({"DPH-1#21;", "MEN-1#CZK;"});
  EXPECT_EQ(f.GetValue("DPH", 0, 1), "21");
  // The master-data editor edits the lines directly.
  f.Lines.Insert(0, "FLDPH-1#0;");
  EXPECT_EQ(f.GetValue("DPH", 0, 1), "0");
  f.Lines.Put(0, "X#1;");
  EXPECT_EQ(f.GetValue("DPH", 0, 1), "21");
  f.Lines.Delete(1);
  EXPECT_EQ(f.GetValue("DPH", 0, 1), "Error");
  f.AddValue("DPH", "15", 1);
  f.AddValue("DPH", "10", 1);
  EXPECT_EQ(f.GetValue("DPH", 0, 1), "15");
  TStringList values{"EUR"};
  EXPECT_FALSE(f.AddList("MEN", &values, 1));
  f.Lines = TStringList{"MEN-1#USD;"};
  EXPECT_EQ(f.GetValue("MEN", 0, 1), "USD");
  EXPECT_EQ(f.GetValue("DPH", 0, 1), "Error");
  f.Lines.Clear();
  EXPECT_EQ(f.GetValue("MEN", 0, 1), "Error");
}

TEST(IdFileLookup, LongKeyPartsKeepTheirPlaceInFileOrder) {
  const String longKey = "A" + String("x").repeated(40) + "MEN-1";
  EXPECT_EQ(WithLines({longKey + "#long;", "MEN-1#short;"}).GetValue("MEN", 0, 1), "long");
  EXPECT_EQ(WithLines({"MEN-1#short;", longKey + "#long;"}).GetValue("MEN", 0, 1), "short");
  EXPECT_EQ(WithLines({"MEN-2#short;", longKey + "#long;"}).GetValue("MEN", 0, 1), "long");
  EXPECT_EQ(WithLines({"MEN-2#short;", longKey + "#long;"}).GetValue(longKey, 0, -1), "long");
}

// The lookup rule worked out by hand: the first line whose key part (the
// text before its first "#") contains the key.
int FirstLineContaining(const QStringList& lines, const String& key) {
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].section('#', 0, 0).contains(key)) return i;
  return -1;
}

// Short files are searched and long ones mapped: both keep the rule, also
// across a file that grows from one to the other by appends, and for long key
// parts and keys that hold a "#".
TEST(IdFileLookup, ShortAndLongFilesFindTheSameFirstLine) {
  const String longKey = "A" + String("x").repeated(40) + "TOP-77";
  const QStringList keys = {"TOP-7", "TOP-77", "OP-1", "-1", "TOP", "T", "77", "XTOP-3", "TOP-3#",
                            "x#", "xx", longKey, "ABSENT", "P-12"};
  for (int count : {12, 2000}) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
      if (i == count / 2) lines << longKey + "#long;";
      lines << (i % 3 ? "TOP-" : "XTOP-") + String::number(i) + "#" + String::number(i) + ";";
    }
    lines << "#nokey;" << "NOSEP-1";
    IDFILE loaded;
    for (const String& l : lines) loaded.Lines.Add(l);
    IDFILE grown;
    for (const String& key : keys) {
      SCOPED_TRACE(key.toStdString() + " in " + std::to_string(count) + " lines");
      const int expected = FirstLineContaining(lines, key);
      EXPECT_EQ(loaded.HasLine(key, -1), expected >= 0);
      if (expected >= 0) EXPECT_EQ(loaded.GetValue(key, 1, -1), loaded.GetField(lines[expected], "#", 2).section(';', 0, 0));
    }
    // Appended one by one, each line is found as soon as it stands.
    for (int i = 0; i < lines.size(); ++i) {
      grown.AddValue(lines[i].section('#', 0, 0), "v" + String::number(i), -1);
      const String key = lines[i].section('#', 0, 0);
      if (key.isEmpty()) continue;
      const int expected = FirstLineContaining(lines.mid(0, i + 1), key);
      ASSERT_EQ(grown.GetValue(key, 1, -1), "v" + String::number(expected)) << key.toStdString();
    }
  }
}

TEST(IdFileLists, ALineOfAHundredThousandValuesIsReadWholeAndInOrder) {
  QStringList numbers;
  for (int i = 0; i < 100000; ++i) numbers << String::number(i);
  IDFILE f = WithLines({"R-1#" + numbers.join(';') + ";"});
  TStringList list;
  ASSERT_TRUE(f.GetList("R", &list, 1));
  EXPECT_EQ(Items(list), numbers);
  EXPECT_EQ(f.GetValue("R", 100000, 1), "99999");
  EXPECT_EQ(f.GetValue("R", 100001, 1), "Error");
}

TEST(IdFileFields, SplitsOnTheSeparator) {
  IDFILE f;
  struct Case {
    const char* text;
    int n;
    const char* field;
  };
  const Case cases[] = {
      {"a;b;", 1, "a"},   {"a;b;", 2, "b"},      {"a;b;", 3, "Error"}, {"a;b", 2, "b"},   {"a;b", 3, "Error"},
      {"a;;b;", 2, ""},   {"a;;b;", 3, "b"},     {"a;b;", 0, "Error"}, {"", 1, "Error"}, {"\r\n", 1, "Error"},
      {"a;b\r\n", 2, "b"}, {";", 1, ""},         {"abc", 1, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.GetField(c.text, ";", c.n), c.field) << c.text << " " << c.n;
}

TEST(IdFileWriting, LinesAreKeyIndexValuesEachFollowedBySeparator) {
  IDFILE f;
  EXPECT_EQ(f.AddValue("STP", "0", 0), 1);
  EXPECT_EQ(f.AddValue("COMPRTDAT", "05.03.2024", 1), 1);
  EXPECT_EQ(f.AddValue("PIN", "", -1), 1);
  TStringList values{"21", "", "Sazba"};
  EXPECT_TRUE(f.AddList("DPH", &values, 3));
  TStringList none;
  EXPECT_TRUE(f.AddList("EMPTY", &none, -1));
  EXPECT_EQ(Items(f.Lines), QStringList({"STP-0#0;", "COMPRTDAT-1#05.03.2024;", "PIN#;", "DPH-3#21;;Sazba;", "EMPTY#"}));
  EXPECT_EQ(f.GetValue("STP", 0, -1), "0");
}

TEST(IdFileWriting, AddListRefusesAPresentKeyWhileAddValueAppendsAnUnreachableLine) {
  IDFILE f = WithLines({"MEN-1#CZK;"});
  TStringList values{"EUR"};
  EXPECT_FALSE(f.AddList("MEN", &values, 1));
  EXPECT_FALSE(f.AddList("MEN", nullptr, 2));
  EXPECT_EQ(f.Lines.Count(), 1);
  f.AddValue("MEN", "EUR", 1);
  EXPECT_EQ(f.Lines.Count(), 2);
  EXPECT_EQ(f.GetValue("MEN", 0, 1), "CZK");
}

TEST(IdFileWriting, AValueCannotSplitItsRecord) {
  IDFILE f;
  f.AddValue("NOTE", "a;b#c\r\nd", 1);
  TStringList values{"x;y", "line\none"};
  f.AddList("LIST", &values, 1);
  f.AddValue("NEXT", "1", 1);
  EXPECT_EQ(Items(f.Lines), QStringList({"NOTE-1#a,b c  d;", "LIST-1#x,y;line one;", "NEXT-1#1;"}));
  EXPECT_EQ(f.GetValue("NOTE", 0, 1), "a,b c  d");
  EXPECT_EQ(f.GetValue("LIST", 2, 1), "line one");
  EXPECT_EQ(f.GetValue("NEXT", 0, 1), "1");
}

TEST(IdFileLists, GetListTakesEveryValueOfTheFirstMatchingLine) {
  IDFILE f = WithLines({"K#;x;", "L#a;Error;b;", "M#"});
  TStringList list{"stale"};
  EXPECT_TRUE(f.GetList("K", &list, -1));
  EXPECT_EQ(Items(list), QStringList({"", "x"}));
  EXPECT_TRUE(f.GetList("L", &list, -1));
  EXPECT_EQ(Items(list), QStringList({"a"}));  // a stored "Error" ends the list
  EXPECT_FALSE(f.GetList("M", &list, -1));
  EXPECT_FALSE(f.GetList("Z", &list, -1));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(f.GetList("K", nullptr, -1));
}

class IdFileOnDisk : public testing::Test {
 protected:
  String Path(const String& name) const { return dir_.filePath(name); }
  QByteArray Bytes(const String& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
};

TEST_F(IdFileOnDisk, SavesWindows1250WithCrLfAndLoadsItBack) {
  IDFILE out;
  out.AddValue("MEN", String::fromUtf8("Kč"), 1);
  out.AddValue("STP", "4", 1);
  const String path = Path("calc.dkv");
  EXPECT_EQ(out.Save(path, 1), 1);
  EXPECT_EQ(Bytes(path), QByteArray("MEN-1#K\xe8;\r\nSTP-1#4;\r\n"));

  IDFILE in;
  in.Lines.Add("old");
  EXPECT_EQ(in.Load(path, 0), 1);
  EXPECT_EQ(Items(in.Lines), Items(out.Lines));
  EXPECT_EQ(in.GetValue("MEN", 0, 1), String::fromUtf8("Kč"));

  out.AddValue("DPH", "21", 1);
  EXPECT_EQ(out.Save(path, 0), 1);  // an existing file is replaced
  EXPECT_EQ(in.Load(path, 0), 1);
  EXPECT_EQ(in.Lines.Count(), 3);
}

TEST_F(IdFileOnDisk, AMissingFileIsReportedUnlessItMayBeCreated) {
  IDFILE f = WithLines({"kept#1;"});
  const String missing = Path("param.ini");
  dialogs_.ExpectMessage(DialogKind::MessageDlg, missing + " - file for load not exist !", mrOk, mtError, mbOK);
  EXPECT_EQ(f.Load(missing, 0), 0);
  EXPECT_EQ(Items(f.Lines), QStringList({"kept#1;"}));

  dialogs_.ExpectMessage(DialogKind::MessageDlg, missing + " - file for save not exist !", mrOk, mtError, mbOK);
  EXPECT_EQ(f.Save(missing, 0), 0);
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_TRUE(dialogs_.AllMet());

  EXPECT_EQ(f.Load(missing, 1), 1);  // created empty, then loaded
  EXPECT_TRUE(QFile::exists(missing));
  EXPECT_EQ(f.Lines.Count(), 0);
}

TEST_F(IdFileOnDisk, AFileThatCannotBeWrittenIsReportedAndGivesZero) {
  IDFILE f = WithLines({"a#1;"});
  const String inMissingFolder = Path("no/such/folder/calc.dkv");
  dialogs_.ExpectMessage(DialogKind::MessageDlg, inMissingFolder + " - file cannot be created !", mrOk, mtError, mbOK);
  EXPECT_EQ(f.Save(inMissingFolder, 1), 0);
  dialogs_.ExpectMessage(DialogKind::MessageDlg, inMissingFolder + " - file cannot be created !", mrOk, mtError, mbOK);
  EXPECT_EQ(f.Load(inMissingFolder, 1), 0);
  EXPECT_EQ(Items(f.Lines), QStringList({"a#1;"}));

  // A folder in the file's place: the save fails, the folder stays.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("taken"));
  dialogs_.ExpectMessage(DialogKind::MessageDlg, Path("taken") + " - file cannot be created !", mrOk, mtError, mbOK);
  EXPECT_EQ(f.Save(Path("taken"), 1), 0);
  EXPECT_TRUE(QFileInfo(Path("taken")).isDir());
}

}  // namespace
