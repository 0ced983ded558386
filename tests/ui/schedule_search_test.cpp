// The schedule searches under figures they cannot resolve: a financed value
// of fourteen digits is held by a double to 1/64 of a unit, so no trial
// instalment brings the schedule within 0.001 of its end. The search must
// give up as soon as its step no longer changes the trial, not after all its
// rounds, each of which builds every row.
#include "engine_fixture.h"

#include "monkey/event_clock.h"

#include <QApplication>

namespace {

class ScheduleSearchTest : public EngineTest {
 protected:
  void SetUp() override { UseParamFile(); }
};

TEST_F(ScheduleSearchTest, ASearchThatCannotConvergeGivesUpAtOnce) {
  struct Case {
    const char* price;
    int status;  // of the instalment schedule's build: 1 built, -1 the search gave up
  };
  // 120 monthly instalments, 10 % down, 5 % a year. 900 000 converges; at
  // 90 000 000 000 000 a unit of the last place of the balance is 1/64.
  const Case cases[] = {{"900000", 1}, {"90000000000000", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    QApplication::setActiveWindow(Start().Widget());
    ScriptedDialogs d;
    d.AllowAnyMessage(true);
    Type("Edit2", c.price);
    Type("Edit13", "120");
    Type("Edit15", "10");
    Type("Edit20", "5");
    ASSERT_FALSE(Cell(0, 0, 1).isEmpty()) << "alternative 1 is computed";
    Global.ScheduleStatus = 0;
    EventClock clock;
    Click("SpeedButton18");
    // Before, the hopeless search ran its 10 000 rounds, a second of work
    // and more; giving up takes a few milliseconds.
    EXPECT_LT(clock.elapsed(), 250);
    EXPECT_EQ(Global.ScheduleStatus, c.status);
  }
}

}  // namespace
