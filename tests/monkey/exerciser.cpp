#include "monkey/exerciser.h"

#include "calc/schedule.h"
#include "model/glob.h"
#include "platform/gui/controls.h"
#include "platform/gui/grids.h"
#include "platform/gui/pages.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include "monkey/event_clock.h"
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr qint64 kLongestEvent = 1000;  // ms
constexpr double kTolerance = 0.01;
const char* const kUncomputable = "Nepočitatelné";

// Pieces of what a user types: numbers in both decimal marks, signs,
// letters, blanks, and values no field expects.
const char* const kPieces[] = {
    "0", "1", "12", "36", "60", "250", "1000", "100000", "1 500", "12,5", "12.5", "3,75", "0,01", "-", "+", "-5", ",",
    ".", " ", "  ", "abc", "XYZ", "ěščřžýáíé", "%", "1e308", "99999999999999999999", "-0", "000", "12,345,6", "1.2.3",
};

bool Visible(const TControl& c) { return c.Widget() && c.Widget()->isVisible() && c.Widget()->isEnabled(); }

// A number as the program shows it: digits grouped by blanks, the decimal
// mark of the settings, a sign only before a digit other than nought. A
// minus before a full group of three digits is followed by a blank, as the
// grouping counts the sign as a character.
bool IsProgramNumber(const QString& text) {
  static const QString mark = QRegularExpression::escape(QString(FormatSettings.DecimalSeparator));
  static const QRegularExpression number("^(-|- (?=[0-9]{3}([^0-9]|$)))?[0-9]{1,3}( [0-9]{3})*(" + mark +
                                         "[0-9]+)?$");
  if (!number.match(text).hasMatch()) return false;
  if (!text.startsWith('-')) return true;
  for (QChar c : text)
    if (c >= '1' && c <= '9') return true;
  return false;
}

bool IsDate(const QString& text) {
  static const QRegularExpression date("^[0-9]{1,2}[./-][0-9]{1,2}[./-][0-9]{4}$");
  return date.match(text).hasMatch();
}

double NumberOf(const QString& text) {
  QString t = text;
  t.remove(' ').remove(QChar(0xA0)).replace(FormatSettings.DecimalSeparator, '.');
  return t.toDouble();
}

// A caption is any text a person can read: no replacement marks, no control
// characters, no figures that are not numbers.
bool IsCaption(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0xFFFD) return false;
  static const QRegularExpression figure("\\b(nan|inf)\\b", QRegularExpression::CaseInsensitiveOption);
  return !(text.contains("nan", Qt::CaseInsensitive) || text.contains("inf", Qt::CaseInsensitive)) ||
         !figure.match(text).hasMatch();
}

bool Near(double a, double b) {
  // Beyond ordinary amounts a double holds fewer cents than the tolerance asks.
  return std::fabs(a - b) <= kTolerance + 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

std::string Str(const QString& s) { return s.toStdString(); }

}  // namespace

Exerciser::Exerciser(TForm1& form, std::mt19937& rng, RandomDialogs& dialogs, bool keyboardOnly)
    : form_(form),
      rng_(rng),
      dialogs_(dialogs),
      keyboardOnly_(keyboardOnly),
      oracles_(std::make_unique<TypedOracles>(form, dialogs, [this](const std::string& what) { Fail(what); })) {
  dialogs_.DriveModal = [this](TForm& f, int depth) { DriveModal(f, depth); };
  // A popup menu's choice: one of its items, or none when the user clicks away.
  TPopupMenu::Chooser = [this](TPopupMenu& menu) -> TMenuItem* {
    const int i = Pick(menu.Count() + 1);
    Note("  popup item " + std::to_string(i));
    return i < menu.Count() ? menu.Items(i) : nullptr;
  };
}

Exerciser::~Exerciser() {
  TPopupMenu::Chooser = nullptr;
  dialogs_.DriveModal = nullptr;
}

bool Exerciser::Step() {
  TimedEvent(form_, "the event");
  for (const std::string& d : dialogs_.TakeSeen()) Note("  " + d);
  if (failure_.empty()) CheckGrids();
  if (failure_.empty()) oracles_->AfterEvent();
  return failure_.empty();
}

// An event is a click, a choice or a text typed key by key. Each key is an
// input of its own, timed on its own; the event's time is what it costs
// besides its keys and the dialogs it opened, whose events are timed one by
// one too.
void Exerciser::TimedEvent(TForm& window, const char* what) {
  const qint64 outerKeys = std::exchange(keyTime_, 0);
  EventClock timer;
  Event(window);
  QApplication::processEvents();
  CheckTime(timer.elapsed() - dialogs_.TakeModalTime() - keyTime_, what);
  keyTime_ = outerKeys;
}

// ---------------------------------------------------------------- events

void Exerciser::Note(const std::string& what) {
  // ZEP_MONKEY_TRACE=1 prints every event as it happens, for a seed that crashes.
  static const bool trace = qEnvironmentVariableIntValue("ZEP_MONKEY_TRACE") == 1;
  if (trace) fprintf(stderr, "%s\n", what.c_str());
  log_.push_back(what);
}

void Exerciser::Event(TForm& window) {
  if (keyboardOnly_ || Chance(20)) {
    KeyboardEvent(window);
    return;
  }
  std::vector<TControl*> controls;
  for (int i = 0; i < window.ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(window.Components(i));
    if (!c || !Visible(*c)) continue;
    // Ending the program ends the exercise; everything else is fair.
    if (&window == &form_ && dynamic_cast<TSpeedButton*>(c) && c->Tag() == 1) continue;
    // "Tisk" prints through a dialog of printers; the checks print to files.
    if (&window == &form_ && dynamic_cast<TSpeedButton*>(c) && c->Tag() == 39) continue;
    controls.push_back(c);
  }
  if (controls.empty()) return;
  TControl* c = controls[size_t(Pick(int(controls.size())))];
  const std::string where = Str(window.Name()) + "." + Str(c->Name());
  if (auto* edit = dynamic_cast<TEdit*>(c)) {
    Note("type into " + where);
    TypeInto(*edit);
  } else if (auto* box = dynamic_cast<TComboBox*>(c)) {
    Note("choose in " + where);
    ChooseIn(*box);
  } else if (auto* button = dynamic_cast<TSpeedButton*>(c)) {
    Note("click " + where + " \"" + Str(button->Caption()) + "\"");
    ClickButton(*c, button->Button());
  } else if (auto* check = dynamic_cast<TCheckBox*>(c)) {
    Note("click " + where);
    ClickButton(*c, check->Box());
  } else if (auto* list = dynamic_cast<TCheckListBox*>(c)) {
    Note("click an item of " + where);
    ClickListItem(*list);
  } else if (auto* pages = dynamic_cast<TPageControl*>(c)) {
    Note("click a tab of " + where);
    ClickTab(*pages);
  } else if (auto* updown = dynamic_cast<TUpDown*>(c)) {
    Note("click " + where);
    ClickUpDown(*updown);
  } else if (auto* picker = dynamic_cast<TDateTimePicker*>(c)) {
    Note("type a date into " + where);
    TypeDate(*picker);
  } else if (auto* grid = dynamic_cast<TStringGrid*>(c)) {
    Note("click " + where);
    ClickGrid(*grid);
  } else if (dynamic_cast<TMemo*>(c)) {
    Note("type into " + where);
    TypeIntoMemo(*c);
  }
}

QString Exerciser::RandomText() {
  QString text;
  const int pieces = 1 + Pick(4);
  for (int i = 0; i < pieces; ++i) text += QString::fromUtf8(kPieces[Pick(int(std::size(kPieces)))]);
  // Now and then a long text, as pasted from somewhere else.
  if (Chance(5)) {
    const int length = 50 + Pick(400);
    static const QString alphabet = QString::fromUtf8(" 0123456789,.-abcěš");
    for (int i = 0; i < length; ++i) text += alphabet[Pick(int(alphabet.size()))];
  }
  return text;
}

void Exerciser::Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (!target || !target->isVisible()) return;
  const QString name = QKeySequence(int(modifiers) | int(key)).toString();
  SendKey(target, [&](QWidget* w) { QTest::keyClick(w, key, modifiers); }, name);
}

void Exerciser::SendKey(QWidget* target, const std::function<void(QWidget*)>& send, const QString& name) {
  oracles_->BeforeKey(target);
  EventClock timer;
  send(target);
  TimeKey(timer.elapsed());
  oracles_->AfterKey(target, send, name);
}

void Exerciser::TimeKey(qint64 ms) {
  keyTime_ += ms;
  CheckTime(ms - dialogs_.TakeModalTime(), "a key");
}

void Exerciser::Keys(QWidget* target, const QString& text) {
  for (const QChar ch : text) {
    if (!target || !target->isVisible() || !failure_.empty()) return;
    // A user's keys go to the widget with the focus.
    if (qobject_cast<QLineEdit*>(target) && !target->hasFocus()) return;
    SendKey(target, [ch](QWidget* w) {
      if (ch.unicode() < 128) {
        QTest::keyClick(w, char(ch.unicode()), Qt::NoModifier);
      } else {
        // Letters beyond ASCII arrive as text, as a keyboard layout gives them.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
      }
    }, QString(ch));
  }
}

namespace {

// A click into a window that a closed dialog left inactive activates it, as
// the window manager does for a user: keys reach only the input with the focus.
void ClickToType(QWidget* target) {
  if (QApplication::activeWindow() != target->window()) QApplication::setActiveWindow(target->window());
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
}

}  // namespace

void Exerciser::TypeInto(TEdit& edit) {
  QLineEdit* line = edit.LineEdit();
  QTest::mouseMove(line, line->rect().center());
  ClickToType(line);
  if (!line->hasFocus()) return;
  if (Chance(60)) Key(line, Qt::Key_A, Qt::ControlModifier);
  if (Chance(35)) {
    TypeWithCaretMoves(line);
  } else if (Chance(15)) {
    const QString text = RandomText();
    Note("  paste \"" + Str(text.left(40)) + "\"");
    QApplication::clipboard()->setText(text);
    Key(line, Qt::Key_V, Qt::ControlModifier);
  } else if (Chance(10)) {
    const int n = 1 + Pick(4);
    Note("  backspace x" + std::to_string(n));
    for (int i = 0; i < n; ++i) Key(line, Qt::Key_Backspace);
  } else {
    const QString text = RandomText();
    Note("  \"" + Str(text.left(60)) + "\"");
    Keys(line, text);
  }
  // Leaving the edit, as often as not.
  switch (Pick(4)) {
    case 0: Key(line, Qt::Key_Tab); Note("  tab"); break;
    case 1: Key(line, Qt::Key_Return); Note("  enter"); break;
    default: break;
  }
}

void Exerciser::TypeIntoMemo(TControl& memo) {
  QWidget* w = memo.Widget();
  QWidget* target = w->focusProxy() ? w->focusProxy() : w;
  ClickToType(target);
  const QString text = RandomText();
  if (Chance(30)) {
    Note("  paste \"" + Str(text.left(40)) + "\"");
    QApplication::clipboard()->setText(text + "\n" + text);
    Key(target, Qt::Key_V, Qt::ControlModifier);
  } else {
    Note("  \"" + Str(text.left(60)) + "\"");
    Keys(target, text);
    if (Chance(30)) Key(target, Qt::Key_Return);
  }
}

void Exerciser::ChooseIn(TComboBox& box) {
  QComboBox* combo = box.Combo();
  if (combo->count() == 0) return;
  // Come over the box, open the list with a click, move along it, then take
  // the item or leave with Escape.
  QTest::mouseMove(combo, combo->rect().center());
  oracles_->BeforeChoice(box);
  QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
  QAbstractItemView* view = combo->view();
  if (!view->isVisible()) {
    oracles_->AfterChoice(box);
    return;
  }
  const int moves = Pick(std::min(combo->count(), 6) + 1);
  for (int i = 0; i < moves; ++i) Key(view, Chance(70) ? Qt::Key_Down : Qt::Key_Up);
  const bool take = Chance(85);
  Note("  " + std::to_string(moves) + " moves, " + (take ? "enter" : "escape"));
  if (view->isVisible()) Key(view, take ? Qt::Key_Return : Qt::Key_Escape);
  QApplication::processEvents();
  // As a desktop does once a list has closed, the box's window is active again.
  if (QWidget* active = QApplication::activeWindow(); !active || !active->isVisible())
    QApplication::setActiveWindow(combo->window());
  oracles_->AfterChoice(box);
}

void Exerciser::ClickButton(TControl&, QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void Exerciser::ClickListItem(TCheckListBox& box) {
  auto* list = qobject_cast<QListWidget*>(box.Widget());
  if (!list) list = box.Widget()->findChild<QListWidget*>();
  if (!list || list->count() == 0) return;
  QListWidgetItem* item = list->item(Pick(list->count()));
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
  Key(list, Qt::Key_Space);
}

void Exerciser::ClickTab(TPageControl& pages) {
  std::vector<int> tabs;
  for (int i = 0; i < pages.PageCount(); ++i)
    if (!pages.TabRect(i).isEmpty()) tabs.push_back(i);
  if (tabs.empty()) return;
  const QPoint p = pages.TabRect(tabs[size_t(Pick(int(tabs.size())))]).center();
  QWidget* strip = pages.Widget()->childAt(p);
  if (!strip) return;
  QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->mapFrom(pages.Widget(), p));
}

void Exerciser::ClickUpDown(TUpDown& updown) {
  auto* button = updown.Widget()->findChild<QToolButton*>(Chance(50) ? "next" : "prev");
  if (button) QTest::mouseClick(button, Qt::LeftButton);
}

void Exerciser::TypeDate(TDateTimePicker& picker) {
  QDateEdit* edit = picker.DateEdit();
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
  if (Chance(50)) {
    for (int i = Pick(5); i > 0; --i) Key(edit, Chance(50) ? Qt::Key_Up : Qt::Key_Down);
  } else {
    Keys(edit, QString::number(1 + Pick(31)) + "." + QString::number(1 + Pick(12)) + "." +
                   QString::number(1990 + Pick(60)));
  }
  Key(edit, Qt::Key_Tab);
}

void Exerciser::ClickGrid(TStringGrid& grid) {
  if (grid.RowCount() == 0 || grid.ColCount() == 0) return;
  QWidget* client = static_cast<QAbstractScrollArea*>(grid.Widget())->viewport();
  const int row = std::min(grid.RowCount() - 1, grid.TopRow() + Pick(12));
  const QPoint p = grid.CellRect(Pick(grid.ColCount()), row).center();
  if (!client->rect().contains(p)) return;
  switch (Pick(5)) {
    case 0:
      Note("  right button, row " + std::to_string(row));
      QTest::mouseClick(client, Qt::RightButton, Qt::NoModifier, p);
      break;
    case 1:
      Note("  double click, row " + std::to_string(row));
      QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, p);
      break;
    case 2:
      // A range of rows, dragged with Shift.
      Note("  shift click, row " + std::to_string(row));
      QTest::mouseClick(client, Qt::LeftButton, Qt::ShiftModifier, p);
      break;
    default:
      Note("  click, row " + std::to_string(row));
      QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, p);
  }
}

void Exerciser::DriveModal(TForm& form, int depth) {
  // A dialog opened from a dialog gets fewer events; the third level none.
  const int events = depth >= 3 ? 0 : Pick(depth == 1 ? 10 : 4);
  // The lock's PIN check derives its key slowly on purpose, so that PINs
  // cannot be tried quickly: its dialog is exercised but not timed.
  const bool wasUntimed = std::exchange(untimed_, untimed_ || form.ClassName() == "TForm4");
  const std::string indent(size_t(2 * depth), ' ');
  for (int i = 0; i < events && failure_.empty(); ++i) {
    if (!form.Widget()->isVisible() || form.ModalResult() != mrNone) break;
    Note(indent + "in " + Str(form.ClassName()) + ":");
    TimedEvent(form, "an event in a dialog");
  }
  // The master-data editor is left through its save as often as not, so
  // that what its events changed reaches the window.
  if (auto* save = form.Find<TSpeedButton>("SpeedButton78");
      save && form.ClassName() == "TFINI" && !keyboardOnly_ && Chance(50) && failure_.empty() &&
      form.Widget()->isVisible() && form.ModalResult() == mrNone && Visible(*save)) {
    Note(indent + "in TFINI: click \"" + Str(save->Caption()) + "\"");
    ClickButton(*save, save->Button());
  }
  // Enter or Escape on whatever has the focus, as a user leaves a dialog.
  if (Chance(30) && failure_.empty() && form.Widget()->isVisible() && form.ModalResult() == mrNone) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != form.Widget()->window()) focus = form.Widget();
    const bool enter = Chance(50);
    Note(indent + "in " + Str(form.ClassName()) + ": " + (enter ? "enter" : "escape"));
    Key(focus, enter ? Qt::Key_Return : Qt::Key_Escape);
  }
  untimed_ = wasUntimed;
}

// ---------------------------------------------------------------- checks

void Exerciser::Fail(const std::string& what) {
  if (failure_.empty()) failure_ = what;
}

void Exerciser::CheckTime(qint64 ms, const char* what) {
  if (!untimed_ && ms > kLongestEvent) Fail(std::string(what) + " took " + std::to_string(ms) + " ms");
}

void Exerciser::CheckGrids() {
  for (int v = 0; v < VARIANT_COUNT; ++v) CheckVariantGrid(v);
  for (int kind : {SCHEDKIND_PAYMENTS, SCHEDKIND_PRINCIPAL}) CheckScheduleGrid(kind);
  CheckScheduleResidual();
}

void Exerciser::CheckVariantGrid(int v) {
  TStringGrid* g = form_.VariantGrids[v];
  if (!g) return;
  for (int c = 0; c < g->ColCount(); ++c) {
    bool computed = false, uncomputable = false;
    for (int r = 0; r < g->RowCount(); ++r) {
      const QString text = g->Cells(c, r);
      const std::string at = "variant grid " + std::to_string(v + 1) + " cell (" + std::to_string(c) + ", " +
                             std::to_string(r) + ") \"" + Str(text) + "\"";
      if (!IsCaption(text)) Fail(at + " is garbled");
      if (c < 2 || r == 0 || text.isEmpty()) continue;
      if (text == kUncomputable) uncomputable = true;
      else if (IsProgramNumber(text)) computed = true;
      else Fail(at + " is not a number in the program's format");
    }
    if (c >= 2 && c < 2 + ALTERNATIVE_COUNT && computed && !uncomputable) CheckIdentities(v, c - 2);
  }
}

void Exerciser::CheckScheduleGrid(int kind) {
  TStringGrid* g = form_.ScheduleGrids[kind];
  if (!g) return;
  for (int r = 0; r < g->RowCount(); ++r)
    for (int c = 0; c < g->ColCount(); ++c) {
      const QString text = g->Cells(c, r);
      const std::string at = "schedule grid " + std::to_string(kind) + " cell (" + std::to_string(c) + ", " +
                             std::to_string(r) + ") \"" + Str(text) + "\"";
      if (!IsCaption(text)) Fail(at + " is garbled");
      if (r == 0 || text.isEmpty()) continue;
      if (c == 0 ? !IsDate(text) : !IsProgramNumber(text)) Fail(at + " is neither a number nor a date");
    }
}

// The figures of a computed alternative agree with each other as the
// computation defines them.
void Exerciser::CheckIdentities(int v, int a) {
  const D_ALTERNATIVE& r = form_.Alternatives[form_.Task][v][a];
  const double n = r.Instalments;
  if (!(n > 0)) return;
  const std::string at = "task " + std::to_string(form_.Task) + " variant " + std::to_string(v + 1) +
                         " alternative " + std::to_string(a + 1) + ": ";
  auto expect = [&](double shown, double defined, const char* what) {
    if (Near(shown, defined) || !failure_.empty()) return;
    std::string column;
    for (int row = 0; row < form_.VariantGrids[v]->RowCount(); ++row)
      column += " | " + Str(form_.VariantGrids[v]->Cells(a + 2, row));
    Fail(at + what + " is " + std::to_string(shown) + ", defined as " + std::to_string(defined) + " (instalments " +
         std::to_string(n) + ", instalment " + std::to_string(r.Instalment) + ", financed " +
         std::to_string(r.Financed) + ", residual " + std::to_string(r.Residual) + ")\n    column:" + column);
  };
  const double principal = r.Financed - r.Residual;
  expect(r.InterestPart, r.Instalment - r.PrincipalPart, "the interest part (instalment - principal part)");
  expect(r.PrincipalPart, principal / n, "the principal part ((financed - residual) / instalments)");
  expect(r.InterestIncrease, r.Instalment * n - principal,
         "the interest increase (instalments x instalment - (financed - residual))");
  expect(r.InstalmentTotal, r.InstalmentVat + r.InsuranceVat, "the instalment total (with VAT + insurance)");
}

// A schedule shown on the schedule page pays the financed value down to the residual value.
void Exerciser::CheckScheduleResidual() {
  if (form_.PageControl1->ActivePage() != form_.TabSheet2 || !form_.TabSheet2->TabVisible()) return;
  const int kind = form_.PageControl3->TabIndex();
  if (kind != SCHEDKIND_PAYMENTS && kind != SCHEDKIND_PRINCIPAL) return;
  TStringGrid* g = form_.ScheduleGrids[kind];
  const int v = Global.Variant, a = Global.Alternative;
  if (!g || v < 0 || v >= VARIANT_COUNT || a < 0 || a >= ALTERNATIVE_COUNT) return;
  const int n = CScheduleShape(form_, v, a).Instalments;
  // Financial leasing shows period p in grid row p, the other tasks in row p + 1.
  const int row = form_.Task == TASK_FL ? n : n + 1;
  if (n <= 0 || row >= g->RowCount() || !IsProgramNumber(g->Cells(2, row))) return;
  const D_ALTERNATIVE& A = form_.Alternatives[form_.Task][v][a];
  const double residual = A.Residual;
  double balance = NumberOf(g->Cells(2, row));
  // Shown to the cent, and a double holds about fifteen digits of the financed value.
  double slack = 0.005;
  if (A.InAdvance == 1) {
    // Paid in advance, the last instalment falls a period before the
    // residual is due: the balance it leaves is the residual discounted by
    // that period, R / (1 + f), and the discount, that period's interest,
    // is booked as interest of the last row. The principal it repays still
    // leaves the residual; the balance before it and its principal are
    // each shown to the cent.
    const int before = row - 1;
    const bool opening = before < 1;  // financial leasing does not show the opening row
    if (!IsProgramNumber(g->Cells(4, row)) || (!opening && !IsProgramNumber(g->Cells(2, before)))) return;
    balance = (opening ? A.Financed : NumberOf(g->Cells(2, before))) - NumberOf(g->Cells(4, row));
    slack = 0.01;
  }
  const double scale = std::max(std::fabs(NumberOf(g->Cells(2, 1))), std::fabs(residual));
  if (std::fabs(balance - residual) <= kTolerance + slack + 1e-12 * scale) return;
  std::string rows;
  for (int r = std::max(0, row - 2); r < std::min(g->RowCount(), row + 3); ++r) {
    rows += "\n    row " + std::to_string(r) + ":";
    for (int c = 0; c < g->ColCount(); ++c) rows += " | " + Str(g->Cells(c, r));
  }
  Fail("the schedule of task " + std::to_string(form_.Task) + " variant " + std::to_string(v + 1) + " alternative " +
       std::to_string(a + 1) + " (" + std::to_string(n) + " instalments, kind " + std::to_string(kind) +
       (A.InAdvance == 1 ? ", in advance) leaves " + std::to_string(balance) : ") ends at " + Str(g->Cells(2, row))) +
       ", its residual value is " + std::to_string(residual) + " (financed " +
       std::to_string(A.Financed) + ", base rate " + std::to_string(A.BaseRate) + ", client rate " +
       std::to_string(A.ClientRate) + ", build status " + std::to_string(Global.ScheduleStatus) + ")" + rows);
}
