#include "reports/print.h"

// The task reports are not part of the program yet: printing reaches here and ends.
void PrintReport(TForm1&, int, int, int) {}
