// The preparation of one alternative: its inputs checked and read into its
// record, the down payment and financed value, the commissions, subvention
// and the credit's interest subsidy.
#include "calc/annuity.h"
#include "calc/comput.h"
#include "calc/comput_shared.h"
#include "calc/computsg.h"
#include "model/glob.h"
#include "ui/main.h"
#include "util/objgui.h"

using namespace comput;

namespace {

const int C = INPUTGROUP_COMMON;
enum { LINE_DOWN_PAYMENT = 1, LINE_BASE_RATE = 2, LINE_CLIENT_RATE = 3 };

// The number of a registry read, when it read without error and passes.
template <class Accept>
bool Take(GUIMAN& r, double value, double& into, Accept accept) {
  if (r.GetError() != 0 || !accept(value)) return false;
  into = value;
  return true;
}

bool Positive(double x) { return x > 0; }
bool NotNegative(double x) { return x >= 0; }

// One credit down-payment code: the base of a percentage, and whether the
// financed price is the price with VAT.
struct CreditCode {
  bool ofGross;
  bool financesGross;
  bool amount;
};
const CreditCode kCreditCodes[8] = {
    {false, false, false}, {true, false, false}, {false, true, false}, {true, true, false},
    {false, false, true},  {true, false, true},  {false, true, true},  {true, true, true},
};

// The amount of a commission input: a percentage of the base when its unit
// box shows item 0.
double CommissionAmount(GUIMAN& r, const char* key, const char* unitKey, double base) {
  double value = r.GetNumber(key, C);
  if (r.GetError() != 0) value = 0.0;
  if (WholeNumber(r, unitKey, C) == 0) value = value * 0.01 * base;
  return value;
}

}  // namespace

int CCheckInputs(TForm1& form, int task, int v, int a) {
  if (!form.CalcEnabled) return 0;
  if (task < TASK_FL || task > TASK_UV) return 1;
  GUIMAN& r = *form.InputRegistry;
  D_ALTERNATIVE& R = form.Alternatives[task][v][a];
  auto check = [&]() {
    if (!Take(r, r.GetNumber("PcMs", C), R.PriceNet, Positive)) return false;
    if (!Take(r, r.GetNumber("PcMsDph", C), R.PriceGross, Positive)) return false;
    if (!Take(r, r.GetNumber("NumSpl", v), R.Instalments, Positive)) return false;
    if (!Take(r, r.GetNumberAt(v, LINE_DOWN_PAYMENT, a), R.DownPaymentInput, NotNegative)) return false;
    if (!Take(r, r.GetNumberAt(v, LINE_BASE_RATE, a), R.BaseRate, NotNegative)) return false;
    // A rate a subvention search found is shown, never taken as typed.
    if (R.FoundRateShown) R.BaseRate = R.EnteredBaseRate;
    if (r.SetNumberAt(v, LINE_CLIENT_RATE, a, R.BaseRate, "%.2lf", 1) == 0 || r.GetError() != 0) return false;
    // The residual value is the computation's to set, by task; a check run
    // outside a computation must not leave it out of step with the figures.
    double residual = 0;
    if (task == TASK_UV && !Take(r, r.GetNumber("Zh", v), residual, NotNegative)) return false;
    // A VAT box whose item the master data took away has no choice: no
    // column is computed from a rate nobody chose.
    if (r.GetNumber("DphPc", C) < 0 || r.GetNumber("DphSpl", v) < 0) return false;
    const bool insured = !r.GetText("ZPoj", C).isEmpty() || !r.GetText("SPoj", C).isEmpty();
    if (insured && r.GetNumber("DphPoj", C) < 0) return false;
    R.ClientRate = R.BaseRate;
    R.InAdvance = r.GetNumber("PrPo", v);
    R.InstalmentVatRate = VatRateAt(form, r.GetNumber("DphSpl", v)) * 0.01;
    return true;
  };
  if (check()) return 1;
  CMarkUncomputable(form, v, a);
  return 0;
}

int CPrepare(TForm1& form, int, int a, int v) {
  if (!CCheckInputs(form, form.Task, v, a)) return 0;
  // A price or period that cannot be computed leaves no column standing
  // with figures of earlier inputs.
  if (CPrices(form) == 0 || !CPeriods(form, v)) {
    CMarkUncomputable(form, v, a);
    return 0;
  }
  if (!CDownPayment(form, form.Task, v, a)) return 0;
  CCommissions(form, a, v);
  return 1;
}

int CDownPayment(TForm1& form, int task, int v, int a) {
  if (!form.CalcEnabled) return 0;
  GUIMAN& r = *form.InputRegistry;
  D_ALTERNATIVE& R = form.Alternatives[task][v][a];
  const double e = R.DownPaymentInput, P0 = R.PriceNet, P1 = R.PriceGross, V = R.InstalmentVatRate;
  const double B = WholeNumber(r, "PcMsC", C) == 1 ? P0 : P1;
  const int mode = Global.AmountMode[task][v];
  if (task == TASK_FL || task == TASK_OL) {
    if (mode == 0 || mode == 1) {
      const double amount = mode == 0 ? e * 0.01 * B : e;
      if (mode == 1) R.DownPaymentPercent = amount / B * 100;
      if (task == TASK_FL) {
        R.ZeroInstalment = amount;
        R.ZeroInstalmentVat = amount + amount * V;
      } else {
        R.ZeroInstalment = R.ZeroInstalmentVat = 0;
        R.LeaseDownPayment = amount;
      }
      R.Financed = P0 - amount;
    } else if (task == TASK_OL) {
      R.ZeroInstalment = R.ZeroInstalmentVat = 0;
    }
  } else if (task == TASK_UV) {
    const int code = form.DownPaymentMode(v);
    if (code >= 0 && code <= 7) {
      const CreditCode& c = kCreditCodes[code];
      const double base = c.ofGross ? P1 : P0;
      const double down = c.amount ? e : e * 0.01 * base;
      if (c.amount) R.DownPaymentPercent = e / base * 100;
      R.ZeroInstalment = down;
      R.ZeroInstalmentVat = down + down * V;
      R.Financed = (c.financesGross ? P1 : P0) - down;
    }
  }
  if (R.Financed <= 0) {
    CMarkUncomputable(form, v, a);
    return 0;
  }
  return 1;
}

void CCommissions(TForm1& form, int a, int v) {
  if (!form.CalcEnabled) return;
  if (!CCheckInputs(form, form.Task, v, a)) return;
  GUIMAN& r = *form.InputRegistry;
  D_ALTERNATIVE& R = form.Alternatives[form.Task][v][a];
  R.PriceCommission = CommissionAmount(r, "ProvD", "ProvDI", R.PriceNet);
  r.SetNumber("ProvDE", C, R.PriceCommission, "%.2lf", 1);
  R.FinancedCommission = CommissionAmount(r, "ProvZ", "ProvZI", R.Financed);
  R.Subvention = CommissionAmount(r, "Subv", "SubvI", R.PriceNet);
  r.SetNumber("SubvE", C, R.Subvention, "%.2lf", 1);
  R.CommissionTotal = R.PriceCommission + R.FinancedCommission;
  R.NetCommission = R.CommissionTotal - R.Subvention;
  if (R.NetCommission > 0) {
    double rate = r.GetNumber("ProvPu", C);
    if (r.GetError() != 0) rate = 0.0;
    R.NetCommission =
        CAnul(int(R.InAdvance), R.NetCommission, 0, rate, R.Instalments, R.PeriodsPerYear) * R.Instalments;
  }
}

double CSubsidy(TForm1& form, int v, int a, double x) {
  if (!form.CalcEnabled) return 0.0;
  D_ALTERNATIVE& R = form.Alternatives[TASK_UV][v][a];
  if (!form.Get<TCheckBox>("CheckBox3").Checked()) {
    R.SubsidyRate = 0.0;
    return 0.0;
  }
  const double y = x - 0.5;
  const double p = form.InputRegistry->GetNumber("PDot", C);
  R.SubsidyRate = y > p ? p : y <= 0 ? 0.0 : y;
  return R.SubsidyRate;
}
