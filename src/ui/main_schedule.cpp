// The schedule-editing page, the variant grids' events and the extraordinary
// payments' menu.
#include "ui/main.h"

void TForm1::StringGridSelectCell(TObject*, int, int, bool&) {}
void TForm1::OnDrawCell(TObject*, int, int, const QRect&, TGridDrawState) {}
void TForm1::StringGridMouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::PageControl1Change(TObject*) {}
void TForm1::PageControl2Change(TObject*) {}
void TForm1::PageControl3Change(TObject*) {}
void TForm1::PageControl4Change(TObject*) {}
void TForm1::UpDown1Click(TObject*, TUDBtnType) {}
void TForm1::AddClick(TObject*) {}
void TForm1::DelClick(TObject*) {}
void TForm1::CopyClick(TObject*) {}
void TForm1::PasteClick(TObject*) {}
