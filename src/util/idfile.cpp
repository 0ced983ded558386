#include "util/idfile.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/forms.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <type_traits>

namespace {

bool FileExists(const String& path) { return QFileInfo(path).isFile(); }

int FileError(const String& path, const char* what) {
  MessageDlg(path + what, mtError, mbOK);
  return 0;
}

const char* const kCannotCreate = " - file cannot be created !";

// A lookup walks the positions of the rarest three characters of its key.
// Only every third position of the text is chained, which keeps the chains to
// a third and still meets every occurrence of a key of five or more
// characters; the positions are spread over buckets so that a chain holds
// little besides the positions of its own trigram. The chains are built only
// for a file searched often, which pays for them once.
constexpr int kGram = 3;
constexpr int kStride = 3;
constexpr qsizetype kChainedPerBucket = 4;

quint64 GramAt(const QChar* c) { return quint64(c[0].unicode()) << 32 | quint64(c[1].unicode()) << 16 | c[2].unicode(); }

// The bucket of the three characters at c among a power of two of them.
size_t BucketOf(const QChar* c, size_t buckets) {
  return size_t((GramAt(c) * 0x9E3779B97F4A7C15ull) >> 32) & (buckets - 1);
}

size_t PowerOfTwoAtLeast(qsizetype n) {
  size_t p = 16;
  while (qsizetype(p) < n) p *= 2;
  return p;
}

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
      // A leading byte-order mark is part of the key, not a hint to drop.
      QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
      const String wide = decode(QByteArrayView(view.data(), view.size()));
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
  String lineScratch;
  QStringView values;
  if (!ValuesOf(Lines.At(line), &lineScratch, &values)) return ErrorText;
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

bool IDFILE::ValuesOf(QStringView line, String* scratch, QStringView* values) const {
  return NthField(WithoutFirstCrLf(line, scratch), KeySeparator, 2, values) && *values != ErrorText;
}

bool IDFILE::ListOfLine(int line, TStrings* list) const {
  if (line < 0) return false;
  String lineScratch;
  QStringView values;
  if (!ValuesOf(Lines.At(line), &lineScratch, &values)) return false;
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
  return Index().FindExact(Lines, QStringView(keyPart.data(), keyPart.size()));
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

int IDFILE::FindLine(QStringView keyPart) const { return Index().Find(Lines, keyPart); }

int IDFILE::FindLine(QAnyStringView key, int index) const {
  KeyPartText keyPart;
  BuildKeyPart(key, index, &keyPart);
  return FindLine(QStringView(keyPart.data(), keyPart.size()));
}

void IDFILE::AppendLine(const String& line) {
  const bool indexed = index_.revision == Lines.Revision();
  Lines.Add(line);
  if (!indexed) return;
  index_.Add(Lines);
  index_.revision = Lines.Revision();
}

IDFILE::LineIndex& IDFILE::Index() const {
  if (index_.revision != Lines.Revision()) {
    index_.Build(Lines);
    index_.revision = Lines.Revision();
  }
  return index_;
}

void IDFILE::LineIndex::Clear() {
  lines = 0;
  end = 0;
  exactSlots.assign(16, -1);
  distinctKeyParts = 0;
  scanned = 0;
  chainHead = {};
  chainTail = {};
  chainLength = {};
  nextInChain = {};
  chainedPositions = 0;
}

namespace {

// Whether the line's key part is keyPart, read without finding the line's
// "#" first: a key part may be long, the key seldom is.
bool KeyPartIs(QStringView line, QStringView keyPart) {
  return line.startsWith(keyPart) && (line.size() == keyPart.size() || line[keyPart.size()] == u'#');
}

// A plain scan's cost of a line: its key part and a little for the line.
constexpr qsizetype kScanOfLine = 8;
// Plain scans may read the key parts this many times before the chains are
// built: the program's own readings of a file stay below it.
constexpr qsizetype kScansBeforeChains = 16;

}  // namespace

void IDFILE::LineIndex::Build(const TStringList& lines) {
  Clear();
  // Sized before it is filled: grown by appends, it would hold up to twice
  // what it needs.
  exactSlots.assign(PowerOfTwoAtLeast(qsizetype(lines.Count()) * 4 / 3 + 1), -1);
  while (this->lines < lines.Count()) {
    end += KeyPartOf(lines.At(this->lines)).size() + 1;
    AddExact(lines, this->lines++);
  }
}

void IDFILE::LineIndex::Add(const TStringList& lines) {
  const int number = this->lines++;
  const QStringView keyPart = KeyPartOf(lines.At(number));
  end += keyPart.size() + 1;
  AddExact(lines, number);
  if (!Chained()) return;
  // Positions are held as int: lines beyond that are searched instead.
  if (lines.Chars().size() >= std::numeric_limits<int>::max()) {
    chainHead = {};
    nextInChain = {};
    return;
  }
  const qsizetype from = lines.Start(number);
  if (chainedPositions + ChainedIn(from, keyPart.size()) > kChainedPerBucket * qsizetype(chainHead.size())) {
    RebuildChains(lines);
    return;
  }
  nextInChain.resize(size_t(lines.Chars().size() / kStride + 1), -1);
  ChainKeyPart(from, keyPart);
}

size_t IDFILE::LineIndex::ExactSlot(const TStringList& lines, QStringView keyPart) const {
  const size_t mask = exactSlots.size() - 1;
  for (size_t slot = qHash(keyPart) & mask;; slot = (slot + 1) & mask)
    if (exactSlots[slot] < 0 || KeyPartIs(lines.At(exactSlots[slot]), keyPart)) return slot;
}

void IDFILE::LineIndex::AddExact(const TStringList& lines, int line) {
  if (exactSlots.empty()) exactSlots.assign(16, -1);
  const size_t slot = ExactSlot(lines, KeyPartOf(lines.At(line)));
  if (exactSlots[slot] >= 0) return;  // an earlier line has this key part
  exactSlots[slot] = line;
  if (++distinctKeyParts * 4 > qsizetype(exactSlots.size()) * 3) RebuildExact(lines);
}

void IDFILE::LineIndex::RebuildExact(const TStringList& lines) {
  std::vector<int> firstLines;
  firstLines.reserve(size_t(distinctKeyParts));
  for (int line : exactSlots)
    if (line >= 0) firstLines.push_back(line);
  exactSlots.assign(exactSlots.size() * 2, -1);
  for (int line : firstLines) exactSlots[ExactSlot(lines, KeyPartOf(lines.At(line)))] = line;
}

int IDFILE::LineIndex::FindExact(const TStringList& lines, QStringView keyPart) const {
  // A key holding "#" would span a key part and its values.
  if (lines.Count() == 0 || keyPart.contains(u'#')) return -1;
  return exactSlots[ExactSlot(lines, keyPart)];
}

// The chained positions of a key part: those of the stride where a trigram
// of it starts.
qsizetype FirstChained(qsizetype from) { return (from + kStride - 1) / kStride * kStride; }

qsizetype IDFILE::LineIndex::ChainedIn(qsizetype from, qsizetype length) {
  const qsizetype last = from + length - kGram + 1;
  const qsizetype first = FirstChained(from);
  return last > first ? (last - first + kStride - 1) / kStride : 0;
}

void IDFILE::LineIndex::ChainKeyPart(qsizetype from, QStringView keyPart) {
  for (qsizetype p = FirstChained(from); p + kGram <= from + keyPart.size(); p += kStride) {
    const size_t bucket = BucketOf(keyPart.data() + (p - from), chainHead.size());
    const int position = int(p);
    if (chainTail[bucket] < 0) chainHead[bucket] = position;
    else nextInChain[size_t(chainTail[bucket] / kStride)] = position;
    chainTail[bucket] = position;
    ++chainLength[bucket];
    ++chainedPositions;
  }
}

void IDFILE::LineIndex::RebuildChains(const TStringList& lines) {
  qsizetype positions = 0;
  for (int line = 0; line < this->lines; ++line) positions += ChainedIn(lines.Start(line), KeyPartOf(lines.At(line)).size());
  // At least twice the buckets of the last build, so that appends rebuild
  // ever more seldom.
  const size_t buckets = PowerOfTwoAtLeast(positions / kChainedPerBucket + 1);
  chainHead.assign(buckets, -1);
  chainTail.assign(buckets, -1);
  chainLength.assign(buckets, 0);
  nextInChain.assign(size_t(lines.Chars().size() / kStride + 1), -1);
  chainedPositions = 0;
  for (int line = 0; line < this->lines; ++line) ChainKeyPart(lines.Start(line), KeyPartOf(lines.At(line)));
}

bool IDFILE::LineIndex::StandsAt(const TStringList& lines, QStringView keyPart, qsizetype position, qsizetype chained) {
  const QStringView chars = lines.Chars();
  if (position < 0 || position + keyPart.size() > chars.size() || chars.sliced(position, keyPart.size()) != keyPart)
    return false;
  // The characters hold no "#" and cover the chained position, which lies in
  // a key part: within its line they lie in that key part.
  const int line = lines.LineAt(chained);
  return position >= lines.Start(line) && position + keyPart.size() <= lines.Start(line) + lines.At(line).size();
}

int IDFILE::LineIndex::Search(const TStringList& lines, QStringView keyPart) {
  for (int line = 0; line < this->lines; ++line) {
    const QStringView own = KeyPartOf(lines.At(line));
    scanned += own.size() + kScanOfLine;
    if (own.contains(keyPart)) return line;
  }
  return -1;
}

int IDFILE::LineIndex::Find(const TStringList& lines, QStringView keyPart) {
  // A line that carries the key itself wins over an earlier one that merely
  // contains it ("DPH-1" over "FLDPH-1").
  const int exact = FindExact(lines, keyPart);
  if (exact >= 0) return exact;
  if (keyPart.isEmpty()) return this->lines == 0 ? -1 : 0;
  if (keyPart.contains(u'#')) return -1;
  if (keyPart.size() < kGram + kStride - 1) return Search(lines, keyPart);
  if (!Chained()) {
    if (scanned <= kScansBeforeChains * (end + kScanOfLine * this->lines) ||
        lines.Chars().size() >= std::numeric_limits<int>::max())
      return Search(lines, keyPart);
    RebuildChains(lines);
  }
  return SearchChains(lines, keyPart);
}

int IDFILE::LineIndex::SearchChains(const TStringList& lines, QStringView keyPart) const {
  // An occurrence at t holds each trigram of the key at a fixed offset j, at
  // a chained position when t + j is a multiple of the stride. The offsets of
  // one residue modulo the stride serve the occurrences of one residue:
  // walking the chain of the rarest of those trigrams in text order meets
  // every such occurrence. The shortest of the residues' chains is walked
  // first: the occurrence it finds ends the longer walks there, and a key
  // whose trigrams of one residue are all common ("OK-" of "80Z7OK-12") then
  // walks that chain only up to where a rarer one found the key.
  std::array<qsizetype, kStride> offsets;
  for (int residue = 0; residue < kStride; ++residue) {
    qsizetype& offset = offsets[size_t(residue)] = residue;
    for (qsizetype j = residue; j + kGram <= keyPart.size(); j += kStride)
      if (ChainLength(keyPart.data() + j) < ChainLength(keyPart.data() + offset)) offset = j;
  }
  std::sort(offsets.begin(), offsets.end(), [&](qsizetype a, qsizetype b) {
    return ChainLength(keyPart.data() + a) < ChainLength(keyPart.data() + b);
  });
  const qsizetype limit = lines.Chars().size();
  qsizetype first = limit;
  for (const qsizetype offset : offsets) {
    const size_t bucket = BucketOf(keyPart.data() + offset, chainHead.size());
    for (int p = chainHead[bucket]; p >= 0 && p - offset < first; p = nextInChain[size_t(p / kStride)]) {
      const qsizetype at = p - offset;
      if (StandsAt(lines, keyPart, at, p)) {
        first = at;
        break;
      }
    }
  }
  return first < limit ? lines.LineAt(first) : -1;
}

int IDFILE::LineIndex::ChainLength(const QChar* gram) const { return chainLength[BucketOf(gram, chainHead.size())]; }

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
