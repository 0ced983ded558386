// The parameter records of the three tasks and the window's task view.
#pragma once

class TForm1;

void ResetTaskParams(TForm1& form, int task);
void InputsToParams(TForm1& form, int task);
void ParamsToInputs(TForm1& form, int task);
void CopyTaskData(TForm1& form, int target, int source);
// The instalment VAT item a task starts with: the master data's start-up
// choice, or without one none for credit and the base rate for leasing.
int TaskInstalmentVat(const TForm1& form, int task);
// The instalment VAT boxes show the task's records.
void ShowTaskInstalmentVat(TForm1& form, int task);
// Variants 2 and 3 show variant 1's instalment and selling-price VAT in
// their disabled boxes.
void MirrorVariantOneVat(TForm1& form);

int CountActiveVariants(TForm1& form, int task);
void ApplyTask(TForm1& form, int task);
void SetTaskPanelHeights(TForm1& form, int task);
void ShowVatPaymentControls(TForm1& form);
void RecomputeAll(TForm1& form);
