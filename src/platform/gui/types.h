// Basic types of the window class library: text, colours, dates, exceptions,
// and the user's number and date settings.
#pragma once

#include <QChar>
#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <stdexcept>

using String = QString;

// Colour value: 0x00BBGGRR; a top byte of 0xFF makes it a system colour whose
// index is the low byte.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clInfoBk = clSystemColor | 24;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The colour a TColor stands for on this desktop; system colours map to fixed
// values close to the classic desktop scheme, so the program looks the same
// whatever the theme.
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

// A date and time: days since 30.12.1899 in the integer part.
using TDateTime = double;

struct TFormatSettings {
  QChar DecimalSeparator = ',';
  // Dates are always day.month.year with a four-digit year: files, grids and
  // reports depend on that whatever the desktop's locale says.
  QChar DateSeparator = '.';
  String ShortDateFormat = "dd.mm.yyyy";
};
extern TFormatSettings FormatSettings;

// Takes the decimal mark from the system locale. The C library's numeric
// locale is left "C", so printf-style formatting always writes ".".
void InitFormatSettings();

class Exception : public std::runtime_error {
 public:
  explicit Exception(const String& message);
  String Message() const { return message_; }

 private:
  String message_;
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
class ERangeError : public Exception {
 public:
  using Exception::Exception;
};
class EZeroDivide : public Exception {
 public:
  using Exception::Exception;
};
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};

// Dates. EncodeDate and StrToDate raise EConvertError for a date that does
// not exist or a text that is not one.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
void DecodeDate(TDateTime date, int& year, int& month, int& day);
TDateTime Date();  // today
TDateTime Now();
String DateToStr(TDateTime date);  // dd.mm.yyyy
TDateTime StrToDate(const String& text);
// Format codes: d, dd, m, mm, yy, yyyy, h, hh, nn, ss; other characters are copied.
String FormatDateTime(const String& format, TDateTime date);
