// The detail reports of the three tasks: one computed alternative opened on
// the schedule-editing page and printed through "Tisk" into a PDF, with its
// summary, its terms and the schedule table in the columns its options keep.
#include "report_window.h"
#include "support/focused_input.h"

#include "model/records.h"
#include "util/convf.h"

#include <map>

namespace {

class DetailTest : public ReportWindowTest {
 protected:
  TForm1& StartTask(int task) {
    TForm1& f = ReportWindowTest::StartTask(task);
    Choose("Posky", INPUTGROUP_COMMON, 0);
    Choose("Zprc", INPUTGROUP_COMMON, 0);
    return f;
  }

  // A price, 36 instalments and the first alternative with a down payment
  // and a base rate, computed; then its schedule page opened.
  void OpenFirstAlternative() {
    Type("PcMp", INPUTGROUP_COMMON, "1000000");
    Type("NumSpl", 0, "36");
    Type(InputAt(0, 1, 0), "10");
    Type(InputAt(0, 2, 0), "5");
    ASSERT_FALSE(Form().StringGrid1->Cells(2, 1).isEmpty()) << "the alternative was not computed";
    QTest::mouseClick(Form().SpeedButton18->Button(), Qt::LeftButton);  // "Práce s nerovnoměrným splácením"
    ASSERT_EQ(Global.ReportKind, REPKIND_DETAIL);
  }

  // The header frames of the schedule table on the first page, left to right.
  std::vector<QRectF> HeaderFrames(TReportProject* p) {
    std::vector<QRectF> out;
    for (const PageItem& i : p->LastPages()->Pages.at(0).Items)
      if (i.kind == PageItemKind::Frame && i.FillColor == QColor("#DCE4F0")) out.push_back(i.Box);
    std::sort(out.begin(), out.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    return out;
  }
  // The visible columns abut and keep within the table's width.
  void ExpectAbuttingColumns(TReportProject* p, size_t count) {
    const std::vector<QRectF> frames = HeaderFrames(p);
    ASSERT_EQ(frames.size(), count);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_NEAR(frames[i].left(), frames[i - 1].right(), 1e-9);
    EXPECT_NEAR(frames.front().left(), MmToInch(12.0), 1e-9);
    EXPECT_LE(frames.back().right(), MmToInch(198.0) + 1e-9);
  }

  // The whole text of the page that begins so, as the layout drew it.
  QString TextStartingWith(TReportProject* p, const QString& start) {
    for (const PageItem& i : p->LastPages()->Pages.at(0).Items)
      if (i.kind == PageItemKind::Text && i.Text.startsWith(start)) return i.Text;
    return QString();
  }

  // The schedule grid's row as the report prints it: number, date, the rest.
  QString PrintedRow(TStringGrid& g, int row, int columns) {
    QStringList cells{g.Cells(1, row), g.Cells(0, row)};
    for (int c = 2; c < columns; ++c) cells << g.Cells(c, row);
    return cells.join(' ');
  }
};

::testing::AssertionResult Shows(const QString& pdf, const QString& part) {
  if (pdf.simplified().contains(part.simplified())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing \"" << part.toStdString() << "\" in\n" << pdf.toStdString();
}

TEST_F(DetailTest, FinancialLeasingPrintsSummaryTermsAndTheSchedule) {
  TForm1& f = StartTask(TASK_FL);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  OpenFirstAlternative();
  d.AllowAnyMessage(false);
  const QString pdf = PrintToPdf(d, "fl-detail.pdf");
  const D_ALTERNATIVE& a = f.Alternatives[TASK_FL][0][0];
  const QString ms = f.ComboBox3->Text();
  EXPECT_TRUE(Shows(pdf, "Splátkový kalendář finančního leasingu"));
  EXPECT_TRUE(Shows(pdf, "Movra Leasing, a.s."));
  EXPECT_TRUE(Shows(pdf, "Název předmětu : nespecifikováno"));
  EXPECT_TRUE(Shows(pdf, "0. leasingová splátka : " + FormatNumber("%.2lf", 1, a.ZeroInstalment) + " " + ms));
  EXPECT_TRUE(Shows(pdf, "Financovaná hodnota : " + FormatNumber("%.2lf", 1, a.Financed) + " " + ms));
  const QString pt1 = "Doba pronájmu: " + Registry().GetText("DobaPr", 0) + " měsíců. Doba splácení: " +
                      Registry().GetText("DobaSpl", 0) + " měsíců. Splácení - " + Registry().GetText("Perioda", 0) +
                      " " + Registry().GetText("PrPo", 0) + ". Nájemce splácí v " + ms;
  EXPECT_TRUE(Shows(pdf, pt1));
  EXPECT_TRUE(Shows(pdf, "Zpracovatelský poplatek: Není uplatněn"));
  const QString sellingPrice = Registry().GetText("ProdH", 0);
  EXPECT_TRUE(Shows(pdf, "Prodejní cena : " + (Registry().GetNumber("ProdH", 0) != 0.0
                                                   ? sellingPrice + " " + ms + " + " + f.SellingPriceVatText + " DPH"
                                                   : QString("Není stanovena"))));
  EXPECT_TRUE(Shows(pdf, "Nabídka platí 30 dnů ode dne vystavení."));
  // Every schedule row and the totals row, in the grid's order.
  TStringGrid& g = *f.StringGrid12;
  const int columns = Registry().GetNumber("DphFl", 0) == 1 ? 8 : 7;
  EXPECT_TRUE(Shows(pdf, PrintedRow(g, 1, columns)));
  EXPECT_TRUE(Shows(pdf, PrintedRow(g, g.RowCount() - 2, columns)));
  EXPECT_EQ(f.StringGrid4->RowCount(), g.RowCount() - 1);
  // No premium: no insurance and no total column.
  EXPECT_FALSE(pdf.contains("Pojistné"));
  EXPECT_FALSE(pdf.contains("Splátka celkem"));
  ExpectAbuttingColumns(Module().RvProject4, size_t(columns));
}

TEST_F(DetailTest, FinancialLeasingColumnsFollowTheVatPaymentModeAndThePremium) {
  struct Case {
    int vatMode;
    const char* premium;
    size_t columns;
    bool withVatHeader;
  };
  const Case cases[] = {{0, "", 7, false}, {1, "", 8, true}, {0, "12000", 9, false}, {1, "12000", 10, true}};
  TForm1& f = StartTask(TASK_FL);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vatMode);
    SCOPED_TRACE(c.premium);
    ScriptedDialogs d;
    d.AllowAnyMessage(true);
    Choose("DphFl", 0, c.vatMode);
    Type("ZPoj", INPUTGROUP_COMMON, c.premium);
    OpenFirstAlternative();
    d.AllowAnyMessage(false);
    const QString pdf = PrintToPdf(d, "fl-columns.pdf");
    const QString ms = f.ComboBox3->Text();
    EXPECT_EQ(pdf.contains("s DPH[" + ms + "]"), c.withVatHeader);
    EXPECT_EQ(pdf.contains("bez DPH[" + ms + "]"), c.vatMode == 1);
    EXPECT_EQ(pdf.contains("Pojistné"), *c.premium != 0);
    ExpectAbuttingColumns(Module().RvProject4, c.columns);
  }
}

TEST_F(DetailTest, FinancialLeasingHidesTheZeroInstalmentWithVatWhenALaterInstalmentCarriesIt) {
  TForm1& f = StartTask(TASK_FL);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  Choose("DphFl", 0, 0);
  Type("CsplDph", 0, "3");
  OpenFirstAlternative();
  d.AllowAnyMessage(false);
  ASSERT_NE(f.Alternatives[TASK_FL][0][0].VatInstalmentNumber, 0);
  const QString pdf = PrintToPdf(d, "fl-vat3.pdf");
  EXPECT_TRUE(Shows(pdf, "DPH se splátkou č.: " + Registry().GetText("CsplDph", 0)));
  EXPECT_FALSE(pdf.contains("s celk. DPH"));
  // Two blanks before "Splácení" in financial leasing.
  EXPECT_TRUE(TextStartingWith(Module().RvProject4, "Doba pronájmu:").contains("měsíců.  Splácení -  "));
}

TEST_F(DetailTest, OperatingLeasingPrintsFinancedValueDownPaymentAndSellingPrice) {
  TForm1& f = StartTask(TASK_OL);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  OpenFirstAlternative();
  d.AllowAnyMessage(false);
  const QString pdf = PrintToPdf(d, "ol-detail.pdf");
  const D_ALTERNATIVE& a = f.Alternatives[TASK_OL][0][0];
  const QString ms = " " + f.ComboBox3->Text();
  EXPECT_TRUE(Shows(pdf, "Splátkový kalendář operativního leasingu"));
  EXPECT_TRUE(Shows(pdf, "Financovaná hodnota : " + FormatNumber("%.2lf", 1, a.Financed) + ms));
  EXPECT_TRUE(Shows(pdf, "Akontace : " + FormatNumber("%.2lf", 1, a.LeaseDownPayment) + ms));
  EXPECT_TRUE(Shows(pdf, "Prodejní cena: " + FormatNumber("%.2lf", 1, a.SellingPrice) + ms));
  EXPECT_TRUE(Shows(pdf, "Splácení : " + Registry().GetText("PrPo", 0)));
  EXPECT_TRUE(TextStartingWith(Module().RvProject6, "Doba pronájmu:").contains("měsíců. Splácení -  "));
  TStringGrid& g = *f.StringGrid12;
  EXPECT_TRUE(Shows(pdf, PrintedRow(g, 1, 6)));
  // Without a premium the insurance and total columns go; both instalment columns stay.
  EXPECT_FALSE(pdf.contains("Pojistné"));
  EXPECT_TRUE(Shows(pdf, "Nájem"));
  EXPECT_TRUE(Shows(pdf, "bez DPH[" + f.ComboBox3->Text() + "]"));
  EXPECT_EQ(pdf.contains("vč.DPH["), f.VatRates[f.ComboBox15->ItemIndex()] != 0.0);

  // Instalments without VAT: the column with VAT goes, both without it stay.
  d.AllowAnyMessage(true);
  Choose("DphSpl", 0, 0);
  ASSERT_EQ(f.VatRates[0], 0.0);
  OpenFirstAlternative();
  d.AllowAnyMessage(false);
  const QString noVat = PrintToPdf(d, "ol-detail-novat.pdf");
  EXPECT_FALSE(noVat.contains("vč.DPH["));
  EXPECT_TRUE(Shows(noVat, "bez DPH[" + f.ComboBox3->Text() + "]"));
  EXPECT_TRUE(Shows(noVat, "Nájem"));
}

TEST_F(DetailTest, CreditPrintsOwnFundsSubsidyAndTheClientRateOnRequest) {
  TForm1& f = StartTask(TASK_UV);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  OpenFirstAlternative();
  d.AllowAnyMessage(false);
  QString pdf = PrintToPdf(d, "uv-detail.pdf");
  const D_ALTERNATIVE& a = f.Alternatives[TASK_UV][0][0];
  const QString ms = " " + f.ComboBox3->Text();
  EXPECT_TRUE(Shows(pdf, "Splátkový kalendář úvěru"));
  EXPECT_TRUE(Shows(pdf, "Celkem z vlastních zdrojů: " + FormatNumber("%.2lf", 1, a.OwnResources) + ms));
  EXPECT_TRUE(Shows(pdf, "Úvěrovaná částka: " + FormatNumber("%.2lf", 1, a.Financed) + ms));
  EXPECT_TRUE(Shows(pdf, "Úvěr je splatný do " + Registry().GetText("DobaSpl", 0) + " měsíců od poskytnutí úvěru. Splácení - "));
  // The share of the price as the user typed it, by the own-funds mode.
  const int mode = f.DownPaymentMode(0);
  ASSERT_GE(mode, 0);
  ASSERT_LE(mode, 3);
  EXPECT_TRUE(Shows(pdf, Registry().GetTextAt(0, 1, 0) + "%" + (mode % 2 == 0 ? " z PC bez DPH" : " z PC vč. DPH") +
                             " uhradit z vl. zdrojů:"));
  EXPECT_EQ(pdf.contains("DPH uhradit z vl. zdrojů:") && pdf.contains(f.PriceVatText + " DPH uhradit"), mode < 2);
  EXPECT_TRUE(Shows(pdf, "Datum splátky"));
  EXPECT_FALSE(pdf.contains("Podpora"));
  EXPECT_FALSE(pdf.contains("Úroková sazba"));

  // The subsidy and the client rate asked for: the programme, the subsidy column and the rate.
  d.AllowAnyMessage(true);
  Tick("DotYN", true);
  Tick("FixSpl", true);
  OpenFirstAlternative();
  d.AllowAnyMessage(false);
  pdf = PrintToPdf(d, "uv-detail-subsidy.pdf");
  EXPECT_TRUE(Shows(pdf, "Podpora"));
  EXPECT_TRUE(Shows(pdf, FormatNumber("%.2lf", 1, f.Alternatives[TASK_UV][0][0].SubsidyRate) + " %"));
  EXPECT_TRUE(Shows(pdf, "Úroková sazba : " + FormatNumber("%.2lf", 1, Global.ScheduleClientRate)));
  EXPECT_TRUE(Shows(pdf, f.ProgrammeTexts[f.ComboBox28->ItemIndex()].left(60)));
}

TEST_F(DetailTest, CreditOwnFundsLinesFollowTheOwnFundsMode) {
  struct Case {
    int mode;
    bool vatLine;
    const char* base;
  };
  const Case cases[] = {{0, true, " z PC bez DPH uhradit z vl. zdrojů:"},
                        {1, true, " z PC vč. DPH uhradit z vl. zdrojů:"},
                        {2, false, " z PC bez DPH uhradit z vl. zdrojů:"},
                        {3, false, " z PC vč. DPH uhradit z vl. zdrojů:"}};
  TForm1& f = StartTask(TASK_UV);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ScriptedDialogs d;
    d.AllowAnyMessage(true);
    Choose("UvZ", INPUTGROUP_COMMON, c.mode);
    OpenFirstAlternative();
    d.AllowAnyMessage(false);
    ASSERT_EQ(f.DownPaymentMode(0), c.mode);
    const QString pdf = PrintToPdf(d, "uv-own-funds.pdf");
    const QString vat = FormatNumber("%.2lf", 1, f.Alternatives[TASK_UV][0][0].PriceVat) + " " + f.ComboBox3->Text();
    EXPECT_EQ(pdf.contains(f.PriceVatText + " DPH uhradit z vl. zdrojů:"), c.vatLine);
    EXPECT_TRUE(Shows(pdf, Registry().GetTextAt(0, 1, 0) + "%" + c.base));
    if (c.vatLine) {
      EXPECT_TRUE(Shows(pdf, f.PriceVatText + " DPH uhradit z vl. zdrojů: " + vat));
    }
  }
}

TEST_F(DetailTest, AFinancialLeasingVariantWithoutAVatPaymentModePrintsNothing) {
  TForm1& f = StartTask(TASK_FL);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  OpenFirstAlternative();
  d.AllowAnyMessage(false);
  f.ComboBox40->SetItemIndex(-1);
  ClickPrint();
  EXPECT_TRUE(d.Seen().empty());
  EXPECT_EQ(Module().VatPaymentMode, -1);
  EXPECT_EQ(Module().ReportKind, REPKIND_DETAIL);
}

// A subvention larger than the interest and the commissions together leaves
// the client no interest, in the column, on both schedules and in print.
// 100 000 without VAT, 10 % down: F = 90 000 over 24 monthly instalments in
// arrears at 4 %: A = F q^24 (q - 1) / (q^24 - 1), q = 1 + 4 / 1200, gives the
// interest 24 A - F = 3 797.83, below the subvention of 15 % of the price,
// 15 000. At the client rate 0 every instalment is 90 000 / 24 = 3 750,00.
// The base rate whose interest is the 15 000, by bisection apart from the
// program: 15.261770, shown cut as 15,26; the instalment schedule's search
// finds it too, rounded to 15,26.
class SubsidySurplusTest : public DetailTest {
 protected:
  // The deal typed in, its column, both schedules and, for credit, the print.
  void TypeOpenAndPrint(int task) {
    TForm1& f = StartTask(task);
    ScriptedDialogs d;  // no message is expected
    const int C = INPUTGROUP_COMMON;
    auto edit = [this](TControl* c) -> TEdit& { return *dynamic_cast<TEdit*>(c); };
    if (task == TASK_UV) Tick("FixSpl", true);
    Enter(edit(Input("PcMp", C)), "100000");
    Enter(edit(Input("NumSpl", 0)), "24");
    Choose("PrPo", 0, 0);  // in arrears
    Choose("SubvI", C, 0);  // in percent of the price
    Enter(edit(Input("Subv", C)), "15");
    Enter(edit(InputAt(0, 1, 0)), "10");
    Enter(edit(InputAt(0, 2, 0)), "4");
    EXPECT_EQ(edit(InputAt(0, 2, 0)).Text(), "15,26");
    EXPECT_EQ(edit(InputAt(0, 3, 0)).Text(), "0,00");
    TStringGrid& column = *f.VariantGrids[0];
    const std::map<String, String> expected{{"Měsíční splátka", "3 750,00"}, {"Úrokové navýšení", "0,00"}};
    for (int r = 0; r < column.RowCount(); ++r) {
      auto it = expected.find(column.Cells(0, r));
      if (it != expected.end()) {
        EXPECT_EQ(column.Cells(2, r), it->second) << it->first.toStdString();
      }
    }
    QTest::mouseClick(f.SpeedButton18->Button(), Qt::LeftButton);  // "Práce s nerovnoměrným splácením"
    ASSERT_EQ(Global.ReportKind, REPKIND_DETAIL);
    // Credit shows the opening row above instalment 1.
    const int first = task == TASK_UV ? 2 : 1;
    for (int kind : {SCHEDKIND_PAYMENTS, SCHEDKIND_PRINCIPAL}) {
      SCOPED_TRACE(kind == SCHEDKIND_PAYMENTS ? "Volitelné splátky" : "Volitelný úmor");
      ClickTab(*f.PageControl3, kind);
      ASSERT_EQ(f.PageControl3->TabIndex(), kind);
      EXPECT_EQ((kind == SCHEDKIND_PAYMENTS ? f.Panel110 : f.Panel111)->Caption(), "0,00");
      // In place of the starting rate the rate whose interest the subsidy pays.
      if (kind == SCHEDKIND_PAYMENTS) {
        EXPECT_EQ(f.Panel106->Caption(), "15,26");
      }
      TStringGrid& g = *f.ScheduleGrids[kind];
      for (int row = first; row < first + 24; ++row) {
        EXPECT_EQ(g.Cells(5, row), "0,00") << "interest of row " << row;
        EXPECT_EQ(g.Cells(6, row), "3 750,00") << "instalment of row " << row;
      }
      EXPECT_EQ(g.Cells(5, f.TotalsRow), "0,00");
    }
    if (task != TASK_UV) return;
    ClickTab(*f.PageControl3, SCHEDKIND_PAYMENTS);
    const QString pdf = PrintToPdf(d, "uv-surplus.pdf");
    EXPECT_TRUE(Shows(pdf, "Úroková sazba : 0,00"));
    EXPECT_TRUE(Shows(pdf, "3 750,00"));
    EXPECT_FALSE(pdf.contains("29,30"));
  }
};

TEST_F(SubsidySurplusTest, FinancialLeasingSchedulesAreAtTheClientRateZero) { TypeOpenAndPrint(TASK_FL); }

TEST_F(SubsidySurplusTest, CreditSchedulesAndItsPrintAreAtTheClientRateZero) { TypeOpenAndPrint(TASK_UV); }

// A subvention beyond any interest the schedule could carry still leaves the
// client none. Operating leasing, 100 000 without VAT, 10 % down: F = 90 000
// over 24 monthly instalments in arrears at 4 %, subvention 5 000 000 CZK.
// Even 1 004 % a year, q = 1 + 1004 / 1200 = 1.8367, costs no more than
// 24 x 90 000 x 0.8367 / (1 - q^-24) - 90 000 = 1.72 million of interest, so
// no rate pays the surplus; both schedules are at 0 %: 90 000 / 24 = 3 750,00 an
// instalment. The page keeps the starting rate the user typed, 4,00.
TEST_F(SubsidySurplusTest, ASurplusBeyondAnyInterestLeavesTheScheduleAtZeroWithoutAMessage) {
  TForm1& f = StartTask(TASK_OL);
  ScriptedDialogs d;  // no message is expected
  const int C = INPUTGROUP_COMMON;
  auto edit = [this](TControl* c) -> TEdit& { return *dynamic_cast<TEdit*>(c); };
  Enter(edit(Input("PcMp", C)), "100000");
  Enter(edit(Input("NumSpl", 0)), "24");
  Choose("PrPo", 0, 0);   // in arrears
  Choose("SubvI", C, 1);  // as an amount
  Enter(edit(Input("Subv", C)), "5000000");
  Enter(edit(InputAt(0, 1, 0)), "10");
  Enter(edit(InputAt(0, 2, 0)), "4");
  QTest::mouseClick(f.SpeedButton18->Button(), Qt::LeftButton);  // "Práce s nerovnoměrným splácením"
  ASSERT_EQ(Global.ReportKind, REPKIND_DETAIL);
  for (int kind : {SCHEDKIND_PAYMENTS, SCHEDKIND_PRINCIPAL}) {
    SCOPED_TRACE(kind == SCHEDKIND_PAYMENTS ? "Volitelné splátky" : "Volitelný úmor");
    ClickTab(*f.PageControl3, kind);
    ASSERT_EQ(f.PageControl3->TabIndex(), kind);
    EXPECT_EQ((kind == SCHEDKIND_PAYMENTS ? f.Panel110 : f.Panel111)->Caption(), "0,00");
    EXPECT_EQ((kind == SCHEDKIND_PAYMENTS ? f.Panel106 : f.Panel90)->Caption(), "4,00");
    TStringGrid& g = *f.ScheduleGrids[kind];
    int column = -1;
    for (int c = 0; c < g.ColCount(); ++c)
      if (g.Cells(c, 0) == "Splátka bez DPH" || g.Cells(c, 0) == "Splátka") column = c;
    ASSERT_GE(column, 0);
    int instalments = 0;
    for (int row = 1; row < g.RowCount(); ++row) {
      bool numbered = false;
      const int n = g.Cells(1, row).toInt(&numbered);
      if (!numbered || n < 1 || n > 24) continue;
      ++instalments;
      EXPECT_EQ(g.Cells(column, row), "3 750,00") << "instalment " << n;
    }
    EXPECT_EQ(instalments, 24);
  }
  EXPECT_TRUE(d.Seen().empty());
}

}  // namespace
