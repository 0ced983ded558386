// The computation of one alternative and the recomputation of variants.
#include "calc/comput.h"

#include "calc/annuity.h"
#include "calc/comput_shared.h"
#include "calc/computsg.h"
#include "model/glob.h"
#include "model/tasks.h"
#include "ui/main.h"
#include "util/convf.h"
#include "util/objgui.h"

#include <cmath>
#include <exception>

using namespace comput;

namespace {

const int C = INPUTGROUP_COMMON;
enum { LINE_DOWN_PAYMENT = 1, LINE_BASE_RATE = 2, LINE_CLIENT_RATE = 3 };

double Round6(double x) { return RoundNumber(6, x); }
double Round2(double x) { return RoundNumber(2, x); }

// The rate search works to this tolerance, so an interest increase this
// close to zero is the rounding noise of a zero rate, not interest.
const double kInterestTolerance = 0.001;
double InterestOrZero(double x) { return std::fabs(x) < kInterestTolerance ? 0.0 : x; }

// Whether the user is in the alternative's base-rate input.
bool TypingBaseRate(TForm1& form, int v, int a) {
  const auto& entries = form.InputRegistry->Entries;
  if (v < 0 || v >= int(entries.size())) return false;
  for (const VOP& e : entries[size_t(v)])
    if (e.Line == LINE_BASE_RATE && e.Column == a) return e.Control && e.Control->Focused();
  return false;
}

// The instalment's VAT and insurance at the record's instalment; rounded
// only on the first computation at the base rate.
void ApplyVatAndInsurance(D_ALTERNATIVE& R, bool vatAtOnce, bool rounded) {
  auto round = [rounded](double x) { return rounded ? Round6(x) : x; };
  R.InstalmentVat = vatAtOnce ? R.Instalment : round(R.Instalment + R.Instalment * R.InstalmentVatRate);
  if (rounded) {
    R.InsuranceVat = vatAtOnce ? Round6(R.Insurance) : Round6(R.Insurance + R.Insurance * R.InsuranceVatRate);
  }
  R.InstalmentTotal = R.InstalmentVat + R.InsuranceVat;
}

// The figures at the client rate found by a search, none of them rounded.
void RecomputeAtClientRate(D_ALTERNATIVE& R, bool vatAtOnce) {
  R.Instalment = CAnul(int(R.InAdvance), R.Financed, R.Residual, R.ClientRate, R.Instalments, R.PeriodsPerYear);
  ApplyVatAndInsurance(R, vatAtOnce, false);
  R.InterestPart = R.Instalment - R.PrincipalPart;
  R.InterestIncrease = InterestOrZero(R.Instalment * R.Instalments - (R.Financed - R.Residual));
}

// Folds commissions and subvention into the rates; false when the search failed.
bool SearchClientRate(TForm1& form, D_ALTERNATIVE& R, int v, int a, bool vatAtOnce) {
  GUIMAN& r = *form.InputRegistry;
  const int advance = int(R.InAdvance);
  if (R.InterestWithCommission < 0) {
    // The subvention outweighs interest and commissions: the base rate is
    // lowered until the interest equals the net subvention. The record keeps
    // the net commission negative: the schedules read it as the surplus of
    // a subsidy, which leaves the client no interest.
    const double found =
        CFindUrs(advance, -R.NetCommission, R.Financed, R.Residual, R.BaseRate, R.Instalments, R.PeriodsPerYear);
    if (found < 0) return false;
    R.BaseRate = found;
    R.ClientRate = 0;
    r.SetNumberAt(v, LINE_CLIENT_RATE, a, R.ClientRate, "%.2lf", 1);
    RecomputeAtClientRate(R, vatAtOnce);
    // Rewriting the input under the caret would mix the found rate with the
    // keys still to come; it is shown once the user leaves the input.
    R.PendingBaseRate = found;
    if (!TypingBaseRate(form, v, a)) CShowFoundBaseRate(form, v, a);
  } else if (R.InterestIncrease != R.InterestWithCommission) {
    const double found = CFindUrs(advance, R.InterestWithCommission, R.Financed, R.Residual, R.BaseRate,
                                  R.Instalments, R.PeriodsPerYear);
    if (found < 0) return false;
    R.ClientRate = Round2(found);
    r.SetNumberAt(v, LINE_CLIENT_RATE, a, R.ClientRate, "%.2lf", 1);
    RecomputeAtClientRate(R, vatAtOnce);
  }
  return true;
}

void TaskFigures(TForm1& form, D_ALTERNATIVE& R, int v, int a, int vatMode) {
  switch (form.Task) {
    case TASK_FL:
      if (vatMode == 0) {
        R.ZeroInstalmentVat = Round6(CVatDeferral(form, v, a, R.InterestIncrease));
        if (R.VatInstalmentNumber > 0) {
          R.VatInstalmentPayment += R.InstalmentTotal;
          if (Global.InsuranceCurrencyDiffers == 1 || CIsInsured(form, R.VatInstalmentNumber) == 0.0)
            R.VatInstalmentPayment -= R.InsuranceVat;
        }
      } else {
        R.ZeroInstalmentVat = Round6(R.ZeroInstalmentVat);
      }
      break;
    case TASK_UV: {
      CSubsidy(form, v, a, R.ClientRate);
      R.SubsidyAmount = R.ClientRate <= 0 ? 0.0 : R.SubsidyRate / R.ClientRate * R.InterestIncrease;
      const int code = form.DownPaymentMode(v);
      if (code == 0 || code == 1 || code == 4 || code == 5) {
        R.OwnResources = R.ZeroInstalment + R.PriceVat;
      } else if (code == 2 || code == 3 || code == 6 || code == 7) {
        R.PriceVat = 0;
        R.OwnResources = R.ZeroInstalment;
      }
      break;
    }
    default:
      break;
  }
}

void ShowColumn(TForm1& form, int v, int a) {
  CMarkUncomputable(form, v, a);
  if (form.Task == TASK_FL) {
    CShowAlternative(form, v, a);
    return;
  }
  try {
    CShowAlternative(form, v, a);
  } catch (const std::exception&) {
    MessageDlg(form.Task == TASK_OL ? "fillvar Oper. L " : "fillvar Uver ", mtWarning, mbOK);
  }
}

}  // namespace

double CResidual(int task, int vatMode, double sellingPrice) {
  return task == TASK_OL || (task == TASK_FL && vatMode == 1) ? sellingPrice : 0.0;
}

void CAlternative(TForm1& form, int task, int a, int v) {
  if (!form.CalcEnabled) return;
  GUIMAN& r = *form.InputRegistry;
  const int vatMode = WholeNumber(r, "DphFl", v);
  CLoadInsuredRange(form, v);
  // A rate found by an earlier computation gives way to the typed one until
  // this computation finds its own.
  CShowEnteredBaseRate(form, v, a);
  if (!CPrepare(form, task, a, v)) return;
  D_ALTERNATIVE& R = form.Alternatives[form.Task][v][a];
  R.Residual = CResidual(form.Task, vatMode, R.SellingPrice);
  switch (form.Task) {
    case TASK_FL:
      if (vatMode != 0 && vatMode != 1) return;
      break;
    case TASK_OL:
      if (R.Financed < R.Residual) {
        CMarkUncomputable(form, v, a);
        return;
      }
      // A yearly mileage over the years the instalments span, in any period.
      R.TotalMileage = r.GetNumber("Naj", C) * R.Instalments / R.PeriodsPerYear;
      break;
    default:
      CSubsidy(form, v, a, R.ClientRate);
      break;
  }
  const bool vatAtOnce = form.Task == TASK_FL && vatMode == 0;
  const double instalment =
      CAnul(int(R.InAdvance), R.Financed, R.Residual, R.BaseRate, R.Instalments, R.PeriodsPerYear);
  if (instalment < 0) {
    // CAnul has said why; figures computed from its failure value would
    // mislead, and the rate search would repeat the message at every step.
    CMarkUncomputable(form, v, a);
    return;
  }
  R.Instalment = Round6(instalment);
  ApplyVatAndInsurance(R, vatAtOnce, true);
  R.PrincipalPart = Round6((R.Financed - R.Residual) / R.Instalments);
  R.InterestPart = R.Instalment - R.PrincipalPart;
  R.InterestIncrease = InterestOrZero(Round6(R.Instalment * R.Instalments - (R.Financed - R.Residual)));
  R.InterestWithCommission = Round6(R.InterestIncrease + R.NetCommission);
  if (!SearchClientRate(form, R, v, a, vatAtOnce)) {
    CMarkUncomputable(form, v, a);
    return;
  }
  TaskFigures(form, R, v, a, vatMode);
  ShowColumn(form, v, a);
  r.SetNumber("ProvDE", C, R.PriceCommission, "%.2lf", 1);
  r.SetNumber("SubvE", C, R.Subvention, "%.2lf", 1);
}

void CVariant(TForm1& form, int v) {
  if (!form.CalcEnabled) return;
  GUIMAN& r = *form.InputRegistry;
  for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
    form.Alternatives[form.Task][v][a].PendingBaseRate = -1;
    bool readable = true;
    for (int line : {LINE_DOWN_PAYMENT, LINE_BASE_RATE}) {
      if (!readable) break;
      r.GetNumberAt(v, line, a);
      if (r.GetError() == 0) continue;
      readable = false;
      // An empty input leaves the column as it is; a text that is no number
      // must not leave the results of an earlier input standing.
      if (!r.GetTextAt(v, line, a).isEmpty()) CMarkUncomputable(form, v, a);
    }
    if (readable) CAlternative(form, form.Task, a, v);
  }
}

namespace {

// The program's own text in the base-rate input: its change must not count
// as the user's nor start a recomputation inside the computation.
void WriteBaseRate(TForm1& form, int v, int a, double rate) {
  Global.RecomputeOnRateChange = 0;
  form.InputRegistry->SetNumberAt(v, LINE_BASE_RATE, a, rate, "%.2lf", 1);
  // A text equal to the shown one raises no change that would set the flag back.
  Global.RecomputeOnRateChange = 1;
}

}  // namespace

void CShowFoundBaseRate(TForm1& form, int v, int a) {
  D_ALTERNATIVE& R = form.Alternatives[form.Task][v][a];
  if (R.PendingBaseRate < 0) {
    // Left untouched, an input whose found rate the last computation no
    // longer found shows the typed rate it computed from.
    CShowEnteredBaseRate(form, v, a);
    return;
  }
  // Cut, not rounded: the shown rate must stay below the interest the
  // subvention covers, as the found one does.
  const double shown = std::floor(R.PendingBaseRate * 100.0) / 100.0;
  R.PendingBaseRate = -1;
  WriteBaseRate(form, v, a, shown);
  R.FoundRateShown = true;
}

void CShowEnteredBaseRate(TForm1& form, int v, int a) {
  D_ALTERNATIVE& R = form.Alternatives[form.Task][v][a];
  // Under the caret the shown text stays: the user may have selected it to
  // type over, and the computation takes the typed rate all the same.
  if (!R.FoundRateShown || TypingBaseRate(form, v, a)) return;
  R.FoundRateShown = false;
  WriteBaseRate(form, v, a, R.EnteredBaseRate);
}

void CEnterBaseRate(TForm1& form, int v, int a, double rate) {
  D_ALTERNATIVE& R = form.Alternatives[form.Task][v][a];
  R.EnteredBaseRate = rate;
  R.FoundRateShown = false;
}

void CRefreshVariants(TForm1& form) {
  form.UpdateDownPaymentCaptions();
  GUIMAN& r = *form.InputRegistry;
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    form.UpdateVariantButtons(v);
    for (const char* e : {"Edit54", "Edit76", "Edit77"}) form.ShowVatDeferralRow(&form.Get<TEdit>(e));
    ShowVatPaymentControls(form);
    CSetupVariantGrid(form, form.Task, v, form.VariantGrids[v], r.GetText("Perioda", v), r.GetText("Ms", C),
                      r.GetText("CsplDph", v), r.GetText("NajJ", C));
    CVariant(form, v);
  }
}
