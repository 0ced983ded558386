#include "platform/gui/strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

int TStrings::Add(const String& s) {
  Insert(Count(), s);
  return Count() - 1;
}

int TStrings::IndexOf(const String& s) const {
  for (int i = 0; i < Count(); ++i)
    if (Get(i).compare(s, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void TStrings::Assign(const TStrings& other) {
  if (&other == this) return;
  BeginUpdate();
  Clear();
  for (int i = 0; i < other.Count(); ++i) Add(other.Get(i));
  EndUpdate();
}

void TStrings::AddStrings(const TStrings& other) {
  BeginUpdate();
  const int n = other.Count();
  for (int i = 0; i < n; ++i) Add(other.Get(i));
  EndUpdate();
}

String TStrings::Text() const {
  String out;
  for (int i = 0; i < Count(); ++i) out += Get(i) + "\r\n";
  return out;
}

void TStrings::SetText(const String& text) {
  BeginUpdate();
  Clear();
  String t = text;
  t.replace("\r\n", "\n").replace('\r', '\n');
  if (t.endsWith('\n')) t.chop(1);
  if (!text.isEmpty())
    for (const String& line : t.split('\n')) Add(line);
  EndUpdate();
}

QStringList TStrings::ToQStringList() const {
  QStringList out;
  for (int i = 0; i < Count(); ++i) out << Get(i);
  return out;
}

TStringList::TStringList(std::initializer_list<String> items) {
  for (const String& item : items) Add(item);
}

void TStringList::Changed() {
  static quint64 lastRevision = 0;
  revision_ = ++lastRevision;
}

void TStringList::Clear() {
  // Anew, not clear(), which keeps the room of the lines, and makes it anew
  // when another list shares them.
  chars_ = String();
  ends_ = QList<qsizetype>();
  Changed();
}

namespace {

void CheckIndex(int i, int count) {
  if (i < 0 || i >= count) throw ERangeError(QString("List index out of bounds (%1)").arg(i));
}

}  // namespace

String TStringList::Get(int i) const {
  CheckIndex(i, Count());
  return At(i).toString();
}

int TStringList::LineAt(qsizetype position) const {
  return int(std::upper_bound(ends_.begin(), ends_.end(), position) - ends_.begin());
}

void TStringList::ShiftEnds(int i, qsizetype delta) {
  if (delta == 0) return;
  qsizetype* const ends = ends_.data();
  for (qsizetype k = i; k < ends_.size(); ++k) ends[k] += delta;
}

void TStringList::Put(int i, const String& s) {
  CheckIndex(i, Count());
  const qsizetype start = Start(i);
  const qsizetype size = ends_[i] - start;
  chars_.replace(start, size, s);
  ShiftEnds(i, s.size() - size);
  Changed();
}

void TStringList::Insert(int i, const String& s) {
  CheckIndex(i, Count() + 1);
  const qsizetype start = Start(i);
  if (i == Count()) chars_.append(s);
  else chars_.insert(start, s);
  ends_.insert(i, start);
  ShiftEnds(i, s.size());
  Changed();
}

void TStringList::Delete(int i) {
  CheckIndex(i, Count());
  const qsizetype start = Start(i);
  const qsizetype size = ends_[i] - start;
  chars_.remove(start, size);
  ends_.remove(i);
  ShiftEnds(i, -size);
  Changed();
}

namespace {

QByteArray Iconv(const char* to, const char* from, const QByteArray& in, bool* ok) {
  *ok = true;
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) {
    *ok = false;
    return {};
  }
  QByteArray out;
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.constData());
  size_t srcLeft = size_t(in.size());
  char* dst = out.data();
  size_t dstLeft = size_t(out.size());
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1)) break;
    if (errno == EILSEQ || errno == EINVAL) {
      // A character the target lacks becomes "?"; the rest of the text survives.
      *dst++ = '?';
      --dstLeft;
      // Skip one source character: a UTF-8 sequence or one byte.
      int skip = 1;
      if (std::string_view(from) == "UTF-8") {
        const unsigned char c = static_cast<unsigned char>(*src);
        skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        skip = int(std::min<size_t>(size_t(skip), srcLeft));
      }
      src += skip;
      srcLeft -= size_t(skip);
    } else {
      *ok = false;
      break;
    }
  }
  iconv_close(cd);
  out.resize(int(dst - out.data()));
  return out;
}

// The code page's upper half, learnt once from the system's converter: the
// character of each byte from 0x80 (none where the page leaves the byte
// unused) and the byte of each such character. A converter opened for every
// text made each load and save of a file slow.
struct Windows1250Page {
  char16_t upper[128] = {};
  // The character of every byte, "?" where the page has none.
  char16_t character[256] = {};
  QHash<char16_t, char> bytes;
};

const Windows1250Page& Windows1250() {
  static const Windows1250Page page = [] {
    Windows1250Page p;
    for (int b = 0x80; b < 0x100; ++b) {
      bool ok = false;
      const String c = String::fromUtf8(Iconv("UTF-8", "WINDOWS-1250", QByteArray(1, char(b)), &ok));
      if (!ok || c.size() != 1 || c == "?") continue;
      p.upper[b - 0x80] = c[0].unicode();
      p.bytes.insert(c[0].unicode(), char(b));
    }
    for (int b = 0; b < 0x100; ++b) p.character[b] = b < 0x80 ? char16_t(b) : p.upper[b - 0x80] ? p.upper[b - 0x80] : u'?';
    return p;
  }();
  return page;
}

}  // namespace

// A character the page lacks becomes "?", one for each character, also for
// one outside the basic plane.
QByteArray EncodeWindows1250(QStringView text) {
  QByteArray out;
  out.reserve(text.size());
  AppendWindows1250(text, &out);
  return out;
}

void AppendWindows1250(QStringView text, QByteArray* out) {
  const Windows1250Page& page = Windows1250();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80) {
      *out += char(c);
      continue;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    *out += page.bytes.value(c, '?');
  }
}

bool Windows1250Holds(QStringView text) {
  const Windows1250Page& page = Windows1250();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x80 && !page.bytes.contains(c)) return false;
  }
  return true;
}

String DecodeWindows1250(QByteArrayView bytes) {
  const Windows1250Page& page = Windows1250();
  String out(bytes.size(), Qt::Uninitialized);
  char16_t* to = reinterpret_cast<char16_t*>(out.data());
  for (const char b : bytes) *to++ = page.character[static_cast<unsigned char>(b)];
  return out;
}

namespace {

const char kUtf8Bom[] = "\xEF\xBB\xBF";

bool StartsWith(const QByteArray& bytes, std::initializer_list<unsigned char> start) {
  if (bytes.size() < qsizetype(start.size())) return false;
  return std::equal(start.begin(), start.end(), bytes.begin(), [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

}  // namespace

String UnreadableEncoding(const QByteArray& bytes) {
  if (StartsWith(bytes, {0xFF, 0xFE, 0, 0}) || StartsWith(bytes, {0, 0, 0xFE, 0xFF})) return "UTF-32";
  if (StartsWith(bytes, {0xFF, 0xFE}) || StartsWith(bytes, {0xFE, 0xFF})) return "UTF-16";
  // Neither Windows-1250 nor UTF-8 text holds a NUL; UTF-16 and UTF-32
  // without a byte-order mark show theirs in the first character.
  if (!bytes.contains('\0')) return String();
  if (StartsWith(bytes, {0, 0, 0}) || (bytes.size() >= 4 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0))
    return "UTF-32";
  if (bytes.size() >= 2 && (bytes[0] == 0) != (bytes[1] == 0)) return "UTF-16";
  return "";
}

String DecodeText(const QByteArray& bytes) {
  QByteArrayView body(bytes);
  if (body.startsWith(kUtf8Bom)) body = body.sliced(3);
  // Checked before decoding: most files are Windows-1250, whose Czech letters
  // are seldom valid UTF-8, and would be decoded twice.
  if (body.isValidUtf8()) {
    String text = String::fromUtf8(body);
    if (Windows1250Holds(text)) return text;
  }
  return DecodeWindows1250(body);
}

void TStringList::LoadFromFile(const String& path) {
  QFile f(path);
  // Unbuffered: the file is read in one piece, so a buffer would only copy it.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    throw EFOpenError("Cannot open file \"" + path + "\". " + f.errorString());
  LoadFromBytes(ReadToEnd(f), path);
}

QByteArray ReadToEnd(QFile& file) {
  QByteArray bytes(std::max<qint64>(file.size() - file.pos(), 0), Qt::Uninitialized);
  const qint64 read = file.read(bytes.data(), bytes.size());
  if (read < bytes.size()) {
    bytes.resize(std::max<qint64>(read, 0));
    return bytes;
  }
  // A file of no size known, or one grown meanwhile, has more to give.
  const QByteArray rest = file.readAll();
  if (!rest.isEmpty()) bytes += rest;
  return bytes;
}

void RefuseUnreadable(const QByteArray& bytes, const String& path) {
  const String encoding = UnreadableEncoding(bytes);
  if (encoding.isNull()) return;
  const String file = path.isEmpty() ? String("Soubor") : "Soubor \"" + path + "\"";
  throw EEncodingError(encoding.isEmpty() ? file + " neobsahuje text v kódování, které program umí přečíst."
                                          : file + " je uložen v kódování " + encoding +
                                                ", které program neumí přečíst.",
                       encoding);
}

namespace {

// Calls take(line) for each line of the bytes. Lines end at CR LF, LF or a
// lone CR; a trailing CR never becomes part of a line, and a break at the
// very end opens no line. Both encodings the program reads keep CR and LF
// as bytes of their own, never inside another character, so the bytes are
// cut before they are decoded. The searches are Qt's own, not a loop over
// every byte here, and each goes forward only, so that a text of lone CRs
// is cut in one pass.
template <class Take>
void ForEachLine(QByteArrayView text, Take take) {
  const qsizetype size = text.size();
  qsizetype start = 0;
  qsizetype lf = -1;  // the next LF at or after start, once searched for
  while (start < size) {
    if (lf < start) {
      lf = text.indexOf('\n', start);
      if (lf < 0) lf = size;
    }
    qsizetype end = lf;
    qsizetype length = end - start;
    const qsizetype cr = text.sliced(start, length).indexOf('\r');
    if (cr >= 0 && cr + 1 < length) {
      end = start + cr;  // a CR of its own ends the line
      length = cr;
    } else if (cr >= 0) {
      --length;  // the CR of CR LF, or the text's last character
    }
    if (!take(text.sliced(start, length))) return;
    start = end + 1;
  }
}

}  // namespace

void TStringList::LoadFromBytes(const QByteArray& bytes, const String& path) {
  RefuseUnreadable(bytes, path);
  // Decoded line by line into one string of the lines' characters, as
  // DecodeText decodes the whole: the bytes, a decoded copy of them and the
  // lines would otherwise be held at once. Either encoding gives at most a
  // character a byte.
  QByteArrayView body(bytes);
  if (body.startsWith(kUtf8Bom)) body = body.sliced(3);
  qsizetype count = 0, size = 0;
  ForEachLine(body, [&](QByteArrayView line) {
    ++count;
    size += line.size();
    return true;
  });
  Clear();
  // One more for the decoder, which asks room for a character it may have to
  // complete.
  String chars(size + 1, Qt::Uninitialized);
  QList<qsizetype> ends;
  ends.reserve(count);
  QChar* const first = chars.data();
  QChar* to = first;
  bool utf8 = body.isValidUtf8();
  if (utf8) {
    // A byte-order mark inside the text is a character of its line.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    ForEachLine(body, [&](QByteArrayView line) {
      to = decode.appendToBuffer(to, line);
      ends.push_back(to - first);
      return true;
    });
    utf8 = Windows1250Holds(QStringView(first, to));
  }
  if (!utf8) {
    const Windows1250Page& page = Windows1250();
    ends.resize(0);
    to = first;
    ForEachLine(body, [&](QByteArrayView line) {
      for (const char b : line) *to++ = QChar(page.character[static_cast<unsigned char>(b)]);
      ends.push_back(to - first);
      return true;
    });
  }
  chars.truncate(to - first);
  // UTF-8 gives fewer characters than bytes where it holds Czech letters.
  if (chars.capacity() - chars.size() > 64) chars.squeeze();
  chars_ = std::move(chars);
  ends_ = std::move(ends);
}

QByteArray TStringList::ToWindows1250() const {
  // Encoded in one piece: opening the converter for every line made a save
  // of a long file slow. A character is a byte.
  QByteArray bytes;
  bytes.reserve(chars_.size() + 2 * Count());
  for (int i = 0; i < Count(); ++i) {
    AppendWindows1250(At(i), &bytes);
    bytes += "\r\n";
  }
  return bytes;
}

void TStringList::SaveToFile(const String& path) const {
  String error;
  if (!WriteFileAtomically(path, ToWindows1250(), &error))
    throw EFCreateError("Cannot create file \"" + path + "\". " + error);
}

bool WriteFileAtomically(const String& path, const QByteArray& bytes, String* error) {
  QSaveFile f(path);
  f.setDirectWriteFallback(false);
  if (!f.open(QIODevice::WriteOnly)) {
    if (error) *error = f.errorString();
    return false;
  }
  // A full disk or a size limit can cut the data short without the write
  // itself failing; only the bytes that reached the file count.
  if (f.write(bytes) != bytes.size() || !f.flush() || f.size() != bytes.size()) {
    if (error) *error = f.errorString().isEmpty() ? String("The data could not be written whole.") : f.errorString();
    f.cancelWriting();
    return false;
  }
  // QSaveFile flushes, syncs and renames over the old file only when every write succeeded.
  if (!f.commit()) {
    if (error) *error = f.errorString();
    return false;
  }
  return true;
}
