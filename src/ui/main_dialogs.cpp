// The main window's side dialogs: depreciation, VAT-deferral detail and the
// insurance calculator, and the double clicks that open them.
#include "ui/main.h"

void TForm1::OnDblClick(TObject*) {}
void TForm1::StringGridDblClick(TObject*) {}
