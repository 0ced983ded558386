// A subvention that pays all the interest: the base rate it implies is
// found, shown cut to two decimals once the user leaves the rate input, and
// computing again from the shown rate gives the same column. The rate input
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

#include <QApplication>

namespace {

class SubventionRateTest : public EngineTest {
 protected:
  void SetUp() override { UseParamFile(); }

  // The user clicks into the edit, empties it and types key by key; the texts
  // the edit shows after each key.
  std::vector<QString> TypeIntoFocused(const char* edit, const QString& text) {
    BringIntoView(C<TEdit>(edit));
    QLineEdit* line = C<TEdit>(edit).LineEdit();
    // A click into the window makes it the active one again, as the desktop
    // does once a box's list has closed.
    line->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(line->window()));
    QTest::mouseClick(line, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(line->hasFocus()) << edit;
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    std::vector<QString> shown;
    for (QChar c : text) {
      QTest::keyClicks(line, QString(c));
      shown.push_back(line->text());
    }
    return shown;
  }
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

}  // namespace
