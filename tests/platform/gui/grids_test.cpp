// The string grid as the schedule, variant and master-data grids use it,
// driven through its real widget.
#include "platform/gui/grids.h"

#include "platform/gui/controls.h"
#include "platform/gui/forms.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

namespace {

class GridTest : public testing::Test {
 protected:
  GridTest() : form(nullptr) {
    form.SetClientSize(500, 400);
    grid = new TStringGrid(&form);
    grid->SetName("StringGrid12");
    grid->SetParent(&form);
    grid->SetBounds(10, 10, 460, 300);
    grid->SetColCount(6);
    grid->SetRowCount(20);
    grid->SetDefaultRowHeight(15);
    grid->SetDefaultColWidth(60);
  }
  ~GridTest() override { TPopupMenu::Chooser = nullptr; }

  void ShowForm() {
    form.Show();
    QApplication::setActiveWindow(form.Widget());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  }
  QWidget* Client() const { return static_cast<QAbstractScrollArea*>(grid->Widget())->viewport(); }
  QPoint At(int c, int r) const { return grid->CellRect(c, r).center(); }
  void Click(int c, int r, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::mouseClick(Client(), b, m, At(c, r));
  }
  void Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid->Widget(), k, m); }
  void LogSelection() {
    grid->OnSelectCell = [this](TObject* s, int c, int r, bool&) {
      EXPECT_EQ(s, grid);
      log.push_back(QString("select %1,%2").arg(c).arg(r));
    };
  }
  QImage Shot() const { return Client()->grab().toImage(); }
  static std::pair<int, int> Cur(const TStringGrid* g) { return {g->Col(), g->Row()}; }

  TForm form;
  TStringGrid* grid;
  std::vector<String> log;
};

TEST_F(GridTest, CellsOutsideTheGridReadEmptyAndIgnoreWrites) {
  grid->SetCell(2, 3, "1 234,50");
  EXPECT_EQ(grid->Cells(2, 3), "1 234,50");
  const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {6, 0}, {0, 20}, {6, 20}};
  for (auto [c, r] : outside) {
    grid->SetCell(c, r, "x");
    EXPECT_EQ(grid->Cells(c, r), "") << c << "," << r;
  }
  // Growing the grid later shows no trace of the ignored writes.
  grid->SetColCount(8);
  grid->SetRowCount(25);
  EXPECT_EQ(grid->Cells(6, 0), "");
  EXPECT_EQ(grid->Cells(0, 20), "");
  // Shrinking drops the cells outside; growing again brings empty ones.
  grid->SetRowCount(3);
  grid->SetRowCount(10);
  EXPECT_EQ(grid->Cells(2, 3), "");
  grid->SetCell(1, 1, "a");
  grid->ClearCells();
  EXPECT_EQ(grid->Cells(1, 1), "");
}

// Texts rewritten longer and shorter, many times over, among counts that
// change in both directions: every cell reads what was last written to it
// while the grid held it, as a plain table of the writes says.
TEST_F(GridTest, CellsReadTheirLastTextThroughRewritesAndResizes) {
  std::map<std::pair<int, int>, String> written;
  int cols = grid->ColCount(), rows = grid->RowCount();
  const auto resize = [&](int c, int r) {
    grid->SetColCount(c);
    grid->SetRowCount(r);
    cols = c, rows = r;
    for (auto it = written.begin(); it != written.end();)
      it = it->first.first >= c || it->first.second >= r ? written.erase(it) : std::next(it);
  };
  const auto checkAll = [&](int step) {
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) {
        const auto it = written.find({c, r});
        ASSERT_EQ(grid->Cells(c, r), it == written.end() ? String() : it->second) << step << ": " << c << "," << r;
      }
  };
  resize(3, 400);
  unsigned seed = 7;
  const auto next = [&seed](unsigned bound) { return (seed = seed * 1103515245u + 12345u) / 65536u % bound; };
  for (int step = 0; step < 6000; ++step) {
    const int c = int(next(unsigned(cols))), r = int(next(unsigned(rows)));
    // Lengths from none to long enough to leave room behind.
    const String text =
        next(5) == 0 ? String() : String(int(next(40)), QChar(u'a' + step % 26)) + String::number(step);
    grid->SetCell(c, r, text);
    written[{c, r}] = text;
    if (step % 1000 == 999) {
      checkAll(step);
      static const std::pair<int, int> sizes[] = {{5, 120}, {2, 300}, {4, 50}, {4, 500}, {6, 500}, {3, 400}};
      resize(sizes[step / 1000].first, sizes[step / 1000].second);
      checkAll(step);
    }
  }
  grid->ClearCells();
  written.clear();
  checkAll(-1);
}

TEST_F(GridTest, ShrinkingKeepsTheCurrentCellInsideAndAtLeastOneNonFixedRow) {
  grid->SetRow(15);
  grid->SetRowCount(5);
  EXPECT_EQ(grid->Row(), 4);
  // A grid cut down to its header row gives the header up, as rows are
  // deleted one by one in the master-data lists.
  grid->SetRowCount(1);
  EXPECT_EQ(grid->RowCount(), 1);
  EXPECT_EQ(grid->FixedRows(), 0);
  EXPECT_EQ(grid->Row(), 0);
}

TEST_F(GridTest, ColumnWidthsAndRowHeightsPlaceTheCells) {
  grid->SetColWidth(0, 30);
  grid->SetRowHeight(1, 40);
  EXPECT_EQ(grid->ColWidths(0), 30);
  EXPECT_EQ(grid->ColWidths(1), 60);
  EXPECT_EQ(grid->RowHeights(1), 40);
  // One pixel of grid line after every cell.
  EXPECT_EQ(grid->CellRect(0, 0), QRect(0, 0, 30, 15));
  EXPECT_EQ(grid->CellRect(2, 1), QRect(30 + 1 + 60 + 1, 16, 60, 40));
  EXPECT_EQ(grid->CellRect(1, 2).top(), 16 + 41);
  // Without lines the cells touch.
  grid->SetOptions(goRangeSelect);
  EXPECT_EQ(grid->CellRect(2, 1).left(), 90);
  // A new default resets every width.
  grid->SetDefaultColWidth(100);
  EXPECT_EQ(grid->ColWidths(0), 100);
}

TEST_F(GridTest, MouseToCellFindsTheCellOfEveryPointAndMinusOneOutside) {
  ShowForm();
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 6; ++c) {
      int col = -2, row = -2;
      const QRect rect = grid->CellRect(c, r);
      grid->MouseToCell(rect.left(), rect.top(), col, row);
      EXPECT_EQ(std::make_pair(col, row), std::make_pair(c, r));
      grid->MouseToCell(rect.right(), rect.bottom(), col, row);
      EXPECT_EQ(std::make_pair(col, row), std::make_pair(c, r));
    }
  int col = 0, row = 0;
  grid->MouseToCell(6 * 61 + 5, 5, col, row);  // right of the last column
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(-1, -1));
}

TEST_F(GridTest, ClickAsksOnSelectCellThenMovesTheCurrentCell) {
  ShowForm();
  LogSelection();
  grid->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
  Click(3, 4);
  EXPECT_EQ(Cur(grid), std::make_pair(3, 4));
  EXPECT_EQ(log, (std::vector<String>{"select 3,4", "up"}));
  EXPECT_TRUE(grid->Focused());

  // A refused cell leaves the current cell where it was.
  grid->OnSelectCell = [](TObject*, int c, int, bool& can) { can = c != 5; };
  Click(5, 6);
  EXPECT_EQ(Cur(grid), std::make_pair(3, 4));
  Click(2, 6);
  EXPECT_EQ(Cur(grid), std::make_pair(2, 6));
}

TEST_F(GridTest, FixedCellsCannotBeSelected) {
  ShowForm();
  LogSelection();
  grid->SetCol(2);
  grid->SetRow(3);
  log.clear();
  Click(0, 5);  // fixed column
  Click(4, 0);  // fixed row
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Cur(grid), std::make_pair(2, 3));
  grid->SetRow(0);
  grid->SetCol(0);
  EXPECT_EQ(Cur(grid), std::make_pair(2, 3));
  grid->SetSelection(TGridRect{0, 0, 3, 5});
  EXPECT_EQ(grid->Selection().Left, 1);
  EXPECT_EQ(grid->Selection().Top, 1);
}

TEST_F(GridTest, DoubleClickSelectsTheCellBeforeOnDblClick) {
  ShowForm();
  LogSelection();
  grid->OnDblClick = [this](TObject* s) {
    EXPECT_EQ(s, grid);
    log.push_back(QString("dblclick at %1,%2").arg(grid->Col()).arg(grid->Row()));
  };
  QTest::mouseDClick(Client(), Qt::LeftButton, Qt::NoModifier, At(4, 2));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "select 4,2");
  EXPECT_EQ(log.back(), "dblclick at 4,2");
  EXPECT_EQ(std::count(log.begin(), log.end(), "dblclick at 4,2"), 1);
}

TEST_F(GridTest, ProgramMovesOfRowAndColAskOnSelectCell) {
  LogSelection();
  grid->SetRow(7);
  grid->SetCol(4);
  grid->SetRow(7);  // unchanged: not asked again
  EXPECT_EQ(log, (std::vector<String>{"select 1,7", "select 4,7"}));
  grid->OnSelectCell = [](TObject*, int, int r, bool& can) { can = r < 10; };
  grid->SetRow(12);
  EXPECT_EQ(grid->Row(), 7);
}

TEST_F(GridTest, EveryMoveOfTheCurrentCellRaisesOnClick) {
  // The master-data editor follows the current row through OnClick.
  ShowForm();
  int clicks = 0;
  grid->OnClick = [&](TObject*) { ++clicks; };
  Click(2, 2);
  Key(Qt::Key_Down);
  grid->SetRow(9);
  EXPECT_EQ(clicks, 3);
}

TEST_F(GridTest, ShiftClickAndDragSelectWholeRowsWithRowSelect) {
  ShowForm();
  grid->SetOptions(grid->Options() | goRowSelect);
  Click(2, 3);
  Click(4, 6, Qt::LeftButton, Qt::ShiftModifier);
  TGridRect s = grid->Selection();
  EXPECT_EQ(std::vector<int>({s.Left, s.Top, s.Right, s.Bottom}), std::vector<int>({1, 3, 5, 6}));

  // Dragging upwards from row 8 to row 5.
  QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, At(2, 8));
  QMouseEvent move(QEvent::MouseMove, At(2, 5), Client()->mapToGlobal(At(2, 5)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(Client(), &move);
  QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, At(2, 5));
  s = grid->Selection();
  EXPECT_EQ(std::vector<int>({s.Left, s.Top, s.Right, s.Bottom}), std::vector<int>({1, 5, 5, 8}));
  EXPECT_EQ(grid->Row(), 5);
}

TEST_F(GridTest, WithoutRangeSelectShiftClickSelectsOneCell) {
  ShowForm();
  grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine);
  Click(2, 3);
  Click(4, 6, Qt::LeftButton, Qt::ShiftModifier);
  const TGridRect s = grid->Selection();
  EXPECT_EQ(std::vector<int>({s.Left, s.Top, s.Right, s.Bottom}), std::vector<int>({4, 6, 4, 6}));
}

TEST_F(GridTest, RightClickKeepsTheSelectionAndOpensThePopupAfterOnMouseUp) {
  ShowForm();
  grid->SetOptions(grid->Options() | goRowSelect);
  TPopupMenu menu(&form);
  TMenuItem* add = menu.Add("Zadat mimořádnou splátku", [this](TObject*) { log.push_back("add"); });
  grid->SetPopupMenu(&menu);
  EXPECT_EQ(grid->PopupMenu(), &menu);
  TPopupMenu::Chooser = [&](TPopupMenu& m) -> TMenuItem* {
    EXPECT_EQ(&m, &menu);
    log.push_back("popup");
    return add;
  };
  Click(1, 4);
  Click(1, 6, Qt::LeftButton, Qt::ShiftModifier);
  LogSelection();
  grid->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int x, int y) {
    const TGridRect s = grid->Selection();
    log.push_back(QString("up %1 at %2,%3 rows %4-%5").arg(b).arg(x).arg(y).arg(s.Top).arg(s.Bottom));
  };
  const QPoint p = At(3, 9);
  QTest::mouseClick(Client(), Qt::RightButton, Qt::NoModifier, p);
  EXPECT_EQ(log, (std::vector<String>{QString("up %1 at %2,%3 rows 4-6").arg(mbRight).arg(p.x()).arg(p.y()),
                                      "popup", "add"}));
  EXPECT_EQ(Cur(grid), std::make_pair(1, 6));
}

TEST_F(GridTest, TheMenuKeyOpensThePopupAndAMouseContextEventDoesNot) {
  ShowForm();
  TPopupMenu menu(&form);
  menu.Add("Vložit mimořádné splátky");
  grid->SetPopupMenu(&menu);
  int popups = 0;
  TPopupMenu::Chooser = [&](TPopupMenu&) -> TMenuItem* {
    ++popups;
    return nullptr;
  };
  // Some desktops follow the right button's press with a context event: the
  // menu still opens only once, on the release.
  QContextMenuEvent byMouse(QContextMenuEvent::Mouse, At(2, 2), Client()->mapToGlobal(At(2, 2)));
  QApplication::sendEvent(Client(), &byMouse);
  EXPECT_EQ(popups, 0);
  grid->SetFocus();
  QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(5, 5), grid->Widget()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(grid->Widget(), &byKey);
  EXPECT_EQ(popups, 1);
}

TEST_F(GridTest, MouseUpReportsEveryButtonInClientCoordinates) {
  ShowForm();
  std::vector<std::tuple<TMouseButton, int, int>> ups;
  grid->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int x, int y) { ups.emplace_back(b, x, y); };
  const struct {
    Qt::MouseButton qt;
    TMouseButton button;
  } cases[] = {{Qt::LeftButton, mbLeft}, {Qt::RightButton, mbRight}, {Qt::MiddleButton, mbMiddle}};
  for (const auto& c : cases) {
    ups.clear();
    QTest::mouseClick(Client(), c.qt, Qt::NoModifier, QPoint(70, 20));
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0], std::make_tuple(c.button, 70, 20));
  }
}

TEST_F(GridTest, ArrowsMoveTheCurrentCellWithinTheBody) {
  ShowForm();
  grid->SetFocus();
  LogSelection();
  Key(Qt::Key_Up);    // already on the first body row
  Key(Qt::Key_Left);  // and column
  EXPECT_EQ(Cur(grid), std::make_pair(1, 1));
  EXPECT_TRUE(log.empty());
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Right);
  EXPECT_EQ(Cur(grid), std::make_pair(2, 3));
  EXPECT_EQ(log, (std::vector<String>{"select 1,2", "select 1,3", "select 2,3"}));
  Key(Qt::Key_Down, Qt::ShiftModifier);
  const TGridRect s = grid->Selection();
  EXPECT_EQ(std::vector<int>({s.Left, s.Top, s.Right, s.Bottom}), std::vector<int>({2, 3, 2, 4}));
  // A key handler that swallows the key stops the move.
  grid->OnKeyDown = [](TObject*, WORD& key, TShiftState) {
    if (key == VK_DOWN) key = 0;
  };
  Key(Qt::Key_Down);
  EXPECT_EQ(grid->Row(), 4);
}

TEST_F(GridTest, MovingBelowTheWindowScrollsTheBodyUnderTheFixedRow) {
  ShowForm();
  grid->SetRowCount(400);
  grid->SetColCount(11);
  grid->SetRow(399);
  EXPECT_GT(grid->TopRow(), 1);
  EXPECT_FALSE(grid->CellRect(1, 399).isEmpty());
  EXPECT_TRUE(grid->CellRect(1, 1).isEmpty());  // scrolled away
  EXPECT_EQ(grid->CellRect(1, 0).top(), 0);     // the fixed row stays
  EXPECT_EQ(grid->CellRect(0, 399).left(), 0);  // and so does the fixed column
  int c = 0, r = 0;
  const QPoint p = grid->CellRect(2, 399).center();
  grid->MouseToCell(p.x(), p.y(), c, r);
  EXPECT_EQ(std::make_pair(c, r), std::make_pair(2, 399));
  grid->SetTopRow(1);
  EXPECT_EQ(grid->TopRow(), 1);
  EXPECT_FALSE(grid->CellRect(1, 1).isEmpty());
  // Pressing down past the last row shown whole scrolls by one row.
  grid->SetFocus();
  int lastWhole = 1;
  while (grid->CellRect(1, lastWhole + 1).bottom() < Client()->height() - 1) ++lastWhole;
  grid->SetRow(lastWhole);
  EXPECT_EQ(grid->TopRow(), 1);
  Key(Qt::Key_Down);
  EXPECT_EQ(grid->TopRow(), 2);
  EXPECT_EQ(grid->Row(), lastWhole + 1);
}

TEST_F(GridTest, ScrollBarAndWheelScrollTheBodyByWholeRows) {
  ShowForm();
  grid->SetRowCount(400);
  auto* area = static_cast<QAbstractScrollArea*>(grid->Widget());
  area->verticalScrollBar()->setValue(10);
  EXPECT_EQ(grid->TopRow(), 11);
  EXPECT_EQ(grid->CellRect(1, 11).top(), grid->CellRect(1, 0).bottom() + 2);

  QWheelEvent wheel(QPointF(50, 50), Client()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Client(), &wheel);
  EXPECT_GT(grid->TopRow(), 11);
  EXPECT_EQ(grid->CellRect(1, 0).top(), 0);

  // The last rows can be scrolled to, but no further.
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  EXPECT_FALSE(grid->CellRect(1, 399).isEmpty());
  EXPECT_LE(grid->CellRect(1, 399).bottom(), Client()->height() - 1);
}

TEST_F(GridTest, PaintingDrawsOnlyTheCellsOnScreen) {
  ShowForm();
  grid->SetRowCount(400);
  grid->SetColCount(11);
  for (int r = 0; r < 400; ++r)
    for (int c = 0; c < 11; ++c) grid->SetCell(c, r, QString::number(r * 11 + c));
  int drawn = 0;
  grid->OnDrawCell = [&](TObject*, int, int, const QRect&, TGridDrawState) { ++drawn; };
  QElapsedTimer timer;
  timer.start();
  for (int top = 1; top < 380; top += 20) {
    grid->SetTopRow(top);
    Client()->repaint();
  }
  // Twenty rows of about eight columns fit; far fewer than the table's 4400 cells per paint.
  EXPECT_LT(drawn, 19 * 25 * 9);
  EXPECT_GT(drawn, 19 * 10);
  EXPECT_LT(timer.elapsed(), 3000);
}

TEST_F(GridTest, OwnerDrawingFollowsTheDefaultDrawingOfEachCell) {
  ShowForm();
  grid->SetCell(2, 2, "overpainted");
  grid->SetCell(3, 3, "default");
  grid->SetCol(4);
  grid->SetRow(5);
  std::map<std::pair<int, int>, TGridDrawState> states;
  EXPECT_EQ(grid->Canvas(), nullptr);
  grid->OnDrawCell = [&](TObject* s, int c, int r, const QRect& rect, TGridDrawState state) {
    EXPECT_EQ(s, grid);
    TCanvas* canvas = grid->Canvas();
    ASSERT_NE(canvas, nullptr);
    states[{c, r}] = state;
    if (c == 2 && r == 2) {
      EXPECT_GT(canvas->TextWidth(grid->Cells(c, r)), canvas->TextWidth("x"));
      canvas->Brush.Color = clMoneyGreen;
      canvas->Font.Color = clMaroon;
      canvas->Font.Style = fsBold;
      canvas->FillRect(rect);
      canvas->TextRect(rect, rect.left() + 1, rect.top(), grid->Cells(c, r));
    }
  };
  const QImage shot = Shot();
  EXPECT_EQ(grid->Canvas(), nullptr);
  const QRect over = grid->CellRect(2, 2);
  EXPECT_EQ(FromQColor(shot.pixelColor(over.right() - 1, over.bottom() - 1)), clMoneyGreen);
  const QRect plain = grid->CellRect(3, 3);
  EXPECT_EQ(FromQColor(shot.pixelColor(plain.right() - 1, plain.bottom() - 1)), FromQColor(ToQColor(clWindow)));
  const QRect fixed = grid->CellRect(0, 3);
  EXPECT_EQ(shot.pixelColor(fixed.right() - 1, fixed.bottom() - 1), ToQColor(clBtnFace));

  EXPECT_EQ(states[std::make_pair(0, 3)], TGridDrawState(gdFixed));
  EXPECT_EQ(states[std::make_pair(3, 0)], TGridDrawState(gdFixed));
  EXPECT_EQ(states[std::make_pair(3, 3)], TGridDrawState(0));
  EXPECT_TRUE(states[std::make_pair(4, 5)] & (gdSelected | gdFocused));
}

TEST_F(GridTest, SelectedRowsAreHighlightedAndFixedColourIsSettable) {
  ShowForm();
  grid->SetOptions(grid->Options() | goRowSelect);
  grid->SetFixedColor(clSkyBlue);
  grid->SetSelection(TGridRect{1, 4, 5, 6});
  const QImage shot = Shot();
  for (int c = 1; c < 6; ++c) {
    const QRect sel = grid->CellRect(c, 5);
    EXPECT_EQ(shot.pixelColor(sel.center()), ToQColor(clHighlight)) << c;
  }
  EXPECT_EQ(shot.pixelColor(grid->CellRect(2, 7).center()), ToQColor(clWindow));
  EXPECT_EQ(FromQColor(shot.pixelColor(grid->CellRect(0, 5).center())), clSkyBlue);
}

TEST_F(GridTest, ASelectionOfMinusOnesHidesTheCurrentCellUntilTheNextMove) {
  ShowForm();
  grid->SetSelection(TGridRect{-1, -1, -1, -1});
  EXPECT_EQ(grid->Selection().Left, -1);
  EXPECT_EQ(grid->Selection().Top, -1);
  EXPECT_EQ(Cur(grid), std::make_pair(1, 1));
  std::map<std::pair<int, int>, TGridDrawState> states;
  grid->OnDrawCell = [&](TObject*, int c, int r, const QRect&, TGridDrawState state) { states[{c, r}] = state; };
  QImage shot = Shot();
  EXPECT_EQ(states[std::make_pair(1, 1)], TGridDrawState(0));
  EXPECT_EQ(shot.pixelColor(grid->CellRect(1, 1).center()), ToQColor(clWindow));
  // A click on the hidden current cell itself selects it again.
  LogSelection();
  Click(1, 1);
  EXPECT_EQ(log, std::vector<String>{"select 1,1"});
  shot = Shot();
  EXPECT_EQ(grid->Selection().Left, 1);
  EXPECT_TRUE(states[std::make_pair(1, 1)] & (gdSelected | gdFocused));
}

// Inside an update every read sees the grid as the same changes made one by
// one would leave it; at its end the grid is laid out and painted alike.
TEST_F(GridTest, AnUpdateReadsAndEndsAsTheSameChangesOneByOne) {
  auto* twin = new TStringGrid(&form);
  twin->SetParent(&form);
  twin->SetBounds(10, 10, 460, 300);
  twin->SetColCount(6);
  twin->SetDefaultRowHeight(15);
  twin->SetDefaultColWidth(60);
  ShowForm();
  for (TStringGrid* g : {grid, twin}) {
    g->SetRowCount(400);
    g->SetRow(390);  // scrolled far down
  }
  ASSERT_GT(grid->TopRow(), 300);
  auto reading = [](TStringGrid* g) {
    const int last = g->RowCount() - 1;
    return std::make_tuple(g->RowCount(), g->ColCount(), g->FixedRows(), g->TopRow(), g->Row(), g->ColWidths(2),
                           g->CellRect(2, last), g->CellRect(2, g->TopRow()), g->Cells(2, last));
  };
  const std::vector<std::function<void(TStringGrid*)>> steps = {
      [](TStringGrid* g) { g->SetRowCount(30); },  // the scrolled-to rows are gone
      [](TStringGrid* g) { g->SetColWidth(2, 150); },
      [](TStringGrid* g) { g->SetCell(2, 29, "last"); },
      [](TStringGrid* g) { g->SetRowCount(3); },  // fewer rows than the window holds
      [](TStringGrid* g) {
        g->SetRowCount(60);
        g->SetCell(2, 59, "new");
      },
      [](TStringGrid* g) { g->SetFixedRows(2); },
      [](TStringGrid* g) { g->SetTopRow(40); },
  };
  grid->BeginUpdate();
  grid->BeginUpdate();
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i](grid);
    steps[i](twin);
    EXPECT_EQ(reading(grid), reading(twin)) << "after step " << i;
    if (i == 2) grid->EndUpdate();  // the inner one: the outer still holds
  }
  // Changes nobody reads before the end.
  for (TStringGrid* g : {grid, twin}) {
    g->SetRowCount(200);
    g->SetColWidth(3, 300);
  }
  auto bars = [](TStringGrid* g) {
    auto* area = static_cast<QAbstractScrollArea*>(g->Widget());
    QScrollBar* v = area->verticalScrollBar();
    QScrollBar* h = area->horizontalScrollBar();
    return std::make_tuple(v->maximum(), v->value(), v->pageStep(), h->maximum(), h->value(), h->pageStep());
  };
  grid->EndUpdate();
  EXPECT_EQ(bars(grid), bars(twin));
  EXPECT_EQ(reading(grid), reading(twin));
  QApplication::processEvents();  // the scroll bars show or hide
  EXPECT_EQ(bars(grid), bars(twin));
  EXPECT_EQ(Shot(), static_cast<QAbstractScrollArea*>(twin->Widget())->viewport()->grab().toImage());
}

}  // namespace
