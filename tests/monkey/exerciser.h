// The random-use exerciser: real input events, chosen by a seeded generator,
// on the real main window and on every dialog it opens; after each event the
// window must still be sound.
#pragma once

#include "monkey/random_dialogs.h"
#include "monkey/typed_oracles.h"

#include "ui/main.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

class Exerciser {
 public:
  // A keyboard-only run never moves the mouse into the window: every event
  // is a key to the widget with the focus.
  Exerciser(TForm1& form, std::mt19937& rng, RandomDialogs& dialogs, bool keyboardOnly = false);
  ~Exerciser();

  // One random event on the main window, then the checks; false once a
  // check failed (Failure() says what).
  bool Step();
  const std::string& Failure() const { return failure_; }
  // The events so far, the last ones last.
  const std::vector<std::string>& Log() const { return log_; }
  // An entry of the event log, for checks that act on the window themselves.
  void Note(const std::string& what);

 private:
  void TimedEvent(TForm& window, const char* what);
  void TimeKey(qint64 ms);
  // One random event on a window (the main window or an open dialog).
  void Event(TForm& window);
  void TypeInto(TEdit& edit);
  // Digits, marks and caret moves: Home, End, arrows, a selection, Delete, Backspace.
  void TypeWithCaretMoves(QLineEdit* line);
  // Keys only: a Tab walk, then keys for whatever has the focus.
  void KeyboardEvent(TForm& window);
  void KeysForFocus(QWidget* focus);
  // Reaches the control by Tab from where the focus is; false when it cannot.
  bool TabTo(QWidget* target);
  void TypeIntoMemo(TControl& memo);
  void ChooseIn(TComboBox& box);
  void ClickButton(TControl& button, QWidget* widget);
  void ClickListItem(TCheckListBox& list);
  void ClickTab(TPageControl& pages);
  void ClickUpDown(TUpDown& updown);
  void TypeDate(TDateTimePicker& picker);
  void ClickGrid(TStringGrid& grid);
  // Keys one by one, each timed as an event of its own.
  void Keys(QWidget* target, const QString& text);
  void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // One key, as `send` gives it to a widget, told to the oracles around it.
  void SendKey(QWidget* target, const std::function<void(QWidget*)>& send, const QString& name);
  void DriveModal(TForm& form, int depth);

  QString RandomText();
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Pick(100) < percent; }

  // The checks after an event.
  void CheckTime(qint64 ms, const char* what);
  void CheckGrids();
  void CheckVariantGrid(int variant);
  void CheckScheduleGrid(int kind);
  void CheckIdentities(int variant, int alternative);
  void CheckScheduleResidual();
  void Fail(const std::string& what);

  TForm1& form_;
  std::mt19937& rng_;
  RandomDialogs& dialogs_;
  bool keyboardOnly_;
  std::unique_ptr<TypedOracles> oracles_;
  std::vector<std::string> log_;
  std::string failure_;
  // Time of the keys of the event being timed, in ms.
  qint64 keyTime_ = 0;
  // Inside a dialog whose slowness is its purpose.
  bool untimed_ = false;
};
