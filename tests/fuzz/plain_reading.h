// The obvious reading of a keyed line file's lines, for the fuzz targets to
// hold the file's own lookups against: no index, no cleverness, one scan of
// the lines in file order. A lookup takes the first line whose key part (the
// text before its first "#") equals the key; where none does, the first line
// whose key part contains it. The exact readings take only a line whose key
// part equals the key.
#pragma once

#include "platform/gui/strings.h"

#include <QHash>
#include <QStringList>

#include <vector>

class PlainReading {
 public:
  explicit PlainReading(const TStrings& lines) {
    lines_.reserve(size_t(lines.Count()));
    keyParts_.reserve(size_t(lines.Count()));
    for (int i = 0; i < lines.Count(); ++i) {
      lines_.push_back(lines.Get(i));
      const qsizetype end = lines_.back().indexOf(u'#');
      keyParts_.push_back(end < 0 ? lines_.back() : lines_.back().left(end));
      if (!firstExact_.contains(keyParts_.back())) firstExact_.insert(keyParts_.back(), i);
      keyChars_ += keyParts_.back().size();
    }
  }

  int Count() const { return int(lines_.size()); }
  const String& LineText(int line) const { return lines_[size_t(line)]; }
  const String& KeyPart(int line) const { return keyParts_[size_t(line)]; }
  // Characters of all key parts: what one scan costs.
  qsizetype KeyChars() const { return keyChars_; }

  // The first line whose key part is keyPart; -1 when none is.
  int ExactLine(const String& keyPart) const { return firstExact_.value(keyPart, -1); }
  // The first line whose key part contains keyPart, from the given line on; -1 when none does.
  int ContainingLine(const String& keyPart, int from = 0) const {
    for (int i = from; i < Count(); ++i)
      if (KeyPart(i).contains(keyPart)) return i;
    return -1;
  }
  // The line a lookup of keyPart reads.
  int Line(const String& keyPart) const {
    const int exact = ExactLine(keyPart);
    return exact >= 0 ? exact : ContainingLine(keyPart);
  }

  // What GetValue gives for a line (-1: no line), item below 1 meaning the first value.
  String Value(int line, int item) const {
    String values;
    if (!ValuesOf(line, &values)) return kError;
    if (item < 1 && !values.contains(u';')) return values;
    return Field(values, u";", item < 1 ? 1 : item);
  }
  // What GetList gives for a line: its values up to the first that reads "Error".
  QStringList List(int line) const {
    String values;
    if (!ValuesOf(line, &values)) return {};
    QStringList list;
    for (const String& value : Fields(values, u";", -1)) {
      if (value == kError) break;
      list.push_back(value);
    }
    return list;
  }

  // Fields of a text split by a separator, at most `most` of them (all for a
  // negative count): the first CR LF of the text is taken out first, and a
  // separator at the very end of a text of two or more characters closes its
  // last field rather than opening an empty one.
  static QStringList Fields(String text, QStringView separator, int most) {
    const qsizetype crlf = text.indexOf(u"\r\n");
    if (crlf >= 0) text.remove(crlf, 2);
    QStringList fields;
    if (text.isEmpty()) return fields;
    const bool closed = text.size() >= 2 && text.endsWith(separator);
    qsizetype from = 0;
    while (most < 0 || fields.size() < most) {
      const qsizetype at = text.indexOf(separator, from);
      if (at < 0) {
        if (!closed) fields.push_back(text.mid(from));
        break;
      }
      fields.push_back(text.mid(from, at - from));
      from = at + separator.size();
    }
    return fields;
  }
  // The n-th field (1-based), or "Error".
  static String Field(const String& text, QStringView separator, int n) {
    if (n < 1) return kError;
    const QStringList fields = Fields(text, separator, n);
    return fields.size() == n ? fields.back() : kError;
  }

  static inline const String kError = "Error";

 private:
  // The values part of a line: its second field split by "#".
  bool ValuesOf(int line, String* values) const {
    if (line < 0) return false;
    *values = Field(LineText(line), u"#", 2);
    return *values != kError;
  }

  std::vector<String> lines_;
  std::vector<String> keyParts_;
  QHash<String, int> firstExact_;
  qsizetype keyChars_ = 0;
};
