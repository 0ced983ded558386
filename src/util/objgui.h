// The input registry: every input control is registered once under a key, a
// group, a line, a column and an edit class, and is then read and written by
// key and group, or by group, line and column, without knowing the control.
// It also decides which inputs may be edited and paints them.
#pragma once

#include "platform/gui/types.h"

#include <vector>

class TControl;

enum : int {
  INPUTGROUP_VARIANT1 = 0,
  INPUTGROUP_VARIANT2 = 1,
  INPUTGROUP_VARIANT3 = 2,
  INPUTGROUP_COMMON = 5,
};

// Any other edit class is kept and means never editable.
enum : int {
  EDITCLASS_NORMAL = 2,
  EDITCLASS_HIGHLIGHT = 3,
  EDITCLASS_EXT_NORMAL = 4,
  EDITCLASS_EXT_HIGHLIGHT = 5,
};

enum : int {
  DUPCHECK_OFF = 0,
  DUPCHECK_GROUP = 1,  // the same control anywhere, or the same key in the same group
  DUPCHECK_ALL = 2,    // the same control anywhere, or the same key in any group
};

// Any value other than 1 and 2 locks every input.
enum : int {
  EDITMODE_LOCKED = 0,
  EDITMODE_NORMAL = 1,    // classes 2 and 3 editable
  EDITMODE_EXTENDED = 2,  // classes 2 to 5 editable
};

constexpr int GUIMAN_COLORS = 20;

// One registration; the empty one, with a null control, stands for "not found".
struct VOP {
  TControl* Control = nullptr;  // not owned
  String Identifier;
  int EditClass = 0;
  int Group = 0;
  int Line = 0;
  int Column = 0;
};

class GUIMAN {
 public:
  GUIMAN();

  // 1 registered, 0 refused as a duplicate (after a warning). A negative
  // group raises ERangeError.
  int Register(int group, TControl* control, const String& identifier, int editClass, int line, int column);
  // Whether the last registration, lookup, read or write failed (1) or not (0).
  int GetError() const { return Error; }

  // Texts read "Error" and numbers 0.0 for a control that is not registered.
  String GetText(const String& identifier, int group);
  double GetNumber(const String& identifier, int group);
  String GetTextAt(int group, int line, int column);
  double GetNumberAt(int group, int line, int column);
  int SetText(const String& identifier, int group, const String& text);
  int SetNumber(const String& identifier, int group, double value, const String& format, int grouping);
  int SetTextAt(int group, int line, int column, const String& text);
  int SetNumberAt(int group, int line, int column, double value, const String& format, int grouping);

  // Entry index (0 to 19) becomes the colour of the text; other indexes are ignored.
  void SetColor(int index, const String& colorText);
  // 1 when the control was paintable (enabled, visible, an edit not read-only).
  int SetControlColor(TControl* control, const String& colorText);
  // Applies the mode to the group's registrations on the line (every line when below 0).
  void ApplyGroupEditState(int mode, int group, int line);

  int Error = 0;
  int DuplicateMode = DUPCHECK_GROUP;
  TColor Colors[GUIMAN_COLORS] = {};
  std::vector<std::vector<VOP>> Entries;

 private:
  int CheckDuplicate(int group, TControl* control, const String& identifier);
  VOP FindByIdentifier(const String& identifier, int group);
  VOP FindByPosition(int group, int line, int column);

  String GetControlText(TControl* control);
  double GetControlNumber(TControl* control);
  int SetControlText(TControl* control, const String& text);
  int SetControlNumber(TControl* control, const String& format, double value, int grouping);

  void SetDefaultColors();
  void ApplyEditState(TControl* control, int editClass, int mode);
};
