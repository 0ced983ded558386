// The client-rate searches, the schedule driver and the check of
// extraordinary payments.
#include "calc/schedule.h"

#include "calc/comput.h"
#include "calc/schedgrid.h"
#include "model/glob.h"
#include "model/records.h"
#include "ui/main.h"
#include "util/convf.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// What tells the two client-rate searches apart.
struct RATE_SEARCH {
  int kind;
  double (*build)(TForm1&, int, int, double);  // the schedule at a trial rate, its total interest
  double band;                                   // a target closer to 0 than this is 0
  bool startRateWhenTargetIsInterest;
  bool commissionAloneWithoutClientRate;
  double bracketStep;
};

const RATE_SEARCH kPaymentsSearch{SCHEDKIND_PAYMENTS, &CPaymentsSchedule, 0.01, true, false, 1.0};
const RATE_SEARCH kPrincipalSearch{SCHEDKIND_PRINCIPAL, &CPrincipalSchedule, 0.001, false, true, 3.0};

// Growing the bracket stops here: no rate this far above the start reaches
// the target, so the schedule stays at the starting rate.
constexpr int kBracketSteps = 1000;

void StepProgress(TForm1& form) {
  TProgressBar* bar = form.ProgressBar2;
  bar->SetPosition(bar->Position() + 1 > 99 ? 0 : bar->Position() + 1);
}

// found is false when the bracket could not be grown to the target: the
// schedule is then left at the starting rate, which is no client rate. Before
// the builds that the schedule is left with, ScheduleStatus is set to 1, so
// afterwards it tells their outcome.
double SearchClientRate(TForm1& form, const RATE_SEARCH& search, int v, int& negative, int a, double start,
                        bool& found) {
  const D_ALTERNATIVE& A = form.Alternatives[form.Task][v][a];
  const double interest = form.ScheduleBlock(form.Task, search.kind)[v][CScheduleShape(form, v, a).Totals].Interest;
  const double commission = A.NetCommission;
  negative = 0;
  found = true;
  if (commission == 0) return start;
  double target = search.commissionAloneWithoutClientRate && A.ClientRate == 0 ? commission : interest + commission;
  if (target > -search.band && target < search.band) target = 0;
  if (search.startRateWhenTargetIsInterest && target == interest) return start;
  if (target < 0) {
    negative = 1;
    target = -commission;
  }

  double low = start, high = start;
  if (target < interest) {
    low = 0;
  } else if (target > interest) {
    // A trial that cannot be built has no interest to compare: the bracket
    // ends there.
    int steps = 0;
    double reached;
    do {
      high += search.bracketStep;
      reached = search.build(form, v, a, high);
    } while (reached >= 0 && reached <= target && ++steps < kBracketSteps);
    if (reached <= target) {
      // A surplus beyond any interest still leaves the client none: only the
      // rate it would cover stays unknown, so the starting rate stands for it.
      found = negative != 0;
      Global.ScheduleStatus = 1;
      search.build(form, v, a, found ? 0.0 : start);
      form.ProgressBar2->SetPosition(0);
      return start;
    }
  }

  double width = high - low, rate = high;
  for (int round = 0; round < 10000; ++round) {
    StepProgress(form);
    const double d = target - search.build(form, v, a, rate);
    if (std::fabs(d) < 0.001) break;
    width /= 2;
    // No later round can move a rate that this step no longer moves.
    const double next = rate + (d > 0 ? width : -width);
    if (next == rate) break;
    rate = next;
  }
  rate = RoundNumber(2, rate);
  Global.ScheduleStatus = 1;
  search.build(form, v, a, rate);
  const double client = negative == 0 ? rate : 0.0;
  if (client == 0) search.build(form, v, a, 0.0);
  form.ProgressBar2->SetPosition(0);
  return rate;
}

struct SCHEDULE_PANELS {
  TPanel* startRate;
  TPanel* clientRate;
};

SCHEDULE_PANELS PanelsOf(TForm1& form, int kind) {
  if (kind == SCHEDKIND_PAYMENTS) return {form.Panel106, form.Panel110};
  return {form.Panel90, form.Panel111};
}

// A rate or an amount as the page's panels and summary show it.
String RateText(double rate) { return FormatNumber("%.2lf", 1, rate); }

void Warn(const String& text) { MessageDlg(text, mtWarning, mbOK); }

// Financial leasing with the VAT at once: the summary beside the grid, and
// the print, show the VAT of the schedule on screen. A schedule that could
// not be built leaves the alternative's own, the deferral of its computed
// interest, not the figures of the failed build.
void ShowScheduleVat(TForm1& form, const SCHEDULE_PLAN& plan, bool built) {
  if (!plan.vatAtOnce) return;
  const D_ALTERNATIVE& A = form.Alternatives[form.Task][plan.variant][plan.alternative];
  if (!built) CVatDeferral(form, plan.variant, plan.alternative, A.InterestIncrease);
  form.Edit98->SetText(RateText(Global.VatDeferral[13]));
  // Paid with the zero instalment, the VAT is the deferral's payment beside it.
  if (A.VatInstalmentNumber == 0) form.Edit99->SetText(RateText(Global.VatDeferral[14]));
}

const char* const kAllExtra = "Všechny splátky nemohou být mimořádné!\n";
const char* const kTooMuch =
    "Zadaná hodnota mimořádných splátek je větší než financovaná hodnota!\nSnižte hodnotu mimořádných splátek";
const char* const kNoConvergence = "Iterace nedokončena.Nedostatečný iterační interval";
const char* const kEarlyRepayment =
    "Zadaná hodnota mimořádné splátky vede k předčasnému umoření!\nSnižte hodnotu mimořádných splátek";
const char* const kNotClosing =
    "Splátkový kalendář nelze se zadanými mimořádnými splátkami spočítat.\nUpravte nebo zrušte mimořádné splátky";
const char* const kRateNotFound = "Klientskou úrokovou sazbu nelze pro tento splátkový kalendář dohledat.";

// The rows of the variant being edited in the kind's block, and their copy;
// with them what a trial build writes besides: the alternative's VAT figures
// and the VAT total shown.
struct EDITED_ROWS {
  EDITED_ROWS(TForm1& f, SPLJ* r, SPLJ* b) : form(f), rows(r), backup(b) {}
  TForm1& form;
  SPLJ* rows;
  SPLJ* backup;
  D_ALTERNATIVE alternative{};
  double vat[std::size(Global.VatDeferral)] = {};
  String vatText;
  D_ALTERNATIVE& Alternative() const { return form.Alternatives[form.Task][Global.Variant][Global.Alternative]; }
  void BackUp() {
    std::copy(rows, rows + SCHEDULE_ROWS, backup);
    alternative = Alternative();
    std::copy(std::begin(Global.VatDeferral), std::end(Global.VatDeferral), vat);
    vatText = form.Edit98->Text();
  }
  void Restore() const {
    std::copy(backup, backup + SCHEDULE_ROWS, rows);
    Alternative() = alternative;
    std::copy(std::begin(vat), std::end(vat), Global.VatDeferral);
    form.Edit98->SetText(vatText);
  }
};

int CountUserSet(const SPLJ* rows, int n) {
  int count = 0;
  for (int i = 1; i <= n; ++i)
    if (rows[i].UserSet > 0) ++count;
  return count;
}

double UserSetPrincipal(const SPLJ* rows, int n) {
  double sum = 0.0;
  for (int i = 1; i <= n; ++i)
    if (rows[i].UserSet == 1) sum += rows[i].UserAmount;
  return sum;
}

bool AnyNegativeRow(const SPLJ* rows, int n) {
  for (int i = 0; i <= n; ++i)
    if (rows[i].Instalment < 0 || rows[i].Interest < 0) return true;
  return false;
}

// A balance below zero before the last instalment: the payments repaid more
// than there was.
bool AnyNegativeBalance(const SPLJ* rows, int n) {
  for (int i = 1; i <= n; ++i)
    if (rows[i].Balance < -0.005) return true;
  return false;
}

// Why the schedule that the last build left in the kind's block cannot be
// shown, or nullptr when it can: the refusals of the extraordinary-payment
// check, and a schedule that does not repay the financed value down to the
// residual.
const char* ScheduleFault(TForm1& form, int kind, int v, int a) {
  const D_ALTERNATIVE& A = form.Alternatives[form.Task][v][a];
  const SCHEDULE_SHAPE shape = CScheduleShape(form, v, a);
  const int n = std::min(shape.Instalments, shape.Periods);
  if (n <= 0) return nullptr;
  const SPLJ* rows = form.ScheduleBlock(form.Task, kind)[v];
  if (CountUserSet(rows, n) >= n) return kAllExtra;
  if (kind == SCHEDKIND_PAYMENTS && Global.ScheduleStatus == 0) return kTooMuch;
  if (kind == SCHEDKIND_PAYMENTS && Global.ScheduleStatus == -1) return kNoConvergence;
  if (kind == SCHEDKIND_PRINCIPAL && UserSetPrincipal(rows, n) > A.Financed - A.Residual) return kTooMuch;
  if (AnyNegativeRow(rows, n) || AnyNegativeBalance(rows, n)) return kEarlyRepayment;
  if (std::fabs(A.Financed - rows[shape.Totals].Principal - A.Residual) > 0.005) return kNotClosing;
  return nullptr;
}

int Refuse(const EDITED_ROWS& e, const char* text) {
  Warn(text);
  e.Restore();
  return 0;
}

int CheckPayments(TForm1& form, const EDITED_ROWS& e, int n) {
  const int v = Global.Variant, a = Global.Alternative;
  if (CountUserSet(e.rows, n) >= n) return Refuse(e, kAllExtra);
  CPaymentsSchedule(form, v, a, form.Alternatives[form.Task][v][a].BaseRate);
  if (Global.ScheduleStatus == 0) return Refuse(e, kTooMuch);
  if (Global.ScheduleStatus == -1) return Refuse(e, kNoConvergence);
  if (AnyNegativeRow(e.rows, n)) return Refuse(e, kEarlyRepayment);
  return 1;
}

int CheckPrincipal(TForm1& form, EDITED_ROWS& e, int n) {
  const int v = Global.Variant, a = Global.Alternative;
  const D_ALTERNATIVE& A = form.Alternatives[form.Task][v][a];
  if (CountUserSet(e.rows, n) >= n) return Refuse(e, kAllExtra);
  if (UserSetPrincipal(e.rows, n) > A.Financed - A.Residual) return Refuse(e, kTooMuch);
  CPrincipalSchedule(form, v, a, A.BaseRate);
  if (AnyNegativeRow(e.rows, n)) return Refuse(e, kEarlyRepayment);
  e.BackUp();
  // The caller shows the schedule and what keeps it from being shown.
  CRebuildSchedule(form, SCHEDKIND_PRINCIPAL, v, a, false);
  return 1;
}

}  // namespace

double CClientRatePayments(TForm1& form, int v, int& negative, int a, double start) {
  bool found = true;
  return SearchClientRate(form, kPaymentsSearch, v, negative, a, start, found);
}

double CClientRatePrincipal(TForm1& form, int v, int& negative, int a, double start) {
  bool found = true;
  return SearchClientRate(form, kPrincipalSearch, v, negative, a, start, found);
}

void CSchedule(TForm1& form, int kind, int v, int a, bool warn) {
  if (kind != SCHEDKIND_PAYMENTS && kind != SCHEDKIND_PRINCIPAL) return;
  const SCHEDULE_SESSION session(form, kind, v, a);
  const int m = session.Plan().shape.Periods;
  D_ALTERNATIVE& A = form.Alternatives[form.Task][v][a];
  double rate = A.BaseRate;
  CResetScheduleGrid(form, kind);
  const SCHEDULE_PANELS panels = PanelsOf(form, kind);
  if (Global.ExtrasChanged == 1) {
    if (A.EnteredBaseRate != A.BaseRate) {
      rate = A.EnteredBaseRate;
      panels.startRate->SetCaption(RateText(rate));
    }
    Global.ExtrasChanged = 0;
  } else {
    panels.startRate->SetCaption(RateText(A.BaseRate));
  }
  Global.ScheduleStatus = 1;
  kind == SCHEDKIND_PAYMENTS ? CPaymentsSchedule(form, v, a, rate) : CPrincipalSchedule(form, v, a, rate);
  // A schedule that failed at the starting rate has no interest to search from.
  const char* fault = ScheduleFault(form, kind, v, a);
  int negative = 0;
  bool found = true;
  double client = rate;
  if (!fault) {
    client = RoundNumber(2, SearchClientRate(form, kind == SCHEDKIND_PAYMENTS ? kPaymentsSearch : kPrincipalSearch,
                                             v, negative, a, rate, found));
    fault = ScheduleFault(form, kind, v, a);
  }
  form.ProgressBar2->SetPosition(0);
  Global.ScheduleFaults[kind] = fault ? fault : "";
  ShowScheduleVat(form, session.Plan(), !fault);
  if (fault) {
    // The starting rate is the alternative's own; no client rate was found.
    panels.clientRate->SetCaption("");
    CFillUnbuiltScheduleGrid(form, m, kind, session.Plan().dueDates);
    if (warn) Warn(fault);
    return;
  }
  if (!found) {
    panels.clientRate->SetCaption("");
  } else {
    // A subsidy surplus leaves the client no interest; the rate found is
    // then the starting rate that the subsidy covers. The print names the
    // client rate of this build, never one of an earlier.
    const double clientRate = negative == 0 ? client : 0.0;
    panels.clientRate->SetCaption(RateText(clientRate));
    if (negative != 0) panels.startRate->SetCaption(RateText(client));
    if (kind == SCHEDKIND_PRINCIPAL || form.Task == TASK_UV) Global.ScheduleClientRate = clientRate;
  }
  CFillScheduleGrid(form, m, kind);
  if (!found && warn) Warn(kRateNotFound);
}

double CRebuildSchedule(TForm1& form, int kind, int v, int a, bool warn) {
  CLoadInsuredRange(form, v);
  CSchedule(form, kind, v, a, warn);
  return 0.0;
}

int CExtraPayments(TForm1& form, int kind) {
  if (kind != SCHEDKIND_PAYMENTS && kind != SCHEDKIND_PRINCIPAL) return 1;
  const int v = Global.Variant;
  const SCHEDULE_SESSION session(form, kind, v, Global.Alternative);
  EDITED_ROWS e{form, form.ScheduleBlock(form.Task, kind)[v], form.ScheduleBackup()[v]};
  const int n = session.Plan().shape.Instalments;
  Global.ScheduleStatus = 1;
  e.BackUp();
  return kind == SCHEDKIND_PAYMENTS ? CheckPayments(form, e, n) : CheckPrincipal(form, e, n);
}
