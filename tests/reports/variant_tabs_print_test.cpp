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

// The selling price's VAT: the lease's start-up choice, 21 % (the master
// data's "FLDPH-1" names its base rate), which variants 2 and 3 show in
// boxes mirroring variant 1's. Each variant's detail report prints it, on its
// own tab, and so does a lease whose variants came from a credit.
class SellingPriceVatPrintTest : public VariantTabsPrintTest {
 protected:
  void StartLease() {
    StartTask(TASK_FL);
    Choose("Posky", INPUTGROUP_COMMON, 0);
    Choose("Zprc", INPUTGROUP_COMMON, 0);
  }
  // The variant's tab, its selling price and its first alternative's schedule page.
  void OpenVariant(int v) {
    ClickVariantTab(v);
    Type("ProdH", v, "10000");
    Type(InputAt(v, 1, 0), "10");
    Type(InputAt(v, 2, 0), "6");
    TSpeedButton* const schedules[VARIANT_COUNT] = {Form().SpeedButton18, Form().SpeedButton26, Form().SpeedButton33};
    ASSERT_TRUE(schedules[v]->Enabled()) << "variant " << v + 1 << " was not computed";
    QTest::mouseClick(schedules[v]->Button(), Qt::LeftButton);
    ASSERT_EQ(Global.ReportKind, REPKIND_DETAIL);
  }
  void ExpectSellingPriceVat(const QString& pdf) {
    EXPECT_TRUE(Shows(pdf, "Prodejní cena : 10 000 CZK + 21,00% DPH"));
    EXPECT_FALSE(pdf.contains("+ 0,00% DPH"));
  }
};

TEST_F(SellingPriceVatPrintTest, EachVariantsDetailPrintsTheLeasesSellingPriceVat) {
  StartLease();
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  Type("PcMp", INPUTGROUP_COMMON, "1000000");
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    SCOPED_TRACE(v);
    ClickVariantTab(v);
    Type("NumSpl", v, "36");
    OpenVariant(v);
    d.AllowAnyMessage(false);
    ExpectSellingPriceVat(PrintToPdf(d, QString("variant%1.pdf").arg(v + 1)));
    d.AllowAnyMessage(true);
    ClickTab(*Form().PageControl1, 0);  // back to the inputs
  }
}

TEST_F(SellingPriceVatPrintTest, ALeaseTakingOverACreditsVariantsPrintsItsOwnSellingPriceVat) {
  StartTask(TASK_UV);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  Choose("Posky", INPUTGROUP_COMMON, 0);
  Choose("Zprc", INPUTGROUP_COMMON, 0);
  Type("PcMp", INPUTGROUP_COMMON, "1000000");
  Type("NumSpl", 0, "36");
  Type(InputAt(0, 1, 0), "10");
  Type(InputAt(0, 2, 0), "6");
  d.AllowAnyMessage(false);
  d.ExpectMessage(DialogKind::MessageDlg, "Převzít data variant ?", mrYes, mtConfirmation, mbYes | mbNo);
  ChooseItem(*Form().ComboBox22, TASK_FL);  // straight from the credit, with the mouse
  EXPECT_TRUE(d.AllMet());
  d.AllowAnyMessage(true);
  ASSERT_EQ(Form().Task, TASK_FL);
  OpenVariant(0);
  d.AllowAnyMessage(false);
  ExpectSellingPriceVat(PrintToPdf(d, "taken-over.pdf"));
}

}  // namespace
