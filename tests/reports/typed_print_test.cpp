// Offers typed in as a salesperson types them and printed through "Tisk"
// into a PDF: the printed instalments, VAT totals and subsidy rows are the
// engine's own results, checked against figures worked out by hand from
//   A = (F q^n - R)(q - 1) / (q^n - 1)   in arrears, q = 1 + rate / 100 / 12,
// F the financed value, R the residual value, n the instalments. The price
// is 100 000 CZK without VAT at 21 %, repaid monthly in CZK.
#include "report_window.h"

#include "model/records.h"
#include "ui/adpis.h"
#include "util/convf.h"

#include <QDateEdit>

namespace {

::testing::AssertionResult Shows(const QString& pdf, const QString& part) {
  if (pdf.simplified().contains(part.simplified())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing \"" << part.toStdString() << "\" in\n" << pdf.toStdString();
}

class TypedPrintTest : public ReportWindowTest {
 protected:
  TForm1& StartTyped(int task) {
    TForm1& f = StartTask(task);
    Choose("Posky", INPUTGROUP_COMMON, 0);
    Choose("Zprc", INPUTGROUP_COMMON, 0);
    Type("PcMp", INPUTGROUP_COMMON, "100000");
    return f;
  }
  // One variant on its own tab: instalments in arrears, the first
  // alternative's down payment and base rate.
  void TypeVariant(int v, const char* count, const char* down, const char* rate) {
    ClickTab(*Form().PageControl2, v);
    ASSERT_EQ(Global.Variant, v);
    Type("NumSpl", v, count);
    Choose("PrPo", v, 0);
    Type(InputAt(v, 1, 0), down);
    Type(InputAt(v, 2, 0), rate);
    ASSERT_FALSE(Form().VariantGrids[v]->Cells(2, 1).isEmpty()) << "variant " << v + 1 << " not computed";
  }
};

// Three variants with the VAT paid at once with the zero instalment, the
// insurance 1 200 a year (100 a month) on every instalment:
//   1: 36 at 5 %: F = 90 000, A = 2 697.380739, interest 7 105.706619;
//      lease price 90 000 + 7 105.71 + 10 000 + 36 x 100 + 1 (the buy-out) =
//      110 706.706619, its VAT x 0.21 = 23 248.41;
//   2: 36 at 6 %: A = 2 737.974371, interest 8 567.077343, VAT 23 555.30;
//   3: 48 at 5 %: A = 2 072.636421, interest 9 486.548225, lease price with
//      48 x 100 of insurance 114 287.548225, VAT 24 000.39.
// The insurance runs over each variant's own lease term, whichever tab is open.
TEST_F(TypedPrintTest, FinancialLeasingPrintsEachVariantsOwnFiguresWhicheverTabIsOpen) {
  TForm1& f = StartTyped(TASK_FL);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  Type("ZPoj", INPUTGROUP_COMMON, "1200");
  TypeVariant(0, "36", "10", "5");
  TypeVariant(1, "36", "10", "6");
  TypeVariant(2, "48", "10", "5");
  d.AllowAnyMessage(false);
  QString pdfs[3];
  for (int tab : {2, 0, 1}) {
    SCOPED_TRACE(tab);
    ClickTab(*f.PageControl2, tab);
    pdfs[tab] = PrintToPdf(d, QString("fl-tab%1.pdf").arg(tab));
    const QString& pdf = pdfs[tab];
    EXPECT_TRUE(Shows(pdf, "Měsíční splátka CZK 2 697,38"));
    EXPECT_TRUE(Shows(pdf, "Měsíční splátka CZK 2 737,97"));
    EXPECT_TRUE(Shows(pdf, "Měsíční splátka CZK 2 072,64"));
    EXPECT_TRUE(Shows(pdf, "Měsíční splátka celkem CZK 2 797,38"));
    EXPECT_TRUE(Shows(pdf, "Celkové DPH CZK 23 248,41"));
    EXPECT_TRUE(Shows(pdf, "Celkové DPH CZK 23 555,30"));
    EXPECT_TRUE(Shows(pdf, "Celkové DPH CZK 24 000,39"));
    EXPECT_TRUE(Shows(pdf, "Nultá splátka s celkovým DPH CZK 33 248,41"));
  }
  EXPECT_EQ(pdfs[0], pdfs[1]);
  EXPECT_EQ(pdfs[0], pdfs[2]);
}

// VAT spread over the instalments, the instalments without VAT ("Bez daně"),
// a premium of 12 000 a year: the schedule has no column of the instalment
// with VAT, and neither has the print, so every header stands over its own
// figures. 36 at 5 % from 90 000: A = 2 697.38, premium 1 000 a month.
TEST_F(TypedPrintTest, FinancialLeasingWithoutInstalmentVatPrintsEveryHeaderOverItsFigures) {
  TForm1& f = StartTyped(TASK_FL);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  Type("ZPoj", INPUTGROUP_COMMON, "12000");
  Choose("DphFl", 0, 1);
  auto* vat = dynamic_cast<TComboBox*>(Input("DphSpl", 0));
  ASSERT_NE(vat, nullptr);
  int none = -1;
  for (int i = 0; i < vat->Items().Count(); ++i)
    if (f.VatRates[i] == 0.0) none = i;
  ASSERT_GE(none, 0) << "no VAT-free rate in the box";
  Choose("DphSpl", 0, none);
  TypeVariant(0, "36", "10", "5");
  QTest::mouseClick(f.SpeedButton18->Button(), Qt::LeftButton);
  ASSERT_EQ(Global.ReportKind, REPKIND_DETAIL);
  d.AllowAnyMessage(false);
  const QString pdf = PrintToPdf(d, "fl-novat.pdf");
  EXPECT_FALSE(pdf.contains("s DPH[CZK]"));
  // The premium's and the total's figures stand under their own headers in
  // the first schedule row: the premium 12 000 / 12 = 1 000, the total the
  // instalment without VAT and the premium.
  const PrintedPage& page = Module().RvProject4->LastPages()->Pages.at(0);
  auto find = [&page](const QString& text) -> const PageItem* {
    for (const PageItem& i : page.Items)
      if (i.kind == PageItemKind::Text && i.Text == text) return &i;
    ADD_FAILURE() << "no text " << text.toStdString();
    return nullptr;
  };
  auto under = [&page](const PageItem* header, double top) -> QString {
    for (const PageItem& i : page.Items)
      if (i.kind == PageItemKind::Text && qAbs(i.Box.left() - header->Box.left()) < 1e-9 && qAbs(i.Box.top() - top) < 1e-9)
        return i.Text;
    return QString();
  };
  const PageItem* premium = find("1 000,00");
  const PageItem* instalmentHeader = find("Splátka");
  const PageItem* premiumHeader = find("Pojistné");
  const PageItem* totalHeader = find("Splátka celkem");
  ASSERT_TRUE(premium && instalmentHeader && premiumHeader && totalHeader);
  const double row = premium->Box.top();
  EXPECT_EQ(under(premiumHeader, row), "1 000,00");
  int code = 0;
  const double instalment = TextToNumber(under(instalmentHeader, row), code, 0);
  EXPECT_NEAR(instalment, 2697.38, 0.05) << "the annuity of 90 000 at 5 % over 36 months";
  EXPECT_EQ(under(totalHeader, row), FormatNumber("%.2lf", 1, instalment + 1000.0));
}

// Operating lease handed over on 15.03.2024 with a down payment of 20 %
// (F = 80 000), 24 instalments in arrears at 6 %. Its depreciation group
// writes off 20 % in the first year and 40 % in each further one: 20 000 in
// 2024, 40 000 in 2025 and half a year's 20 000 in 2026 leave 20 000, which
// becomes the selling price and so the residual:
//   A = (80 000 q^24 - 20 000)(q - 1)/(q^24 - 1) = 2 759.236615, with VAT 3 338.68.
// The offer prints that rent at once, without any other input changing.
TEST_F(TypedPrintTest, OperatingLeasingPrintsTheRentOfTheSellingPriceTakenFromTheDepreciation) {
  TForm1& f = StartTyped(TASK_OL);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  f.DateTimePicker1->DateEdit()->setDate(QDate(2024, 3, 15));
  Choose("Odpis", INPUTGROUP_COMMON, 0);
  ASSERT_EQ(f.DepreciationRates[0][0], 20);
  ASSERT_EQ(f.DepreciationRates[0][1], 40);
  TypeVariant(0, "24", "20", "6");
  d.ExpectModal("TForm2", [](TForm& form) {
    auto& dialog = static_cast<TForm2&>(form);
    QTest::mouseClick(dialog.SpeedButton1->Button(), Qt::LeftButton);
  });
  QTest::mouseDClick(f.Edit26->LineEdit(), Qt::LeftButton);
  ASSERT_TRUE(d.AllMet());
  EXPECT_EQ(f.Edit27->Text(), "20 000,00");
  d.AllowAnyMessage(false);
  const QString pdf = PrintToPdf(d, "ol.pdf");
  for (const char* line : {"Měsíční nájemné bez DPH CZK 2 759,24", "Měsíční nájemné včetně DPH CZK 3 338,68",
                           "Prodejní cena : 20 000,00 CZK"})
    EXPECT_TRUE(Shows(pdf, line));
}

// Credit with own resources of 20 % (F = 80 000) and the price's VAT
// 21 000 paid by the client. The subsidy, ticked after the three variants
// were typed, gives each of them its labelled row: min(rate - 0.5, 2) = 2 %
// of the rate's share of the interest,
//   1: 60 at 8 %: A = 1 622.111543, interest 17 326.692584, subsidy 2/8 of it 4 331.67;
//   2: 60 at 6 %: A = 1 546.624122, interest 12 797.447341, subsidy 2/6 of it 4 265.82;
//   3: 48 at 8 %: A = 1 953.033787, interest 13 745.621791, subsidy 3 436.41.
TEST_F(TypedPrintTest, CreditPrintsTheSubsidyRowOfEveryVariant) {
  StartTyped(TASK_UV);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  TypeVariant(0, "60", "20", "8");
  TypeVariant(1, "60", "20", "6");
  TypeVariant(2, "48", "20", "8");
  ClickTab(*Form().PageControl2, 0);
  Tick("DotYN", true);
  d.AllowAnyMessage(false);
  const QString pdf = PrintToPdf(d, "uv.pdf");
  for (const char* line : {"Vlastní zdroje celkem CZK 41 000,00", "Měsíční splátka CZK 1 622,11",
                           "Měsíční splátka CZK 1 546,62", "Měsíční splátka CZK 1 953,03",
                           "Podpora PGRLF 2,00% CZK 4 331,67", "Podpora PGRLF 2,00% CZK 4 265,82",
                           "Podpora PGRLF 2,00% CZK 3 436,41"})
    EXPECT_TRUE(Shows(pdf, line));
}

}  // namespace
