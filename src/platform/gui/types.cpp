#include "platform/gui/types.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <clocale>
#include <cmath>

TFormatSettings FormatSettings;

namespace {

const QDate kEpoch(1899, 12, 30);

QColor SystemColor(int index) {
  switch (index) {
    case 5: return QColor(255, 255, 255);     // window
    case 8: return QColor(0, 0, 0);           // window text
    case 13: return QColor(0, 120, 215);      // highlight
    case 14: return QColor(255, 255, 255);    // highlight text
    case 15: return QColor(240, 240, 240);    // button face
    case 16: return QColor(160, 160, 160);    // button shadow
    case 17: return QColor(109, 109, 109);    // gray text
    case 18: return QColor(0, 0, 0);          // button text
    case 20: return QColor(255, 255, 255);    // button highlight
    case 23: return QColor(0, 0, 0);          // info text
    case 24: return QColor(255, 255, 225);    // info background
    case 27: return QColor(185, 209, 234);    // gradient active caption
    case 28: return QColor(215, 228, 242);    // gradient inactive caption
    default: return QColor(240, 240, 240);
  }
}

}  // namespace

QColor ToQColor(TColor c) {
  if ((c & 0xFF000000u) == clSystemColor) return SystemColor(int(c & 0xFF));
  if (c == clNone || c == clDefault) return QColor();
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TColor FromQColor(const QColor& c) {
  return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

void InitFormatSettings() {
  std::setlocale(LC_NUMERIC, "C");
  const QString mark = QLocale::system().decimalPoint();
  FormatSettings.DecimalSeparator = mark.isEmpty() ? QChar('.') : mark.at(0);
}

Exception::Exception(const String& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
  const QDate d(year, month, day);
  if (!d.isValid() || year < 1 || year > 9999) return false;
  out = double(kEpoch.daysTo(d));
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime out = 0;
  if (!TryEncodeDate(year, month, day, out)) throw EConvertError("Invalid argument to date encode");
  return out;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day) {
  const QDate d = kEpoch.addDays(qint64(std::floor(date)));
  year = d.year();
  month = d.month();
  day = d.day();
}

TDateTime Date() { return double(kEpoch.daysTo(QDate::currentDate())); }

TDateTime Now() {
  const QDateTime now = QDateTime::currentDateTime();
  return Date() + now.time().msecsSinceStartOfDay() / 86400000.0;
}

String FormatDateTime(const String& format, TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  const double frac = date - std::floor(date);
  const int secs = int(std::lround(frac * 86400.0)) % 86400;
  const int hh = secs / 3600, nn = (secs / 60) % 60, ss = secs % 60;
  String out;
  const String f = format.toLower();
  for (int i = 0; i < f.size();) {
    auto run = [&](QChar ch) {
      int n = 0;
      while (i + n < f.size() && f[i + n] == ch) ++n;
      return n;
    };
    const QChar ch = f[i];
    int n = (ch == 'd' || ch == 'm' || ch == 'y' || ch == 'h' || ch == 'n' || ch == 's') ? run(ch) : 0;
    auto num = [](int v, int width) { return String::number(v).rightJustified(width, '0'); };
    if (ch == 'd') out += n >= 2 ? num(d, 2) : String::number(d);
    else if (ch == 'm') out += n >= 2 ? num(m, 2) : String::number(m);
    else if (ch == 'y') out += n >= 3 ? num(y, 4) : num(y % 100, 2);
    else if (ch == 'h') out += n >= 2 ? num(hh, 2) : String::number(hh);
    else if (ch == 'n') out += num(nn, 2);
    else if (ch == 's') out += num(ss, 2);
    else {
      out += format[i];
      n = 1;
    }
    i += n;
  }
  return out;
}

String DateToStr(TDateTime date) { return FormatDateTime(FormatSettings.ShortDateFormat, date); }

TDateTime StrToDate(const String& text) {
  const QStringList parts = text.trimmed().split(FormatSettings.DateSeparator);
  auto fail = [&]() -> TDateTime { throw EConvertError("'" + text + "' is not a valid date"); };
  if (parts.size() < 2 || parts.size() > 3) return fail();
  int values[3] = {0, 0, 0};
  for (int i = 0; i < parts.size(); ++i) {
    const String p = parts[i];
    if (p.isEmpty() || p.size() > (i == 2 ? 4 : 2)) return fail();
    for (QChar c : p)
      if (!c.isDigit() || c.unicode() > 127) return fail();
    values[i] = p.toInt();
  }
  int year = parts.size() == 3 ? values[2] : QDate::currentDate().year();
  if (parts.size() == 3 && parts[2].size() <= 2) year += year < 50 ? 2000 : 1900;
  TDateTime out = 0;
  if (!TryEncodeDate(year, values[1], values[0], out)) return fail();
  return out;
}
