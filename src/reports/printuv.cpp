// The credit reports: the overview of the three variants and the detail of
// one alternative with its payment schedule.
#include "model/glob.h"
#include "platform/report/components.h"
#include "reports/print.h"
#include "reports/printparts.h"
#include "ui/main.h"
#include "util/convf.h"
#include "util/objgui.h"

namespace {

const HeadingNames kOverviewHeading = {"Text11", "Text23", "Text24"};
const HeadingNames kDetailHeading = {"Text6", "Text3", "Text4"};

const TermLine kCreditTermLines[4] = {
    {{"Text8", "Text4", "Text27"}, "Doba splácení :", {"Text10", "Text6", "Text29"}, {"H11", "H21", "H31"}, "DobaSpl", false},
    {{"Text12", "Text17", "Text31"}, "Počet splátek :", {}, {"H13", "H23", "H33"}, "NumSpl", false},
    {{"Text13", "Text18", "Text32"}, "Perioda splátek :", {}, {"H14", "H24", "H34"}, "Perioda", false},
    {{"Text5", "Text7", "Text9"}, "Splátka :", {}, {"SS1", "SS2", "SS3"}, "PrPo", false},
};

const OverviewTraits kOverview = {kOverviewHeading, false, false, kCreditTermLines, 4, true};

const ScheduleSlot kScheduleSlots[10] = {
    {"pc", "Rectangle9", "Text9", "Text10", "Rectangle1", "DataText1"},
    {"dt", "Rectangle10", "Text11", nullptr, "Rectangle3", "DataText3"},
    {"ji", "Rectangle11", "Text12", nullptr, "Rectangle4", "DataText4"},
    {"dn", "Rectangle12", "Text14", "Text15", "Rectangle2", "DataText5"},
    {"um", "Rectangle13", "Text17", nullptr, "Rectangle5", "DataText6"},
    {"ur", "Rectangle14", "Text18", nullptr, "Rectangle6", "DataText7"},
    {"sp", "Rectangle15", "Text23", "Text13", "Rectangle7", "DataText8"},
    {"po", "Rectangle16", "Text25", "Text32", "Rectangle8", "DataText12"},
    {"sc", "Rectangle17", "Text24", "Text20", "Rectangle18", "DataText14"},
    {"pd", "Rectangle19", "Text27", "Text31", "Rectangle20", "DataText39"},
};

void FillOverviewUV(const ReportSheet& sheet, int) { FillOverview(sheet, kOverview); }

// The own-funds lines by the down-payment mode: 0 to 3 the item of "UvZ"
// (with or without the VAT paid from own funds, a share of the price
// without or with VAT), plus 4 when the down payments are amounts.
void FillOwnFundsLabels(const ReportSheet& sheet, const D_ALTERNATIVE& a) {
  const int code = sheet.Form().DownPaymentMode(Global.Variant);
  if (code < 0 || code > 7) return;
  const bool vatFromOwnFunds = code % 4 < 2;
  const String base = code % 2 == 0 ? " z PC bez DPH uhradit z vl. zdrojů:" : " z PC vč. DPH uhradit z vl. zdrojů:";
  const String share = code < 4 ? sheet.Form().InputRegistry->GetTextAt(Global.Variant, 1, Global.Alternative) + "%"
                                : FormatNumber("%.2lf", 1, a.DownPaymentPercent) + "~%";
  if (vatFromOwnFunds) {
    sheet.SetText("Text8", sheet.Form().PriceVatText + " DPH uhradit z vl. zdrojů:");
  } else {
    sheet.SetText("Text8", String());
    sheet.Param("U1", String());
  }
  sheet.SetText("Text7", share + base);
}

void FillDetailSummaryUV(const ReportSheet& sheet) {
  const D_ALTERNATIVE& a = PrintedAlternative(sheet);
  FillDetailSummaryHead(sheet, false);
  sheet.SetText("Text8", "DPH uhradit z vl. zdrojů:");
  sheet.Param("U1", AmountText(sheet, a.PriceVat));
  sheet.SetText("Text7", "Část ceny uhradit z vl. zdrojů:");
  sheet.Param("U2", AmountText(sheet, a.ZeroInstalment));
  FillOwnFundsLabels(sheet, a);
  sheet.SetText("Text5", "Celkem z vlastních zdrojů:");
  sheet.Param("U3", AmountText(sheet, a.OwnResources));
  sheet.SetText("Text19", "Úvěrovaná částka:");
  sheet.Param("U4", AmountText(sheet, a.Financed));
}

void FillDetailTermsUV(const ReportSheet& sheet, int v) {
  FillProgrammeLines(sheet, sheet.CommonNumber("DotYN") != 0, String());
  sheet.Param("PT1", "Úvěr je splatný do " + sheet.Text("DobaSpl", v) + " měsíců od poskytnutí úvěru. " + "Splácení - " +
                         sheet.Text("Perioda", v) + " " + sheet.Text("PrPo", v) + ". Klient splácí v " +
                         sheet.Common("Ms"));
  sheet.Param("PT2", InstalmentTypeLine(sheet, v));
  sheet.SetText("Text30", "Úroková sazba :");
  if (sheet.CommonNumber("FixSpl") == 1) {
    sheet.Param("US", FormatNumber("%.2lf", 1, Global.ScheduleClientRate));
  } else {
    sheet.Hide("Text30");
    sheet.Param("US", String());
  }
  FillDetailFeeParam(sheet);
  FillCollateralAndInsuranceParams(sheet);
}

void SetupScheduleColumnsUV(const ReportSheet& sheet) {
  TForm1& f = sheet.Form();
  const double subsidy = PrintedAlternative(sheet).SubsidyRate;
  SetupScheduleColumns(sheet, kScheduleSlots, [&](int k) {
    if (k == 1) sheet.SetText("Text11", f.ScheduleHeaderTexts[1]);
    if (k == 6) sheet.SetText("Text13", sheet.Common("Ms"));
    if (k == 7) sheet.SetText("Text32", sheet.Common("MenPoj"));
    if (k == 9) sheet.SetText("Text31", FormatNumber("%.2lf", 1, subsidy) + " %");
  });
}

void RemoveScheduleColumnsUV(const ReportSheet& sheet) {
  TForm1& f = sheet.Form();
  if (sheet.CommonNumber("DotYN") == 0) RemoveReportColumn(f, "pd");
  if (!HasInsurance(sheet)) {
    RemoveReportColumn(f, "po");
    RemoveReportColumn(f, "sc");
  }
  if (Global.InsuranceCurrencyDiffers != 0) RemoveReportColumn(f, "sc");
}

void FillDetailUV(const ReportSheet& sheet, int variant) {
  FillProviderParams(sheet, kDetailHeading);
  FillProcessorParams(sheet);
  FillDetailSummaryUV(sheet);
  FillPurchasePriceParams(sheet, kDetailHeading);
  FillDetailTermsUV(sheet, variant);
  FillAgreementParams(sheet.Form(), sheet.Project());
  SetupScheduleColumnsUV(sheet);
  RemoveScheduleColumnsUV(sheet);
}

}  // namespace

void PrintOverviewUV(TForm1& form, int task, int, int kind) { PrintOverview(form, task, kind, 4, FillOverviewUV); }

void PrintDetailUV(TForm1& form, int task, int variant, int kind) {
  PrintDetail(form, task, variant, kind, 5, FillDetailUV);
}
