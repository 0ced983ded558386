// The financial-leasing reports: the overview of the three variants and the
// detail of one alternative with its payment schedule.
#include "model/glob.h"
#include "reports/print.h"
#include "reports/printparts.h"
#include "ui/main.h"

namespace {

const HeadingNames kOverviewHeading = {"Text39", "Text23", "Text24"};
const HeadingNames kDetailHeading = {"Text44", "Text27", "Text28"};

const OverviewTraits kOverview = {kOverviewHeading, true, false, kLeaseTermLines, 6, false};

const ScheduleSlot kScheduleSlots[10] = {
    {"pc", "Rectangle9", "Text9", "Text10", "Rectangle1", "DataText1"},
    {"dt", "Rectangle10", "Text11", nullptr, "Rectangle3", "DataText3"},
    {"zc", "Rectangle11", "Text12", "Text13", "Rectangle4", "DataText4"},
    {"dn", "Rectangle12", "Text14", "Text15", "Rectangle2", "DataText5"},
    {"s1", "Rectangle13", "Text17", "Text30", "Rectangle5", "DataText6"},
    {"ur", "Rectangle14", "Text18", "Text19", "Rectangle6", "DataText7"},
    {"s2", "Rectangle15", "Text20", "Text39", "Rectangle7", "DataText8"},
    {"s3", "Rectangle21", "Text40", "Text43", "Rectangle22", "DataText35"},
    {"po", "Rectangle16", "Text23", "Text45", "Rectangle8", "DataText12"},
    {"sc", "Rectangle17", "Text24", nullptr, "Rectangle18", "DataText14"},
};

void FillOverviewFL(const ReportSheet& sheet, int) { FillOverview(sheet, kOverview); }

void FillDetailSummaryFL(const ReportSheet& sheet) {
  const D_ALTERNATIVE& a = PrintedAlternative(sheet);
  const int v = Global.Variant;
  FillDetailSummaryHead(sheet, true);
  sheet.SetText("Text5", "0. leasingová splátka  :");
  sheet.Param("SP1", AmountText(sheet, a.ZeroInstalment));
  sheet.SetText("Text31", "Financovaná hodnota  :");
  sheet.SetText("Text34", AmountText(sheet, a.Financed));
  sheet.SetText("Text32", "Celkové DPH.:");
  sheet.SetText("Text7", "DPH se splátkou č.:");
  sheet.SetText("Text33", "0.splátka  s celk. DPH:");
  if (sheet.Number("DphFl", v) != 0) {
    // VAT spread over the instalments: no VAT is paid at once, and no figure
    // of such a payment belongs to this alternative.
    for (const char* c : {"Text32", "Text37", "Text7", "Text33", "Text38"}) sheet.Hide(c);
    sheet.Param("SP2", String());
  } else {
    // The schedule being printed is the last one built: its VAT total is the
    // one its page shows.
    sheet.SetText("Text37", AmountText(sheet, Global.VatDeferral[13]));
    sheet.Param("SP2", sheet.Text("CsplDph", v));
    // The VAT on a later instalment leaves the zero instalment without it.
    if (a.VatInstalmentNumber != 0) {
      sheet.Hide("Text33");
      sheet.Hide("Text38");
    } else {
      sheet.SetText("Text38", AmountText(sheet, a.VatInstalmentPayment));
    }
  }
  sheet.SetText("Text8", "Splátka :");
  sheet.Param("SP3", sheet.Text("PrPo", v));
}

void FillDetailTermsFL(const ReportSheet& sheet, int v) {
  sheet.Param("PT1", "Doba pronájmu: " + sheet.Text("DobaPr", v) + " měsíců. Doba splácení: " + sheet.Text("DobaSpl", v) +
                         " měsíců. " + " Splácení -  " + sheet.Text("Perioda", v) + " " + sheet.Text("PrPo", v) +
                         ". Nájemce splácí v " + sheet.Common("Ms"));
  sheet.Param("PT2", InstalmentTypeLine(sheet, v));
  sheet.SetText("Text6", "Zpracovatelský poplatek:");
  FillDetailFeeParam(sheet);
  sheet.SetText("Text4", "Prodejní cena :");
  sheet.Param("PC", sheet.Value("ProdH", v) != 0.0
                        ? WithCurrency(sheet, sheet.Text("ProdH", v)) + " + " + sheet.Form().SellingPriceVatText + " DPH"
                        : String("Není stanovena"));
  FillCollateralAndInsuranceParams(sheet);
}

void SetupScheduleColumnsFL(const ReportSheet& sheet) {
  const int d = sheet.Number("DphFl", Global.Variant);
  const String ms = sheet.Common("Ms");
  SetupScheduleColumns(sheet, kScheduleSlots, [&](int k) {
    if (k == 6) sheet.SetText("Text39", d == 0 ? String() : "bez DPH[" + ms + "]");
    if (k == 7) sheet.SetText("Text43", "s DPH[" + ms + "]");
    if (k == 8) sheet.SetText("Text45", "[" + sheet.Common("MenPoj") + "]");
  });
}

void RemoveScheduleColumnsFL(const ReportSheet& sheet) {
  TForm1& f = sheet.Form();
  // Without VAT on the instalments the schedule has no with-VAT column either.
  if (sheet.Number("DphFl", Global.Variant) == 0 || !InstalmentsCarryVat(sheet)) RemoveReportColumn(f, "s3");
  if (!HasInsurance(sheet)) {
    RemoveReportColumn(f, "po");
    RemoveReportColumn(f, "sc");
  }
  if (Global.InsuranceCurrencyDiffers != 0) RemoveReportColumn(f, "sc");
}

void FillDetailFL(const ReportSheet& sheet, int variant) {
  FillProviderParams(sheet, kDetailHeading);
  FillProcessorParams(sheet);
  FillDetailSummaryFL(sheet);
  FillPurchasePriceParams(sheet, kDetailHeading);
  FillDetailTermsFL(sheet, variant);
  FillAgreementParams(sheet.Form(), sheet.Project());
  SetupScheduleColumnsFL(sheet);
  RemoveScheduleColumnsFL(sheet);
}

}  // namespace

void PrintOverviewFL(TForm1& form, int task, int, int kind) { PrintOverview(form, task, kind, 0, FillOverviewFL); }

void PrintDetailFL(TForm1& form, int task, int variant, int kind) {
  PrintDetail(form, task, variant, kind, 1, FillDetailFL);
}
