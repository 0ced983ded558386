// Calculation files: one whole calculation of the main window (the common
// inputs, every task's variants and alternatives, the user-set schedule rows,
// the insurance calculator's inputs and the master-data stamp) written as a
// keyed line file with the extension "dkv", and read back into the window.
#pragma once

#include "platform/gui/types.h"

class IDFILE;
class TControl;
class TForm1;

// The line whose presence marks a file of this format.
extern const char* const CALCFILE_VERSION_KEY;

// Writes the calculation whole, replacing the file in one step. 1 when it was
// written; 0 after the error dialog of a file that could not be written, or
// when the user declined to save texts the file cannot hold.
int SaveCalculation(TForm1& form, const String& path);
// A control's value as the file holds it (mode "D"), or its shown text ("T").
String ControlToText(TForm1& form, TControl* control, const String& mode);
String AmountToText(TForm1& form, double value);
String IntegerToText(TForm1& form, int value);

// Reads the file into `file` and asks what a file must pass before it may
// replace the calculation: it reads, it is of this format (else the version
// dialog), and a stamp other than the master data's is confirmed. 1 when it
// may be loaded. Changes nothing of the window.
int CheckCalculationFile(const String& path, IDFILE& file);
// Reads a checked file's lines into the window's controls and records, with
// computation and change handling off; returns the task to show. Numbers with
// more digits than a user may type are left out; the fields they belong to
// go to `refusedFields` when given.
int ReadCalculationLines(TForm1& form, const IDFILE& file, QStringList* refusedFields = nullptr);
// Puts a checked file into the window, which the caller has reset. Computation
// and change handling are off while it runs and on again however it ends.
void LoadCheckedCalculation(TForm1& form, const IDFILE& file);
// The check and the load in one.
void LoadCalculation(TForm1& form, const String& path);

void TextToControl(TForm1& form, TControl* control, const String& value, const String& mode);
int ReadNumberText(TForm1& form, double& number, const String& value);
int ReadIntegerText(TForm1& form, int& number, const String& value);
