// The keyed line file, the program's one storage format: one record a line,
//   key[-index]#value1;value2;...;
// held whole in a string list and loaded and saved in one piece.
#pragma once

#include "platform/gui/strings.h"

class IDFILE {
 public:
  IDFILE() = default;
  ~IDFILE();

  int Load(const String& path, int create);
  // Replaces the file atomically; a failed save leaves the old file and gives 0.
  int Save(const String& path, int create);
  int AddValue(const String& key, const String& value, int index);
  bool AddList(const String& key, const TStrings* list, int index);
  // item below 1: the first value; otherwise the item-th value (1-based).
  String GetValue(const String& key, int item, int index) const;
  bool GetList(const String& key, TStrings* list, int index) const;
  // The n-th field (1-based) of text split by separator, or ErrorText.
  String GetField(const String& text, const String& separator, int n) const;

  TStringList Lines;
  const String ErrorText = "Error";
  const String KeySeparator = "#";
  const String IndexSeparator = "-";
  const String ValueSeparator = ";";

 private:
  String KeyPart(const String& key, int index) const;
  // The first line whose key part (the text before its first "#") contains
  // keyPart; -1 when none does.
  int FindLine(const String& keyPart) const;
  // A value as written: ";" becomes ",", "#" and line breaks a blank, so a
  // record never splits.
  String StoredValue(const String& value) const;
};
