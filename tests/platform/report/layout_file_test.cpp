#include "platform/report/layout_file.h"

#include "report_fixtures.h"

#include <gtest/gtest.h>

namespace {

const char* const kHead =
    "zep-layout 1\n"
    "report Report1 {\n"
    "  page Page1 {\n";

std::unique_ptr<ReportLayout> Parse(const std::string& text) {
  return ParseLayout(QByteArray::fromStdString(text), "t.rav", ".");
}

struct ErrorCase {
  const char* what;
  std::string text;
  int line;
  const char* reason;  // a part of the reason
};

class ReportLayoutErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReportLayoutErrors, NameFileAndLine) {
  const ErrorCase& c = GetParam();
  try {
    Parse(c.text);
    FAIL() << "no error for " << c.what;
  } catch (const ELayoutError& e) {
    EXPECT_EQ(e.File().toStdString(), "t.rav");
    EXPECT_EQ(e.LineNumber(), c.line) << e.Message().toStdString();
    EXPECT_TRUE(e.Reason().contains(c.reason)) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().startsWith(QString("t.rav:%1: ").arg(c.line))) << e.Message().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportLayoutErrors,
    ::testing::Values(
        ErrorCase{"wrong version", "# old\nzep-layout 2\n", 2, "version 2 is not supported"},
        ErrorCase{"no version line", "report Report1 {\n}\n", 1, "zep-layout 1"},
        ErrorCase{"unterminated string", std::string(kHead) + "text T1 width=1 height=1 text=\"abc\n  }\n}\n", 4,
                  "unterminated string"},
        ErrorCase{"bare value", std::string(kHead) + "text T1 width=1 height=1 loose\n  }\n}\n", 4,
                  "key=value"},
        ErrorCase{"duplicate name in a section",
                  std::string(kHead) +
                      "text T1 width=1 height=1\nsection S1 width=1 height=1 {\ntext T1 width=1 height=1\n}\n  }\n}\n",
                  6, "duplicate name \"T1\" (first on line 4)"},
        ErrorCase{"unknown kind", std::string(kHead) + "text T1 width=1 height=1\nbarcode B1 width=1\n  }\n}\n", 5,
                  "unknown kind \"barcode\""},
        ErrorCase{"unknown key", std::string(kHead) + "rect R1 width=1 height=1 colour=#000000\n  }\n}\n", 4,
                  "unknown key \"colour\" for rect"},
        ErrorCase{"bad length", std::string(kHead) + "rect R1 width=1cm height=1\n  }\n}\n", 4, "width must be a length"},
        ErrorCase{"unknown font", std::string(kHead) + "text T1 width=1 height=1 font=big\n  }\n}\n", 4,
                  "unknown font \"big\""},
        ErrorCase{"band outside a region", std::string(kHead) + "band B1 height=1 {\n}\n  }\n}\n", 4,
                  "inside a region"},
        ErrorCase{"brace never closed", std::string(kHead) + "section S1 width=1 height=1 {\n  }\n}\n", 2,
                  "never closed"}));

TEST(ReportLayoutFile, ReadsLengthsStringsAndNestingAsDesigned) {
  auto layout = Parse(std::string(kHead) +
                      "    # a comment line\n"
                      "    section S1 left=1in top=25.4mm width=2 height=0.5 {  # trailing comment\n"
                      "      text T1 left=10mm width=1 height=0.2 text=\"Řádek \\\"1\\\"\\nŘádek 2 # not a comment\"\n"
                      "    }\n"
                      "    region R1 width=5 height=3 mode=paginate next-top=1in {\n"
                      "      band B1 role=header height=5mm\n"
                      "      band B2 connection=C1 height=0.25 {\n"
                      "        datatext D1 width=1 height=0.25 field=A0 visible=no\n"
                      "      }\n"
                      "    }\n"
                      "  }\n"
                      "}\n");
  auto* s = dynamic_cast<TReportSection*>(layout->FindComponent("Page1.S1"));
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->Left(), 1.0);
  EXPECT_DOUBLE_EQ(s->Top(), 1.0);
  auto* t = dynamic_cast<TReportText*>(layout->FindComponent("Page1.T1"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Parent(), s);
  EXPECT_NEAR(t->Left(), 10 / 25.4, 1e-12);
  EXPECT_EQ(t->Text(), QString::fromUtf8("Řádek \"1\"\nŘádek 2 # not a comment"));
  EXPECT_EQ(t->FullName(), "Page1.T1");
  auto* r = dynamic_cast<TReportRegion*>(layout->FindComponent("Page1.R1"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Mode, ReportRegionMode::Paginate);
  EXPECT_DOUBLE_EQ(r->NextTop, 1.0);
  auto* b2 = dynamic_cast<TReportBand*>(layout->FindComponent("Page1.B2"));
  ASSERT_NE(b2, nullptr);
  EXPECT_EQ(b2->Role, ReportBandRole::Data);
  EXPECT_EQ(b2->Connection, "C1");
  EXPECT_EQ(dynamic_cast<TReportBand*>(layout->FindComponent("Page1.B1"))->Role, ReportBandRole::Header);
  auto* d1 = layout->FindComponent("Page1.D1");
  ASSERT_NE(d1, nullptr);
  EXPECT_FALSE(d1->Visible());
}

TEST(ReportLayoutFile, FindsComponentsByFullNameOnly) {
  auto layout = LoadLayout(DataFile("offer.rav"));
  EXPECT_NE(layout->FindComponent("Page1.Title"), nullptr);
  EXPECT_NE(layout->FindComponent("Page1.DataText2"), nullptr);
  EXPECT_EQ(layout->FindComponent("Title"), nullptr);
  EXPECT_EQ(layout->FindComponent("Page1.Missing"), nullptr);
  EXPECT_EQ(layout->FindComponent("Page2.Title"), nullptr);
  EXPECT_EQ(layout->FindComponent("Page1"), nullptr);
}

TEST(ReportLayoutFile, MissingFileIsAnOpenError) { EXPECT_THROW(LoadLayout(DataFile("nothing-here.rav")), EFOpenError); }

}  // namespace
