// The parameter records of the three tasks and the window's task view.
#pragma once

class TForm1;

void ResetTaskParams(TForm1& form, int task);
void InputsToParams(TForm1& form, int task);
void ParamsToInputs(TForm1& form, int task);
void CopyTaskData(TForm1& form, int target, int source);
// The instalment VAT item a task starts with: none for credit, the base rate for leasing.
int TaskInstalmentVat(int task);
// The instalment VAT boxes show the task's records.
void ShowTaskInstalmentVat(TForm1& form, int task);

int CountActiveVariants(TForm1& form, int task);
void ApplyTask(TForm1& form, int task);
void SetTaskPanelHeights(TForm1& form, int task);
void ShowVatPaymentControls(TForm1& form);
void RecomputeAll(TForm1& form);
