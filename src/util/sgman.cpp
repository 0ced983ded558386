#include "util/sgman.h"

#include "platform/gui/grids.h"

namespace {

const char* const kOutOfRange = "#Row out of range";

}  // namespace

SGMAN::SGMAN(TStringGrid* grid) : Grid(grid) {}

void SGMAN::SetGrid(TStringGrid* grid) {
  Grid = grid;
  Status.clear();
}

void SGMAN::RememberCell() {
  Col = Grid->Col();
  Row = Grid->Row();
}

void SGMAN::ClearRow(int row) {
  Status.clear();
  if (row < 0 || row >= Grid->RowCount()) {
    Status = kOutOfRange;
    return;
  }
  for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetCell(c, row, String());
}

void SGMAN::AddRow() { Grid->SetRowCount(Grid->RowCount() + 1); }

void SGMAN::DeleteRow(int row) {
  Status.clear();
  if (row == -1) row = Grid->Row();
  if (row < Grid->FixedRows()) return;
  if (row >= Grid->RowCount()) {
    Status = kOutOfRange;
    return;
  }
  const int last = Grid->RowCount() - 1;
  for (int r = row; r < last; ++r)
    for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetCell(c, r, Grid->Cells(c, r + 1));
  ClearRow(last);
  Grid->SetRowCount(last);
  if (Grid->RowCount() - 1 < Grid->FixedRows()) Grid->SetRow(Grid->FixedRows());
  Grid->Repaint();
}

void SGMAN::MoveRowUp() {
  Status.clear();
  const int target = Row - 1;
  if (target < Grid->FixedRows()) Status = "#Row is on first position";
  // A row remembered before the grid shrank is no longer there to move.
  else if (Row >= Grid->RowCount()) Status = kOutOfRange;
  else SwapRows(Row, target);
}

void SGMAN::MoveRowDown() {
  Status.clear();
  const int target = Row + 1;
  if (target >= Grid->RowCount()) Status = "#Row is on last position";
  // The fixed rows hold the headings; they never move into the data.
  else if (Row < Grid->FixedRows()) Status = kOutOfRange;
  else SwapRows(Row, target);
}

void SGMAN::SwapRows(int a, int b) {
  QStringList rowA, rowB;
  for (int c = 0; c < Grid->ColCount(); ++c) {
    rowA << Grid->Cells(c, a);
    rowB << Grid->Cells(c, b);
  }
  for (int c = 0; c < Grid->ColCount(); ++c) {
    Grid->SetCell(c, a, rowB[c]);
    Grid->SetCell(c, b, rowA[c]);
  }
  Grid->SetCol(Col);
  Grid->SetRow(b);
}
