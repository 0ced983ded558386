#include "calc/dates.h"

#include "model/glob.h"

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(CDueDate, PeriodsOnWithTheRequestedDayCapped) {
  struct Case {
    int n, day, code;
    int y, m, d;
    const char* due;
  };
  const Case cases[] = {
      {0, 15, 12, 2024, 1, 31, "31.01.2024"},  // the start date whole
      {1, 31, 12, 2024, 1, 15, "28.02.2024"},  // February has 28 days, leap year or not
      {1, 31, 4, 2023, 11, 10, "28.02.2024"},
      {2, 30, 2, 2024, 8, 5, "30.08.2025"},
      {1, 1, 1, 2024, 12, 20, "01.12.2025"},
      {3, 31, 12, 2024, 10, 31, "31.01.2025"},
      {12, 15, 12, 2024, 3, 1, "15.03.2025"},
      {1, 31, 12, 2024, 3, 31, "30.04.2024"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CDueDate(c.n, c.day, c.code, EncodeDate(c.y, c.m, c.d)), c.due) << c.due;
}

TEST(CPeriodSplit, WholePeriodsAndTheMonthsLeft) {
  struct Case {
    int months, code, periods, remainder;
  };
  const Case cases[] = {
      {36, 4, 12, 0}, {40, 4, 13, 1}, {40, 12, 40, 0}, {40, 1, 3, 4}, {40, 2, 6, 4},
      {-7, 4, -2, -1}, {0, 2, 0, 0},
      {40, 3, 0, 40},  // no whole period of an unknown code
  };
  for (const Case& c : cases) {
    int remainder = -99;
    EXPECT_EQ(CPeriodSplit(c.months, c.code, remainder), c.periods) << c.months << " " << c.code;
    EXPECT_EQ(remainder, c.remainder) << c.months << " " << c.code;
  }
}

TEST(CDayInterest, ShareOfTheYearlyRateOverTheDays) {
  const double saved = Global.DaysPerYear;
  Global.DaysPerYear = 360;
  EXPECT_DOUBLE_EQ(CDayInterest(6, 90), 0.015);
  EXPECT_DOUBLE_EQ(CDayInterest(12, 30), 0.01);
  Global.DaysPerYear = 365;
  EXPECT_DOUBLE_EQ(CDayInterest(7.3, 1), 0.0002);
  Global.DaysPerYear = saved;
}

}  // namespace
