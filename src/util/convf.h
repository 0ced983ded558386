// Number texts: reading what users type and files store, writing numbers as
// text, rounding, guarded division, colour texts, and the filter that keeps
// numeric edits clean while the user types.
//
// Whether a text is a number is judged under the user's decimal mark
// (FormatSettings.DecimalSeparator); values are converted and formatted with
// "." as the decimal point. The routines swap "," and "." between the two, so
// either mark is accepted on input and the user's mark is shown on output.
#pragma once

#include "platform/gui/types.h"

#include <climits>

class TEdit;
class TLabeledEdit;

// Result of the number checks.
enum : int {
  NUMCHECK_VALID = 0,
  NUMCHECK_INVALID = 1,
  NUMCHECK_EMPTY = 2,
  NUMCHECK_SIGNONLY = 3,
};

// The strict number grammar under the user's decimal mark: an optional
// leading "+" or "-", digits, at most one decimal mark, at least one digit.
// No blanks, exponents, hexadecimal, "inf" or "nan". Both raise EConvertError
// for any other text; StrToInt also for a value beyond 32 bits.
double StrToFloat(const String& text);
int StrToInt(const String& text);

int ValidateNumber(const String& text, int showMessage);
double TextToNumber(const String& text, int& code, int showMessage);
int TextToInteger(const String& text, int& code, int showMessage);

// A number as a whole number within [low, high]: truncated towards zero and
// held at the nearer bound beyond it; not a number gives 0 (or the bound
// nearer to 0). Every double that becomes an int passes through here, since
// files and inputs may hold any number.
int WholeInRange(double value, int low = INT_MIN, int high = INT_MAX);

// format is a printf-style format for one double ("%.2lf"); grouping 1 groups
// thousands by blanks, any other value does not.
String FormatNumber(const String& format, int grouping, double value);
// format is a printf-style format for one integer ("%ld" or "%d").
String FormatInteger(const String& format, int value, int grouping);

// Rounds as printf-style formatting does: ties of exactly representable
// values go to the even digit. Never yields a negative zero.
double RoundNumber(int decimals, double value);

// dividend / divisor. A zero divisor shows "EZeroDivide" with the context as
// its second line and yields 0.0 with *failed set; otherwise *failed is cleared.
double GuardedDivide(const String& context, double dividend, double divisor, bool* failed = nullptr);

// 1-based position of the first character with the code, 0 when absent.
int CharPos(const String& text, int code);

// "0xAARRGGBB" to the colour value AA BB GG RR; raises EConvertError when a
// pair is missing or not hexadecimal.
TColor TextToColor(const String& text);

double MmToInch(double mm);

// Cuts text after 1-based position, moving the cut left to the last blank,
// "," or "." when it would fall inside a word.
void SplitLine(const String& text, String& first, String& rest, int position);

// Filters the edit's text in place (digits, a leading sign when extra allows
// it, one decimal mark with at most `decimals` decimals, thousands grouped
// when asked), keeps the caret where the user was typing, clamps to
// [min, max] when max > min, and returns the value. code is 1 when the value
// was taken from the text, 0 when the text is empty or only a sign or the
// value was clamped.
// True when the number text has no more significant digits than the input
// filter lets a user type.
bool FitsNumberInput(const String& text);
double FilterNumberInput(TEdit* control, int& code, const String& extra, int grouping, int decimals, double max,
                         double min);
double FilterLabeledNumberInput(TLabeledEdit* control, int& code, const String& extra, int grouping, int decimals,
                                double max, double min);
