#include "util/dtfce.h"

namespace {

const char* const kMonthNames[12] = {"leden",  "únor",     "březen", "duben", "květen", "červen",
                                     "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};

// Splits at the first separator; the second half is empty when there is none.
void SplitFirst(const String& text, QChar separator, String& head, String& tail) {
  const int i = int(text.indexOf(separator));
  head = i < 0 ? text : text.left(i);
  tail = i < 0 ? String() : text.mid(i + 1);
}

}  // namespace

TDateTime TextToDate(const String& text, const String& order) {
  String t = text;
  String code = order;
  if (t.isEmpty()) {
    t = DateToStr(Date());
    code = "E";
  }
  const QChar separator = FormatSettings.DateSeparator;
  t.remove(QChar(' '));
  if (!t.contains(separator)) {
    for (QChar mark : {QChar('.'), QChar('-'), QChar('/')}) {
      if (t.contains(mark)) {
        t.replace(mark, separator);
        break;
      }
    }
  }
  String first, remainder, second, third;
  SplitFirst(t, separator, first, remainder);
  SplitFirst(remainder, separator, second, third);
  if (code == "A" || first.size() > 2) t = third + separator + second + separator + first;
  return StrToDate(t);
}

String ShiftDate(int n, int mode, const String& format, TDateTime date) {
  if (mode == 0) return FormatDateTime(format, date + n);
  if (mode != 1) return String();
  int year, month, day;
  DecodeDate(date, year, month, day);
  for (int i = 0; i < n; ++i) {
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return FormatDateTime(format, EncodeDate(year, month, day));
}

String DatePartText(const String& code, TDateTime date) {
  int year, month, day;
  DecodeDate(date, year, month, day);
  const String c = code.toUpper();
  if (c == "M") return String(kMonthNames[month - 1]);
  if (c == "D") return String::number(day);
  if (c == "R") return String::number(year);
  return "Error";
}

int DatePart(const String& code, TDateTime date) {
  int year, month, day;
  DecodeDate(date, year, month, day);
  const String c = code.toUpper();
  if (c == "M") return month;
  if (c == "D") return day;
  if (c == "R") return year;
  return 0;
}
