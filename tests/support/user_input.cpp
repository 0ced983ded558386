#include "user_input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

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

// Once a list has closed: a desktop gives the activation back to the window
// the list belonged to, which the offscreen platform does not; then queued
// work runs (the close-up is reported after the choice).
void AfterListClosed(QWidget* window) {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  QWidget* active = QApplication::activeWindow();
  if (window && (!active || !active->isVisible())) QApplication::setActiveWindow(window);
  QApplication::processEvents();
}

void OpenList(TComboBox& box) {
  QComboBox* combo = box.Combo();
  ASSERT_TRUE(combo->isVisible() && combo->isEnabled()) << box.Name().toStdString() << " cannot be clicked";
  // The mouse comes over the box before it clicks: the box sees it enter.
  const QPoint at = OpeningPoint(combo);
  QTest::mouseMove(combo, at);
  if (!ListOpen(combo)) QTest::mouseClick(combo, Qt::LeftButton, {}, at);
  ASSERT_TRUE(ListOpen(combo)) << "the list of " << box.Name().toStdString() << " did not open";
}

}  // namespace

void ChooseItem(TComboBox& box, int item) {
  QComboBox* combo = box.Combo();
  ASSERT_TRUE(item >= 0 && item < combo->count()) << "no item " << item << " in " << box.Name().toStdString();
  QWidget* window = combo->window();
  OpenList(box);
  if (testing::Test::HasFatalFailure()) return;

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
  AfterListClosed(window);
}

void DismissList(TComboBox& box) {
  QComboBox* combo = box.Combo();
  QWidget* window = combo->window();
  OpenList(box);
  if (testing::Test::HasFatalFailure()) return;
  QTest::keyClick(combo->view(), Qt::Key_Escape);
  ASSERT_FALSE(ListOpen(combo)) << "the list of " << box.Name().toStdString() << " did not close";
  AfterListClosed(window);
}

void ClickAt(QWidget* widget, const QPoint& at) {
  QWidget* target = widget->childAt(at);
  if (!target) target = widget;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(widget, at));
}

std::vector<TTabSheet*> PagesAbove(TControl& control) {
  std::vector<TTabSheet*> pages;
  for (TControl* c = &control; c; c = c->Parent())
    if (auto* page = dynamic_cast<TTabSheet*>(c)) pages.insert(pages.begin(), page);
  return pages;
}

void BringIntoView(TControl& control) {
  for (TTabSheet* page : PagesAbove(control)) {
    TPageControl* pc = page->PageControl();
    if (!pc || pc->ActivePage() == page) continue;
    ASSERT_GE(page->TabIndex(), 0) << "the page of " << control.Name().toStdString() << " has no tab";
    ClickAt(pc->Widget(), pc->TabRect(page->TabIndex()).center());
    ASSERT_EQ(pc->ActivePage(), page) << "the tab of " << page->Name().toStdString() << " did not open";
  }
}

void ClickInto(TEdit& edit) {
  BringIntoView(edit);
  if (testing::Test::HasFatalFailure()) return;
  QLineEdit* line = edit.LineEdit();
  if (QApplication::activeWindow() != line->window()) QApplication::setActiveWindow(line->window());
  ASSERT_TRUE(line->isVisible() && line->isEnabled()) << edit.Name().toStdString() << " cannot be clicked";
  QTest::mouseClick(line, Qt::LeftButton);
  ASSERT_TRUE(line->hasFocus()) << edit.Name().toStdString() << " did not take the focus";
}

void TypeInto(TEdit& edit, const QString& text) {
  ClickInto(edit);
  if (testing::Test::HasFatalFailure()) return;
  QLineEdit* line = edit.LineEdit();
  // The release of the keys runs the filter, which may rewrite a text it has
  // not seen yet ("4.00" as "4,00") and so drop the selection: the user
  // selects again.
  for (int i = 0; i < 2 && line->selectedText() != line->text(); ++i)
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(line->selectedText(), line->text()) << edit.Name().toStdString();
  QTest::keyClick(line, Qt::Key_Delete);
  QTest::keyClicks(line, text);
}

void LeaveWithTab(TEdit& edit) {
  QTest::keyClick(edit.LineEdit(), Qt::Key_Tab);
  EXPECT_FALSE(edit.LineEdit()->hasFocus()) << edit.Name().toStdString() << " kept the focus";
}

void WheelNotch(QWidget* widget, int delta) {
  const QPoint at = widget->rect().center();
  QWheelEvent e(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&e);
  QApplication::instance()->notify(widget, &e);
}

void TypeKeys(QWidget* widget, const QString& text) {
  for (QChar ch : text) {
    if (ch.unicode() < 128) {
      QTest::keyClicks(widget, QString(ch));
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}
