#include "monkey/typed_oracles.h"

#include "monkey/random_dialogs.h"
#include "model/glob.h"
#include "platform/gui/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string Str(const QString& s) { return s.toStdString(); }

bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }
bool IsMark(QChar c) { return c == ',' || c == '.'; }
bool IsSign(QChar c) { return c == '+' || c == '-'; }

// The filter's work on a text and its caret. The caret stays between the
// same characters whatever a step does: each character knows whether it
// stands before the caret, and the caret is the number of those left. A blank
// put in where every character before it stands before the caret joins them.
// Each character also knows whether the key just given put it there.
struct Work {
  struct Char {
    QChar c;
    bool beforeCaret, typed;
  };
  std::vector<Char> chars;

  Work(const QString& text, int caret, const std::vector<bool>& typed) {
    for (int i = 0; i < text.size(); ++i) chars.push_back({text[i], i < caret, typed[size_t(i)]});
  }
  QString Text() const {
    QString t;
    for (const Char& ch : chars) t += ch.c;
    return t;
  }
  int Caret() const { return int(std::count_if(chars.begin(), chars.end(), [](const Char& ch) { return ch.beforeCaret; })); }
  int Size() const { return int(chars.size()); }
  QChar At(int i) const { return chars[size_t(i)].c; }
  void Remove(int i) { chars.erase(chars.begin() + i); }
  template <class Drop>
  void RemoveIf(Drop drop, int from = 0) {
    for (int i = Size() - 1; i >= from; --i)
      if (drop(At(i))) Remove(i);
  }
  void InsertBlank(int i) {
    const bool before = i == 0 || chars[size_t(i - 1)].beforeCaret;
    chars.insert(chars.begin() + i, Char{' ', before, false});
  }
  void Truncate(int n) {
    if (n < Size()) chars.resize(size_t(n));
  }
  int IndexOf(QChar c) const {
    for (int i = 0; i < Size(); ++i)
      if (At(i) == c) return i;
    return -1;
  }
};

// Digits from the first non-zero one, noughts that end the decimals aside.
int SignificantDigits(const QString& text) {
  int count = 0, last = 0;
  bool started = false, decimals = false;
  for (QChar c : text) {
    if (IsMark(c)) decimals = true;
    if (!IsDigit(c) || (!started && c == '0')) continue;
    started = true;
    ++count;
    if (c != '0' || !decimals) last = count;
  }
  return last;
}

// Digits beyond the limit are the ones just typed, the last first; once none
// is left (a removed mark made decimals whole), those the user was typing at,
// nearest the caret first, and then those at the end.
void CutExcessDigits(Work& w) {
  while (SignificantDigits(w.Text()) > TypedOracles::kMostDigits) {
    int drop = -1;
    for (int i = w.Size() - 1; i >= 0 && drop < 0; --i)
      if (IsDigit(w.At(i)) && w.chars[size_t(i)].typed) drop = i;
    for (int i = w.Size() - 1; i >= 0 && drop < 0; --i)
      if (IsDigit(w.At(i)) && w.chars[size_t(i)].beforeCaret) drop = i;
    for (int i = w.Size() - 1; i >= 0 && drop < 0; --i)
      if (IsDigit(w.At(i))) drop = i;
    if (drop < 0) return;
    w.Remove(drop);
  }
}

// One run of the number filter with the extra character "+" and thousands
// grouping, without a range.
void Filter(Work& w, int decimals) {
  if (w.chars.empty()) return;
  const QChar mark = FormatSettings.DecimalSeparator;
  if (decimals < 1) {
    w.RemoveIf([](QChar c) { return c == '.'; });
    w.RemoveIf([](QChar c) { return c == ','; });
  }
  w.RemoveIf([](QChar c) { return c == ' '; });
  w.RemoveIf([&](QChar c) { return !(IsDigit(c) || c == '+' || (decimals >= 1 && IsMark(c))); });
  w.RemoveIf(IsSign, 1);
  if (w.Size() > 0 && IsMark(w.At(0))) w.Remove(0);
  for (Work::Char& ch : w.chars)
    if (IsMark(ch.c)) ch.c = mark;
  int marks = int(std::count_if(w.chars.begin(), w.chars.end(), [&](const Work::Char& ch) { return ch.c == mark; }));
  if (marks > 0) {
    for (int i = 0; i < w.Size(); ++i)
      if (w.At(i) == mark && --marks > 0) w.Remove(i--);
    w.Truncate(w.IndexOf(mark) + 1 + decimals);
  }
  if (w.Size() > 0 && IsMark(w.At(0))) w.Remove(0);
  CutExcessDigits(w);
  int anchor = w.IndexOf(mark);
  if (anchor < 0) anchor = w.Size();
  for (int i = anchor - 3, blanks = 0; i >= 0 && blanks < 10; i -= 3, ++blanks) w.InsertBlank(i);
  if (w.Size() >= 2 && IsSign(w.At(0)) && w.At(1) == ' ') w.Remove(1);
}

// The characters a key put in: a key that writes puts its text where the
// selection or the caret was, and leaves the caret behind it. (Telling them
// from the text alone would give a pasted "…900" over "54,00" its last
// noughts back as the old ones.)
std::vector<bool> Inserted(const QString& before, int from, const QString& after, int caret) {
  std::vector<bool> typed(size_t(after.size()), false);
  if (after == before) return typed;
  for (int i = from; i < caret && i < after.size(); ++i) typed[size_t(i)] = true;
  return typed;
}

// Characters other than blanks before the index.
int IndexToSolid(const QString& text, int index) {
  int n = 0;
  for (int i = 0; i < index && i < text.size(); ++i) n += text[i] != ' ';
  return n;
}

// The index with that many characters other than blanks before it: the
// first such index for the end of a selection, the last for its start.
int SolidToIndex(const QString& text, int solid, bool first) {
  int found = -1;
  for (int i = 0; i <= text.size(); ++i)
    if (IndexToSolid(text, i) == solid) {
      found = i;
      if (first) break;
    }
  return found < 0 ? int(text.size()) : found;
}

QString Digits(const QString& text) {
  QString d;
  for (QChar c : text)
    if (IsDigit(c) || c == FormatSettings.DecimalSeparator) d += c;
  return d;
}

double ValueOf(const QString& text) {
  QString t = text;
  t.remove(' ').replace(',', '.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : 0.0;
}

bool IsPlainNumber(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (!IsDigit(c) && !IsMark(c)) return false;
  return true;
}

const char* const kPeriodBoxes[VARIANT_COUNT] = {"ComboBox17", "ComboBox21", "ComboBox26"};
const char* const kDurationEdits[VARIANT_COUNT] = {"Edit14", "Edit49", "Edit72"};
const char* const kCountEdits[VARIANT_COUNT] = {"Edit13", "Edit48", "Edit71"};
const char* const kVatInstalmentEdits[VARIANT_COUNT] = {"Edit54", "Edit76", "Edit77"};
const char* const kVatModeBoxes[VARIANT_COUNT] = {"ComboBox40", "ComboBox41", "ComboBox42"};
const int kPeriodMonths[4] = {1, 3, 6, 12};
// Ten years of instalments in every period; longer terms are cut.
constexpr double kLongestConvertedTerm = 120;
const int kLeasingCounts[4] = {120, 40, 20, 10};
const int kCreditCounts[4] = {360, 120, 60, 30};
const int kVatInstalmentLimits[4] = {6, 3, 1, 0};

// Base-rate inputs by variant: Tags of alternatives 1 to 5.
const int kBaseRateTags[VARIANT_COUNT][5] = {{20, 21, 22, 23, 24}, {61, 62, 63, 64, 60}, {84, 85, 86, 87, 83}};

QStringList ItemsOf(TComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.Items().Count(); ++i) items.append(box.Items().Get(i));
  return items;
}

bool In(int tag, std::initializer_list<int> tags) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

}  // namespace

// ---------------------------------------------------------------- one edit

TypedNumber::TypedNumber(QLineEdit* real, NumberFilterRule rule)
    : real_(real), rule_(std::move(rule)), shadow_(std::make_unique<QLineEdit>()) {
  shadow_->setMaxLength(real->maxLength());
  shadow_->setReadOnly(real->isReadOnly());
  Resync();
}

void TypedNumber::Resync() {
  shadow_->setText(real_->text());
  if (real_->hasSelectedText()) {
    // The caret stands at the end of the selection it made.
    const int start = real_->selectionStart(), length = real_->selectedText().size();
    if (real_->cursorPosition() == start) shadow_->setSelection(start + length, -length);
    else shadow_->setSelection(start, length);
  } else {
    shadow_->setCursorPosition(real_->cursorPosition());
  }
  startText_ = real_->text();
  spelled_ = "from \"" + startText_ + "\" at " + QString::number(real_->cursorPosition());
  Remember();
}

void TypedNumber::Remember() {
  lastText_ = real_->text();
  lastCaret_ = real_->cursorPosition();
  lastSelStart_ = real_->selectionStart();
  lastSelLength_ = real_->selectedText().size();
}

bool TypedNumber::Undisturbed() const {
  return real_->text() == lastText_ && real_->cursorPosition() == lastCaret_ &&
         real_->selectionStart() == lastSelStart_ && int(real_->selectedText().size()) == lastSelLength_;
}

void TypedNumber::Apply(const std::function<void(QWidget*)>& send, const QString& name) {
  spelled_ += ", " + name;
  const QString before = shadow_->text();
  const int from = shadow_->hasSelectedText() ? shadow_->selectionStart() : shadow_->cursorPosition();
  send(shadow_.get());
  // The handlers filter after every key, also after a caret move.
  Work w(shadow_->text(), shadow_->cursorPosition(), Inserted(before, from, shadow_->text(), shadow_->cursorPosition()));
  for (int decimals : rule_.passes) Filter(w, decimals);
  const QString filtered = w.Text();
  if (filtered == shadow_->text()) return;
  if (shadow_->text() == before && shadow_->hasSelectedText()) {
    // A key that changed no character keeps the selection it made over the
    // same characters, however the blanks between them are set again.
    const int start = shadow_->selectionStart(), end = start + int(shadow_->selectedText().size());
    const bool caretAtStart = shadow_->cursorPosition() == start;
    const int from = SolidToIndex(filtered, IndexToSolid(before, start), false);
    const int to = SolidToIndex(filtered, IndexToSolid(before, end), true);
    shadow_->setText(filtered);
    if (caretAtStart) shadow_->setSelection(to, from - to);
    else shadow_->setSelection(from, to - from);
    return;
  }
  shadow_->setText(filtered);
  shadow_->setCursorPosition(w.Caret());
}

bool TypedNumber::HasSelection() const { return shadow_->hasSelectedText(); }

std::string TypedNumber::Compare(bool trailingNoughts) {
  Remember();
  QString shown = Digits(real_->text()), spelled = Digits(shadow_->text());
  if (trailingNoughts && shown.contains(FormatSettings.DecimalSeparator)) {
    while (shown.endsWith('0')) shown.chop(1);
    while (spelled.endsWith('0')) spelled.chop(1);
  }
  if (shown == spelled) return std::string();
  return "shows \"" + Str(real_->text()) + "\", the keys spelled \"" + Str(shadow_->text()) + "\"";
}

// ---------------------------------------------------------------- oracles

TypedOracles::TypedOracles(TForm1& form, RandomDialogs& dialogs, std::function<void(const std::string&)> fail)
    : form_(form), dialogs_(dialogs), fail_(std::move(fail)) {
  // ZEP_MONKEY_TYPED_CHECKS=0 leaves these checks out, to time them; 2 prints
  // what they find and goes on, to time them over a whole run.
  const int mode = qEnvironmentVariableIsSet("ZEP_MONKEY_TYPED_CHECKS")
                       ? qEnvironmentVariableIntValue("ZEP_MONKEY_TYPED_CHECKS")
                       : 1;
  if (mode == 0) return;
  if (mode == 2) fail_ = [](const std::string& what) { fprintf(stderr, "finding: %s\n", what.c_str()); };
  enabled_ = true;
  dialogs_.ModalOpening = [this](TForm& f) { ModalOpening(f); };
  dialogs_.ModalClosed = [this](TForm& f) { ModalClosed(f); };
}

TypedOracles::~TypedOracles() {
  dialogs_.ModalOpening = nullptr;
  dialogs_.ModalClosed = nullptr;
}

TEdit* TypedOracles::EditOf(QWidget* w) const {
  auto* line = qobject_cast<QLineEdit*>(w);
  if (!line) return nullptr;
  std::vector<TForm*> forms = modals_;
  forms.push_back(&form_);
  for (TForm* f : forms)
    for (int i = 0; i < f->ComponentCount(); ++i)
      if (auto* e = dynamic_cast<TEdit*>(f->Components(i)); e && e->LineEdit() == line) return e;
  return nullptr;
}

// The number edits and the filter passes their handlers run after a key.
bool TypedOracles::Rule(TEdit& edit, NumberFilterRule& rule) const {
  auto* owner = dynamic_cast<TForm*>(edit.Owner());
  if (!owner) return false;
  const QString cls = owner->ClassName(), name = edit.Name();
  if (cls == "TFKURZ") {
    if (name != "Edit1") return false;
    rule.passes = {3};
    return true;
  }
  if (cls == "TFINI") {
    if (name != "Edit2" && name != "Edit3" && name != "Edit4") return false;
    rule.passes = {2};
    rule.clamped = name == "Edit2";  // may not exceed another amount
    return true;
  }
  if (owner != &form_) return false;
  const int tag = edit.Tag();
  // Inputs that take text, not a number, or are only written by the program.
  if (In(tag, {1, 3, 4, 5, 6, 14, 25, 36, 38, 43, 44, 47, 49, 50, 53, 72, 73}) || tag > 102 || tag < 1) return false;
  if (In(tag, {13, 48, 71})) {
    rule.passes = {2, 0};
    rule.clamped = true;
  } else if (In(tag, {54, 76, 77})) {
    rule.passes = {0};
    rule.clamped = true;
  } else if (In(tag, {101, 102})) {
    rule.passes = {0};
  } else if ((tag >= 2 && tag <= 27) || (tag >= 46 && tag <= 65) || (tag >= 74 && tag <= 88) || In(tag, {10, 42, 94, 95, 96, 100})) {
    rule.passes = {2};
  } else {
    return false;
  }
  rule.leasingResidual = In(tag, {26, 51, 74});
  for (int v = 0; v < VARIANT_COUNT; ++v)
    for (int a = 0; a < 5; ++a)
      if (kBaseRateTags[v][a] == tag) rule.baseRateVariant = v, rule.baseRateAlternative = a;
  return true;
}

// A rewrite the program is meant to make while its rule applies: a count
// held to its bound, a found base rate shown in its input, and the rate the
// user typed back in place of a found one the keys have not touched.
bool TypedOracles::ExemptRewrite(const TypedNumber& model) const {
  const QString shown = model.Real()->text();
  const double typed = ValueOf(model.ModelText());
  const NumberFilterRule& rule = model.Rule();
  if (rule.clamped && (shown.isEmpty() || IsPlainNumber(QString(shown).remove(' '))) && ValueOf(shown) <= typed)
    return true;
  if (rule.leasingResidual && form_.Task != TASK_UV && IsPlainNumber(QString(shown).remove(' '))) return true;
  if (rule.baseRateVariant >= 0) {
    const D_ALTERNATIVE& r = form_.Alternatives[form_.Task][rule.baseRateVariant][rule.baseRateAlternative];
    if (std::fabs(ValueOf(shown) - r.BaseRate) < 0.01 && std::fabs(typed - r.BaseRate) >= 0.01) return true;
    if (model.ModelText() == model.StartText() && std::fabs(ValueOf(shown) - r.EnteredBaseRate) < 0.01) return true;
  }
  return false;
}

void TypedOracles::BeforeKey(QWidget* target) {
  if (!enabled_) return;
  messagesBeforeKey_ = dialogs_.MessageTexts.size();
  periodTarget_ = PeriodVariant(target);
  if (periodTarget_ >= 0) periodsBefore_ = ReadPeriods();
  if (typed_ && typed_->Real() == target && typed_->Undisturbed()) return;
  typed_.reset();
  TEdit* edit = EditOf(target);
  NumberFilterRule rule;
  if (edit && target->hasFocus() && Rule(*edit, rule)) typed_ = std::make_unique<TypedNumber>(edit->LineEdit(), rule);
}

void TypedOracles::AfterKey(QWidget* target, const std::function<void(QWidget*)>& send, const QString& name) {
  if (!enabled_) return;
  if (periodTarget_ >= 0) CheckPeriodChange(periodTarget_, periodsBefore_, "with a key");
  periodTarget_ = -1;
  if (!typed_ || typed_->Real() != target) return;
  bool messages = false, onlyCuts = true;
  for (size_t i = messagesBeforeKey_; i < dialogs_.MessageTexts.size(); ++i) {
    messages = true;
    onlyCuts = onlyCuts && dialogs_.MessageTexts[i].contains("PŘÍLIŠ MNOHO ČÍSLIC");
  }
  TEdit* edit = EditOf(target);
  const std::string which = "number edit " + (edit ? Str(edit->Name()) : std::string("?"));
  if (!target->hasFocus()) {
    // The key left the edit, whose release then reaches another widget.
    // Leaving writes the figure in its display format, rounded to whole
    // units at most; the figure stays the typed one unless a message said
    // why not.
    const QString shown = typed_->Real()->text();
    const double typed = ValueOf(typed_->ModelText());
    if (!messages && std::fabs(ValueOf(shown) - typed) > 0.5 + 1e-9 * std::fabs(typed) && !ExemptRewrite(*typed_))
      fail_(which + " left with \"" + Str(shown) + "\", the keys spelled \"" + Str(typed_->ModelText()) +
            "\" (keys: " + Str(typed_->Spelled()) + ", " + Str(name) + ")");
    typed_.reset();
    return;
  }
  const QString textBefore = typed_->ModelText();
  typed_->Apply(send, name);
  // A message the filter does not give tells the user of a rewrite (a
  // refused down payment is emptied); the model starts again from it.
  if (!onlyCuts) {
    typed_->Resync();
    return;
  }
  // The offscreen platform's key release after a key that changed no
  // character lets the filter set the blanks again and drop the selection,
  // which the real window keeps; the digits are still the keys' own, and the
  // model goes on from the edit.
  if (typed_->ModelText().remove(' ') == QString(textBefore).remove(' ') && typed_->HasSelection() &&
      !typed_->Real()->hasSelectedText() && typed_->Compare(false).empty()) {
    typed_->Resync();
    return;
  }
  static const bool trace = qEnvironmentVariableIntValue("ZEP_MONKEY_TRACE") == 1;
  if (trace)
    fprintf(stderr, "    %s: \"%s\" at %d, model \"%s\"\n", Str(name).c_str(), Str(typed_->Real()->text()).c_str(),
            typed_->Real()->cursorPosition(), Str(typed_->ModelText()).c_str());
  // Past the digit limit the cut may also take a nought that only the digit
  // just cut made significant.
  const std::string differs = typed_->Compare(messages);
  if (differs.empty()) {
    if (messages) typed_->Resync();
    return;
  }
  if (ExemptRewrite(*typed_)) {
    typed_->Resync();
    return;
  }
  fail_(which + " " + differs + " (keys: " + Str(typed_->Spelled()) + ")");
  typed_.reset();
}

// ---------------------------------------------------------------- periods

TypedOracles::Periods TypedOracles::ReadPeriods() const {
  Periods p{};
  p.task = form_.Task;
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    p.index[v] = form_.Get<TComboBox>(kPeriodBoxes[v]).ItemIndex();
    p.duration[v] = form_.Get<TEdit>(kDurationEdits[v]).Text();
    p.count[v] = form_.Get<TEdit>(kCountEdits[v]).Text();
  }
  return p;
}

int TypedOracles::PeriodVariant(QWidget* w) const {
  if (!w) return -1;
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    QComboBox* combo = form_.Get<TComboBox>(kPeriodBoxes[v]).Combo();
    if (w == combo || w == combo->view() || combo->isAncestorOf(w) || combo->view()->isAncestorOf(w)) return v;
  }
  return -1;
}

void TypedOracles::BeforeChoice(TComboBox& box) {
  if (!enabled_) return;
  periodTarget_ = PeriodVariant(box.Combo());
  if (periodTarget_ >= 0) periodsBefore_ = ReadPeriods();
}

void TypedOracles::AfterChoice(TComboBox&) {
  if (!enabled_) return;
  if (periodTarget_ >= 0) CheckPeriodChange(periodTarget_, periodsBefore_, "from its list");
  periodTarget_ = -1;
}

// A period change carries the instalment count over so that the repayment
// duration stays within a period of what it was; the counts keep the
// maxima of the new period.
void TypedOracles::CheckPeriodChange(int v, const Periods& before, const char* how) {
  const Periods after = ReadPeriods();
  const int from = before.index[v], to = after.index[v];
  if (from == to || from < 0 || to < 0 || from > 3 || to > 3 || after.task != before.task) return;
  const std::string what = "variant " + std::to_string(v + 1) + " period " + std::to_string(from) + " -> " +
                           std::to_string(to) + " " + how + ": count \"" + Str(before.count[v]) + "\" -> \"" +
                           Str(after.count[v]) + "\", \"Doba splácení\" \"" + Str(before.duration[v]) + "\" -> \"" +
                           Str(after.duration[v]) + "\"";
  const double d0 = ValueOf(before.duration[v]), d1 = ValueOf(after.duration[v]);
  const double slack = std::max(kPeriodMonths[from], kPeriodMonths[to]);
  if (IsPlainNumber(QString(before.duration[v]).remove(' ')) && d0 <= kLongestConvertedTerm &&
      std::fabs(d1 - d0) > slack)
    fail_(what + ": the duration moved by more than a period");
  const int* counts = form_.Task == TASK_UV ? kCreditCounts : kLeasingCounts;
  if (ValueOf(after.count[v]) > counts[to]) fail_(what + ": the count is above the period's largest");
  if (form_.Task == TASK_FL && form_.Get<TComboBox>(kVatModeBoxes[v]).ItemIndex() == 0) {
    const QString vat = form_.Get<TEdit>(kVatInstalmentEdits[v]).Text();
    if (ValueOf(vat) > kVatInstalmentLimits[to])
      fail_(what + ": \"DPH ve splátce č.\" " + Str(vat) + " is above the period's largest");
  }
}

// ---------------------------------------------------------------- master data

void TypedOracles::ModalOpening(TForm& form) {
  modals_.push_back(&form);
  if (form.ClassName() != "TFINI" || modals_.size() != 1) return;
  boxesBeforeEditor_.clear();
  for (int i = 0; i < form_.ComponentCount(); ++i)
    if (auto* box = dynamic_cast<TComboBox*>(form_.Components(i)); box && !box->Text().isEmpty())
      boxesBeforeEditor_.push_back({box, box->Text(), box->ItemIndex(), ItemsOf(*box)});
  editorClosed_ = false;
}

void TypedOracles::ModalClosed(TForm& form) {
  if (!modals_.empty()) modals_.pop_back();
  // The closed form and its edits are deleted next.
  typed_.reset();
  if (form.ClassName() == "TFINI" && modals_.empty() && !boxesBeforeEditor_.empty()) {
    editorClosed_ = true;
    messagesAfterEditor_ = dialogs_.MessageTexts.size();
  }
}

// Once the editor's event is over, every box shows the item it showed
// before, or a message named the choice that was lost. A chosen record the
// user renamed is still the same record: the box shows its new name in its
// place, a name the list did not hold before, while the old one is gone.
void TypedOracles::AfterEvent() {
  if (!enabled_) return;
  if (!editorClosed_) return;
  editorClosed_ = false;
  for (const BoxText& b : boxesBeforeEditor_) {
    const QString now = b.box->Text();
    if (now == b.text) continue;
    const QStringList items = ItemsOf(*b.box);
    if (b.box->ItemIndex() == b.index && !items.contains(b.text) && !b.items.contains(now)) continue;
    bool told = false;
    for (size_t i = messagesAfterEditor_; i < dialogs_.MessageTexts.size(); ++i)
      told = told || dialogs_.MessageTexts[i].contains(b.text);
    if (!told)
      fail_("after the master-data editor " + Str(b.box->Name()) + " shows \"" + Str(now) + "\" in place of \"" +
            Str(b.text) + "\", and no message said the choice was lost");
  }
  boxesBeforeEditor_.clear();
}
