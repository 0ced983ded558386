// Date texts: reading the dates that users type and files store, shifting
// dates by days or months, and naming the parts of a date in Czech.
#pragma once

#include "platform/gui/types.h"

// Reads a date text; "." "-" or "/" may separate its parts and blanks are
// ignored. Order "A", or a first part longer than two characters, means year
// first. An empty text is today. Raises EConvertError for a text that is no date.
TDateTime TextToDate(const String& text, const String& order);

// mode 0: n days on; mode 1: n months on, the day of the month kept (a day the
// target month lacks raises EConvertError); the result formatted with format.
// Any other mode gives an empty text.
String ShiftDate(int n, int mode, const String& format, TDateTime date);

// code "M" the Czech month name, "D" the day, "R" the year; otherwise "Error".
String DatePartText(const String& code, TDateTime date);
// code "M" the month, "D" the day, "R" the year; otherwise 0.
int DatePart(const String& code, TDateTime date);
