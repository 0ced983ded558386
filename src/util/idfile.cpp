#include "util/idfile.h"

#include "platform/gui/dialogs.h"

#include <QFileInfo>

namespace {

bool FileExists(const String& path) { return QFileInfo(path).isFile(); }

int FileError(const String& path, const char* what) {
  MessageDlg(path + what, mtError, mbOK);
  return 0;
}

const char* const kCannotCreate = " - file cannot be created !";

}  // namespace

IDFILE::~IDFILE() { Lines.Clear(); }

int IDFILE::Load(const String& path, int create) {
  if (!FileExists(path)) {
    if (!create) return FileError(path, " - file for load not exist !");
    try {
      TStringList().SaveToFile(path);
    } catch (const EFCreateError&) {
      return FileError(path, kCannotCreate);
    }
  }
  Lines.LoadFromFile(path);
  return 1;
}

int IDFILE::Save(const String& path, int create) {
  if (!create && !FileExists(path)) return FileError(path, " - file for save not exist !");
  try {
    Lines.SaveToFile(path);
  } catch (const EFCreateError&) {
    return FileError(path, kCannotCreate);
  }
  return 1;
}

int IDFILE::AddValue(const String& key, const String& value, int index) {
  Lines.Add(KeyPart(key, index) + KeySeparator + StoredValue(value) + ValueSeparator);
  return 1;
}

bool IDFILE::AddList(const String& key, const TStrings* list, int index) {
  if (!list) return false;
  const String keyPart = KeyPart(key, index);
  if (FindLine(keyPart) >= 0) return false;
  String line = keyPart + KeySeparator;
  for (int i = 0; i < list->Count(); ++i) line += StoredValue(list->Get(i)) + ValueSeparator;
  Lines.Add(line);
  return true;
}

String IDFILE::GetValue(const String& key, int item, int index) const {
  const int line = FindLine(KeyPart(key, index));
  if (line < 0) return ErrorText;
  const String values = GetField(Lines.Get(line), KeySeparator, 2);
  if (values == ErrorText) return ErrorText;
  if (item < 1) return values.contains(ValueSeparator) ? GetField(values, ValueSeparator, 1) : values;
  return GetField(values, ValueSeparator, item);
}

bool IDFILE::GetList(const String& key, TStrings* list, int index) const {
  if (!list) return false;
  list->Clear();
  const int line = FindLine(KeyPart(key, index));
  if (line < 0) return false;
  const String values = GetField(Lines.Get(line), KeySeparator, 2);
  for (int n = 1;; ++n) {
    const String field = GetField(values, ValueSeparator, n);
    if (field == ErrorText) break;
    list->Add(field);
  }
  return list->Count() > 0;
}

String IDFILE::GetField(const String& text, const String& separator, int n) const {
  if (n < 1) return ErrorText;
  String t = text;
  const int crlf = int(t.indexOf("\r\n"));
  if (crlf >= 0) t.remove(crlf, 2);
  if (t.isEmpty()) return ErrorText;
  const bool endsWithSeparator = t.size() >= 2 && t.endsWith(separator);
  for (int i = 1; i < n; ++i) {
    const int at = int(t.indexOf(separator));
    if (at < 0) return ErrorText;
    t.remove(0, at + separator.size());
  }
  const int at = int(t.indexOf(separator));
  if (at >= 0) return t.left(at);
  return endsWithSeparator ? ErrorText : t;
}

String IDFILE::KeyPart(const String& key, int index) const {
  return index < 0 ? key : key + IndexSeparator + String::number(index);
}

int IDFILE::FindLine(const String& keyPart) const {
  for (int i = 0; i < Lines.Count(); ++i) {
    // Looked at in place: a calculation file looks up some two hundred keys
    // in as many lines.
    const String line = Lines.Get(i);
    if (QStringView(line).left(line.indexOf(KeySeparator)).contains(keyPart)) return i;
  }
  return -1;
}

String IDFILE::StoredValue(const String& value) const {
  String v = value;
  v.replace(ValueSeparator, ",");
  for (const String& breaking : {KeySeparator, String("\r"), String("\n")}) v.replace(breaking, " ");
  return v;
}
