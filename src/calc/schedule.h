// Payment schedules of one alternative: the schedule with user-set
// instalments, the schedule with user-set principal, the client-rate searches
// over them, the driver that builds and shows a schedule, and the check of
// extraordinary payments.
#pragma once

#include "platform/gui/types.h"

#include <vector>

class TForm1;

// The most payment periods a schedule holds: its opening row, the row after
// the term and the totals row must fit the block. A longer term is cut here.
constexpr int SCHEDULE_MAX_PERIODS = 397;

// The sizes of the schedule of the alternative being edited (the current
// variant and alternative of the current task): n instalments and m payment
// periods of the lease term, both at most SCHEDULE_MAX_PERIODS, and the
// totals row m + 2.
struct SCHEDULE_SHAPE {
  int Instalments = 0;
  int Periods = 0;
  int Totals = 2;
};
SCHEDULE_SHAPE CScheduleShape(TForm1& form, int variant, int alternative);

// What every build of one kind's schedule of an alternative needs that does
// not depend on the rate: its shape, the VAT mode, the due date of every row
// (0 to m) and whether each row is insured (0 to m + 1), by the insured range
// of its variant, which the plan loads first.
struct SCHEDULE_PLAN {
  const TForm1* form = nullptr;
  int task = -1, kind = -1, variant = -1, alternative = -1;
  SCHEDULE_SHAPE shape;
  bool vatAtOnce = false;
  std::vector<String> dueDates;
  std::vector<double> insured;
};
SCHEDULE_PLAN CSchedulePlan(TForm1& form, int kind, int variant, int alternative);

// While one lives, the builders of its kind, variant and alternative take
// their plan from it instead of working it out again in every trial of a
// rate search. Sessions nest; the innermost one that matches is used.
class SCHEDULE_SESSION {
 public:
  SCHEDULE_SESSION(TForm1& form, int kind, int variant, int alternative);
  ~SCHEDULE_SESSION();
  SCHEDULE_SESSION(const SCHEDULE_SESSION&) = delete;
  SCHEDULE_SESSION& operator=(const SCHEDULE_SESSION&) = delete;
  const SCHEDULE_PLAN& Plan() const { return plan_; }

 private:
  SCHEDULE_PLAN plan_;
  const SCHEDULE_SESSION* outer_;
};

// Builds and shows the schedule of one kind: at the starting rate, then at
// the client rate searched, with both rates in the kind's panels. A schedule
// that cannot be built with the user-set rows, or does not end at the
// residual, is not shown: the grid keeps only the dates, the numbers and the
// user's own amounts, the client-rate panel is emptied, and with warn the
// reason is shown. A client rate that the search could not find is not shown either.
void CSchedule(TForm1& form, int kind, int variant, int alternative, bool warn = true);
// Reloads the insured range and runs CSchedule; 0.0.
double CRebuildSchedule(TForm1& form, int kind, int variant, int alternative, bool warn = true);

// User-set instalments: the search of the regular instalment, returning the total interest or -1.0 (Global.ScheduleStatus 0
// when nothing is left to spread, -1 when the search did not converge).
double CPaymentsSchedule(TForm1& form, int variant, int alternative, double rate);

// User-set principal: the whole schedule at the yearly rate, returning its
// total interest; and the amount discounted by one period, with the discount in rest.
double CPrincipalSchedule(TForm1& form, int variant, int alternative, double rate);
double CDiscountPeriod(double days, double rate, double amount, double& rest);

// The client rate at which the schedule's interest equals its interest at
// the starting rate plus the net commission. negative is 1 when that target
// was below 0 and the client pays no interest.
double CClientRatePayments(TForm1& form, int variant, int& negative, int alternative, double start);
double CClientRatePrincipal(TForm1& form, int variant, int& negative, int alternative, double start);

// Checks the user-set payments of the alternative being edited; 1 accepted,
// 0 refused with a warning and the rows as they were.
int CExtraPayments(TForm1& form, int kind);
