#include "util/objgui.h"

#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "util/convf.h"
#include "util/dtfce.h"

#include <cmath>
#include <iterator>

namespace {

// The colour table's defaults, entries 0 to 13; 6 is read-only, 7 and 8 editable.
const char* const kDefaultColors[] = {
    "0x00FFFFFF", "0x00A6CAF0", "0xFF1C0000", "0xFF1B0000", "0x00A6CAF0", "0x008080FF", "0xff1C0000",
    "0x00FDFECF", "0x00FDDAAA", "0x00FFFF80", "0x00B5A9FA", "0xFF1C0000", "0x00F0EC9B", "0x00800000",
};
const int kLockedColor = 6;
const int kNormalColor = 7;
const int kHighlightColor = 8;

template <class T>
T* As(TControl* c) {
  return dynamic_cast<T*>(c);
}

// The classes whose values and states the registry handles.
bool IsValueControl(TControl* c) {
  return As<TEdit>(c) || As<TComboBox>(c) || As<TCheckBox>(c) || As<TDateTimePicker>(c);
}

String DuplicateObjectText(TControl* c) {
  const bool named = IsValueControl(c) || As<TSpeedButton>(c);
  return "Object " + c->ClassName() + " - " + (named ? c->Name() : String());
}

// The colour entry an input of the class takes when the mode makes it
// editable; -1 when the mode keeps it locked.
int EditableColor(int editClass, int mode) {
  const bool normal = editClass == EDITCLASS_NORMAL || (mode == EDITMODE_EXTENDED && editClass == EDITCLASS_EXT_NORMAL);
  const bool highlight =
      editClass == EDITCLASS_HIGHLIGHT || (mode == EDITMODE_EXTENDED && editClass == EDITCLASS_EXT_HIGHLIGHT);
  if (mode != EDITMODE_NORMAL && mode != EDITMODE_EXTENDED) return -1;
  return normal ? kNormalColor : highlight ? kHighlightColor : -1;
}

// Runs op on the entry's control; an empty entry is a failure.
template <class R, class Op>
R OnControl(int& error, const VOP& entry, R failed, Op op) {
  if (!entry.Control) {
    error = 1;
    return failed;
  }
  return op(entry.Control);
}

ERangeError IndexError(int index) { return ERangeError("List index out of bounds (" + String::number(index) + ")"); }

}  // namespace

GUIMAN::GUIMAN() { SetDefaultColors(); }

int GUIMAN::Register(int group, TControl* control, const String& identifier, int editClass, int line, int column) {
  if (DuplicateMode > 0 && CheckDuplicate(group, control, identifier) > 0) {
    Error = 1;
    return 0;
  }
  Error = 0;
  if (group < 0) throw IndexError(group);
  if (group >= int(Entries.size())) Entries.resize(size_t(group) + 1);
  Entries[size_t(group)].push_back(VOP{control, identifier, editClass, group, line, column});
  return 1;
}

int GUIMAN::CheckDuplicate(int group, TControl* control, const String& identifier) {
  if (DuplicateMode == DUPCHECK_OFF) return 0;
  Error = 0;
  int hit = 0;
  for (const std::vector<VOP>& entries : Entries) {
    for (const VOP& e : entries) {
      const bool sameKey = e.Identifier == identifier && (DuplicateMode == DUPCHECK_ALL || e.Group == group);
      if ((control && e.Control == control) || sameKey) {
        hit = e.Control == control ? 1 : 2;
        break;
      }
    }
  }
  if (hit == 0) return 0;
  Error = 1;
  const String what = hit == 2 ? "Identifer " + identifier + " in group " + String::number(group)
                               : DuplicateObjectText(control);
  MessageDlg("Duplicity " + what, mtWarning, mbOK);
  return hit;
}

VOP GUIMAN::FindByIdentifier(const String& identifier, int group) {
  Error = 0;
  if (group < 0 || group >= int(Entries.size())) {
    Error = 1;
    return VOP();
  }
  for (const VOP& e : Entries[size_t(group)])
    if (e.Identifier == identifier) return e;
  return VOP();
}

VOP GUIMAN::FindByPosition(int group, int line, int column) {
  Error = 0;
  if (group >= int(Entries.size())) {
    Error = 1;
    return VOP();
  }
  if (group < 0) return VOP();
  for (const VOP& e : Entries[size_t(group)])
    if (e.Line == line && e.Column == column) return e;
  return VOP();
}

String GUIMAN::GetText(const String& identifier, int group) {
  return OnControl(Error, FindByIdentifier(identifier, group), String("Error"),
                   [&](TControl* c) { return GetControlText(c); });
}

double GUIMAN::GetNumber(const String& identifier, int group) {
  return OnControl(Error, FindByIdentifier(identifier, group), 0.0, [&](TControl* c) { return GetControlNumber(c); });
}

String GUIMAN::GetTextAt(int group, int line, int column) {
  return OnControl(Error, FindByPosition(group, line, column), String("Error"),
                   [&](TControl* c) { return GetControlText(c); });
}

double GUIMAN::GetNumberAt(int group, int line, int column) {
  return OnControl(Error, FindByPosition(group, line, column), 0.0, [&](TControl* c) { return GetControlNumber(c); });
}

int GUIMAN::SetText(const String& identifier, int group, const String& text) {
  return OnControl(Error, FindByIdentifier(identifier, group), 0, [&](TControl* c) { return SetControlText(c, text); });
}

int GUIMAN::SetNumber(const String& identifier, int group, double value, const String& format, int grouping) {
  return OnControl(Error, FindByIdentifier(identifier, group), 0,
                   [&](TControl* c) { return SetControlNumber(c, format, value, grouping); });
}

int GUIMAN::SetTextAt(int group, int line, int column, const String& text) {
  return OnControl(Error, FindByPosition(group, line, column), 0, [&](TControl* c) { return SetControlText(c, text); });
}

int GUIMAN::SetNumberAt(int group, int line, int column, double value, const String& format, int grouping) {
  return OnControl(Error, FindByPosition(group, line, column), 0,
                   [&](TControl* c) { return SetControlNumber(c, format, value, grouping); });
}

String GUIMAN::GetControlText(TControl* control) {
  String text;
  if (auto* e = As<TEdit>(control)) text = e->Text();
  else if (auto* b = As<TComboBox>(control)) text = b->Text();
  else if (auto* k = As<TCheckBox>(control)) text = k->Caption();
  else if (auto* d = As<TDateTimePicker>(control)) text = FormatDateTime("dd.mm.yyyy", d->Date());
  if (text == "Error") Error = 1;
  return text;
}

double GUIMAN::GetControlNumber(TControl* control) {
  if (auto* e = As<TEdit>(control)) {
    int code = NUMCHECK_VALID;
    const double value = TextToNumber(e->Text(), code, 1);
    if (code != NUMCHECK_VALID) Error = 1;
    return value;
  }
  if (auto* b = As<TComboBox>(control)) return b->ItemIndex();
  if (auto* k = As<TCheckBox>(control)) return k->Checked() ? 1.0 : 0.0;
  return 0.0;
}

int GUIMAN::SetControlText(TControl* control, const String& text) {
  if (auto* e = As<TEdit>(control)) e->SetText(text);
  else if (auto* d = As<TDateTimePicker>(control)) d->SetDate(TextToDate(text, "E"));
  return 1;
}

int GUIMAN::SetControlNumber(TControl* control, const String& format, double value, int grouping) {
  // Truncated as a double: a value beyond int must be refused, not converted.
  const double n = std::trunc(value);
  auto refuse = [this] {
    Error = 1;
    return 0;
  };
  if (auto* e = As<TEdit>(control)) {
    e->SetText(FormatNumber(format, grouping, value));
  } else if (auto* b = As<TComboBox>(control)) {
    if (!(n >= 0 && n < b->Items().Count())) return refuse();
    b->SetItemIndex(int(n));
  } else if (auto* k = As<TCheckBox>(control)) {
    if (n != 0 && n != 1) return refuse();
    k->SetChecked(n == 1);
  }
  return 1;
}

void GUIMAN::SetDefaultColors() {
  for (int i = 0; i < int(std::size(kDefaultColors)); ++i) Colors[i] = TextToColor(kDefaultColors[i]);
}

void GUIMAN::SetColor(int index, const String& colorText) {
  if (index < 0 || index >= GUIMAN_COLORS) return;
  Colors[index] = TextToColor(colorText);
}

int GUIMAN::SetControlColor(TControl* control, const String& colorText) {
  const auto* edit = As<TEdit>(control);
  const bool paintable = IsValueControl(control) && control->Enabled() && control->Visible() &&
                         !(edit && edit->ReadOnly());
  if (!paintable) return 0;
  control->SetColor(TextToColor(colorText));
  return 1;
}

void GUIMAN::ApplyEditState(TControl* control, int editClass, int mode) {
  if (!control->Visible() || !IsValueControl(control)) return;
  auto* edit = As<TEdit>(control);
  auto setEditable = [&](bool editable) {
    if (edit) edit->SetReadOnly(!editable);
    else control->SetEnabled(editable);
  };
  setEditable(false);
  control->SetColor(Colors[kLockedColor]);
  if (edit && !edit->Enabled()) return;
  const int color = EditableColor(editClass, mode);
  if (color < 0) return;
  setEditable(true);
  control->SetColor(Colors[color]);
}

void GUIMAN::ApplyGroupEditState(int mode, int group, int line) {
  if (group < 0 || group >= int(Entries.size())) throw IndexError(group);
  for (const VOP& e : Entries[size_t(group)])
    if (line < 0 || e.Line == line) ApplyEditState(e.Control, e.EditClass, mode);
}
