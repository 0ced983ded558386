// String lists and the program's text files.
#pragma once

#include "platform/gui/types.h"

#include <vector>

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
  int Count() const override { return int(items_.size()); }
  String Get(int i) const override;
  void Put(int i, const String& s) override;
  void Insert(int i, const String& s) override;
  void Delete(int i) override;
  void Clear() override;
  // Changes whenever the list changes, and is never the same for two different
  // contents: a reader may keep an index of the lines for as long as it holds.
  quint64 Revision() const { return revision_; }

  // Reads a text file: UTF-8 when its bytes are valid UTF-8, else Windows-1250.
  // Raises EFOpenError when the file cannot be read.
  void LoadFromFile(const String& path);
  // The lines of a file's bytes, decoded as LoadFromFile decodes them.
  void LoadFromBytes(const QByteArray& bytes);
  // Writes Windows-1250 with CR LF, replacing the file atomically. Raises
  // EFCreateError on failure; the old file is then left as it was.
  void SaveToFile(const String& path) const;

 private:
  void Changed();

  std::vector<String> items_;
  quint64 revision_ = 0;
};

// Text encodings of the program's files. Characters Windows-1250 lacks are written as "?".
String DecodeText(const QByteArray& bytes);
QByteArray EncodeWindows1250(const String& text);
// Whether every character of the text has its place in Windows-1250.
bool Windows1250Holds(const String& text);
String DecodeWindows1250(const QByteArray& bytes);

// Writes bytes to a temporary file in the same folder, flushes and renames it
// over path. Returns false with a reason when any step fails; the old file survives.
bool WriteFileAtomically(const String& path, const QByteArray& bytes, String* error = nullptr);
