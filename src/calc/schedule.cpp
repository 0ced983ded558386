#include "calc/schedule.h"

#include "calc/comput.h"
#include "calc/dates.h"
#include "model/glob.h"
#include "model/records.h"
#include "ui/main.h"
#include "util/convf.h"
#include "util/objgui.h"

#include <algorithm>
#include <cmath>

namespace {

double InputNumber(TForm1& form, const char* key, int group) {
  return form.InputRegistry ? form.InputRegistry->GetNumber(key, group) : 0.0;
}

// The VAT payment mode of financial leasing: 0 the VAT at once, 1 spread.
int VatMode(TForm1& form, int variant) { return WholeInRange(InputNumber(form, "DphFl", variant)); }
bool VatAtOnce(TForm1& form, int variant) { return form.Task == TASK_FL && VatMode(form, variant) == 0; }

// The per-row premium and the VAT of an instalment by task.
double RowPremium(const TForm1& form, bool vatAtOnce, const D_ALTERNATIVE& A) {
  if (form.Task == TASK_UV || vatAtOnce) return A.Insurance;
  return A.InsuranceVat;
}
double InstalmentWithVat(bool vatAtOnce, const D_ALTERNATIVE& A, double instalment) {
  if (vatAtOnce) return instalment;
  return instalment * (1.0 + A.InstalmentVatRate);
}
double RowSubsidy(const D_ALTERNATIVE& A, double interest) {
  return A.ClientRate > 0 ? A.SubsidyRate / A.ClientRate * interest : 0.0;
}

void ClearTotals(SPLJ& t) {
  t.Principal = t.Interest = t.Instalment = t.InstalmentVat = t.Insurance = t.Total = t.Subsidy = 0.0;
}

void AddToTotals(SPLJ& t, const SPLJ& row, bool credit) {
  t.Principal += row.Principal;
  t.Interest += row.Interest;
  t.Instalment += row.Instalment;
  t.InstalmentVat += row.InstalmentVat;
  if (credit) t.Subsidy += row.Subsidy;
}

// The due date of instalment row i: in advance the first instalment falls on
// the handover day and every later one a period earlier than in arrears.
String InstalmentDueDate(TForm1& form, const D_ALTERNATIVE& A, int i) {
  const TDateTime handover = form.DateTimePicker1->Date();
  const int day = form.UpDown1->Position();
  const int perYear = int(A.PeriodsPerYear);
  if (A.InAdvance != 1) return CDueDate(i, day, perYear, handover);
  return i == 1 ? CDueDate(0, 1, 12, handover) : CDueDate(i - 1, day, perYear, handover);
}

String PeriodDueDate(TForm1& form, const D_ALTERNATIVE& A, int i) {
  return CDueDate(i, form.UpDown1->Position(), int(A.PeriodsPerYear), form.DateTimePicker1->Date());
}

// A row takes the plan's text itself, not a copy of it, when it has it already.
void SetDueDate(SPLJ& row, const String& date) {
  if (row.DueDate.constData() != date.constData()) row.DueDate = date;
}

void StepProgress(TForm1& form) {
  TProgressBar* bar = form.ProgressBar2;
  bar->SetPosition(bar->Position() + 1 > 99 ? 0 : bar->Position() + 1);
}

// The deferred VAT of financial leasing with the VAT at once: the total shown
// beside "Celkové DPH", and the VAT instalment's payment added to its row.
void AddDeferredVat(TForm1& form, SPLJ* rows, const SCHEDULE_PLAN& plan, double interest) {
  if (!plan.vatAtOnce) return;
  const int v = plan.variant, a = plan.alternative;
  CVatDeferral(form, v, a, interest);
  form.Edit98->SetText(FormatNumber("%.2lf", 1, Global.VatDeferral[13]));
  const D_ALTERNATIVE& A = form.Alternatives[form.Task][v][a];
  const int w = A.VatInstalmentNumber;
  if (w <= 0 || w > plan.shape.Periods) return;
  for (SPLJ* row : {&rows[w], &rows[plan.shape.Totals]}) {
    row->InstalmentVat += A.VatInstalmentPayment;
    row->Total += A.VatInstalmentPayment;
  }
}

// In advance the residual is paid one period early: the schedule repays its
// discounted value and the last instalment carries the discount as interest.
void MoveResidualDiscount(SPLJ* rows, const SCHEDULE_SHAPE& shape, double discount) {
  const int n = std::min(shape.Instalments, shape.Periods);
  if (n < 1) return;
  for (SPLJ* row : {&rows[n], &rows[shape.Totals]}) {
    row->Interest += discount;
    row->Principal -= discount;
  }
}

// The row after the term belongs to no period; a shorter term must not show
// or count what a longer one left there.
void ClearRowAfterTerm(SPLJ* rows, const SCHEDULE_SHAPE& shape) {
  if (shape.Periods + 1 > shape.Instalments) rows[shape.Periods + 1] = SPLJ();
}

bool InEditedRange(TForm1& form, int row) {
  return row >= form.ExtraFirst && row <= form.ExtraFirst + Global.ExtraCount;
}

const SCHEDULE_SESSION* gSession = nullptr;

// The plan of the innermost session when it is this schedule's, or one worked out now.
const SCHEDULE_PLAN& PlanFor(TForm1& form, int kind, int v, int a, SCHEDULE_PLAN& own) {
  if (gSession) {
    const SCHEDULE_PLAN& p = gSession->Plan();
    if (p.form == &form && p.task == form.Task && p.kind == kind && p.variant == v && p.alternative == a) return p;
  }
  own = CSchedulePlan(form, kind, v, a);
  return own;
}

// One row of the user-set-principal schedule from its principal; the balance
// after it.
double CPrincipalRow(TForm1& form, SPLJ* rows, int i, const SCHEDULE_SHAPE& shape, bool vatAtOnce,
                           double insured, const D_ALTERNATIVE& A) {
  SPLJ& row = rows[i];
  SPLJ& totals = rows[shape.Totals];
  if (i > shape.Instalments) {
    row.Total = insured * row.Insurance;
    totals.Insurance += insured * row.Insurance;
    totals.Total += row.Total;
    return 0.0;
  }
  const SPLJ& previous = rows[i - 1];
  const bool credit = form.Task == TASK_UV;
  row.Interest = previous.Balance * row.RateFactor;
  row.Instalment = row.Principal + row.Interest;
  row.InstalmentVat = InstalmentWithVat(vatAtOnce, A, row.Instalment);
  row.Insurance = insured * RowPremium(form, vatAtOnce, A);
  if (credit || Global.InsuranceCurrencyDiffers == 0) row.Total = insured * row.Insurance + row.InstalmentVat;
  if (credit) row.Subsidy = RowSubsidy(A, row.Interest);
  AddToTotals(totals, row, credit);
  totals.Insurance += insured * row.Insurance;
  totals.Total += row.Total;
  return previous.Balance - row.Principal;
}

}  // namespace

SCHEDULE_SHAPE CScheduleShape(TForm1& form, int variant, int alternative) {
  SCHEDULE_SHAPE s;
  const D_ALTERNATIVE& edited = form.Alternatives[form.Task][Global.Variant][Global.Alternative];
  int rest = 0;
  const int months = WholeInRange(InputNumber(form, "DobaPr", Global.Variant));
  s.Periods = std::clamp(CPeriodSplit(months, int(edited.PeriodsPerYear), rest), 0, SCHEDULE_MAX_PERIODS);
  s.Instalments = std::clamp(int(form.Alternatives[form.Task][variant][alternative].Instalments), 0,
                             SCHEDULE_MAX_PERIODS);
  s.Totals = s.Periods + 2;
  return s;
}

SCHEDULE_PLAN CSchedulePlan(TForm1& form, int kind, int v, int a) {
  SCHEDULE_PLAN p;
  p.form = &form;
  p.task = form.Task;
  p.kind = kind;
  p.variant = v;
  p.alternative = a;
  // The range loaded last may be another variant's.
  CLoadInsuredRange(form, v);
  p.shape = CScheduleShape(form, v, a);
  p.vatAtOnce = VatAtOnce(form, v);
  const D_ALTERNATIVE& A = form.Alternatives[form.Task][v][a];
  const int m = p.shape.Periods;
  p.dueDates.reserve(size_t(m + 1));
  p.dueDates.push_back(CDueDate(0, 1, 12, form.DateTimePicker1->Date()));
  for (int i = 1; i <= m; ++i)
    p.dueDates.push_back(i > p.shape.Instalments ? PeriodDueDate(form, A, i) : InstalmentDueDate(form, A, i));
  p.insured.reserve(size_t(m + 2));
  for (int i = 0; i <= m + 1; ++i) p.insured.push_back(CIsInsured(form, i));
  return p;
}

SCHEDULE_SESSION::SCHEDULE_SESSION(TForm1& form, int kind, int v, int a)
    : plan_(CSchedulePlan(form, kind, v, a)), outer_(gSession) {
  gSession = this;
}

SCHEDULE_SESSION::~SCHEDULE_SESSION() { gSession = outer_; }

// ---------------------------------------------------------------- user-set instalments

namespace {

double CPaymentsRows(TForm1& form, const SCHEDULE_PLAN& plan, double x, double rate) {
  const int v = plan.variant;
  const D_ALTERNATIVE& A = form.Alternatives[form.Task][v][plan.alternative];
  SPLJ* rows = form.ScheduleBlock(form.Task, SCHEDKIND_PAYMENTS)[v];
  const SCHEDULE_SHAPE& shape = plan.shape;
  const int n = shape.Instalments, m = shape.Periods;
  const double f = CDayInterest(rate, A.DaysPerPeriod);
  const double q = RowPremium(form, plan.vatAtOnce, A);
  const bool credit = form.Task == TASK_UV;
  SPLJ& totals = rows[shape.Totals];
  ClearTotals(totals);
  totals.Balance = 0.0;

  SPLJ& opening = rows[0];
  opening.Number = 0;
  SetDueDate(opening, plan.dueDates[0]);
  opening.Balance = A.Financed;
  opening.RateFactor = f;
  opening.Principal = opening.Interest = opening.Instalment = opening.InstalmentVat = 0.0;
  opening.Insurance = opening.Total = opening.Subsidy = 0.0;
  opening.Days = 0;

  for (int i = 1; i <= m; ++i) {
    SPLJ& row = rows[i];
    if (i > n) {
      row = SPLJ();
    } else {
      row.Instalment = row.UserSet == 1 ? row.UserAmount : x;
      const bool firstInAdvance = A.InAdvance == 1 && i == 1;
      row.RateFactor = firstInAdvance ? 0.0 : f;
      row.Days = firstInAdvance ? 0 : int(A.DaysPerPeriod);
    }
    SetDueDate(row, plan.dueDates[size_t(i)]);
    row.Insurance = plan.insured[size_t(i)] * q;
  }
  ClearRowAfterTerm(rows, shape);

  for (int i = 1; i <= m; ++i) {
    SPLJ& row = rows[i];
    const SPLJ& previous = rows[i - 1];
    row.Number = i;
    const double insured = plan.insured[size_t(i)];
    if (i > n) {
      row.Total = insured * row.Insurance;
    } else {
      row.Interest = previous.Balance * row.RateFactor;
      row.Principal = row.Instalment - row.Interest;
      row.Balance = previous.Balance - row.Principal;
      row.InstalmentVat = InstalmentWithVat(plan.vatAtOnce, A, row.Instalment);
      row.Total = insured * row.Insurance + row.InstalmentVat;
      if (credit) row.Subsidy = RowSubsidy(A, row.Interest);
      AddToTotals(totals, row, credit);
    }
    totals.Insurance += insured * row.Insurance;
    totals.Total += row.Total;
  }
  return totals.Principal;
}

// What CPaymentsRows returns, the principal repaid by rows 1 to n, by the
// same arithmetic in the same order but without writing the rows: the search
// of the regular instalment writes them once it has found it.
double RepaidPrincipal(const SCHEDULE_PLAN& plan, const SPLJ* rows, const D_ALTERNATIVE& A, double x, double rate) {
  const double f = CDayInterest(rate, A.DaysPerPeriod);
  const int last = std::min(plan.shape.Instalments, plan.shape.Periods);
  double balance = A.Financed, repaid = 0.0;
  for (int i = 1; i <= last; ++i) {
    const double instalment = rows[i].UserSet == 1 ? rows[i].UserAmount : x;
    const double interest = balance * (A.InAdvance == 1 && i == 1 ? 0.0 : f);
    const double principal = instalment - interest;
    balance = balance - principal;
    repaid += principal;
  }
  return repaid;
}

}  // namespace

double CPaymentsSchedule(TForm1& form, int v, int a, double rate) {
  SCHEDULE_PLAN own;
  const SCHEDULE_PLAN& plan = PlanFor(form, SCHEDKIND_PAYMENTS, v, a, own);
  const D_ALTERNATIVE& A = form.Alternatives[form.Task][v][a];
  SPLJ* rows = form.ScheduleBlock(form.Task, SCHEDKIND_PAYMENTS)[v];
  const SCHEDULE_SHAPE& shape = plan.shape;
  const int n = shape.Instalments;

  // The principal already fixed by user-set instalments: rows being entered
  // now by their amount less the interest they carried, others as built.
  int userSet = 0;
  double fixedPrincipal = 0.0;
  for (int i = 1; i <= n; ++i) {
    if (rows[i].UserSet != 1) continue;
    ++userSet;
    fixedPrincipal += InEditedRange(form, i) ? rows[i].UserAmount - rows[i].Interest : rows[i].Principal;
  }
  const double spread = A.Financed - fixedPrincipal - A.Residual + A.InterestIncrease;
  if (spread < 0) {
    Global.ScheduleStatus = 0;
    return -1.0;
  }

  double discount = 0.0;
  const double residual = A.InAdvance == 1 ? CDiscountPeriod(A.DaysPerPeriod, rate, A.Residual, discount)
                                           : A.Residual;
  const double target = A.Financed - residual;
  const bool leasing = form.Task == TASK_FL || form.Task == TASK_OL;

  if (n - userSet <= 0) {
    // Every instalment is the user's own: there is nothing to search.
    CPaymentsRows(form, plan, 0.0, rate);
    if (A.InAdvance == 1) MoveResidualDiscount(rows, shape, discount);
  } else {
    const double start = spread / (n - userSet);
    double step = std::max(1.5 * start - start, 10000.0);
    double x = start;
    bool converged = false;
    double tried = x;
    for (int round = 0; round < 10000; ++round) {
      StepProgress(form);
      if (leasing) form.ProgressBar2->SetState(pbsError);
      tried = x;
      const double k = target - RepaidPrincipal(plan, rows, A, x, rate);
      if (std::fabs(k) < 0.001) {
        converged = true;
        break;
      }
      step /= 2;
      // A step too small to move x leaves every later trial as this one:
      // the search cannot converge, so it ends now rather than after all
      // its rounds (a financed value of many digits never gets within 0.001).
      const double next = x + (k > 0 ? step : -step);
      if (next == x) break;
      x = next;
    }
    CPaymentsRows(form, plan, tried, rate);
    if (converged && A.InAdvance == 1) MoveResidualDiscount(rows, shape, discount);
    if (!converged) {
      Global.ScheduleStatus = -1;
      form.ProgressBar2->SetPosition(0);
      return -1.0;
    }
  }
  const double interest = rows[shape.Totals].Interest;
  AddDeferredVat(form, rows, plan, interest);
  return interest;
}

// ---------------------------------------------------------------- user-set principal

double CDiscountPeriod(double days, double rate, double amount, double& rest) {
  const double discounted = amount / (1.0 + CDayInterest(rate, days));
  rest = amount - discounted;
  return discounted;
}

double CPrincipalSchedule(TForm1& form, int v, int a, double rate) {
  D_ALTERNATIVE& A = form.Alternatives[form.Task][v][a];
  if (form.Task == TASK_OL) A.Residual = InputNumber(form, "ProdH", Global.Variant);
  SCHEDULE_PLAN own;
  const SCHEDULE_PLAN& plan = PlanFor(form, SCHEDKIND_PRINCIPAL, v, a, own);
  SPLJ* rows = form.ScheduleBlock(form.Task, SCHEDKIND_PRINCIPAL)[v];
  const SCHEDULE_SHAPE& shape = plan.shape;
  const int n = shape.Instalments, m = shape.Periods;
  ClearTotals(rows[shape.Totals]);

  // The opening row repays nothing, so only instalment rows carry a user-set principal.
  int userSet = 0;
  double fixedPrincipal = 0.0;
  for (int i = 1; i <= n; ++i) {
    if (rows[i].UserSet != 1) continue;
    ++userSet;
    fixedPrincipal += rows[i].UserAmount;
    rows[i].Principal = rows[i].UserAmount;
  }
  double discount = 0.0;
  const double residual = A.InAdvance == 1 ? CDiscountPeriod(A.DaysPerPeriod, rate, A.Residual, discount)
                                           : A.Residual;
  const double even = n - userSet > 0 ? (A.Financed - residual - fixedPrincipal) / (n - userSet) : 0.0;
  const double f = CDayInterest(rate, A.DaysPerPeriod);

  for (int i = 0; i <= m; ++i) {
    SPLJ& row = rows[i];
    const double insured = plan.insured[size_t(i)];
    if (i > n) {
      row = SPLJ();
      row.Number = i;
      SetDueDate(row, plan.dueDates[size_t(i)]);
      row.Insurance = insured * A.Insurance;
      continue;
    }
    row.Number = i;
    SetDueDate(row, plan.dueDates[size_t(i)]);
    const bool firstInAdvance = A.InAdvance == 1 && i == 1;
    row.RateFactor = firstInAdvance ? 0.0 : f;
    row.Days = firstInAdvance ? 0 : int(A.DaysPerPeriod);
    row.Rate = A.BaseRate;
    if (i == 0) {
      row.Balance = A.Financed;
      row.Principal = row.Interest = row.Instalment = row.InstalmentVat = 0.0;
      row.Insurance = row.Total = row.Subsidy = 0.0;
      row.Days = 0;
      continue;
    }
    row.Insurance = insured * A.Insurance;
    row.Principal = row.UserSet == 1 ? row.UserAmount : even;
    if (i == 1) row.Balance = A.Financed - row.Principal;
  }
  ClearRowAfterTerm(rows, shape);

  for (int i = 1; i <= m + 1; ++i) {
    rows[i].Balance = CPrincipalRow(form, rows, i, shape, plan.vatAtOnce, plan.insured[size_t(i)], A);
    if (i > n) {
      rows[i].UserSet = 0;
      rows[i].UserAmount = 0.0;
      rows[i].Balance = 0.0;
    }
  }
  if (A.InAdvance == 1) MoveResidualDiscount(rows, shape, discount);
  const double interest = rows[shape.Totals].Interest;
  AddDeferredVat(form, rows, plan, interest);
  return interest;
}
