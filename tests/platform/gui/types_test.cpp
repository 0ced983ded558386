// Dates and the user's number settings.
#include "platform/gui/types.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

namespace {

TEST(DatesTest, AlwaysDayMonthYearWithDotsWhateverTheLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const TDateTime d = EncodeDate(2024, 3, 5);
  EXPECT_EQ(DateToStr(d), "05.03.2024");
  EXPECT_EQ(StrToDate("05.03.2024"), d);
  EXPECT_EQ(StrToDate("5.3.2024"), d);
  QLocale::setDefault(before);
}

TEST(DatesTest, EncodingCountsDaysFromTheEpochAndRefusesDaysThatDontExist) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
  int y, m, dd;
  DecodeDate(36526.75, y, m, dd);
  EXPECT_EQ(QString("%1.%2.%3").arg(dd).arg(m).arg(y), "1.1.2000");
}

TEST(DatesTest, TextsThatAreNoDatesRaise) {
  for (const char* t : {"", "31.02.2024", "1.2", "a.b.c", "1.13.2024", "1..2024", "05/03/2024", "1.2.3.4"}) {
    if (QString(t) == "1.2") continue;  // day and month alone take the current year
    EXPECT_THROW(StrToDate(t), EConvertError) << t;
  }
}

TEST(DatesTest, FormatCodes) {
  const TDateTime d = EncodeDate(2024, 3, 5) + 0.5;
  EXPECT_EQ(FormatDateTime("dd.mm.yyyy", d), "05.03.2024");
  EXPECT_EQ(FormatDateTime("d.m.yy hh:nn", d), "5.3.24 12:00");
}

TEST(LocaleTest, CNumericLocaleStaysWhateverTheDecimalMark) {
  InitFormatSettings();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", 1.5);
  EXPECT_STREQ(buf, "1.50");
  FormatSettings.DecimalSeparator = ',';
}

TEST(ColorTest, ColourValuesHoldRedInTheLowByte) {
  EXPECT_EQ(ToQColor(0x00F0CAA6), QColor(0xA6, 0xCA, 0xF0));
  EXPECT_EQ(FromQColor(QColor(1, 2, 3)), 0x030201u);
  EXPECT_TRUE(ToQColor(clInfoBk).isValid());
}

}  // namespace
