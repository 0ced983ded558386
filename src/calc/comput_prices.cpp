// Prices in the repayment currency, the period constants of a variant and
// the tax residual value of an operating lease.
#include "calc/comput.h"

#include "calc/comput_shared.h"
#include "calc/computsg.h"
#include "model/glob.h"
#include "ui/main.h"
#include "util/convf.h"
#include "util/objgui.h"

#include <climits>
#include <cmath>

namespace comput {

double VatRateAt(const TForm1& form, double item) {
  const int i = WholeInRange(item);
  return i >= 0 && i < int(std::size(form.VatRates)) ? form.VatRates[i] : 0.0;
}

int WholeNumber(GUIMAN& registry, const String& key, int group) {
  return WholeInRange(registry.GetNumber(key, group));
}

String Amount(double value) { return FormatNumber("%.2lf", 1, value); }

}  // namespace comput

using namespace comput;

namespace {

const int C = INPUTGROUP_COMMON;

// One row of the payment periods: "Perioda" 0 to 3.
struct PeriodRow {
  double perYear, days, months;
};
const PeriodRow kPeriods[4] = {{12, 30, 1}, {4, 90, 3}, {2, 180, 6}, {1, 360, 12}};

const char* const kResidualEdits[VARIANT_COUNT] = {"Edit26", "Edit51", "Edit74"};
const char* const kDurationEdits[VARIANT_COUNT] = {"Edit14", "Edit49", "Edit72"};

// The residual is the computation's own result: writing it must not reach the
// change handler, whose residual-value row would start this computation again.
void WriteResidual(TForm1& form, int v, double value) {
  const int previous = Global.SuppressChange;
  Global.SuppressChange = 1;
  form.Get<TEdit>(kResidualEdits[v]).SetText(Amount(value));
  Global.SuppressChange = previous;
}

}  // namespace

void CInsuranceCurrency(TForm1& form) {
  GUIMAN& r = *form.InputRegistry;
  Global.InsuranceCurrency = r.GetText("MenPoj", C);
  Global.InsuranceCurrencyDiffers = r.GetText("Ms", C) != Global.InsuranceCurrency ? 1 : 0;
}

int CPrices(TForm1& form) {
  if (!form.CalcEnabled) return 0;
  GUIMAN& r = *form.InputRegistry;
  const String from = r.GetText("Mp", C), to = r.GetText("Ms", C);
  CInsuranceCurrency(form);
  if (from == to) {
    form.RateDirection = 1;
    r.SetText("Kurz", C, "1");
  }
  const double p = r.GetNumber("PcMp", C);
  const double vat = VatRateAt(form, r.GetNumber("DphPc", C));
  const double rate = r.GetNumber("Kurz", C);
  r.SetNumber("PcMpDph", C, p + p * vat * 0.01, "%.2lf", 1);
  const String rateText = r.GetText("Kurz", C);
  const bool direct = form.RateDirection == 1;
  form.Get<TPanel>("Panel29").SetCaption("1 " + (direct ? from : to) + " = " + rateText + " " + (direct ? to : from));
  double s = 0.0;
  if (rate != 0.0) s = direct ? p * rate : p * (1.0 / rate);
  r.SetNumber("PcMs", C, s, "%.2lf", 1);
  r.SetNumber("PcMsDph", C, s + vat * 0.01 * s, "%.2lf", 1);
  for (auto& task : form.Alternatives)
    for (auto& variant : task)
      for (D_ALTERNATIVE& a : variant) {
        a.PriceNet = s;
        a.PriceGross = s + vat * 0.01 * s;
        a.PriceVat = vat * 0.01 * s;
      }
  if (WholeInRange(s) <= 0) CMarkUncomputable(form, Global.Variant, Global.Alternative);
  CLeaseDepreciation(form, Global.Variant);
  return WholeInRange(s);
}

int CPeriods(TForm1& form, int v) {
  if (!form.CalcEnabled) return 0;
  GUIMAN& r = *form.InputRegistry;
  const double n = r.GetNumber("NumSpl", v);
  const int period = WholeNumber(r, "Perioda", v);
  if (n <= 0 || period < 0 || period > 3) {
    // A variant without a payment period cannot be computed either.
    if (n <= 0) r.SetNumber("DobaSpl", v, 0, "%.0lf", 1);
    CMarkUncomputable(form, Global.Variant, Global.Alternative);
    return 0;
  }
  const PeriodRow& row = kPeriods[period];
  for (auto& task : form.Alternatives)
    for (D_ALTERNATIVE& a : task[v]) {
      a.PeriodsPerYear = row.perYear;
      a.DaysPerPeriod = row.days;
    }
  const double duration = n * row.months;
  r.SetNumber("DobaSpl", v, duration, "%.0lf", 1);
  if (form.Task == TASK_FL) {
    // The lease term is the longer of the group's lease months and the duration.
    const int group = WholeNumber(r, "Odpis", C);
    const double months = group >= 0 && group < int(std::size(form.GroupLeaseMonths)) ? form.GroupLeaseMonths[group] : 0;
    r.SetNumber("DobaPr", v, std::max(months, duration), "%.0lf", 1);
    if (months > duration) r.SetText("Zh", v, "0");
  } else {
    r.SetNumber("DobaPr", v, duration, "%.0lf", 1);
  }
  const double selling = r.GetNumber("ProdH", v);
  const double residual = CResidual(form.Task, WholeNumber(r, "DphFl", v), selling);
  for (D_ALTERNATIVE& a : form.Alternatives[form.Task][v]) {
    a.SellingPrice = selling;
    a.Residual = residual;
  }
  const double premium = RoundNumber(6, (r.GetNumber("ZPoj", C) + r.GetNumber("SPoj", C)) /
                                            form.Alternatives[TASK_FL][v][0].PeriodsPerYear);
  const double premiumVat = VatRateAt(form, r.GetNumber("DphPoj", C)) * 0.01;
  for (D_ALTERNATIVE& a : form.Alternatives[form.Task][v]) {
    a.Insurance = premium;
    a.InsuranceVatRate = premiumVat;
  }
  // The tax residual depends on the duration alone; once is enough.
  if (form.Task == TASK_OL) CLeaseDepreciation(form, v);
  return 1;
}

void CLeaseDepreciation(TForm1& form, int v) {
  if (form.Task != TASK_OL || v < 0 || v >= VARIANT_COUNT) return;
  int code = 0;
  const double base = TextToNumber(form.Get<TEdit>("Edit4").Text(), code, 1);
  if (code != NUMCHECK_VALID || base == 0.0) {
    for (int w = 0; w < VARIANT_COUNT; ++w) WriteResidual(form, w, 0.0);
    return;
  }
  GUIMAN& r = *form.InputRegistry;
  const int group = WholeNumber(r, "Odpis", C);
  const TDateTime handover = form.Get<TDateTimePicker>("DateTimePicker1").Date();
  const String durationText = form.Get<TEdit>(kDurationEdits[v]).Text();
  if (durationText.isEmpty()) {
    WriteResidual(form, v, 0.0);
    return;
  }
  const int months = TextToInteger(durationText, code, 1);
  int startYear = 0, month = 0, day = 0;
  DecodeDate(handover, startYear, month, day);
  // The end of the term is the first day of the month that many months on.
  const int endYear = startYear + (month - 1 + months) / 12;
  Global.DepreciationResidual = -1.0;
  const bool known = group >= 0 && group < int(std::size(form.DepreciationRates));
  const double first = known ? form.DepreciationRates[group][0] : 0.0;
  const double further = known ? form.DepreciationRates[group][1] : 0.0;
  double sum = base * first * 0.01;
  int year = startYear;
  for (int row = 2; row <= 10; ++row) {
    ++year;
    if (year < endYear) {
      sum += base * further * 0.01;
    } else if (year == endYear) {
      sum += base * (further * 0.5) * 0.01;
      break;
    }
  }
  WriteResidual(form, v, sum > base ? 0.0 : base - sum);
}
