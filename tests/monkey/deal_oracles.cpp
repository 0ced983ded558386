#include "monkey/deal_oracles.h"

#include "model/glob.h"
#include "model/records.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/grids.h"
#include "platform/gui/pages.h"
#include "platform/report/report_forms.h"
#include "support/user_input.h"
#include "util/objgui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QStackedWidget>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

// ---------------------------------------------------------------- the user's hands

namespace {

// A typed deal with the costly checks on it takes as long as a few hundred
// random events: it comes at least kDealGap events after the last one, then
// with a chance of one in kDealEvery at each event, so that the random
// events keep about three quarters of the run. Counted in events, not in
// time, a seed replays the same events on any machine.
constexpr int kDealGap = 300;
constexpr int kDealEvery = 100;

std::string Str(const QString& s) { return s.toStdString(); }

QString Digits(QString s) { return s.remove(' ').remove(QChar(0xA0)); }

double NumberOf(const QString& text) {
  return Digits(text).replace(FormatSettings.DecimalSeparator, '.').toDouble();
}

bool IsNumberText(const QString& text) {
  static const QRegularExpression number("^-?[0-9][0-9 ]*([,.][0-9]*)?$");
  return number.match(text).hasMatch();
}

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

bool Usable(const TControl& c) { return c.Widget() && c.Widget()->isVisible() && c.Widget()->isEnabled(); }

// A control the user can reach: enabled, on a page whose tab the task shows,
// in no hidden panel (pages not open are hidden by their page control only).
bool Shown(const TControl& c) {
  if (!c.Widget() || !c.Widget()->isEnabled()) return false;
  for (const TControl* p = &c; p; p = p->Parent())
    if (auto* page = dynamic_cast<const TTabSheet*>(p); page && !page->TabVisible()) return false;
  for (const QWidget* w = c.Widget(); w && !w->isWindow(); w = w->parentWidget())
    if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget())) return false;
  return true;
}

void ClickTab(TPageControl& pc, int tab) {
  ClickAt(pc.Widget(), pc.TabRect(tab).center());
  Settle();
}

// Opens every page between the control and its window, outermost first.
bool Reach(TControl& c) {
  for (TTabSheet* page : PagesAbove(c)) {
    TPageControl* pc = page->PageControl();
    if (!pc || pc->ActivePage() == page) continue;
    if (page->TabIndex() < 0) return false;
    ClickTab(*pc, page->TabIndex());
    if (pc->ActivePage() != page) return false;
  }
  return Usable(c);
}

// Key by key, stopping where a dialog the keys raised has hidden the target.
void Keys(QWidget* target, const QString& text) {
  for (const QChar ch : text) {
    if (!target->isVisible()) return;
    TypeKeys(target, QString(ch));
  }
}

// A click into a window that a closed dialog left inactive activates it, as
// the window manager does for a user; keys only reach the input that has the
// focus then. Without it the program cannot tell that the user is typing.
bool ClickInto(QWidget* target) {
  QWidget* window = target->window();
  if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
  return target->hasFocus();
}

// Clicks into the edit, selects what it holds and types over it; leaves it
// with Tab unless told to stay.
bool HasTwoDecimals(const QString& text) {
  const int mark = std::max(text.lastIndexOf(','), text.lastIndexOf('.'));
  return mark >= 0 && text.size() - mark - 1 >= 2;
}

bool TypeOver(TEdit& edit, const QString& text, bool leave = true) {
  if (!Reach(edit) || edit.ReadOnly()) return false;
  QLineEdit* line = edit.LineEdit();
  if (!ClickInto(line)) return false;
  QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) QTest::keyClick(line, Qt::Key_Delete);
  Keys(line, text);
  if (leave && line->isVisible()) QTest::keyClick(line, Qt::Key_Tab);
  Settle();
  return true;
}

// Opens the list with a click, walks to the item with the arrow keys and takes it with Enter.
bool Choose(TComboBox& box, int item) {
  if (!Reach(box) || item < 0 || item >= box.Combo()->count()) return false;
  if (box.ItemIndex() == item) return true;
  QComboBox* combo = box.Combo();
  QWidget* window = combo->window();
  QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
  QAbstractItemView* view = combo->view();
  if (!view->isVisible()) return false;
  for (int guard = 0; guard < 100 && view->currentIndex().row() != item; ++guard)
    QTest::keyClick(view, view->currentIndex().row() < item ? Qt::Key_Down : Qt::Key_Up);
  QTest::keyClick(view, Qt::Key_Return);
  Settle();
  QWidget* active = QApplication::activeWindow();
  if (!active || !active->isVisible()) QApplication::setActiveWindow(window);
  Settle();
  return box.ItemIndex() == item;
}

bool Tick(TCheckBox& box, bool ticked) {
  if (!Reach(box)) return false;
  if (box.Checked() != ticked) QTest::mouseClick(box.Box(), Qt::LeftButton);
  Settle();
  return box.Checked() == ticked;
}

void TypeDate(TDateTimePicker& picker, const QString& text) {
  if (!Reach(picker)) return;
  QDateEdit* edit = picker.DateEdit();
  if (!ClickInto(edit)) return;
  QTest::keyClick(edit, Qt::Key_Home);
  Keys(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
  Settle();
}

TSpeedButton* ButtonOf(TForm1& form, int tag) {
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* b = dynamic_cast<TSpeedButton*>(form.Components(i)); b && b->Tag() == tag) return b;
  return nullptr;
}

bool Press(TForm1& form, int tag) {
  TSpeedButton* b = ButtonOf(form, tag);
  if (!b || !Reach(*b)) return false;
  QTest::mouseClick(b->Button(), Qt::LeftButton, Qt::NoModifier, b->Button()->rect().center());
  Settle();
  return true;
}

// The tool bar's commands, by the buttons' tags.
constexpr int kPrint = 39, kSave = 63, kOpen = 64, kReset = 67;

void ShowVariant(TForm1& form, int v) {
  TPageControl& pc = *form.PageControl2;
  if (!Reach(pc) || pc.TabIndex() == v || pc.TabRect(v).isEmpty()) return;
  ClickTab(pc, v);
}

// ---------------------------------------------------------------- what the window shows

TControl* InputOf(TForm1& form, const std::string& key, int group) {
  for (const auto& entries : form.InputRegistry->Entries)
    for (const VOP& e : entries)
      if (e.Group == group && Str(e.Identifier) == key) return e.Control;
  return nullptr;
}

QString ValueOf(TControl* c) {
  if (auto* e = dynamic_cast<TEdit*>(c)) return e->Text();
  if (auto* b = dynamic_cast<TComboBox*>(c)) return QString::number(b->ItemIndex()) + " \"" + b->Text() + "\"";
  if (auto* k = dynamic_cast<TCheckBox*>(c)) return k->Checked() ? "ticked" : "not ticked";
  if (auto* p = dynamic_cast<TDateTimePicker*>(c)) return p->DateEdit()->date().toString("d.M.yyyy");
  if (auto* l = dynamic_cast<TCheckListBox*>(c)) {
    QString flags;
    for (int i = 0; i < l->Items().Count(); ++i) flags += l->Checked(i) ? '1' : '0';
    return flags;
  }
  if (auto* m = dynamic_cast<TMemo*>(c)) return m->Lines().Text();
  return QString();
}

// Whether a variant's down payments are percents or amounts is the user's
// choice too, made with the button by its "%<>Abs" panel.
struct UnitToggle {
  const char* panel;
  int buttonTag;
};
const UnitToggle kUnitToggles[VARIANT_COUNT] = {{"Panel24", 5}, {"Panel143", 9}, {"Panel183", 12}};

QString UnitOf(TForm1& form, int v) { return form.Get<TPanel>(kUnitToggles[v].panel).Caption(); }

// Every input of the window by a name that holds in a fresh one: the task,
// the registered inputs by key and group, the down-payment units, the dates,
// the check lists and the texts of the print details.
std::map<std::string, QString> InputsOf(TForm1& form) {
  std::map<std::string, QString> inputs;
  inputs["task"] = ValueOf(form.ComboBox22);
  for (int v = 0; v < VARIANT_COUNT; ++v)
    if (Shown(form.Get<TPanel>(kUnitToggles[v].panel))) inputs["unit/" + std::to_string(v)] = UnitOf(form, v);
  for (const auto& entries : form.InputRegistry->Entries)
    for (const VOP& e : entries)
      if (Shown(*e.Control)) inputs[Str(e.Identifier) + "/" + std::to_string(e.Group)] = ValueOf(e.Control);
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(form.Components(i));
    if ((dynamic_cast<TDateTimePicker*>(c) || dynamic_cast<TCheckListBox*>(c) || dynamic_cast<TMemo*>(c)) && Shown(*c))
      inputs[Str(c->Name())] = ValueOf(c);
  }
  return inputs;
}

// An input's text as the number the program reads from it: blanks and a
// leading plus sign say nothing, and a sign alone reads as 0.
QString AsRead(QString text) {
  text = text.trimmed();
  if (text.startsWith('+')) text.remove(0, 1);
  // "+,51" reads as 0,51.
  if (text.startsWith(',') || text.startsWith('.')) text.prepend('0');
  return text == "-" || text.isEmpty() ? QString("0") : text;
}

// Figures compare by value: a file holds "4 000" as "4 000,00", and one typed
// as "+", " +12,30" or "+,51" comes back as the 0,00, 12,30 or 0,51 the
// program read.
bool SameInput(const QString& a, const QString& b) {
  if (a == b) return true;
  if (a.trimmed().isEmpty() || b.trimmed().isEmpty()) return false;
  const QString x = AsRead(a), y = AsRead(b);
  return IsNumberText(x) && IsNumberText(y) && NumberOf(x) == NumberOf(y);
}

// Inputs that an opened calculation shows as the numbers it holds, not as
// typed: the VAT instalment of financial leasing as its whole number, as
// after a switch of tasks and back (an emptied one, one of a sign alone or
// " 000" opens as 0), and a count of no instalments ("0") as an empty count.
bool ReopensAlike(const std::string& name, const QString& a, const QString& b) {
  // The depreciation groups and mileage units are not reloaded after an edit
  // of the master data while their box is hidden: the window may still list
  // the earlier items a fresh window no longer has. The file holds the index,
  // which the fresh list may not reach.
  if (name.rfind("Odpis/", 0) == 0 || name.rfind("NajJ/", 0) == 0)
    return a.section(' ', 0, 0) == b.section(' ', 0, 0) || b.section(' ', 0, 0) == "-1";
  const QString x = AsRead(a), y = AsRead(b);
  if (!IsNumberText(x) || !IsNumberText(y) || NumberOf(x) != NumberOf(y)) return false;
  return name.rfind("CsplDph/", 0) == 0 || (name.rfind("NumSpl/", 0) == 0 && NumberOf(x) == 0);
}

std::string InputDifferences(const std::map<std::string, QString>& a, const std::map<std::string, QString>& b) {
  std::string out;
  for (const auto& [name, value] : a) {
    // The step of the down-payment fill is a tool of the window, not part of the calculation.
    if (name.rfind("StepAk/", 0) == 0) continue;
    auto it = b.find(name);
    const QString other = it == b.end() ? QString("(none)") : it->second;
    if (!SameInput(value, other) && !ReopensAlike(name, value, other)) out += "\n    input " + name + ": \"" + Str(value.left(80)) + "\" / \"" + Str(other.left(80)) + "\"";
  }
  return out;
}

std::string ColumnText(TStringGrid& g, int c) {
  std::string s;
  for (int r = 0; r < g.RowCount(); ++r) s += " | " + Str(g.Cells(c, r));
  return s;
}

// The first cell in which two grids differ, with both columns; empty when equal.
// A column without figures: empty, or marked "Nepočitatelné" only. Switching
// the task view (the zero-instalment base box does) empties the mark of an
// alternative with no inputs until the next full recomputation marks it
// again, so either stands for the same inputs.
bool Unfilled(TStringGrid& g, int c) {
  for (int r = 1; r < g.RowCount(); ++r)
    if (!g.Cells(c, r).isEmpty()) return false;
  return g.Cells(c, 0).isEmpty() || g.Cells(c, 0) == QString::fromUtf8("Nepočitatelné");
}
bool UnfilledAlike(TStringGrid& a, int ca, TStringGrid& b, int cb) { return Unfilled(a, ca) && Unfilled(b, cb); }

std::string GridDifference(TStringGrid& a, TStringGrid& b, int firstColumn, int otherFirstColumn, int columns) {
  if (a.RowCount() != b.RowCount()) return "rows " + std::to_string(a.RowCount()) + " / " + std::to_string(b.RowCount());
  for (int c = 0; c < columns; ++c) {
    if (UnfilledAlike(a, firstColumn + c, b, otherFirstColumn + c)) continue;
    for (int r = 0; r < a.RowCount(); ++r)
      if (a.Cells(firstColumn + c, r) != b.Cells(otherFirstColumn + c, r))
        return "row " + std::to_string(r) + " \"" + Str(a.Cells(firstColumn + c, r)) + "\" / \"" +
               Str(b.Cells(otherFirstColumn + c, r)) + "\"\n    column:" + ColumnText(a, firstColumn + c) +
               "\n    column:" + ColumnText(b, otherFirstColumn + c);
  }
  return std::string();
}

std::string VariantGridsDifference(TForm1& a, TForm1& b) {
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    TStringGrid& ga = *a.VariantGrids[v];
    TStringGrid& gb = *b.VariantGrids[v];
    if (ga.ColCount() != gb.ColCount()) return "variant " + std::to_string(v + 1) + ": column counts differ";
    const std::string d = GridDifference(ga, gb, 0, 0, ga.ColCount());
    if (!d.empty()) return "variant " + std::to_string(v + 1) + " " + d;
  }
  return std::string();
}


// ---------------------------------------------------------------- answers while a check runs

// Answers as a careful user does: every message with its first agreeing
// button, the save and open dialogs with the check's file, the print's
// output choice with "to a file"; what it saw goes into the event log.
class CheckDialogs : public DialogService {
 public:
  explicit CheckDialogs(std::function<void(const std::string&)> note) : previous_(&Dialogs()), note_(std::move(note)) {
    SetDialogService(this);
  }
  ~CheckDialogs() override { SetDialogService(previous_); }
  QString File;
  std::vector<QString> Messages;

  int Message(const MessageRequest& r) override {
    note_("    message \"" + Str(r.Text.left(70)) + "\"");
    Messages.push_back(r.Text);
    // A fresh task starts from its own figures, not a copy of another task's.
    if (r.Text.contains(QString::fromUtf8("Převzít data")) && (r.Buttons & mbNo)) return mrNo;
    for (auto [button, result] : {std::pair{mbYes, mrYes}, {mbOK, mrOk}, {mbYesToAll, mrYesToAll}})
      if (r.Buttons & button) return result;
    return mrCancel;
  }
  int ShowModal(TForm& form) override {
    note_("    modal " + Str(form.ClassName()));
    form.BeginModal();
    Settle();
    if (auto* output = dynamic_cast<TOutputOptionsForm*>(&form)) {
      output->FileButton()->Click();
      output->OkButton()->Click();
    }
    Settle();
    if (form.Widget()->isVisible() && form.ModalResult() == mrNone) form.Close();
    Settle();
    const int result = form.ModalResult() != mrNone ? form.ModalResult() : mrCancel;
    form.EndModal();
    return result;
  }
  bool ChooseFile(FileDialogRequest& r) override {
    note_(std::string("    ") + (r.Save ? "save" : "open") + " dialog: " + Str(File.section('/', -1)));
    if (File.isEmpty()) return false;
    r.FileName = File;
    return true;
  }
  int Launch(const LaunchRequest&) override { return 42; }

 private:
  DialogService* previous_;
  std::function<void(const std::string&)> note_;
};

// A second main window, started as the program starts: the process-wide
// record is the fresh one of a new run while it lives, and the first
// window's again afterwards.
class FreshWindow {
 public:
  explicit FreshWindow(TForm1& first) : first_(first), saved_(std::move(Global)) {
    Global = D_GLOBAL();
    form_ = std::make_unique<TForm1>(nullptr);
    form_->Show();
    QApplication::setActiveWindow(form_->Widget());
    Settle();
  }
  ~FreshWindow() {
    form_.reset();
    Global = std::move(saved_);
    QApplication::setActiveWindow(first_.Widget());
    Settle();
  }
  TForm1& Form() { return *form_; }

 private:
  TForm1& first_;
  D_GLOBAL saved_;
  std::unique_ptr<TForm1> form_;
};

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes of a saved file as the opened calculation saves them again: the
// VAT-deferral edits keep their text in the file, and the opened calculation
// shows them as the numbers they hold, the VAT instalment whole and the
// deferral rate with two decimals ("5,0" opens as "5,00", " 740 709 005"
// as "740 709 005,00").
QByteArray AsReopened(const QByteArray& file) {
  const struct {
    const char* key;
    int decimals;
  } kDeferralLines[] = {{"FLCSPL1-1#", 0},  {"FLCSPL2-1#", 0},  {"FLCSPL3-1#", 0},
                        {"FLURDPH1-1#", 2}, {"FLURDPH2-1#", 2}, {"FLURDPH3-1#", 2}};
  QList<QByteArray> lines = file.split('\n');
  for (QByteArray& line : lines)
    for (const auto& [key, decimals] : kDeferralLines) {
      const int start = int(strlen(key)), end = line.indexOf(';');
      if (!line.startsWith(key) || end < start) continue;
      const QString read = AsRead(QString::fromLatin1(line.mid(start, end - start)));
      const double number = IsNumberText(read) ? NumberOf(read) : 0.0;
      // Grouped by blanks, without the blank the typing filter leaves in front.
      QString shown = QString::number(number, 'f', decimals);
      const int point = shown.indexOf('.');
      for (int at = (point < 0 ? int(shown.size()) : point) - 3; at > (shown.startsWith('-') ? 1 : 0); at -= 3)
        shown.insert(at, ' ');
      shown.replace('.', FormatSettings.DecimalSeparator);
      line = key + shown.toLatin1() + line.mid(end);
    }
  return lines.join('\n');
}

// The client rates a file holds for the tasks not on view: the window
// computes only the task it shows, so they are the rates of the last
// computation of each task, which the opened window redoes on its inputs of
// now (a common input changed since, such as the subvention, gives another).
QByteArray WithoutOtherTasksClientRates(const QByteArray& file, int task) {
  static const QRegularExpression alternative("^(T([0-2])V[0-2]-[0-4]#[^;]*;[^;]*;)[^;]*;");
  QList<QByteArray> lines = file.split('\n');
  for (QByteArray& line : lines) {
    const QString text = QString::fromLatin1(line);
    const QRegularExpressionMatch m = alternative.match(text);
    if (m.hasMatch() && m.captured(2).toInt() != task)
      line = (m.captured(1) + "*;" + text.mid(m.capturedEnd())).toLatin1();
  }
  return lines.join('\n');
}

}  // namespace

// ---------------------------------------------------------------- deals

// One input of a deal: an edit's text or a box's item, by key and group.
struct DealOracles::Input {
  std::string key;
  int group;
  QString text;
  int item = -1;
};

DealOracles::DealOracles(TForm1& form, std::mt19937& rng, const QString& folder,
                         std::function<void(const std::string&)> note)
    : form_(form), rng_(rng), folder_(folder), note_(std::move(note)) {}

DealOracles::~DealOracles() = default;

void DealOracles::Fail(const std::string& what) {
  if (failure_.empty()) failure_ = what;
}

void DealOracles::AfterEvent() {
  CheckScheduleAgainstColumn();
  if (!failure_.empty() || ++sinceDeal_ < kDealGap || Pick(kDealEvery) != 0) return;
  sinceDeal_ = 0;
  // The costly checks hold on any state the random events leave, and on a
  // deal typed from a clean window.
  // The print comes before the twins are compared, so that it sees every
  // deal typed, also one whose twins differ.
  const bool print = Chance(60);
  if (Chance(70)) TwinDeal(print);
  else if (print) PrintAgainstWindow();
  if (failure_.empty() && Chance(50)) Replay();
  if (failure_.empty() && Chance(50)) RoundTrip();
  ShowVariant(form_, Pick(VARIANT_COUNT));
}

// Subjects in Czech capitals and small letters as the keyboard gives them;
// half of them also spell valid UTF-8 in the file's own encoding (a capital
// whose code is a lead byte followed by one of the letters whose codes
// continue one), the shape a reader that guesses the encoding gets wrong.
QString DealOracles::Subject() {
  static const QString leads = QString::fromUtf8("ÁČÉĚÍŇÓŘÚŮÝ");
  static const QString follows = QString::fromUtf8("ŠŤŽšťž");
  static const QString letters = QString::fromUtf8("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž");
  static const char* const spellingUtf8[] = {"VÝŠKA", "ÚŽ", "stroj", "ÚŽINA"};
  static const char* const words[] = {"VÝŠKA", "ÚŽ", "ČŠŤ", "Žluťoučký kůň", "ŘÍZENÍ", "stroj", "Škoda"};
  const bool utf8 = Chance(50);
  QString s;
  const int parts = 1 + Pick(3);
  for (int i = 0; i < parts; ++i) {
    if (i) s += ' ';
    if (utf8) {
      if (Chance(50)) s += QString::fromUtf8(spellingUtf8[Pick(int(std::size(spellingUtf8)))]);
      else
        for (int n = 1 + Pick(3); n > 0; --n) s += QString(leads[Pick(int(leads.size()))]) + follows[Pick(int(follows.size()))];
      continue;
    }
    if (Chance(50)) s += QString::fromUtf8(words[Pick(int(std::size(words)))]);
    else
      for (int n = 1 + Pick(6); n > 0; --n) s += letters[Pick(int(letters.size()))];
  }
  if (Chance(50)) s += " " + QString::number(1 + Pick(40)) + " m";
  return s;
}

DealOracles::Deal DealOracles::CommonDeal() {
  const int C = INPUTGROUP_COMMON;
  static const int prices[] = {100000, 500000, 850000, 1000000, 2000000};
  const int price = Chance(50) ? prices[Pick(int(std::size(prices)))] : 1000 * (50 + Pick(5000));
  Deal d = {{"Predmet", C, Subject()}, {"PcMp", C, QString::number(price)}};
  auto* subsidyMode = dynamic_cast<TComboBox*>(InputOf(form_, "SubvI", C));
  if (Chance(60) && subsidyMode && subsidyMode->Combo()->count() > 0) {
    const int mode = Pick(subsidyMode->Combo()->count());
    d.push_back({"SubvI", C, QString(), mode});
    // Amounts around what a subsidy case needs: a few to some tens of per cent of the price.
    const int percent = 1 + Pick(30);
    d.push_back({"Subv", C, mode == 0 ? QString::number(percent) : QString::number(price / 100 * percent)});
  }
  if (Chance(30)) d.push_back({"ZPoj", C, QString::number(1000 * (1 + Pick(30)))});
  return d;
}

DealOracles::Deal DealOracles::VariantDeal(int v) {
  Deal d;
  for (const char* box : {"Perioda", "PrPo", "DphFl", "TypSpl"}) {
    auto* b = dynamic_cast<TComboBox*>(InputOf(form_, box, v));
    if (b && Usable(*b) && b->Combo()->count() > 0 && Chance(70)) d.push_back({box, v, QString(), Pick(b->Combo()->count())});
  }
  static const int counts[] = {2, 6, 12, 24, 36, 48, 60, 84};
  d.push_back({"NumSpl", v, QString::number(counts[Pick(int(std::size(counts)))])});
  static const char* const rates[] = {"0,5", "2", "3,5", "4", "5", "6", "7,25", "10", "12"};
  const int alternatives = 1 + Pick(3);
  for (int a = 1; a <= alternatives; ++a) {
    d.push_back({"Ak" + std::to_string(a), v, QString::number(Pick(4) * 10 + (Chance(30) ? 5 : 0))});
    d.push_back({"Vus" + std::to_string(a), v, QString::fromUtf8(rates[Pick(int(std::size(rates)))])});
  }
  // A selling price, mostly, so that prints show its VAT.
  if (Chance(80)) d.push_back({"ProdH", v, Chance(50) ? QString("1") : QString::number(1000 * (1 + Pick(100)))});
  return d;
}

// Types the deal's inputs in its order; winding, each edit goes through
// another figure first: one typed and left before the right one, or a digit
// too many taken back with Backspace.
void DealOracles::TypeDeal(TForm1& form, const Deal& deal, bool winding) {
  for (const Input& in : deal) {
    TControl* c = InputOf(form, in.key, in.group);
    if (!c) continue;
    if (auto* box = dynamic_cast<TComboBox*>(c)) {
      Choose(*box, in.item);
      continue;
    }
    auto* edit = dynamic_cast<TEdit*>(c);
    if (!edit) continue;
    const bool number = IsNumberText(in.text);
    if (winding && number && Chance(60)) {
      // A third decimal is refused as it is typed: the Backspace after it
      // would take a typed digit back.
      if (Chance(50) && !HasTwoDecimals(in.text)) {
        // Corrected downwards: a digit too many, taken back.
        note_("    " + in.key + "/" + std::to_string(in.group) + " \"" + Str(in.text) + "0\", backspace");
        if (TypeOver(*edit, in.text + "0", false)) {
          QTest::keyClick(edit->LineEdit(), Qt::Key_Backspace);
          QTest::keyClick(edit->LineEdit(), Qt::Key_Tab);
          Settle();
        }
        continue;
      }
      // Past another figure and back: a tenth of it, or four times it.
      const QString detour = Chance(50) ? in.text.left(std::max(1, int(in.text.size()) - 1)) : QString::number(NumberOf(in.text) * 4, 'f', 0);
      note_("    " + in.key + "/" + std::to_string(in.group) + " \"" + Str(detour) + "\" first");
      TypeOver(*edit, detour);
    }
    note_("    " + in.key + "/" + std::to_string(in.group) + " \"" + Str(in.text) + "\"");
    TypeOver(*edit, in.text);
  }
}

// ---------------------------------------------------------------- twins

void DealOracles::TwinDeal(bool print) {
  CheckDialogs dialogs(note_);
  note_("twin deal:");
  if (!Press(form_, kReset)) return;
  // Financial leasing, half of the time: its print shows the most figures.
  const int task = Chance(50) ? TASK_FL : Pick(TASK_COUNT);
  Choose(*form_.ComboBox22, task);
  const int a = Pick(VARIANT_COUNT);
  const int b = (a + 1 + Pick(VARIANT_COUNT - 1)) % VARIANT_COUNT;
  note_("  task " + std::to_string(task) + ", variants " + std::to_string(a + 1) + " and " + std::to_string(b + 1));
  const Deal common = CommonDeal();
  Deal first = VariantDeal(a);
  ShowVariant(form_, a);
  TypeDeal(form_, common, false);
  TypeDeal(form_, first, false);

  // The second variant: the same figures in another order, each on a winding path.
  Deal second = first;
  for (Input& in : second) in.group = b;
  std::shuffle(second.begin(), second.end(), rng_);
  ShowVariant(form_, b);
  TypeDeal(form_, second, true);
  // A period chosen after the count converts the count: the user types it again.
  for (int pass = 0; pass < 2; ++pass)
    for (const Input& in : first) {
      if (in.key.rfind("Vus", 0) == 0) continue;
      TControl* ca = InputOf(form_, in.key, a);
      TControl* cb = InputOf(form_, in.key, b);
      if (!ca || !cb || ValueOf(ca) == ValueOf(cb)) continue;
      Deal again = {{in.key, b, in.item < 0 ? Digits(ValueOf(ca)) : QString(), in.item}};
      TypeDeal(form_, again, false);
    }
  // The common figures once more, from either variant's tab, past other figures.
  ShowVariant(form_, Chance(50) ? a : b);
  Deal retyped;
  for (const Input& in : common)
    if (in.key == "PcMp" || in.key == "Subv") retyped.push_back(in);
  TypeDeal(form_, retyped, true);

  if (print) PrintAgainstWindow();
  auto check = [&](const char* when) {
    if (!failure_.empty()) return;
    // The base rates were typed alike; a found rate the window shows in their
    // edits is no input of the user's, nor is the client rate it computes.
    std::string differing;
    for (const auto& entries : form_.InputRegistry->Entries)
      for (const VOP& e : entries) {
        const std::string key = Str(e.Identifier);
        if (e.Group != a || key.rfind("Vus", 0) == 0 || key.rfind("Kus", 0) == 0) continue;
        TControl* other = InputOf(form_, Str(e.Identifier), b);
        if (other && ValueOf(other) != ValueOf(e.Control))
          differing += " " + Str(e.Identifier) + " \"" + Str(ValueOf(e.Control)) + "\"/\"" + Str(ValueOf(other)) + "\"";
      }
    if (!differing.empty()) {
      note_(std::string("  inputs differ ") + when + ":" + differing);
      return;
    }
    const std::string d = GridDifference(*form_.VariantGrids[a], *form_.VariantGrids[b], 2, 2, ALTERNATIVE_COUNT);
    if (!d.empty())
      Fail("variants " + std::to_string(a + 1) + " and " + std::to_string(b + 1) +
           " hold the same inputs but differ " + when + ": " + d);
  };
  check("after typing");
  ShowVariant(form_, a);
  check("with the first variant's tab open");
  ShowVariant(form_, b);
  check("with the second variant's tab open");
}

// ---------------------------------------------------------------- replay

namespace {

// The inputs set by arrows (the payment day, the subsidy percent), clicked
// one step at a time up or down to the window's positions.
void ClickUpDownsAlike(TForm1& from, TForm1& to, const std::function<void(const std::string&)>& note) {
  for (int i = 0; i < to.ComponentCount(); ++i) {
    auto* updown = dynamic_cast<TUpDown*>(to.Components(i));
    auto* original = updown ? dynamic_cast<TUpDown*>(from.FindComponent(updown->Name())) : nullptr;
    if (!original || original->Position() == updown->Position() || !Reach(*updown) || !Usable(*updown)) continue;
    note("  arrows of " + Str(updown->Name()) + " to " + std::to_string(original->Position()));
    for (int guard = 0; guard < 1000 && updown->Position() != original->Position(); ++guard) {
      const int before = updown->Position();
      auto* button = updown->Widget()->findChild<QToolButton*>(original->Position() > before ? "next" : "prev");
      if (!button) break;
      QTest::mouseClick(button, Qt::LeftButton);
      Settle();
      if (updown->Position() == before) break;
    }
  }
}

}  // namespace

void DealOracles::Replay() {
  note_("replay into a fresh window:");
  const auto inputs = InputsOf(form_);
  CheckDialogs dialogs(note_);
  FreshWindow fresh(form_);
  TForm1& f = fresh.Form();
  Choose(*f.ComboBox22, form_.ComboBox22->ItemIndex());
  // The common inputs, then each variant's on its own tab: boxes and check
  // boxes first, as they decide what the edits mean, then the edits.
  std::vector<int> groups = {INPUTGROUP_COMMON};
  for (int v = 0; v < VARIANT_COUNT; ++v) groups.push_back(v);
  auto apply = [&](int group, bool edits) {
    if (group != INPUTGROUP_COMMON) ShowVariant(f, group);
    // The unit first: switching it empties the variant's down payments.
    if (group != INPUTGROUP_COMMON && !edits && UnitOf(form_, group) != UnitOf(f, group)) {
      note_("  switch the unit of variant " + std::to_string(group + 1) + " to " + Str(UnitOf(form_, group)));
      Press(f, kUnitToggles[group].buttonTag);
    }
    for (const auto& entries : f.InputRegistry->Entries)
      for (const VOP& e : entries) {
        if (e.Group != group) continue;
        TControl* original = InputOf(form_, Str(e.Identifier), group);
        if (!original || !Shown(*original) || ValueOf(original) == ValueOf(e.Control)) continue;
        if (auto* box = dynamic_cast<TComboBox*>(e.Control); box && !edits) {
          note_("  choose " + Str(e.Identifier) + "/" + std::to_string(group) + " " + Str(ValueOf(original)));
          Choose(*box, dynamic_cast<TComboBox*>(original)->ItemIndex());
        } else if (auto* check = dynamic_cast<TCheckBox*>(e.Control); check && !edits) {
          Tick(*check, dynamic_cast<TCheckBox*>(original)->Checked());
        } else if (auto* edit = dynamic_cast<TEdit*>(e.Control); edit && edits) {
          const QString text = ValueOf(original);
          note_("  type " + Str(e.Identifier) + "/" + std::to_string(group) + " \"" + Str(text.left(60)) + "\"");
          TypeOver(*edit, IsNumberText(text.trimmed()) ? Digits(text) : text);
        }
      }
  };
  for (int pass = 0; pass < 2; ++pass)
    for (int group : groups) {
      apply(group, false);
      if (group == INPUTGROUP_COMMON) ClickUpDownsAlike(form_, f, note_);
      apply(group, true);
    }
  for (int i = 0; i < f.ComponentCount(); ++i)
    if (auto* picker = dynamic_cast<TDateTimePicker*>(f.Components(i))) {
      auto* original = dynamic_cast<TDateTimePicker*>(form_.FindComponent(picker->Name()));
      if (original && Shown(*original) && ValueOf(original) != ValueOf(picker))
        TypeDate(*picker, original->DateEdit()->date().toString("dd.MM.yyyy"));
    }
  ShowVariant(f, form_.PageControl2->TabIndex());
  // An input set by its arrows, or one the keys cannot give as the window
  // holds it, leaves the two windows with other inputs: nothing to compare.
  // The rates the computation writes (found base rates, client rates) may differ.
  for (const auto& entries : f.InputRegistry->Entries)
    for (const VOP& e : entries) {
      const std::string key = Str(e.Identifier);
      auto* edit = dynamic_cast<TEdit*>(e.Control);
      TControl* original = InputOf(form_, key, e.Group);
      if (!edit || !original || !Shown(*original) || key.rfind("Vus", 0) == 0 || key.rfind("Kus", 0) == 0) continue;
      if (!SameInput(ValueOf(original), ValueOf(edit))) {
        note_("  " + key + "/" + std::to_string(e.Group) + " cannot be typed as the window holds it");
        return;
      }
    }
  // The subsidy percent follows the arrows, which may not reach the window's.
  if (ValueOf(InputOf(f, "PDot", INPUTGROUP_COMMON)) != ValueOf(InputOf(form_, "PDot", INPUTGROUP_COMMON))) {
    note_("  PDot cannot be set as the window holds it");
    return;
  }
  const std::string d = VariantGridsDifference(form_, f);
  if (!d.empty())
    Fail("the window's inputs typed into a fresh window give other figures: " + d + "\n  inputs (window / fresh):" +
         InputDifferences(inputs, InputsOf(f)));
}

// ---------------------------------------------------------------- round trip

void DealOracles::RoundTrip() {
  note_("round trip through a file:");
  CheckDialogs dialogs(note_);
  const QString first = folder_ + "/oracle" + QString::number(++files_) + ".dkv";
  const QString second = first + ".again.dkv";
  QFile::remove(first);
  QFile::remove(second);
  // No file keeps the mileage: the user empties it before saving.
  if (auto* mileage = dynamic_cast<TEdit*>(InputOf(form_, "Naj", INPUTGROUP_COMMON));
      mileage && !mileage->Text().isEmpty())
    TypeOver(*mileage, "");
  dialogs.File = first;
  if (!Press(form_, kSave)) return;
  if (!QFile::exists(first)) {
    note_("  not saved");
    return;
  }
  const auto inputs = InputsOf(form_);
  FreshWindow fresh(form_);
  TForm1& f = fresh.Form();
  Press(f, kOpen);
  // The file opens on the first task with instalments; the user then picks the one saved from.
  if (f.Task != form_.Task) Choose(*f.ComboBox22, form_.ComboBox22->ItemIndex());
  // Which inputs show follows the variant on view (the insurance VAT box that
  // of its VAT payment), which no file holds: the user brings up the same one.
  ShowVariant(f, form_.PageControl2->TabIndex());
  const auto opened = InputsOf(f);
  const std::string inputDiff = InputDifferences(inputs, opened);
  if (!inputDiff.empty()) return Fail("a saved calculation opens with other inputs (saved / opened):" + inputDiff);
  const std::string gridDiff = VariantGridsDifference(form_, f);
  if (!gridDiff.empty()) return Fail("a saved calculation opens with other figures: " + gridDiff);
  dialogs.File = second;
  const size_t asked = dialogs.Messages.size();
  Press(f, kSave);
  if (dialogs.Messages.size() != asked)
    return Fail("saving an opened calculation asks \"" + Str(dialogs.Messages.back()) + "\"");
  QByteArray a = WithoutOtherTasksClientRates(AsReopened(FileBytes(first)), form_.Task);
  const QByteArray b = WithoutOtherTasksClientRates(FileBytes(second), form_.Task);
  // A depreciation group the fresh window's list does not reach is saved as none.
  if (f.ComboBox1->ItemIndex() < 0 && form_.ComboBox1->ItemIndex() >= 0) {
    const int at = a.indexOf("COM-3#"), end = at < 0 ? -1 : a.indexOf(';', at);
    if (end > at) a.replace(at, end - at, "COM-3#-1");
  }
  if (a != b) {
    int at = 0;
    while (at < std::min(a.size(), b.size()) && a[at] == b[at]) ++at;
    Fail("an opened calculation saves other bytes than it was opened from, first at byte " + std::to_string(at) +
         ": \"" + a.mid(std::max(0, at - 20), 60).toHex(' ').toStdString() + "\" / \"" +
         b.mid(std::max(0, at - 20), 60).toHex(' ').toStdString() + "\"");
  }
}

// ---------------------------------------------------------------- schedule against column

namespace {

const double kColumnRateCeiling = 50.0;

// The principal of every row the user did not set. Paid in advance, the
// residual value falls due one period after the last instalment: the rows
// repay the financed value less the residual discounted by one period at the
// rate the schedule was built at (the client rate, or the starting rate when
// none was found).
double EvenPrincipal(TForm1& form, const D_ALTERNATIVE& A) {
  double residual = A.Residual;
  if (A.InAdvance == 1 && residual != 0) {
    const QString client = form.Panel111->Caption(), start = form.Panel90->Caption();
    const double rate = NumberOf(client.isEmpty() ? start : client);
    residual /= 1 + rate / (100.0 * 360.0) * A.DaysPerPeriod;
  }
  return (A.Financed - residual) / A.Instalments;
}

}  // namespace

void DealOracles::CheckScheduleAgainstColumn() {
  if (form_.PageControl1->ActivePage() != form_.TabSheet2 || !form_.TabSheet2->TabVisible()) return;
  const int kind = form_.PageControl3->TabIndex();
  if (kind != SCHEDKIND_PAYMENTS && kind != SCHEDKIND_PRINCIPAL) return;
  const int v = Global.Variant, a = Global.Alternative;
  if (v < 0 || v >= VARIANT_COUNT || a < 0 || a >= ALTERNATIVE_COUNT) return;
  if (!Global.ScheduleFaults[kind].isEmpty()) return;
  for (const SPLJ& row : form_.ScheduleBlock(form_.Task, kind)[v])
    if (row.UserSet) return;  // the rows the user set change the instalments
  TStringGrid* g = form_.ScheduleGrids[kind];
  if (!g || g->RowCount() < 3) return;
  const D_ALTERNATIVE& A = form_.Alternatives[form_.Task][v][a];
  if (!(A.Instalments > 0)) return;
  const std::string at = "the schedule of task " + std::to_string(form_.Task) + " variant " + std::to_string(v + 1) +
                         " alternative " + std::to_string(a + 1) + " (kind " + std::to_string(kind) + ")";
  TPanel* clientRate = kind == SCHEDKIND_PAYMENTS ? form_.Panel110 : form_.Panel111;
  const QString shownRate = clientRate->Caption();
  // The payments schedule repays in the column's instalments, the principal
  // schedule in its principal parts; their client rates are the column's
  // where the column's search gives one the principal schedule shares: a
  // subsidy that outweighs the interest leaves both at 0 %.
  const bool payments = kind == SCHEDKIND_PAYMENTS;
  // The column's rate search gives up above 50 %, and its client rate is
  // then the base rate; the schedule's search has no such ceiling.
  if (A.NetCommission != 0 && (A.BaseRate >= kColumnRateCeiling || NumberOf(shownRate) >= kColumnRateCeiling)) return;
  const double regular = payments ? A.Instalment : EvenPrincipal(form_, A);
  int column = -1;
  for (int c = 0; c < g->ColCount(); ++c) {
    const QString h = g->Cells(c, 0);
    if (payments ? h == "Splátka" || h == "Splátka bez DPH" || h == "Měsíční splátka" : h == QString::fromUtf8("Úmor"))
      column = c;
  }
  if (!shownRate.isEmpty() && (payments || A.ClientRate == 0) &&
      std::fabs(NumberOf(shownRate) - A.ClientRate) > 0.005 + 1e-9)
    return Fail(at + " shows the client rate " + Str(shownRate) + ", its column " + std::to_string(A.ClientRate) +
                " (base rate " + std::to_string(A.BaseRate) + ", instalment " + std::to_string(A.Instalment) +
                ", schedule row 2 pays " + (column < 0 ? std::string("?") : Str(g->Cells(column, 2))) + ")");
  if (column < 0) return;
  // The regular instalments: every numbered row but the first and the last.
  std::vector<int> rows;
  for (int r = 1; r < g->RowCount(); ++r) {
    bool ok = false;
    const int n = g->Cells(1, r).toInt(&ok);
    if (ok && n >= 1 && n <= int(A.Instalments) && !g->Cells(column, r).isEmpty()) rows.push_back(r);
  }
  if (rows.size() < 3) return;
  // Financial leasing with the VAT at once pays the deferred VAT with the
  // instalment it names.
  const bool vatAtOnce = form_.Task == TASK_FL && A.VatInstalmentNumber > 0 &&
                         form_.InputRegistry->GetNumber("DphFl", v) == 0;
  for (size_t i = 1; i + 1 < rows.size(); ++i) {
    if (payments && vatAtOnce && g->Cells(1, rows[i]).toInt() == A.VatInstalmentNumber) continue;
    const double shown = NumberOf(g->Cells(column, rows[i]));
    if (std::fabs(shown - regular) <= 0.01 + 1e-12 * std::fabs(regular)) continue;
    return Fail(at + " row " + std::to_string(rows[i]) + " pays " + Str(g->Cells(column, rows[i])) + " in \"" +
                Str(g->Cells(column, 0)) + "\", its column's is " + std::to_string(regular) + " (client rate " +
                std::to_string(A.ClientRate) + ", schedule's " + Str(shownRate) + ")");
  }
}

// ---------------------------------------------------------------- print against window

namespace {

// The master data's VAT rates by the names the boxes show, read from the
// file as written (Windows-1250) with the letters Czech names use.
std::map<QString, double> VatRatesOfMasterData(const QString& path) {
  static const std::map<unsigned char, char16_t> czech = {
      {0x8A, u'Š'}, {0x8D, u'Ť'}, {0x8E, u'Ž'}, {0x9A, u'š'}, {0x9D, u'ť'}, {0x9E, u'ž'}, {0xC1, u'Á'}, {0xC8, u'Č'},
      {0xC9, u'É'}, {0xCC, u'Ě'}, {0xCD, u'Í'}, {0xCF, u'Ď'}, {0xD2, u'Ň'}, {0xD3, u'Ó'}, {0xD8, u'Ř'}, {0xD9, u'Ů'},
      {0xDA, u'Ú'}, {0xDD, u'Ý'}, {0xE1, u'á'}, {0xE8, u'č'}, {0xE9, u'é'}, {0xEC, u'ě'}, {0xED, u'í'}, {0xEF, u'ď'},
      {0xF2, u'ň'}, {0xF3, u'ó'}, {0xF8, u'ř'}, {0xF9, u'ů'}, {0xFA, u'ú'}, {0xFD, u'ý'}};
  std::map<QString, double> rates;
  for (const QByteArray& line : FileBytes(path).split('\n')) {
    if (!line.startsWith("DPH-")) continue;
    QString text;
    for (unsigned char ch : line) text += ch < 128 ? QChar(ch) : QChar(czech.count(ch) ? czech.at(ch) : u'?');
    const QStringList parts = text.section('#', 1).split(';');
    if (parts.size() >= 2) rates[parts[0]] = parts[1].trimmed().replace(',', '.').toDouble();
  }
  return rates;
}

QString TwoPlaces(double rate) { return QString::number(rate, 'f', 2).replace('.', FormatSettings.DecimalSeparator); }

}  // namespace

void DealOracles::PrintAgainstWindow() {
  // On the schedule page the print is the alternative's with its schedule
  // and its terms (the selling price with its VAT among them).
  if (Chance(70)) {
    std::vector<int> computed;
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a)
      if (form_.Alternatives[form_.Task][Global.Variant][a].Instalments > 0) computed.push_back(a);
    const int alternative = computed.empty() ? -1 : computed[size_t(Pick(int(computed.size())))];
    // The alternative's button on the open variant's page.
    auto onOpenVariant = [&](TControl& c) {
      for (TControl* p = &c; p; p = p->Parent())
        if (p == form_.PageControl2->ActivePage()) return true;
      return false;
    };
    for (int tag = 0; tag < 400 && alternative >= 0; ++tag) {
      TSpeedButton* button = ButtonOf(form_, tag);
      if (TForm1::ScheduleButtonAlternative(tag) != alternative || !button || !button->Widget()->isEnabled() ||
          !onOpenVariant(*button))
        continue;
      note_("open the schedule page of alternative " + std::to_string(alternative + 1));
      CheckDialogs dialogs(note_);
      Press(form_, tag);
      break;
    }
  }
  note_("print to a file:");
  CheckDialogs dialogs(note_);
  const QString pdf = folder_ + "/oracle" + QString::number(++files_) + ".pdf";
  QFile::remove(pdf);
  dialogs.File = pdf;
  Press(form_, kPrint);
  if (!QFile::exists(pdf)) {
    note_("  nothing printed");
    return;
  }
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  p.waitForFinished(30000);
  const QString text = QString::fromUtf8(p.readAllStandardOutput());

  // The VAT rate each shown choice stands for.
  const auto rates = VatRatesOfMasterData(Global.ParamFile.isEmpty() ? folder_ + "/param.ini" : Global.ParamFile);
  auto rateOf = [&](const char* key, int group) -> QString {
    auto* box = dynamic_cast<TComboBox*>(InputOf(form_, key, group));
    if (!box || box->ItemIndex() < 0) return QString();
    auto it = rates.find(box->Text());
    return it == rates.end() ? QString() : TwoPlaces(it->second);
  };
  const QString sellingVat = rateOf("ProdHDph", 0);
  std::set<QString> shownRates;
  for (const char* key : {"DphPc", "PoplDph", "DphPoj"}) shownRates.insert(rateOf(key, INPUTGROUP_COMMON));
  for (int v = 0; v < VARIANT_COUNT; ++v) shownRates.insert(rateOf("DphSpl", v));
  shownRates.insert(sellingVat);

  // Every figure the window shows, without its grouping blanks.
  std::set<QString> figures(shownRates.begin(), shownRates.end());
  auto addFigure = [&](const QString& s) {
    static const QRegularExpression figure("-?[0-9][0-9 \u00a0]*[,.][0-9]+");
    for (auto m = figure.globalMatch(s); m.hasNext();) figures.insert(Digits(m.next().captured()));
  };
  for (int i = 0; i < form_.ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(form_.Components(i));
    if (auto* e = dynamic_cast<TEdit*>(c)) addFigure(e->Text());
    else if (dynamic_cast<TPanel*>(c) || dynamic_cast<TLabel*>(c)) addFigure(c->Caption());
  }
  // The VAT of a price the window shows with and without it.
  for (auto [without, with] : {std::pair{"PcMp", "PcMpDph"}, {"PcMs", "PcMsDph"}}) {
    auto* a = dynamic_cast<TEdit*>(InputOf(form_, without, INPUTGROUP_COMMON));
    auto* b = dynamic_cast<TEdit*>(InputOf(form_, with, INPUTGROUP_COMMON));
    if (a && b && IsNumberText(a->Text().trimmed()) && IsNumberText(b->Text().trimmed()))
      figures.insert(Digits(TwoPlaces(NumberOf(b->Text()) - NumberOf(a->Text()))));
  }
  for (TStringGrid* g : {form_.VariantGrids[0], form_.VariantGrids[1], form_.VariantGrids[2], form_.ScheduleGrids[0],
                         form_.ScheduleGrids[1]})
    for (int r = 0; g && r < g->RowCount(); ++r)
      for (int c = 0; c < g->ColCount(); ++c) addFigure(g->Cells(c, r));

  // What the user wrote into texts prints as written; digits in it are no figures.
  QString printedText = text;
  for (int i = 0; i < form_.ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(form_.Components(i));
    QStringList texts;
    if (auto* e = dynamic_cast<TEdit*>(c); e && !IsNumberText(e->Text().trimmed())) texts << e->Text();
    if (auto* m = dynamic_cast<TMemo*>(c)) texts << m->Lines().Text().split('\n');
    for (const QString& t : texts)
      if (t.trimmed().size() >= 3) printedText.replace(t.trimmed(), " ");
  }
  static const QRegularExpression vat("([0-9]+,[0-9]{2}) ?% DPH");
  static const QRegularExpression printed("(?<![0-9,.])-?[0-9]{1,3}(?: [0-9]{3})*,[0-9]{2}(?![0-9])");
  for (const QString& line : printedText.split('\n')) {
    // The subject prints as typed, cut to the line.
    if (line.contains(QString::fromUtf8("Název předmětu"))) continue;
    // Down payments typed as amounts print as their shares of the price,
    // "~%", which the window does not show.
    if (line.contains("~%")) continue;
    for (auto m = vat.globalMatch(line); m.hasNext();) {
      const QString rate = m.next().captured(1);
      const bool selling = line.contains(QString::fromUtf8("Prodejní cena"));
      if (selling ? rate != sellingVat : !shownRates.count(rate))
        return Fail("the print (variant tab " + std::to_string(form_.PageControl2->TabIndex() + 1) + " open) says \"" +
                    Str(line.simplified()) + "\" where the window's " +
                    (selling ? "selling-price VAT choice stands for " + Str(sellingVat) + " %" : std::string("VAT choices stand for other rates")));
    }
    for (auto m = printed.globalMatch(line); m.hasNext();) {
      const QString number = m.next().captured();
      // Columns of figures stand a blank apart at times: a figure is found
      // when it, or its tail from a group on, is one the window shows.
      const QStringList groups = number.split(' ');
      bool found = false;
      for (int i = 0; i < groups.size() && !found; ++i) found = figures.count(groups.mid(i).join(QString())) > 0;
      if (!found)
        return Fail("the print shows " + Str(number) + " (\"" + Str(line.simplified().left(120)) +
                    "\"), a figure the window does not show");
    }
  }
}
