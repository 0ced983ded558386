// Calendar helpers of the payment schedules. A payment period is coded by the
// number of instalments a year: 12 monthly, 4 quarterly, 2 half-yearly, 1 yearly.
#pragma once

#include "platform/gui/types.h"

// The date n periods after start, on the requested day of the month capped to
// the month's length (February always 28), as the user's short date text.
// With n 0 the start date comes back whole.
String CDueDate(int n, int day, int periodCode, TDateTime start);

// The whole periods in months; remainder receives the months left over. A
// code other than 12, 4, 2 or 1 holds no whole period.
int CPeriodSplit(int months, int periodCode, int& remainder);

// The share of a yearly rate in percent that falls on the days.
double CDayInterest(double rate, double days);
