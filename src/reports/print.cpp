#include "reports/print.h"

#include "model/glob.h"
#include "model/pseting.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/graphics.h"
#include "platform/gui/grids.h"
#include "platform/gui/strings.h"
#include "platform/report/components.h"
#include "platform/report/project.h"
#include "reports/dm.h"
#include "reports/printparts.h"
#include "ui/main.h"
#include "util/convf.h"
#include "util/idfile.h"
#include "util/objgui.h"

#include <cmath>
#include <memory>

namespace {

int Whole(double value) { return WholeInRange(value); }

// A schedule that could not be built is refused with the reason it was not
// shown for, rather than printed from the rows the failed build left.
bool ScheduleCanBePrinted() {
  const int shown = Global.ScheduleKind == SCHEDKIND_PRINCIPAL ? SCHEDKIND_PRINCIPAL : SCHEDKIND_PAYMENTS;
  if (Global.ScheduleFaults[shown].isEmpty()) return true;
  MessageDlg(Global.ScheduleFaults[shown], mtWarning, mbOK);
  return false;
}

}  // namespace

// ------------------------------------------------------------- dispatcher

void PrintReport(TForm1& form, int task, int variant, int kind) {
  if (kind == REPKIND_DETAIL && !ScheduleCanBePrinted()) return;
  if (!DataModule1) return;
  DataModule1->Task = task;
  DataModule1->ReportKind = kind;
  using Entry = void (*)(TForm1&, int, int, int);
  static const Entry kEntries[TASK_COUNT][2] = {
      {PrintOverviewFL, PrintDetailFL}, {PrintOverviewOL, PrintDetailOL}, {PrintOverviewUV, PrintDetailUV}};
  if (task < 0 || task >= TASK_COUNT || kind < 0 || kind > 1) return;
  if (task == TASK_FL && kind == REPKIND_DETAIL) {
    DataModule1->VatPaymentMode = Whole(form.InputRegistry->GetNumber("DphFl", variant));
    if (DataModule1->VatPaymentMode != 0 && DataModule1->VatPaymentMode != 1) return;
  }
  kEntries[task][kind](form, task, variant, kind);
}

// ------------------------------------------------------------ report frame

TReportComponent* FindReportComponent(TForm1&, TReportProject* project, const String& name) {
  TReportComponent* c = project->ProjMan()->FindComponent(name);
  // The layouts are files beside the program; one that lost a component
  // still prints, without what the component would have shown.
  if (!c) ShowMessage("Sestava " + project->ProjectFile() + " nemá komponentu " + name + ".");
  return c;
}

int CountAlternatives(TForm1&, TStringGrid* grid) {
  int count = 0;
  for (int c = 2; c < grid->ColCount(); ++c)
    if (!grid->Cells(c, 2).isEmpty()) ++count;
  return count;
}

void CopyLogoToReport(TForm1&, TImage& image, TReportComponent* component) {
  // A picture component that the layout lacks was reported when it was looked up.
  if (image.Picture().Empty() || !component) return;
  // The bitmap goes to the picture directly: the user's clipboard is not
  // the print's to use.
  if (auto* picture = dynamic_cast<TReportBitmap*>(component)) picture->SetImage(image.Picture().Image());
  else ShowMessage("Komponenta " + component->Name() + " sestavy není obrázek; logo se netiskne.");
}

namespace {

// Opens the project with "Report1" selected; a layout that cannot be read
// is reported by the engine's own message and prints nothing.
bool OpenProject(TReportProject* project) {
  try {
    project->Open();
    project->SelectReport("Report1");
    return true;
  } catch (const Exception& e) {
    project->Close();
    Application()->ShowException(e);
    return false;
  }
}

void ExecuteWithLogos(const ReportSheet& sheet) {
  TForm1& f = sheet.Form();
  TReportComponent* left = sheet.Find("Bitmap1");
  TReportComponent* right = sheet.Find("Bitmap2");
  CopyLogoToReport(f, *f.Image3, left);
  CopyLogoToReport(f, *f.Image2, right);
  try {
    sheet.Project()->Execute();
  } catch (const Exception& e) {
    Application()->ShowException(e);
  }
  sheet.Project()->Close();
}

}  // namespace

void PrintOverview(TForm1& form, int task, int kind, int projectIndex, ReportFiller fill) {
  PreparePrintGrids(form, task, kind);
  TStringGrid* const grids[3] = {form.StringGrid4, form.StringGrid5, form.StringGrid6};
  for (int i = 0; i < 3; ++i) DataModule1->PrintGrids[i] = grids[i];
  int computed = 0;
  for (TStringGrid* g : grids) computed += CountAlternatives(form, g);
  if (computed == 0) {
    MessageDlg("Není co tisknout !", mtWarning, mbOK);
    return;
  }
  if (!OpenProject(form.ReportProjects[projectIndex])) return;
  const ReportSheet sheet(form, projectIndex);
  fill(sheet, Global.Variant);
  ExecuteWithLogos(sheet);
}

void PrintDetail(TForm1& form, int task, int variant, int kind, int projectIndex, ReportFiller fill) {
  PreparePrintGrids(form, task, kind);
  DataModule1->PrintGrids[0] = form.StringGrid4;
  if (!OpenProject(form.ReportProjects[projectIndex])) return;
  const ReportSheet sheet(form, projectIndex);
  fill(sheet, variant);
  ExecuteWithLogos(sheet);
}

// ------------------------------------------------------------- print grids

namespace {

String VatRateText(TForm1& form, const String& key, int group) {
  const int i = Whole(form.InputRegistry->GetNumber(key, group));
  const double rate = i >= 0 && i < 10 ? form.VatRates[i] : 0.0;
  return FormatNumber("%.2lf", 1, rate) + "%";
}

const char* const kUncomputable = "Nepočitatelné";

bool IsResult(const String& cell) { return !cell.isEmpty() && cell != kUncomputable; }

String DownPaymentCaption(TForm1& form, int task) {
  if (task == TASK_FL) return "Nultá splátka z pořizovací ceny";
  if (task == TASK_OL) return "Akontace";
  return Whole(form.InputRegistry->GetNumber("PcMsC", INPUTGROUP_COMMON)) == 1 ? "Vlastní zdroje z PC bez DPH"
                                                                                : "Vlastní zdroje z PC včetně DPH";
}

void FillOverviewGrid(TForm1& form, int task, int v, TStringGrid& P, const TStringGrid& G, int clientRateRow) {
  GUIMAN& r = *form.InputRegistry;
  const int m = Global.AmountMode[task][v];
  P.SetColCount(G.ColCount());
  P.ClearCells();
  if (task == TASK_UV || m == 0 || m == 1) P.SetCell(0, 0, DownPaymentCaption(form, task));
  // The client rate of an alternative without a down payment stays off the
  // print, so that the rate row packs like the down-payment row; the window
  // keeps showing it.
  bool printsRate[ALTERNATIVE_COUNT] = {true, true, true, true, true};
  if (m == 0) {
    P.SetCell(1, 0, "%");
    int c = 1;
    for (int n = 0; n < ALTERNATIVE_COUNT; ++n) {
      const String downPayment = r.GetTextAt(v, 1, n);
      printsRate[n] = !downPayment.isEmpty();
      if (printsRate[n]) P.SetCell(++c, 0, downPayment);
    }
  } else if (m == 1) {
    P.SetCell(1, 0, "~%");
    for (int n = 0; n < ALTERNATIVE_COUNT; ++n)
      P.SetCell(n + 2, 0, FormatNumber("%.2lf", 1, form.Alternatives[task][v][n].DownPaymentPercent));
  }
  // The computed alternatives move left over the uncomputed ones; the label
  // and unit columns stay where they are.
  int skipped = 0;
  for (int i = 0; i < G.ColCount(); ++i) {
    if (i >= 2 && !IsResult(G.Cells(i, 0))) ++skipped;
    for (int row = 0; row < G.RowCount(); ++row)
      if (IsResult(G.Cells(i, row)) && row + 1 < P.RowCount()) P.SetCell(i - skipped, row + 1, G.Cells(i, row));
  }
  if (clientRateRow == 1) {
    const int last = P.RowCount() - 1;
    P.SetCell(0, last, "Úroková sazba");
    P.SetCell(1, last, "%");
    int c = 1;
    for (int n = 0; n < ALTERNATIVE_COUNT; ++n) {
      const String rate = printsRate[n] ? r.GetTextAt(v, 3, n) : String();
      if (!rate.isEmpty()) P.SetCell(++c, last, rate);
    }
  }
}

// The schedule grid's first two columns change places in the print.
int ScheduleColumn(int printColumn) { return printColumn == 0 ? 1 : printColumn == 1 ? 0 : printColumn; }

void FillDetailGrid(TForm1& form, int task) {
  if (task == TASK_FL) {
    const int mode = Whole(form.InputRegistry->GetNumber("DphFl", Global.Variant));
    if (mode != 0 && mode != 1) return;
  }
  const TStringGrid& S = Global.ScheduleKind == 0 ? *form.StringGrid12 : *form.StringGrid11;
  TStringGrid& P = *form.StringGrid4;
  if (task == TASK_UV)
    for (int i = 0; i < S.ColCount() && i < 15; ++i) form.ScheduleHeaderTexts[i] = S.Cells(ScheduleColumn(i), 0);
  P.SetRowCount(S.RowCount());
  P.SetColCount(S.ColCount());
  P.ClearCells();
  for (int i = 0; i < S.ColCount(); ++i)
    for (int j = 1; j < S.RowCount(); ++j) P.SetCell(i, j - 1, S.Cells(ScheduleColumn(i), j));
  P.SetRowCount(S.RowCount() - 1);
}

}  // namespace

void PreparePrintGrids(TForm1& form, int task, int kind) {
  form.PriceVatText = VatRateText(form, "DphPc", INPUTGROUP_COMMON);
  form.FeeVatText = VatRateText(form, "PoplDph", INPUTGROUP_COMMON);
  // Variants 2 and 3 have no choice of their own: their boxes mirror variant 1's.
  form.SellingPriceVatText = VatRateText(form, "ProdHDph", INPUTGROUP_VARIANT1);
  if (task < 0 || task >= TASK_COUNT) return;
  if (kind == REPKIND_OVERVIEW) {
    const int f = Whole(form.InputRegistry->GetNumber("FixSpl", INPUTGROUP_COMMON));
    TStringGrid* const print[3] = {form.StringGrid4, form.StringGrid5, form.StringGrid6};
    TStringGrid* const shown[3] = {form.StringGrid1, form.StringGrid2, form.StringGrid3};
    for (int v = 0; v < 3; ++v) print[v]->SetRowCount(CountPrintRows(form, shown[v], f));
    for (int v = 0; v < 3; ++v) FillOverviewGrid(form, task, v, *print[v], *shown[v], f);
  } else if (kind == REPKIND_DETAIL) {
    FillDetailGrid(form, task);
  }
}

int CountPrintRows(TForm1& form, TStringGrid* grid, int clientRateRow) {
  // Every row up to the last that holds a label or a result, so that no
  // figure the window shows is left off the print.
  int k = 0;
  for (int row = 0; row < grid->RowCount(); ++row)
    for (int c = 0; c < grid->ColCount(); ++c)
      if (c != 1 && IsResult(grid->Cells(c, row))) k = row + 1;
  const int n = k + 1 + (clientRateRow != 0 ? 1 : 0);
  const double mm = n <= 10 ? 4.0 : n <= 12 ? 3.8 : 3.5;
  const int v = grid->Tag() - 1;
  if (v >= 0 && v < 3 && form.Task >= 0 && form.Task < TASK_COUNT) Global.PrintRowHeights[form.Task][v] = MmToInch(mm);
  return n;
}

// ------------------------------------------------------------ column slots

void PlaceColumnTexts(TForm1& form, int i) {
  PBaH& s = form.ScheduleColumns[i];
  if (!s.HeaderRect) return;
  const double left = s.HeaderRect->Left();
  const double width = s.HeaderRect->Width();
  for (TReportComponent* t : {s.HeaderText1, s.HeaderText2, s.CellText})
    if (t) {
      t->SetLeft(left + MmToInch(1.0));
      t->SetWidth(width - MmToInch(2.0));
    }
}

void ShowReportColumn(TForm1&, PBaH* columns, int i, int visible) {
  PBaH& s = columns[i];
  if (!visible) s.Code.clear();
  for (TReportComponent* c : {s.HeaderRect, s.HeaderText1, s.HeaderText2, s.CellRect, s.CellText})
    if (c) c->SetVisible(visible != 0);
}

namespace {

bool SlotVisible(const PBaH& s) { return s.HeaderRect && s.HeaderRect->Visible(); }

void SetTextOf(TReportComponent* c, const String& text) {
  if (auto* t = dynamic_cast<TReportText*>(c)) t->SetText(text);
}
String TextOf(TReportComponent* c) {
  auto* t = dynamic_cast<TReportText*>(c);
  return t ? t->Text() : String();
}

// Slot k takes the width of a frame; the frame of slot k + 1 starts at its right edge.
void Abut(TReportComponent* k, TReportComponent* next, double width) {
  k->SetWidth(width);
  next->SetLeft(k->Left() + k->Width());
}

}  // namespace

int FindReportColumn(TForm1& form, const String& code) {
  int n = -1;
  for (int i = 0; i < REPORT_COLUMN_SLOTS; ++i) {
    const PBaH& s = form.ScheduleColumns[i];
    if (!SlotVisible(s)) continue;
    ++n;
    if (s.Code == code) return n;
  }
  return -1;
}

void RemoveReportColumn(TForm1& form, const String& code) {
  PBaH* columns = form.ScheduleColumns;
  const int i = FindReportColumn(form, code);
  if (i < 0) return;
  if (i == REPORT_COLUMN_SLOTS - 1) {
    ShowReportColumn(form, columns, i, 0);
    return;
  }
  int k = i;
  while (k < REPORT_COLUMN_SLOTS - 1 && SlotVisible(columns[k + 1])) {
    PBaH& a = columns[k];
    const PBaH& b = columns[k + 1];
    a.Code = b.Code;
    SetTextOf(a.HeaderText1, TextOf(b.HeaderText1));
    if (a.HeaderText2) SetTextOf(a.HeaderText2, TextOf(b.HeaderText2));
    Abut(a.HeaderRect, b.HeaderRect, b.HeaderRect->Width());
    Abut(a.CellRect, b.CellRect, b.CellRect->Width());
    PlaceColumnTexts(form, k);
    ++k;
  }
  ShowReportColumn(form, columns, k, 0);
  // The freed width goes to the columns that stay, all but the last one.
  const double w = columns[k].HeaderRect->Width();
  int j = 0;
  while (j < REPORT_COLUMN_SLOTS - 1 && SlotVisible(columns[j])) ++j;
  if (j == 0) return;
  const double d = w / j * 0.8;
  for (int m = 0; m < REPORT_COLUMN_SLOTS - 2 && SlotVisible(columns[m + 1]); ++m) {
    Abut(columns[m].HeaderRect, columns[m + 1].HeaderRect, columns[m].HeaderRect->Width() + d);
    Abut(columns[m].CellRect, columns[m + 1].CellRect, columns[m].CellRect->Width() + d);
    PlaceColumnTexts(form, m);
    PlaceColumnTexts(form, m + 1);
  }
}

// ------------------------------------------------------------- text lines

void BuildCollateralLines(TForm1&, TCheckListBox& list) {
  String* lines = Global.CollateralLines;
  for (int i = 0; i < 4; ++i) lines[i].clear();
  const String prefix = "Zajištění: ";
  lines[0] = prefix;
  int i = 0;
  TStrings& items = list.Items();
  for (int n = 0; n < items.Count(); ++n) {
    if (!list.Checked(n)) continue;
    const String item = items[n];
    if (lines[i].length() + item.length() > 130 && ++i > 3) break;
    lines[i] += item + " | ";
  }
  if (lines[0] == prefix) lines[0] = prefix + "Nespecifikováno";
}

namespace {

// A line of more than 130 characters goes on in the next element.
void PutInsuranceLine(const String& text, String& first, String& rest) {
  first.clear();
  rest.clear();
  if (text.length() > 130) SplitLine(text, first, rest, 130);
  else first = text;
}

}  // namespace

void BuildInsuranceLines(TForm1& form) {
  GUIMAN& r = *form.InputRegistry;
  auto item = [&r](const char* key) { return Whole(r.GetNumber(key, INPUTGROUP_COMMON)); };
  const int insurer1 = item("C12");
  const String a = MasterText(form.ZRiskTexts, item("C38")) + " | " + "Typ: " +
                   MasterText(form.InsuranceTypeTexts, item("C10")) + " | " + "Pojistitel: " +
                   MasterText(form.InsurerTexts, insurer1) + " - " + MasterText(form.InsurerLimits, insurer1);
  PutInsuranceLine(a, Global.InsuranceLines[0], Global.InsuranceLines[1]);
  const String b = "Krytá rizika: " + MasterText(form.SRiskTexts, item("C11")) + " | " + "Spoluúčast: " +
                   MasterText(form.DeductibleTexts, item("C13")) + " | " + "Pojistitel: " +
                   MasterText(form.InsurerTexts, item("C39"));
  PutInsuranceLine(b, Global.InsuranceLines[2], Global.InsuranceLines[3]);
}

void ReadAgreementLines(TForm1& form, TStrings& list, const String& key, int provider) {
  auto file = std::make_unique<IDFILE>();
  form.AgreementFile = file.get();
  LoadParamFile(*file);
  list.Clear();
  const String id = key + "-" + String::number(provider + 1);
  for (int i = 0;; ++i) {
    const String v = file->GetValue(id, 0, i);
    if (v == file->ErrorText) break;
    list.Add(v);
  }
  form.AgreementFile = nullptr;
}

void FillAgreementParams(TForm1& form, TReportProject* project) {
  TStringList lines;
  const int n = Whole(form.InputRegistry->GetNumber("Posky", INPUTGROUP_COMMON));
  ReadAgreementLines(form, lines, "POSK", n);
  for (int i = 0; i < lines.Count() && i <= 5; ++i) project->SetParam("ZP" + String::number(i + 1), lines[i]);
}
