// The printed detail of a financial-leasing alternative shows the VAT total
// of the schedule it prints, whatever was computed after that schedule.
//
// Price 1 000 000, insurance 12 000 a year (1 000 a month), 10 % down,
// 6 % in advance, buy-out 1: F = 900 000.
//   36 monthly: A = 27 243.526076, I = 36 A - F = 80 766.938736; the lease
//     price 900 000 + 80 766.94 + 100 000 + 36 x 1 000 + 1 at 21 % gives
//     the VAT total 234 521.27;
//   60 monthly: A = 17 312.956594, I = 138 777.39564, VAT total 251 743.46.
#include "report_window.h"

#include "support/user_input.h"

#include <QAbstractScrollArea>
#include <QApplication>

namespace {

::testing::AssertionResult Shows(const QString& pdf, const QString& part) {
  if (pdf.simplified().contains(part.simplified())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing \"" << part.toStdString() << "\" in\n" << pdf.toStdString();
}

class DetailVatPrintTest : public ReportWindowTest {
 protected:
  void SetUp() override {
    StartWithLayouts();
    // The schedule grid's popup menu and clicks need the window on screen.
    QApplication::setActiveWindow(Form().Widget());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form().Widget()));
    Type("PcMp", INPUTGROUP_COMMON, "1000000");
    Type("ZPoj", INPUTGROUP_COMMON, "12000");
  }
  void TearDown() override { TPopupMenu::Chooser = nullptr; }

  void ClickVariantTab(int tab) {
    TPageControl& pc = *Form().PageControl2;
    BringIntoView(pc);
    ClickAt(pc.Widget(), pc.TabRect(tab).center());
    ASSERT_EQ(pc.TabIndex(), tab);
  }
  void FillVariant(int v, const char* count, int vatMode = 0) {
    ClickVariantTab(v);
    Choose("DphFl", v, vatMode);
    Type("NumSpl", v, count);
    Type("ProdH", v, "1");
    Type(InputAt(v, 1, 0), "10");
    Type(InputAt(v, 2, 0), "6");
  }
  // "Práce s nerovnoměrným splácením" of the first alternative of the open variant.
  void OpenSchedule(int v) {
    TSpeedButton* const open[3] = {Form().SpeedButton18, Form().SpeedButton26, Form().SpeedButton33};
    QTest::mouseClick(open[v]->Button(), Qt::LeftButton);
    ASSERT_EQ(Global.ReportKind, REPKIND_DETAIL);
  }
  TStringGrid& OpenGrid() { return *Form().ScheduleGrids[Form().PageControl3->TabIndex()]; }
  void ClickRow(int row, Qt::MouseButton b = Qt::LeftButton) {
    TStringGrid& g = OpenGrid();
    QWidget* client = static_cast<QAbstractScrollArea*>(g.Widget())->viewport();
    QTest::mouseClick(client, b, {}, g.CellRect(2, row).center());
  }
  // "Zadat mimořádnou splátku" on one grid row, the amount typed, "Použít".
  void EnterPayment(int row, const char* amount) {
    ClickRow(row);
    TMenuItem* add = Form().Add;
    TPopupMenu::Chooser = [add](TPopupMenu&) { return add; };
    ClickRow(row, Qt::RightButton);
    TPopupMenu::Chooser = nullptr;
    ASSERT_TRUE(Form().Panel96->Visible());
    QTest::keyClicks(Form().Edit36->LineEdit(), amount);
    QTest::mouseClick(Form().SpeedButton15->Button(), Qt::LeftButton);
    ASSERT_FALSE(Form().Panel96->Visible());
  }
};

// The payment day changed on "Volitelné splátky" rebuilds the hidden
// "Volitelný úmor" as well, whose extra principal lowers its interest and so
// its VAT total; the open schedule's total is what the page and the print show.
TEST_F(DetailVatPrintTest, PaymentDayKeepsTheOpenSchedulesVatTotal) {
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  FillVariant(0, "36");
  OpenSchedule(0);
  ClickTab(*Form().PageControl3, SCHEDKIND_PRINCIPAL);
  EnterPayment(3, "300000");
  const String principalVat = Form().Edit98->Text();
  ASSERT_NE(principalVat, "234 521,27") << "the extra principal changes no interest";
  ClickTab(*Form().PageControl3, SCHEDKIND_PAYMENTS);
  EXPECT_EQ(Form().Edit98->Text(), "234 521,27");
  QTest::mouseClick(Form().UpDown1->Widget()->findChild<QToolButton*>("next"), Qt::LeftButton);
  EXPECT_EQ(Form().Edit98->Text(), "234 521,27");
  d.AllowAnyMessage(false);
  const QString pdf = PrintToPdf(d, "payment-day.pdf");
  EXPECT_TRUE(Shows(pdf, "Celkové DPH.: 234 521,27 CZK"));
  EXPECT_FALSE(pdf.contains(principalVat));
}

// Variant 1 spreads its VAT over the instalments: it has no VAT total paid
// at once, and its detail must not print the one variant 2 computed last.
TEST_F(DetailVatPrintTest, SpreadVatPrintsNoOtherVariantsVatTotal) {
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  FillVariant(0, "36", 1);
  FillVariant(1, "60");
  ClickVariantTab(0);
  OpenSchedule(0);
  d.AllowAnyMessage(false);
  const QString pdf = PrintToPdf(d, "spread.pdf");
  EXPECT_TRUE(Shows(pdf, "Financovaná hodnota : 900 000,00 CZK"));
  EXPECT_FALSE(pdf.contains("251 743,46"));
  EXPECT_FALSE(pdf.contains("Celkové DPH"));
}

}  // namespace
