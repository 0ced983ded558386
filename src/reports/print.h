// The print dispatcher: the overview or the detail report of a task.
#pragma once

class TForm1;

// kind is REPKIND_OVERVIEW (the variants compared) or REPKIND_DETAIL (one
// alternative with its schedule).
void PrintReport(TForm1& form, int task, int variant, int kind);
