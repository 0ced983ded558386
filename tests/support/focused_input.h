// Typing as a user types: the edit clicked into first, so it has the focus,
// the keys sent one by one, the edit left with Tab where leaving matters.
#pragma once

#include "platform/gui/controls.h"
#include "support/user_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// The edit's page brought up and the edit clicked into: it has the focus.
inline QLineEdit* ClickInto(TEdit& edit) {
  BringIntoView(edit);
  QLineEdit* line = edit.LineEdit();
  // A click into the window makes it the active one again, as the desktop
  // does once a box's list has closed.
  line->window()->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(line->window()));
  QTest::mouseClick(line, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(line->hasFocus()) << edit.Name().toStdString();
  return line;
}

// Clicked into, emptied by selecting all and Delete, typed key by key; the
// texts the edit shows after each key.
inline std::vector<QString> TypeFocused(TEdit& edit, const QString& text) {
  QLineEdit* line = ClickInto(edit);
  line->selectAll();
  QTest::keyClick(line, Qt::Key_Delete);
  std::vector<QString> shown;
  for (QChar c : text) {
    QTest::keyClicks(line, QString(c));
    shown.push_back(line->text());
  }
  return shown;
}

// The user tabs on to the next input.
inline void LeaveWithTab(TEdit& edit) {
  QLineEdit* line = edit.LineEdit();
  QTest::keyClick(line, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_FALSE(line->hasFocus()) << edit.Name().toStdString();
}

// Typed into the focused edit and left with Tab.
inline void Enter(TEdit& edit, const QString& text) {
  TypeFocused(edit, text);
  LeaveWithTab(edit);
}

// Keys pressed in the edit clicked into, then left with Tab.
inline void Press(TEdit& edit, std::initializer_list<Qt::Key> keys) {
  QLineEdit* line = ClickInto(edit);
  for (Qt::Key k : keys) QTest::keyClick(line, k);
  LeaveWithTab(edit);
}
