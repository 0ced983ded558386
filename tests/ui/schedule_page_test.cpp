// The schedule-editing page as the user drives it: opening it from a
// variant table, the summary, the amount panel, the popup commands on the
// schedule grids, their drawing, the payment day, the sub-tabs and the way
// back to the inputs.
#include "engine_fixture.h"

#include "calc/dates.h"
#include "calc/schedule.h"
#include "model/tasks.h"
#include "util/convf.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {

const char* const kCannotAdd = "Do tohoto výběru nelze zadat mimořádnou splátku";
const char* const kNothingThere = "Na zvoleném rozsahu není mimořádná splátka";
const char* const kTooMuch =
    "Zadaná hodnota mimořádných splátek je větší než financovaná hodnota!\nSnižte hodnotu mimořádných splátek";

String Amount(double v) { return FormatNumber("%.2lf", 1, v); }

// A started window whose first variant holds, in alternatives 0 and 1, 12
// monthly instalments in arrears of a price of 12 000 without a down payment
// at 12 % a year: 30 of 360 days make 1 % a period. With the VAT at once a
// residual of 0 stays 0 (the buy-out 1 is a selling price, outside the
// schedule). The lease term is the longer of the first depreciation group's
// 36 months and the 12 months' duration, so the schedule grids hold 36
// periods: 36 + 3 = 39 rows, the instalments in rows 1 to 12. The annuity is
//   A = F q / (1 - (1 + q)^-n) = 12 000 x 0.01 / (1 - 1.01^-12) = 1 066.185464,
// the interest 12 A - F = 794.225570.
constexpr double kInstalment = 1066.1854641400994;
constexpr int kScheduleRows = 39;

class SchedulePageTest : public EngineTest {
 protected:
  void SetUp() override {
    StartOnScreen();
    if (HasFatalFailure()) return;
    Global.Alternative = 0;
    Global.ReportKind = REPKIND_OVERVIEW;
  }
  void TearDown() override { TPopupMenu::Chooser = nullptr; }

  // The task and, where the task offers it, the VAT mode chosen in their
  // boxes, and the deal typed in for the first two alternatives.
  void UseTask(int task, int vatMode = 0) {
    ChooseTask(task, vatMode);
    if (HasFatalFailure()) return;
    Choose("ComboBox16", 0);
    Type("Edit2", "12000");
    Type("Edit13", "12");
    for (const char* down : {"Edit15", "Edit16"}) Type(down, "0");
    for (const char* rate : {"Edit20", "Edit21"}) Type(rate, "12");
  }
  void ChooseTask(int task, int vatMode) {
    for (auto [name, item] : {std::pair{"ComboBox22", task}, std::pair{"ComboBox40", vatMode}}) {
      TComboBox& box = C<TComboBox>(name);
      if (box.ItemIndex() == item || !box.Visible() || !box.Enabled()) continue;  // a task without the VAT choice
      Choose(name, item);
    }
    ASSERT_EQ(Form().Task, task);
  }
  void Open(int task, int k = 0, int vatMode = 0) {
    UseTask(task, vatMode);
    Click(("SpeedButton" + std::to_string(18 + k)).c_str());
  }
  void ClickTab(TPageControl& pc, int tab) {
    const QPoint p = pc.TabRect(tab).center();
    QWidget* strip = pc.Widget()->childAt(p);
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->mapFrom(pc.Widget(), p));
  }

  TStringGrid& Grid(int kind) { return *Form().ScheduleGrids[kind]; }
  QWidget* Client(TStringGrid& g) { return static_cast<QAbstractScrollArea*>(g.Widget())->viewport(); }
  void ClickCell(TStringGrid& g, int row, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
    QTest::mouseClick(Client(g), b, m, g.CellRect(2, row).center());
  }
  // Grid rows first to last selected with the mouse, then the popup item chosen on them.
  void Select(TStringGrid& g, int first, int last) {
    ClickCell(g, first);
    if (last != first) ClickCell(g, last, Qt::LeftButton, Qt::ShiftModifier);
  }
  void Command(TStringGrid& g, TMenuItem* item, int row) {
    TPopupMenu::Chooser = [item](TPopupMenu&) { return item; };
    ClickCell(g, row, Qt::RightButton);
    TPopupMenu::Chooser = nullptr;
  }
  void EnterAmount(const char* text) {
    QTest::keyClicks(C<TEdit>("Edit36").LineEdit(), text);
    Click("SpeedButton15");
  }
  SPLJ* Rows(int kind) { return Form().ScheduleBlock(Form().Task, kind)[0]; }
  // "Zadat mimořádnou splátku" on one row of the open grid, the amount typed, "Použít".
  void Pay(TStringGrid& g, int row, const char* amount) {
    Select(g, row, row);
    Command(g, Form().Add, row);
    EnterAmount(amount);
  }
  TPanel& Panel96() { return C<TPanel>("Panel96"); }
};

// ---------------------------------------------------------------- opening and leaving

TEST_F(SchedulePageTest, ButtonOpensTheAlternativesScheduleOnTheInstalmentsTab) {
  Form().PageControl3->SetActivePageIndex(1);
  Open(TASK_FL, 1);
  EXPECT_EQ(Global.Alternative, 1);
  EXPECT_TRUE(Form().TabSheet2->TabVisible());
  EXPECT_EQ(Form().PageControl1->ActivePage(), Form().TabSheet2);
  EXPECT_EQ(Form().PageControl3->TabIndex(), 0);
  EXPECT_EQ(Global.ScheduleKind, 0);
  EXPECT_EQ(Global.ReportKind, REPKIND_DETAIL);
  for (const char* b : {"SpeedButton1", "SpeedButton63", "SpeedButton64", "SpeedButton67", "SpeedButton40"})
    EXPECT_FALSE(C<TSpeedButton>(b).Visible()) << b;
  TStringGrid& g = Grid(SCHEDKIND_PAYMENTS);
  EXPECT_EQ(g.RowCount(), kScheduleRows);
  EXPECT_EQ(g.Cells(1, 1), "1");
  for (int r : {1, 6, 12}) EXPECT_EQ(g.Cells(6, r), Amount(kInstalment)) << r;
  EXPECT_EQ(g.Cells(2, 12), "0,00");
  EXPECT_EQ(C<TPanel>("Panel106").Caption(), Amount(12));
  EXPECT_EQ(C<TPanel>("Panel110").Caption(), Amount(12));
}

TEST_F(SchedulePageTest, StatusBarsNameTheirSubTabInTheFirstOfTwoPanels) {
  const struct {
    const char* bar;
    const char* caption;
  } bars[] = {{"StatusBar1", "Volitelné splátky"}, {"StatusBar2", "Volitelný úmor"}};
  for (const auto& b : bars) {
    TStatusBar& bar = C<TStatusBar>(b.bar);
    ASSERT_EQ(bar.PanelCount(), 2) << b.bar;
    EXPECT_FALSE(bar.SimplePanel()) << b.bar;
    EXPECT_EQ(bar.Panels(0)->Width(), 100) << b.bar;
    EXPECT_EQ(bar.Panels(0)->Text(), b.caption) << b.bar;
    EXPECT_EQ(bar.Panels(1)->Width(), 400) << b.bar;
    EXPECT_EQ(bar.Panels(1)->Text(), "") << b.bar;
  }
}

// Only alternatives 0 and 1 have inputs; alternative 2's column stays empty.
TEST_F(SchedulePageTest, ButtonOfAColumnWithoutResultsDoesNothing) {
  UseTask(TASK_FL);
  ASSERT_EQ(Cell(0, 2, 1), "");
  Click("SpeedButton20");
  EXPECT_FALSE(Form().TabSheet2->TabVisible());
  EXPECT_EQ(Global.Alternative, 0);
  EXPECT_EQ(Global.ReportKind, REPKIND_OVERVIEW);
}

struct SummaryCase {
  const char* name;
  int task, vatMode, vatInstalment;
  const char* residualCaption;
  double residualShown;
  const char* captions[3];
  int vatInstalmentInput;
  double values[3];  // the edits under the fourth row's captions; NAN empty
  bool lastIsCount;  // the third shows a count, not an amount
  int heights[2];         // Panel89, GridPanel3
};

constexpr double kVatTotal = -1, kVatPayment = -2;

class ScheduleSummaryTest : public SchedulePageTest, public testing::WithParamInterface<SummaryCase> {
 protected:
  // Still the fabricated way: the task chosen, the record of alternative 0
  // and its column written by hand.
  void UseTask(int task, int vatMode) {
    ChooseTask(task, vatMode);
    if (HasFatalFailure()) return;
    C<TEdit>("Edit25").SetText("12");
  }
  D_ALTERNATIVE& Alt(int k) { return Form().Alternatives[Form().Task][0][k]; }
  void Computed(int k) {
    D_ALTERNATIVE& a = Alt(k);
    a = D_ALTERNATIVE();
    a.Financed = 12000;
    a.Instalments = 12;
    a.PeriodsPerYear = 12;
    a.DaysPerPeriod = 30;
    a.BaseRate = a.EnteredBaseRate = a.ClientRate = 12;
    a.InterestIncrease = 12 * (12000 * 0.01 / (1 - std::pow(1.01, -12))) - 12000;
    Form().VariantGrids[0]->SetCell(k + 2, 0, "x");
    Form().VariantGrids[0]->SetCell(k + 2, 1, "x");
    C<TSpeedButton>(("SpeedButton" + std::to_string(18 + k)).c_str()).SetEnabled(true);
  }
};

TEST_P(ScheduleSummaryTest, SummaryShowsTheFiguresOfTheTask) {
  const SummaryCase& c = GetParam();
  UseTask(c.task, c.vatMode);
  C<TEdit>("Edit27").SetText("2500");
  C<TEdit>("Edit54").SetText(String::number(c.vatInstalmentInput));
  Computed(0);
  D_ALTERNATIVE& a = Alt(0);
  a.Residual = 1500;
  a.SellingPrice = 2500;
  a.ZeroInstalment = 3000;
  a.ZeroInstalmentVat = 3630;
  a.LeaseDownPayment = 4000;
  a.Insurance = 120;
  a.CommissionTotal = 250;
  a.Subvention = 80;
  a.VatInstalmentNumber = c.vatInstalment;
  a.VatInstalmentPayment = 777;
  Click("SpeedButton18");
  // With the VAT at once the schedule's own VAT deferral sets the VAT
  // instalment and, after the summary, the VAT total.
  auto expected = [&](double v) {
    return v == kVatTotal ? Global.VatDeferral[13] : v == kVatPayment ? a.VatInstalmentPayment : v;
  };
  EXPECT_EQ(C<TPanel>("Panel113").Caption(), c.residualCaption);
  EXPECT_EQ(C<TEdit>("Edit34").Text(), Amount(c.residualShown));
  const char* captions[] = {"Panel224", "Panel225", "Panel226"};
  const char* edits[] = {"Edit97", "Edit98", "Edit99"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(C<TPanel>(captions[i]).Caption(), c.captions[i]) << i;
    const String shown = std::isnan(c.values[i])            ? String()
                         : i == 2 && c.lastIsCount ? FormatNumber("%.0lf", 1, c.values[i])
                                                   : Amount(expected(c.values[i]));
    EXPECT_EQ(C<TEdit>(edits[i]).Text(), shown) << i;
  }
  EXPECT_EQ(C<TEdit>("Edit33").Text(), Amount(12000));
  EXPECT_EQ(C<TEdit>("Edit35").Text(), Amount(80));
  EXPECT_EQ(C<TEdit>("Edit39").Text(), Amount(120));
  EXPECT_EQ(C<TEdit>("Edit40").Text(), Amount(250));
  EXPECT_EQ(C<TEdit>("Edit41").Text(), Amount(12));
  EXPECT_EQ(C<TPanel>("Panel89").Height(), c.heights[0]);
  EXPECT_EQ(C<TGridPanel>("GridPanel3").Height(), c.heights[1]);
  // The cells follow their rows: the fourth row shows whole or not at all.
  for (const char* e : {"Edit33", "Edit41", "Edit99"})
    EXPECT_LE(C<TEdit>(e).Top() + C<TEdit>(e).Height(), c.heights[1]) << e;
  EXPECT_EQ(C<TEdit>("Edit97").Height(), c.task == TASK_UV ? 0 : 17);
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, ScheduleSummaryTest,
    testing::Values(
        SummaryCase{"FlVatAtOnceOnTheZeroInstalment", TASK_FL, 0, 0, "Zůstatková  hodnota", 1500,
                    {"Nulová splátka", "Celkové DPH", "Nulová splátka s DPH"}, 0,
                    {3000, kVatTotal, kVatPayment}, false, {74, 68}},
        SummaryCase{"FlVatAtOnceOnInstalmentThree", TASK_FL, 0, 3, "Zůstatková  hodnota", 1500,
                    {"Nulová splátka", "Celkové DPH", "Poř.č. splátky s DPH"}, 3, {3000, kVatTotal, 3}, true,
                    {74, 68}},
        SummaryCase{"FlVatSpread", TASK_FL, 1, 0, "Zůstatková  hodnota", 1500,
                    {"Nulová splátka", "DPH", "Nulová splátka s DPH"}, 0, {3000, 630, 3630}, false, {74, 68}},
        SummaryCase{"OperatingLeasing", TASK_OL, 1, 0, "Prodejní cena", 2500, {"Akontace", "", ""}, 0,
                    {4000, NAN, NAN}, false, {74, 68}},
        SummaryCase{"Credit", TASK_UV, 1, 0, "Zůstatková  hodnota", 1500, {"", "", ""}, 0, {NAN, NAN, NAN}, false, {57, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulePageTest, InputTabClosesThePageAndBringsTheFileButtonsBack) {
  Open(TASK_FL);
  ClickTab(*Form().PageControl1, 0);
  EXPECT_EQ(Form().PageControl1->TabIndex(), 0);
  EXPECT_EQ(Global.ReportKind, REPKIND_OVERVIEW);
  for (const char* e : {"Edit33", "Edit34", "Edit35", "Edit39", "Edit40", "Edit41"})
    EXPECT_EQ(C<TEdit>(e).Text(), "") << e;
  EXPECT_FALSE(Form().TabSheet2->TabVisible());
  for (const char* b : {"SpeedButton1", "SpeedButton63", "SpeedButton64", "SpeedButton67", "SpeedButton40"})
    EXPECT_TRUE(C<TSpeedButton>(b).Visible()) << b;
  for (int kind : {SCHEDKIND_PAYMENTS, SCHEDKIND_PRINCIPAL}) {
    EXPECT_EQ(Grid(kind).RowCount(), kScheduleRows);
    EXPECT_EQ(Grid(kind).Cells(6, 1), "");
  }
}

TEST_F(SchedulePageTest, PrincipalTabBuildsItsScheduleAndPaymentDayRebuildsBoth) {
  Open(TASK_FL);
  ClickTab(*Form().PageControl3, 1);
  EXPECT_EQ(Global.ScheduleKind, 1);
  EXPECT_EQ(Grid(SCHEDKIND_PRINCIPAL).Cells(4, 1), Amount(1000));
  EXPECT_EQ(C<TPanel>("Panel90").Caption(), Amount(12));

  QTest::mouseClick(Form().UpDown1->Widget()->findChild<QToolButton*>("next"), Qt::LeftButton);
  EXPECT_EQ(C<TPanel>("Panel42").Caption(), "2");
  const TDateTime handover = Form().DateTimePicker1->Date();
  for (int kind : {SCHEDKIND_PAYMENTS, SCHEDKIND_PRINCIPAL})
    EXPECT_EQ(Rows(kind)[3].DueDate, CDueDate(3, 2, 12, handover)) << kind;
}

// ---------------------------------------------------------------- the amount panel

TEST_F(SchedulePageTest, AmountGoesIntoEverySelectedRow) {
  Open(TASK_FL);
  TStringGrid& g = Grid(SCHEDKIND_PAYMENTS);
  Select(g, 3, 5);
  Command(g, Form().Add, 4);
  ASSERT_TRUE(Panel96().Visible());
  EXPECT_EQ(C<TEdit>("Edit36").Text(), "");
  EXPECT_TRUE(C<TEdit>("Edit36").LineEdit()->hasFocus());
  EnterAmount("2000");
  for (int r = 3; r <= 5; ++r) {
    EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[r].UserSet, 1) << r;
    EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[r].UserAmount, 2000) << r;
    EXPECT_EQ(g.Cells(6, r), Amount(2000)) << r;
  }
  EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[2].UserSet, 0);
  // The other nine rows repay what is left: carried to the end,
  //   A = (12 000 x 1.01^12 - 2 000 (1.01^9 + 1.01^8 + 1.01^7)) / sum of 1.01^(12-i), i not 3..5
  //     = 744.612625.
  for (int r : {1, 2, 6, 12}) EXPECT_EQ(g.Cells(6, r), Amount(744.6126245017236)) << r;
  EXPECT_FALSE(Panel96().Visible());
  EXPECT_EQ(Global.ExtrasChanged, 0);
}

// The buy-out stays in the schedule, in every alternative and through
// extraordinary payments: with the VAT spread over the instalments the
// residual R is the selling price 1, with the VAT at once it is 0.
// User-set instalments, without payments the annuity in arrears
//   A = (F 1.01^12 - R) x 0.01 / (1.01^12 - 1):  R = 0: 1 066.185464, R = 1: 1 066.106615;
// with 2 000 on rows 3 to 5 the other nine rows repay what is left, carried to the end,
//   A = (F 1.01^12 - R - 2 000 (1.01^9 + 1.01^8 + 1.01^7)) / sum of 1.01^(12-i), i not 3..5
//     R = 0: 744.612625, R = 1: 744.506623.
// User-set principal, without payments (F - R) / 12: 1 000.00 or 999.916667;
// with 2 000 on rows 3 to 5 (F - R - 6 000) / 9: 666.666667 or 666.555556.
// Either way R is left after row 12.
struct ResidualCase {
  const char* name;
  int kind, vatMode, alternative;
  double residual, plain, withPayments;
};

class ScheduleResidualTest : public SchedulePageTest, public testing::WithParamInterface<ResidualCase> {};

TEST_P(ScheduleResidualTest, PaymentsKeepTheResidualOfTheScheduleWithoutThem) {
  const ResidualCase& c = GetParam();
  Open(TASK_FL, c.alternative, c.vatMode);
  if (c.kind == SCHEDKIND_PRINCIPAL) ClickTab(*Form().PageControl3, 1);
  // The instalment column of the one grid, the principal column of the other.
  const int column = c.kind == SCHEDKIND_PAYMENTS ? 6 : 4;
  TStringGrid& g = Grid(c.kind);
  EXPECT_EQ(g.Cells(column, 1).toStdString(), Amount(c.plain).toStdString());
  EXPECT_EQ(g.Cells(2, 12).toStdString(), Amount(c.residual).toStdString());
  Select(g, 3, 5);
  Command(g, Form().Add, 4);
  EnterAmount("2000");
  for (int r : {1, 2, 6, 12}) EXPECT_EQ(g.Cells(column, r).toStdString(), Amount(c.withPayments).toStdString()) << r;
  EXPECT_EQ(g.Cells(2, 12).toStdString(), Amount(c.residual).toStdString());
}

constexpr double kAtOncePlain = 1066.1854641401003, kAtOncePaid = 744.6126245017235;
constexpr double kSpreadPlain = 1066.1066153514216, kSpreadPaid = 744.506622967073;
constexpr double kAtOncePrincipal = 1000, kAtOncePrincipalPaid = 6000.0 / 9;
constexpr double kSpreadPrincipal = 11999.0 / 12, kSpreadPrincipalPaid = 5999.0 / 9;

INSTANTIATE_TEST_SUITE_P(
    VatModes, ScheduleResidualTest,
    testing::Values(
        ResidualCase{"AtOnce", SCHEDKIND_PAYMENTS, 0, 0, 0, kAtOncePlain, kAtOncePaid},
        ResidualCase{"AtOnceSecond", SCHEDKIND_PAYMENTS, 0, 1, 0, kAtOncePlain, kAtOncePaid},
        ResidualCase{"Spread", SCHEDKIND_PAYMENTS, 1, 0, 1, kSpreadPlain, kSpreadPaid},
        ResidualCase{"SpreadSecond", SCHEDKIND_PAYMENTS, 1, 1, 1, kSpreadPlain, kSpreadPaid},
        ResidualCase{"PrincipalAtOnce", SCHEDKIND_PRINCIPAL, 0, 0, 0, kAtOncePrincipal, kAtOncePrincipalPaid},
        ResidualCase{"PrincipalSpread", SCHEDKIND_PRINCIPAL, 1, 0, 1, kSpreadPrincipal, kSpreadPrincipalPaid},
        ResidualCase{"PrincipalSpreadSecond", SCHEDKIND_PRINCIPAL, 1, 1, 1, kSpreadPrincipal, kSpreadPrincipalPaid}),
    [](const testing::TestParamInfo<ResidualCase>& i) { return std::string(i.param.name); });

TEST_F(SchedulePageTest, RefusedAmountLeavesTheRowsWithoutPaymentAndThePanelOpen) {
  Open(TASK_FL);
  TStringGrid& g = Grid(SCHEDKIND_PAYMENTS);
  Select(g, 3, 5);
  Command(g, Form().Add, 3);
  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, kTooMuch, mrOk, mtWarning, mbOK);
  EnterAmount("20000");
  for (int r = 3; r <= 5; ++r) {
    EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[r].UserSet, 0) << r;
    EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[r].UserAmount, 0) << r;
  }
  EXPECT_TRUE(Panel96().Visible());
  Click("SpeedButton16");
  EXPECT_FALSE(Panel96().Visible());
}

TEST_F(SchedulePageTest, RangeBeyondTheLastInstalmentTakesNoPayment) {
  Open(TASK_FL);
  TStringGrid& g = Grid(SCHEDKIND_PAYMENTS);
  {
    Select(g, 11, 13);
    ScriptedDialogs d;
    d.ExpectMessage(DialogKind::MessageDlg, kCannotAdd, mrOk, mtWarning, mbOK);
    Command(g, Form().Add, 12);
    EXPECT_FALSE(Panel96().Visible());
  }
  // A selection widened while the panel is open is checked again.
  Select(g, 11, 11);
  Command(g, Form().Add, 11);
  ASSERT_TRUE(Panel96().Visible());
  Select(g, 11, 14);
  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, kCannotAdd, mrOk, mtWarning, mbOK);
  EnterAmount("100");
  for (int r = 11; r <= 15; ++r) EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[r].UserSet, 0) << r;
}

// ---------------------------------------------------------------- delete, copy and paste

TEST_F(SchedulePageTest, DeleteDropsTheFlagsKeepsTheAmountsAndWarnsOnAnEmptyRange) {
  Open(TASK_FL);
  TStringGrid& g = Grid(SCHEDKIND_PAYMENTS);
  Pay(g, 4, "3000");
  Select(g, 3, 5);
  Command(g, Form().Del, 4);
  EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[4].UserSet, 0);
  EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[4].UserAmount, 3000);
  // Without the payment every row is the plain annuity again.
  for (int r : {1, 4, 12}) EXPECT_EQ(g.Cells(6, r), Amount(kInstalment)) << r;

  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, kNothingThere, mrOk, mtWarning, mbOK);
  Command(g, Form().Del, 4);
}

TEST_F(SchedulePageTest, PasteSetsOnlyTheCopiedPaymentsAndStopsAtTheLastInstalment) {
  Open(TASK_FL);
  TStringGrid& g = Grid(SCHEDKIND_PAYMENTS);
  Pay(g, 4, "1500");
  Select(g, 3, 5);
  Command(g, Form().Copy, 4);
  // Rows 9 and 11 keep what they carried; only row 10 gets the copied payment.
  Pay(g, 11, "900");
  Select(g, 9, 9);
  Command(g, Form().Paste, 9);
  SPLJ* r = Rows(SCHEDKIND_PAYMENTS);
  EXPECT_EQ(r[9].UserSet, 0);
  EXPECT_EQ(r[10].UserSet, 1);
  EXPECT_EQ(r[10].UserAmount, 1500);
  EXPECT_EQ(r[11].UserAmount, 900);
  EXPECT_EQ(Global.ExtraCount, 2);
  EXPECT_EQ(g.Cells(6, 10), Amount(1500));

  // Near the end only rows up to the last instalment are pasted.
  Select(g, 12, 12);
  Command(g, Form().Paste, 12);
  EXPECT_EQ(r[12].UserSet, 0);
  EXPECT_EQ(r[13].UserSet, 0);
  Select(g, 11, 11);
  Command(g, Form().Paste, 11);
  EXPECT_EQ(r[12].UserSet, 1);
  EXPECT_EQ(r[13].UserSet, 0);
  EXPECT_EQ(Global.ExtraCount, 2);

  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, "Obsah nelze vložit", mrOk, mtWarning, mbOK);
  Select(g, 13, 13);
  Command(g, Form().Paste, 13);
}

TEST_F(SchedulePageTest, PaymentsCopiedOnOneTabPasteOnTheOther) {
  Open(TASK_FL);
  Pay(Grid(SCHEDKIND_PAYMENTS), 2, "2500");
  Select(Grid(SCHEDKIND_PAYMENTS), 2, 2);
  Command(Grid(SCHEDKIND_PAYMENTS), Form().Copy, 2);
  ClickTab(*Form().PageControl3, 1);
  TStringGrid& g = Grid(SCHEDKIND_PRINCIPAL);
  Select(g, 6, 6);
  Command(g, Form().Paste, 6);
  EXPECT_EQ(Rows(SCHEDKIND_PRINCIPAL)[6].UserAmount, 2500);
  EXPECT_EQ(g.Cells(4, 6), Amount(2500));
  EXPECT_EQ(g.Cells(4, 7), Amount((12000 - 2500) / 11.0));
  EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[6].UserSet, 0);
}

TEST_F(SchedulePageTest, RefusedCopyEmptiesTheBufferSoAPasteChangesNothing) {
  Open(TASK_FL);
  TStringGrid& g = Grid(SCHEDKIND_PAYMENTS);
  Pay(g, 4, "1500");
  Select(g, 4, 4);
  Command(g, Form().Copy, 4);
  {
    ScriptedDialogs d;
    d.ExpectMessage(DialogKind::MessageDlg, "Tento výběr nelze kopírovat", mrOk, mtWarning, mbOK);
    d.ExpectMessage(DialogKind::MessageDlg, kNothingThere, mrOk, mtWarning, mbOK);
    Select(g, 12, 13);
    Command(g, Form().Copy, 12);
    Select(g, 6, 7);
    Command(g, Form().Copy, 6);
  }
  Select(g, 8, 8);
  Command(g, Form().Paste, 8);
  for (int r = 5; r <= 12; ++r) EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[r].UserSet, 0) << r;
  EXPECT_EQ(Global.ExtraCount, 0);
}

TEST_F(SchedulePageTest, PasteRefusedByTheCheckPutsTheRowsBack) {
  Open(TASK_FL);
  TStringGrid& g = Grid(SCHEDKIND_PAYMENTS);
  // 5 000 on rows 2 and 3 copied; pasted at row 5 the payments would come
  // to 4 x 5 000 = 20 000, more than the financed 12 000.
  for (int r : {2, 3}) Pay(g, r, "5000");
  Select(g, 2, 3);
  Command(g, Form().Copy, 2);
  Pay(g, 6, "400");
  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, kTooMuch, mrOk, mtWarning, mbOK);
  Select(g, 5, 5);
  Command(g, Form().Paste, 5);
  EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[5].UserSet, 0);
  EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[6].UserAmount, 400);
  EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[6].Instalment, 400);
}

// ---------------------------------------------------------------- other tasks' row numbering

TEST_F(SchedulePageTest, OperatingLeasingShowsTheOpeningRowAndARangeMayStartThere) {
  Open(TASK_OL);
  TStringGrid& g = Grid(SCHEDKIND_PAYMENTS);
  EXPECT_EQ(g.Cells(1, 1), "0");
  EXPECT_EQ(g.Cells(2, 1), Amount(12000));
  Select(g, 1, 2);
  Command(g, Form().Add, 1);
  EXPECT_EQ(Form().ExtraFirst, 0);
  EXPECT_TRUE(Panel96().Visible());
  Click("SpeedButton16");
  // Before any release over the grid the range would start above the opening row.
  Form().SelectionTop = 0;
  Form().SelectionCount = 0;
  TPopupMenu::Chooser = [this](TPopupMenu&) { return Form().Add; };
  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, kCannotAdd, mrOk, mtWarning, mbOK);
  // The menu key arrives as a keyboard context event.
  g.SetFocus();
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), g.Widget()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(g.Widget(), &menuKey);
  EXPECT_FALSE(Panel96().Visible());
}

TEST_F(SchedulePageTest, UserSetRowsAreDrawnHighlightedAndTheirNeighboursPlain) {
  Open(TASK_FL);
  TStringGrid& g = Grid(SCHEDKIND_PAYMENTS);
  Pay(g, 4, "3000");
  Select(g, 9, 9);
  const QImage shot = Client(g)->grab().toImage();
  auto colourAt = [&](int col, int row) { return shot.pixelColor(g.CellRect(col, row).left() + 3, g.CellRect(col, row).center().y()); };
  EXPECT_EQ(colourAt(3, 4), QColor(192, 220, 192));
  EXPECT_NE(colourAt(3, 5), QColor(192, 220, 192));
  EXPECT_NE(colourAt(0, 4), QColor(192, 220, 192));
}

// ---------------------------------------------------------------- the variant tabs and grids' cells

TEST_F(SchedulePageTest, VariantTabMakesItsVariantTheOneThePageNames) {
  UseTask(TASK_FL);
  ClickTab(*Form().PageControl2, 1);
  EXPECT_EQ(Global.Variant, 1);
  EXPECT_EQ(C<TPanel>("Panel107").Caption(), Form().PageControl2->Pages(1)->Caption());
  ClickTab(*Form().PageControl2, 0);
  EXPECT_EQ(Global.Variant, 0);
  EXPECT_EQ(C<TPanel>("Panel107").Caption(), Form().PageControl2->Pages(0)->Caption());
}

TEST_F(SchedulePageTest, VariantGridCellChoosesTheVatDetailOnlyInFinancialLeasing) {
  for (int task : {TASK_FL, TASK_OL}) {
    SCOPED_TRACE(task);
    ChooseTask(task, 1);
    Global.DetailVariant = Global.DetailAlternative = -1;
    TStringGrid& g = *Form().VariantGrids[0];
    QTest::mouseClick(Client(g), Qt::LeftButton, {}, g.CellRect(4, 2).center());
    EXPECT_EQ(Global.DetailVariant, task == TASK_FL ? 0 : -1);
    EXPECT_EQ(Global.DetailAlternative, task == TASK_FL ? 2 : -1);
  }
}

}  // namespace
