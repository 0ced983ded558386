// The shared input handlers of the main window: change, focus, keys, mouse
// and the close-up of the choice boxes and date pickers.
#include "ui/main.h"

#include "calc/comput.h"
#include "calc/computsg.h"
#include "model/glob.h"
#include "model/tasks.h"
#include "util/convf.h"
#include "util/objgui.h"

void TForm1::ChangeTask() {
  const int old = Task;
  SetTaskPanelHeights(*this, old);
  InputsToParams(*this, old);
  TComboBox& box = Get<TComboBox>("ComboBox22");
  Get<TTabSheet>("TabSheet1").SetCaption(box.Text());
  if (box.ItemIndex() < 0) return;
  Task = box.ItemIndex();
  if (CountActiveVariants(*this, old) > 0 && CountActiveVariants(*this, Task) == 0 &&
      MessageDlg("Převzít data variant ?", mtConfirmation, mbYes | mbNo) == mrYes)
    CopyTaskData(*this, Task, old);
  ParamsToInputs(*this, Task);
  SetTaskPanelHeights(*this, Task);
  ApplyTask(*this, Task);
  for (int v = 0; v < VARIANT_COUNT; ++v) UpdateVariantButtons(v);
  RecomputeAll(*this);
  UpdateDepreciationButtons();
  UpdateVariantButtons(Get<TPageControl>("PageControl2").TabIndex());
  for (int page = 0; page < 5; ++page) UpdateInputTabIcon(page);
}

void TForm1::OnChange(TObject* Sender) {
  if (Global.SuppressChange == 1) return;
  if (auto* box = dynamic_cast<TComboBox*>(Sender)) {
    if (box->Tag() == 22) ChangeTask();
  }
}

void TForm1::OnEnter(TObject*) {}
void TForm1::OnExit(TObject*) {}
void TForm1::OnKeyUp(TObject*, WORD&, TShiftState) {}
void TForm1::OnMouseEnter(TObject*) {}
void TForm1::OnMouseLeave(TObject*) {}
void TForm1::OnCloseUp(TObject*) {}
void TForm1::DateTimePicker1CloseUp(TObject*) {}
