// The operating-leasing reports: the overview of the three variants and the
// detail of one alternative with its payment schedule.
#include "model/glob.h"
#include "reports/print.h"
#include "reports/printparts.h"
#include "ui/main.h"

namespace {

const HeadingNames kOverviewHeading = {"Text43", "Text23", "Text24"};
const HeadingNames kDetailHeading = {"Text30", "Text27", "Text28"};

const OverviewTraits kOverview = {kOverviewHeading, true, true, kLeaseTermLines, 6, false};

// The instalment without VAT ("sp") stands in two slots.
const ScheduleSlot kScheduleSlots[10] = {
    {"pc", "Rectangle9", "Text9", "Text10", "Rectangle1", "DataText1"},
    {"dt", "Rectangle10", "Text11", nullptr, "Rectangle3", "DataText3"},
    {"zc", "Rectangle11", "Text12", "Text13", "Rectangle4", "DataText4"},
    {"dn", "Rectangle12", "Text14", "Text15", "Rectangle2", "DataText5"},
    {"sp", "Rectangle13", "Text17", nullptr, "Rectangle5", "DataText6"},
    {"ur", "Rectangle14", "Text18", "Text19", "Rectangle6", "DataText7"},
    {"sp", "Rectangle15", "Text20", "Text31", "Rectangle7", "DataText8"},
    {"s1", "Rectangle16", "Text23", "Text32", "Rectangle8", "DataText12"},
    {"po", "Rectangle17", "Text24", "Text33", "Rectangle18", "DataText14"},
    {"sc", "Rectangle19", "Text25", nullptr, "Rectangle20", "DataText15"},
};

void FillOverviewOL(const ReportSheet& sheet, int) { FillOverview(sheet, kOverview); }

void FillDetailSummaryOL(const ReportSheet& sheet) {
  const D_ALTERNATIVE& a = PrintedAlternative(sheet);
  FillDetailSummaryHead(sheet, true);
  sheet.SetText("Text5", "Financovaná hodnota  :");
  sheet.Param("SP1", AmountText(sheet, a.Financed));
  sheet.SetText("Text7", "Akontace :");
  sheet.Param("SP2", AmountText(sheet, a.LeaseDownPayment));
  sheet.SetText("Text8", "Prodejní cena:");
  sheet.Param("SP3", AmountText(sheet, a.SellingPrice));
}

void FillDetailTermsOL(const ReportSheet& sheet, int v) {
  sheet.Param("PT1", "Doba pronájmu: " + sheet.Text("DobaPr", v) + " měsíců. Doba splácení: " + sheet.Text("DobaSpl", v) +
                         " měsíců." + " Splácení -  " + sheet.Text("Perioda", v) + " " + sheet.Text("PrPo", v) +
                         ". Nájemce splácí v " + sheet.Common("Ms"));
  sheet.Param("PT2", InstalmentTypeLine(sheet, v));
  sheet.SetText("Text6", "Zpracovatelský poplatek:");
  FillDetailFeeParam(sheet);
  sheet.SetText("Text4", "Splácení :");
  sheet.Param("PC", sheet.Text("PrPo", v));
  FillCollateralAndInsuranceParams(sheet);
}

void SetupScheduleColumnsOL(const ReportSheet& sheet) {
  const String ms = sheet.Common("Ms");
  SetupScheduleColumns(sheet, kScheduleSlots, [&](int k) {
    if (k == 6) sheet.SetText("Text31", "bez DPH[" + ms + "]");
    if (k == 7) sheet.SetText("Text32", "vč.DPH[" + ms + "]");
    if (k == 8) sheet.SetText("Text33", "[" + sheet.Common("MenPoj") + "]");
  });
}

void RemoveScheduleColumnsOL(const ReportSheet& sheet) {
  TForm1& f = sheet.Form();
  if (!HasInsurance(sheet)) {
    RemoveReportColumn(f, "po");
    RemoveReportColumn(f, "sc");
  }
  if (Global.InsuranceCurrencyDiffers != 0) RemoveReportColumn(f, "sc");
  if (!InstalmentsCarryVat(sheet)) RemoveReportColumn(f, "s1");
}

void FillDetailOL(const ReportSheet& sheet, int variant) {
  FillProviderParams(sheet, kDetailHeading);
  FillProcessorParams(sheet);
  FillDetailSummaryOL(sheet);
  FillPurchasePriceParams(sheet, kDetailHeading);
  FillDetailTermsOL(sheet, variant);
  FillAgreementParams(sheet.Form(), sheet.Project());
  SetupScheduleColumnsOL(sheet);
  RemoveScheduleColumnsOL(sheet);
}

}  // namespace

void PrintOverviewOL(TForm1& form, int task, int, int kind) { PrintOverview(form, task, kind, 2, FillOverviewOL); }

void PrintDetailOL(TForm1& form, int task, int variant, int kind) {
  PrintDetail(form, task, variant, kind, 3, FillDetailOL);
}
