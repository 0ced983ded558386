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

// Clicked into, emptied by selecting all and Delete, typed key by key; the
// texts the edit shows after each key.
inline std::vector<QString> TypeFocused(TEdit& edit, const QString& text) {
  ClickInto(edit);
  QLineEdit* line = edit.LineEdit();
  line->selectAll();
  QTest::keyClick(line, Qt::Key_Delete);
  std::vector<QString> shown;
  for (QChar c : text) {
    QTest::keyClicks(line, QString(c));
    shown.push_back(line->text());
  }
  return shown;
}

// Typed into the focused edit and left with Tab.
inline void Enter(TEdit& edit, const QString& text) {
  TypeFocused(edit, text);
  LeaveWithTab(edit);
}

// Keys pressed in the edit clicked into, then left with Tab.
inline void Press(TEdit& edit, std::initializer_list<Qt::Key> keys) {
  ClickInto(edit);
  QLineEdit* line = edit.LineEdit();
  for (Qt::Key k : keys) QTest::keyClick(line, k);
  LeaveWithTab(edit);
}
