// Binding of the main window's inputs to their keys, and loading of the
// master data of "param.ini" into the window.
#pragma once

#include "platform/gui/types.h"

#include <vector>

class TForm1;
class IDFILE;
class TComboBox;

// A choice that a reload of the master data took away: the box, and the
// item it had chosen.
struct LostChoice {
  TComboBox* box;
  String item;
};

void RegisterInputs(TForm1& form);
void SetInputColours(TForm1& form, int unused = 0);

void LoadMasterData(TForm1& form);
void ReloadMasterGroup(TForm1& form, IDFILE& file, const String& key);
// The boxes and the tasks' stored choices keep their items by text, wherever
// the edited lists now hold them; the result names the choices whose items
// are gone, whose boxes are left without a choice.
std::vector<LostChoice> ReloadChangedMasterData(TForm1& form);
// The revision stamp "param.ini" holds now, which the master-data editor may
// have raised since the load; the loaded one when the file cannot be read.
String CurrentParamStamp();
// Why the master-data file cannot serve as one: its encoding is none the
// program reads. Empty when it can, or when it is missing.
String ParamFileRefusal();
// Loads D_GLOBAL::ParamFile into file. A file in an encoding the program
// does not read holds no master data for it: the reason is shown and file
// stays without lines, as for a missing file.
void LoadParamFile(IDFILE& file);
