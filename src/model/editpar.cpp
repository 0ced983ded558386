#include "model/editpar.h"

#include "model/glob.h"
#include "platform/gui/controls.h"
#include "util/convf.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <map>

namespace {

const int kEditTops[RECORD_EDITS] = {50, 94, 136, 174, 212, 254, 296};
constexpr int kLeft = 18;
constexpr int kFieldGap = 40;
constexpr int kPixelsPerChar = 10;

enum MemoUse { MEMO_NONE, MEMO_TEXT, MEMO_AGREEMENT };

struct KindLayout {
  int fields;  // edits shown, from the first
  MemoUse memo;
  int memoTop;
};

KindLayout LayoutOf(int kind) {
  switch (kind) {
    case 3: case 12: return {1, MEMO_NONE, 0};
    case 4: case 13: return {3, MEMO_NONE, 0};
    case 9: return {1, MEMO_TEXT, 94};
    case 10: return {7, MEMO_AGREEMENT, 350};
    case 11: return {1, MEMO_TEXT, 92};
    case 16: return {4, MEMO_NONE, 0};
    case 1: case 2: case 5: case 6: case 7: case 8: case 14: case 15: return {2, MEMO_NONE, 0};
    default: return {0, MEMO_NONE, 0};
  }
}

// Decimals of a number field by edit Tag and record kind; -1: free text.
int NumberDecimals(int tag, int kind) {
  switch (tag) {
    case 1: return kind == 15 || kind == 16 ? 0 : -1;
    case 2:
      if (kind == 1 || kind == 16) return 0;
      if (kind == 2 || kind == 15) return 2;
      return -1;
    case 3: case 4: return kind == 16 ? 2 : -1;
    default: return -1;
  }
}

constexpr double kMostLeaseMonths = 120.0;
const char* const kAgreementCaption = "Ujednání poskytovatele a žadatele o závaznosti( max. 6 řádků )";

bool IsEnter(QChar c) { return c == QChar('\r') || c == QChar('\n'); }

// The width the memo breaks its lines at.
qreal ShownLineWidth(const QPlainTextEdit* edit) {
  // The viewport's own size follows only once the memo was laid out on screen.
  int width = edit->contentsRect().width();
  if (edit->verticalScrollBar()->isVisible()) width -= edit->verticalScrollBar()->width();
  return width - 2 * edit->document()->documentMargin();
}

// The document's own: its wrapping and its tab stops.
QTextOption ShownLineOption(const QPlainTextEdit* edit) { return edit->document()->defaultTextOption(); }

// Lays text out as the memo shows it, each paragraph whole, and hands each
// line on screen to take.
template <class Take>
void ForEachShownLine(const QPlainTextEdit* edit, const String& text, Take take) {
  const qreal lineWidth = ShownLineWidth(edit);
  const QTextOption option = ShownLineOption(edit);
  if (text.isEmpty()) return;
  for (const QStringView paragraph : QStringView(text).split(u'\n')) {
    const String block = paragraph.toString();
    QTextLayout layout(block, edit->font());
    layout.setTextOption(option);
    layout.beginLayout();
    bool any = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(lineWidth);
      take(QStringView(block).mid(line.textStart(), line.textLength()));
      any = true;
    }
    layout.endLayout();
    if (!any) take(QStringView());
  }
}

// The smallest count in [1, most] for which fits holds, or 0 when none does;
// fits is taken to hold for every count above one for which it holds.
template <class Fits>
int SmallestFittingCut(int most, Fits fits) {
  if (most < 1) return 0;
  // A key typed at the limit needs its own character cut, no more: one try.
  if (fits(1)) return 1;
  if (!fits(most)) return 0;
  int low = 2, high = most;
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (fits(mid)) high = mid;
    else low = mid + 1;
  }
  return low;
}

}  // namespace

TForm5::TForm5(TComponent* owner) : TForm(owner) {
  SetName("Form5");
  SetClientSize(PanelWidth, PanelHeight);
  SetBorderStyle(bsDialog);
  SetPosition(poOwnerFormCenter);
  SetFontName("DejaVu Sans Condensed");
  SetFontSize(8);

  Panel1 = new TPanel(this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetCaption("");
  Panel1->SetColor(clSkyBlue);
  Panel1->SetBounds(0, 0, PanelWidth, PanelHeight);

  ToolBar1 = new TToolBar(this);
  ToolBar1->SetParent(Panel1);
  ToolBar1->SetBounds(0, 0, 2000, 26);
  auto button = [this](const char* name, int tag, const char* caption, const char* hint) {
    auto* b = new TSpeedButton(this);
    b->SetName(name);
    b->SetParent(ToolBar1);
    b->SetTag(tag);
    b->SetBounds(0, 0, 120, 24);
    b->SetCaption(caption);
    b->SetHint(hint);
    b->OnClick = [this](TObject* s) { OnClick(s); };
    return b;
  };
  SpeedButton2 = button("SpeedButton2", 2, "Ukončit beze změn", "Konec bez uložení");
  SpeedButton1 = button("SpeedButton1", 1, "Akceprovat  změny", "Uložit změny");
  ToolBar1->Arrange(4);

  for (int i = 0; i < RECORD_EDITS; ++i) {
    auto* e = new TLabeledEdit(this);
    e->SetName("LabeledEdit" + String::number(i + 1));
    e->SetParent(Panel1);
    e->SetTag(i + 1);
    e->SetBounds(kLeft, kEditTops[i], 120, 21);
    e->SetColor(NormalColor);
    e->OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { OnKeyUp(s, k, sh); };
    e->OnEnter = [this](TObject* s) { OnEnter(s); };
    e->OnExit = [this](TObject* s) { OnExit(s); };
    e->Hide();
    LabeledEdits[i] = e;
  }

  Label1 = new TLabel(this);
  Label1->SetName("Label1");
  Label1->SetParent(Panel1);
  Label1->Hide();
  Memo1 = new TMemo(this);
  Memo1->SetName("Memo1");
  Memo1->SetParent(Panel1);
  Memo1->SetTag(1);
  Memo1->SetWordWrap(true);
  Memo1->SetColor(NormalColor);
  Memo1->OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { OnKeyUp(s, k, sh); };
  Memo1->OnKeyPress = [this](TObject* s, QChar& k) { OnKeyPress(s, k); };
  Memo1->OnEnter = [this](TObject* s) { OnEnter(s); };
  Memo1->OnExit = [this](TObject* s) { OnExit(s); };
  Memo1->OnChange = [this](TObject*) { MemoChanged(); };
  Memo1->Hide();

  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  DoCreate();
}

void TForm5::FormShow(TObject*) {
  FocusColor = TextToColor("0x00F1F59E");
  NormalColor = clCream;
  SetCaption(Global.EditCaption);
  Laying = true;
  ResetLayout();
  LayoutByKind();
  Laying = false;
}

void TForm5::ResetLayout() {
  for (TLabeledEdit* e : LabeledEdits) e->Hide();
  Memo1->Hide();
  Label1->Hide();
  if (Global.EditResult != EDITMODE_INSERT) return;
  for (String& v : Global.EditValues) v.clear();
  for (int i = 0; i < AGREEMENT_LINES; ++i) Global.AgreementLines[i].clear();
  Memo1->Lines().Clear();
}

void TForm5::LayoutByKind() {
  const KindLayout layout = LayoutOf(Global.EditKind);
  for (int i = 0; i < layout.fields; ++i)
    ShowField(Global.EditValues[i], LabeledEdits[i], Global.EditMaxLengths[i], Global.EditCaptions[i]);
  if (layout.memo == MEMO_TEXT)
    ShowTextMemo(Global.EditValues[1], Global.EditMaxLengths[1], Global.EditCaptions[1], layout.memoTop);
  else if (layout.memo == MEMO_AGREEMENT)
    ShowAgreementMemo(Global.AgreementLines, kAgreementCaption, layout.memoTop);
  Panel1->SetBounds(0, 0, PanelWidth, PanelHeight);
  SetClientSize(PanelWidth, PanelHeight);
}

void TForm5::ShowField(const String& value, TLabeledEdit* edit, int maxLength, const String& caption) {
  edit->Show();
  edit->SetMaxLength(maxLength);
  edit->EditLabel()->SetCaption(caption);
  const int width = maxLength > 0 ? maxLength * kPixelsPerChar : 120;
  const int captionWidth = int(caption.size()) * kPixelsPerChar;
  edit->SetWidth(width);
  edit->EditLabel()->SetWidth(captionWidth);
  Widest = std::max({Widest, width, captionWidth});
  PanelWidth = std::max(PanelWidth, Widest + 40);
  PanelHeight += kFieldGap;
  edit->SetText(value);
}

void TForm5::ShowTextMemo(const String& value, int maxLength, const String& caption, int top) {
  Label1->SetCaption(caption);
  Label1->SetBounds(kLeft, top - 20, int(caption.size()) * kPixelsPerChar, 16);
  Label1->Show();
  MemoMaxLength = maxLength;
  Memo1->SetBounds(kLeft, top, 275, 85);
  Memo1->Show();
  Memo1->Lines().Clear();
  Memo1->Lines().Add(value);
  Widest = std::max({Widest, 275, int(caption.size()) * kPixelsPerChar});
  PanelWidth = std::max(PanelWidth, Widest + 40);
  PanelHeight += 85 + kFieldGap;
  LabeledEdits[1]->SetText(MemoText());
}

void TForm5::ShowAgreementMemo(const String* lines, const String& caption, int top) {
  Label1->SetCaption(caption);
  Label1->SetBounds(kLeft, top - 20, int(caption.size()) * kPixelsPerChar, 16);
  Label1->Show();
  MemoMaxLength = 0;
  Memo1->SetBounds(kLeft, top, 790, 140);
  Memo1->Show();
  Memo1->Lines().Clear();
  QStringList text;
  for (int i = 0; i < AGREEMENT_LINES; ++i) text << lines[i];
  Memo1->SetText(text.join('\n'));
  const String shown = Memo1->Text();
  std::vector<int> starts = ShownLineStarts(shown);
  AgreementLineLimit = std::max(AGREEMENT_LINES, int(starts.size()));
  Shown.Take(shown, std::move(starts));
  Widest = std::max({Widest, 790, int(caption.size()) * kPixelsPerChar});
  PanelWidth = std::max(PanelWidth, Widest + 40);
  PanelHeight += 140 + kFieldGap;
}

String TForm5::MemoText() const {
  String text;
  for (int i = 0; i < Memo1->Lines().Count(); ++i) {
    const String line = Memo1->Lines().Get(i);
    if (line.isEmpty()) break;
    text += line;
  }
  return text;
}

QStringList TForm5::MemoLines() const {
  const auto* edit = static_cast<QPlainTextEdit*>(Memo1->Widget());
  QStringList out;
  ForEachShownLine(edit, Memo1->Text(), [&](QStringView line) { out << line.toString(); });
  return out;
}

QStringList TForm5::StoredLines() const {
  const String text = Memo1->Text();
  if (text.isEmpty()) return {};
  return text.split('\n');
}

void TForm5::CutBeforeCaret(int count) {
  const int caret = Memo1->SelStart();
  const int length = Memo1->TextLength();
  const int before = std::min(count, caret);
  const int rest = std::min(count - before, length - caret);
  // One change: what stood between the caret and the end's cut comes back.
  Memo1->SetSelStart(caret - before);
  Memo1->SetSelLength(before + (rest > 0 ? length - caret : 0));
  Memo1->SetSelText(rest > 0 ? Memo1->Text().mid(caret, length - rest - caret) : String());
  Memo1->SetSelStart(caret - before);
}

bool TForm5::AgreementTooLong(const String& text, int shownLines) const {
  return text.count('\n') >= AGREEMENT_LINES || shownLines > AgreementLineLimit;
}

void TForm5::LimitDescription() {
  // A description stays one paragraph, however it arrived.
  const String text = Memo1->Text();
  if (text.contains('\n')) {
    const int caret = Memo1->SelStart();
    const int before = int(text.left(caret).count('\n'));
    String joined = text;
    joined.remove('\n');
    Memo1->SetText(joined);
    Memo1->SetSelStart(caret - before);
  }
  const int excess = Memo1->TextLength() - MemoMaxLength;
  if (MemoMaxLength > 0 && excess > 0) CutBeforeCaret(excess);
  LabeledEdits[1]->SetText(MemoText());
}

std::vector<int> TForm5::ShownLineStarts(const String& text) {
  const auto* edit = static_cast<QPlainTextEdit*>(Memo1->Widget());
  const String counted = Shown.Taken();
  if (Shown.SetLayout(edit->font(), ShownLineOption(edit), ShownLineWidth(edit))) {
    // A long text's lines the memo counted already at this width: what is
    // counted here is laid out only where it differs from that text.
    const ShownLines& memo = Memo1->CountedLines();
    if (Shown.SameLayout(memo)) Shown.Take(memo.Taken(), memo.TakenStarts());
    if (!counted.isEmpty()) {
      // The memo's width is settled only once it is on screen, and a scroll
      // bar that comes or goes changes it: no edit, so the text counted
      // last keeps the lines it takes at the new width.
      std::vector<int> starts = Shown.StartsOf(counted);
      AgreementLineLimit = std::max(AgreementLineLimit, int(starts.size()));
      Shown.Take(counted, std::move(starts));
    }
  }
  return Shown.StartsOf(text);
}

void TForm5::LimitAgreement() {
  const String text = Memo1->Text();
  std::vector<int> starts = ShownLineStarts(text);
  if (AgreementTooLong(text, int(starts.size()))) {
    // Each text tried is laid out only where it differs from the text before
    // the change, and the lines of the text the cut leaves are those counted
    // when the cut was tried.
    std::map<int, std::vector<int>> fitting;  // lines on screen after each cut tried that fits
    auto fits = [&](int cut, const String& left) {
      std::vector<int> lines = Shown.StartsOf(left);
      if (AgreementTooLong(left, int(lines.size()))) return false;
      fitting[cut] = std::move(lines);
      return true;
    };
    // What was just typed or pasted stands before the caret: the fewest
    // characters are taken from there, found by halving, not one by one.
    const int caret = Memo1->SelStart();
    const String after = text.mid(caret);
    int cut = SmallestFittingCut(caret, [&](int k) { return fits(k, text.left(caret - k) + after); });
    if (cut == 0) cut = caret + SmallestFittingCut(int(after.size()), [&](int m) {
                          return fits(caret + m, after.left(after.size() - m));
                        });
    if (cut < caret && cut > 0 && text[caret - cut].isLowSurrogate()) ++cut;
    CutBeforeCaret(cut);
    const String left = Memo1->Text();
    const auto counted = fitting.find(cut);
    starts = counted != fitting.end() ? std::move(counted->second) : Shown.StartsOf(left);
    Shown.Take(left, starts);
  } else {
    Shown.Take(text, starts);
  }
  AgreementLineLimit = std::max(AGREEMENT_LINES, int(starts.size()));
}

void TForm5::MemoChanged() {
  if (InMemoChange || Laying || !Memo1->Visible()) return;
  InMemoChange = true;
  const int kind = Global.EditKind;
  if (kind == 9 || kind == 11) LimitDescription();
  else if (kind == 10) LimitAgreement();
  InMemoChange = false;
}

void TForm5::OnKeyUp(TObject* Sender, WORD&, TShiftState) {
  // The memo's rules ran when the key changed its text; a key that changed
  // nothing leaves nothing to check.
  if (Sender == Memo1) return;
  auto* edit = dynamic_cast<TLabeledEdit*>(Sender);
  if (!edit) return;
  const int decimals = NumberDecimals(edit->Tag(), Global.EditKind);
  if (decimals < 0) return;
  int code = 0;
  const double value = FilterLabeledNumberInput(edit, code, "+", 1, decimals, 0, 0);
  if (Global.EditKind == 1 && edit->Tag() == 2 && value > kMostLeaseMonths) edit->SetText("");
}

int TForm5::ShownLineTotal() {
  const String text = Memo1->Text();
  std::vector<int> starts = ShownLineStarts(text);
  const int lines = int(starts.size());
  Shown.Take(text, std::move(starts));
  return lines;
}

bool TForm5::KeyWouldBeCut(QChar key) {
  if (!key.isPrint() || Memo1->SelLength() > 0) return false;
  const int caret = Memo1->SelStart();
  const String text = Memo1->Text();
  std::vector<int> starts = ShownLineStarts(text);
  const bool fits = !AgreementTooLong(text, int(starts.size()));
  Shown.Take(text, std::move(starts));
  const String typed = text.left(caret) + key + text.mid(caret);
  return fits && AgreementTooLong(typed, int(Shown.StartsOf(typed).size()));
}

void TForm5::OnKeyPress(TObject* Sender, QChar& Key) {
  if (Sender != Memo1) return;
  const int kind = Global.EditKind;
  if (IsEnter(Key)) {
    if (kind == 9 || kind == 11) Key = QChar();
    else if (kind == 10 && (StoredLines().size() >= AGREEMENT_LINES || ShownLineTotal() >= AgreementLineLimit))
      Key = QChar();
  } else if (kind == 10 && KeyWouldBeCut(Key)) {
    // The change would take the key straight out again, the text and the
    // caret as they were: it is not let in, and the memo is spared laying
    // out its paragraph twice.
    Key = QChar();
  }
}

void TForm5::OnEnter(TObject* Sender) {
  if (auto* c = dynamic_cast<TControl*>(Sender)) c->SetColor(FocusColor);
}

void TForm5::OnExit(TObject* Sender) {
  if (auto* c = dynamic_cast<TControl*>(Sender)) c->SetColor(NormalColor);
}

void TForm5::OnClick(TObject* Sender) {
  auto* button = dynamic_cast<TSpeedButton*>(Sender);
  if (!button) return;
  const bool accepted = button->Tag() == 1;
  Global.EditResult = accepted ? EDITRESULT_ACCEPTED : EDITRESULT_UNCHANGED;
  StoreValues();
  if (InModal()) SetModalResult(accepted ? mrOk : mrCancel);
  else Close();
}

void TForm5::StoreValues() {
  for (int i = 0; i < RECORD_EDITS; ++i) Global.EditValues[i] = LabeledEdits[i]->Text();
  const QStringList lines = StoredLines();
  for (int i = 0; i < AGREEMENT_LINES; ++i) Global.AgreementLines[i] = i < lines.size() ? lines[i] : String();
}

void TForm5::FormClose(TObject*, TCloseAction&) {
  if (Global.EditResult != EDITRESULT_ACCEPTED) Global.EditResult = EDITRESULT_UNCHANGED;
}
