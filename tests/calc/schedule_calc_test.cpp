// The payment schedules of one alternative: user-set instalments and
// principal, the client-rate searches, the driver, the check of
// extraordinary payments and the schedule grid.
#include "calc/comput.h"
#include "calc/dates.h"
#include "calc/schedgrid.h"
#include "calc/schedule.h"
#include "ui/main_fixture.h"
#include "util/convf.h"

#include <cmath>
#include <numeric>

namespace {

const char* const kTooMuch =
    "Zadaná hodnota mimořádných splátek je větší než financovaná hodnota!\nSnižte hodnotu mimořádných splátek";
const char* const kEarly =
    "Zadaná hodnota mimořádné splátky vede k předčasnému umoření!\nSnižte hodnotu mimořádných splátek";

// A started window with variant 0, alternative 0 of financial leasing set up
// for a schedule of 12 monthly instalments: financed 12000, no residual,
// 12 % a year, 30 days a period, so one period's interest is exactly 1 %
// (12 / (100 x 360) x 30) of the balance.
class ScheduleTest : public MainWindowTest {
 protected:
  void SetUp() override {
    UseParamFile();
    Start();
    Form().Task = TASK_FL;
    Global.Variant = 0;
    Global.Alternative = 0;
    Global.ExtrasChanged = 0;
    Global.InsuranceCurrencyDiffers = 0;
    SetTerm(12);
    VatMode(1);
    C<TComboBox>("ComboBox46").SetItemIndex(0);  // insured over the whole term
    CLoadInsuredRange(Form(), 0);
    FillRecord();
  }

  void FillRecord() {
    D_ALTERNATIVE& a = Alt();
    a = D_ALTERNATIVE();
    a.Financed = 12000;
    a.Instalments = 12;
    a.PeriodsPerYear = 12;
    a.DaysPerPeriod = 30;
    a.BaseRate = a.EnteredBaseRate = a.ClientRate = 12;
    // The interest of the annuity 12000 x 0.01 / (1 - 1.01^-12) = 1066.1854 a month.
    a.InterestIncrease = 12 * Annuity() - 12000;
    CResetScheduleGrid(Form(), SCHEDKIND_PAYMENTS);
    CResetScheduleGrid(Form(), SCHEDKIND_PRINCIPAL);
  }

  static double Annuity() { return 12000 * 0.01 / (1 - std::pow(1.01, -12)); }
  D_ALTERNATIVE& Alt() { return Form().Alternatives[Form().Task][0][0]; }
  SPLJ* Rows(int kind) { return Form().ScheduleBlock(Form().Task, kind)[0]; }
  SPLJ& Totals(int kind) { return Rows(kind)[Form().TotalsRow]; }
  void SetTerm(int months) { C<TEdit>("Edit25").SetText(String::number(months)); }
  void VatMode(int mode) { C<TComboBox>("ComboBox40").SetItemIndex(mode); }
  void UserSet(int kind, int row, double amount) {
    Rows(kind)[row].UserSet = 1;
    Rows(kind)[row].UserAmount = amount;
  }
  TStringGrid& Grid(int kind) { return *Form().ScheduleGrids[kind]; }
  static String Amount(double v) { return FormatNumber("%.2lf", 1, v); }
};

// ---------------------------------------------------------------- user-set principal

TEST_F(ScheduleTest, PrincipalInArrearsRepaysEvenlyWithFallingInterest) {
  const double interest = CPrincipalSchedule(Form(), 0, 0, 12);
  SPLJ* r = Rows(SCHEDKIND_PRINCIPAL);
  EXPECT_EQ(r[0].Balance, 12000);
  EXPECT_EQ(r[0].DueDate, DateToStr(C<TDateTimePicker>("DateTimePicker1").Date()));
  for (int i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(r[i].Principal, 1000, 1e-9);
    // Row i pays 1 % of the balance 12000 - 1000 (i - 1).
    EXPECT_NEAR(r[i].Interest, 10.0 * (13 - i), 1e-9);
    EXPECT_NEAR(r[i].Instalment, 1000 + 10.0 * (13 - i), 1e-9);
    EXPECT_NEAR(r[i].InstalmentVat, r[i].Instalment * (1 + Alt().InstalmentVatRate), 1e-9);
    EXPECT_EQ(r[i].Days, 30);
    EXPECT_EQ(r[i].Number, i);
  }
  EXPECT_NEAR(r[12].Balance, 0, 1e-9);
  // 10 x (12 + 11 + ... + 1).
  EXPECT_NEAR(interest, 780, 1e-9);
  EXPECT_EQ(Form().TotalsRow, 14);
  EXPECT_NEAR(Totals(SCHEDKIND_PRINCIPAL).Principal, 12000, 1e-9);
}

TEST_F(ScheduleTest, PrincipalInAdvanceStartsOnHandoverAndMovesTheResidualDiscountIntoTheLastRow) {
  Alt().InAdvance = 1;
  Alt().Residual = 1200;
  CPrincipalSchedule(Form(), 0, 0, 12);
  SPLJ* r = Rows(SCHEDKIND_PRINCIPAL);
  // The residual paid a period early: 1200 / 1.01, the rest 1200 - 1188.1188 = 11.8812.
  const double discounted = 1200 / 1.01, discount = 1200 - discounted;
  const double even = (12000 - discounted) / 12;
  EXPECT_EQ(r[1].DueDate, r[0].DueDate);
  EXPECT_EQ(r[1].Interest, 0);
  EXPECT_EQ(r[1].Days, 0);
  EXPECT_NEAR(r[2].Interest, (12000 - even) * 0.01, 1e-9);
  EXPECT_NEAR(r[12].Principal, even - discount, 1e-9);
  EXPECT_NEAR(r[12].Balance, discounted, 1e-6);
  // What is repaid is the financed value less the residual itself.
  EXPECT_NEAR(Totals(SCHEDKIND_PRINCIPAL).Principal, 12000 - 1200, 1e-6);
  EXPECT_EQ(r[2].DueDate, CDueDate(1, 1, 12, C<TDateTimePicker>("DateTimePicker1").Date()));
}

TEST_F(ScheduleTest, PrincipalUserSetRowsRepayTheirAmountAndTheOthersShareTheRest) {
  UserSet(SCHEDKIND_PRINCIPAL, 4, 3200);
  CPrincipalSchedule(Form(), 0, 0, 12);
  SPLJ* r = Rows(SCHEDKIND_PRINCIPAL);
  EXPECT_EQ(r[4].Principal, 3200);
  // (12000 - 3200) / 11.
  for (int i : {1, 2, 3, 5, 12}) EXPECT_NEAR(r[i].Principal, 800, 1e-9) << i;
  EXPECT_NEAR(r[12].Balance, 0, 1e-9);
  EXPECT_EQ(r[4].UserSet, 1);
}

TEST_F(ScheduleTest, OpeningRowCarriesNoUserSetPrincipal) {
  // A payment marked on the opening row would be taken from the even
  // principal without ever being repaid, leaving a balance at the end.
  Form().Task = TASK_OL;
  D_ALTERNATIVE& a = Alt();
  a = Form().Alternatives[TASK_FL][0][0];
  UserSet(SCHEDKIND_PRINCIPAL, 0, 2400);
  CPrincipalSchedule(Form(), 0, 0, 12);
  SPLJ* r = Rows(SCHEDKIND_PRINCIPAL);
  EXPECT_NEAR(r[1].Principal, 1000, 1e-9);
  EXPECT_NEAR(r[12].Balance, 0, 1e-9);
}

TEST_F(ScheduleTest, OperatingLeasingPrincipalUsesTheSellingPriceAsResidual) {
  Form().Task = TASK_OL;
  C<TEdit>("Edit27").SetText("2400");
  Alt() = Form().Alternatives[TASK_FL][0][0];
  CPrincipalSchedule(Form(), 0, 0, 12);
  EXPECT_EQ(Alt().Residual, 2400);
  EXPECT_NEAR(Rows(SCHEDKIND_PRINCIPAL)[1].Principal, 800, 1e-9);
  EXPECT_NEAR(Rows(SCHEDKIND_PRINCIPAL)[12].Balance, 2400, 1e-9);
}

TEST_F(ScheduleTest, CreditRowsCarryTheSubsidyShareOfTheirInterest) {
  Form().Task = TASK_UV;
  Alt() = Form().Alternatives[TASK_FL][0][0];
  Alt().SubsidyRate = 3;  // a quarter of the client rate 12
  CPrincipalSchedule(Form(), 0, 0, 12);
  EXPECT_NEAR(Rows(SCHEDKIND_PRINCIPAL)[1].Subsidy, 30, 1e-9);
  EXPECT_NEAR(Totals(SCHEDKIND_PRINCIPAL).Subsidy, 195, 1e-9);
  Alt().ClientRate = 0;
  CPrincipalSchedule(Form(), 0, 0, 12);
  EXPECT_EQ(Totals(SCHEDKIND_PRINCIPAL).Subsidy, 0);
}

// ---------------------------------------------------------------- both kinds alike

struct TermCase {
  int kind;
  const char* name;
};

class ScheduleKindTest : public ScheduleTest, public testing::WithParamInterface<TermCase> {};

TEST_P(ScheduleKindTest, TermLongerThanTheInstalmentsShowsInsuranceOnlyAfterTheLastInstalment) {
  const int kind = GetParam().kind;
  SetTerm(15);
  Alt().Insurance = 100;
  Alt().InsuranceVat = 121;
  // A longer schedule shown before left figures in the row after this term.
  Rows(kind)[16].Insurance = 999;
  Rows(kind)[16].Total = 999;
  UserSet(kind, 14, 500);
  CResetScheduleGrid(Form(), kind);
  kind == SCHEDKIND_PAYMENTS ? CPaymentsSchedule(Form(), 0, 0, 12) : CPrincipalSchedule(Form(), 0, 0, 12);
  SPLJ* r = Rows(kind);
  EXPECT_EQ(Form().TotalsRow, 17);
  for (int i = 13; i <= 15; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i].Number, i);
    EXPECT_FALSE(r[i].DueDate.isEmpty());
    EXPECT_EQ(r[i].Balance, 0);
    EXPECT_EQ(r[i].Instalment, 0);
    EXPECT_EQ(r[i].UserSet, 0);
    EXPECT_EQ(r[i].Total, r[i].Insurance);
  }
  // The instalment schedule's premium is the one with VAT throughout; the
  // principal schedule charges the rows after the term without VAT.
  EXPECT_EQ(r[13].Insurance, kind == SCHEDKIND_PAYMENTS ? 121 : 100);
  EXPECT_EQ(r[12].Insurance, 121);
  EXPECT_EQ(r[16].Insurance, 0);
  EXPECT_NEAR(Totals(kind).Insurance, 12 * 121 + 3 * r[13].Insurance, 1e-9);
  EXPECT_NEAR(Totals(kind).Total, Totals(kind).InstalmentVat + Totals(kind).Insurance, 1e-6);
}

TEST_P(ScheduleKindTest, InsuredRangeReloadedByTheRebuildDecidesWhichRowsCarryThePremium) {
  const int kind = GetParam().kind;
  // Insured from instalment 4 to the end.
  C<TComboBox>("ComboBox46").SetItemIndex(1);
  C<TEdit>("Edit101").SetText("4");
  FillRecord();
  Alt().Insurance = Alt().InsuranceVat = 50;
  CRebuildSchedule(Form(), kind, 0, 0);
  EXPECT_EQ(Rows(kind)[3].Insurance, 0);
  EXPECT_EQ(Rows(kind)[4].Insurance, 50);
  EXPECT_NEAR(Rows(kind)[4].Total, Rows(kind)[4].InstalmentVat + 50, 1e-9);
  EXPECT_NEAR(Totals(kind).Insurance, 9 * 50, 1e-9);
}

TEST_P(ScheduleKindTest, VatAtOnceAddsTheVatPaymentToItsInstalment) {
  const int kind = GetParam().kind;
  VatMode(0);
  C<TEdit>("Edit54").SetText("3");  // the VAT with instalment 3
  C<TEdit>("Edit94").SetText("5");  // deferral interest
  FillRecord();
  Alt().InstalmentVatRate = 0.21;
  const double interest =
      kind == SCHEDKIND_PAYMENTS ? CPaymentsSchedule(Form(), 0, 0, 12) : CPrincipalSchedule(Form(), 0, 0, 12);
  SPLJ* r = Rows(kind);
  const double payment = Alt().VatInstalmentPayment;
  EXPECT_EQ(Alt().VatInstalmentNumber, 3);
  // The lease price 12000 plus the schedule's interest, its VAT deferred from
  // the handover to instalment 3 (one period less when paid in advance) at 5 %.
  const double days = (Registry().GetNumber("PrPo", 0) == 1 ? 2 : 3) * 30;
  const double price = 12000 + interest, deferralInterest = days / 360 * price * 0.21 * 0.05;
  EXPECT_NEAR(payment, deferralInterest + (price + deferralInterest) * 0.21, 1e-6);
  // The instalments carry no VAT of their own; row 3 carries the deferred VAT.
  EXPECT_NEAR(r[2].InstalmentVat, r[2].Instalment, 1e-9);
  EXPECT_NEAR(r[3].InstalmentVat, r[3].Instalment + payment, 1e-9);
  EXPECT_NEAR(r[3].Total, r[3].Instalment + payment, 1e-9);
  EXPECT_NEAR(Totals(kind).InstalmentVat, Totals(kind).Instalment + payment, 1e-6);
  EXPECT_EQ(C<TEdit>("Edit98").Text(), Amount(Global.VatDeferral[13]));
}

TEST_P(ScheduleKindTest, TermBeyondTheBlockIsCutToItsLastPeriods) {
  const int kind = GetParam().kind;
  SetTerm(600);
  Alt().Instalments = 500;
  CSchedule(Form(), kind, 0, 0);
  EXPECT_EQ(Grid(kind).RowCount(), SCHEDULE_ROWS);
  EXPECT_EQ(Form().TotalsRow, SCHEDULE_ROWS - 1);
  EXPECT_NEAR(Rows(kind)[SCHEDULE_MAX_PERIODS].Balance, 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScheduleKindTest,
                         testing::Values(TermCase{SCHEDKIND_PAYMENTS, "Payments"},
                                         TermCase{SCHEDKIND_PRINCIPAL, "Principal"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- user-set instalments

TEST_F(ScheduleTest, PaymentsFindTheRegularInstalmentThatRepaysTheFinancedValue) {
  const double interest = CPaymentsSchedule(Form(), 0, 0, 12);
  SPLJ* r = Rows(SCHEDKIND_PAYMENTS);
  for (int i = 1; i <= 12; ++i) EXPECT_NEAR(r[i].Instalment, Annuity(), 1e-3) << i;
  EXPECT_NEAR(r[1].Interest, 120, 1e-9);
  EXPECT_NEAR(r[12].Balance, 0, 1e-3);
  EXPECT_NEAR(interest, 12 * Annuity() - 12000, 0.01);
  // The leasing search shows its progress in the error colour.
  EXPECT_EQ(Form().ProgressBar2->State(), pbsError);
}

TEST_F(ScheduleTest, PaymentsUserSetInstalmentIsPaidAndTheOthersStayEqual) {
  UserSet(SCHEDKIND_PAYMENTS, 6, 4000);
  CPaymentsSchedule(Form(), 0, 0, 12);
  SPLJ* r = Rows(SCHEDKIND_PAYMENTS);
  EXPECT_EQ(r[6].Instalment, 4000);
  for (int i : {1, 5, 7, 12}) EXPECT_NEAR(r[i].Instalment, r[2].Instalment, 1e-9) << i;
  EXPECT_LT(r[2].Instalment, Annuity());
  EXPECT_NEAR(r[12].Balance, 0, 1e-3);
}

TEST_F(ScheduleTest, PaymentsInAdvanceEndAtTheResidualWithTheDiscountInTheLastInterest) {
  Alt().InAdvance = 1;
  Alt().Residual = 1200;
  CPaymentsSchedule(Form(), 0, 0, 12);
  SPLJ* r = Rows(SCHEDKIND_PAYMENTS);
  EXPECT_EQ(r[1].Interest, 0);
  EXPECT_EQ(r[1].Days, 0);
  EXPECT_EQ(r[1].DueDate, r[0].DueDate);
  EXPECT_NEAR(Totals(SCHEDKIND_PAYMENTS).Principal, 12000 - 1200, 1e-3);
  EXPECT_NEAR(r[12].Balance, 1200 / 1.01, 1e-3);
}

TEST_F(ScheduleTest, PaymentsRefuseWhatLeavesNothingToSpread) {
  // 20000 entered now, less the interest of the last build (0), exceeds the
  // financed value with its interest.
  UserSet(SCHEDKIND_PAYMENTS, 2, 20000);
  Form().ExtraFirst = 2;
  Global.ExtraCount = 0;
  Global.ScheduleStatus = 1;
  const SPLJ before = Rows(SCHEDKIND_PAYMENTS)[5];
  EXPECT_EQ(CPaymentsSchedule(Form(), 0, 0, 12), -1.0);
  EXPECT_EQ(Global.ScheduleStatus, 0);
  EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[5].DueDate, before.DueDate);
}

TEST_F(ScheduleTest, EveryInstalmentUserSetIsBuiltAsEnteredButNotShown) {
  for (int i = 1; i <= 12; ++i) UserSet(SCHEDKIND_PAYMENTS, i, 1000);
  CPaymentsSchedule(Form(), 0, 0, 12);
  EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[7].Instalment, 1000);
  EXPECT_EQ(Totals(SCHEDKIND_PAYMENTS).Instalment, 12000);
  // Restored from a file so: 12 x 1000 leave the interest unpaid, and no
  // row is left to close the schedule at the residual.
  for (int kind : {SCHEDKIND_PAYMENTS, SCHEDKIND_PRINCIPAL}) {
    SCOPED_TRACE(kind);
    for (int i = 1; i <= 12; ++i) UserSet(kind, i, 1000);
    ScriptedDialogs d;
    d.ExpectMessage(DialogKind::MessageDlg, "Všechny splátky nemohou být mimořádné!\n", mrOk, mtWarning, mbOK);
    CSchedule(Form(), kind, 0, 0);
    EXPECT_EQ(Grid(kind).Cells(2, 12), "");
    EXPECT_EQ(Grid(kind).Cells(5, 12), "");
    EXPECT_EQ(Grid(kind).Cells(kind == SCHEDKIND_PAYMENTS ? 6 : 4, 12), Amount(1000));
    EXPECT_EQ(C<TPanel>(kind == SCHEDKIND_PAYMENTS ? "Panel110" : "Panel111").Caption(), "");
  }
}

// ---------------------------------------------------------------- client-rate searches

TEST_F(ScheduleTest, ClientRateWithoutNetCommissionIsTheStartingRate) {
  CPrincipalSchedule(Form(), 0, 0, 12);
  int negative = 7;
  EXPECT_EQ(CClientRatePrincipal(Form(), 0, negative, 0, 12), 12);
  EXPECT_EQ(negative, 0);
  EXPECT_NEAR(Totals(SCHEDKIND_PRINCIPAL).Interest, 780, 1e-9);
}

struct RateCase {
  const char* name;
  double commission;
  double clientRate;  // of the record
  double rate;        // found
  int negative;
  double interest;    // of the schedule left in the block
};

class PrincipalRateTest : public ScheduleTest, public testing::WithParamInterface<RateCase> {};

// The principal schedule's interest is 780 x rate / 12: the rate for a
// target T is 12 T / 780.
TEST_P(PrincipalRateTest, FindsTheRateOfTheTargetInterest) {
  const RateCase& c = GetParam();
  Alt().NetCommission = c.commission;
  Alt().ClientRate = c.clientRate;
  CPrincipalSchedule(Form(), 0, 0, 12);
  int negative = -1;
  EXPECT_NEAR(CClientRatePrincipal(Form(), 0, negative, 0, 12), c.rate, 1e-9);
  EXPECT_EQ(negative, c.negative);
  EXPECT_NEAR(Totals(SCHEDKIND_PRINCIPAL).Interest, c.interest, 1e-6);
  EXPECT_EQ(Form().ProgressBar2->Position(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PrincipalRateTest,
    testing::Values(
        // 780 + 130 = 910 lies above: bracket 12 -> 15, then 14.00.
        RateCase{"CommissionRaises", 130, 12, 14.0, 0, 910},
        // 780 - 195 = 585 lies below: searched between 0 and 12, 9.00.
        RateCase{"SubventionLowers", -195, 12, 9.0, 0, 585},
        // 780 - 1000 < 0: the rate whose interest is 1000, 15.38; built at 0.
        RateCase{"SubsidySurplus", -1000, 12, 15.38, 1, 0},
        // Without a client rate the target is the commission alone: 390 at 6 %.
        RateCase{"CommissionAloneWithoutClientRate", 390, 0, 6.0, 0, 390},
        // 780 - 780.0005 lies within the band and counts as 0.
        RateCase{"TargetInTheBand", -780.0005, 12, 0.0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduleTest, PaymentsClientRateMeetsTheTargetAtTwoDecimals) {
  Alt().NetCommission = 200;
  const double start = CPaymentsSchedule(Form(), 0, 0, 12);
  int negative = -1;
  const double rate = CClientRatePayments(Form(), 0, negative, 0, 12);
  EXPECT_EQ(negative, 0);
  EXPECT_EQ(rate, RoundNumber(2, rate));
  EXPECT_GT(rate, 12);
  // A hundredth of a percent moves the interest by about 780 / 1200 / 100 x 1.3.
  EXPECT_NEAR(Totals(SCHEDKIND_PAYMENTS).Interest, start + 200, 1.0);
}

TEST_F(ScheduleTest, ScheduleThatCannotBeBuiltIsNeitherSearchedNorShown) {
  // Restored from a file: the user-set instalment leaves nothing to spread.
  CSchedule(Form(), SCHEDKIND_PAYMENTS, 0, 0);
  UserSet(SCHEDKIND_PAYMENTS, 3, 30000);
  Form().ExtraFirst = 3;
  Alt().NetCommission = 100;
  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, kTooMuch, mrOk, mtWarning, mbOK);
  CSchedule(Form(), SCHEDKIND_PAYMENTS, 0, 0);
  EXPECT_EQ(C<TPanel>("Panel106").Caption(), Amount(12));
  EXPECT_EQ(C<TPanel>("Panel110").Caption(), "");
  TStringGrid& g = Grid(SCHEDKIND_PAYMENTS);
  const TDateTime handover = C<TDateTimePicker>("DateTimePicker1").Date();
  EXPECT_EQ(g.Cells(0, 5), CDueDate(5, 1, 12, handover));
  EXPECT_EQ(g.Cells(1, 5), "5");
  // Only the user's own amount: the earlier build's figures are gone.
  EXPECT_EQ(g.Cells(6, 3), Amount(30000));
  for (int c = 2; c < g.ColCount(); ++c)
    for (int r : {1, 5, Form().TotalsRow}) EXPECT_EQ(g.Cells(c, r), "") << c << "," << r;
  EXPECT_EQ(Form().ProgressBar2->Position(), 0);
}

TEST_F(ScheduleTest, ClientRateOutOfReachIsNotShownAsFound) {
  // The principal schedule's interest is 780 x rate / 12: at 3 012 %, where
  // the bracket ends, 195 780, still below the target 780 + 200 000.
  Alt().NetCommission = 200000;
  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, "Klientskou úrokovou sazbu nelze pro tento splátkový kalendář dohledat.",
                  mrOk, mtWarning, mbOK);
  Global.ScheduleClientRate = 3;
  CSchedule(Form(), SCHEDKIND_PRINCIPAL, 0, 0);
  EXPECT_EQ(C<TPanel>("Panel90").Caption(), Amount(12));
  EXPECT_EQ(C<TPanel>("Panel111").Caption(), "");
  EXPECT_EQ(Global.ScheduleClientRate, 3);
  // The schedule shown is the one at the starting rate.
  EXPECT_EQ(Grid(SCHEDKIND_PRINCIPAL).Cells(5, 1), Amount(120));
  EXPECT_EQ(Grid(SCHEDKIND_PRINCIPAL).Cells(5, Form().TotalsRow), Amount(780));
}

// ---------------------------------------------------------------- the driver

TEST_F(ScheduleTest, DriverShowsBothRatesFillsTheGridAndResetsTheProgress) {
  Alt().NetCommission = 130;
  Global.ScheduleClientRate = 0;
  CSchedule(Form(), SCHEDKIND_PRINCIPAL, 0, 0);
  EXPECT_EQ(C<TPanel>("Panel90").Caption(), Amount(12));
  EXPECT_EQ(C<TPanel>("Panel111").Caption(), Amount(14));
  EXPECT_EQ(Global.ScheduleClientRate, 14);
  EXPECT_EQ(Grid(SCHEDKIND_PRINCIPAL).RowCount(), 15);
  EXPECT_EQ(Grid(SCHEDKIND_PRINCIPAL).Cells(5, 14), Amount(910));
  EXPECT_EQ(Form().ProgressBar2->Position(), 0);
}

TEST_F(ScheduleTest, DriverLeavesTheLeasingInstalmentRateOutOfTheSharedClientRate) {
  Global.ScheduleClientRate = 3;
  CSchedule(Form(), SCHEDKIND_PAYMENTS, 0, 0);
  EXPECT_EQ(Global.ScheduleClientRate, 3);
  EXPECT_EQ(C<TPanel>("Panel110").Caption(), Amount(12));
  Form().Task = TASK_UV;
  Form().Alternatives[TASK_UV][0][0] = Form().Alternatives[TASK_FL][0][0];
  CSchedule(Form(), SCHEDKIND_PAYMENTS, 0, 0);
  EXPECT_EQ(Global.ScheduleClientRate, 12);
}

TEST_F(ScheduleTest, DriverAfterChangedExtrasStartsFromTheEnteredRate) {
  C<TPanel>("Panel90").SetCaption("previous");
  Global.ExtrasChanged = 1;
  CSchedule(Form(), SCHEDKIND_PRINCIPAL, 0, 0);
  EXPECT_EQ(C<TPanel>("Panel90").Caption(), "previous");
  EXPECT_EQ(Global.ExtrasChanged, 0);
  EXPECT_NEAR(Totals(SCHEDKIND_PRINCIPAL).Interest, 780, 1e-9);

  Alt().EnteredBaseRate = 6;
  Global.ExtrasChanged = 1;
  CSchedule(Form(), SCHEDKIND_PRINCIPAL, 0, 0);
  EXPECT_EQ(C<TPanel>("Panel90").Caption(), Amount(6));
  EXPECT_NEAR(Totals(SCHEDKIND_PRINCIPAL).Interest, 390, 1e-9);
}

// ---------------------------------------------------------------- extraordinary payments

struct RefusalCase {
  const char* name;
  int kind;
  std::vector<std::pair<int, double>> rows;  // user-set rows with their amounts
  int editedFirst;
  const char* warning;
};

class ExtraRefusalTest : public ScheduleTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(ExtraRefusalTest, WarnsAndLeavesTheRowsAsTheyWere) {
  const RefusalCase& c = GetParam();
  CSchedule(Form(), c.kind, 0, 0);
  for (const auto& [row, amount] : c.rows) UserSet(c.kind, row, amount);
  Form().ExtraFirst = c.editedFirst;
  Global.ExtraCount = 0;
  std::vector<SPLJ> before(Rows(c.kind), Rows(c.kind) + SCHEDULE_ROWS);
  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, c.warning, mrOk, mtWarning, mbOK);
  EXPECT_EQ(CExtraPayments(Form(), c.kind), 0);
  for (int i = 0; i < SCHEDULE_ROWS; ++i) {
    const SPLJ& now = Rows(c.kind)[i];
    ASSERT_TRUE(now.Balance == before[i].Balance && now.Interest == before[i].Interest &&
                now.UserSet == before[i].UserSet && now.UserAmount == before[i].UserAmount)
        << "row " << i;
  }
  // The principal grid shows the restored rows, not the refused trial.
  if (c.kind == SCHEDKIND_PRINCIPAL) {
    for (const auto& [row, amount] : c.rows) EXPECT_EQ(Grid(c.kind).Cells(4, row), Amount(before[row].Principal));
  }
}

std::vector<std::pair<int, double>> EveryRow() {
  std::vector<std::pair<int, double>> rows;
  for (int i = 1; i <= 12; ++i) rows.push_back({i, 500});
  return rows;
}


INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraRefusalTest,
    testing::Values(
        RefusalCase{"PaymentsAllRows", SCHEDKIND_PAYMENTS, EveryRow(), 1, "Všechny splátky nemohou být mimořádné!\n"},
        RefusalCase{"PrincipalAllRows", SCHEDKIND_PRINCIPAL, EveryRow(), 1,
                    "Všechny splátky nemohou být mimořádné!\n"},
        // 20000 less row 2's interest 110 exceeds 12000 and its interest.
        RefusalCase{"PaymentsExceedFinanced", SCHEDKIND_PAYMENTS, {{2, 20000}}, 2, kTooMuch},
        RefusalCase{"PrincipalExceedsFinanced", SCHEDKIND_PRINCIPAL, {{3, 7000}, {8, 5500}}, 3, kTooMuch},
        // 12500 in row 2 repays more than the balance, so row 3's interest is negative.
        RefusalCase{"PaymentsRepayEarly", SCHEDKIND_PAYMENTS, {{2, 12500}}, 2, kEarly},
        RefusalCase{"PrincipalNegativeInstalment", SCHEDKIND_PRINCIPAL, {{5, -500}}, 5, kEarly}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduleTest, AcceptedPaymentsKeepTheirAmountsInTheBuiltSchedule) {
  CSchedule(Form(), SCHEDKIND_PAYMENTS, 0, 0);
  UserSet(SCHEDKIND_PAYMENTS, 4, 3000);
  Form().ExtraFirst = 4;
  Global.ExtraCount = 0;
  EXPECT_EQ(CExtraPayments(Form(), SCHEDKIND_PAYMENTS), 1);
  EXPECT_EQ(Global.ScheduleStatus, 1);
  EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[4].Instalment, 3000);
  EXPECT_NEAR(Rows(SCHEDKIND_PAYMENTS)[12].Balance, 0, 1e-3);
}

TEST_F(ScheduleTest, AcceptedPrincipalIsRebuiltAndShown) {
  CSchedule(Form(), SCHEDKIND_PRINCIPAL, 0, 0);
  UserSet(SCHEDKIND_PRINCIPAL, 4, 3200);
  EXPECT_EQ(CExtraPayments(Form(), SCHEDKIND_PRINCIPAL), 1);
  EXPECT_EQ(Grid(SCHEDKIND_PRINCIPAL).Cells(4, 4), Amount(3200));
  EXPECT_EQ(Grid(SCHEDKIND_PRINCIPAL).Cells(4, 5), Amount(800));
  EXPECT_EQ(CExtraPayments(Form(), 2), 1);
}

// ---------------------------------------------------------------- the grid

struct HeaderCase {
  const char* name;
  int task, vatMode, kind;
  bool insured, otherCurrency, withVat, subsidy;
  std::vector<const char*> columns6on;  // header row from column 6 on, up to the last filled
  int colCount;
};

class ScheduleHeaderTest : public ScheduleTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(ScheduleHeaderTest, ColumnsFollowTaskAndOptions) {
  const HeaderCase& c = GetParam();
  Form().Task = c.task;
  VatMode(c.vatMode);
  C<TEdit>("Edit11").SetText(c.insured ? "1200" : "0.5");  // a premium below 1 counts as none
  Global.InsuranceCurrencyDiffers = c.otherCurrency;
  Global.InsuranceCurrency = "EUR";
  C<TComboBox>("ComboBox15").SetItemIndex(c.withVat ? 2 : 0);
  C<TCheckBox>("CheckBox3").SetChecked(c.subsidy);
  C<TEdit>("Edit53").SetText("2");
  CResetScheduleGrid(Form(), c.kind);
  CFillScheduleGrid(Form(), 12, c.kind);
  TStringGrid& g = Grid(c.kind);
  EXPECT_EQ(g.ColCount(), c.colCount);
  EXPECT_EQ(g.Cells(4, 0), c.task == TASK_OL ? "Nájem" : "Úmor");
  for (size_t i = 0; i < c.columns6on.size(); ++i) EXPECT_EQ(g.Cells(int(6 + i), 0), c.columns6on[i]) << i;
  EXPECT_EQ(g.Cells(int(6 + c.columns6on.size()), 0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ScheduleHeaderTest,
    testing::Values(
        HeaderCase{"FlAtOnceNoInsurance", TASK_FL, 0, SCHEDKIND_PAYMENTS, false, false, true, false,
                   {"Splátka celkem"}, 10},
        HeaderCase{"FlAtOnceInsuredPayments", TASK_FL, 0, SCHEDKIND_PAYMENTS, true, false, true, false,
                   {"Splátka", "Pojistne", "Splátka celkem"}, 10},
        HeaderCase{"FlAtOnceInsuredPrincipal", TASK_FL, 0, SCHEDKIND_PRINCIPAL, true, false, true, false,
                   {"Splátka", "Pojistné", "Splátka celkem"}, 10},
        HeaderCase{"FlAtOnceOtherCurrency", TASK_FL, 0, SCHEDKIND_PRINCIPAL, true, true, true, false,
                   {"Splátka", "Pojistne[EUR]"}, 10},
        HeaderCase{"FlSpreadWithVat", TASK_FL, 1, SCHEDKIND_PAYMENTS, true, false, true, false,
                   {"Splátka bez DPH", "Splátka vč. DPH", "Pojistne", "Splátka celkem"}, 10},
        HeaderCase{"FlSpreadOtherCurrencyPayments", TASK_FL, 1, SCHEDKIND_PAYMENTS, true, true, true, false,
                   {"Splátka bez DPH", "Splátka vč. DPH", "Pojistne"}, 10},
        HeaderCase{"FlSpreadNoVatNoInsurance", TASK_FL, 1, SCHEDKIND_PRINCIPAL, false, false, false, false,
                   {"Splátka"}, 10},
        HeaderCase{"OlOtherCurrency", TASK_OL, 0, SCHEDKIND_PAYMENTS, true, true, true, false,
                   {"Splátka bez DPH", "Splátka vč. DPH", "Pojistne[EUR]"}, 10},
        HeaderCase{"UvInsuredWithSubsidy", TASK_UV, 0, SCHEDKIND_PAYMENTS, true, false, false, true,
                   {"Měsíční splátka", "Pojistne", "Měs.spl. celkem", "Podpora PGRLF 2%"}, 11},
        HeaderCase{"UvVatSubsidyNoInsurance", TASK_UV, 0, SCHEDKIND_PRINCIPAL, false, false, true, true,
                   {"Splátka vč. DPH", "Podpora PGRLF 2%"}, 11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduleTest, FinancialLeasingHidesTheOpeningRowOtherTasksShowIt) {
  for (int task : {TASK_FL, TASK_OL}) {
    SCOPED_TRACE(task);
    Form().Task = task;
    Form().Alternatives[task][0][0] = Form().Alternatives[TASK_FL][0][0];
    CSchedule(Form(), SCHEDKIND_PRINCIPAL, 0, 0);
    TStringGrid& g = Grid(SCHEDKIND_PRINCIPAL);
    const int first = task == TASK_FL ? 1 : 0;
    EXPECT_EQ(g.Cells(1, 1), FormatNumber("%.0lf", 1, first));
    EXPECT_EQ(g.Cells(2, 1), Amount(Rows(SCHEDKIND_PRINCIPAL)[first].Balance));
    EXPECT_EQ(g.Cells(3, 2), "30");
    EXPECT_EQ(g.Cells(1, 13), task == TASK_FL ? "0" : "12");
    EXPECT_EQ(g.Cells(0, 14), "");
    EXPECT_EQ(g.Cells(4, 14), Amount(12000));
  }
}

}  // namespace
