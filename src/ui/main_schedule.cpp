// The schedule-editing page, the variant grids' events and the extraordinary
// payments' menu.
#include "ui/main.h"

#include "calc/inputs.h"

#include "calc/comput.h"
#include "calc/computsg.h"
#include "calc/schedgrid.h"
#include "calc/schedule.h"
#include "model/glob.h"
#include "model/tasks.h"
#include "util/convf.h"
#include "util/objgui.h"

#include <algorithm>
#include <vector>

namespace {

// The first Tags of the opening buttons of the three variants.
constexpr int kOpenButtons[VARIANT_COUNT] = {18, 26, 33};

bool IsScheduleGrid(TObject* sender) {
  auto* grid = dynamic_cast<TStringGrid*>(sender);
  return grid && (grid->Tag() == 11 || grid->Tag() == 12);
}

int KindOfGrid(const TStringGrid& grid) { return grid.Tag() == 12 ? SCHEDKIND_PAYMENTS : SCHEDKIND_PRINCIPAL; }

String Amount(double value) { return FormatNumber("%.2lf", 1, value); }

void Warn(const String& text) { MessageDlg(text, mtWarning, mbOK); }

const char* const kCannotAdd = "Do tohoto výběru nelze zadat mimořádnou splátku";

// The amount typed on the amount panel; false, with the reason shown, when
// the text is no amount (a text that is no number shows the number-format
// message as it is read).
bool ReadExtraAmount(const String& text, double& amount) {
  int code = 0;
  amount = TextToNumber(text, code, 1);
  if (code == NUMCHECK_INVALID) return false;
  if (code != NUMCHECK_VALID) {
    Warn("Zadejte částku mimořádné splátky");
    return false;
  }
  if (amount < 0) {
    Warn("Částka mimořádné splátky nesmí být záporná");
    return false;
  }
  return true;
}

// Gives the summary's rows new heights and moves its cells along: a cell
// that filled its row fills the new one, anything smaller keeps its size
// and its place within the row.
void ResizeSummaryRows(TGridPanel& g, const std::vector<int>& heights) {
  std::vector<int> rowOf(size_t(g.ControlCount()), -1);
  for (int i = 0; i < g.ControlCount(); ++i)
    for (int r = 0; r < g.RowCount(); ++r)
      if (g.CellRect(0, r).top() <= g.Controls(i)->Top() && g.Controls(i)->Top() <= g.CellRect(0, r).bottom()) {
        rowOf[size_t(i)] = r;
        break;
      }
  std::vector<QRect> before;
  for (int r = 0; r < g.RowCount(); ++r) before.push_back(g.CellRect(0, r));
  g.SetRows(heights);
  for (int i = 0; i < g.ControlCount(); ++i) {
    const int r = rowOf[size_t(i)];
    if (r < 0 || r >= g.RowCount()) continue;
    TControl& c = *g.Controls(i);
    const QRect cell = g.CellRect(0, r);
    const bool fills = c.Height() == before[size_t(r)].height();
    const int height = fills ? cell.height() : std::min(c.Height(), cell.height());
    c.SetBounds(c.Left(), cell.top() + (fills ? 0 : c.Top() - before[size_t(r)].top()), c.Width(), height);
  }
}

// One line of the summary of the schedule page: a caption and its value.
struct SUMMARY_CELL {
  const char* caption;
  String value;
};

}  // namespace

// ---------------------------------------------------------------- the rows the page works on

namespace {

// The schedule kind of the open sub-tab, the rows of the variant being edited
// in its block, and the last row that can carry a payment.
struct EDITED_SCHEDULE {
  int kind;
  SPLJ* rows;
  int last;
};

EDITED_SCHEDULE EditedSchedule(TForm1& form) {
  int kind = form.PageControl3->TabIndex();
  if (kind != SCHEDKIND_PAYMENTS && kind != SCHEDKIND_PRINCIPAL) kind = SCHEDKIND_PAYMENTS;
  const int n = CScheduleShape(form, Global.Variant, Global.Alternative).Instalments;
  return {kind, form.ScheduleBlock(form.Task, kind)[Global.Variant], n};
}

// Financial leasing shows schedule row g in grid row g, the other tasks row g - 1.
int ScheduleRowOfGridRow(const TForm1& form, int gridRow) { return form.Task == TASK_FL ? gridRow : gridRow - 1; }

// The selected range as schedule rows: ExtraFirst to ExtraFirst + SelectionCount.
void TakeSelection(TForm1& form) { form.ExtraFirst = ScheduleRowOfGridRow(form, form.SelectionTop); }

bool RangeWithinInstalments(const TForm1& form, int last) {
  return form.ExtraFirst >= 0 && form.ExtraFirst + form.SelectionCount <= last;
}

void RepaintSchedule(TForm1& form, int kind) { form.ScheduleGrids[kind]->Repaint(); }

}  // namespace

// ---------------------------------------------------------------- opening the page

int TForm1::ScheduleButtonAlternative(int tag) {
  for (int first : kOpenButtons)
    if (tag >= first && tag < first + ALTERNATIVE_COUNT) return tag - first;
  return -1;
}

void TForm1::OpenSchedulePage(int k) {
  const int v = Global.Variant;
  if (!VariantGrids[v] || VariantGrids[v]->Cells(k + 2, 1).isEmpty()) return;
  Global.Alternative = k;
  // This build readies the summary's figures; the one below, with the page
  // shown, says what keeps the schedule from being shown.
  CRebuildSchedule(*this, SCHEDKIND_PAYMENTS, v, k, false);
  TabSheet2->SetTabVisible(true);
  ShowFileButtons(0);
  Global.ReportKind = REPKIND_DETAIL;
  PageControl3->SetActivePageIndex(0);
  Global.ScheduleKind = PageControl3->TabIndex();
  FillScheduleSummary(k);
  PageControl1->SetActivePage(TabSheet2);
  PageControl3->SetActivePageIndex(0);
  CRebuildSchedule(*this, PageControl3->TabIndex(), v, k);
}

void TForm1::FillScheduleSummary(int k) {
  const D_ALTERNATIVE& A = Alternatives[Task][Global.Variant][k];
  const int vatMode = WholeInRange(InputRegistry->GetNumber("DphFl", Global.Variant));
  if (Task == TASK_FL && vatMode != 0 && vatMode != 1) return;
  const bool credit = Task == TASK_UV;
  Panel89->SetHeight(credit ? 57 : 74);
  GridPanel3->SetHeight(credit ? 50 : 68);
  ResizeSummaryRows(*GridPanel3, credit ? std::vector<int>{17, 17, 16, 0} : std::vector<int>{17, 17, 17, 17});

  SUMMARY_CELL residual{"Zůstatková  hodnota", Amount(A.Residual)};
  SUMMARY_CELL fourth[3] = {{"", ""}, {"", ""}, {"", ""}};
  if (Task == TASK_OL) {
    residual = {"Prodejní cena", Amount(A.SellingPrice)};
    fourth[0] = {"Akontace", Amount(A.LeaseDownPayment)};
  } else if (Task == TASK_FL && vatMode == 0) {
    fourth[0] = {"Nulová splátka", Amount(A.ZeroInstalment)};
    fourth[1] = {"Celkové DPH", Amount(A.ZeroInstalmentVat)};
    fourth[2] = A.VatInstalmentNumber == 0
                    ? SUMMARY_CELL{"Nulová splátka s DPH", Amount(A.VatInstalmentPayment)}
                    : SUMMARY_CELL{"Poř.č. splátky s DPH", FormatNumber("%.0lf", 1, A.VatInstalmentNumber)};
  } else if (Task == TASK_FL) {
    // VAT spread: the zero instalment, its VAT and the two together.
    fourth[0] = {"Nulová splátka", Amount(A.ZeroInstalment)};
    fourth[1] = {"DPH", Amount(A.ZeroInstalmentVat - A.ZeroInstalment)};
    fourth[2] = {"Nulová splátka s DPH", Amount(A.ZeroInstalmentVat)};
  }
  Panel113->SetCaption(residual.caption);
  Edit34->SetText(residual.value);
  TPanel* captions[3] = {Panel224, Panel225, Panel226};
  TEdit* values[3] = {Edit97, Edit98, Edit99};
  for (int i = 0; i < 3; ++i) {
    captions[i]->SetCaption(fourth[i].caption);
    values[i]->SetText(fourth[i].value);
  }
  Edit33->SetText(Amount(A.Financed));
  Edit35->SetText(Amount(A.Subvention));
  Edit39->SetText(Amount(A.Insurance));
  Edit40->SetText(Amount(A.CommissionTotal));
  Edit41->SetText(Amount(A.Instalments));
}

// ---------------------------------------------------------------- the amount panel

void TForm1::ApplyExtraPayment() {
  const int kind = PageControl3->TabIndex();
  if (Task < TASK_FL || Task > TASK_UV || (kind != SCHEDKIND_PAYMENTS && kind != SCHEDKIND_PRINCIPAL)) {
    Panel96->SetVisible(false);
    return;
  }
  const EDITED_SCHEDULE s = EditedSchedule(*this);
  // A selection made after the panel opened may no longer fit the instalments.
  if (!RangeWithinInstalments(*this, s.last)) {
    Warn(kCannotAdd);
    return;
  }
  // The opening row repays nothing: neither schedule would use a payment there.
  if (ExtraFirst < 1) {
    Warn("Na úvodní řádek splátkového kalendáře nelze zadat mimořádnou splátku");
    return;
  }
  double amount = 0.0;
  if (!ReadExtraAmount(Edit36->Text(), amount)) return;
  const int first = ExtraFirst, last = ExtraFirst + SelectionCount;
  const std::vector<SPLJ> before(s.rows + first, s.rows + last + 1);
  for (int r = first; r <= last; ++r) {
    s.rows[r].UserAmount = amount;
    s.rows[r].UserSet = 1;
  }
  Global.ExtraCount = SelectionCount;
  if (CExtraPayments(*this, kind) == 0) {
    // The check put the block back with the refused amounts; what the rows
    // held before them is what stays.
    for (int r = first; r <= last; ++r) {
      s.rows[r].UserAmount = before[size_t(r - first)].UserAmount;
      s.rows[r].UserSet = before[size_t(r - first)].UserSet;
    }
    return;
  }
  if (kind == SCHEDKIND_PAYMENTS) Global.ExtrasChanged = 1;
  // The rebuild shows the summary's VAT of the schedule it leaves; with the
  // VAT spread the summary keeps what the opening showed.
  CSchedule(*this, kind, Global.Variant, Global.Alternative);
  RepaintSchedule(*this, kind);
  Panel96->SetVisible(false);
}

void TForm1::CloseExtraPanel() { Panel96->SetVisible(false); }

// ---------------------------------------------------------------- page handlers

void TForm1::StringGridSelectCell(TObject* Sender, int ACol, int, bool&) {
  if (Task > TASK_FL) return;
  auto* grid = dynamic_cast<TStringGrid*>(Sender);
  if (!grid || grid->Tag() < 1 || grid->Tag() > 3) return;
  Global.DetailVariant = grid->Tag() - 1;
  Global.DetailAlternative = ACol - 2;
}

void TForm1::OnDrawCell(TObject* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState) {
  if (!IsScheduleGrid(Sender)) return;
  auto& grid = *static_cast<TStringGrid*>(Sender);
  TCanvas& canvas = *grid.Canvas();
  const TColor font = canvas.Font.Color, brush = canvas.Brush.Color;
  const String text = grid.Cells(ACol, ARow);
  if (ACol == 0 || ARow == 0) {
    canvas.Font.Style = fsBold;
    canvas.TextRect(Rect, TextAlignX(canvas, text, 1, Rect), Rect.top(), text);
  } else {
    const int row = ScheduleRowOfGridRow(*this, ARow);
    if (row >= 0 && row < SCHEDULE_ROWS && ScheduleBlock(Task, KindOfGrid(grid))[Global.Variant][row].UserSet == 1) {
      canvas.Font.Color = clMaroon;
      canvas.Brush.Color = clMoneyGreen;
      canvas.Font.Style = fsBold;
    }
    canvas.FillRect(Rect);
    canvas.TextRect(Rect, TextAlignX(canvas, text, 2, Rect), Rect.top(), text);
  }
  canvas.Font.Color = font;
  canvas.Font.Style = 0;
  canvas.Brush.Color = brush;
}

void TForm1::StringGridMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
  if (!IsScheduleGrid(Sender)) return;
  const TGridRect selection = static_cast<TStringGrid*>(Sender)->Selection();
  SelectionCount = selection.Bottom - selection.Top;
  SelectionTop = selection.Top;
}

void TForm1::PageControl1Change(TObject*) {
  if (PageControl1->TabIndex() != 0) return;
  Global.ReportKind = REPKIND_OVERVIEW;
  for (TEdit* e : {Edit33, Edit34, Edit35, Edit39, Edit40, Edit41}) e->SetText("");
  CResetScheduleGrid(*this, SCHEDKIND_PAYMENTS);
  CResetScheduleGrid(*this, SCHEDKIND_PRINCIPAL);
  TabSheet2->SetTabVisible(false);
  ShowFileButtons(1);
}

void TForm1::PageControl2Change(TObject*) {
  const int v = PageControl2->TabIndex();
  Global.Variant = v;
  UpdateVariantButtons(v);
  for (TEdit* e : {Edit54, Edit76, Edit77}) ShowVatDeferralRow(e);
  Panel107->SetCaption(PageControl2->ActivePage()->Caption());
  ShowVatPaymentControls(*this);
  GUIMAN& r = *InputRegistry;
  const String period = r.GetText("Perioda", v), currency = r.GetText("Ms", INPUTGROUP_COMMON);
  const String vatInstalment = r.GetText("CsplDph", v), unit = r.GetText("NajJ", INPUTGROUP_COMMON);
  CSetupVariantGrid(*this, Task, v, VariantGrids[v], period, currency, vatInstalment, unit);
  CVariant(*this, v);
}

void TForm1::PageControl3Change(TObject*) {
  const int k = PageControl3->TabIndex();
  if (k != SCHEDKIND_PAYMENTS && k != SCHEDKIND_PRINCIPAL) return;
  CRebuildSchedule(*this, k, Global.Variant, Global.Alternative);
  RepaintSchedule(*this, k);
  Global.ScheduleKind = k;
}

void TForm1::PageControl4Change(TObject*) { UpdateInputTabIcon(PageControl4->TabIndex()); }

void TForm1::UpDown1Click(TObject*, TUDBtnType) {
  // The hidden sub-tab's schedule is checked as well; its sub-tab says why
  // when it is opened. The open one is built last: the summary's VAT total
  // and the printed detail are those of the schedule on screen.
  const int open = PageControl3->TabIndex();
  const int last = open == SCHEDKIND_PRINCIPAL ? SCHEDKIND_PRINCIPAL : SCHEDKIND_PAYMENTS;
  for (int kind : {1 - last, last}) CRebuildSchedule(*this, kind, Global.Variant, Global.Alternative, kind == open);
  Panel42->SetCaption(Edit47->Text());
}

// ---------------------------------------------------------------- the popup commands

void TForm1::AddClick(TObject*) {
  TakeSelection(*this);
  Global.ExtraCount = 0;
  if (!RangeWithinInstalments(*this, EditedSchedule(*this).last)) {
    Warn(kCannotAdd);
    return;
  }
  Panel96->SetVisible(true);
  Edit36->SetText("");
  Edit36->SetFocus();
}

void TForm1::DelClick(TObject*) {
  TakeSelection(*this);
  const EDITED_SCHEDULE s = EditedSchedule(*this);
  const int first = std::max(ExtraFirst, 0), last = std::min(ExtraFirst + SelectionCount, SCHEDULE_ROWS - 1);
  int found = 0;
  for (int r = first; r <= last; ++r)
    if (s.rows[r].UserSet != 0) ++found;
  if (found == 0) {
    Warn("Na zvoleném rozsahu není mimořádná splátka");
    return;
  }
  for (int r = first; r <= last; ++r) s.rows[r].UserSet = 0;
  Global.ExtrasChanged = 1;
  CRebuildSchedule(*this, s.kind, Global.Variant, Global.Alternative);
  RepaintSchedule(*this, s.kind);
}

void TForm1::CopyClick(TObject*) {
  std::fill(std::begin(CopyBuffer), std::end(CopyBuffer), D_EXTRACOPY());
  TakeSelection(*this);
  const EDITED_SCHEDULE s = EditedSchedule(*this);
  if (!RangeWithinInstalments(*this, s.last)) {
    Warn("Tento výběr nelze kopírovat");
    return;
  }
  const int first = ExtraFirst, last = ExtraFirst + SelectionCount;
  if (std::none_of(s.rows + first, s.rows + last + 1, [](const SPLJ& row) { return row.UserSet != 0; })) {
    Warn("Na zvoleném rozsahu není mimořádná splátka");
    return;
  }
  for (int r = first; r <= last; ++r) {
    D_EXTRACOPY& entry = CopyBuffer[r - first];
    entry.Present = 1;
    if (s.rows[r].UserSet == 0) continue;
    entry.UserSet = 1;
    entry.UserAmount = s.rows[r].UserAmount;
    entry.Total = s.rows[r].Total;
  }
}

void TForm1::PasteClick(TObject*) {
  TakeSelection(*this);
  const EDITED_SCHEDULE s = EditedSchedule(*this);
  // Payments land on instalment rows only; the opening row takes none.
  if (ExtraFirst < 1 || ExtraFirst > s.last) {
    Warn("Obsah nelze vložit");
    return;
  }
  std::fill(std::begin(PasteUndo), std::end(PasteUndo), D_EXTRACOPY());
  // The copied entries that land on instalment rows: every one up to the last instalment.
  auto pasted = [&](int i) { return i < SCHEDULE_ROWS && ExtraFirst + i <= s.last && CopyBuffer[i].Present == 1; };
  TStringGrid* grid = ScheduleGrids[s.kind];
  const int amountColumn = s.kind == SCHEDKIND_PAYMENTS ? 5 : 2;
  for (int i = 0; pasted(i); ++i) {
    SPLJ& row = s.rows[ExtraFirst + i];
    PasteUndo[i] = {0, row.UserSet, row.UserAmount, row.Total};
    const D_EXTRACOPY& entry = CopyBuffer[i];
    if (entry.UserSet == 0) continue;
    row.UserSet = 1;
    row.UserAmount = entry.UserAmount;
    row.Total = entry.Total;
    grid->SetCell(amountColumn, Task == TASK_FL ? ExtraFirst + i : ExtraFirst + i + 1, Amount(entry.UserAmount));
  }
  int run = 0;
  while (run < SCHEDULE_ROWS && CopyBuffer[run].Present == 1) ++run;
  Global.ExtraCount = run > 0 ? run - 1 : 0;
  // A refusal has told the user why: the rebuild of the rows put back says nothing more.
  const bool accepted = CExtraPayments(*this, s.kind) != 0;
  if (!accepted) {
    for (int i = 0; pasted(i); ++i) {
      SPLJ& row = s.rows[ExtraFirst + i];
      row.UserSet = PasteUndo[i].UserSet;
      row.UserAmount = PasteUndo[i].UserAmount;
      row.Total = PasteUndo[i].Total;
    }
  }
  if (s.kind == SCHEDKIND_PAYMENTS) Global.ExtrasChanged = 1;
  CSchedule(*this, s.kind, Global.Variant, Global.Alternative, accepted);
  RepaintSchedule(*this, s.kind);
}
