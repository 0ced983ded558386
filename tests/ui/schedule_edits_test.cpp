// Extraordinary payments entered on the schedule page of alternatives that
// the engine computed from typed inputs, where an edit is refused or cannot
// be built: a refused amount keeps what was accepted, a schedule of another
// alternative is never shown as this one's, texts that are no amount are
// refused, a paste reaches every row, the opening row takes no payment, and
// the VAT-spread summary keeps its meaning.
#include "engine_fixture.h"

#include "model/tasks.h"
#include "util/convf.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>

#include <cmath>
#include <map>

namespace {

const char* const kTooMuch =
    "Zadaná hodnota mimořádných splátek je větší než financovaná hodnota!\nSnižte hodnotu mimořádných splátek";
const char* const kOpeningRow = "Na úvodní řádek splátkového kalendáře nelze zadat mimořádnou splátku";
const char* const kNoNumber = "NENÍ TO PLATNÝ ZÁPIS PRO ČÍSLO";
const char* const kNoAmount = "Zadejte částku mimořádné splátky";

String Amount(double v) { return FormatNumber("%.2lf", 1, v); }

// 5 % a year over 30 of 360 days: one period's interest is 1/240 of the balance.
constexpr double kPeriodRate = 5.0 / 100 / 360 * 30;

// The equal instalment that repays the financed value in n periods in
// arrears when the instalments of the given rows are fixed: the value of
// every payment carried to the end equals the financed value carried there.
double RegularInstalment(double financed, int n, const std::map<int, double>& fixed = {}) {
  double owed = financed * std::pow(1 + kPeriodRate, n), weight = 0;
  for (int i = 1; i <= n; ++i) {
    const double carried = std::pow(1 + kPeriodRate, n - i);
    const auto f = fixed.find(i);
    if (f != fixed.end()) owed -= f->second * carried;
    else weight += carried;
  }
  return owed / weight;
}

class ScheduleEditsTest : public EngineTest {
 protected:
  void SetUp() override {
    StartOnScreen();
    if (HasFatalFailure()) return;
  }
  void TearDown() override { TPopupMenu::Chooser = nullptr; }

  // Financial leasing in arrears: price 100 000 in 12 monthly instalments at
  // 5 %, down payment 10 % in alternative 0 (financed 90 000) and 60 % in
  // alternative 1 (financed 40 000).
  void TwoLeasingAlternatives(int vatMode = 0) {
    Choose("ComboBox16", 0);
    Choose("ComboBox40", vatMode);
    Type("Edit2", "100000");
    Type("Edit13", "12");
    Type("Edit15", "10");
    Type("Edit20", "5");
    Type("Edit16", "60");
    Type("Edit21", "5");
    ASSERT_EQ(Financed(0), "90 000,00");
    ASSERT_EQ(Financed(1), "40 000,00");
  }

  // Like Type, also for characters that have no key of their own on this keyboard.
  void TypeAnyScript(const char* edit, const QString& text) {
    QLineEdit* line = C<TEdit>(edit).LineEdit();
    line->clear();
    TypeKeys(line, text);
  }
  // The financed value that alternative k's column shows.
  String Financed(int k) {
    for (const Row& r : Column(0, k))
      if (r.label == "Financovaná hodnota" || r.label == "Výše úvěru") return QString::fromStdString(r.value);
    return "none";
  }
  TStringGrid& Grid(int kind) { return *Form().ScheduleGrids[kind]; }
  SPLJ* Rows(int kind) { return Form().ScheduleBlock(Form().Task, kind)[0]; }
  int Kind() { return Form().PageControl3->TabIndex(); }
  void ClickTab(TPageControl& pc, int tab) {
    const QPoint p = pc.TabRect(tab).center();
    QWidget* strip = pc.Widget()->childAt(p);
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->mapFrom(pc.Widget(), p));
  }
  // A row of the open sub-tab's grid, scrolled into view first when it is not on screen.
  void ClickRow(int row, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
    TStringGrid& g = Grid(Kind());
    if (g.CellRect(2, row).isEmpty()) g.SetTopRow(std::max(1, row - 3));
    QWidget* client = static_cast<QAbstractScrollArea*>(g.Widget())->viewport();
    QTest::mouseClick(client, b, m, g.CellRect(2, row).center());
  }
  void Select(int first, int last) {
    ClickRow(first);
    if (last != first) ClickRow(last, Qt::LeftButton, Qt::ShiftModifier);
  }
  void Command(TMenuItem* item, int row) {
    TPopupMenu::Chooser = [item](TPopupMenu&) { return item; };
    ClickRow(row, Qt::RightButton);
    TPopupMenu::Chooser = nullptr;
  }
  // "Zadat mimořádnou splátku" on grid rows first to last, the amount typed, "Použít".
  void EnterPayment(int first, int last, const QString& amount, bool erased = false) {
    Select(first, last);
    Command(Form().Add, last);
    ASSERT_TRUE(C<TPanel>("Panel96").Visible());
    TypeAnyScript("Edit36", amount);
    for (int i = 0; erased && i < amount.size(); ++i) QTest::keyClick(C<TEdit>("Edit36").LineEdit(), Qt::Key_Backspace);
    Click("SpeedButton15");
  }
  void ExpectNoFigures(int kind, int amountColumn, int userRow, const String& userAmount) {
    TStringGrid& g = Grid(kind);
    for (int r = 1; r < g.RowCount(); ++r)
      for (int c = 2; c < g.ColCount(); ++c)
        EXPECT_EQ(g.Cells(c, r), c == amountColumn && r == userRow ? userAmount : String()) << c << "," << r;
    EXPECT_EQ(g.Cells(1, 5), "5");
    EXPECT_FALSE(g.Cells(0, 5).isEmpty());
  }
};

TEST_F(ScheduleEditsTest, RefusedAmountKeepsThePaymentsAcceptedBefore) {
  TwoLeasingAlternatives();
  Click("SpeedButton18");
  EnterPayment(5, 7, "5000");
  const double regular = RegularInstalment(90000, 12, {{5, 5000}, {6, 5000}, {7, 5000}});
  TStringGrid& g = Grid(SCHEDKIND_PAYMENTS);
  auto expectAccepted = [&] {
    for (int r : {5, 6, 7}) EXPECT_EQ(g.Cells(6, r), "5 000,00") << r;
    for (int r : {1, 4, 8, 12}) EXPECT_EQ(g.Cells(6, r), Amount(regular)) << r;
    EXPECT_EQ(g.Cells(2, 12), "0,00");
  };
  expectAccepted();
  {
    ScriptedDialogs d;
    d.ExpectMessage(DialogKind::MessageDlg, kTooMuch, mrOk, mtWarning, mbOK);
    EnterPayment(5, 7, "999999");
  }
  EXPECT_TRUE(C<TPanel>("Panel96").Visible());
  expectAccepted();
  Click("SpeedButton16");
  // Each sub-tab builds its schedule again from the rows.
  ClickTab(*Form().PageControl3, 1);
  ClickTab(*Form().PageControl3, 0);
  expectAccepted();
}

struct ReopenCase {
  const char* name;
  int kind;
  int amountColumn;  // where the grid shows the user-set amount
  double firstRowAfterDelete;  // of alternative 1 without user-set rows, column as above
};

class ReopenTest : public ScheduleEditsTest, public testing::WithParamInterface<ReopenCase> {
 protected:
  void ShowKind(int kind) {
    if (kind == SCHEDKIND_PRINCIPAL) ClickTab(*Form().PageControl3, 1);
  }
};

// 60 000 on instalment 2 of alternative 0 is accepted; alternative 1 of the
// same variant finances only 40 000, so the same row cannot be built there.
TEST_P(ReopenTest, AnotherAlternativeShowsNoFiguresOfTheRowsBuiltBefore) {
  const ReopenCase& c = GetParam();
  TwoLeasingAlternatives();
  Click("SpeedButton18");
  ShowKind(c.kind);
  EnterPayment(2, 2, "60000");
  ASSERT_FALSE(C<TPanel>("Panel96").Visible());
  ClickTab(*Form().PageControl1, 0);
  {
    // One warning when the kind's schedule is shown, none besides.
    ScriptedDialogs d;
    if (c.kind == SCHEDKIND_PAYMENTS) d.ExpectMessage(DialogKind::MessageDlg, kTooMuch, mrOk, mtWarning, mbOK);
    Click("SpeedButton19");
  }
  {
    ScriptedDialogs d;
    if (c.kind == SCHEDKIND_PRINCIPAL) d.ExpectMessage(DialogKind::MessageDlg, kTooMuch, mrOk, mtWarning, mbOK);
    ShowKind(c.kind);
  }
  EXPECT_EQ(C<TEdit>("Edit33").Text(), "40 000,00");
  // The alternative's own starting rate, no client rate.
  const char* const panels[2][2] = {{"Panel106", "Panel110"}, {"Panel90", "Panel111"}};
  EXPECT_EQ(C<TPanel>(panels[c.kind][0]).Caption(), Amount(5));
  EXPECT_EQ(C<TPanel>(panels[c.kind][1]).Caption(), "");
  ExpectNoFigures(c.kind, c.amountColumn, 2, "60 000,00");
  {
    // Nor is it printed: "Tisk" says why instead.
    ScriptedDialogs d;
    d.ExpectMessage(DialogKind::MessageDlg, kTooMuch, mrOk, mtWarning, mbOK);
    QTest::mouseClick(Form().SpeedButton39->Button(), Qt::LeftButton);
    EXPECT_TRUE(d.AllMet());
  }

  // Without the payment the alternative's own schedule is shown.
  Select(2, 2);
  Command(Form().Del, 2);
  EXPECT_EQ(Grid(c.kind).Cells(c.amountColumn, 1), Amount(c.firstRowAfterDelete));
  EXPECT_EQ(Grid(c.kind).Cells(2, 12), "0,00");
  for (const char* p : panels[c.kind]) EXPECT_EQ(C<TPanel>(p).Caption(), Amount(5)) << p;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReopenTest,
    testing::Values(ReopenCase{"Instalments", SCHEDKIND_PAYMENTS, 6, RegularInstalment(40000, 12)},
                    // 40 000 / 12 repaid in every row.
                    ReopenCase{"Principal", SCHEDKIND_PRINCIPAL, 4, 40000.0 / 12}),
    [](const auto& info) { return std::string(info.param.name); });

// A credit of 900 000 in 360 monthly instalments: instalments 10, 250 and 300
// of "Volitelné splátky" get 5 000, rows 1 to 300 are copied and pasted at
// row 1 of "Volitelný úmor". The grid of a credit shows row r in grid row r + 1.
TEST_F(ScheduleEditsTest, PasteReachesEveryCopiedRow) {
  Choose("ComboBox22", TASK_UV);
  Choose("ComboBox16", 0);
  Type("Edit2", "1000000");
  Type("Edit13", "360");
  Type("Edit15", "10");
  Type("Edit20", "5");
  ASSERT_EQ(Financed(0), "900 000,00");
  Click("SpeedButton18");
  for (int row : {10, 250, 300}) EnterPayment(row + 1, row + 1, "5000");
  Select(2, 301);
  Command(Form().Copy, 301);
  ClickTab(*Form().PageControl3, 1);
  Select(2, 2);
  Command(Form().Paste, 2);
  TStringGrid& g = Grid(SCHEDKIND_PRINCIPAL);
  for (int row : {10, 250, 300}) EXPECT_EQ(g.Cells(4, row + 1), "5 000,00") << row;
  // The other 357 instalments share 900 000 - 3 x 5 000 evenly.
  for (int row : {1, 11, 251, 299, 301, 360}) EXPECT_EQ(g.Cells(4, row + 1), Amount(885000.0 / 357)) << row;
  EXPECT_EQ(g.Cells(2, 361), "0,00");
}

struct AmountCase {
  const char* name;
  const char* text;
  const char* message;  // the start of what "Použít" says
  bool erased = false;  // the text typed is taken away again before "Použít"
};

class NoAmountTest : public ScheduleEditsTest, public testing::WithParamInterface<AmountCase> {};

TEST_P(NoAmountTest, TextThatIsNoAmountIsRefusedAndNothingApplied) {
  const AmountCase& c = GetParam();
  TwoLeasingAlternatives();
  Click("SpeedButton18");
  const String regular = Amount(RegularInstalment(90000, 12));
  ScriptedDialogs d;
  // The amount edit reports a text that is no number as it is typed.
  d.AllowAnyMessage(true);
  EnterPayment(3, 4, QString::fromUtf8(c.text), c.erased);
  ASSERT_FALSE(d.Seen().empty());
  EXPECT_TRUE(d.Seen().back().contains(QString::fromUtf8(c.message))) << d.Seen().back().toStdString();
  EXPECT_TRUE(C<TPanel>("Panel96").Visible());
  for (int r = 1; r <= 12; ++r) {
    EXPECT_EQ(Rows(SCHEDKIND_PAYMENTS)[r].UserSet, 0) << r;
    EXPECT_EQ(Grid(SCHEDKIND_PAYMENTS).Cells(6, r), regular) << r;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, NoAmountTest,
                         testing::Values(AmountCase{"LettersAfterDigits", "5000abc", kNoNumber},
                                         AmountCase{"Letters", "abc", kNoNumber},
                                         AmountCase{"TwoDecimalMarks", "12,5,3", kNoNumber},
                                         AmountCase{"DecimalMarkAlone", ",", kNoNumber},
                                         AmountCase{"ArabicIndicDigits", "٥٠٠٠", kNoNumber},
                                         AmountCase{"SignAlone", "-", kNoAmount},
                                         AmountCase{"Emptied", "5", kNoAmount, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduleEditsTest, VatSpreadSummaryKeepsTheZeroInstalmentsVatAfterAPayment) {
  TwoLeasingAlternatives(1);
  Click("SpeedButton18");
  // The zero instalment is the down payment 10 000; its VAT at 21 % is 2 100.
  auto expectSummary = [&] {
    EXPECT_EQ(C<TPanel>("Panel225").Caption(), "DPH");
    EXPECT_EQ(C<TEdit>("Edit97").Text(), "10 000,00");
    EXPECT_EQ(C<TEdit>("Edit98").Text(), "2 100,00");
    EXPECT_EQ(C<TEdit>("Edit99").Text(), "12 100,00");
  };
  expectSummary();
  EnterPayment(4, 4, "20000");
  ASSERT_FALSE(C<TPanel>("Panel96").Visible());
  EXPECT_EQ(Grid(SCHEDKIND_PAYMENTS).Cells(6, 4), "20 000,00");
  expectSummary();
}

struct OpeningRowCase {
  const char* name;
  int task;
  const char* count;
};

class OpeningRowTest : public ScheduleEditsTest, public testing::WithParamInterface<OpeningRowCase> {};

// Operating leasing and credit show the opening row in grid row 1.
TEST_P(OpeningRowTest, OpeningRowTakesNoPayment) {
  const OpeningRowCase& c = GetParam();
  Choose("ComboBox22", c.task);
  Choose("ComboBox16", 0);
  Type("Edit2", "100000");
  Type("Edit13", c.count);
  Type("Edit15", "20");
  Type("Edit20", "6");
  ASSERT_EQ(Financed(0), "80 000,00");
  Click("SpeedButton18");
  for (int kind : {SCHEDKIND_PAYMENTS, SCHEDKIND_PRINCIPAL}) {
    SCOPED_TRACE(kind);
    ClickTab(*Form().PageControl3, kind);
    const String secondRow = Grid(kind).Cells(2, 3);
    for (int last : {1, 3}) {
      ScriptedDialogs d;
      d.ExpectMessage(DialogKind::MessageDlg, kOpeningRow, mrOk, mtWarning, mbOK);
      EnterPayment(1, last, "1000");
      EXPECT_TRUE(C<TPanel>("Panel96").Visible());
      for (int r = 0; r <= 2; ++r) EXPECT_EQ(Rows(kind)[r].UserSet, 0) << r;
      EXPECT_EQ(Grid(kind).Cells(2, 3), secondRow);
    }
    Click("SpeedButton16");
  }
}

INSTANTIATE_TEST_SUITE_P(Tasks, OpeningRowTest,
                         testing::Values(OpeningRowCase{"OperatingLeasing", TASK_OL, "24"},
                                         OpeningRowCase{"Credit", TASK_UV, "60"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
