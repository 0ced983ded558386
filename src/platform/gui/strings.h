// String lists and the program's text files.
#pragma once

#include "platform/gui/types.h"

#include <QList>

class QFile;

// A list of texts; combo boxes, list boxes and memos expose theirs through it.
class TStrings {
 public:
  virtual ~TStrings() = default;
  virtual int Count() const = 0;
  virtual String Get(int i) const = 0;
  virtual void Put(int i, const String& s) = 0;
  virtual void Insert(int i, const String& s) = 0;
  virtual void Delete(int i) = 0;
  virtual void Clear() = 0;
  // Bulk changes: a control may defer its repaint until the last EndUpdate.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}

  String operator[](int i) const { return Get(i); }
  String Strings(int i) const { return Get(i); }
  int Add(const String& s);
  int IndexOf(const String& s) const;
  void Assign(const TStrings& other);
  void AddStrings(const TStrings& other);
  // The lines joined, each followed by CR LF; setting splits at CR LF, LF or CR.
  String Text() const;
  void SetText(const String& text);
  QStringList ToQStringList() const;
};

class TStringList : public TStrings {
 public:
  TStringList() = default;
  TStringList(std::initializer_list<String> items);
  int Count() const override { return int(ends_.size()); }
  String Get(int i) const override;
  // The i-th line without a copy, for a reader that goes over many of them;
  // i must lie within the list, and the view holds until the list changes.
  QStringView At(int i) const { return QStringView(chars_).sliced(Start(i), ends_[i] - Start(i)); }
  // The characters of every line, one line after another without breaks,
  // where line i starts at Start(i): a reader may search all lines at once.
  // Holds until the list changes.
  QStringView Chars() const { return chars_; }
  qsizetype Start(int i) const { return i > 0 ? ends_[i - 1] : 0; }
  // The line that holds the character at position, which lies within Chars().
  int LineAt(qsizetype position) const;
  void Put(int i, const String& s) override;
  void Insert(int i, const String& s) override;
  void Delete(int i) override;
  void Clear() override;
  // Changes whenever the list changes, and is never the same for two different
  // contents: a reader may keep an index of the lines for as long as it holds.
  quint64 Revision() const { return revision_; }

  // Reads a text file as DecodeText decodes it. Raises EFOpenError when the
  // file cannot be read, EEncodingError when it is in an encoding the
  // program does not read; the lines are then left as they were.
  void LoadFromFile(const String& path);
  // The lines of a file's bytes, decoded as LoadFromFile decodes them.
  void LoadFromBytes(const QByteArray& bytes, const String& path = String());
  // Writes Windows-1250 with CR LF, replacing the file atomically. Raises
  // EFCreateError on failure; the old file is then left as it was.
  void SaveToFile(const String& path) const;
  // The bytes SaveToFile writes, in an array of their own size.
  QByteArray ToWindows1250() const;

 private:
  void Changed();
  // Moves the ends of the lines from line i on by delta characters.
  void ShiftEnds(int i, qsizetype delta);

  // The characters of every line, one line after another, and where each
  // line ends in them: a list of a file's lines costs its characters and one
  // number a line, not a string of each with its header. A change inside the
  // list moves the characters after it, as it moved the lines after it when
  // each line was a string. Both are shared by copies of the list until one
  // of them changes: a reader keeps the lines as it read them beside the
  // lines it edits.
  String chars_;
  QList<qsizetype> ends_;
  quint64 revision_ = 0;
};

// A text file in an encoding the program does not read. Its message names
// the file and the encoding, in the program's own words.
class EEncodingError : public EFOpenError {
 public:
  EEncodingError(const String& message, const String& encoding) : EFOpenError(message), encoding_(encoding) {}
  // "UTF-16", "UTF-32", or empty for bytes that are no text at all.
  String Encoding() const { return encoding_; }

 private:
  String encoding_;
};

// Text encodings of the program's files. The program writes Windows-1250;
// a file edited by hand may come back in UTF-8, with or without a
// byte-order mark. Characters Windows-1250 lacks are written as "?".
// The encoding a file's bytes are in when the program cannot read them:
// "UTF-16", "UTF-32", "" for other bytes no text file holds (NUL); a null
// text when the program reads them.
String UnreadableEncoding(const QByteArray& bytes);
// Raises EEncodingError, naming the file at path (when given), for bytes in
// an encoding the program does not read.
void RefuseUnreadable(const QByteArray& bytes, const String& path = String());
// The text of readable bytes: UTF-8 only when the bytes (after a UTF-8
// byte-order mark, which is dropped either way) are valid UTF-8 and every
// character they give is one of Windows-1250, else Windows-1250. Czech text
// in Windows-1250 that happens to be valid UTF-8 gives characters no one
// writing Czech types ("ÝŠ" reads as U+074A), so validity alone is no proof.
String DecodeText(const QByteArray& bytes);
QByteArray EncodeWindows1250(QStringView text);
void AppendWindows1250(QStringView text, QByteArray* out);
// Whether every character of the text has its place in Windows-1250.
bool Windows1250Holds(QStringView text);
String DecodeWindows1250(QByteArrayView bytes);

// The bytes of an open file from where it stands to its end, in an array of
// their own size: QIODevice::readAll reserves up to twice a file's size.
QByteArray ReadToEnd(QFile& file);

// Writes bytes to a temporary file in the same folder, flushes and renames it
// over path. Returns false with a reason when any step fails; the old file survives.
bool WriteFileAtomically(const String& path, const QByteArray& bytes, String* error = nullptr);
