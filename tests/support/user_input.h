// Input as a user gives it: real mouse and key events sent to the real
// widgets, never a handler called by the test.
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/pages.h"

#include <vector>

class QWidget;
class QPoint;
class QString;

// Moves the mouse over the box, opens its list with a click, moves onto the
// item and clicks it; returns once the list has closed and its close-up has been
// reported. A failed choice (item out of range, list not opened or not
// closed) fails the test.
void ChooseItem(TComboBox& box, int item);
// Opens the box's list the same way and closes it with the Escape key: the
// box keeps the focus and its item.
void DismissList(TComboBox& box);

// Types the text into the focused-or-not widget key by key; a character
// beyond ASCII (a Czech letter, a quote) arrives as the key event that
// carries it, as from a keyboard that has it.
void TypeKeys(QWidget* widget, const QString& text);

// A left click at a point of the widget, delivered to the child showing there.
void ClickAt(QWidget* widget, const QPoint& at);

// Clicks the tab of every page between the control and its form that is not
// the one shown, outermost first, so the control can be reached.
void BringIntoView(TControl& control);
// The pages between the control and its form, outermost first.
std::vector<TTabSheet*> PagesAbove(TControl& control);

// Brings the edit's page up and clicks into the edit, which must then hold
// the focus. A click activates the window it falls on, which the offscreen
// platform leaves to the caller.
void ClickInto(TEdit& edit);
// Typing as the user does: a click into the edit, its text selected (Ctrl+A)
// and deleted, then the text key by key. The edit keeps the focus.
void TypeInto(TEdit& edit, const QString& text);
// Leaves the edit with the tab key.
void LeaveWithTab(TEdit& edit);

// One notch of the mouse wheel over the middle of the widget, delivered as the
// window system delivers it (a spontaneous event; delta 120 up, -120 down).
void WheelNotch(QWidget* widget, int delta);
