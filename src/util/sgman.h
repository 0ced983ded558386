// Row operations on one string grid: empty, append, delete, and move the
// remembered row up or down. Refusals are told in Status, never raised.
#pragma once

#include "platform/gui/types.h"

class TStringGrid;

class SGMAN {
 public:
  explicit SGMAN(TStringGrid* grid);

  void SetGrid(TStringGrid* grid);
  void RememberCell();
  void ClearRow(int row);
  void AddRow();
  // row -1 is the grid's current row.
  void DeleteRow(int row);
  void MoveRowUp();
  void MoveRowDown();

  TStringGrid* Grid;
  // Empty, or one of "#Row out of range", "#Row is on first position",
  // "#Row is on last position".
  String Status;
  int Col = 0;
  int Row = 0;

 private:
  void SwapRows(int a, int b);
};
