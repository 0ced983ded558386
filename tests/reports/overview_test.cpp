// The overview reports of the three tasks, printed through "Tisk" into a PDF:
// the heading, the terms of each variant, the variant tables with their
// uncomputed alternatives squeezed out, the foot lines, and the refusal of
// an overview without anything computed.
#include "report_window.h"

#include "model/records.h"
#include "platform/gui/graphics.h"
#include "ui/kurz.h"
#include "util/convf.h"

#include <QRegularExpression>

namespace {

class OverviewTest : public ReportWindowTest {
 protected:
  // The provider and the processor the offer names.
  void ChooseFirstProviderAndProcessor() {
    Choose("Posky", INPUTGROUP_COMMON, 0);
    Choose("Zprc", INPUTGROUP_COMMON, 0);
  }

  // Three variants: the first with alternatives 1 and 3, the second with
  // nothing computed, the third with all five.
  void ShowThreeVariants() {
    Type(InputAt(0, 1, 0), "10");
    Type(InputAt(0, 1, 2), "20");
    for (int n = 0; n < 5; ++n) Type(InputAt(2, 1, n), QString::number(5 * (n + 1)));
    const std::vector<QStringList> rows = {{"Měsíční splátka bez DPH", "CZK"}, {"Úrok celkem", "CZK"}};
    ShowResults(0, rows, {{"31 000,00", "116 000,00"}, {}, {"28 000,00", "108 000,00"}});
    ShowResults(1, rows, {});
    ShowResults(2, rows, {{"1,00", "2,00"}, {"1,10", "2,10"}, {"1,20", "2,20"}, {"1,30", "2,30"}, {"1,40", "2,40"}});
  }

  // The frames of one table row of the page: those at the row's top.
  std::vector<QRectF> CellFramesAt(TReportProject* p, double top) {
    std::vector<QRectF> out;
    for (const PageItem& i : p->LastPages()->Pages.at(0).Items)
      if (i.kind == PageItemKind::Frame && i.BorderWidth > 0 && qAbs(i.Box.top() - top) < 1e-6 &&
          i.Box.height() < 0.2)
        out.push_back(i.Box);
    return out;
  }
  bool TextOnPage(TReportProject* p, const QString& text) {
    for (const PageItem& i : p->LastPages()->Pages.at(0).Items)
      if (i.kind == PageItemKind::Text && i.Text == text) return true;
    return false;
  }
  double TopOfText(TReportProject* p, const QString& text) {
    for (const PageItem& i : p->LastPages()->Pages.at(0).Items)
      if (i.kind == PageItemKind::Text && i.Text == text) return i.Box.top();
    ADD_FAILURE() << "no text " << text.toStdString();
    return -1;
  }
};

// Whitespace-insensitive containment, as pdftotext lays lines out.
::testing::AssertionResult Shows(const QString& pdf, const QString& part) {
  if (pdf.simplified().contains(part.simplified())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing \"" << part.toStdString() << "\" in\n" << pdf.toStdString();
}

TEST_F(OverviewTest, FinancialLeasingPrintsHeadingTermsTablesAndFootLines) {
  TForm1& f = StartTask(TASK_FL);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  Type("NumSpl", 0, "36");
  Choose("TypSpl", 0, 0);
  Choose("RefSaz", 0, 5);
  Type("Swap", INPUTGROUP_COMMON, "0,50");
  Type("PcMp", INPUTGROUP_COMMON, "1000000");
  ChooseFirstProviderAndProcessor();
  ShowThreeVariants();
  d.AllowAnyMessage(false);
  const QString pdf = PrintToPdf(d, "fl.pdf");

  // Heading: the date, the provider's and the processor's lines.
  EXPECT_TRUE(Shows(pdf, "Datum tisku: " + Global.PrintDate));
  for (const char* part : {"Poskytovatel:", "Movra Leasing, a.s.", "Jasmínová 2715/18 , 106 00 Praha 10",
                           "IČ: 28719344, tel.: +420 222 000 111", "email: info@movra.example", "Zpracoval:",
                           "Ing. Jana Dvořáková, tel: +420 222 000 121", "email: jana.dvorakova@movra.example"})
    EXPECT_TRUE(Shows(pdf, part));
  // The subject: none typed; the VAT is the difference of the two prices.
  EXPECT_TRUE(Shows(pdf, "Název předmětu : nespecifikováno"));
  EXPECT_TRUE(Shows(pdf, "Pořizovací cena bez DPH : 1 000 000,00 CZK"));
  EXPECT_TRUE(Shows(pdf, f.PriceVatText + " " + FormatNumber("%.2lf", 1, 210000.0) + " CZK"));
  EXPECT_TRUE(Shows(pdf, "Pořizovací cena včetně DPH : 1 210 000,00 CZK"));
  // Bought in the repayment currency: the typed "1000000" and the converted
  // "1 000 000,00" are the same amount, so no purchase-currency block.
  EXPECT_FALSE(pdf.contains("Kurz :"));
  EXPECT_FALSE(pdf.contains("1 CZK = 1 CZK"));
  // Variant terms and the instalment type with the swap of a SWAP rate.
  EXPECT_TRUE(Shows(pdf, "Počet splátek : 36"));
  EXPECT_TRUE(Shows(pdf, "1. varianta FIXNÍ splátky Ref. sazba: 3M PRIBOR SWAP " + f.Edit100->Text() + "%"));
  // The swap is common, but a rate that is no swap rate prints none: the line ends in a blank.
  EXPECT_TRUE(TextOnPage(Module().RvProject1, "FIXNÍ splátky Ref. sazba: fixní úroková sazba "));
  // Variant 1: the down payments and the results of alternatives 1 and 3, packed.
  EXPECT_TRUE(Shows(pdf, "Nultá splátka z pořizovací ceny % 10 20"));
  EXPECT_TRUE(Shows(pdf, "Měsíční splátka bez DPH CZK 31 000,00 28 000,00"));
  EXPECT_FALSE(pdf.contains("Nepočitatelné"));
  // Variant 2 has nothing computed and leaves the page; variant 3 takes its place.
  EXPECT_FALSE(pdf.contains("2. varianta"));
  EXPECT_TRUE(Shows(pdf, "Úrok celkem CZK 2,00 2,10 2,20 2,30 2,40"));
  TReportProject* p = Module().RvProject1;
  EXPECT_LT(TopOfText(p, "3. varianta"), TopOfText(p, "Zpracovatelský poplatek:  ") );
  // Foot: fee, collateral without anything ticked, both insurance lines, agreement text.
  EXPECT_TRUE(Shows(pdf, "Zpracovatelský poplatek: 0 CZK + " + f.FeeVatText + " DPH"));
  EXPECT_TRUE(Shows(pdf, "Zajištění: Nespecifikováno"));
  EXPECT_TRUE(Shows(pdf, "Pojištění odpovědnosti z provozu vozidla | Typ: Rámcová smlouva | Pojistitel: Lipová pojišťovna, a.s. - limit plnění"));
  EXPECT_TRUE(Shows(pdf, "Krytá rizika: Havárie, živel, odcizení, vandalismus | Spoluúčast: bez spoluúčasti"));
  EXPECT_TRUE(Shows(pdf, "Nabídka platí 30 dnů ode dne vystavení."));
  EXPECT_TRUE(Shows(pdf, "Tato nabídka je nezávazná."));
}

TEST_F(OverviewTest, TablesKeepOnlyTheCellsOfComputedAlternativesAtTheRowHeightOfTheirSize) {
  StartTask(TASK_FL);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  ShowThreeVariants();
  Tick("FixSpl", true);
  Registry().SetTextAt(0, 3, 0, "6,10");
  Registry().SetTextAt(0, 3, 1, "6,55");  // alternative 2 has no down payment: its rate goes
  Registry().SetTextAt(0, 3, 2, "6,20");
  d.AllowAnyMessage(false);
  const QString pdf = PrintToPdf(d, "cells.pdf");
  EXPECT_TRUE(Shows(pdf, "Úroková sazba % 6,10 6,20"));
  // The window still shows the rate that the print left out.
  EXPECT_EQ(Registry().GetTextAt(0, 3, 1), "6,55");
  TReportProject* p = Module().RvProject1;
  // Variant 1: label, unit and two alternatives; variant 3: all seven cells.
  const double first = TopOfText(p, "Nultá splátka z pořizovací ceny");
  EXPECT_EQ(CellFramesAt(p, first).size(), 4u);
  const auto rows3 = CellFramesAt(p, TopOfText(p, "Úrok celkem") + 0);
  // Two label rows, the down payment and the rate row: four rows of 4 mm.
  const std::vector<QRectF> firstRow = CellFramesAt(p, first);
  ASSERT_FALSE(firstRow.empty());
  EXPECT_NEAR(firstRow.front().height(), MmToInch(4.0), 1e-9);
  EXPECT_FALSE(rows3.empty());
}

TEST_F(OverviewTest, NothingComputedIsRefusedWithoutTheOutputDialog) {
  StartTask(TASK_OL);
  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, "Není co tisknout !", mrOk, mtWarning, mbOK);
  ClickPrint();
  EXPECT_TRUE(d.AllMet());
  // The grids are filled all the same: the caption row of each variant.
  EXPECT_EQ(Form().StringGrid5->Cells(0, 0), "Akontace");
  EXPECT_EQ(Module().PrintGrids[2], Form().StringGrid6);
}

TEST_F(OverviewTest, OperatingLeasingAddsTheLeaseStartToTheDifferingPurchasePrice) {
  TForm1& f = StartTask(TASK_OL);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  f.DateTimePicker1->SetDate(EncodeDate(2024, 5, 14));
  Type("Predmet", INPUTGROUP_COMMON, "Traktor T-180");
  // Bought in EUR at 25 CZK, repaid in CZK: the rate dialog asks for the rate.
  d.ExpectModal("TFKURZ", [](TForm& form) {
    auto& k = static_cast<TFKURZ&>(form);
    k.Edit1->LineEdit()->clear();
    QTest::keyClicks(k.Edit1->LineEdit(), "25");
    QTest::mouseClick(k.SpeedButton2->Button(), Qt::LeftButton);
  });
  Choose("Mp", INPUTGROUP_COMMON, 1);
  ASSERT_TRUE(d.AllMet());
  Type("PcMp", INPUTGROUP_COMMON, "40000");
  ASSERT_EQ(f.Edit4->Text(), "1 000 000,00");
  ShowThreeVariants();
  d.AllowAnyMessage(false);
  const QString pdf = PrintToPdf(d, "ol.pdf");
  EXPECT_TRUE(Shows(pdf, "Nabídka operativního leasingu"));
  EXPECT_TRUE(Shows(pdf, "Název předmětu : Traktor T-180"));
  EXPECT_TRUE(Shows(pdf, "Odpisová skupina : " + f.ComboBox1->Text()));
  EXPECT_TRUE(Shows(pdf, "Akontace % 10 20"));
  EXPECT_TRUE(Shows(pdf, "Kurz : " + f.Panel29->Caption()));
  // Another purchase currency: the purchase block shows, in EUR.
  ASSERT_EQ(f.ComboBox2->Text(), "EUR");
  EXPECT_TRUE(Shows(pdf, "Pořizovací cena bez DPH : " + f.Edit2->Text() + " " + f.ComboBox2->Text()));
  EXPECT_TRUE(Shows(pdf, FormatNumber("%.2lf", 1, 8400.0) + " " + f.ComboBox2->Text()));
  EXPECT_TRUE(Shows(pdf, "Pořizovací cena včetně DPH : " + f.Edit3->Text() + " " + f.ComboBox2->Text()));
  EXPECT_TRUE(Shows(pdf, "klientovi do užívání : květen 2024"));
  // Printing again gives the same pages: the layout starts afresh.
  const QString again = PrintToPdf(d, "ol2.pdf");
  EXPECT_EQ(again, pdf);
  EXPECT_FALSE(Clipboard::HasBitmap());
}

TEST_F(OverviewTest, CreditNamesTheProgrammeAndItsOwnFundsCaption) {
  TForm1& f = StartTask(TASK_UV);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  Type("PcMp", INPUTGROUP_COMMON, "1000000,00");
  Type("Popl", INPUTGROUP_COMMON, "5000");
  ShowThreeVariants();
  d.AllowAnyMessage(false);
  QString pdf = PrintToPdf(d, "uv.pdf");
  EXPECT_TRUE(Shows(pdf, "Nabídka úvěru"));
  EXPECT_TRUE(Shows(pdf, "Není uplatněn žádný dotační program"));
  EXPECT_TRUE(Shows(pdf, "Zpracovatelský poplatek: " + f.Edit10->Text() + " CZK + " + f.FeeVatText + " DPH"));
  EXPECT_TRUE(Shows(pdf, "Vlastní zdroje z PC"));
  // Equal price texts hide the purchase block.
  ASSERT_EQ(f.Edit2->Text(), f.Edit4->Text());
  EXPECT_FALSE(pdf.contains("Kurz :"));
  EXPECT_FALSE(pdf.contains("Odpisová skupina"));

  d.AllowAnyMessage(true);
  Tick("DotYN", true);
  ShowThreeVariants();
  d.AllowAnyMessage(false);
  pdf = PrintToPdf(d, "uv-subsidy.pdf");
  // The description of 132 characters goes on in a second line from the
  // word that would cross its 128th character ("prvovýr|obu.").
  const QString programme = f.ProgrammeTexts[f.ComboBox28->ItemIndex()];
  ASSERT_EQ(programme.length(), 132);
  ASSERT_TRUE(programme.endsWith(" pro zemědělskou prvovýrobu."));
  EXPECT_TRUE(TextOnPage(Module().RvProject3, programme.left(programme.length() - 11)));
  EXPECT_TRUE(TextOnPage(Module().RvProject3, "prvovýrobu."));
  EXPECT_TRUE(Shows(pdf, "pro zemědělskou"));
  EXPECT_FALSE(pdf.contains("Není uplatněn žádný dotační program"));
}

TEST_F(OverviewTest, ALayoutThatLostAComponentPrintsWithoutItAndAMissingOneNothing) {
  StartTask(TASK_FL);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  ChooseFirstProviderAndProcessor();
  ShowThreeVariants();
  d.AllowAnyMessage(false);
  TStringList layout;
  layout.LoadFromFile(Path("calc1.rav"));
  for (int i = layout.Count() - 1; i >= 0; --i)
    if (layout[i].contains("text Text21 ")) layout.Delete(i);
  layout.SaveToFile(Path("calc1.rav"));
  d.ExpectMessageContaining("nemá komponentu Page1.Text21");
  const QString pdf = PrintToPdf(d, "lost.pdf");
  EXPECT_TRUE(Shows(pdf, "Movra Leasing, a.s."));
  EXPECT_FALSE(pdf.contains("Poskytovatel:"));

  QFile::remove(Path("calc1.rav"));
  d.ExpectMessageContaining("calc1.rav");
  ClickPrint();
  EXPECT_TRUE(d.AllMet());
  EXPECT_FALSE(Module().RvProject1->Active());
}

TEST_F(OverviewTest, TheLogosReachThePicturesAndLeaveTheUsersClipboardAlone) {
  auto pictures = [this] {
    int n = 0;
    for (const PageItem& i : Module().RvProject1->LastPages()->Pages.at(0).Items)
      if (i.kind == PageItemKind::Picture && !i.Image.isNull()) ++n;
    return n;
  };
  StartTask(TASK_FL);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  ShowThreeVariants();
  Clipboard::SetText("user's text");
  d.AllowAnyMessage(false);
  PrintToPdf(d, "logos.pdf");
  EXPECT_EQ(pictures(), 2);
  // The logos go to the pictures directly: the user's clipboard stays as it was.
  EXPECT_FALSE(Clipboard::HasBitmap());
  EXPECT_EQ(Clipboard::Text(), "user's text");
}

TEST_F(OverviewTest, WithoutLogoFilesThePicturesStayAsDesignedWithoutAMessage) {
  StartTask(TASK_FL, false);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  ShowThreeVariants();
  d.AllowAnyMessage(false);
  const QString pdf = PrintToPdf(d, "nologos.pdf");
  EXPECT_TRUE(pdf.contains("Nabídka finančního leasingu"));
  for (const PageItem& i : Module().RvProject1->LastPages()->Pages.at(0).Items)
    EXPECT_FALSE(i.kind == PageItemKind::Picture && !i.Image.isNull());
}

}  // namespace
