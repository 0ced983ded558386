#include "reports/printparts.h"

#include "model/glob.h"
#include "platform/report/components.h"
#include "platform/report/project.h"
#include "reports/print.h"
#include "ui/main.h"
#include "util/convf.h"
#include "util/dtfce.h"
#include "util/objgui.h"

#include <cmath>

// ------------------------------------------------------------------ sheet

ReportSheet::ReportSheet(TForm1& form, int projectIndex)
    : form_(form), projectIndex_(projectIndex), project_(form.ReportProjects[projectIndex]), inputs_(*form.InputRegistry) {}

TReportComponent* ReportSheet::Find(const String& name) const {
  return FindReportComponent(form_, project_, "Page1." + name);
}

void ReportSheet::SetText(const String& name, const String& text) const {
  if (auto* t = dynamic_cast<TReportText*>(Find(name))) t->SetText(text);
}

void ReportSheet::Hide(const String& name) const {
  if (TReportComponent* c = Find(name)) c->Hide();
}

void ReportSheet::Param(const String& name, const String& value) const { project_->SetParam(name, value); }

String ReportSheet::Text(const String& key, int group) const { return inputs_.GetText(key, group); }
String ReportSheet::Common(const String& key) const { return Text(key, INPUTGROUP_COMMON); }
int ReportSheet::Number(const String& key, int group) const { return WholeInRange(Value(key, group)); }
int ReportSheet::CommonNumber(const String& key) const { return Number(key, INPUTGROUP_COMMON); }
double ReportSheet::Value(const String& key, int group) const { return inputs_.GetNumber(key, group); }

String Amount(double value) { return FormatNumber("%.2lf", 1, value); }

String MasterText(const String* table, int item) {
  return item >= 0 && item < MASTER_TEXT_ENTRIES ? table[item] : String();
}

// ---------------------------------------------------------------- heading

void FillProviderParams(const ReportSheet& sheet, const HeadingNames& names) {
  TForm1& f = sheet.Form();
  sheet.SetText(names.date, Global.PrintDate);
  sheet.SetText("Text21", "Poskytovatel:");
  const int n = sheet.CommonNumber("Posky");
  sheet.Param("BA1", sheet.Common("Posky"));
  sheet.Param("BA2", MasterText(f.ProviderStreet, n) + " , " + MasterText(f.ProviderPostcode, n) + " " +
                         MasterText(f.ProviderTown, n));
  sheet.Param("BA3", "IČ: " + MasterText(f.ProviderId, n) + ", tel.: " + MasterText(f.ProviderPhone, n));
  sheet.Param("BA4", "email: " + MasterText(f.ProviderEmail, n));
}

void FillProcessorParams(const ReportSheet& sheet) {
  TForm1& f = sheet.Form();
  sheet.SetText("Text22", "Zpracoval:");
  const int m = sheet.CommonNumber("Zprc");
  sheet.Param("DO3", sheet.Common("Zprc") + ", tel: " + MasterText(f.ProcessorPhone, m));
  sheet.Param("DO4", "email: " + MasterText(f.ProcessorEmail, m));
}

namespace {

String SubjectText(const ReportSheet& sheet) {
  const String subject = sheet.Common("Predmet");
  return subject.isEmpty() ? String("nespecifikováno") : subject;
}

// An input's text followed by a blank and a currency input's text.
String WithCurrency(const ReportSheet& sheet, const String& text, const char* currency) {
  return text + " " + sheet.Common(currency);
}

}  // namespace

void FillSubjectParams(const ReportSheet& sheet, bool withDepreciationGroup) {
  sheet.SetText("Text16", "Název předmětu :");
  sheet.Param("SH1", SubjectText(sheet));
  if (withDepreciationGroup) {
    sheet.SetText("Text25", "Odpisová skupina :");
    sheet.Param("SH2", sheet.Common("Odpis"));
  }
  sheet.SetText("Text26", "Pořizovací cena bez DPH :");
  sheet.Param("SH3", WithCurrency(sheet, sheet.Common("PcMs"), "Ms"));
  sheet.SetText("Text35", "DPH :");
  sheet.Param("SH61", sheet.Form().PriceVatText);
  const double vat = sheet.Value("PcMsDph", INPUTGROUP_COMMON) - sheet.Value("PcMs", INPUTGROUP_COMMON);
  sheet.Param("SH4", WithCurrency(sheet, Amount(vat), "Ms"));
  sheet.SetText("Text41", "Pořizovací cena včetně DPH :");
  sheet.Param("SH5", WithCurrency(sheet, sheet.Common("PcMsDph"), "Ms"));
}

namespace {

// The purchase is in the repayment currency at the same amount, however the
// two price fields happen to write it ("850 000" and "850 000,00").
bool PurchaseIsRepaymentPrice(const ReportSheet& sheet) {
  return sheet.Common("Mp") == sheet.Common("Ms") &&
         sheet.Value("PcMp", INPUTGROUP_COMMON) == sheet.Value("PcMs", INPUTGROUP_COMMON);
}

}  // namespace

bool FillPurchasePriceParams(const ReportSheet& sheet, const HeadingNames& names) {
  if (PurchaseIsRepaymentPrice(sheet)) {
    sheet.Hide("Section9");
    return false;
  }
  sheet.SetText("Text42", "Kurz :");
  sheet.Param("SH60", sheet.Form().Panel29->Caption());
  sheet.SetText(names.priceCaption, "Pořizovací cena bez DPH :");
  sheet.Param("SH33", WithCurrency(sheet, sheet.Common("PcMp"), "Mp"));
  sheet.SetText(names.vatCaption, "DPH :");
  sheet.Param("SH61", sheet.Form().PriceVatText);
  const double vat = sheet.Value("PcMpDph", INPUTGROUP_COMMON) - sheet.Value("PcMp", INPUTGROUP_COMMON);
  sheet.Param("SH44", WithCurrency(sheet, Amount(vat), "Mp"));
  sheet.SetText("Text36", "Pořizovací cena včetně DPH :");
  sheet.Param("SH55", WithCurrency(sheet, sheet.Common("PcMpDph"), "Mp"));
  return true;
}

// ------------------------------------------------------------ terms, fee

void FillVariantTermsParams(const ReportSheet& sheet, int variant, const TermLine* lines, int count) {
  const int v = variant - 1;
  for (int i = 0; i < count; ++i) {
    const TermLine& l = lines[i];
    sheet.SetText(l.caption[v], l.captionText);
    if (l.unit[v]) sheet.SetText(l.unit[v], "měsíců");
    const String value = sheet.Text(l.input, v);
    sheet.Param(l.param[v], l.withCurrency ? WithCurrency(sheet, value, "Ms") : value);
  }
  const char* const typeParams[3] = {"T1", "T2", "T3"};
  sheet.Param(typeParams[v], InstalmentTypeLine(sheet, v));
}

String InstalmentTypeLine(const ReportSheet& sheet, int group) {
  TForm1& f = sheet.Form();
  const String refRate = MasterText(f.RefRateTexts, sheet.Number("RefSaz", group));
  String swap = sheet.Common("Swap");
  if (!refRate.contains("SWAP", Qt::CaseSensitive)) swap.clear();
  if (!swap.isEmpty()) swap += "%";
  return MasterText(f.InstalmentTypeTexts, sheet.Number("TypSpl", group)) + " Ref. sazba: " + refRate + " " + swap;
}

void FillProgrammeLines(const ReportSheet& sheet, bool subsidy, const String& none) {
  if (!subsidy) {
    sheet.Param("PRG1", none);
    sheet.Param("PRG2", String());
    return;
  }
  // A long description goes on in the second line between two words.
  String first, rest;
  SplitLine(MasterText(sheet.Form().ProgrammeTexts, sheet.CommonNumber("ProG")), first, rest, 128);
  sheet.Param("PRG1", first);
  sheet.Param("PRG2", rest);
}

void FillSubsidyParams(const ReportSheet& sheet) {
  FillProgrammeLines(sheet, sheet.CommonNumber("DotYN") != 0, "Není uplatněn žádný dotační program");
}

void FillCollateralAndInsuranceParams(const ReportSheet& sheet) {
  TForm1& f = sheet.Form();
  BuildCollateralLines(f, *f.CheckListBox1);
  for (int i = 0; i < 3; ++i) sheet.Param("ZJ" + String::number(i), Global.CollateralLines[i]);
  BuildInsuranceLines(f);
  for (int i = 0; i < 4; ++i) sheet.Param("PJ" + String::number(i + 1), Global.InsuranceLines[i]);
}

void FillFeeParams(const ReportSheet& sheet) {
  sheet.SetText("Text40", "Zpracovatelský poplatek:  ");
  String fee = sheet.Common("Popl");
  if (fee.isEmpty()) fee = "0";
  sheet.Param("PO", WithCurrency(sheet, fee, "Ms") + " + " + sheet.Form().FeeVatText + " DPH");
  FillCollateralAndInsuranceParams(sheet);
}

void FillDetailFeeParam(const ReportSheet& sheet) {
  sheet.Param("PO", sheet.Value("Popl", INPUTGROUP_COMMON) != 0.0
                        ? WithCurrency(sheet, sheet.Common("Popl"), "Ms") + " + " + sheet.Form().FeeVatText + " DPH"
                        : String("Není uplatněn"));
}

bool HasInsurance(const ReportSheet& sheet) {
  return sheet.CommonNumber("ZPoj") != 0 || sheet.CommonNumber("SPoj") != 0;
}

bool InstalmentsCarryVat(const ReportSheet& sheet) {
  const int k = sheet.Number("DphSpl", Global.Variant);
  return k >= 0 && k < 10 && sheet.Form().VatRates[k] != 0.0;
}

// -------------------------------------------------------- overview tables

namespace {

// The cell frame and text of each slot of the three variant tables.
struct BandCell {
  const char* rect;
  const char* text;
};
const char* const kBands[3] = {"DataBand1", "DataBand2", "DataBand3"};
const BandCell kBandCells[3][7] = {
    {{"Rectangle1", "DataText1"}, {"Rectangle3", "DataText3"}, {"Rectangle4", "DataText4"},
     {"Rectangle2", "DataText5"}, {"Rectangle5", "DataText6"}, {"Rectangle6", "DataText7"},
     {"Rectangle7", "DataText8"}},
    {{"Rectangle8", "DataText10"}, {"Rectangle9", "DataText11"}, {"Rectangle10", "DataText16"},
     {"Rectangle11", "DataText17"}, {"Rectangle12", "DataText18"}, {"Rectangle13", "DataText19"},
     {"Rectangle14", "DataText20"}},
    {{"Rectangle15", "DataText22"}, {"Rectangle16", "DataText23"}, {"Rectangle17", "DataText24"},
     {"Rectangle18", "DataText25"}, {"Rectangle19", "DataText26"}, {"Rectangle20", "DataText27"},
     {"Rectangle21", "DataText28"}},
};

PBaH* BandTable(TForm1& f, int v) {
  PBaH* const tables[3] = {f.BandColumns1, f.BandColumns2, f.BandColumns3};
  return tables[v];
}

void CountVariantAlternatives(TForm1& f, int counts[3]) {
  TStringGrid* const grids[3] = {f.StringGrid4, f.StringGrid5, f.StringGrid6};
  for (int v = 0; v < 3; ++v) counts[v] = CountAlternatives(f, grids[v]);
}

}  // namespace

void SetupBandColumns(const ReportSheet& sheet, int variant) {
  const int v = variant - 1;
  PBaH* columns = BandTable(sheet.Form(), v);
  for (int s = 0; s < 7; ++s) {
    columns[s].CellRect = sheet.Find(kBandCells[v][s].rect);
    columns[s].CellText = sheet.Find(kBandCells[v][s].text);
  }
  const double h = Global.PrintRowHeights[sheet.Task()][v];
  for (int s = 0; s < 7; ++s) {
    columns[s].Band = sheet.Find(kBands[v]);
    if (columns[s].Band) columns[s].Band->SetHeight(h);
    if (columns[s].CellRect) {
      columns[s].CellRect->SetTop(0);
      columns[s].CellRect->SetHeight(h);
    }
  }
}

void ArrangeOverviewSections(const ReportSheet& sheet) {
  int n[3];
  CountVariantAlternatives(sheet.Form(), n);
  TReportComponent* region[3];
  TReportComponent* terms[3];
  for (int v = 0; v < 3; ++v) {
    region[v] = sheet.Find("Region" + String::number(v + 1));
    terms[v] = sheet.Find("Section" + String::number(6 - v));
  }
  TReportComponent* section3 = sheet.Find("Section3");
  TReportComponent* section2 = sheet.Find("Section2");
  for (TReportComponent* c : region) if (!c) return;
  for (TReportComponent* c : terms) if (!c) return;
  if (!section3 || !section2) return;
  // The blocks after an empty variant move up into its place, one step at a time.
  auto closeUp = [&](int empty) {
    region[empty]->Hide();
    terms[empty]->Hide();
    section3->SetTop(terms[2]->Top());
    section2->SetTop(section3->Top() + section3->Height() + MmToInch(2.0));
    for (int v = 2; v > empty; --v) {
      region[v]->SetTop(region[v - 1]->Top());
      terms[v]->SetTop(terms[v - 1]->Top());
    }
  };
  for (int v = 0; v < 3; ++v)
    if (n[v] == 0) closeUp(v);
}

void HideEmptyAlternativeColumns(const ReportSheet& sheet) {
  int n[3];
  CountVariantAlternatives(sheet.Form(), n);
  for (int v = 0; v < 3; ++v)
    if (n[v] >= 1 && n[v] <= 4)
      for (int s = n[v] + 2; s <= 6; ++s) ShowReportColumn(sheet.Form(), BandTable(sheet.Form(), v), s, 0);
}

// --------------------------------------------------------- schedule table

void BindScheduleSlot(const ReportSheet& sheet, int index, const ScheduleSlot& slot) {
  PBaH& p = sheet.Form().ScheduleColumns[index];
  p.Code = slot.code;
  p.Band = nullptr;
  p.HeaderRect = sheet.Find(slot.headerRect);
  p.HeaderText1 = sheet.Find(slot.headerText1);
  p.HeaderText2 = slot.headerText2 ? sheet.Find(slot.headerText2) : nullptr;
  p.CellRect = sheet.Find(slot.cellRect);
  p.CellText = sheet.Find(slot.cellText);
  if (p.HeaderRect && p.CellRect) {
    p.CellRect->SetLeft(p.HeaderRect->Left());
    p.CellRect->SetWidth(p.HeaderRect->Width());
  }
}

// --------------------------------------------------------------- overview

const TermLine kLeaseTermLines[6] = {
    {{"Text8", "Text4", "Text27"}, "Doba splácení :", {"Text10", "Text6", "Text29"}, {"H11", "H21", "H31"}, "DobaSpl", false},
    {{"Text9", "Text5", "Text28"}, "Doba leasingu :", {"Text11", "Text7", "Text30"}, {"H12", "H22", "H32"}, "DobaPr", false},
    {{"Text12", "Text17", "Text31"}, "Počet splátek :", {}, {"H13", "H23", "H33"}, "NumSpl", false},
    {{"Text13", "Text18", "Text32"}, "Perioda splátek :", {}, {"H14", "H24", "H34"}, "Perioda", false},
    {{"Text14", "Text19", "Text33"}, "Prodejní cena :", {}, {"H15", "H25", "H35"}, "ProdH", true},
    {{"Text15", "Text20", "Text34"}, "Splácení :", {}, {"H17", "H27", "H37"}, "PrPo", false},
};

void FillOverview(const ReportSheet& sheet, const OverviewTraits& traits) {
  FillProviderParams(sheet, traits.heading);
  FillProcessorParams(sheet);
  FillSubjectParams(sheet, traits.depreciationGroup);
  if (FillPurchasePriceParams(sheet, traits.heading) && traits.leaseStart) {
    const TDateTime handover = sheet.Form().DateTimePicker1->Date();
    sheet.Param("OL1", "Předpokládaný začátek leasingu = termín předání předmětu leasingu klientovi do užívání : " +
                           DatePartText("M", handover) + " " + DatePartText("R", handover));
  }
  for (int v = 1; v <= 3; ++v) FillVariantTermsParams(sheet, v, traits.terms, traits.termCount);
  if (traits.subsidy) FillSubsidyParams(sheet);
  FillFeeParams(sheet);
  FillAgreementParams(sheet.Form(), sheet.Project());
  for (int v = 1; v <= 3; ++v) SetupBandColumns(sheet, v);
  ArrangeOverviewSections(sheet);
  HideEmptyAlternativeColumns(sheet);
}

// ----------------------------------------------------------------- detail

String WithCurrency(const ReportSheet& sheet, const String& text) { return WithCurrency(sheet, text, "Ms"); }

String AmountText(const ReportSheet& sheet, double value) { return WithCurrency(sheet, Amount(value), "Ms"); }

void FillDetailSummaryHead(const ReportSheet& sheet, bool withDepreciationGroup) {
  sheet.SetText("Text16", "Název předmětu :");
  sheet.Param("SH1", SubjectText(sheet));
  if (withDepreciationGroup) {
    sheet.SetText("Text29", "Odpisová skupina :");
    sheet.Param("SH2", sheet.Common("Odpis"));
  }
  sheet.SetText("Text26", "Pořizovací cena bez DPH :");
  sheet.Param("SH3", WithCurrency(sheet, sheet.Common("PcMs"), "Ms"));
  sheet.SetText("Text35", "DPH :");
  sheet.Param("SH4", AmountText(sheet, sheet.Value("PcMsDph", INPUTGROUP_COMMON) - sheet.Value("PcMs", INPUTGROUP_COMMON)));
  sheet.SetText("Text41", "Pořizovací cena včetně DPH :");
  sheet.Param("SH5", WithCurrency(sheet, sheet.Common("PcMsDph"), "Ms"));
}

const D_ALTERNATIVE& PrintedAlternative(const ReportSheet& sheet) {
  return sheet.Form().Alternatives[sheet.Task()][Global.Variant][Global.Alternative];
}
