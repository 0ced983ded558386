// Opens a document or starts a program through the desktop, optionally
// waiting until a started program ends.
#pragma once

#include "platform/gui/types.h"

class TProgressBar;

// Window state of the opened document or program; any other value is hidden.
enum : int {
  SHOWMODE_HIDDEN = 0,
  SHOWMODE_MINIMIZED = 1,
  SHOWMODE_NORMAL = 2,
  SHOWMODE_MAXIMIZED = 3,
  SHOWMODE_DEFAULT = 4,
};

// Opens a document with the desktop's opener, never as a program, whatever
// its file mode. "Ready" after a successful launch, else the outcome text of
// the failure (in an error dialog naming the document too when showErrors is 1).
String ShellOpen(const String& file, const String& parameters, int showMode, int showErrors, TProgressBar* bar,
                 int wait);
// Starts a program with the parameters as its arguments; results as ShellOpen.
// With wait 1 it returns once the program has ended; the bar, when given, runs
// in marquee style meanwhile.
String ShellStart(const String& program, const String& parameters, int showMode, int showErrors, TProgressBar* bar,
                  int wait);
