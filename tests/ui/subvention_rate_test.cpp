// A subvention that pays all the interest: the base rate it implies is
// found, shown cut to two decimals once the user leaves the rate input, and
// computing again (from the rate the user typed) gives the same column. The rate input
// the user is typing in is never rewritten under the caret.
//
// Financial leasing 500 000, 10 % down: F = 450 000 over 36 monthly
// instalments. With the client rate at 0 the instalment is F / 36 = 12 500
// and there is no interest. The rate whose interest n A - F equals the
// subvention (A the annuity of the header of variant_figures_test.cpp),
// found by bisection apart from the program:
//   in advance, 80 000: 11.619427 (at 11.62 the interest is already 80 004.12,
//     at 11.61 below 80 000), shown 11,61;
//   in arrears, 88 500: 12.055326 (at 12.06 the interest exceeds 88 500), shown 12,05.
#include "engine_fixture.h"
#include "support/focused_input.h"

#include <string>

namespace {

class SubventionRateTest : public EngineTest {
 protected:
  void SetUp() override { UseParamFile(); }

  std::vector<QString> TypeIntoFocused(const char* edit, const QString& text) {
    return TypeFocused(C<TEdit>(edit), text);
  }
  void Leave(const char* edit) { LeaveWithTab(C<TEdit>(edit)); }
  void SubventionCase(bool inArrears) {
    Start();
    Type("Edit2", "500000");
    Type("Edit13", "36");
    if (inArrears) Choose("ComboBox16", 0);
    Choose("ComboBox6", 1);  // the subvention as an amount
    Type("Edit15", "10");
  }
  // The client pays no interest: client rate 0, the instalment F / 36.
  void ExpectNoInterest(const char* when) {
    EXPECT_EQ(C<TEdit>("Edit28").Text(), "0,00") << when;
    EXPECT_EQ(Cell(0, 0, 6), "12 500,00") << when;
    EXPECT_EQ(Cell(0, 0, 9), "0,00") << when;
  }
};

TEST_F(SubventionRateTest, TypingTheBaseRateKeepsTheTypedTextAndShowsTheFoundRateOnLeaving) {
  ScriptedDialogs dialogs;  // any number-error box fails the test
  SubventionCase(false);
  Type("Edit9", "80000");
  const std::vector<QString> shown = TypeIntoFocused("Edit20", "5,5");
  EXPECT_EQ(shown, (std::vector<QString>{"5", "5,", "5,5"}));
  ExpectNoInterest("while typing");
  Leave("Edit20");
  EXPECT_EQ(C<TEdit>("Edit20").Text(), "11,61");
  ExpectNoInterest("after leaving");
  // Recomputing from the shown rate finds the same column, any number of times.
  for (const char* price : {"500001", "500000"}) Type("Edit2", price);
  EXPECT_EQ(C<TEdit>("Edit20").Text(), "11,61");
  ExpectNoInterest("after recomputing");
}

// The rate input under the caret is found by its variant and column, in every
// variant: the deal of the test above typed into other alternatives (variant
// 2 numbers its fifth column's inputs out of row).
TEST_F(SubventionRateTest, EveryVariantsRateInputKeepsTheTypedTextUnderASubvention) {
  struct Alternative {
    int variant, column;
    const char *count, *down, *rate, *clientRate;
  };
  const Alternative kAlternatives[] = {
      {0, 1, "Edit13", "Edit16", "Edit21", "Edit29"},
      {1, 0, "Edit48", "Edit56", "Edit61", "Edit66"},
      {1, 4, "Edit48", "Edit55", "Edit60", "Edit70"},
      {2, 1, "Edit71", "Edit80", "Edit85", "Edit90"},
  };
  ScriptedDialogs dialogs;  // any number-error box fails the test
  for (const Alternative& alt : kAlternatives) {
    const std::string where = std::string("variant ") + std::to_string(alt.variant + 1) + ", column " +
                              std::to_string(alt.column + 1);
    Start();
    Type("Edit2", "500000");
    Choose("ComboBox6", 1);  // the subvention as an amount
    Type("Edit9", "80000");
    Type(alt.count, "36");
    Type(alt.down, "10");
    EXPECT_EQ(TypeIntoFocused(alt.rate, "5,5"), (std::vector<QString>{"5", "5,", "5,5"})) << where;
    Leave(alt.rate);
    EXPECT_EQ(C<TEdit>(alt.rate).Text(), "11,61") << where;
    EXPECT_EQ(C<TEdit>(alt.clientRate).Text(), "0,00") << where;
    EXPECT_EQ(Cell(alt.variant, alt.column, 6), "12 500,00") << where;
    EXPECT_EQ(Cell(alt.variant, alt.column, 9), "0,00") << where;
  }
}

TEST_F(SubventionRateTest, TheRateFoundForATypedSubventionIsCutSoThatRecomputingKeepsTheColumn) {
  ScriptedDialogs dialogs;
  SubventionCase(true);
  Type("Edit20", "6");
  Type("Edit9", "88500");
  // Not the rate input in focus: the rate is shown at once, cut, not rounded up to 12,06.
  EXPECT_EQ(C<TEdit>("Edit20").Text(), "12,05");
  ExpectNoInterest("at once");
  for (const char* price : {"500001", "500000", "500000"}) Type("Edit2", price);
  EXPECT_EQ(C<TEdit>("Edit20").Text(), "12,05");
  ExpectNoInterest("after recomputing");
}

TEST_F(SubventionRateTest, AZeroRateIsNoSubventionCaseAndLeavesTheRateTypable) {
  ScriptedDialogs dialogs;
  // Operating lease 1 100 000 without down payment, residual 350 000: at rate 0 the
  // instalment 750 000 / 36 = 20 833.333333 leaves 36 A - 750 000 = -0.000012 of noise.
  // At 0.5 % in advance A = 21 131.342459, with VAT 25 568.92, interest 10 728.33.
  Start();
  Choose("ComboBox22", TASK_OL);
  Type("Edit2", "1100000");
  Type("Edit13", "36");
  Type("Edit27", "350000");
  Type("Edit15", "0");
  EXPECT_EQ(TypeIntoFocused("Edit20", "0"), (std::vector<QString>{"0"}));
  EXPECT_EQ(C<TEdit>("Edit28").Text(), "0,00");
  EXPECT_EQ(Cell(0, 0, 2), "20 833,33");
  EXPECT_EQ(Cell(0, 0, 6), "0,00");
  Leave("Edit20");
  EXPECT_EQ(C<TEdit>("Edit20").Text(), "0,00");
  EXPECT_EQ(TypeIntoFocused("Edit20", "0,5"), (std::vector<QString>{"0", "0,", "0,5"}));
  EXPECT_EQ(Cell(0, 0, 2), "21 131,34");
  EXPECT_EQ(Cell(0, 0, 3), "25 568,92");
  EXPECT_EQ(Cell(0, 0, 6), "10 728,33");
}

// The figures depend only on the inputs as finally typed: the same deal in
// variants 1 and 2 (10 % down, 36 monthly in advance, base rate 5 %), typed
// in different orders, ends on the same columns in both variants. A rate
// that a subvention search found at a keystroke on the way is only shown,
// never the next computation's input.
//
// Worked apart from the program with the annuity in advance
// A = F q^n (q - 1) / (q^(n+1) - q), q = 1 + rate / 1200, n = 36, and a
// bisection on the rate whose interest n A - F meets the target:
//   price 2 000 000, F = 1 800 000: A(5 %) = 53 723.765764, interest
//     134 055.567504; the subvention 80 000 leaves 54 055.567504 to find:
//     2.041368, client rate 2,04, A(2,04) = 51 500.528848, interest
//     36 A - F = 54 019.038528.
//     (From the rate 27,39 that "200000" on the way finds the column would
//     read client 24,87 and 69 993,37.)
//   price 500 000, F = 450 000: A(5 %) = 13 430.941441, interest 33 513.891876;
//     the subvention 8 000 leaves 25 513.891876: 3.825168, client 3,83,
//     A(3,83) = 13 209.628774, interest 25 546.635864.
//     (80 000 on the way exceeds the interest and finds 11,61.)
struct TypedDeal {
  const char *kus, *instalment, *interest;
};
const TypedDeal kDearDeal{"2,04", "51 500,53", "54 019,04"};
const TypedDeal kSmallSubvention{"3,83", "13 209,63", "25 546,64"};

struct VariantInputs {
  const char *count, *down, *rate, *clientRate;
};
const VariantInputs kTwins[2] = {{"Edit13", "Edit15", "Edit20", "Edit28"}, {"Edit48", "Edit56", "Edit61", "Edit66"}};

// One user action of a key order.
struct Step {
  enum Kind { Typed, BackspacedAtTheEnd, VariantTyped, TabClicked, SubventionAsAmount } kind;
  const char* edit = nullptr;
  const char* text = nullptr;
  int variant = 0;
};
Step Typed(const char* edit, const char* text) { return {Step::Typed, edit, text}; }
Step Backspaced(const char* edit) { return {Step::BackspacedAtTheEnd, edit}; }
Step VariantTyped(int v) { return {Step::VariantTyped, nullptr, nullptr, v}; }
Step TabClicked(int v) { return {Step::TabClicked, nullptr, nullptr, v}; }
const Step kAmount{Step::SubventionAsAmount};

class TypedRateTest : public SubventionRateTest {
 public:
  void Enter(const char* edit, const QString& text) { ::Enter(C<TEdit>(edit), text); }
  void Press(const char* edit, std::initializer_list<Qt::Key> keys) { ::Press(C<TEdit>(edit), keys); }
  void ClickVariantTab(int v) {
    TPageControl& pc = *Form().PageControl2;
    BringIntoView(pc);
    ClickAt(pc.Widget(), pc.TabRect(v).center());
    ASSERT_EQ(pc.TabIndex(), v);
  }
  void TypeVariant(int v) {
    Enter(kTwins[v].count, "36");
    Enter(kTwins[v].down, "10");
    Enter(kTwins[v].rate, "5");
  }
  void TypeTwins() {
    TypeVariant(0);
    TypeVariant(1);  // brings the tab of variant 2 up
    ClickVariantTab(0);
  }
  void Do(const Step& step);
  void SubventionAmount() { Choose("ComboBox6", 1); }
  String Figure(int v, const char* label) {
    for (const Row& row : Column(v, 0))
      if (row.label == label) return String::fromStdString(row.value);
    return "no row " + String(label);
  }
  void ExpectDeal(const TypedDeal& d, const std::string& when) {
    for (int v = 0; v < 2; ++v) {
      const std::string where = when + ", variant " + std::to_string(v + 1);
      EXPECT_EQ(C<TEdit>(kTwins[v].rate).Text(), "5,00") << where;
      EXPECT_EQ(C<TEdit>(kTwins[v].clientRate).Text(), d.kus) << where;
      EXPECT_EQ(Figure(v, "Měsíční splátka"), d.instalment) << where;
      EXPECT_EQ(Figure(v, "Úrokové navýšení"), d.interest) << where;
    }
    EXPECT_EQ(Column(0, 0), Column(1, 0)) << when;
  }
};

struct KeyOrder {
  const char* name;
  std::vector<Step> steps;
  const TypedDeal* deal;
};

// Typing variant 2 brings its tab up; the first variant's tab is clicked
// back where the case says so.
const KeyOrder kOrders[] = {
    {"price first, subvention last",
     {Typed("Edit2", "2000000"), VariantTyped(0), VariantTyped(1), TabClicked(0), kAmount, Typed("Edit9", "80000")},
     &kDearDeal},
    {"price last: 200000 on the way falls to the subvention case",
     {Typed("Edit2", "500000"), VariantTyped(0), VariantTyped(1), TabClicked(0), kAmount, Typed("Edit9", "80000"),
      Typed("Edit2", "2000000")},
     &kDearDeal},
    {"price last, typed with variant 2's tab open",
     {Typed("Edit2", "500000"), VariantTyped(0), kAmount, Typed("Edit9", "80000"), VariantTyped(1),
      Typed("Edit2", "2000000"), TabClicked(0)},
     &kDearDeal},
    {"subvention typed as it stands",
     {Typed("Edit2", "500000"), VariantTyped(0), VariantTyped(1), TabClicked(0), kAmount, Typed("Edit9", "8000")},
     &kSmallSubvention},
    {"subvention corrected downwards with Backspace",
     {Typed("Edit2", "500000"), VariantTyped(0), VariantTyped(1), TabClicked(0), kAmount, Typed("Edit9", "80000"),
      Backspaced("Edit9")},
     &kSmallSubvention},
    {"subvention corrected downwards with variant 2's tab open",
     {Typed("Edit2", "500000"), VariantTyped(0), kAmount, Typed("Edit9", "80000"), VariantTyped(1),
      Backspaced("Edit9"), TabClicked(0)},
     &kSmallSubvention},
};

void TypedRateTest::Do(const Step& step) {
  switch (step.kind) {
    case Step::Typed: return Enter(step.edit, step.text);
    case Step::BackspacedAtTheEnd: return Press(step.edit, {Qt::Key_End, Qt::Key_Backspace});
    case Step::VariantTyped: return TypeVariant(step.variant);
    case Step::TabClicked: return ClickVariantTab(step.variant);
    case Step::SubventionAsAmount: return SubventionAmount();
  }
}

TEST_F(TypedRateTest, TheSameFinalInputsGiveTheSameColumnsInEveryVariantWhateverTheOrderOfTheKeys) {
  ScriptedDialogs dialogs;
  for (const KeyOrder& order : kOrders) {
    Start();
    for (const Step& step : order.steps) Do(step);
    EXPECT_EQ(C<TEdit>("Edit9").Text(), order.deal == &kDearDeal ? "80 000" : "8 000") << order.name;
    ExpectDeal(*order.deal, order.name);
  }
}

TEST_F(TypedRateTest, ASavedDealOpensOnTheTypedRateNotOnTheRateShownForTheSubvention) {
  ScriptedDialogs dialogs;
  Start();
  Enter("Edit2", "500000");
  TypeTwins();
  SubventionAmount();
  Enter("Edit9", "80000");
  // Interest at 5 % (33 513.89) is below the subvention: 11,61 is shown, the client pays none.
  EXPECT_EQ(C<TEdit>("Edit20").Text(), "11,61");
  ExpectNoInterest("subvention above the interest");
  {
    ScriptedDialogs d;
    d.ExpectFileDialog(true, Path("deal"));
    Click("SpeedButton63");
  }
  Click("SpeedButton67");
  {
    ScriptedDialogs d;
    d.ExpectFileDialog(false, Path("deal.dkv"));
    Click("SpeedButton64");
  }
  // The typed rate comes back; the subvention finds and shows its rate again.
  EXPECT_EQ(C<TEdit>("Edit20").Text(), "11,61");
  ExpectNoInterest("opened");
  Press("Edit9", {Qt::Key_End, Qt::Key_Backspace});
  ExpectDeal(kSmallSubvention, "opened, then the subvention corrected downwards");
}

TEST_F(TypedRateTest, ARateFoundOnTheWayGivesWayToTheTypedOneWhenTheLastSearchGivesUp) {
  ScriptedDialogs dialogs;
  Start();
  Enter("Edit2", "500000");
  TypeVariant(0);
  SubventionAmount();
  // The subvention 300 000 is met at 39.502610 % (interest at 41 %: 312 803.72).
  Enter("Edit9", "300000");
  EXPECT_EQ(C<TEdit>("Edit20").Text(), "39,50");
  ExpectNoInterest("at 39,50");
  // The price cut to 50 000, F = 45 000: even at 41 % the interest is only
  // 31 280.37, and the search gives up at its ceiling of 50 % with the rate it
  // started from, the typed one. The client pays none: 45 000 / 36.
  Press("Edit2", {Qt::Key_End, Qt::Key_Backspace});
  EXPECT_EQ(C<TEdit>("Edit2").Text(), "50 000");
  EXPECT_EQ(C<TEdit>("Edit20").Text(), "5,00");
  EXPECT_EQ(C<TEdit>("Edit28").Text(), "0,00");
  EXPECT_EQ(Cell(0, 0, 6), "1 250,00");
}

// A rate typed over the found one the input shows, selected with Ctrl+A as
// the user does, is the rate computed: neither the key's release nor the
// recomputation it starts puts the earlier typed rate back under the caret.
//
// Financial leasing 500 000 without down payment, 84 monthly instalments in
// advance, subvention 35 000. At 1 % the interest (about 17 500) is below the
// subvention: the found rate is shown when the input is left. At 10 %, with
// A = F q^n (q - 1) / (q^(n+1) - q), q = 1 + rate / 1200: interest
// 84 A(10) - F = 191 487.334674, less the subvention 156 487.334674, met by
// bisection at 8.305461, client rate 8,31; A(8,31) = 7 816.425427, interest
// 156 579.735895, financial service A - F / 84 = 1 864.044475.
TEST_F(TypedRateTest, ARateTypedOverTheSelectedFoundRateIsTheRateComputed) {
  ScriptedDialogs dialogs;
  Start();
  Enter("Edit2", "500000");
  Enter("Edit13", "84");
  Enter("Edit15", "0");
  SubventionAmount();
  Enter("Edit9", "35000");
  Enter("Edit20", "1");
  ASSERT_NE(C<TEdit>("Edit20").Text(), "1,00");  // the found rate is shown
  EXPECT_EQ(C<TEdit>("Edit28").Text(), "0,00");
  TEdit& rate = C<TEdit>("Edit20");
  ::ClickInto(rate);
  QLineEdit* line = rate.LineEdit();
  QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
  std::vector<QString> shown;
  for (const char* key : {"1", "0"}) {
    QTest::keyClicks(line, key);
    shown.push_back(line->text());
  }
  EXPECT_EQ(shown, (std::vector<QString>{"1", "10"}));
  LeaveWithTab(rate);
  EXPECT_EQ(rate.Text(), "10,00");
  EXPECT_EQ(C<TEdit>("Edit28").Text(), "8,31");
  EXPECT_EQ(Figure(0, "Finanční služba"), "1 864,04");
  EXPECT_EQ(Figure(0, "Měsíční splátka"), "7 816,43");
  EXPECT_EQ(Figure(0, "Úrokové navýšení"), "156 579,74");
}

}  // namespace
