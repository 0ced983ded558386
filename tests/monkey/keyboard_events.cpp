// The exerciser's keyboard: Tab walks, keys for the widget with the focus,
// and typing with caret moves, as a user who does not reach for the mouse.
#include "monkey/exerciser.h"

#include "platform/gui/controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

namespace {

std::string Str(const QString& s) { return s.toStdString(); }

// The controls a Tab walk may aim at: edits and boxes a user can change.
bool Aimable(QWidget* w) {
  return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
         (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w));
}

}  // namespace

void Exerciser::TypeWithCaretMoves(QLineEdit* line) {
  struct Move {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
  };
  static const Move kMoves[] = {
      {Qt::Key_Home, Qt::NoModifier, "home"},           {Qt::Key_End, Qt::NoModifier, "end"},
      {Qt::Key_Left, Qt::NoModifier, "left"},           {Qt::Key_Right, Qt::NoModifier, "right"},
      {Qt::Key_Home, Qt::ShiftModifier, "shift+home"},  {Qt::Key_End, Qt::ShiftModifier, "shift+end"},
      {Qt::Key_Left, Qt::ShiftModifier, "shift+left"},  {Qt::Key_Right, Qt::ShiftModifier, "shift+right"},
      {Qt::Key_Delete, Qt::NoModifier, "delete"},       {Qt::Key_Backspace, Qt::NoModifier, "backspace"},
  };
  static const char* const kOdd[] = {",", ".", "+", "-", "a", " ", ",5", ".25"};
  const int segments = 2 + Pick(4);
  for (int s = 0; s < segments && failure_.empty() && line->hasFocus(); ++s) {
    const int kind = Pick(100);
    if (kind < 45) {
      QString digits;
      for (int i = 1 + Pick(9); i > 0; --i) digits += QChar('0' + Pick(10));
      if (Chance(15)) digits.insert(Pick(int(digits.size()) + 1), Chance(50) ? ',' : '.');
      Note("  \"" + Str(digits) + "\"");
      Keys(line, digits);
    } else if (kind < 55) {
      const QString odd = QString::fromUtf8(kOdd[Pick(int(std::size(kOdd)))]);
      Note("  \"" + Str(odd) + "\"");
      Keys(line, odd);
    } else {
      const Move& m = kMoves[Pick(int(std::size(kMoves)))];
      const bool once = m.key == Qt::Key_Home || m.key == Qt::Key_End;
      const int times = once ? 1 : 1 + Pick(3);
      Note(std::string("  ") + m.name + (times > 1 ? " x" + std::to_string(times) : ""));
      for (int i = 0; i < times; ++i) Key(line, m.key, m.modifiers);
    }
  }
}

bool Exerciser::TabTo(QWidget* target) {
  const bool back = Chance(50);
  for (int i = 0; i < 80 && failure_.empty(); ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == target) return true;
    if (!focus || focus->window() != target->window()) return false;
    Key(focus, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
  }
  return QApplication::focusWidget() == target;
}

void Exerciser::KeyboardEvent(TForm& window) {
  QWidget* top = window.Widget();
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != top->window()) {
    Note("keys: tab into " + Str(window.Name()));
    Key(top, Qt::Key_Tab);
    focus = QApplication::focusWidget();
    if (!focus || focus->window() != top->window()) return;
  }
  if (Chance(50)) {
    // Aim at one control and walk to it.
    std::vector<QWidget*> aims;
    for (int i = 0; i < window.ComponentCount(); ++i) {
      auto* c = dynamic_cast<TControl*>(window.Components(i));
      if (auto* edit = dynamic_cast<TEdit*>(c); edit && Aimable(edit->LineEdit())) aims.push_back(edit->LineEdit());
      if (auto* box = dynamic_cast<TComboBox*>(c); box && Aimable(box->Combo())) aims.push_back(box->Combo());
    }
    if (aims.empty()) return;
    QWidget* aim = aims[size_t(Pick(int(aims.size())))];
    Note("keys: tab to " + Str(aim->objectName().isEmpty() ? QString(aim->metaObject()->className()) : aim->objectName()));
    if (!TabTo(aim)) return;
  } else {
    const int steps = 1 + Pick(6);
    const bool back = Chance(40);
    Note(std::string("keys: ") + (back ? "shift+tab x" : "tab x") + std::to_string(steps));
    for (int i = 0; i < steps && failure_.empty(); ++i) {
      QWidget* f = QApplication::focusWidget();
      if (!f || f->window() != top->window()) return;
      Key(f, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }
  }
  if (failure_.empty()) KeysForFocus(QApplication::focusWidget());
}

void Exerciser::KeysForFocus(QWidget* focus) {
  if (!focus || !focus->isVisible()) return;
  // Page switching belongs to the page control around the focus.
  if (Chance(15)) {
    static const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* name;
    } kPageKeys[] = {
        {Qt::Key_Tab, Qt::ControlModifier, "ctrl+tab"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "ctrl+shift+tab"},
        {Qt::Key_PageDown, Qt::ControlModifier, "ctrl+pgdown"},
        {Qt::Key_PageUp, Qt::ControlModifier, "ctrl+pgup"},
    };
    const auto& k = kPageKeys[Pick(int(std::size(kPageKeys)))];
    Note(std::string("  ") + k.name);
    Key(focus, k.key, k.modifiers);
    return;
  }
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    if (Chance(60)) {
      TypeWithCaretMoves(line);
    } else {
      if (Chance(50)) Key(line, Qt::Key_A, Qt::ControlModifier);
      static const char* const kTexts[] = {"0", "12", "36", "100000", "1 500", "12,5", "3.75", "abc", "99999999999999999"};
      const QString text = QString::fromUtf8(kTexts[Pick(int(std::size(kTexts)))]);
      Note("  \"" + Str(text) + "\"");
      Keys(line, text);
    }
  } else if (auto* combo = qobject_cast<QComboBox*>(focus)) {
    // Moves the choice without opening the list.
    const int moves = 1 + Pick(3);
    const bool down = Chance(60);
    Note(std::string("  ") + (down ? "down" : "up") + " x" + std::to_string(moves) + " on the box");
    for (int i = 0; i < moves && failure_.empty(); ++i) Key(combo, down ? Qt::Key_Down : Qt::Key_Up);
  } else if (qobject_cast<QAbstractButton*>(focus)) {
    Note("  space");
    Key(focus, Qt::Key_Space);
  } else if (qobject_cast<QAbstractSpinBox*>(focus) || qobject_cast<QAbstractItemView*>(focus) ||
             qobject_cast<QTabBar*>(focus)) {
    const bool down = Chance(50);
    Note(std::string("  ") + (down ? "down" : "up"));
    Key(focus, down ? Qt::Key_Down : Qt::Key_Up);
  } else {
    Note("  enter");
    Key(focus, Qt::Key_Return);
  }
}
