#include "user_input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>

#include "platform/gui/pages.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

bool ListOpen(const QComboBox* combo) { return combo->view()->isVisible(); }

// Lets queued work run (the close-up is reported after the choice).
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

void ChooseItem(TComboBox& box, int item) {
  QComboBox* combo = box.Combo();
  ASSERT_TRUE(item >= 0 && item < combo->count()) << "no item " << item << " in " << box.Name().toStdString();
  ASSERT_TRUE(combo->isVisible() && combo->isEnabled()) << box.Name().toStdString() << " cannot be clicked";
  if (!ListOpen(combo)) QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
  ASSERT_TRUE(ListOpen(combo)) << "the list of " << box.Name().toStdString() << " did not open";

  QAbstractItemView* view = combo->view();
  const QModelIndex index = view->model()->index(item, combo->modelColumn(), view->rootIndex());
  view->scrollTo(index);
  const QPoint at = view->visualRect(index).center();
  // The list ignores a release that follows its opening click too closely,
  // unless the mouse has travelled: a user moves onto the item, or waits.
  QTest::mouseMove(view->viewport(), at);
  QElapsedTimer waited;
  waited.start();
  while (ListOpen(combo) && waited.elapsed() < 3 * QApplication::doubleClickInterval()) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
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
