#include "util/convf.h"

#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include <QLineEdit>
#include <QVarLengthArray>

namespace {

const QChar kBlank(' ');
const QChar kNoBreakSpace(0x00A0);

const char* const kNumberError = "Chyba numerického řetězce";
const char* const kInvalidNumber =
    "NENÍ TO PLATNÝ ZÁPIS PRO ČÍSLO !\nV poli jsou povoleny jen :\nznak '+' nebo '-', za kterým následují jen "
    "číslice\nDesetinný oddělovač(pokud je) musí být ',' nebo '.' a za ním pouze číslice";
const char* const kInvalidInteger =
    "NENÍ TO PLATNÝ ZÁPIS PRO CELÉ ČÍSLO !\nV poli jsou povoleny jen :\nznak '+' nebo '-', za kterým následují "
    "jen číslice\n";

const char* const kTooManyDigits =
    "ČÍSLO MÁ PŘÍLIŠ MNOHO ČÍSLIC !\nČíslo smí mít nejvýše 15 platných číslic, jinak by se jeho hodnota změnila";

// Digits a double holds exactly, whatever they are.
constexpr int kMostSignificantDigits = 15;

QChar UserMark() { return FormatSettings.DecimalSeparator; }

bool IsDigit(QChar c) { return c >= QChar('0') && c <= QChar('9'); }
bool IsSign(QChar c) { return c == QChar('+') || c == QChar('-'); }

// Leading and trailing blanks and control characters.
String Trim(const String& text) {
  int first = 0, last = int(text.size()) - 1;
  while (first <= last && text[first].unicode() <= 0x20) ++first;
  while (last >= first && text[last].unicode() <= 0x20) --last;
  return text.mid(first, last - first + 1);
}

// Trimmed, with every no-break space and blank removed.
String Compact(const String& text) {
  String t = Trim(text);
  t.remove(kNoBreakSpace);
  t.remove(kBlank);
  return t;
}

void ReplaceFirst(String& text, QChar from, QChar to) {
  const int i = int(text.indexOf(from));
  if (i >= 0) text[i] = to;
}

bool IsMark(QChar c) { return c == QChar(',') || c == QChar('.'); }

// The digits of a number text from its first non-zero digit on, zeros at the
// end of its decimals aside: "0012,50" has three, "1000" four.
int SignificantDigits(QStringView text) {
  int first = -1, last = -1, count = 0;
  bool decimals = false;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (IsMark(c)) decimals = true;
    if (!IsDigit(c)) continue;
    if (first < 0 && c == QChar('0')) continue;
    if (first < 0) first = i;
    ++count;
    if (c != QChar('0') || !decimals) last = count;
  }
  return first < 0 ? 0 : last;
}

// Reads "[sign]digits[point digits]" in the C locale, with the given point;
// the text is known to match. False when the value lies beyond a double.
// Copied to the stack, not to a string: numbers are read at every keystroke
// and for every value of a file.
bool ParseDecimal(QStringView text, double& value, QChar point = QChar('.')) {
  QVarLengthArray<char, 64> bytes;
  for (const QChar c : text) bytes.append(c == point ? '.' : c.toLatin1());
  const char* begin = bytes.constData();
  const char* end = begin + bytes.size();
  if (begin != end && *begin == '+') ++begin;
  value = 0.0;
  return std::from_chars(begin, end, value, std::chars_format::fixed).ec == std::errc();
}

double ParseDecimal(const String& text) {
  double value = 0.0;
  ParseDecimal(text, value);
  return value;
}

// Length of the leading part of text that is a plain decimal number with "."
// as its point.
int LeadingNumberLength(const String& text) {
  int i = 0;
  if (i < text.size() && IsSign(text[i])) ++i;
  int digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == QChar('.')) {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  return digits > 0 ? i : 0;
}

template <class... A>
String Printf(const String& format, A... args) {
  const QByteArray f = format.toLatin1();
  const int n = std::snprintf(nullptr, 0, f.constData(), args...);
  if (n <= 0) return String();
  std::vector<char> buffer(size_t(n) + 1);
  std::snprintf(buffer.data(), buffer.size(), f.constData(), args...);
  return String::fromLatin1(buffer.data(), n);
}

// A value that rounds to zero never prints as "-0,00".
void DropNegativeZero(String& text) {
  for (QChar c : text)
    if (c >= QChar('1') && c <= QChar('9')) return;
  const int minus = int(text.indexOf(QChar('-')));
  if (minus >= 0) text.remove(minus, 1);
}

String GroupThousands(const String& text) {
  int anchor = int(text.indexOf(QChar(',')));
  if (anchor < 0) anchor = int(text.indexOf(QChar('.')));
  if (anchor < 0) anchor = int(text.size());
  String out = text;
  for (int i = anchor - 3; i >= 0; i -= 3) out.insert(i, kBlank);
  while (!out.isEmpty() && out[0].isSpace()) out.remove(0, 1);
  return out;
}

void ShowNumberError(const char* detail) { ShowMessage(String(kNumberError) + "\n" + detail); }

int HexDigit(QChar c) {
  const ushort u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// The byte of the hexadecimal pair at 0-based index i.
TColor HexByte(const String& text, int i) {
  const int hi = i + 1 < text.size() ? HexDigit(text[i]) : -1;
  const int lo = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
  if (hi < 0 || lo < 0) throw EConvertError("'" + text.mid(i, 2) + "' is not a valid hexadecimal byte");
  return TColor(hi * 16 + lo);
}

// The text and caret of an edit while the filter works on it. The caret
// stays between the same characters: a character removed before it or a
// blank inserted before or at it moves it, one after it does not. So the
// digits the user typed keep their order, wherever the grouping blanks come
// and go; a blank that comes back at the caret stands before it, and the
// Delete key goes on to the digit behind it. The end of a selection moves the
// same way, so a selection made by a key still holds the same characters
// when the filter rewrites the text at that key's release.
struct Filtered {
  String text;
  int caret;
  int selectionEnd;

  static void Removed(int& position, int i) { position -= i < position ? 1 : 0; }
  template <class Pred>
  void RemoveIf(Pred drop, int from = 0) {
    String kept;
    const int start = caret, end = selectionEnd;
    for (int i = 0; i < text.size(); ++i) {
      if (i >= from && drop(text[i])) {
        if (i < start) --caret;
        if (i < end) --selectionEnd;
      } else {
        kept += text[i];
      }
    }
    text = kept;
  }
  void RemoveAt(int i) {
    text.remove(i, 1);
    Removed(caret, i);
    Removed(selectionEnd, i);
  }
  void Insert(int i, QChar c) {
    text.insert(i, c);
    if (i <= caret) ++caret;
    if (i <= selectionEnd) ++selectionEnd;
  }
  bool StartsWithMark() const { return !text.isEmpty() && (text[0] == QChar('.') || text[0] == QChar(',')); }
};

// Keeps the last mark and at most `decimals` characters after it.
void KeepLastMark(Filtered& f, QChar mark, int decimals) {
  const int marks = int(f.text.count(mark));
  if (marks == 0) return;
  int seen = 0;
  f.RemoveIf([&](QChar c) { return c == mark && ++seen < marks; });
  f.text.truncate(int(f.text.indexOf(mark)) + 1 + std::max(decimals, 0));
  // Decimals cut from behind the caret leave it at the new end.
  f.caret = std::min(f.caret, int(f.text.size()));
  f.selectionEnd = std::min(f.selectionEnd, int(f.text.size()));
}

// A number with more digits than a double holds exactly would read as some
// other number: the digits just typed, before the caret, are taken away
// again, nearest the caret first (from the end once none is left before it),
// and no more of them than it takes. Taking one digit may take several
// significant ones with it (a 6 typed in front of "000 123" leaves the noughts
// leading again), so the count is found by halving, each try read anew.
// True when any were taken.
bool KeepSignificantDigits(Filtered& f) {
  if (SignificantDigits(f.text) <= kMostSignificantDigits) return false;
  std::vector<int> order;  // digits in the order they are taken
  for (int i = f.caret - 1; i >= 0; --i)
    if (IsDigit(f.text[i])) order.push_back(i);
  for (int i = int(f.text.size()) - 1; i >= std::max(f.caret, 0); --i)
    if (IsDigit(f.text[i])) order.push_back(i);
  // The text without the first `taken` digits of the order.
  const auto without = [&](int taken) {
    std::vector<bool> drop(size_t(f.text.size()), false);
    for (int k = 0; k < taken; ++k) drop[size_t(order[size_t(k)])] = true;
    return drop;
  };
  const auto fits = [&](int taken) {
    const std::vector<bool> drop = without(taken);
    String kept;
    for (int i = 0; i < f.text.size(); ++i)
      if (!drop[size_t(i)]) kept += f.text[i];
    return SignificantDigits(kept) <= kMostSignificantDigits;
  };
  int low = 0, high = int(order.size());  // low does not fit, high does
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    (fits(middle) ? high : low) = middle;
  }
  const std::vector<bool> drop = without(high);
  int i = 0;
  f.RemoveIf([&](QChar) { return drop[size_t(i++)]; });
  return true;
}

double FilteredValue(const String& text, int& code) {
  String copy = text;
  copy.replace(QChar(','), QChar('.'));
  if (copy.size() == 1) {
    if (IsSign(copy[0])) {
      code = 0;
      return 0.0;
    }
    if (IsDigit(copy[0])) return copy[0].unicode() - '0';
  }
  const int n = LeadingNumberLength(copy);
  return n > 0 ? ParseDecimal(copy.left(n)) : 0.0;
}

void GroupFiltered(Filtered& f, QChar mark) {
  int anchor = int(f.text.indexOf(mark));
  if (anchor < 0) anchor = int(f.text.size());
  for (int i = anchor - 3, blanks = 0; i >= 0 && blanks < 10; i -= 3, ++blanks) f.Insert(i, kBlank);
  if (f.text.size() >= 2 && IsSign(f.text[0]) && f.text[1] == kBlank) f.RemoveAt(1);
}

double Filter(TEdit* control, int& code, const String& extra, int grouping, int decimals, double max, double min) {
  code = 1;
  if (control->Text().isEmpty()) {
    code = 0;
    return 0.0;
  }
  const QLineEdit* line = control->LineEdit();
  const bool caretAtStart = line->hasSelectedText() && line->cursorPosition() == control->SelStart();
  Filtered f{control->Text(), control->SelStart(), control->SelStart() + control->SelLength()};
  const QChar mark = UserMark();

  String allowed = extra + "1234567890";
  if (decimals >= 1) allowed += ".,";
  else {
    f.RemoveIf([](QChar c) { return c == QChar('.'); });
    f.RemoveIf([](QChar c) { return c == QChar(','); });
  }
  f.RemoveIf([](QChar c) { return c == kBlank; });
  f.RemoveIf([&](QChar c) { return !allowed.contains(c); });
  f.RemoveIf(IsSign, 1);  // a sign survives only in front
  if (f.StartsWithMark()) f.RemoveAt(0);
  if (mark == QChar(',')) f.text.replace(QChar('.'), mark);
  else f.text.replace(QChar(','), mark);
  KeepLastMark(f, mark, decimals);
  if (f.StartsWithMark()) f.RemoveAt(0);
  const bool tooManyDigits = KeepSignificantDigits(f);

  double value = 0.0;
  if (!f.text.isEmpty()) value = FilteredValue(f.text, code);
  if (grouping != 0) GroupFiltered(f, mark);
  if (f.text.isEmpty()) code = 0;

  // A text the filter leaves as it is keeps its caret and selection: the
  // user who selected digits to type over them still has them selected.
  if (f.text != control->Text()) {
    const int start = std::clamp(f.caret, 0, int(f.text.size()));
    const int end = std::clamp(f.selectionEnd, start, int(f.text.size()));
    control->SetText(f.text, caretAtStart ? end : start, caretAtStart ? start - end : end - start);
  }
  if (tooManyDigits) ShowNumberError(kTooManyDigits);

  if (max > min && (value < min || value > max)) {
    value = value < min ? min : max;
    control->SetText(Printf("%." + String::number(std::max(decimals, 0)) + "lf", value));
    code = 0;
  }
  return value;
}

}  // namespace

namespace {

// "[sign]digits[mark digits]" with at least one digit, under the user's mark.
bool IsPlainNumber(const String& text) {
  const QChar mark = UserMark();
  int i = 0, digits = 0;
  if (i < text.size() && IsSign(text[i])) ++i;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == mark) {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  return digits > 0 && i == text.size();
}

}  // namespace

namespace {

enum class FloatReading { Valid, NotANumber, OutOfRange };

FloatReading ReadFloat(const String& text, double& value) {
  if (!IsPlainNumber(text)) return FloatReading::NotANumber;
  return ParseDecimal(text, value, UserMark()) ? FloatReading::Valid : FloatReading::OutOfRange;
}

}  // namespace

double StrToFloat(const String& text) {
  double value = 0.0;
  switch (ReadFloat(text, value)) {
    case FloatReading::NotANumber: throw EConvertError("'" + text + "' is not a valid floating point value");
    case FloatReading::OutOfRange: throw EConvertError("'" + text + "' is out of the range of a number");
    case FloatReading::Valid: break;
  }
  return value;
}

int StrToInt(const String& text) {
  int i = 0;
  const bool negative = !text.isEmpty() && text[0] == QChar('-');
  if (!text.isEmpty() && IsSign(text[0])) ++i;
  long long value = 0;
  const long long limit = negative ? 2147483648LL : 2147483647LL;
  bool ok = i < text.size();
  for (; ok && i < text.size(); ++i) {
    ok = IsDigit(text[i]) && (value = value * 10 + (text[i].unicode() - '0')) <= limit;
  }
  if (!ok) throw EConvertError("'" + text + "' is not a valid integer value");
  return int(negative ? -value : value);
}

int ValidateNumber(const String& text, int showMessage) {
  if (text.isEmpty()) return NUMCHECK_EMPTY;
  String t = Compact(text);
  const QChar mark = UserMark();
  if (!t.contains(mark)) {
    if (mark == QChar(',')) ReplaceFirst(t, QChar('.'), mark);
    else if (mark == QChar('.')) ReplaceFirst(t, QChar(','), mark);
  }
  if (t == "-" || t == "+") return NUMCHECK_SIGNONLY;
  double value = 0.0;
  if (ReadFloat(t, value) != FloatReading::Valid) {
    if (showMessage) ShowNumberError(kInvalidNumber);
    return NUMCHECK_INVALID;
  }
  return NUMCHECK_VALID;
}

double TextToNumber(const String& text, int& code, int showMessage) {
  code = ValidateNumber(text, showMessage);
  if (code != NUMCHECK_VALID) return 0.0;
  // A valid text holds one mark at most, a comma or a point.
  double value = 0.0;
  ParseDecimal(Compact(text), value, QChar(','));
  return value;
}

int TextToInteger(const String& text, int& code, int showMessage) {
  code = ValidateNumber(text, showMessage);
  if (code != NUMCHECK_VALID) return 0;
  try {
    return StrToInt(Compact(text));
  } catch (const EConvertError&) {
    code = NUMCHECK_INVALID;
    if (showMessage) ShowNumberError(kInvalidInteger);
    return 0;
  }
}

int WholeInRange(double value, int low, int high) {
  if (std::isnan(value)) value = 0.0;
  if (value <= double(low)) return low;
  if (value >= double(high)) return high;
  return int(std::trunc(value));
}

String FormatNumber(const String& format, int grouping, double value) {
  String text = Printf(format, value);
  DropNegativeZero(text);
  if (UserMark() == QChar(',')) ReplaceFirst(text, QChar('.'), QChar(','));
  return grouping == 1 ? GroupThousands(text) : text;
}

String FormatInteger(const String& format, int value, int grouping) {
  // "%ld" takes a long: an int in its place is undefined on this platform.
  String text = format.contains(QChar('l')) ? Printf(format, long(value)) : Printf(format, value);
  DropNegativeZero(text);
  return grouping == 1 ? GroupThousands(text) : text;
}

double RoundNumber(int decimals, double value) {
  String text = Printf("%." + String::number(decimals) + "lf", value);
  DropNegativeZero(text);
  if (std::isfinite(value)) {
    // The printed digits read back as they are: a figure with more
    // significant digits than an input may be typed with is still a figure,
    // not a typing error.
    bool ok = false;
    const double rounded = String(text).replace(',', '.').toDouble(&ok);
    if (ok) return rounded;
  }
  int code = 0;
  return TextToNumber(text, code, 1);
}

double GuardedDivide(const String& context, double dividend, double divisor, bool* failed) {
  // 0/0 is refused as well: it would yield NaN, which later reads as a
  // valid figure.
  const bool zero = divisor == 0.0;
  if (failed) *failed = zero;
  if (!zero) return dividend / divisor;
  ShowMessage("EZeroDivide\n" + context);
  return 0.0;
}

int CharPos(const String& text, int code) {
  for (int i = 0; i < text.size(); ++i)
    if (text[i].unicode() == code) return i + 1;
  return 0;
}

TColor TextToColor(const String& text) {
  const TColor aa = HexByte(text, 2), rr = HexByte(text, 4), gg = HexByte(text, 6), bb = HexByte(text, 8);
  return (aa << 24) | (bb << 16) | (gg << 8) | rr;
}

double MmToInch(double mm) { return double(mm * 0.0393700787401574825L); }

void SplitLine(const String& text, String& first, String& rest, int position) {
  if (position >= text.size()) {
    first = text;
    rest.clear();
    return;
  }
  int cut = std::max(position, 0);
  const bool insideWord = cut > 0 && text[cut - 1] != kBlank && text[cut] != kBlank;
  if (insideWord) {
    while (cut > 0 && text[cut - 1] != kBlank && text[cut - 1] != QChar(',') && text[cut - 1] != QChar('.')) --cut;
  }
  first = text.left(cut);
  rest = text.mid(cut);
}

bool FitsNumberInput(const String& text) { return SignificantDigits(text) <= kMostSignificantDigits; }

double FilterNumberInput(TEdit* control, int& code, const String& extra, int grouping, int decimals, double max,
                         double min) {
  return Filter(control, code, extra, grouping, decimals, max, min);
}

double FilterLabeledNumberInput(TLabeledEdit* control, int& code, const String& extra, int grouping, int decimals,
                                double max, double min) {
  return Filter(control, code, extra, grouping, decimals, max, min);
}
