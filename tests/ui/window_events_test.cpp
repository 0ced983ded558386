// The main window under real input events: a wheel over a box the user is
// not working in, and a switch of the variant tabs while typing.
#include "engine_fixture.h"

#include "calc/schedule.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

class WindowEventsTest : public EngineTest {
 protected:
  void SetUp() override {
    UseParamFile();
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form().Widget()));
  }
  // 100 000 less 10 % over 36 months at 5 % in the first alternative of variant 1.
  void FillFirstAlternative() {
    Type("Edit2", "100000");
    Type("Edit13", "36");
    Type("Edit15", "10");
    Type("Edit20", "5");
  }
  bool UserSetRowKept() { return Form().ScheduleBlock(TASK_FL, SCHEDKIND_PAYMENTS)[0][5].UserSet == 1; }
  // The inputs of a page that hold the focus.
  std::vector<std::string> EnteredOn(const TTabSheet& page) {
    std::vector<std::string> entered;
    for (int i = 0; i < Form().ComponentCount(); ++i) {
      auto* c = dynamic_cast<TControl*>(Form().Components(i));
      if (!c || (!dynamic_cast<TEdit*>(c) && !dynamic_cast<TComboBox*>(c))) continue;
      if (!page.Widget()->isAncestorOf(c->Widget())) continue;
      if (c->Focused()) entered.push_back(c->Name().toStdString());
    }
    return entered;
  }
};

TEST_F(WindowEventsTest, AWheelOverThePeriodBoxWhileTypingElsewhereChangesNothing) {
  FillFirstAlternative();
  Form().ScheduleBlock(TASK_FL, SCHEDKIND_PAYMENTS)[0][5].UserSet = 1;  // a row the user set on the schedule page
  ClickInto("Edit2");
  TComboBox& period = C<TComboBox>("ComboBox17");
  QTest::mouseMove(period.Combo());
  WheelNotch(period.Combo(), -120);
  EXPECT_EQ(period.Text(), String::fromUtf8("Měsíční"));
  EXPECT_EQ(C<TEdit>("Edit13").Text(), "36");
  EXPECT_TRUE(UserSetRowKept());
  EXPECT_TRUE(C<TEdit>("Edit2").Focused());

  // Once the user has clicked the box (and closed its list), the wheel turns it:
  // 36 monthly instalments become 12 quarterly ones and the set rows go.
  DismissList(period);
  ASSERT_TRUE(period.Focused());
  WheelNotch(period.Combo(), -120);
  EXPECT_EQ(period.Text(), String::fromUtf8("Čtvrtletní"));
  EXPECT_EQ(C<TEdit>("Edit13").Text(), "12");
  EXPECT_FALSE(UserSetRowKept());
}

TEST_F(WindowEventsTest, SwitchingTheVariantTabEntersNoInputOfTheNewVariant) {
  FillFirstAlternative();
  TPageControl& variants = C<TPageControl>("PageControl2");
  for (int tab : {1, 2}) {
    ClickAt(variants.Widget(), variants.TabRect(0).center());
    ClickInto("Edit20");
    Type("Edit20", "4,5");
    ClickAt(variants.Widget(), variants.TabRect(tab).center());
    ASSERT_EQ(variants.TabIndex(), tab);
    // The rate typed on the hidden page was left at the switch and shows its format.
    EXPECT_EQ(C<TEdit>("Edit20").Text(), "4,50") << "to variant " << tab + 1;
    EXPECT_FALSE(C<TEdit>("Edit20").Focused()) << "to variant " << tab + 1;
    EXPECT_EQ(EnteredOn(*variants.ActivePage()), std::vector<std::string>()) << "to variant " << tab + 1;
    EXPECT_TRUE(variants.Focused()) << "to variant " << tab + 1;
  }
}

}  // namespace
