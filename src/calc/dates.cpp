#include "calc/dates.h"

#include "model/glob.h"

#include <algorithm>

namespace {

const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int MonthsPerPeriod(int periodCode) {
  switch (periodCode) {
    case 1: return 12;
    case 2: return 6;
    case 4: return 3;
    case 12: return 1;
    default: return 0;
  }
}

}  // namespace

String CDueDate(int n, int day, int periodCode, TDateTime start) {
  if (n == 0) return DateToStr(start);
  int year, month, startDay;
  DecodeDate(start, year, month, startDay);
  for (int i = 0; i < n * MonthsPerPeriod(periodCode); ++i) {
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return DateToStr(EncodeDate(year, month, std::min(day, kMonthDays[month - 1])));
}

int CPeriodSplit(int months, int periodCode, int& remainder) {
  const int m = MonthsPerPeriod(periodCode);
  if (m == 0) {
    remainder = months;
    return 0;
  }
  remainder = months % m;
  return months / m;
}

double CDayInterest(double rate, double days) { return rate / (100.0 * Global.DaysPerYear) * days; }
