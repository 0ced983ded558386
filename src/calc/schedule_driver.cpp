// The client-rate searches, the schedule driver and the check of
// extraordinary payments.
#include "calc/schedule.h"

#include "calc/comput.h"
#include "calc/schedgrid.h"
#include "model/glob.h"
#include "model/records.h"
#include "ui/main.h"
#include "util/convf.h"

#include <cmath>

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

double SearchClientRate(TForm1& form, const RATE_SEARCH& search, int v, int& negative, int a, double start) {
  const D_ALTERNATIVE& A = form.Alternatives[form.Task][v][a];
  const double interest = form.ScheduleBlock(form.Task, search.kind)[v][CScheduleShape(form, v, a).Totals].Interest;
  const double commission = A.NetCommission;
  negative = 0;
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
    int steps = 0;
    double reached;
    do {
      high += search.bracketStep;
      reached = search.build(form, v, a, high);
    } while (reached <= target && ++steps < kBracketSteps);
    if (reached <= target) {
      negative = 0;
      search.build(form, v, a, start);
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
    rate += d > 0 ? width : -width;
  }
  rate = RoundNumber(2, rate);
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

String RateText(double rate) { return FormatNumber("%.2lf", 1, rate); }

void Warn(const String& text) { MessageDlg(text, mtWarning, mbOK); }

const char* const kAllExtra = "Všechny splátky nemohou být mimořádné!\n";
const char* const kTooMuch =
    "Zadaná hodnota mimořádných splátek je větší než financovaná hodnota!\nSnižte hodnotu mimořádných splátek";
const char* const kNoConvergence = "Iterace nedokončena.Nedostatečný iterační interval";
const char* const kEarlyRepayment =
    "Zadaná hodnota mimořádné splátky vede k předčasnému umoření!\nSnižte hodnotu mimořádných splátek";

// The rows of the variant being edited in the kind's block, and their copy.
struct EDITED_ROWS {
  SPLJ* rows;
  SPLJ* backup;
  void BackUp() const { std::copy(rows, rows + SCHEDULE_ROWS, backup); }
  void Restore() const { std::copy(backup, backup + SCHEDULE_ROWS, rows); }
};

int CountUserSet(const SPLJ* rows, int n) {
  int count = 0;
  for (int i = 1; i <= n; ++i)
    if (rows[i].UserSet > 0) ++count;
  return count;
}

bool AnyNegativeRow(const SPLJ* rows, int n) {
  for (int i = 0; i <= n; ++i)
    if (rows[i].Instalment < 0 || rows[i].Interest < 0) return true;
  return false;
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

int CheckPrincipal(TForm1& form, const EDITED_ROWS& e, int n) {
  const int v = Global.Variant, a = Global.Alternative;
  const D_ALTERNATIVE& A = form.Alternatives[form.Task][v][a];
  if (CountUserSet(e.rows, n) >= n) return Refuse(e, kAllExtra);
  double sum = 0.0;
  for (int i = 1; i <= n; ++i)
    if (e.rows[i].UserSet == 1) sum += e.rows[i].UserAmount;
  if (sum > A.Financed - A.Residual) return Refuse(e, kTooMuch);
  CPrincipalSchedule(form, v, a, A.BaseRate);
  if (AnyNegativeRow(e.rows, n)) {
    Refuse(e, kEarlyRepayment);
    // The grid showed the refused trial; show the rows as they are again.
    CFillScheduleGrid(form, CScheduleShape(form, v, a).Periods, SCHEDKIND_PRINCIPAL);
    return 0;
  }
  e.BackUp();
  CRebuildSchedule(form, SCHEDKIND_PRINCIPAL, v, a);
  return 1;
}

}  // namespace

double CClientRatePayments(TForm1& form, int v, int& negative, int a, double start) {
  return SearchClientRate(form, kPaymentsSearch, v, negative, a, start);
}

double CClientRatePrincipal(TForm1& form, int v, int& negative, int a, double start) {
  return SearchClientRate(form, kPrincipalSearch, v, negative, a, start);
}

void CSchedule(TForm1& form, int kind, int v, int a) {
  if (kind != SCHEDKIND_PAYMENTS && kind != SCHEDKIND_PRINCIPAL) return;
  const int m = CScheduleShape(form, v, a).Periods;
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
  int negative = 0;
  double client;
  if (kind == SCHEDKIND_PAYMENTS) {
    CPaymentsSchedule(form, v, a, rate);
    client = CClientRatePayments(form, v, negative, a, rate);
  } else {
    CPrincipalSchedule(form, v, a, rate);
    client = CClientRatePrincipal(form, v, negative, a, rate);
  }
  client = RoundNumber(2, client);
  if (negative == 0) {
    panels.clientRate->SetCaption(RateText(client));
    if (kind == SCHEDKIND_PRINCIPAL || form.Task == TASK_UV) Global.ScheduleClientRate = client;
  } else {
    panels.clientRate->SetCaption(RateText(0.0));
    panels.startRate->SetCaption(RateText(client));
  }
  CFillScheduleGrid(form, m, kind);
  form.ProgressBar2->SetPosition(0);
}

double CRebuildSchedule(TForm1& form, int kind, int v, int a) {
  CLoadInsuredRange(form, v);
  CSchedule(form, kind, v, a);
  return 0.0;
}

int CExtraPayments(TForm1& form, int kind) {
  if (kind != SCHEDKIND_PAYMENTS && kind != SCHEDKIND_PRINCIPAL) return 1;
  const int v = Global.Variant;
  const EDITED_ROWS e{form.ScheduleBlock(form.Task, kind)[v], form.ScheduleBackup()[v]};
  const int n = CScheduleShape(form, v, Global.Alternative).Instalments;
  Global.ScheduleStatus = 1;
  e.BackUp();
  return kind == SCHEDKIND_PAYMENTS ? CheckPayments(form, e, n) : CheckPrincipal(form, e, n);
}
