// The string grid: a table of texts with fixed rows and columns at the top
// and left, row and range selection, owner drawing after the default
// drawing, and a popup menu that opens after the mouse-up event.
#pragma once

#include "platform/gui/component.h"
#include "platform/gui/graphics.h"

#include <vector>

class TPopupMenu;

struct TGridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // columns Left..Right, rows Top..Bottom
};

enum TGridOption : unsigned {
  goFixedVertLine = 1, goFixedHorzLine = 2, goVertLine = 4, goHorzLine = 8, goRangeSelect = 16,
  goDrawFocusSelected = 32, goRowSelect = 64, goEditing = 128, goColSizing = 256, goThumbTracking = 512
};
using TGridOptions = unsigned;
enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class TStringGrid : public TControl {
 public:
  explicit TStringGrid(TComponent* owner);
  ~TStringGrid() override;
  String ClassName() const override { return "TStringGrid"; }

  int ColCount() const;
  int RowCount() const;
  // Cells outside the new size are dropped. A count at or below the fixed
  // count lowers the fixed count, so one row or column stays selectable.
  void SetColCount(int n);
  void SetRowCount(int n);
  int FixedCols() const;
  int FixedRows() const;
  void SetFixedCols(int n);
  void SetFixedRows(int n);
  int DefaultColWidth() const;
  void SetDefaultColWidth(int w);  // also resets every column width
  int DefaultRowHeight() const;
  void SetDefaultRowHeight(int h);  // also resets every row height
  int ColWidths(int c) const;
  void SetColWidth(int c, int w);
  int RowHeights(int r) const;
  void SetRowHeight(int r, int h);
  // A run of changes (counts, widths, cells) lays the grid out once, at the
  // last EndUpdate, not at every step. Every value reads as set at once; the
  // scroll position is brought up to date whenever it is read or the grid
  // is painted or used.
  void BeginUpdate();
  void EndUpdate();
  TGridOptions Options() const;
  void SetOptions(TGridOptions o);
  TColor FixedColor() const;
  void SetFixedColor(TColor c);

  // Cells(c, r); an index outside the grid reads "" and writes nothing.
  String Cells(int col, int row) const;
  void SetCell(int col, int row, const String& text);
  void ClearCells();

  // The current cell, never a fixed one. Setting Col or Row asks OnSelectCell
  // as a user's move does; a fixed or outside index is ignored.
  int Col() const;
  int Row() const;
  void SetCol(int c);
  void SetRow(int r);
  TGridRect Selection() const;
  // Raises nothing; Col, Row become Left, Top. A rectangle of -1s leaves the
  // grid without a selection until the next move; Col and Row stay.
  void SetSelection(const TGridRect& r);
  int TopRow() const;
  void SetTopRow(int r);
  // The cell under a point of the grid's client area; -1, -1 outside the cells.
  void MouseToCell(int x, int y, int& col, int& row) const;
  QRect CellRect(int col, int row) const;

  TCanvas* Canvas() const;  // valid only inside OnDrawCell
  TPopupMenu* PopupMenu() const;
  void SetPopupMenu(TPopupMenu* menu);

  // Runs after the default drawing of every cell on screen.
  TDrawCellEvent OnDrawCell;
  // Asked before the current cell moves: by a left click on a body cell (also
  // the first click of a double click, so before OnDblClick), by the arrow
  // keys, and by SetCol/SetRow. OnClick follows every move of the current cell
  // and every left click on a body cell.
  TSelectCellEvent OnSelectCell;

 protected:
  bool HandleEvent(QObject* watched, QEvent* e) override;

 public:
  class Impl;

 private:
  std::unique_ptr<Impl> d_;
};

// Holds a grid's layout for as long as it lives.
class TGridUpdate {
 public:
  explicit TGridUpdate(TStringGrid* grid) : grid_(grid) { grid_->BeginUpdate(); }
  ~TGridUpdate() { grid_->EndUpdate(); }
  TGridUpdate(const TGridUpdate&) = delete;
  TGridUpdate& operator=(const TGridUpdate&) = delete;

 private:
  TStringGrid* grid_;
};
