// The schedule-editing page as the user drives it: opening it from a
// variant table, the summary, the amount panel, the popup commands on the
// schedule grids, their drawing, the payment day, the sub-tabs and the way
// back to the inputs.
#include "engine_fixture.h"
#include "support/focused_input.h"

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

// The summary of the alternative the page opens with, for a deal typed in as
// a salesperson types it: a price of 120 000 without VAT at 21 %, 36 monthly
// instalments in arrears (one case in advance), a commission of 2 500 from
// the price and a subvention of 800 (both as amounts), insurance of 1 440 a
// year, that is 120 a period. The summary shows the amounts themselves: subvention 800,
// insurance 120, commission 2 500 plus, where a case types it, 1 % of the
// financed value; the count 36 as "36,00".
//
// Financial leasing: 10 % down = 12 000 is the zero instalment, F = 108 000
// at 6 %, the residual "Zh" 20 000 (the term, 36 months, is not shorter
// than the first depreciation group's). With the VAT spread the residual
// stays in the schedule, and the fourth row shows the zero instalment, its
// VAT 12 000 x 0.21 = 2 520 and 14 520 with it. With the VAT at once the
// schedule repays to 0 (residual 0,00) and the 20 000 is the buy-out that the
// VAT base takes in; the VAT depends on the interest at the client rate the
// commission leads to. Worked apart from the program (python3):
//   A(F, r) = F q^36 (q - 1) / (q^36 - 1), q = 1 + r / 1200, I(r) = 36 A(F, r) - F
//   I(6) = 10 280.492812; the net commission 2 500 - 800 = 1 700 spread at
//   the commission's 4 %: 36 A(1 700, 4) = 1 806.867882
//   the client rate r with I(r) = 12 087.360694, found by bisection, is
//   7.020929, taken as 7.02: I(7.02) = 12 085.708902
//   VAT base 108 000 + 12 085.708902 + 12 000 + 36 x 120 + 20 000 = 156 405.708902
//   VAT with the zero instalment: 0.21 x base = 32 845.198869, with the zero
//   instalment 44 845.198869;
//   VAT with instalment 3: deferred 3 x 30 days at 5 %, interest
//   90 / 360 x 32 845.198869 x 0.05 = 410.564986, VAT (base + it) x 0.21
//   = 32 931.417516.
// In advance A(F, r) = F q^36 (q - 1) / (q^37 - q): I(6) = 9 692.032648, the
// commission 36 A(1 700, 4) = 1 800.864999, the client rate for 11 492.897647
// 7.083269, taken as 7.08: I(7.08) = 11 487.440212; VAT base 155 807.440212,
// its VAT 32 719.562445; instalment 3 falls due 2 periods after the handover:
// 60 / 360 x 32 719.562445 x 0.05 = 272.663020, VAT 32 776.821679.
// Operating leasing: 20 % down = 24 000 is the "Akontace", F = 96 000 at 6 %,
// the selling price 30 000. Credit: 20 % down, F = 96 000 at 8 %; a credit
// repays to nothing, its residual is 0.
struct SummaryCase {
  const char* name;
  int task, vatMode, variant, alternative;
  int timing;  // 0 in arrears, 1 in advance
  const char *down, *rate;
  const char* residual;            // typed as the selling price "ProdH", whose edit the leases show; nullptr none
  const char* vatInstalment;       // "CsplDph"; nullptr left at its 0
  bool financedCommission;         // 1 % of the financed value besides
  const char *residualCaption, *residualShown;
  const char* captions[3];
  const char* values[3];           // the edits under the fourth row's captions
  const char *financed, *commission;
  int heights[2];                  // Panel89, GridPanel3
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

// The inputs of the variants' panels, by variant.
struct SummaryVariantInputs {
  const char *count, *timing, *vatMode, *selling, *vatInstalment;
  // The numbers of the first alternative's edits and button; the next three
  // alternatives' follow on (the fifth's edits in variants 2 and 3 do not).
  int down, rate, button;
};
const SummaryVariantInputs kSummaryInputs[] = {
    {"Edit13", "ComboBox16", "ComboBox40", "Edit27", "Edit54", 15, 20, 18},
    {"Edit48", "ComboBox20", "ComboBox41", "Edit52", "Edit76", 56, 61, 26},
    {"Edit71", "ComboBox25", "ComboBox42", "Edit75", "Edit77", 79, 84, 33},
};

class ScheduleSummaryTest : public SchedulePageTest, public testing::WithParamInterface<SummaryCase> {
 protected:
  static std::string Numbered(const char* kind, int number) { return kind + std::to_string(number); }
  void TypeDeal(const SummaryCase& c) {
    const SummaryVariantInputs& in = kSummaryInputs[c.variant];
    if (c.task != TASK_FL) Choose("ComboBox22", c.task);
    ASSERT_EQ(Form().Task, c.task);
    ClickTab(*Form().PageControl2, c.variant);
    ASSERT_EQ(Global.Variant, c.variant);
    if (c.task == TASK_FL) Choose(in.vatMode, c.vatMode);
    Type("Edit2", "120000");
    Type(in.count, "36");
    Choose(in.timing, c.timing);
    Choose("ComboBox5", 1);
    Type("Edit7", "2500");
    Choose("ComboBox6", 1);
    Type("Edit9", "800");
    if (c.financedCommission) Type("Edit8", "1");
    Type("Edit11", "1440");
    if (c.residual) Type(in.selling, c.residual);
    if (c.vatInstalment) Type(in.vatInstalment, c.vatInstalment);
    // The other alternative beside it puts 30 % down: the summary must be the opened one's.
    const int other = c.alternative == 0 ? 1 : 0;
    for (auto [k, down] : {std::pair{other, "30"}, std::pair{c.alternative, c.down}}) {
      Type(Numbered("Edit", in.down + k).c_str(), down);
      Type(Numbered("Edit", in.rate + k).c_str(), c.rate);
    }
    ASSERT_NE(Cell(c.variant, c.alternative, 1), "") << "the alternative has no results";
  }
  void OpenSchedule(const SummaryCase& c) {
    Click(Numbered("SpeedButton", kSummaryInputs[c.variant].button + c.alternative).c_str());
    ASSERT_EQ(Form().PageControl1->ActivePage(), Form().TabSheet2);
    ASSERT_EQ(Global.Alternative, c.alternative);
  }
};

TEST_P(ScheduleSummaryTest, SummaryShowsTheFiguresOfTheTask) {
  const SummaryCase& c = GetParam();
  ScriptedDialogs dialogs;  // no message is expected
  TypeDeal(c);
  if (HasFatalFailure()) return;
  OpenSchedule(c);
  if (HasFatalFailure()) return;
  auto text = [this](const char* edit) { return C<TEdit>(edit).Text().toStdString(); };
  EXPECT_EQ(C<TPanel>("Panel113").Caption(), c.residualCaption);
  EXPECT_EQ(text("Edit34"), c.residualShown);
  const char* captions[] = {"Panel224", "Panel225", "Panel226"};
  const char* edits[] = {"Edit97", "Edit98", "Edit99"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(C<TPanel>(captions[i]).Caption(), c.captions[i]) << i;
    EXPECT_EQ(text(edits[i]), c.values[i]) << i;
  }
  EXPECT_EQ(text("Edit33"), c.financed);
  EXPECT_EQ(text("Edit35"), "800,00");
  EXPECT_EQ(text("Edit39"), "120,00");
  EXPECT_EQ(text("Edit40"), c.commission);
  EXPECT_EQ(text("Edit41"), "36,00");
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
        SummaryCase{"FlVatAtOnceOnTheZeroInstalment", TASK_FL, 0, 0, 0, 0, "10", "6", "20000", nullptr, false,
                    "Zůstatková  hodnota", "0,00", {"Nulová splátka", "Celkové DPH", "Nulová splátka s DPH"},
                    {"12 000,00", "32 845,20", "44 845,20"}, "108 000,00", "2 500,00", {74, 68}},
        SummaryCase{"FlVatAtOnceOnInstalmentThreeInVariantTwo", TASK_FL, 0, 1, 1, 0, "10", "6", "20000", "3", false,
                    "Zůstatková  hodnota", "0,00", {"Nulová splátka", "Celkové DPH", "Poř.č. splátky s DPH"},
                    {"12 000,00", "32 931,42", "3"}, "108 000,00", "2 500,00", {74, 68}},
        SummaryCase{"FlVatAtOnceOnInstalmentThreeInAdvanceInVariantThree", TASK_FL, 0, 2, 2, 1, "10", "6", "20000",
                    "3", false, "Zůstatková  hodnota", "0,00",
                    {"Nulová splátka", "Celkové DPH", "Poř.č. splátky s DPH"}, {"12 000,00", "32 776,82", "3"},
                    "108 000,00", "2 500,00", {74, 68}},
        // 2 500 + 1 % of 108 000 = 3 580.
        SummaryCase{"FlVatSpread", TASK_FL, 1, 0, 1, 0, "10", "6", "20000", nullptr, true, "Zůstatková  hodnota",
                    "20 000,00", {"Nulová splátka", "DPH", "Nulová splátka s DPH"},
                    {"12 000,00", "2 520,00", "14 520,00"}, "108 000,00", "3 580,00", {74, 68}},
        SummaryCase{"OperatingLeasing", TASK_OL, 0, 0, 0, 0, "20", "6", "30000", nullptr, false, "Prodejní cena",
                    "30 000,00", {"Akontace", "", ""}, {"24 000,00", "", ""}, "96 000,00", "2 500,00", {74, 68}},
        // 2 500 + 1 % of 96 000 = 3 460.
        SummaryCase{"Credit", TASK_UV, 0, 0, 0, 0, "20", "8", nullptr, nullptr, true, "Zůstatková  hodnota", "0,00",
                    {"", "", ""}, {"", "", ""}, "96 000,00", "3 460,00", {57, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// The VAT total of the summary follows the interest an accepted payment
// leaves. The deal of the fixture with the VAT at once: the VAT base is the
// financed 12 000, the interest and the buy-out 1. Without payments the
// interest is 794.225570, VAT 0.21 x 12 795.225570 = 2 686.997370. With
// 3 000 as instalment 4 the other eleven x repay the rest (python3, the
// balance carried at 1 % a period to 0 after row 12): x = 885.658922,
// interest 11 x + 3 000 - 12 000 = 742.248142, VAT 0.21 x 12 743.248142
// = 2 676.082110.
TEST_F(SchedulePageTest, VatTotalOfTheSummaryFollowsAnAcceptedPayment) {
  Open(TASK_FL);
  EXPECT_EQ(C<TEdit>("Edit98").Text(), "2 687,00");
  Pay(Grid(SCHEDKIND_PAYMENTS), 4, "3000");
  ASSERT_FALSE(Panel96().Visible());
  EXPECT_EQ(C<TEdit>("Edit98").Text(), "2 676,08");
}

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

// The summary beside the grids belongs to the schedule on screen, and a
// schedule that cannot be built leaves the alternative's own. Financial
// leasing with the VAT at once, 100 000 without VAT, 12 monthly instalments
// in advance at 5 %, alternative 1 with 10 % down (F = 90 000), alternative
// 2 with 60 % down (F = 40 000, the zero instalment 60 000). Worked apart
// from the program: the schedule in advance carries no interest in row 1,
// then 5 % x 30 / 360 of the balance a row; its equal instalments end it at
// 0 after row 12 (bisection on the instalment). Alternative 2: interest
// 921.086730; the VAT base F + interest + zero instalment + the buy-out 1
// = 100 922.086730, "Celkové DPH" 0.21 x it = 21 193.638213, with the zero
// instalment 81 193.64. A principal of 60 000 set on alternative 1's
// schedule stays in the variant's rows, and alternative 2 cannot repay it.
class ScheduleSummaryFollowsTest : public SchedulePageTest {
 protected:
  void TypeDeal(const char* price, const char* count, std::initializer_list<std::pair<const char*, const char*>> alts) {
    ChooseTask(TASK_FL, 0);
    Enter(C<TEdit>("Edit2"), price);
    Enter(C<TEdit>("Edit13"), count);
    int k = 0;
    for (auto [down, rate] : alts) {
      Enter(C<TEdit>(("Edit" + std::to_string(15 + k)).c_str()), down);
      Enter(C<TEdit>(("Edit" + std::to_string(20 + k)).c_str()), rate);
      ++k;
    }
  }
  // "Zadat mimořádnou splátku" on one row, the amount typed into the focused
  // edit of the amount panel, "Použít".
  void PayTyped(TStringGrid& g, int row, const char* amount) {
    Select(g, row, row);
    Command(g, Form().Add, row);
    ASSERT_TRUE(Panel96().Visible());
    TypeFocused(C<TEdit>("Edit36"), amount);
    Click("SpeedButton15");
  }
  void ExpectSummaryVat(const char* vat, const char* withZero, const char* when) {
    EXPECT_EQ(C<TEdit>("Edit98").Text(), vat) << when;
    EXPECT_EQ(C<TEdit>("Edit99").Text(), withZero) << when;
  }
};

TEST_F(ScheduleSummaryFollowsTest, AScheduleThatCannotBeBuiltLeavesTheAlternativesOwnSummaryWithOneMessage) {
  TypeDeal("100000", "12", {{"10", "5"}, {"60", "5"}});
  Click("SpeedButton18");
  ClickTab(*Form().PageControl3, SCHEDKIND_PRINCIPAL);
  TStringGrid& principal = Grid(SCHEDKIND_PRINCIPAL);
  PayTyped(principal, 2, "60000");
  ASSERT_FALSE(Panel96().Visible()) << "60 000 of 90 000 is accepted";
  Select(principal, 2, 2);
  Command(principal, Form().Copy, 2);
  ClickTab(*Form().PageControl1, 0);
  Click("SpeedButton19");
  ASSERT_EQ(Global.Alternative, 1);
  ExpectSummaryVat("21 193,64", "81 193,64", "alternative 2 opened");
  {
    ScriptedDialogs d;  // one message for the click
    d.ExpectMessage(DialogKind::MessageDlg, kTooMuch, mrOk, mtWarning, mbOK);
    ClickTab(*Form().PageControl3, SCHEDKIND_PRINCIPAL);
    EXPECT_TRUE(d.AllMet());
  }
  ExpectSummaryVat("21 193,64", "81 193,64", "after the principal schedule failed");
  {
    ScriptedDialogs d;  // one message for the paste
    d.ExpectMessage(DialogKind::MessageDlg, kTooMuch, mrOk, mtWarning, mbOK);
    Select(principal, 3, 3);
    Command(principal, Form().Paste, 3);
    EXPECT_TRUE(d.AllMet());
  }
  EXPECT_EQ(Rows(SCHEDKIND_PRINCIPAL)[3].UserSet, 0);
  ExpectSummaryVat("21 193,64", "81 193,64", "after the refused paste");
}

// 850 000 with 20 % down: F = 680 000, the zero instalment 170 000, 36
// monthly in advance at 6 % (0,5 % a row). Without payments the interest is
// 61 023.909268, with 100 000 as instalment 12 the other 35 instalments
// 18 241.233941 leave 58 443.187944 (worked as above). "Celkové DPH"
// 0.21 x (680 000 + 58 443.187944 + 170 000 + 1) = 190 773.279468, with the
// zero instalment 360 773.28.
TEST_F(ScheduleSummaryFollowsTest, AnAcceptedPaymentRewritesBothVatFiguresOfTheSummary) {
  TypeDeal("850000", "36", {{"20", "6"}});
  Click("SpeedButton18");
  // 0.21 x (680 000 + 61 023.909268 + 170 000 + 1) = 191 315.230946.
  ExpectSummaryVat("191 315,23", "361 315,23", "opened");
  PayTyped(Grid(SCHEDKIND_PAYMENTS), 12, "100000");
  ASSERT_FALSE(Panel96().Visible());
  ExpectSummaryVat("190 773,28", "360 773,28", "after the payment");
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
