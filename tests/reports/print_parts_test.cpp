// The shared report routines on a started window: the print grids and their
// row heights, the column slots of a loaded schedule layout, and the text
// lines of collateral, insurance and agreement.
#include "report_window.h"

#include "platform/report/components.h"
#include "reports/pbah.h"
#include "reports/print.h"
#include "util/convf.h"

#include <QListWidget>

namespace {

using PrintGridTest = ReportWindowTest;

TEST_F(PrintGridTest, RowCountAndRowHeightFollowTheLabelRows) {
  struct Case {
    int labels, clientRateRow, rows;
    double mm;
  };
  const Case cases[] = {{9, 0, 10, 4.0}, {9, 1, 11, 3.8}, {11, 0, 12, 3.8}, {12, 1, 14, 3.5}, {0, 0, 1, 4.0}};
  TForm1& f = StartWithLayouts();
  TStringGrid& g = *f.StringGrid2;
  for (const Case& c : cases) {
    for (int r = 0; r < g.RowCount(); ++r) g.SetCell(0, r, r < c.labels ? "řádek" : "");
    EXPECT_EQ(CountPrintRows(f, &g, c.clientRateRow), c.rows) << c.labels;
    EXPECT_DOUBLE_EQ(Global.PrintRowHeights[f.Task][1], MmToInch(c.mm)) << c.labels;
  }
}

TEST_F(PrintGridTest, OverviewRowZeroByDownPaymentMode) {
  TForm1& f = StartWithLayouts();
  Type(InputAt(0, 1, 0), "10");
  Type(InputAt(0, 1, 1), "15");
  ShowResults(0, {{"Splátka", "CZK"}, {"Úrok", "CZK"}}, {{"100,00", "1,00"}, {"200,00", "2,00"}, {"300,00", "3,00"}});
  for (int n = 0; n < 5; ++n) f.Alternatives[TASK_UV][0][n].DownPaymentPercent = 10.0 * (n + 1);

  // Credit in amount mode: five shares of the price, not packed; the caption follows "PcMsC".
  Global.AmountMode[TASK_UV][0] = 1;
  Tick("PcMsC", true);
  PreparePrintGrids(f, TASK_UV, REPKIND_OVERVIEW);
  TStringGrid& p = *f.StringGrid4;
  EXPECT_EQ(p.Cells(0, 0), "Vlastní zdroje z PC bez DPH");
  EXPECT_EQ(p.Cells(1, 0), "~%");
  for (int n = 0; n < 5; ++n) EXPECT_EQ(p.Cells(n + 2, 0), FormatNumber("%.2lf", 1, 10.0 * (n + 1)));
  EXPECT_EQ(p.Cells(4, 1), "300,00");
  EXPECT_EQ(CountAlternatives(f, &p), 3);

  // A mode that is neither: the caption alone, for credit only.
  Global.AmountMode[TASK_UV][0] = 2;
  Global.AmountMode[TASK_OL][0] = 2;
  Tick("PcMsC", false);
  PreparePrintGrids(f, TASK_UV, REPKIND_OVERVIEW);
  EXPECT_EQ(p.Cells(0, 0), "Vlastní zdroje z PC včetně DPH");
  EXPECT_EQ(p.Cells(1, 0), "");
  PreparePrintGrids(f, TASK_OL, REPKIND_OVERVIEW);
  EXPECT_EQ(p.Cells(0, 0), "");
  EXPECT_EQ(p.Cells(2, 1), "100,00");

  // Percent mode: the typed down payments, packed.
  Global.AmountMode[TASK_OL][0] = 0;
  PreparePrintGrids(f, TASK_OL, REPKIND_OVERVIEW);
  EXPECT_EQ(p.Cells(0, 0), "Akontace");
  EXPECT_EQ(p.Cells(1, 0), "%");
  EXPECT_EQ(p.Cells(2, 0), Registry().GetTextAt(0, 1, 0));
  EXPECT_EQ(p.Cells(4, 0), "");
  Global.AmountMode[TASK_UV][0] = Global.AmountMode[TASK_OL][0] = 0;
}

TEST_F(PrintGridTest, DetailTakesTheOpenScheduleWithoutCaptionsAndSwapsNumberAndDate) {
  TForm1& f = StartWithLayouts();
  ShowResults(2, {{"Splátka", "CZK"}}, {{"1,00"}});
  PreparePrintGrids(f, TASK_UV, REPKIND_OVERVIEW);
  const String third = f.StringGrid6->Cells(2, 1);
  TStringGrid& s = *f.StringGrid11;
  s.SetColCount(11);
  s.SetRowCount(4);
  for (int c = 0; c < 11; ++c)
    for (int r = 0; r < 4; ++r) s.SetCell(c, r, QString("%1/%2").arg(c).arg(r));
  Global.ScheduleKind = 1;
  PreparePrintGrids(f, TASK_UV, REPKIND_DETAIL);
  Global.ScheduleKind = 0;
  TStringGrid& p = *f.StringGrid4;
  EXPECT_EQ(p.RowCount(), 3);
  EXPECT_EQ(p.ColCount(), 11);
  EXPECT_EQ(p.Cells(0, 0), "1/1");
  EXPECT_EQ(p.Cells(1, 0), "0/1");
  EXPECT_EQ(p.Cells(10, 2), "10/3");
  EXPECT_EQ(f.ScheduleHeaderTexts[1], "0/0");
  EXPECT_EQ(f.ScheduleHeaderTexts[0], "1/0");
  EXPECT_EQ(f.StringGrid6->Cells(2, 1), third);

  // A financial-leasing variant whose VAT payment mode is neither 0 nor 1 keeps the last print.
  f.ComboBox40->SetItemIndex(-1);
  s.SetCell(1, 1, "changed");
  PreparePrintGrids(f, TASK_FL, REPKIND_DETAIL);
  EXPECT_EQ(p.Cells(0, 0), "1/1");
  EXPECT_EQ(f.PriceVatText, FormatNumber("%.2lf", 1, f.VatRates[f.ComboBox4->ItemIndex()]) + "%");
}

// The schedule table of the financial-leasing layout, bound slot by slot.
class ColumnSlotTest : public ReportWindowTest {
 protected:
  void SetUp() override {
    TForm1& f = StartWithLayouts();
    project_ = Module().RvProject4;
    project_->Open();
    project_->SelectReport("Report1");
    const char* const names[10][6] = {
        {"pc", "Rectangle9", "Text9", "Text10", "Rectangle1", "DataText1"},
        {"dt", "Rectangle10", "Text11", nullptr, "Rectangle3", "DataText3"},
        {"zc", "Rectangle11", "Text12", "Text13", "Rectangle4", "DataText4"},
        {"dn", "Rectangle12", "Text14", "Text15", "Rectangle2", "DataText5"},
        {"s1", "Rectangle13", "Text17", "Text30", "Rectangle5", "DataText6"},
        {"ur", "Rectangle14", "Text18", "Text19", "Rectangle6", "DataText7"},
        {"s2", "Rectangle15", "Text20", "Text39", "Rectangle7", "DataText8"},
        {"s3", "Rectangle21", "Text40", "Text43", "Rectangle22", "DataText35"},
        {"po", "Rectangle16", "Text23", "Text45", "Rectangle8", "DataText12"},
        {"sc", "Rectangle17", "Text24", nullptr, "Rectangle18", "DataText14"},
    };
    auto find = [this](const char* n) { return n ? project_->ProjMan()->FindComponent(QString("Page1.") + n) : nullptr; };
    for (int i = 0; i < 10; ++i) {
      PBaH& s = f.ScheduleColumns[i];
      s.Code = names[i][0];
      s.HeaderRect = find(names[i][1]);
      s.HeaderText1 = find(names[i][2]);
      s.HeaderText2 = find(names[i][3]);
      s.CellRect = find(names[i][4]);
      s.CellText = find(names[i][5]);
      widths_[i] = s.HeaderRect->Width();
    }
  }
  void TearDown() override { project_->Close(); }

  PBaH& Slot(int i) { return Form().ScheduleColumns[i]; }
  String HeaderText(int i) { return dynamic_cast<TReportText*>(Slot(i).HeaderText1)->Text(); }
  void ExpectPlaced(int i) {
    for (TReportComponent* t : {Slot(i).HeaderText1, Slot(i).CellText}) {
      EXPECT_NEAR(t->Left(), Slot(i).HeaderRect->Left() + MmToInch(1.0), 1e-9) << i;
      EXPECT_NEAR(t->Width(), Slot(i).HeaderRect->Width() - MmToInch(2.0), 1e-9) << i;
    }
  }
  void ExpectAbutting(int visible) {
    for (int i = 1; i < visible; ++i) {
      EXPECT_NEAR(Slot(i).HeaderRect->Left(), Slot(i - 1).HeaderRect->Left() + Slot(i - 1).HeaderRect->Width(), 1e-9);
      EXPECT_NEAR(Slot(i).CellRect->Left(), Slot(i).HeaderRect->Left(), 1e-9);
      EXPECT_NEAR(Slot(i).CellRect->Width(), Slot(i).HeaderRect->Width(), 1e-9);
    }
  }

  TReportProject* project_ = nullptr;
  double widths_[10] = {};
};

TEST_F(ColumnSlotTest, AMiddleColumnGoesAndTheFormerLastWidthIsSpreadOverAllButTheLast) {
  RemoveReportColumn(Form(), "s3");
  EXPECT_EQ(FindReportColumn(Form(), "po"), 7);
  EXPECT_EQ(FindReportColumn(Form(), "sc"), 8);
  EXPECT_EQ(FindReportColumn(Form(), "s3"), -1);
  EXPECT_EQ(HeaderText(7), "Pojistné");
  EXPECT_EQ(HeaderText(8), "Splátka celkem");
  EXPECT_FALSE(Slot(9).HeaderRect->Visible());
  EXPECT_FALSE(Slot(9).CellText->Visible());
  EXPECT_EQ(Slot(9).Code, "");
  const double d = widths_[9] / 9 * 0.8;
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(Slot(i).HeaderRect->Width(), widths_[i] + d, 1e-9) << i;
  EXPECT_NEAR(Slot(7).HeaderRect->Width(), widths_[8] + d, 1e-9);
  EXPECT_NEAR(Slot(8).HeaderRect->Width(), widths_[9], 1e-9);  // the last one only moves
  ExpectAbutting(9);
  for (int i = 0; i < 9; ++i) ExpectPlaced(i);
}

TEST_F(ColumnSlotTest, TheLastColumnsGoWithoutShifting) {
  // All ten visible and the code in slot 9: hidden, nothing widens.
  RemoveReportColumn(Form(), "sc");
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(Slot(i).HeaderRect->Width(), widths_[i], 1e-9) << i;
  EXPECT_FALSE(Slot(9).HeaderRect->Visible());

  // The last visible one of nine: hidden, its width spread over the seven before the new last.
  RemoveReportColumn(Form(), "po");
  const double d = widths_[8] / 8 * 0.8;
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(Slot(i).HeaderRect->Width(), widths_[i] + d, 1e-9) << i;
  EXPECT_NEAR(Slot(7).HeaderRect->Width(), widths_[7], 1e-9);
  EXPECT_EQ(HeaderText(7), "Splátka");
  ExpectAbutting(8);

  // A code gone already changes nothing.
  const double before = Slot(0).HeaderRect->Width();
  RemoveReportColumn(Form(), "po");
  EXPECT_EQ(Slot(0).HeaderRect->Width(), before);
  EXPECT_TRUE(Slot(7).HeaderRect->Visible());
}

TEST_F(ColumnSlotTest, ShowingAgainRestoresEveryComponentButNotTheCode) {
  ShowReportColumn(Form(), Form().ScheduleColumns, 1, 0);
  EXPECT_EQ(FindReportColumn(Form(), "zc"), 1);  // hidden slots are not counted
  ShowReportColumn(Form(), Form().ScheduleColumns, 1, 1);
  for (TReportComponent* c : {Slot(1).HeaderRect, Slot(1).HeaderText1, Slot(1).CellRect, Slot(1).CellText})
    EXPECT_TRUE(c->Visible());
  EXPECT_EQ(Slot(1).Code, "");
  EXPECT_EQ(FindReportColumn(Form(), "zc"), 2);
}

using TextLineTest = ReportWindowTest;

TEST_F(TextLineTest, CollateralLinesTakeTheTickedItemsInLinesOf130) {
  TForm1& f = StartWithLayouts();
  auto* list = qobject_cast<QListWidget*>(f.CheckListBox1->Widget());
  if (!list) list = f.CheckListBox1->Widget()->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  auto tick = [list](int row) {
    list->setCurrentRow(row);
    QTest::keyClick(list, Qt::Key_Space);
  };
  BuildCollateralLines(f, *f.CheckListBox1);
  EXPECT_EQ(Global.CollateralLines[0], "Zajištění: Nespecifikováno");
  EXPECT_EQ(Global.CollateralLines[1], "");

  tick(0);
  ASSERT_TRUE(f.CheckListBox1->Checked(0));
  BuildCollateralLines(f, *f.CheckListBox1);
  EXPECT_EQ(Global.CollateralLines[0], "Zajištění: Blankosměnka | ");

  for (int i = 1; i < 12; ++i) tick(i);
  BuildCollateralLines(f, *f.CheckListBox1);
  EXPECT_EQ(Global.CollateralLines[0].length(), 122);
  EXPECT_TRUE(Global.CollateralLines[0].endsWith("Zástava obchodních podílů | "));
  EXPECT_EQ(Global.CollateralLines[1].length(), 124);
  EXPECT_TRUE(Global.CollateralLines[1].startsWith("Zástava pohledávek | "));
  EXPECT_EQ(Global.CollateralLines[2], "ZPVP s odkládací podmínkou | Další jištění | ");
  EXPECT_EQ(Global.CollateralLines[3], "");
}

TEST_F(TextLineTest, InsuranceLinesAreCutAfterTheLastBlankBefore131) {
  TForm1& f = StartWithLayouts();
  BuildInsuranceLines(f);
  EXPECT_EQ(Global.InsuranceLines[0].trimmed(),
            "Pojištění odpovědnosti z provozu vozidla | Typ: Rámcová smlouva | Pojistitel: Lipová pojišťovna, a.s. - "
            "limit plnění 100 mil. Kč");
  EXPECT_EQ(Global.InsuranceLines[1].trimmed(), "na zdraví a 100 mil. Kč na věci");
  EXPECT_TRUE(Global.InsuranceLines[2].startsWith("Krytá rizika: Havárie, živel, odcizení, vandalismus | Spoluúčast: "));
  EXPECT_EQ(Global.InsuranceLines[3], "");

  // The second line names the insurer of its own choice.
  Choose("C39", INPUTGROUP_COMMON, 1);
  BuildInsuranceLines(f);
  EXPECT_TRUE(Global.InsuranceLines[2].endsWith(" | Pojistitel: Pojišťovna Javor, a.s.")) << Global.InsuranceLines[2].toStdString();
  EXPECT_EQ(Global.InsuranceLines[3], "");
}

TEST_F(TextLineTest, AgreementLinesEndAtTheFirstGapOfTheChosenProvider) {
  UseParamFile({"POSK-1#Alfa;", "POSK-2#Beta;", "POSK-1-0#první;", "POSK-1-1#druhá;", "POSK-1-3#za mezerou;",
                "POSK-2-0#Beta jedna;x;", "POSK-2-1#Beta dvě;", "STP-1#1;"});
  TForm1& f = Start();
  TStringList lines;
  ReadAgreementLines(f, lines, "POSK", 0);
  EXPECT_EQ(lines.ToQStringList(), QStringList({"první", "druhá"}));
  ReadAgreementLines(f, lines, "POSK", 1);
  EXPECT_EQ(lines.ToQStringList(), QStringList({"Beta jedna", "Beta dvě"}));
  EXPECT_EQ(f.AgreementFile, nullptr);

  // Missing master data at print time: the load error, an empty list.
  QFile::remove(Path("param.ini"));
  ScriptedDialogs d;
  d.ExpectMessageContaining(" - file for load not exist !");
  ReadAgreementLines(f, lines, "POSK", 0);
  EXPECT_EQ(lines.Count(), 0);
}

}  // namespace
