#include "util/idfile.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/forms.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <type_traits>

namespace {

bool FileExists(const String& path) { return QFileInfo(path).isFile(); }

int FileError(const String& path, const char* what) {
  MessageDlg(path + what, mtError, mbOK);
  return 0;
}

const char* const kCannotCreate = " - file cannot be created !";

// Files whose key parts hold up to this many characters in all are searched
// at every lookup: a search of a few kilobytes costs less than the substring
// map it spares. Longer ones, ten thousand lines of master data, are mapped.
constexpr qsizetype kSearchedText = 8192;

// In a mapped file, key parts up to this length are mapped by all their
// substrings (a few hundred at most); longer ones, which only hand-made files
// hold, are searched.
constexpr int kIndexedKeyPart = 24;

std::u16string_view View(QStringView s) { return {reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())}; }

QStringView KeyPartOf(QStringView line) {
  const qsizetype end = line.indexOf(u'#');
  return end < 0 ? line : line.left(end);
}

// The one quirk of field reading: the first CR LF of a text is taken out
// before the text is split. Texts without one (every line a file load gives)
// are read in place; scratch holds the copy otherwise.
QStringView WithoutFirstCrLf(QStringView text, String* scratch) {
  const qsizetype crlf = text.indexOf(u"\r\n");
  if (crlf < 0) return text;
  *scratch = text.toString();
  scratch->remove(crlf, 2);
  return *scratch;
}

// Walks the fields of a text split by a separator in one pass, numbering them
// as GetField does: a separator at the very end closes the last field. The
// text must outlive the walker.
class FieldWalker {
 public:
  FieldWalker(QStringView text, QStringView separator)
      : separator_(separator),
        rest_(text),
        done_(text.isEmpty()),
        endsWithSeparator_(text.size() >= 2 && text.endsWith(separator)) {}

  bool Next(QStringView* field) {
    if (done_) return false;
    const qsizetype at = rest_.indexOf(separator_);
    if (at >= 0) {
      *field = rest_.left(at);
      rest_ = rest_.mid(at + separator_.size());
      return true;
    }
    done_ = true;
    if (endsWithSeparator_) return false;
    *field = rest_;
    return true;
  }

 private:
  QStringView separator_;
  QStringView rest_;
  bool done_;
  bool endsWithSeparator_;
};

// The n-th field (1-based) as a view into text; false when there is none.
bool NthField(QStringView text, QStringView separator, int n, QStringView* field) {
  if (n < 1) return false;
  FieldWalker fields(text, separator);
  for (int i = 1; i <= n; ++i)
    if (!fields.Next(field)) return false;
  return true;
}

// A key's characters as UTF-16, whichever encoding its view holds.
void AppendKey(QAnyStringView key, QVarLengthArray<char16_t, 64>* out) {
  key.visit([out](auto view) {
    using View = decltype(view);
    const auto unit = [](auto c) { return char16_t(static_cast<unsigned char>(c)); };
    if constexpr (std::is_same_v<View, QStringView>) {
      out->append(reinterpret_cast<const char16_t*>(view.utf16()), view.size());
    } else if (std::is_same_v<View, QLatin1String> ||
               std::all_of(view.begin(), view.end(), [&](auto c) { return unit(c) < 0x80; })) {
      const qsizetype at = out->size();
      out->resize(at + view.size());
      std::transform(view.data(), view.data() + view.size(), out->data() + at, unit);
    } else {
      const String wide = view.toString();
      out->append(reinterpret_cast<const char16_t*>(wide.utf16()), wide.size());
    }
  });
}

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
  AppendLine(KeyPart(key, index) + KeySeparator + StoredValue(value) + ValueSeparator);
  return 1;
}

bool IDFILE::AddList(const String& key, const TStrings* list, int index) {
  if (!list) return false;
  const String keyPart = KeyPart(key, index);
  if (FindLine(keyPart) >= 0) return false;
  String line = keyPart + KeySeparator;
  for (int i = 0; i < list->Count(); ++i) line += StoredValue(list->Get(i)) + ValueSeparator;
  AppendLine(line);
  return true;
}

String IDFILE::GetValue(QAnyStringView key, int item, int index) const {
  const int line = FindLine(key, index);
  if (line < 0) return ErrorText;
  const String text = Lines.Get(line);
  String lineScratch;
  QStringView values;
  if (!ValuesOf(text, &lineScratch, &values)) return ErrorText;
  if (item < 1 && !values.contains(ValueSeparator)) return values.toString();
  String valuesScratch;
  QStringView field;
  if (!NthField(WithoutFirstCrLf(values, &valuesScratch), ValueSeparator, item < 1 ? 1 : item, &field)) return ErrorText;
  return field.toString();
}

bool IDFILE::GetList(QAnyStringView key, TStrings* list, int index) const {
  if (!list) return false;
  list->Clear();
  return ListOfLine(FindLine(key, index), list);
}

bool IDFILE::GetExactList(QAnyStringView key, TStrings* list, int index) const {
  if (!list) return false;
  list->Clear();
  return ListOfLine(ExactLine(key, index), list);
}

bool IDFILE::ValuesOf(const String& line, String* scratch, QStringView* values) const {
  return NthField(WithoutFirstCrLf(line, scratch), KeySeparator, 2, values) && *values != ErrorText;
}

bool IDFILE::ListOfLine(int line, TStrings* list) const {
  if (line < 0) return false;
  const String text = Lines.Get(line);
  String lineScratch;
  QStringView values;
  if (!ValuesOf(text, &lineScratch, &values)) return false;
  String valuesScratch;
  FieldWalker fields(WithoutFirstCrLf(values, &valuesScratch), ValueSeparator);
  QStringView field;
  while (fields.Next(&field) && field != ErrorText) list->Add(field.toString());
  return list->Count() > 0;
}

bool IDFILE::HasLine(QAnyStringView key, int index) const { return FindLine(key, index) >= 0; }

bool IDFILE::HasExactLine(QAnyStringView key, int index) const { return ExactLine(key, index) >= 0; }

int IDFILE::ExactLine(QAnyStringView key, int index) const {
  KeyPartText keyPart;
  BuildKeyPart(key, index, &keyPart);
  const QStringView wanted(keyPart.data(), keyPart.size());
  const int line = FindLine(wanted);
  return line >= 0 && KeyPartOf(Lines.Get(line)) == wanted ? line : -1;
}

String IDFILE::GetField(const String& text, const String& separator, int n) const {
  String scratch;
  QStringView field;
  return NthField(WithoutFirstCrLf(text, &scratch), separator, n, &field) ? field.toString() : ErrorText;
}

void IDFILE::BuildKeyPart(QAnyStringView key, int index, KeyPartText* out) const {
  AppendKey(key, out);
  if (index < 0) return;
  char digits[12];
  const char* const end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  const qsizetype at = out->size();
  out->resize(at + IndexSeparator.size() + (end - digits));
  char16_t* to = std::copy_n(reinterpret_cast<const char16_t*>(IndexSeparator.utf16()), IndexSeparator.size(), out->data() + at);
  std::copy(static_cast<const char*>(digits), end, to);
}

String IDFILE::KeyPart(const String& key, int index) const {
  KeyPartText keyPart;
  BuildKeyPart(key, index, &keyPart);
  return QStringView(keyPart.data(), keyPart.size()).toString();
}

int IDFILE::FindLine(QStringView keyPart) const { return Index().Find(keyPart); }

int IDFILE::FindLine(QAnyStringView key, int index) const {
  KeyPartText keyPart;
  BuildKeyPart(key, index, &keyPart);
  return FindLine(QStringView(keyPart.data(), keyPart.size()));
}

void IDFILE::AppendLine(const String& line) {
  const bool indexed = index_.revision == Lines.Revision();
  Lines.Add(line);
  if (!indexed) return;
  index_.Add(line);
  index_.revision = Lines.Revision();
}

const IDFILE::LineIndex& IDFILE::Index() const {
  if (index_.revision != Lines.Revision()) {
    index_.Clear();
    for (int i = 0; i < Lines.Count(); ++i) index_.Add(Lines.Get(i));
    index_.revision = Lines.Revision();
  }
  return index_;
}

void IDFILE::LineIndex::Clear() {
  keyText.clear();
  starts.clear();
  bySubstring = false;
  firstLine.clear();
  longLines.clear();
  keyParts.clear();
}

QStringView IDFILE::LineIndex::KeyPart(int line) const {
  const qsizetype from = starts[size_t(line)];
  const qsizetype end = size_t(line) + 1 < starts.size() ? starts[size_t(line) + 1] : keyText.size();
  return QStringView(keyText).mid(from, end - 1 - from);
}

void IDFILE::LineIndex::Add(const String& line) {
  const int number = int(starts.size());
  starts.push_back(keyText.size());
  keyText += KeyPartOf(line);
  keyText += u'#';
  if (bySubstring) {
    AddSubstrings(number);
  } else if (keyText.size() > kSearchedText) {
    bySubstring = true;
    for (int i = 0; i <= number; ++i) AddSubstrings(i);
  }
}

void IDFILE::LineIndex::AddSubstrings(int line) {
  keyParts.push_back(KeyPart(line).toString());
  const QStringView keyPart = keyParts.back();
  if (keyPart.size() > kIndexedKeyPart) {
    longLines.push_back(line);
    return;
  }
  for (qsizetype from = 0; from < keyPart.size(); ++from)
    for (qsizetype length = 1; from + length <= keyPart.size(); ++length)
      firstLine.emplace(View(keyPart.mid(from, length)), line);  // keeps the earlier line
}

int IDFILE::LineIndex::Search(QStringView keyPart) const {
  // A key holding "#" spans two key parts where it matches.
  if (keyPart.contains(u'#')) return -1;
  const qsizetype at = keyText.indexOf(keyPart);
  if (at < 0) return -1;
  return int(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
}

int IDFILE::LineIndex::Find(QStringView keyPart) const {
  if (keyPart.isEmpty()) return starts.empty() ? -1 : 0;
  if (!bySubstring) return Search(keyPart);
  int found = -1;
  if (keyPart.size() <= kIndexedKeyPart) {
    const auto it = firstLine.find(View(keyPart));
    if (it != firstLine.end()) found = it->second;
  }
  for (int line : longLines) {
    if (found >= 0 && line > found) break;
    if (KeyPart(line).contains(keyPart)) return line;
  }
  return found;
}

String IDFILE::StoredValue(const String& value) const {
  String v = value;
  v.replace(ValueSeparator, ",");
  for (const String& breaking : {KeySeparator, String("\r"), String("\n")}) v.replace(breaking, " ");
  return v;
}

bool ConfirmLostCharacters(const QStringList& fields) {
  if (fields.isEmpty()) return true;
  const String text = "Tyto údaje obsahují znaky, které nelze uložit v kódování souboru (Windows-1250):\n" +
                      fields.join('\n') + "\nTyto znaky by se uložily jako \"?\". Přesto uložit?";
  return MessageDlg(text, mtConfirmation, mbYes | mbNo) == mrYes;
}
