#include "util/sgman.h"

#include "platform/gui/forms.h"
#include "platform/gui/grids.h"

#include <QAbstractScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A shown grid of two columns: the heading row and data rows "a1 a2", "b1 b2", ...
class GridFixture : public testing::Test {
 protected:
  void SetUp() override {
    grid_ = new TStringGrid(&form_);
    grid_->SetParent(&form_);
    grid_->SetBounds(0, 0, 300, 200);
    grid_->SetColCount(2);
    grid_->SetRowCount(4);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(0);
    grid_->SetCell(0, 0, "Name");
    grid_->SetCell(1, 0, "Value");
    for (int r = 1; r < 4; ++r)
      for (int c = 0; c < 2; ++c) grid_->SetCell(c, r, QString(QChar('a' + r - 1)) + QString::number(c + 1));
    form_.Show();
  }
  // Column 0 of every row, the heading included.
  QStringList FirstColumn() const {
    QStringList out;
    for (int r = 0; r < grid_->RowCount(); ++r) out << grid_->Cells(0, r);
    return out;
  }
  void ClickCell(int col, int row) {
    QWidget* viewport = static_cast<QAbstractScrollArea*>(grid_->Widget())->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, grid_->CellRect(col, row).center());
  }

  TForm form_{nullptr};
  TStringGrid* grid_ = nullptr;
};

TEST_F(GridFixture, DeleteRowMovesTheLaterRowsUp) {
  SGMAN rows(grid_);
  rows.DeleteRow(2);
  EXPECT_EQ(FirstColumn(), QStringList({"Name", "a1", "c1"}));
  EXPECT_EQ(grid_->Cells(1, 2), "c2");
  EXPECT_EQ(grid_->FixedRows(), 1);
  EXPECT_EQ(rows.Status, "");

  rows.DeleteRow(0);  // the heading is never deleted, silently
  rows.DeleteRow(-5);
  EXPECT_EQ(FirstColumn(), QStringList({"Name", "a1", "c1"}));
  EXPECT_EQ(rows.Status, "");

  rows.DeleteRow(7);
  EXPECT_EQ(rows.Status, "#Row out of range");
  EXPECT_EQ(grid_->RowCount(), 3);
}

TEST_F(GridFixture, DeleteRowOfTheClickedRow) {
  SGMAN rows(grid_);
  ClickCell(1, 3);
  ASSERT_EQ(grid_->Row(), 3);
  rows.DeleteRow(-1);
  EXPECT_EQ(FirstColumn(), QStringList({"Name", "a1", "b1"}));
  // The new last row holds nothing of the deleted one when the grid grows again.
  rows.AddRow();
  EXPECT_EQ(grid_->Cells(0, 3), "");
  EXPECT_EQ(grid_->Cells(1, 3), "");
}

TEST_F(GridFixture, MovesSwapTheRememberedRowWithItsNeighbour) {
  SGMAN rows(grid_);
  ClickCell(1, 2);
  rows.RememberCell();
  EXPECT_EQ(rows.Col, 1);
  EXPECT_EQ(rows.Row, 2);

  rows.MoveRowUp();
  EXPECT_EQ(FirstColumn(), QStringList({"Name", "b1", "a1", "c1"}));
  EXPECT_EQ(grid_->Cells(1, 1), "b2");
  EXPECT_EQ(grid_->Row(), 1);
  EXPECT_EQ(grid_->Col(), 1);
  // Without remembering the new cell the same pair swaps back.
  rows.MoveRowUp();
  EXPECT_EQ(FirstColumn(), QStringList({"Name", "a1", "b1", "c1"}));

  rows.MoveRowDown();
  EXPECT_EQ(FirstColumn(), QStringList({"Name", "a1", "c1", "b1"}));
  EXPECT_EQ(grid_->Row(), 3);
  EXPECT_EQ(rows.Status, "");
}

TEST_F(GridFixture, MovesStopAtTheEdges) {
  SGMAN rows(grid_);
  const QStringList before = FirstColumn();
  ClickCell(0, 1);
  rows.RememberCell();
  rows.MoveRowUp();
  EXPECT_EQ(rows.Status, "#Row is on first position");
  ClickCell(0, 3);
  rows.RememberCell();
  rows.MoveRowDown();
  EXPECT_EQ(rows.Status, "#Row is on last position");
  EXPECT_EQ(FirstColumn(), before);

  // A remembered row that is no longer there, or the heading, never moves.
  rows.Row = 5;
  rows.MoveRowUp();
  EXPECT_EQ(rows.Status, "#Row out of range");
  rows.Row = 4;
  rows.MoveRowUp();
  EXPECT_EQ(rows.Status, "#Row out of range");
  rows.Row = 0;
  rows.MoveRowDown();
  EXPECT_EQ(rows.Status, "#Row out of range");
  EXPECT_EQ(FirstColumn(), before);
  EXPECT_EQ(grid_->Cells(1, 0), "Value");
}

TEST_F(GridFixture, ClearAndAddRowAndTheStatus) {
  SGMAN rows(grid_);
  rows.ClearRow(2);
  EXPECT_EQ(grid_->Cells(0, 2), "");
  EXPECT_EQ(grid_->Cells(1, 2), "");
  rows.ClearRow(4);
  EXPECT_EQ(rows.Status, "#Row out of range");
  rows.AddRow();  // keeps an earlier status
  EXPECT_EQ(rows.Status, "#Row out of range");
  EXPECT_EQ(grid_->RowCount(), 5);
  EXPECT_EQ(grid_->Cells(0, 4), "");

  TStringGrid* other = new TStringGrid(&form_);
  rows.Row = 2;
  rows.SetGrid(other);
  EXPECT_EQ(rows.Grid, other);
  EXPECT_EQ(rows.Status, "");
  EXPECT_EQ(rows.Row, 2);
}

}  // namespace
