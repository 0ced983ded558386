// Files of the shapes that hurt an index of keyed lines, made from a seed:
// thousands of distinct keys of 20 to 30 characters, key parts of hundreds or
// thousands of characters with a long group after them, a real file with its
// lines reordered or duplicated, families of keys that contain one another,
// the same text in two encodings, other line ends and one long line. The fuzz
// targets' mutator makes them now and then, and run.sh starts from a set.
#pragma once

#include "platform/gui/strings.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cmath>
#include <random>

class ShapeMaker {
 public:
  // The real files the shapes start from: the one the target reads first, the other one.
  ShapeMaker(QByteArray primary, QByteArray secondary) : primary_(std::move(primary)), secondary_(std::move(secondary)) {}

  // A file of at most maxSize bytes; input is the input being mutated, which
  // may serve as the real file.
  QByteArray Make(const QByteArray& input, size_t maxSize, unsigned seed) const {
    Random r(seed);
    const size_t budget = std::min<size_t>(maxSize, 1 << 20);
    const double small = std::log(256.0), large = std::log(double(std::max<size_t>(budget, 257)));
    const size_t size = std::min(budget, size_t(std::exp(std::uniform_real_distribution<double>(small, large)(r))));
    const int base = Pick(r, 10);
    Lines lines = SplitLines(base < 6 ? primary_ : base < 8 ? secondary_ : input);
    const int shapes = Pick(r, 3) == 0 ? 2 : 1;
    QByteArray bytes;
    for (int i = 0; i < shapes; ++i) {
      switch (Pick(r, kShapes)) {
        case 0: AddDistinctKeys(r, lines, size); break;
        case 1: AddLongKeyParts(r, lines, size); break;
        case 2: Reorder(r, lines); break;
        case 3: AddFamilies(r, lines); break;
        case 4: return Fit(Reencode(r, lines), maxSize);
        default: return Fit(OtherLineEnds(r, lines), maxSize);
      }
    }
    return Fit(Join(lines, "\r\n"), maxSize);
  }

  // The shapes known to hurt, each made the one way that shows it, from the
  // two real files (param.ini and a saved calculation).
  static QList<std::pair<QString, QByteArray>> Known(const QByteArray& param, const QByteArray& calculation) {
    QList<std::pair<QString, QByteArray>> known;
    const int megabyte = 1 << 20;
    Random r(1);
    for (const auto& [name, real] : {std::pair{"param", param}, std::pair{"calculation", calculation}}) {
      Lines lines = SplitLines(real);
      for (int n = 0; Size(lines) < megabyte - 64; ++n)  // distinct keys of 22 to 24 characters
        lines.push_back("K" + QByteArray::number(n).rightJustified(6, '0') + Letters(r, Between(r, 15, 17)) + "-1#x;");
      known.push_back({QString("%1-distinct-keys").arg(name), Fit(Join(lines, "\r\n"), megabyte)});
    }
    Lines longFirst;
    for (int i = 0; i < 500; ++i) longFirst.push_back(Letters(r, 1000) + "#" + QByteArray::number(i) + ";");
    longFirst += SplitLines(param);
    for (int n = 1; n <= 20000; ++n) longFirst.push_back("MEN-" + QByteArray::number(n) + "#C" + QByteArray::number(n) + ";");
    known.push_back({"long-key-parts-then-group", Fit(Join(longFirst, "\r\n"), megabyte)});
    Lines junk;
    for (int n = 0; Size(junk) < megabyte - 64; ++n) junk.push_back("JUNK" + QByteArray::number(n) + "-1#x;");
    known.push_back({"junk", Join(junk, "\r\n")});
    Lines containing = SplitLines(param);
    std::stable_sort(containing.begin(), containing.end(),
                     [](const QByteArray& a, const QByteArray& b) { return KeyPart(a).size() > KeyPart(b).size(); });
    known.push_back({"param-containing-keys-first", Join(containing, "\r\n")});
    return known;
  }

 private:
  using Random = std::mt19937;
  using Lines = QList<QByteArray>;
  static constexpr int kShapes = 6;

  static int Pick(Random& r, int n) { return int(r() % unsigned(n)); }
  static int Between(Random& r, int low, int high) { return low + Pick(r, high - low + 1); }

  static Lines SplitLines(const QByteArray& bytes) {
    Lines lines = bytes.split('\n');
    for (QByteArray& line : lines)
      if (line.endsWith('\r')) line.chop(1);
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
  }
  static QByteArray Join(const Lines& lines, const QByteArray& end) {
    QByteArray bytes;
    for (const QByteArray& line : lines) bytes += line + end;
    return bytes;
  }
  static qsizetype Size(const Lines& lines) {
    qsizetype size = 0;
    for (const QByteArray& line : lines) size += line.size() + 2;
    return size;
  }
  // Cut at the last line end that fits.
  static QByteArray Fit(QByteArray bytes, size_t maxSize) {
    if (size_t(bytes.size()) <= maxSize) return bytes;
    bytes.truncate(qsizetype(maxSize));
    const qsizetype end = bytes.lastIndexOf('\n');
    if (end > 0) bytes.truncate(end + 1);
    return bytes;
  }
  static QByteArray KeyPart(const QByteArray& line) {
    const qsizetype end = line.indexOf('#');
    return end < 0 ? line : line.left(end);
  }
  static QByteArray Letters(Random& r, int length) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray text(length, 'A');
    for (char& c : text) c = kLetters[Pick(r, 36)];
    return text;
  }
  // A key of the real lines, or a made-up one.
  static QByteArray SomeKey(Random& r, const Lines& lines) {
    if (lines.isEmpty() || Pick(r, 4) == 0) return Letters(r, Between(r, 2, 8)) + "-" + QByteArray::number(Between(r, 0, 12));
    return KeyPart(lines[Pick(r, int(lines.size()))]).left(64);
  }
  // Where new lines go: after the real ones, before them, or among them.
  static void Place(Random& r, Lines& lines, const Lines& added) {
    const int where = Pick(r, 3);
    if (where == 0) {
      lines += added;
    } else if (where == 1) {
      lines = added + lines;
    } else {
      for (const QByteArray& line : added) lines.insert(Pick(r, int(lines.size()) + 1), line);
    }
  }

  // Thousands of distinct keys of 20 to 30 characters, up to the size.
  static void AddDistinctKeys(Random& r, Lines& lines, size_t size) {
    const QByteArray stem = Pick(r, 2) ? Letters(r, 4) : QByteArray();
    Lines added;
    qsizetype at = Size(lines);
    for (int n = 0; at < qsizetype(size); ++n) {
      QByteArray key = stem + QByteArray::number(n) + Letters(r, Between(r, 20, 30));
      key.truncate(Between(r, 20, 30));
      const QByteArray line = key + "-" + QByteArray::number(Between(r, 0, 9)) + "#x" + QByteArray::number(n) + ";";
      added.push_back(line);
      at += line.size() + 2;
    }
    Place(r, lines, added);
  }

  // Key parts of hundreds or thousands of characters, some holding a real
  // key, then a long group whose every lookup passes them.
  static void AddLongKeyParts(Random& r, Lines& lines, size_t size) {
    const int length = Between(r, 100, 5000);
    const qsizetype room = std::max<qsizetype>(qsizetype(size) - Size(lines), 0);
    const int count = int(std::max<qsizetype>(1, room / 2 / (length + 4)));
    Lines longLines;
    for (int i = 0; i < count; ++i) {
      QByteArray keyPart = Letters(r, length);
      if (Pick(r, 2)) keyPart.insert(Pick(r, length), SomeKey(r, lines));
      longLines.push_back(keyPart + "#" + QByteArray::number(i) + ";");
    }
    const QByteArray group = Pick(r, 2) ? QByteArray("MEN") : Letters(r, Between(r, 2, 6));
    Lines groupLines;
    qsizetype at = Size(lines) + Size(longLines);
    for (int n = 1; at < qsizetype(size); ++n) {
      const QByteArray line = group + "-" + QByteArray::number(n) + "#C" + QByteArray::number(n) + ";";
      groupLines.push_back(line);
      at += line.size() + 2;
    }
    if (Pick(r, 3)) {
      lines = longLines + lines + groupLines;
    } else {
      Place(r, lines, longLines);
      lines += groupLines;
    }
  }

  // The real lines in another order, some of them twice.
  static void Reorder(Random& r, Lines& lines) {
    if (lines.isEmpty()) return;
    switch (Pick(r, 4)) {
      case 0: std::shuffle(lines.begin(), lines.end(), r); break;
      case 1:  // a key part that contains another before it
        std::stable_sort(lines.begin(), lines.end(),
                         [](const QByteArray& a, const QByteArray& b) { return KeyPart(a).size() > KeyPart(b).size(); });
        break;
      case 2: std::reverse(lines.begin(), lines.end()); break;
      default:
        for (int i = Between(r, 1, 8); i > 0; --i) {
          const int from = Pick(r, int(lines.size()));
          const QByteArray line = lines.takeAt(from);
          lines.insert(Pick(r, 2) ? 0 : Pick(r, int(lines.size()) + 1), line);
        }
    }
    for (int i = Pick(r, 3) ? 0 : Between(r, 1, 16); i > 0; --i) {
      QByteArray copy = lines[Pick(r, int(lines.size()))];
      if (Pick(r, 2)) copy = KeyPart(copy) + "#dup" + QByteArray::number(i) + ";";
      lines.insert(Pick(r, int(lines.size()) + 1), copy);
    }
  }

  // Keys that contain one another ("DPH-1", "FLDPH-1", "DPH-10", "PH-1") in
  // any order, each line with values of its own.
  static void AddFamilies(Random& r, Lines& lines) {
    Lines added;
    for (int f = Between(r, 1, 6); f > 0; --f) {
      const QByteArray key = SomeKey(r, lines);
      const QByteArray relatives[] = {key,         "FL" + key,   "X" + key, key + "0", key + "-0",
                                      key.mid(1),  key.left(key.size() - 1), "UV" + key + "9"};
      for (const QByteArray& k : relatives)
        if (!k.isEmpty() && Pick(r, 4)) added.push_back(k + "#" + k.toLower() + ";" + QByteArray::number(f) + ";");
    }
    std::shuffle(added.begin(), added.end(), r);
    Place(r, lines, added);
  }

  // The real lines in another encoding, whole or line by line, and a key with
  // Czech letters in both Windows-1250 and UTF-8.
  static QByteArray Reencode(Random& r, Lines lines) {
    const String czech = String::fromUtf8("ČÁSTKA-1");
    for (const QByteArray& key : {EncodeWindows1250(czech), czech.toUtf8()})
      lines.insert(Pick(r, int(lines.size()) + 1), key + "#" + QByteArray::number(Pick(r, 100)) + ";");
    const String text = DecodeWindows1250(Join(lines, "\r\n"));
    switch (Pick(r, 6)) {
      case 0: return text.toUtf8();
      case 1: return "\xEF\xBB\xBF" + text.toUtf8();
      case 2: return "\xEF\xBB\xBF" + Join(lines, "\r\n");
      case 3:
      case 4: {
        const bool little = Pick(r, 2);
        QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (QChar c : text) {
          const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
          bytes += little ? QByteArray{&low, 1} + QByteArray{&high, 1} : QByteArray{&high, 1} + QByteArray{&low, 1};
        }
        return bytes;
      }
      default: {
        QByteArray bytes;
        for (const QByteArray& line : lines) bytes += (Pick(r, 2) ? DecodeWindows1250(line).toUtf8() : line) + "\r\n";
        return bytes;
      }
    }
  }

  // Line ends of other systems, a mixture, or no line end at all.
  static QByteArray OtherLineEnds(Random& r, const Lines& lines) {
    switch (Pick(r, 4)) {
      case 0: return Join(lines, "\n");
      case 1: return Join(lines, "\r");
      case 2: {
        QByteArray bytes;
        const char* const ends[] = {"\r\n", "\n", "\r", "\n\r", "\r\r\n"};
        for (const QByteArray& line : lines) bytes += line + ends[Pick(r, 5)];
        return bytes;
      }
      default: return Join(lines, "");
    }
  }

  QByteArray primary_;
  QByteArray secondary_;
};
