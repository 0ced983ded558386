#include "util/shell.h"

#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"

namespace {

struct Outcome {
  int code;
  const char* text;
};

// The launcher's failure codes and their texts; any other code is a success.
const Outcome kOutcomes[] = {
    {0, "The operating system is out of memory or resources"},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, " The operating system denied access to the specified file."},
    {8, " There was not enough memory to complete the operation."},
    {11, " The .exe file is invalid (non-Microsoft Win32® .exe or error in .exe image)."},
    {26, " A sharing violation occurred."},
    {27, " The file name association is incomplete or invalid."},
    {28, " The DDE transaction could not be completed becaucase SE the request timed out."},
    {29, " The DDE transaction failed."},
    {30, " The Dynamic Data Exchange (DDE) transaction could not be completed becaucase SE other DDE transactions "
         "were being procescase SEd."},
    {31, " There is no application associated with the given file name extension. This error will also be returned "
         "if you attempt to print a file that is not printable."},
    {32, " The specified dynamic-link library (DLL) was not found."},
};

const Outcome* FailureOf(int code) {
  for (const Outcome& o : kOutcomes)
    if (o.code == code) return &o;
  return nullptr;
}

String Launch(bool program, const String& file, const String& parameters, int showMode, int showErrors,
              TProgressBar* bar, int wait) {
  LaunchRequest request;
  request.File = file;
  request.Parameters = parameters;
  request.ShowMode = showMode >= SHOWMODE_HIDDEN && showMode <= SHOWMODE_DEFAULT ? showMode : SHOWMODE_HIDDEN;
  request.Wait = wait == 1;
  request.Program = program;
  if (bar) request.WaitState = [bar](bool waiting) { bar->SetStyle(waiting ? pbstMarquee : pbstNormal); };
  const Outcome* failure = FailureOf(Dialogs().Launch(request));
  if (!failure) return "Ready";
  if (showErrors == 1) {
    const String text = failure->text;
    MessageDlg(program ? text : "Dokument nelze otevřít:\n" + file + "\n" + text.trimmed(), mtError, mbOK);
  }
  return failure->text;
}

}  // namespace

String ShellOpen(const String& file, const String& parameters, int showMode, int showErrors, TProgressBar* bar,
                 int wait) {
  return Launch(false, file, parameters, showMode, showErrors, bar, wait);
}

String ShellStart(const String& program, const String& parameters, int showMode, int showErrors, TProgressBar* bar,
                  int wait) {
  return Launch(true, program, parameters, showMode, showErrors, bar, wait);
}
