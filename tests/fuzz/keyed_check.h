// The keyed line file held against its plain reading: keys from all over the
// input, and the prefixes, suffixes and inner parts of its key parts, looked
// up by every reading the file offers; whole groups walked as the loaders walk
// them; appends; lines changed behind the file's back. Any answer other than
// the plain reading's is a finding, and so is a cost out of proportion to the
// input.
#pragma once

#include "fuzz/plain_reading.h"
#include "fuzz/reader_cost.h"
#include "util/idfile.h"

#include <QSet>

#include <algorithm>
#include <memory>
#include <vector>

class KeyedFileCheck {
 public:
  // cost: the clock of the reading as a whole (load, group walks, appends);
  // each single lookup of a key has a clock of its own.
  KeyedFileCheck(IDFILE& file, ReaderCost& cost, qsizetype inputSize)
      : file_(file), cost_(cost), inputSize_(inputSize) {
    Reread();
  }

  // After the lines have changed.
  void Reread() {
    plain_ = std::make_unique<PlainReading>(file_.Lines);
    scanBudget_ = std::max<qsizetype>(qsizetype(64) << 20, 64 * plain_->KeyChars());
  }
  const PlainReading& Plain() const { return *plain_; }

  // One key as a reader asks for it: the key, and the index that joins it with
  // "-" (below 0: none), making the key part that the lines are searched for.
  struct Key {
    String key;
    int index;
    String keyPart;
  };
  static Key Whole(const String& keyPart) { return {keyPart, -1, keyPart}; }
  static Key Indexed(const String& key, int index) { return {key, index, key + "-" + String::number(index)}; }
  // The key part read as key and index where it ends in "-" and a number as the
  // file writes it (no sign, no leading zero); false otherwise.
  static bool Split(const String& keyPart, Key* split) {
    const qsizetype dash = keyPart.lastIndexOf(u'-');
    if (dash < 0) return false;
    const String digits = keyPart.mid(dash + 1);
    bool number = false;
    const int index = digits.toInt(&number);
    if (!number || index < 0 || String::number(index) != digits) return false;
    *split = Indexed(keyPart.left(dash), index);
    return true;
  }

  // The keys to look up: for lines spread over the whole file, each key part,
  // its key and index, its neighbours in the group, and parts of it that other
  // key parts may contain; then a few stretches of whole lines. Lookups the
  // plain reading must scan for are rationed so that a check costs a bounded
  // number of scans of the file.
  std::vector<Key> Keys(unsigned salt) const {
    std::vector<Key> keys;
    QSet<String> seen;
    int scans = int(std::clamp<qsizetype>((qsizetype(64) << 20) / std::max<qsizetype>(plain_->KeyChars(), 1), 32, 512));
    auto add = [&](const Key& k) {
      if (k.keyPart.isEmpty() || seen.contains(k.key + '\n' + String::number(k.index))) return;
      if (plain_->ExactLine(k.keyPart) < 0 && scans-- <= 0) return;
      seen.insert(k.key + '\n' + String::number(k.index));
      keys.push_back(k);
    };
    const int count = plain_->Count();
    const int spread = std::min(count, 32);
    for (int i = 0; i < spread; ++i) {
      const int line = int((qint64(i) * count + salt % std::max(1, count / spread)) / spread);
      const String keyPart = plain_->KeyPart(std::min(line, count - 1));
      const qsizetype n = keyPart.size();
      add(Whole(keyPart));
      Key split;
      if (Split(keyPart, &split)) {
        add(split);
        add(Whole(split.key));
        add(Indexed(split.key, split.index + 1));
        add(Indexed(split.key, 1));
        if (split.index < 100000000) add(Indexed(split.key, split.index * 10));
      }
      for (const String& part : {keyPart.left(n - 1), keyPart.mid(1), keyPart.mid(n / 3, n / 3 + 1)}) {
        add(Whole(part));
        if (Split(part, &split)) add(split);
      }
    }
    // Stretches of whole lines, values included: the values are not searched.
    for (int i = 0; i < std::min(count, 8); ++i) {
      const String& line = plain_->LineText(int((qint64(i) * 7919 + salt) % count));
      const qsizetype from = line.size() / 3;
      add(Whole(line.mid(from, std::min<qsizetype>(line.size() - from, 12))));
    }
    return keys;
  }

  // Every reading of one key, each against the plain reading.
  void Look(const Key& k) {
    const PlainReading& plain = *plain_;
    const int line = plain.Line(k.keyPart);
    // The exact readings first: their rule is the older promise.
    const int exact = plain.ExactLine(k.keyPart);
    const bool hasExact = Lookup([&] { return file_.HasExactLine(k.key, k.index); });
    if (hasExact != (exact >= 0))
      Report(k, "HasExactLine", exact, hasExact ? "true" : "false", [&](int) { return hasExact; });
    CompareList(k, "GetExactList", exact, [&](TStringList* list) { return file_.GetExactList(k.key, list, k.index); });
    const bool has = Lookup([&] { return file_.HasLine(k.key, k.index); });
    if (has != (line >= 0)) Report(k, "HasLine", line, has ? "true" : "false", [&](int) { return has; });
    for (int item : {0, 2}) {
      const String got = Lookup([&] { return file_.GetValue(k.key, item, k.index); });
      if (got != plain.Value(line, item))
        Report(k, QString("GetValue item %1").arg(item), line, Quoted(got),
               [&](int l) { return plain.Value(l, item) == got; });
    }
    CompareList(k, "GetList", line, [&](TStringList* list) { return file_.GetList(k.key, list, k.index); });
    // Now and then the same key as a literal gives it: in UTF-8, and in Latin-1 where it can be.
    if (++looked_ % 4 != 0) return;
    const QByteArray utf8 = k.key.toUtf8();
    CompareList(k, "GetList of the key in UTF-8", line,
                [&](TStringList* list) { return file_.GetList(QUtf8StringView(utf8), list, k.index); });
    if (std::all_of(k.key.begin(), k.key.end(), [](QChar c) { return c.unicode() < 0x100; })) {
      const QByteArray latin1 = k.key.toLatin1();
      CompareList(k, "GetList of the key in Latin-1", line,
                  [&](TStringList* list) { return file_.GetList(QLatin1StringView(latin1), list, k.index); });
    }
  }

  // A group read as the loaders read it: index 1, 2, ... until a lookup finds
  // no values. Each step is held against the plain reading while its scans
  // last; every step is timed. The program's groups have keys of three
  // letters or more, whose steps the index answers without a scan: their walk
  // is held to the reading's limit, so a walk that costs more than its lines
  // is found. A step of a shorter key ("N-12") may scan the key parts once,
  // as any lookup may, and is held to the limit of one lookup.
  void WalkGroup(const String& key) {
    TStringList list;
    const bool programLike = key.size() >= 3;
    for (int index = 1; index <= plain_->Count() + 1; ++index) {
      const auto step = [&] { return file_.GetList(key, &list, index); };
      const bool found = programLike ? cost_(step) : Lookup(step);
      const Key k = Indexed(key, index);
      const int exact = plain_->ExactLine(k.keyPart);
      if (exact >= 0 || Afford()) {
        const int line = exact >= 0 ? exact : plain_->ContainingLine(k.keyPart);
        const QStringList want = plain_->List(line);
        if (!SameList(found, list, want))
          Report(k, "GetList in a walk of the group", line, Listed(found, list),
                 [&](int l) { return SameList(found, list, plain_->List(l)); });
      }
      if (!found) return;
    }
  }

  // Appends: a line for a key no line holds is found as written; a second
  // line of a key is never reached; a list for a key already there is refused.
  void Append(const String& value) {
    const String fresh = "ZZFRESHKEY";
    if (plain_->Line(Indexed(fresh, 7).keyPart) < 0) {
      cost_([&] { return file_.AddValue(fresh, value, 7); });
      ExpectLastLine("AddValue", Indexed(fresh, 7).keyPart + "#" + Stored(value) + ";");
    }
    if (plain_->Count() > 0) {
      Key again;
      if (!Split(plain_->KeyPart(0), &again)) again = Whole(plain_->KeyPart(0));
      if (!again.keyPart.isEmpty()) {
        cost_([&] { return file_.AddValue(again.key, "later", again.index); });
        Reread();
        Look(again);
        TStringList one{"x"};
        const int count = file_.Lines.Count();
        if (cost_([&] { return file_.AddList(again.key, &one, again.index); }) || file_.Lines.Count() != count)
          Finding(QString("keyed line file: AddList(%1, index %2) appended, though line %3 holds the key part")
                      .arg(Quoted(again.key))
                      .arg(again.index)
                      .arg(plain_->Line(again.keyPart)));
      }
    }
    TStringList values{value, "", "z"};
    if (plain_->Line(Indexed(fresh, 8).keyPart) < 0) {
      if (!cost_([&] { return file_.AddList(fresh, &values, 8); }))
        Finding("keyed line file: AddList refused a key that no line holds");
      ExpectLastLine("AddList", Indexed(fresh, 8).keyPart + "#" + Stored(value) + ";;z;");
    }
    Reread();
    Look(Indexed(fresh, 7));
    Look(Indexed(fresh, 8));
  }

  // The master-data editor reads, copies and clears the lines directly: what
  // the file answers afterwards follows the lines as they are now.
  void ChangeBehindTheFilesBack(const std::vector<Key>& keys) {
    TStringList& lines = file_.Lines;
    if (lines.Count() == 0) return;
    lines.Insert(0, lines.Get(lines.Count() - 1));
    lines.Delete(lines.Count() - 1);
    lines.Put(lines.Count() / 2, "ZZPUT-1#put;");
    Reread();
    Look(Indexed("ZZPUT", 1));
    Look(Indexed("ZZFRESHKEY", 8));
    for (size_t i = 0; i < std::min<size_t>(keys.size(), 16); ++i) Look(keys[i]);
  }

 private:
  // One lookup of a key may cost what reading the whole file costs, no more:
  // the checks look up hundreds of keys, where the loaders look up a few
  // groups, so the lookups are not held to the reading's own limit.
  template <class Call>
  auto Lookup(Call&& call) const -> decltype(call()) {
    ReaderCost one("a lookup of the keyed line file", inputSize_);
    return one(call);
  }

  // Whether the plain reading may still scan the lines once.
  bool Afford() {
    if (scanBudget_ < plain_->KeyChars()) return false;
    scanBudget_ -= plain_->KeyChars();
    return true;
  }

  template <class Read>
  void CompareList(const Key& k, const char* reading, int line, Read read) {
    TStringList list;
    const bool found = Lookup([&] { return read(&list); });
    const QStringList want = plain_->List(line);
    if (!SameList(found, list, want))
      Report(k, reading, line, Listed(found, list), [&](int l) { return SameList(found, list, plain_->List(l)); });
  }
  static bool SameList(bool found, const TStringList& list, const QStringList& want) {
    if (found != !want.isEmpty() || list.Count() != want.size()) return false;
    for (int i = 0; i < list.Count(); ++i)
      if (list.Get(i) != want[i]) return false;
    return true;
  }

  void ExpectLastLine(const char* append, const String& line) {
    const TStringList& lines = file_.Lines;
    if (lines.Count() == 0 || lines.Get(lines.Count() - 1) != line)
      Finding(QString("keyed line file: %1 wrote %2, not %3")
                  .arg(append, lines.Count() ? Shown(lines.Get(lines.Count() - 1)) : "nothing", Shown(line)));
  }
  // A value as an append writes it: nothing in it may split the line.
  static String Stored(String value) {
    return value.replace(";", ",").replace("#", " ").replace("\r", " ").replace("\n", " ");
  }

  // A wrong answer: the key, the line the plain reading takes and what it
  // gives, and the first line containing the key part that gives what came.
  template <class Gives>
  [[noreturn]] void Report(const Key& k, const QString& reading, int line, const String& got, Gives gives) const {
    int gotLine = -1;
    for (int l = plain_->ContainingLine(k.keyPart); l >= 0; l = plain_->ContainingLine(k.keyPart, l + 1))
      if (gives(l)) {
        gotLine = l;
        break;
      }
    const QStringList want = plain_->List(line);
    String message = "keyed line file: " + reading + " of key " + Quoted(k.key) + ", index " + String::number(k.index) +
                     " (key part " + Quoted(k.keyPart) + ")\n  expected line " + String::number(line) + ": " +
                     (line >= 0 ? Shown(plain_->LineText(line)) : String("(none)")) + " -> " +
                     Listed(!want.isEmpty(), want) + "\n  got " + got;
    if (gotLine >= 0) message += ", as line " + String::number(gotLine) + " reads: " + Shown(plain_->LineText(gotLine));
    Finding(message);
  }
  // Quoted, with control characters and the byte-order mark written as codes.
  static String Quoted(const String& s) {
    String shown = "\"";
    for (QChar c : s)
      shown += c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0xFEFF
                   ? QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'))
                   : String(c);
    return shown + "\"";
  }
  static String Shown(const String& line) {
    return line.size() <= 160 ? Quoted(line) : Quoted(line.left(160)) + QString("... (%1 characters)").arg(line.size());
  }
  static String Listed(bool found, const QStringList& list) {
    return found ? "[" + Shown(list.join("|")) + "]" : String("nothing");
  }
  static String Listed(bool found, const TStringList& list) {
    QStringList l;
    for (int i = 0; i < list.Count(); ++i) l.push_back(list.Get(i));
    return Listed(found, l);
  }

  IDFILE& file_;
  ReaderCost& cost_;
  qsizetype inputSize_;
  std::unique_ptr<PlainReading> plain_;
  qsizetype scanBudget_ = 0;
  int looked_ = 0;
};
