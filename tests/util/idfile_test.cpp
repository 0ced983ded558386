#include "util/idfile.h"

#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZEP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEP_ASAN 1
#endif
#endif
#ifdef ZEP_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <ctime>
#include <ostream>
#include <random>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

IDFILE WithLines(std::initializer_list<String> lines) {
  IDFILE f;
  for (const String& l : lines) f.Lines.Add(l);
  return f;
}

QStringList Items(const TStrings& list) { return list.ToQStringList(); }

volatile int readSink;

TEST(IdFileLookup, TheLineOfTheKeyWinsElseTheFirstWhoseKeyPartContainsIt) {
  IDFILE f = WithLines({"DPH-10#21;x;", "DPH-1#15;y;", "FLDPH-2#9;"});
  EXPECT_EQ(f.GetValue("DPH", 1, 1), "15");   // past "DPH-10", which stands first and only contains "DPH-1"
  EXPECT_EQ(f.GetValue("DPH", 2, 10), "x");
  EXPECT_EQ(f.GetValue("DPH", 1, 2), "9");    // "FLDPH-2" contains "DPH-2"
  EXPECT_EQ(f.GetValue("dph", 1, 1), "Error");  // case-sensitive
  EXPECT_EQ(f.GetValue("DPH", 1, 3), "Error");
}

TEST(IdFileLookup, AKeyFindsItsLineWhateverTextTypeItComesIn) {
  IDFILE f = WithLines({"POPIS-1#a;", "ZÁPIS-12#b;", "ZÁPIS-1#c;"});
  EXPECT_EQ(f.GetValue("ZÁPIS", 1, 1), "c");  // UTF-8 literal; past "ZÁPIS-12", which only contains "ZÁPIS-1"
  EXPECT_EQ(f.GetValue(QLatin1String("Z\xc1PIS"), 1, 12), "b");
  EXPECT_EQ(f.GetValue(String("ZÁPIS"), 1, 1), "c");
  EXPECT_EQ(f.GetValue(u"ÁPIS", 1, 1), "b");  // no line carries "ÁPIS-1": the first that contains it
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
  EXPECT_EQ(f.GetValue("DPH", 0, 1), "21");
  EXPECT_EQ(f.GetValue("LDPH", 0, 1), "0");
  f.Lines.Put(0, "X#1;");
  EXPECT_EQ(f.GetValue("LDPH", 0, 1), "Error");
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
  const String otherLongKey = "B" + String("x").repeated(40) + "MEN-1";
  EXPECT_EQ(WithLines({longKey + "#long;", "MEN-1#short;"}).GetValue("MEN", 0, 1), "short");
  EXPECT_EQ(WithLines({longKey + "#long;", otherLongKey + "#other;"}).GetValue("MEN", 0, 1), "long");
  EXPECT_EQ(WithLines({otherLongKey + "#other;", longKey + "#long;"}).GetValue("MEN", 0, 1), "other");
  EXPECT_EQ(WithLines({"MEN-1#short;", longKey + "#long;"}).GetValue("MEN", 0, 1), "short");
  EXPECT_EQ(WithLines({"MEN-2#short;", longKey + "#long;"}).GetValue("MEN", 0, 1), "long");
  EXPECT_EQ(WithLines({"MEN-2#short;", longKey + "#long;"}).GetValue(longKey, 0, -1), "long");
}

// The lookup rule worked out by hand: the first line whose key part (the
// text before its first "#") is the key, else the first that contains it.
int LineOfKey(const QStringList& lines, const String& key) {
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].section('#', 0, 0) == key) return i;
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].section('#', 0, 0).contains(key)) return i;
  return -1;
}

// Short and long files keep the rule, also a file that grows from one to the
// other by appends, and for long key parts and keys that hold a "#".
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
      const int expected = LineOfKey(lines, key);
      EXPECT_EQ(loaded.HasLine(key, -1), expected >= 0);
      if (expected >= 0) EXPECT_EQ(loaded.GetValue(key, 1, -1), loaded.GetField(lines[expected], "#", 2).section(';', 0, 0));
    }
    // Appended one by one, each line is found as soon as it stands.
    for (int i = 0; i < lines.size(); ++i) {
      grown.AddValue(lines[i].section('#', 0, 0), "v" + String::number(i), -1);
      const String key = lines[i].section('#', 0, 0);
      if (key.isEmpty()) continue;
      const int expected = LineOfKey(lines.mid(0, i + 1), key);
      ASSERT_EQ(grown.GetValue(key, 1, -1), "v" + String::number(expected)) << key.toStdString();
    }
  }
}

// Files of random lines over a few characters, so that keys contain one
// another everywhere, hold long and empty key parts and lines without "#":
// every lookup finds the line of the plain reading, loaded or grown by
// appends, the exact one included.
TEST(IdFileLookup, RandomFilesFindTheLinesOfThePlainReading) {
  std::mt19937 random(21);
  const auto text = [&random](int length) {
    String t;
    for (int i = 0; i < length; ++i) t += QChar("AB-1"[random() % 4]);
    return t;
  };
  const auto firstEqual = [](const QStringList& lines, const String& key) {
    for (int i = 0; i < lines.size(); ++i)
      if (lines[i].section('#', 0, 0) == key) return i;
    return -1;
  };
  for (int file = 0; file < 40; ++file) {
    QStringList lines;
    const int count = 1 + int(random() % 300);
    for (int i = 0; i < count; ++i) {
      const int kind = int(random() % 20);
      const String key = text(kind == 0 ? 200 + int(random() % 900) : int(random() % 9));
      lines << (kind == 1 ? key : key + "#v" + String::number(i) + ";");
    }
    IDFILE loaded;
    for (const String& l : lines) loaded.Lines.Add(l);
    IDFILE grown;
    for (int i = 0; i < lines.size(); ++i) {
      grown.AddValue(lines[i].section('#', 0, 0), "v" + String::number(i), -1);
      // Lookups between the appends, enough of them that later appends find
      // the index of the positions built.
      if (i % 7 == 0)
        for (int length : {4, 5, 7}) grown.HasLine(text(length), -1);
    }
    QStringList keys;
    for (int q = 0; q < 60; ++q) {
      const String part = lines[int(random() % lines.size())].section('#', 0, 0);
      const int from = part.isEmpty() ? 0 : int(random() % part.size());
      keys << (q % 3 ? part.mid(from, 1 + int(random() % 12)) : text(1 + int(random() % 10)));
    }
    for (const String& key : keys) {
      SCOPED_TRACE(key.toStdString() + " in file " + std::to_string(file));
      const int expected = LineOfKey(lines, key);
      for (const IDFILE* f : {&loaded, &grown}) {
        EXPECT_EQ(f->HasLine(key, -1), expected >= 0);
        if (expected >= 0 && lines[expected].contains('#'))
          EXPECT_EQ(f->GetValue(key, 1, -1), "v" + String::number(expected));
        const int exact = firstEqual(lines, key);
        EXPECT_EQ(f->HasExactLine(key, -1), exact >= 0);
        TStringList values;
        if (exact >= 0 && lines[exact].contains('#')) {
          EXPECT_TRUE(f->GetExactList(key, &values, -1));
          EXPECT_EQ(Items(values), QStringList{"v" + String::number(exact)});
        }
      }
    }
  }
}

// Bytes the heap holds: the sanitizer's count in a sanitized build.
size_t HeapInUse() {
#ifdef ZEP_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

// What the program reads of a master-data file: the stamp, every list group
// by its exact keys to its end, and the VAT presets.
int ReadLikeTheProgram(const IDFILE& f) {
  int read = f.GetValue("STP", 0, -1) != f.ErrorText;
  TStringList values;
  for (const char* group : {"DPH", "ODPS", "MEN", "RIZIZ", "POJF", "RIZI", "SPU", "TYPP", "TYPS", "POSK", "PROG",
                            "NMJ", "ZPRC", "REFS"})
    for (int n = 1; f.GetExactList(group, &values, n); ++n) ++read;
  for (const char* key : {"FLDPH", "OPLDPH", "UVDPH", "POSPUS", "TODPR", "KOEF"}) read += f.GetList(key, &values, 1);
  return read;
}

struct Reading {
  double seconds;  // of the processor, which a loaded machine does not stretch
  size_t bytes;    // held by the loaded file and its index
};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The least time and memory of three loads and readings of the text.
Reading Read(const QByteArray& bytes) {
  Reading best{1e9, size_t(-1)};
  for (int run = 0; run < 3; ++run) {
    const size_t before = HeapInUse();
    const double start = ThreadSeconds();
    IDFILE f;
    f.Lines.LoadFromBytes(bytes);
    readSink = ReadLikeTheProgram(f);
    best.seconds = std::min(best.seconds, ThreadSeconds() - start);
    best.bytes = std::min(best.bytes, HeapInUse() - before);
  }
  return best;
}

QString Padded(int i, int width) { return String::number(i, 36).toUpper().rightJustified(width, '_'); }

// The program's own master data and the lines of a shape, with their breaks.
QByteArray ShapeFile(const QStringList& before, const QStringList& after, const char* br = "\r\n") {
  QFile f(ZEP_RESOURCES "/param.ini");
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  TStringList own;
  own.LoadFromBytes(f.readAll());
  return EncodeWindows1250((before + own.ToQStringList() + after).join(br) + br);
}

// As many lines of short keys and long values as make the size.
QByteArray BenignFile(qsizetype size) {
  QStringList lines;
  for (qsizetype bytes = 0, i = 0; bytes < size; ++i) {
    lines << "X-" + String::number(i) + "#" + String(100, 'v') + ";";
    bytes += lines.back().size() + 2;
  }
  return EncodeWindows1250(lines.join("\r\n") + "\r\n");
}

struct Lookup {
  String key;
  int index;
  bool exact;
  String first;  // the first value of the line found, or "Error"
};

String FirstValue(const IDFILE& f, const Lookup& l) {
  if (!l.exact) return f.GetValue(l.key, 0, l.index);
  TStringList values;
  return f.GetExactList(l.key, &values, l.index) ? values[0] : f.ErrorText;
}

// Files of the shapes a hand-edited or mailed file can have cost about what
// a file of short keys of the same size costs, in time and in memory, and
// give the lines of the plain reading.
TEST(IdFileShapes, EveryShapeReadsInTimeAndMemoryLikeABenignFileOfItsSize) {
  QStringList distinct, longParts, group, junk, crs;
  for (int i = 0; i < 40000; ++i) distinct << "K" + Padded(i, 23) + "#x" + String::number(i) + ";";
  for (int i = 0; i < 500; ++i) longParts << Padded(i, 8) + String("ABCDEFGHIJ").repeated(99) + "#long" + String::number(i) + ";";
  for (int n = 4; n < 20004; ++n) group << "MEN-" + String::number(n) + "#C" + String::number(n) + ";";
  for (int n = 0; n < 200000; ++n) junk << "JUNK" + String::number(n) + "-1#x" + String::number(n) + ";";
  String line;
  for (int i = 0; line.size() < (1 << 20); ++i) line += "SLOVO-" + String::number(i % 97) + " ";
  for (int i = 0; i < 40000; ++i) crs << "R-" + String::number(i) + "#" + String(20, 'c') + String::number(i) + ";";
  const struct Shape {
    const char* name;
    QByteArray bytes;
    std::vector<Lookup> lookups;
  } shapes[] = {
      {"distinct 24-character keys", ShapeFile({}, distinct),
       {{"K" + Padded(777, 23), -1, false, "x777"}, {"MEN", 1, false, "CZK"}, {Padded(39999, 23).right(6), -1, false, "x39999"}}},
      {"long key parts before a long group", ShapeFile(longParts, group),
       {{"MEN", 1, false, "CZK"}, {"MEN", 12, false, "C12"}, {"MEN", 20003, true, "C20003"},
        {"MEN", 20004, false, "Error"}, {Padded(250, 8) + "ABC", -1, false, "long250"}}},
      {"200 000 lines of junk", ShapeFile({}, junk),
       {{"JUNK123", 1, false, "x123"}, {"UNK7", 1, false, "x7"}, {"DPH", 1, true, "Bez daně"}, {"JUNK200000", 1, false, "Error"}}},
      {"one long line", ShapeFile({}, {line + "#long;"}),
       {{"SLOVO-96 SLOVO-0", -1, false, "long"}, {"DPH", 2, false, "Snížená sazba"}, {"SLOVO-97", -1, false, "Error"}}},
      {"lone CRs", ShapeFile({}, crs, "\r"),
       {{"R", 39999, false, "cccccccccccccccccccc39999"}, {"DPH", 3, true, "Základní sazba"}, {"STP", -1, false, "1"}}},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    IDFILE f;
    f.Lines.LoadFromBytes(shape.bytes);
    for (const Lookup& l : shape.lookups) EXPECT_EQ(FirstValue(f, l), l.first) << l.key.toStdString() << " " << l.index;
    const Reading benign = Read(BenignFile(shape.bytes.size()));
    const Reading read = Read(shape.bytes);
    // Many short lines cost a little more than few long ones (the end of
    // each, its slot among the exact keys); a string of each line, or chains
    // of the key parts' characters built for a reading that needs none, cost
    // half as much again, a map of every substring, or a search at every
    // lookup, twenty times and more.
    EXPECT_LT(read.seconds, 8 * benign.seconds + 0.1) << "benign " << benign.seconds;
    EXPECT_LT(read.bytes, 1.5 * double(benign.bytes)) << "benign " << benign.bytes;
  }
}

// Lines whose keys contain a later line's key: every reading takes the later
// line that carries the key itself.
TEST(IdFileShapes, AContainingKeyBeforeTheExactOneHidesItFromNoReading) {
  QStringList first = {"FLDPH-1#2;0;2;2;", "POSK-1-0#Ujednání;", "MEN-10#M10;", "ODPS-" + String("x").repeated(900) + "ODPS-1y#long;"};
  IDFILE f;
  f.Lines.LoadFromBytes(ShapeFile(first, {}));
  const Lookup lookups[] = {
      {"DPH", 1, false, "Bez daně"},   {"DPH", 1, true, "Bez daně"},   {"POSK", 1, false, "Movra Leasing, a.s."},
      {"POSK", 1, true, "Movra Leasing, a.s."}, {"MEN", 1, false, "CZK"}, {"MEN", 1, true, "CZK"},
      {"MEN", 10, true, "M10"},        {"POSK-1", 0, false, "Ujednání"}, {"MEN", 4, true, "Error"},
      {"ODPS", 1, false, "Odpisová skupina 1"}, {"ODPS", 1, true, "Odpisová skupina 1"},
      {"DPS-1y", -1, false, "long"},
  };
  for (const Lookup& l : lookups) EXPECT_EQ(FirstValue(f, l), l.first) << l.key.toStdString() << " " << l.index << " " << l.exact;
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
