// The printed overview shows each variant's own figures whichever variant
// tab was open when it was computed and printed.
//
// Financial leasing with the VAT at once, price 1 000 000, insurance 12 000 a
// year (1 000 a month), 10 % down, 6 % in advance, buy-out 1: F = 900 000.
//   36 monthly: A = 27 243.526076, I = 36 A - F = 80 766.938736, lease price
//     900 000 + 80 766.94 + 100 000 + 36 x 1 000 + 1, VAT 234 521.27;
//   60 monthly: A = 17 312.956594, I = 138 777.39564, lease price
//     900 000 + 138 777.40 + 100 000 + 60 x 1 000 + 1, VAT 251 743.46.
#include "report_window.h"

#include "support/user_input.h"

namespace {

class VariantTabsPrintTest : public ReportWindowTest {
 protected:
  void ClickVariantTab(int tab) {
    TPageControl& pc = *Form().PageControl2;
    BringIntoView(pc);
    ClickAt(pc.Widget(), pc.TabRect(tab).center());
    ASSERT_EQ(pc.TabIndex(), tab);
  }
  void FillVariant(int v, const char* count) {
    ClickVariantTab(v);
    Type("NumSpl", v, count);
    Type("ProdH", v, "1");
    Type(InputAt(v, 1, 0), "10");
    Type(InputAt(v, 2, 0), "6");
  }
};

::testing::AssertionResult Shows(const QString& pdf, const QString& part) {
  if (pdf.simplified().contains(part.simplified())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing \"" << part.toStdString() << "\" in\n" << pdf.toStdString();
}

TEST_F(VariantTabsPrintTest, EachVariantPrintsItsOwnVatTotalOnEitherTab) {
  StartWithLayouts();
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  Type("PcMp", INPUTGROUP_COMMON, "1000000");
  Type("ZPoj", INPUTGROUP_COMMON, "12000");
  FillVariant(0, "36");
  FillVariant(1, "60");
  // Back on the first tab, a key in the first variant recomputes every variant.
  ClickVariantTab(0);
  Type(InputAt(0, 2, 0), "6");
  d.AllowAnyMessage(false);
  for (int tab : {0, 1}) {
    SCOPED_TRACE(tab);
    if (tab == 1) {
      ClickVariantTab(1);
      Type(InputAt(1, 2, 0), "6");
    }
    const QString pdf = PrintToPdf(d, QString("tab%1.pdf").arg(tab));
    EXPECT_TRUE(Shows(pdf, "Celkové DPH CZK 234 521,27"));
    EXPECT_TRUE(Shows(pdf, "Celkové DPH CZK 251 743,46"));
  }
}

}  // namespace
