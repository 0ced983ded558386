// The main window used without the mouse: a period turned with the arrow
// keys after the program has set the boxes, the close-up that follows it, and
// the pages reached with Ctrl+Tab and Ctrl+PgDn.
//
// Counts carried over a period change keep the months: n months(from) /
// months(to), months 1, 3, 6, 12 by period; the duration is the count times
// the months of its period.
#include "engine_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class KeyboardPathsTest : public EngineTest {
 protected:
  // Any message not expected fails the test.
  ScriptedDialogs dialogs_;

  void SetUp() override { StartOnScreen(); }

  QWidget* Focus() { return QApplication::focusWidget(); }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(Focus(), key, mods); }
  bool HasFocus(const char* control) { return C<TControl>(control).Focused(); }

  // Clicks into the edit and types the text over what it holds.
  void TypeOver(const char* edit, const QString& text) {
    TEdit& e = C<TEdit>(edit);
    BringIntoView(e);
    QTest::mouseClick(e.LineEdit(), Qt::LeftButton);
    ASSERT_TRUE(e.Focused()) << edit;
    Key(Qt::Key_Home);
    Key(Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(Focus(), text);
  }
  // Shift+Tab from the focus until the control has it.
  void BackTo(const char* control) {
    for (int i = 0; i < 10 && !HasFocus(control); ++i) Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(HasFocus(control));
  }
  // Tab from the focus until the control has it.
  void ForwardTo(const char* control) {
    for (int i = 0; i < 30 && !HasFocus(control); ++i) Key(Qt::Key_Tab);
    ASSERT_TRUE(HasFocus(control));
  }
  // Types the count of variant 1, goes back to its period box with
  // Shift+Tab and turns it one item with the key.
  void TurnPeriodAfterCount(const QString& count, Qt::Key key) {
    TypeOver("Edit13", count);
    BackTo("ComboBox17");
    Key(key);
  }
  void ExpectCountAndDuration(const char* count, const char* duration, const char* after) {
    // A count of three digits stands behind the blank of its grouping.
    EXPECT_EQ(C<TEdit>("Edit13").Text().trimmed(), count) << after;
    EXPECT_EQ(C<TEdit>("Edit14").Text().trimmed(), duration) << after;
  }
  void Save(const QString& name) {
    ScriptedDialogs d;
    d.ExpectFileDialog(true, Path(name));
    Click("SpeedButton63");
  }
  void Open(const QString& name) {
    ScriptedDialogs d;
    d.ExpectFileDialog(false, Path(name));
    Click("SpeedButton64");
  }
};

TEST_F(KeyboardPathsTest, AnArrowOnThePeriodConvertsFromThePeriodTheBoxShowedWhoeverSetIt) {
  // Financial leasing, quarterly, computed: the switch asks about the variants.
  Choose("ComboBox17", 1);
  TypeOver("Edit2", "100000");
  TypeOver("Edit13", "12");
  TypeOver("Edit15", "10");
  TypeOver("Edit20", "5");
  ASSERT_NE(Cell(0, 0, 0), "Nepočitatelné");
  dialogs_.ExpectMessage(DialogKind::MessageDlg, "Převzít data variant ?", mrNo, mtConfirmation, mbYes | mbNo);
  Choose("ComboBox22", TASK_OL);
  ASSERT_TRUE(dialogs_.AllMet());
  // Operating leasing shows its own monthly period: 36 months are 12 quarters.
  ASSERT_EQ(C<TComboBox>("ComboBox17").ItemIndex(), 0);
  TurnPeriodAfterCount("36", Qt::Key_Down);
  EXPECT_EQ(C<TComboBox>("ComboBox17").ItemIndex(), 1);
  ExpectCountAndDuration("12", "36", "after the task switch");

  // "Smazat vše" puts the box back to monthly behind the quarterly one shown.
  Click("SpeedButton67");
  ASSERT_EQ(C<TComboBox>("ComboBox17").ItemIndex(), 0);
  TurnPeriodAfterCount("36", Qt::Key_Down);
  ExpectCountAndDuration("12", "36", "after the reset");

  // A file of 36 quarterly instalments (108 months) opened while the box
  // shows monthly: half-yearly they are 18.
  TypeOver("Edit13", "36");
  ExpectCountAndDuration("36", "108", "typed");
  Save("quarterly.dkv");
  BackTo("ComboBox17");
  Key(Qt::Key_Up);
  ExpectCountAndDuration("108", "108", "monthly");
  Open("quarterly.dkv");
  ASSERT_EQ(C<TComboBox>("ComboBox17").ItemIndex(), 1);
  ExpectCountAndDuration("36", "108", "opened");
  TypeOver("Edit13", "36");
  BackTo("ComboBox17");
  Key(Qt::Key_Down);
  ExpectCountAndDuration("18", "108", "after the load");
}

// The new period's largest VAT instalment (6 monthly, 3 quarterly, 1
// half-yearly, none yearly) holds after an arrow as after a mouse choice.
TEST_F(KeyboardPathsTest, AnArrowOnThePeriodHoldsTheVatInstalmentToTheNewPeriod) {
  TypeOver("Edit54", "6");
  TypeOver("Edit13", "36");
  BackTo("ComboBox17");
  const struct {
    const char* count;
    const char* vatInstalment;
  } steps[] = {{"12", "3"}, {"6", "1"}, {"3", "0"}};
  for (const auto& step : steps) {
    Key(Qt::Key_Down);
    EXPECT_EQ(C<TEdit>("Edit13").Text(), step.count);
    EXPECT_EQ(C<TEdit>("Edit54").Text(), step.vatInstalment) << "at " << step.count << " instalments";
  }
}

TEST_F(KeyboardPathsTest, CtrlTabAndCtrlPageKeysReachEveryInputPageAndVariant) {
  TPageControl& inputs = C<TPageControl>("PageControl4");
  TPageControl& variants = C<TPageControl>("PageControl2");
  TypeOver("Edit2", "100000");
  for (int page : {1, 2, 3, 4, 0}) {
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(inputs.ActivePageIndex(), page);
  }
  Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(inputs.ActivePageIndex(), 4);
  Key(Qt::Key_PageUp, Qt::ControlModifier);
  Key(Qt::Key_PageUp, Qt::ControlModifier);
  ASSERT_EQ(inputs.ActivePageIndex(), 2);
  // The insurance page's inputs follow by Tab.
  ForwardTo("Edit11");
  QTest::keyClicks(Focus(), "1200");
  EXPECT_EQ(inputs.Pages(2)->ImageIndex(), 1);

  // From variant 1's count to variant 2: the variant shown is the one typed in.
  TypeOver("Edit13", "36");
  Key(Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_EQ(variants.ActivePageIndex(), 1);
  EXPECT_EQ(C<TPanel>("Panel107").Caption(), "Varianta 2");
  ForwardTo("Edit48");
  QTest::keyClicks(Focus(), "24");
  EXPECT_EQ(C<TEdit>("Edit49").Text(), "24");
  EXPECT_EQ(C<TEdit>("Edit14").Text(), "36");
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int variant;
  } steps[] = {{Qt::Key_PageDown, Qt::ControlModifier, 2},
               {Qt::Key_PageDown, Qt::ControlModifier, 0},
               {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 2}};
  for (const auto& step : steps) {
    Key(step.key, step.mods);
    EXPECT_EQ(variants.ActivePageIndex(), step.variant);
    EXPECT_EQ(C<TPanel>("Panel107").Caption(), "Varianta " + String::number(step.variant + 1));
  }
}

}  // namespace
