#include "calc/computsg.h"

#include "calc/comput.h"
#include "model/glob.h"
#include "model/records.h"
#include "ui/main.h"
#include "util/convf.h"
#include "util/objgui.h"

#include <cmath>
#include <vector>

namespace {

const int C = INPUTGROUP_COMMON;

// One result row: its label and the figure it shows, which is the
// instalment total less the premium with its VAT on the uninsured part of a
// split (the total holds the premium with its VAT in every task).
struct ResultRow {
  String label;
  double D_ALTERNATIVE::*field;
  bool lessInsurance;
  bool insuranceUnit;
  bool mileageUnit;
};

// What the rows of a variant depend on.
struct RowOptions {
  int task;
  int vatMode;          // financial leasing: 0 VAT at once, 1 spread
  int vatInstalment;    // 0: the VAT goes with the zero instalment
  String vatInstalmentText;
  String period;
  int split;            // Global.InsuranceSplit of the variant
  bool currencyDiffers;
  bool subsidy;
  String subsidyText;
  int ownResources;     // the credit's down-payment code
  const String* captions;
};

using A = D_ALTERNATIVE;

ResultRow Row(const String& label, double A::*field) { return {label, field, false, false, false}; }

// The instalment-total rows, the interest increase and the rows after it.
void AppendTail(std::vector<ResultRow>& rows, const RowOptions& o, std::vector<ResultRow> afterTotals) {
  if (!o.currencyDiffers) {
    if (o.split == 0) {
      rows.push_back(Row(o.period + " splátka celkem", &A::InstalmentTotal));
    } else {
      // Split 1 insures the later part of the term, splits 2 and 3 the first.
      const bool firstInsured = o.split != 1;
      rows.push_back({o.period + o.captions[0], &A::InstalmentTotal, !firstInsured, true, false});
      rows.push_back({o.period + o.captions[1], &A::InstalmentTotal, firstInsured, true, false});
    }
  }
  for (ResultRow& r : afterTotals) rows.push_back(r);
}

// The rows of the task and options; empty for a VAT mode of financial
// leasing other than 0 and 1.
std::vector<ResultRow> BuildRows(const RowOptions& o) {
  std::vector<ResultRow> rows;
  const ResultRow increase = Row("Úrokové navýšení", &A::InterestIncrease);
  auto premiumRow = [&](double A::*field) {
    return ResultRow{"Pojistné", field, false, o.currencyDiffers || o.split == 0, false};
  };
  switch (o.task) {
    case TASK_FL:
      if (o.vatMode == 0) {
        rows = {Row("Nultá splátka", &A::ZeroInstalment), Row("Celkové DPH", &A::ZeroInstalmentVat)};
        if (o.vatInstalment == 0) rows.push_back(Row("Nultá splátka s celkovým DPH", &A::VatInstalmentPayment));
        for (const ResultRow& r : {Row("Financovaná hodnota", &A::Financed),
                                   Row("Splátka pořizovací ceny", &A::PrincipalPart),
                                   Row("Finanční služba", &A::InterestPart), Row(o.period + " splátka", &A::Instalment),
                                   premiumRow(&A::Insurance)})
          rows.push_back(r);
        std::vector<ResultRow> after = {increase};
        if (o.vatInstalment != 0)
          after.push_back(Row("Splátka č. " + o.vatInstalmentText + " s celkovým DPH ", &A::VatInstalmentPayment));
        AppendTail(rows, o, after);
      } else if (o.vatMode == 1) {
        rows = {Row("Nultá splátka bez DPH", &A::ZeroInstalment),
                Row("Nultá splátka včetně DPH", &A::ZeroInstalmentVat),
                Row("Financovaná hodnota", &A::Financed),
                Row("Splátka pořizovací ceny", &A::PrincipalPart),
                Row("Finanční služba", &A::InterestPart),
                Row(o.period + " splátka bez DPH", &A::Instalment),
                Row(o.period + " splátka včetně DPH", &A::InstalmentVat),
                premiumRow(&A::InsuranceVat)};
        AppendTail(rows, o, {increase});
      }
      break;
    case TASK_OL:
      rows = {Row("Akontace", &A::LeaseDownPayment), Row("Financovaná hodnota", &A::Financed),
              Row(o.period + " nájemné bez DPH", &A::Instalment),
              Row(o.period + " nájemné včetně DPH", &A::InstalmentVat), premiumRow(&A::Insurance)};
      AppendTail(rows, o,
                 {Row("Finanční služba za dobu leas.", &A::InterestIncrease),
                  {"Nájezd", &A::TotalMileage, false, false, true}});
      break;
    case TASK_UV: {
      static const char* const kOwn[8] = {
          "Vlastní zdroje z PC bez DPH", "Vlastní zdroje z PC včetně DPH", "Vlastní zdroje z PC bez DPH",
          "Vlastní zdroje z PC včetně DPH", "Vlastní zdroje", "Vlastní zdroje", "Vlastní zdroje", "Vlastní zdroje"};
      const bool known = o.ownResources >= 0 && o.ownResources <= 7;
      rows = {Row(known ? String(kOwn[o.ownResources]) : String(), &A::ZeroInstalment),
              Row("Vlastní zdroje z DPH", &A::PriceVat),
              Row("Vlastní zdroje celkem", &A::OwnResources),
              Row("Výše úvěru", &A::Financed),
              Row("Úmor", &A::PrincipalPart),
              Row("Úrok", &A::InterestPart),
              Row(o.period + " splátka", &A::Instalment),
              premiumRow(&A::Insurance)};
      std::vector<ResultRow> after = {increase};
      if (o.subsidy) after.push_back(Row("Podpora PGRLF " + o.subsidyText + "%", &A::SubsidyAmount));
      AppendTail(rows, o, after);
      break;
    }
    default:
      break;
  }
  return rows;
}

// The instalment the VAT goes with, by its number: the input may hold
// leading zeros or blanks the user typed.
String InstalmentNumberText(const String& typed) {
  int code = 0;
  return FormatNumber("%.0lf", 0, std::trunc(TextToNumber(typed, code, 0)));
}

RowOptions Options(TForm1& form, int task, int v, int vatInstalment, const String& vatInstalmentText,
                   const String& period) {
  GUIMAN& r = *form.InputRegistry;
  CInsuranceCaptions(form, v);
  RowOptions o;
  o.task = task;
  o.vatMode = WholeInRange(r.GetNumber("DphFl", v));
  o.vatInstalment = vatInstalment;
  o.vatInstalmentText = vatInstalmentText;
  o.period = period;
  o.split = Global.InsuranceSplit[v];
  o.currencyDiffers = Global.InsuranceCurrencyDiffers == 1;
  o.subsidy = WholeInRange(r.GetNumber("DotYN", C)) != 0;
  o.subsidyText = r.GetText("PDot", C);
  o.ownResources = task == TASK_UV ? form.DownPaymentMode(v) : -1;
  o.captions = form.InsuranceCaptions;
  return o;
}

}  // namespace

void CMarkUncomputable(TForm1& form, int variant, int alternative) {
  if (variant < 0 || variant >= VARIANT_COUNT) return;
  TStringGrid* grid = form.VariantGrids[variant];
  if (!grid) return;
  const int col = alternative + 2;
  for (int row = 0; row < grid->RowCount(); ++row) grid->SetCell(col, row, "");
  grid->SetCell(col, 0, "Nepočitatelné");
  grid->Repaint();
}

void CClearVariantGrids(TForm1& form) {
  for (int v = 0; v < VARIANT_COUNT; ++v)
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a) CMarkUncomputable(form, v, a);
  for (int v = 0; v < VARIANT_COUNT; ++v) form.UpdateVariantButtons(v);
}

void CShowRowLabels(TForm1& form, int v, TStringGrid* grid) {
  if (!grid) return;
  for (int row = 0; row < RESULT_ROWS; ++row) {
    grid->SetCell(0, row, form.RowLabels[v][row].Label);
    grid->SetCell(1, row, form.RowLabels[v][row].Unit);
  }
}

void CShowResultColumn(TForm1& form, int v, int a) {
  TStringGrid* grid = form.VariantGrids[v];
  if (!grid) return;
  for (int row = 0; row < RESULT_ROWS; ++row) grid->SetCell(a + 2, row, form.ResultTexts[a][row]);
}

void CShowAlternative(TForm1& form, int v, int a) {
  CFormatResults(form, form.Task, v, a);
  CShowResultColumn(form, v, a);
}

void CSetupVariantGrid(TForm1& form, int task, int v, TStringGrid* grid, const String& periodText,
                       const String& currencyText, const String& vatInstalmentText, const String& unitText) {
  if (!grid) return;
  grid->SetRowCount(RESULT_ROWS);
  if (task < TASK_FL || task > TASK_UV) return;
  CBuildRowLabels(form, task, v, periodText, currencyText, vatInstalmentText, unitText);
  CShowRowLabels(form, v, grid);
}

void CBuildRowLabels(TForm1& form, int task, int v, const String& periodText, const String& currencyText,
                     const String& vatInstalmentText, const String& unitText) {
  for (SGR& row : form.RowLabels[v]) row = SGR();
  const int vatInstalment = WholeInRange(form.InputRegistry->GetNumber("CsplDph", v));
  const RowOptions o = Options(form, task, v, vatInstalment, InstalmentNumberText(vatInstalmentText), periodText);
  const std::vector<ResultRow> rows = BuildRows(o);
  int first = -1, second = -1;
  for (int i = 0; i < int(rows.size()) && i < RESULT_ROWS; ++i) {
    form.RowLabels[v][i].Label = rows[size_t(i)].label;
    if (rows[size_t(i)].insuranceUnit) (first < 0 ? first : second) = i;
  }
  CSetRowUnits(form, v, std::min(int(rows.size()), RESULT_ROWS), currencyText, first, second);
  for (int i = 0; i < int(rows.size()) && i < RESULT_ROWS; ++i)
    if (rows[size_t(i)].mileageUnit) form.RowLabels[v][i].Unit = unitText;
}

void CSetRowUnits(TForm1& form, int v, int rowCount, const String& currencyText, int insuranceRow,
                  int secondInsuranceRow) {
  const String insuranceCurrency = form.InputRegistry->GetText("MenPoj", C);
  for (int i = 0; i < rowCount && i < RESULT_ROWS; ++i) {
    SGR& row = form.RowLabels[v][i];
    row.Unit = i == insuranceRow || i == secondInsuranceRow ? insuranceCurrency : currencyText;
    row.UnitSet = 1;
  }
}

void CFormatResults(TForm1& form, int task, int v, int a) {
  for (String& text : form.ResultTexts[a]) text.clear();
  if (task < TASK_FL || task > TASK_UV) return;
  const D_ALTERNATIVE& R = form.Alternatives[task][v][a];
  const RowOptions o = Options(form, task, v, R.VatInstalmentNumber, String(), String());
  const std::vector<ResultRow> rows = BuildRows(o);
  for (int i = 0; i < int(rows.size()) && i < RESULT_ROWS; ++i) {
    const ResultRow& row = rows[size_t(i)];
    const double value = R.*row.field - (row.lessInsurance ? R.InsuranceVat : 0.0);
    form.ResultTexts[a][i] = FormatNumber("%.2lf", 1, value);
  }
}
