#include "calc/computsg.h"

#include "model/records.h"
#include "ui/main.h"

void CMarkUncomputable(TForm1& form, int variant, int alternative) {
  TStringGrid* grid = form.VariantGrids[variant];
  if (!grid) return;
  const int col = alternative + 2;
  for (int row = 0; row < grid->RowCount(); ++row) grid->SetCell(col, row, "");
  grid->SetCell(col, 0, "Nepočitatelné");
  grid->Repaint();
}

void CClearVariantGrids(TForm1& form) {
  for (int v = 0; v < VARIANT_COUNT; ++v)
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a) CMarkUncomputable(form, v, a);
  for (int v = 0; v < VARIANT_COUNT; ++v) form.UpdateVariantButtons(v);
}

void CSetupVariantGrid(TForm1&, int, int, TStringGrid*, const String&, const String&, const String&, const String&) {}
