#include "util/dtfce.h"

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(TextToDate, ReadsEveryMarkAndEitherOrder) {
  const TDateTime march5 = EncodeDate(2024, 3, 5);
  struct Case {
    const char* text;
    const char* order;
  };
  const Case cases[] = {
      {"5.3.2024", "E"},   {"5-3-2024", "E"},   {"5/3/2024", "E"},   {"5 . 3 . 2024", "E"}, {"05.03.2024", "E"},
      {"2024-03-05", "E"}, {"2024-03-05", "A"}, {"2024.3.5", "E"},   {"2024.3.5", "A"},     {"2024/3/5", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToDate(c.text, c.order), march5) << c.text << " " << c.order;
  // "A" turns a short year-first text round too.
  EXPECT_EQ(TextToDate("24.3.5", "A"), march5);
}

TEST(TextToDate, AnEmptyTextIsToday) { EXPECT_EQ(TextToDate("", "A"), Date()); }

TEST(TextToDate, ATextThatIsNoDateRaises) {
  for (const char* bad : {"31.2.2024", "abc", "5.3.2024.1", "20240305", "5,3,2024"})
    EXPECT_THROW(TextToDate(bad, "E"), EConvertError) << bad;
}

TEST(ShiftDate, ByDaysAndByMonths) {
  const String format = "dd.mm.yyyy";
  EXPECT_EQ(ShiftDate(30, 0, format, EncodeDate(2024, 2, 15)), "16.03.2024");
  EXPECT_EQ(ShiftDate(-15, 0, format, EncodeDate(2024, 3, 1)), "15.02.2024");
  EXPECT_EQ(ShiftDate(13, 1, format, EncodeDate(2023, 12, 15)), "15.01.2025");
  EXPECT_EQ(ShiftDate(1, 1, "d.m.yy", EncodeDate(2024, 1, 5)), "5.2.24");
  EXPECT_EQ(ShiftDate(0, 1, format, EncodeDate(2024, 1, 31)), "31.01.2024");
  EXPECT_EQ(ShiftDate(-2, 1, format, EncodeDate(2024, 1, 31)), "31.01.2024");
  EXPECT_EQ(ShiftDate(1, 2, format, EncodeDate(2024, 1, 31)), "");
  EXPECT_THROW(ShiftDate(1, 1, format, EncodeDate(2024, 1, 31)), EConvertError);
}

TEST(DateParts, NamesAndNumbers) {
  const TDateTime d = EncodeDate(2024, 3, 5);
  EXPECT_EQ(DatePartText("m", d), String::fromUtf8("březen"));
  EXPECT_EQ(DatePartText("D", d), "5");
  EXPECT_EQ(DatePartText("r", d), "2024");
  EXPECT_EQ(DatePartText("X", d), "Error");
  EXPECT_EQ(DatePartText("M", EncodeDate(2024, 12, 1)), "prosinec");
  EXPECT_EQ(DatePartText("M", EncodeDate(2024, 1, 1)), "leden");
  EXPECT_EQ(DatePart("M", d), 3);
  EXPECT_EQ(DatePart("d", d), 5);
  EXPECT_EQ(DatePart("R", d), 2024);
  EXPECT_EQ(DatePart("MM", d), 0);
}

}  // namespace
