// The VAT deferral of financial leasing with the VAT paid at once, and the
// insured range of the insurance premium with its captions.
#include "calc/comput.h"

#include "calc/comput_shared.h"
#include "model/glob.h"
#include "ui/main.h"
#include "util/convf.h"
#include "util/objgui.h"

#include <cmath>

using namespace comput;

namespace {

const int C = INPUTGROUP_COMMON;

String Count(double value) { return FormatNumber("%.0lf", 1, value); }

}  // namespace

double CVatDeferral(TForm1& form, int v, int a, double interestIncrease) {
  GUIMAN& r = *form.InputRegistry;
  D_ALTERNATIVE& A = form.Alternatives[TASK_FL][v][a];
  double* d = Global.VatDeferral;
  d[0] = A.Financed;
  d[1] = interestIncrease;
  d[2] = A.ZeroInstalment;
  double sum = d[0] + d[1] + d[2];
  double vatInstalment = r.GetNumber("CsplDph", v);
  CLoadInsuredRange(form, v);
  if (Global.InsuranceCurrencyDiffers == 1) {
    d[3] = d[4] = d[5] = 0;
  } else {
    d[5] = CIsInsured(form, WholeInRange(vatInstalment)) * A.Insurance;
    d[4] = form.InsuredInstalments(v);
    d[3] = d[4] * A.Insurance;
  }
  sum += d[3];
  d[6] = r.GetNumber("ProdH", v);
  sum += d[6];
  d[7] = sum;
  d[8] = sum * A.InstalmentVatRate;
  vatInstalment = r.GetNumber("CsplDph", v);
  A.VatInstalmentNumber = WholeInRange(vatInstalment);
  d[17] = vatInstalment;
  const double periods = WholeNumber(r, "PrPo", v) == 1 ? vatInstalment - 1 : vatInstalment;
  d[9] = std::max(0.0, periods * A.DaysPerPeriod);
  d[10] = r.GetNumber("UrOdlDph", v);
  d[11] = d[9] * (1.0 / 360) * d[8] * (d[10] * 0.01);
  d[12] = d[7] + d[11];
  d[13] = d[12] * A.InstalmentVatRate;
  d[14] = d[11] + d[13] + (vatInstalment == 0 ? d[2] : 0.0);
  A.VatInstalmentPayment = d[14];
  return d[13];
}

int CInsuredTerm(TForm1& form, int v) {
  GUIMAN& r = *form.InputRegistry;
  const int count = WholeNumber(r, "NumSpl", v);
  double largest = 0;
  const double months = form.PeriodMonths(WholeNumber(r, "Perioda", v), largest);
  // The lease term is in months, the range in instalments: a term longer than
  // the repayment counts the whole periods it spans.
  const int term = months > 0 ? int(std::trunc(WholeNumber(r, "DobaPr", v) / months)) : 0;
  return std::max(count, term);
}

void CLoadInsuredRange(TForm1& form, int v) {
  GUIMAN& r = *form.InputRegistry;
  Global.InsuredFrom = WholeNumber(r, "PojB", C);
  Global.InsuredTo = WholeNumber(r, "PojE", C);
  Global.InsuredPeriods = WholeNumber(r, "DobaPr", v);
  Global.InsuredCount = CInsuredTerm(form, v);
  Global.InsuredRange = WholeNumber(r, "PojR", C);
}

double InsuredByRange(int range, int from, int to, int count, int n) {
  switch (range) {
    case 1: return from != 0 && from <= count && n < from ? 0.0 : 1.0;
    case 2: return to != 0 && to <= count && n > to ? 0.0 : 1.0;
    case 3:
      if (from >= to || from > count) return 1.0;
      return from <= n && n <= to ? 1.0 : 0.0;
    default: return 1.0;
  }
}

double CIsInsured(TForm1&, int n) {
  return InsuredByRange(Global.InsuredRange, Global.InsuredFrom, Global.InsuredTo, Global.InsuredCount, n);
}

void CInsuranceCaptions(TForm1& form, int v) {
  GUIMAN& r = *form.InputRegistry;
  Global.InsuranceSplit[v] = 0;
  const int mode = WholeNumber(r, "PojR", C);
  const double N = CInsuredTerm(form, v);
  const String NT = Count(N);
  const double B = r.GetNumber("PojB", C), E = r.GetNumber("PojE", C);
  const String BT = r.GetText("PojB", C), ET = r.GetText("PojE", C);
  String* caption = form.InsuranceCaptions;
  int split = 0;
  if (mode == 1 && B != 0 && B < N) {
    caption[0] = " splátka č.0-" + Count(B - 1) + " celkem";
    caption[1] = " splátka č." + BT + "-" + NT + " celkem";
    split = 1;
  } else if (mode == 2 && E != 0 && E < N) {
    caption[0] = " splátka č.0-" + ET + " celkem";
    caption[1] = " splátka č." + Count(E + 1) + "-" + NT + " celkem";
    split = 2;
  } else if (mode == 3 && E != 0 && B < E && B <= N) {
    caption[0] = " splátka č." + BT + "-" + (E > N ? NT : ET) + " celkem";
    caption[1] = " ostatní celkem";
    split = 3;
  }
  Global.InsuranceSplit[v] = split;
}
