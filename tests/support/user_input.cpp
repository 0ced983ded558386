#include "user_input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include "platform/gui/pages.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

bool ListOpen(const QComboBox* combo) { return combo->view()->isVisible(); }

// Where a click opens the list: anywhere on a box of fixed choices, on the
// arrow of a box one can also type into.
QPoint OpeningPoint(QComboBox* combo) {
  if (!combo->isEditable()) return combo->rect().center();
  QStyleOptionComboBox opt;
  opt.initFrom(combo);
  opt.editable = true;
  opt.frame = combo->hasFrame();
  opt.subControls = QStyle::SC_All;
  return combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo).center();
}

// Lets queued work run (the close-up is reported after the choice).
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

void ChooseItem(TComboBox& box, int item) {
  QComboBox* combo = box.Combo();
  ASSERT_TRUE(item >= 0 && item < combo->count()) << "no item " << item << " in " << box.Name().toStdString();
  ASSERT_TRUE(combo->isVisible() && combo->isEnabled()) << box.Name().toStdString() << " cannot be clicked";
  // The mouse comes over the box before it clicks: the box sees it enter.
  const QPoint at = OpeningPoint(combo);
  QTest::mouseMove(combo, at);
  if (!ListOpen(combo)) QTest::mouseClick(combo, Qt::LeftButton, {}, at);
  ASSERT_TRUE(ListOpen(combo)) << "the list of " << box.Name().toStdString() << " did not open";

  QAbstractItemView* view = combo->view();
  const QModelIndex index = view->model()->index(item, combo->modelColumn(), view->rootIndex());
  view->scrollTo(index);
  const QPoint onItem = view->visualRect(index).center();
  // The list ignores a release that follows its opening click too closely,
  // unless the mouse has travelled: a user moves onto the item, or waits.
  QTest::mouseMove(view->viewport(), onItem);
  QElapsedTimer waited;
  waited.start();
  while (ListOpen(combo) && waited.elapsed() < 3 * QApplication::doubleClickInterval()) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onItem);
    if (ListOpen(combo)) QTest::qWait(50);
  }
  ASSERT_FALSE(ListOpen(combo)) << "the list of " << box.Name().toStdString() << " did not close";
  Settle();
}

void ClickAt(QWidget* widget, const QPoint& at) {
  QWidget* target = widget->childAt(at);
  if (!target) target = widget;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(widget, at));
}

void BringIntoView(TControl& control) {
  std::vector<TTabSheet*> pages;
  for (TControl* c = &control; c; c = c->Parent())
    if (auto* page = dynamic_cast<TTabSheet*>(c)) pages.insert(pages.begin(), page);
  for (TTabSheet* page : pages) {
    TPageControl* pc = page->PageControl();
    if (!pc || pc->ActivePage() == page) continue;
    ASSERT_GE(page->TabIndex(), 0) << "the page of " << control.Name().toStdString() << " has no tab";
    ClickAt(pc->Widget(), pc->TabRect(page->TabIndex()).center());
    ASSERT_EQ(pc->ActivePage(), page) << "the tab of " << page->Name().toStdString() << " did not open";
  }
}
