// Page controls as the main window and the master-data editor use them:
// program and user switches, hidden tabs, owner-drawn tabs with images, and
// tabs wrapping onto rows.
#include "platform/gui/pages.h"

#include "platform/gui/controls.h"
#include "platform/gui/forms.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PageTest : public testing::Test {
 protected:
  PageTest() : form(nullptr) {
    form.SetClientSize(600, 400);
    pc = new TPageControl(&form);
    pc->SetName("PageControl1");
    pc->SetParent(&form);
    pc->SetBounds(0, 0, 600, 400);
    for (const char* caption : {"Kalkulace", "Splátkový kalendář - úpravy", "Tisk"}) AddSheet(caption);
  }
  TTabSheet* AddSheet(const String& caption) {
    auto* sheet = new TTabSheet(&form);
    sheet->SetCaption(caption);
    sheet->SetPageControl(pc);
    sheets.push_back(sheet);
    return sheet;
  }
  void ShowForm() {
    form.Show();
    QApplication::setActiveWindow(form.Widget());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  }
  void ClickTab(int tabIndex) {
    const QPoint p = pc->TabRect(tabIndex).center();
    QWidget* strip = pc->Widget()->childAt(p);
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->mapFrom(pc->Widget(), p));
  }
  int PageTop(const TTabSheet* sheet) const { return sheet->Widget()->mapTo(pc->Widget(), QPoint(0, 0)).y(); }
  QImage Shot() const { return pc->Widget()->grab().toImage(); }

  TForm form;
  TPageControl* pc;
  std::vector<TTabSheet*> sheets;
  std::vector<String> log;
};

TEST_F(PageTest, ProgramSwitchRaisesNothingAndUserSwitchRaisesOnChangeAfterwards) {
  ShowForm();
  pc->OnChange = [this](TObject* s) {
    EXPECT_EQ(s, pc);
    log.push_back("change to " + pc->ActivePage()->Caption());
  };
  EXPECT_EQ(pc->ActivePage(), sheets[0]);
  pc->SetActivePage(sheets[2]);
  pc->SetActivePageIndex(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(pc->ActivePage(), sheets[1]);
  EXPECT_TRUE(sheets[1]->Showing());
  EXPECT_FALSE(sheets[2]->Showing());

  ClickTab(2);
  EXPECT_EQ(log, (std::vector<String>{"change to Tisk"}));
  EXPECT_EQ(pc->ActivePageIndex(), 2);
  EXPECT_TRUE(sheets[2]->Showing());
  ClickTab(2);  // the active tab again: no change
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(PageTest, ATabSwitchMovesTheFocusOnlyOffAHiddenInputAndEntersNothing) {
  form.SetClientSize(600, 440);
  auto edit = [&](TWinControl* parent, const char* name, int top) {
    auto* e = new TEdit(&form);
    e->SetName(name);
    e->SetParent(parent);
    e->SetBounds(10, top, 100, 22);
    e->OnEnter = [this, e](TObject*) { log.push_back("enter:" + e->Name()); };
    e->OnExit = [this, e](TObject*) { log.push_back("exit:" + e->Name()); };
    return e;
  };
  TEdit* outside = edit(&form, "Edit1", 410);
  TEdit* first = edit(sheets[0], "Edit2", 10);
  TEdit* second = edit(sheets[1], "Edit3", 10);
  auto* label = new TLabel(&form);  // the last page holds nothing that takes the focus
  label->SetParent(sheets[2]);
  ShowForm();
  struct Case {
    TEdit* focused;
    int tab;
    std::vector<String> log;  // what the switch raises
    bool focusStays;          // else the page control holds it
  };
  const Case cases[] = {
      {outside, 1, {}, true},
      {outside, 2, {}, true},
      {first, 1, {"exit:Edit2"}, false},
      {first, 2, {"exit:Edit2"}, false},
  };
  for (const Case& c : cases) {
    pc->SetActivePageIndex(0);
    c.focused->SetFocus();
    log.clear();
    ClickTab(c.tab);
    ASSERT_EQ(pc->ActivePageIndex(), c.tab);
    EXPECT_EQ(log, c.log) << c.focused->Name().toStdString() << " to tab " << c.tab;
    EXPECT_EQ(c.focused->Focused(), c.focusStays) << c.focused->Name().toStdString() << " to tab " << c.tab;
    EXPECT_EQ(pc->Focused(), !c.focusStays) << c.focused->Name().toStdString() << " to tab " << c.tab;
    EXPECT_FALSE(second->Focused());
  }
  // The user's own click into the new page enters it, after nothing else.
  log.clear();
  pc->SetActivePageIndex(1);
  QTest::mouseClick(second->LineEdit(), Qt::LeftButton);
  EXPECT_EQ(log, (std::vector<String>{"enter:Edit3"}));
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp switch the innermost page
// control around the focus, over its visible tabs and round the ends, and
// raise what a click raises.
TEST_F(PageTest, CtrlTabAndCtrlPageKeysSwitchTheInnermostPagesAsAClickDoes) {
  auto* inner = new TPageControl(&form);
  inner->SetName("PageControl2");
  inner->SetParent(sheets[0]);
  inner->SetBounds(0, 0, 400, 200);
  std::vector<TTabSheet*> variants;
  for (const char* caption : {"Varianta 1", "Varianta 2", "Varianta 3"}) {
    auto* sheet = new TTabSheet(&form);
    sheet->SetCaption(caption);
    sheet->SetPageControl(inner);
    variants.push_back(sheet);
  }
  auto* rate = new TEdit(&form);
  rate->SetName("Edit20");
  rate->SetParent(variants[0]);
  rate->SetBounds(10, 10, 100, 22);
  rate->OnExit = [this](TObject*) { log.push_back("exit:Edit20"); };
  auto* box = new TComboBox(&form);  // a box would take PgDn for itself
  box->SetParent(sheets[1]);
  box->SetBounds(10, 10, 100, 22);
  for (const char* s : {"Měsíční", "Čtvrtletní"}) box->Items().Add(String::fromUtf8(s));
  box->SetItemIndex(0);
  pc->OnChange = [this](TObject*) { log.push_back("outer to " + pc->ActivePage()->Caption()); };
  inner->OnChange = [this, inner](TObject*) { log.push_back("inner to " + inner->ActivePage()->Caption()); };
  variants[1]->SetTabVisible(false);
  ShowForm();

  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::vector<String> log;
  };
  // From the rate on variant 1: the inner control alone turns, skipping the
  // hidden tab; the rate's page goes, so it is left, and the focus stays
  // with that page control.
  rate->SetFocus();
  const Step inside[] = {
      {Qt::Key_Tab, Qt::ControlModifier, {"exit:Edit20", "inner to Varianta 3"}},
      {Qt::Key_Tab, Qt::ControlModifier, {"inner to Varianta 1"}},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, {"inner to Varianta 3"}},
      {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, {"inner to Varianta 1"}},
      {Qt::Key_PageUp, Qt::ControlModifier, {"inner to Varianta 3"}},
      {Qt::Key_PageDown, Qt::ControlModifier, {"inner to Varianta 1"}},
      {Qt::Key_Tab, Qt::NoModifier, {}},
  };
  for (const Step& step : inside) {
    log.clear();
    QTest::keyClick(QApplication::focusWidget(), step.key, step.mods);
    EXPECT_EQ(log, step.log) << step.key << " " << step.mods;
    EXPECT_EQ(pc->ActivePage(), sheets[0]);
  }
  // From a box of the outer control's second page: PgDn with Ctrl is the
  // page's, not the box's.
  pc->SetActivePage(sheets[1]);
  box->SetFocus();
  log.clear();
  QTest::keyClick(box->Combo(), Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(log, (std::vector<String>{"outer to Tisk"}));
  EXPECT_EQ(box->ItemIndex(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(pc->ActivePage(), sheets[0]);
}

TEST_F(PageTest, HiddenTabsAreSkippedByTabIndexAndCannotBeActive) {
  ShowForm();
  sheets[1]->SetTabVisible(false);
  EXPECT_EQ(sheets[0]->TabIndex(), 0);
  EXPECT_EQ(sheets[1]->TabIndex(), -1);
  EXPECT_EQ(sheets[2]->TabIndex(), 1);
  EXPECT_EQ(sheets[2]->PageIndex(), 2);

  pc->SetActivePage(sheets[1]);
  EXPECT_EQ(pc->ActivePage(), sheets[0]);

  // Clicking the second visible tab opens the third page.
  int changes = 0;
  pc->OnChange = [&](TObject*) { ++changes; };
  ClickTab(1);
  EXPECT_EQ(pc->ActivePage(), sheets[2]);
  EXPECT_EQ(pc->TabIndex(), 1);
  EXPECT_EQ(changes, 1);

  // The schedule page is shown and opened by the program, then hidden again
  // while the user is back on the first page.
  sheets[1]->SetTabVisible(true);
  pc->SetActivePage(sheets[1]);
  EXPECT_EQ(pc->TabIndex(), 1);
  ClickTab(0);
  sheets[1]->SetTabVisible(false);
  EXPECT_EQ(pc->ActivePage(), sheets[0]);
  EXPECT_EQ(changes, 2);
}

TEST_F(PageTest, HidingTheActiveTabActivatesANeighbourWithoutAnEvent) {
  pc->OnChange = [this](TObject*) { log.push_back("change"); };
  pc->SetActivePage(sheets[1]);
  sheets[1]->SetTabVisible(false);
  EXPECT_EQ(pc->ActivePage(), sheets[2]);
  sheets[2]->SetTabVisible(false);
  EXPECT_EQ(pc->ActivePage(), sheets[0]);
  sheets[0]->SetTabVisible(false);
  EXPECT_EQ(pc->ActivePage(), nullptr);
  EXPECT_EQ(pc->TabIndex(), -1);
  EXPECT_TRUE(log.empty());
}

TEST_F(PageTest, ChildControlsLiveOnTheirPage) {
  ShowForm();
  auto* edit = new TEdit(&form);
  edit->SetParent(sheets[1]);
  edit->SetBounds(10, 10, 100, 22);
  EXPECT_EQ(edit->Widget()->parentWidget(), sheets[1]->ClientWidget());
  EXPECT_EQ(edit->ParentForm(), &form);
  EXPECT_FALSE(edit->Showing());
  EXPECT_TRUE(edit->Visible());
  pc->SetActivePage(sheets[1]);
  EXPECT_TRUE(edit->Showing());
  // The page fills the area under the tabs.
  EXPECT_EQ(PageTop(sheets[1]), pc->TabRect(0).bottom() + 1);
  EXPECT_EQ(PageTop(sheets[1]) + sheets[1]->Height(), 400);
  EXPECT_EQ(sheets[1]->Width(), 600);
}

TEST_F(PageTest, RemovedPagesLeaveTheControl) {
  pc->SetActivePage(sheets[2]);
  delete sheets[2];
  EXPECT_EQ(pc->PageCount(), 2);
  EXPECT_EQ(pc->ActivePage(), sheets[1]);
  sheets[0]->SetPageControl(nullptr);
  EXPECT_EQ(pc->PageCount(), 1);
  EXPECT_EQ(pc->Pages(0), sheets[1]);
  EXPECT_EQ(sheets[1]->PageIndex(), 0);
  EXPECT_EQ(sheets[0]->PageIndex(), -1);
  EXPECT_EQ(pc->Pages(5), nullptr);
}

TEST_F(PageTest, OwnerDrawnTabsGetTheirRectangleCanvasAndActiveFlag) {
  ShowForm();
  pc->SetTag(1);
  pc->SetOwnerDraw(true);
  std::vector<std::tuple<int, bool, QRect>> calls;
  EXPECT_EQ(pc->Canvas(), nullptr);
  pc->OnDrawTab = [&](TPageControl* control, int tab, const QRect& rect, bool active) {
    ASSERT_EQ(control, pc);
    TCanvas* canvas = control->Canvas();
    ASSERT_NE(canvas, nullptr);
    calls.emplace_back(tab, active, rect);
    canvas->Brush.Color = active ? 0x00C8BDDD : clYellow;
    canvas->FillRect(rect);
    canvas->Font.Color = clBlack;
    EXPECT_GT(canvas->TextWidth(control->Pages(tab)->Caption()), 0);
    canvas->TextOut(rect.left(), rect.top(), control->Pages(tab)->Caption());
  };
  sheets[1]->SetTabVisible(false);
  const QImage shot = Shot();
  EXPECT_EQ(pc->Canvas(), nullptr);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(std::get<0>(calls[0]), 0);
  EXPECT_TRUE(std::get<1>(calls[0]));
  EXPECT_EQ(std::get<0>(calls[1]), 1);
  EXPECT_FALSE(std::get<1>(calls[1]));
  for (int tab = 0; tab < 2; ++tab) {
    const QRect r = std::get<2>(calls[size_t(tab)]);
    EXPECT_TRUE(pc->TabRect(tab).contains(r)) << tab;
    EXPECT_EQ(FromQColor(shot.pixelColor(r.bottomRight())), tab == 0 ? 0x00C8BDDDu : clYellow);
  }
}

TEST_F(PageTest, ChangingTheImageIndexRepaintsTheTabWithItsPicture) {
  ShowForm();
  TImageList images(16, 16);
  QImage plain(16, 16, QImage::Format_RGB32), marked(16, 16, QImage::Format_RGB32);
  plain.fill(Qt::green);
  marked.fill(Qt::red);
  images.Add(plain);
  images.Add(marked);
  pc->SetImages(&images);
  pc->SetTabHeight(20);
  pc->SetOwnerDraw(true);
  pc->OnDrawTab = [&](TPageControl* control, int tab, const QRect& rect, bool) {
    TTabSheet* page = control->Pages(tab);
    control->Canvas()->Brush.Color = clWhite;
    control->Canvas()->FillRect(rect);
    control->Images()->Draw(*control->Canvas(), rect.left(), rect.top(), page->ImageIndex());
  };
  sheets[2]->SetImageIndex(0);
  QTest::qWait(1);
  QApplication::processEvents();
  const QPoint icon = pc->TabRect(2).topLeft() + QPoint(8, 8);
  EXPECT_EQ(FromQColor(Shot().pixelColor(icon)), clLime);

  // The change alone must bring the new picture to the screen.
  int paints = 0;
  auto draw = pc->OnDrawTab;
  pc->OnDrawTab = [&](TPageControl* control, int tab, const QRect& rect, bool active) {
    ++paints;
    draw(control, tab, rect, active);
  };
  sheets[2]->SetImageIndex(1);
  QApplication::processEvents();
  EXPECT_GT(paints, 0);
  EXPECT_EQ(FromQColor(Shot().pixelColor(icon)), clRed);
}

TEST_F(PageTest, TabHeightSetsTheStripAndButtonTabsDrawAsButtons) {
  pc->SetTabHeight(20);
  pc->SetTabStyle(tsButtons);
  EXPECT_EQ(pc->TabHeight(), 20);
  EXPECT_EQ(pc->TabRect(0).height(), 20);
  EXPECT_EQ(pc->TabRect(0).top(), 0);
  EXPECT_EQ(PageTop(sheets[0]), 20);
  pc->SetTabHeight(26);
  EXPECT_EQ(pc->TabRect(1).height(), 26);
  EXPECT_EQ(PageTop(sheets[0]), 26);
  EXPECT_TRUE(pc->TabRect(3).isNull());
}

TEST_F(PageTest, NineteenTabsWrapOntoRowsAndStayClickable) {
  ShowForm();
  for (int i = 3; i < 19; ++i) AddSheet(QString("Koeficienty stáří pro pojištění %1").arg(i));
  pc->SetTabStyle(tsButtons);
  pc->SetOwnerDraw(true);
  pc->OnDrawTab = [](TPageControl* control, int tab, const QRect& rect, bool) {
    control->Canvas()->TextOut(rect.left(), rect.top(), control->Pages(tab)->Caption());
  };
  int rows = 0, lastTop = -1;
  for (int i = 0; i < 19; ++i) {
    const QRect r = pc->TabRect(i);
    ASSERT_FALSE(r.isNull()) << i;
    EXPECT_GE(r.left(), 0);
    EXPECT_LE(r.right(), 599) << i;
    if (r.top() != lastTop) {
      ++rows;
      lastTop = r.top();
    }
  }
  EXPECT_GT(rows, 2);
  // The pages start under the last row of tabs.
  EXPECT_EQ(PageTop(sheets[0]), pc->TabRect(18).bottom() + 1);
  int changes = 0;
  pc->OnChange = [&](TObject*) { ++changes; };
  ClickTab(17);
  EXPECT_EQ(pc->ActivePageIndex(), 17);
  EXPECT_EQ(changes, 1);
}

TEST_F(PageTest, MouseUpOverTheTabsReachesThePageControlOnce) {
  ShowForm();
  int ups = 0;
  pc->OnMouseUp = [&](TObject* s, TMouseButton, TShiftState, int, int) {
    EXPECT_EQ(s, pc);
    ++ups;
  };
  ClickTab(1);
  EXPECT_EQ(ups, 1);
}

}  // namespace
