// The main window's side dialogs: depreciation, VAT-deferral detail and the
// insurance calculator, and the double clicks that open them. Each dialog
// lives in its unit's form pointer only while it is shown; its result comes
// back through Global.
#include "ui/main.h"

#include "calc/comput.h"
#include "calc/dates.h"
#include "model/glob.h"
#include "ui/adpis.h"
#include "ui/detail.h"
#include "ui/pojc.h"
#include "util/convf.h"
#include "util/objgui.h"

#include <iterator>
#include <memory>

namespace {

// The edits of one variant that the depreciation reads and writes.
struct DEPRECIATIONEDITS {
  TEdit* TForm1Design::*residual;  // "Zh", the double-click target
  TEdit* TForm1Design::*duration;  // "DobaSpl", months
  TEdit* TForm1Design::*sellingPrice;  // "ProdH"
};
const DEPRECIATIONEDITS kDepreciationEdits[VARIANT_COUNT] = {
    {&TForm1Design::Edit26, &TForm1Design::Edit14, &TForm1Design::Edit27},
    {&TForm1Design::Edit51, &TForm1Design::Edit49, &TForm1Design::Edit52},
    {&TForm1Design::Edit74, &TForm1Design::Edit72, &TForm1Design::Edit75},
};

// Shows a freshly created dialog modally, held in its unit's form pointer
// meanwhile, and deletes it.
template <class T>
void ShowAndDelete(T*& pointer, T* dialog) {
  std::unique_ptr<T> owned(dialog);
  pointer = dialog;
  struct Clear {
    T*& p;
    ~Clear() { p = nullptr; }
  } clear{pointer};
  owned->ShowModal();
}

void ErrorBox(const char* text) { Application()->MessageBox(text, "Chyba", MB_OK | MB_ICONERROR); }

// A table entry by a choice box's item, 0 for an item the table lacks (no choice made).
template <size_t N>
double Entry(const double (&table)[N], int item) {
  return item >= 0 && item < int(N) ? table[item] : 0.0;
}

enum : int { DEF_INSURANCE_ON_VAT = 5, DEF_INSTALMENT = 15 };

// The detail's figures of an alternative and the instalment that carries the
// VAT, then the dialog. instalment gives that instalment's regular amount
// once the deferral figures are known.
template <class F>
void ShowDeferral(TForm1& form, int variant, int alternative, double interest, F instalment) {
  D_ALTERNATIVE& alt = form.Alternatives[TASK_FL][variant][alternative];
  CVatDeferral(form, variant, alternative, interest);
  // Number 0: the VAT is due with the zero instalment.
  Global.VatDeferral[DEF_INSTALMENT] = alt.VatInstalmentNumber != 0 ? instalment(alt) : alt.ZeroInstalment;
  ShowAndDelete(Form3, new TForm3(&form));
}

}  // namespace

// ---------------------------------------------------------------- depreciation

void TForm1::ShowDepreciation(int variant) {
  if (Task != TASK_OL || variant < 0 || variant >= VARIANT_COUNT) return;
  const DEPRECIATIONEDITS& edits = kDepreciationEdits[variant];
  int code = 0;
  const String priceText = Edit4->Text();
  const double price = priceText.isEmpty() ? 0.0 : TextToNumber(priceText, code, 1);
  if (price == 0.0) {
    ErrorBox("Chybí vtupní cena pro výpočet odpisů");
    return;
  }
  const TDateTime handover = DateTimePicker1->Date();
  const String durationText = (this->*edits.duration)->Text();
  if (durationText.isEmpty()) {
    ErrorBox("Chybí počet splátek pro výpočet odpisů");
    return;
  }
  const int months = TextToInteger(durationText, code, 1);
  const String end = CDueDate(months, 1, 12, handover);
  const int group = ComboBox1->ItemIndex();
  // Without a group chosen nothing depreciates.
  const bool known = group >= 0 && group < int(std::size(DepreciationRates));
  const double firstYearRate = known ? DepreciationRates[group][0] : 0.0;
  const double furtherYearRate = known ? DepreciationRates[group][1] : 0.0;

  ShowAndDelete(Form2, new TForm2(this, price, group, FormatDateTime("dd.mm.yyyy", handover), end, firstYearRate,
                                  furtherYearRate));
  if (Global.DepreciationResidual < 0.0) return;
  (this->*edits.sellingPrice)->SetText(FormatNumber("%.2lf", 1, Global.DepreciationResidual));
  // The variant shows and prints the rent with its new selling price at once.
  CVariant(*this, variant);
}

void TForm1::OnDblClick(TObject* Sender) {
  for (int v = 0; v < VARIANT_COUNT; ++v)
    if (Sender == this->*kDepreciationEdits[v].residual) ShowDepreciation(v);
}

// ---------------------------------------------------------------- VAT-deferral detail

namespace {

// Financial leasing with the VAT of the current variant paid at once.
bool VatDetailApplies(TForm1& form) {
  if (form.Task > TASK_FL || !form.InputRegistry) return false;
  return int(form.InputRegistry->GetNumber("DphFl", Global.Variant)) <= 0;
}

bool Computed(const TStringGrid& grid, int alternative) { return !grid.Cells(alternative + 2, 1).isEmpty(); }

void ShowAlternativeDeferral(TForm1& form, int variant, int alternative) {
  const double interest = form.Alternatives[TASK_FL][variant][alternative].InterestIncrease;
  ShowDeferral(form, variant, alternative, interest, [](const D_ALTERNATIVE& alt) { return alt.Instalment; });
}

// The schedule being edited, with its user-set payments: its total interest,
// and the VAT instalment's own amount without what it carries on top: the
// deferred VAT with its interest and the premium, which the detail adds
// again, so that its sum line is the schedule row's total.
void ShowScheduleDeferral(TForm1& form, int kind) {
  const int variant = Global.Variant, alternative = Global.Alternative;
  const SPLJ* rows = form.ScheduleBlock(TASK_FL, kind)[variant];
  if (form.TotalsRow < 0 || form.TotalsRow >= SCHEDULE_ROWS) return;
  const double interest = rows[form.TotalsRow].Interest;
  ShowDeferral(form, variant, alternative, interest, [rows](const D_ALTERNATIVE& alt) {
    const int n = alt.VatInstalmentNumber;
    return n > 0 && n < SCHEDULE_ROWS
               ? rows[n].Total - alt.VatInstalmentPayment - Global.VatDeferral[DEF_INSURANCE_ON_VAT]
               : 0.0;
  });
}

}  // namespace

void TForm1::ShowVatDetail(int variant, int alternative) {
  if (!VatDetailApplies(*this)) return;
  Global.DetailAlternative = alternative;
  if (!Computed(*VariantGrids[variant], alternative)) return;
  Global.DetailVariant = variant;
  ShowAlternativeDeferral(*this, variant, alternative);
}

void TForm1::StringGridDblClick(TObject* Sender) {
  auto* grid = dynamic_cast<TStringGrid*>(Sender);
  if (!grid || !VatDetailApplies(*this)) return;
  switch (grid->Tag()) {
    case 1: case 2: case 3: {
      const int variant = Global.DetailVariant, alternative = Global.DetailAlternative;
      if (Computed(*grid, alternative)) ShowAlternativeDeferral(*this, variant, alternative);
      break;
    }
    case 11: ShowScheduleDeferral(*this, SCHEDKIND_PRINCIPAL); break;
    case 12: ShowScheduleDeferral(*this, SCHEDKIND_PAYMENTS); break;
    default: break;
  }
}

// ---------------------------------------------------------------- insurance calculator

void TForm1::OpenInsuranceCalculator(int mode) {
  GUIMAN& r = *InputRegistry;
  const int C = INPUTGROUP_COMMON;
  Global.InsCalcPrice = r.GetText("PcMs", C);
  Global.InsCalcVatRate = 0.01 * Entry(VatRates, WholeInRange(r.GetNumber("DphPc", C)));
  Global.InsCalcCurrency = r.GetText("Ms", C);
  Global.InsCalcPojCurrency = r.GetText("MenPoj", C);
  ShowAndDelete(POJ, new TPOJ(this, mode));
  // An acceptance without a premium computed leaves the input as it was.
  if (Global.InsCalcResult == INSCALC_ACCEPTED && !Global.InsCalcPremium.isEmpty())
    r.SetText(mode == INSCALCMODE_AMOUNT ? "ZPoj" : "SPoj", C, Global.InsCalcPremium);
}
