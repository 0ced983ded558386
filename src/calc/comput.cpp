#include "calc/comput.h"

#include "ui/main.h"

// The engine fills these in; until then the window shows every alternative
// as not computed.
int CPrices(TForm1& form) { return form.CalcEnabled ? 1 : 0; }
int CPeriods(TForm1& form, int) { return form.CalcEnabled ? 1 : 0; }
void CVariant(TForm1&, int) {}
void CRefreshVariants(TForm1&) {}
