// The schedule searches under figures they cannot resolve: a financed value
// of fourteen digits is held by a double to 1/64 of a unit, so no trial
// instalment brings the schedule within 0.001 of its end. The search must
// give up as soon as its step no longer changes the trial, not after all its
// rounds, each of which builds every row.
#include "engine_fixture.h"

#include "monkey/event_clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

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

// The largest price the edits take, fifteen digits, with the VAT spread over
// the instalments and the selling price 249 as the residual, at 0 % in 120
// instalments, in both of the first two alternatives:
//   instalment = (999 999 999 999 999 - 249) / 120 = 8 333 333 333 331,25,
// a multiple of 1/4, as is every balance F - k x 8 333 333 333 331,25 below
// 2^50, so a double holds the whole schedule exactly and it ends at 249,00.
// The second alternative's computation once reset the residual of the
// first to 0: its schedule then ended at 0 and the variant's figures no
// longer agreed with each other by the residual, which at this size showed
// as a drift of whole units.
TEST_F(ScheduleSearchTest, TheLargestPriceKeepsItsResidualInEveryAlternative) {
  QApplication::setActiveWindow(Start().Widget());
  ScriptedDialogs d;
  Choose("ComboBox40", 1);
  Type("Edit2", "999999999999999");
  Type("Edit13", "120");
  for (const char* edit : {"Edit15", "Edit16", "Edit20", "Edit21"}) Type(edit, "0");
  Type("Edit27", "249");
  for (int a : {0, 1}) {
    std::string instalment;
    for (const Row& r : Column(0, a))
      if (QString::fromStdString(r.label).endsWith("splátka bez DPH")) instalment = r.value;
    EXPECT_EQ(instalment, "8 333 333 333 331,25") << "alternative " << a + 1;
  }
  Click("SpeedButton18");
  TStringGrid& g = *Form().ScheduleGrids[SCHEDKIND_PAYMENTS];
  ASSERT_GT(g.RowCount(), 120);
  EXPECT_EQ(g.Cells(6, 1).toStdString(), "8 333 333 333 331,25");
  EXPECT_EQ(g.Cells(2, 120).toStdString(), "249,00");
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A commission no client rate can earn: 10 000 000 on a financed value of
// 90 000 over 12 months would need the interest of rates above 11 000 % a
// year (90 000 x 1.0 x r = 10 000 000 gives r = 111 a year even without
// the repayments), and the bracket gives up at 1 000 steps of 1 % above the
// base rate 5 %: 1 000 schedule builds, each a search that steps the
// progress bar. The bar is the search's only feedback, but painting it on
// every step cost most of a second; it paints at most every 50 ms.
TEST_F(ScheduleSearchTest, AHopelessClientRateSearchPaintsItsProgressOnlyNowAndThen) {
  QApplication::setActiveWindow(Start().Widget());
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  Type("Edit2", "100000");
  Type("Edit13", "12");
  Type("Edit15", "10");
  Type("Edit20", "5");
  Choose("ComboBox7", 1);  // the commission from the financed value as an amount
  Type("Edit8", "10000000");
  ASSERT_FALSE(Cell(0, 0, 1).isEmpty()) << "alternative 1 is computed";
  PaintCounter counter(Form().ProgressBar2->Widget());
  QElapsedTimer clock;
  clock.start();
  Click("SpeedButton18");
  const qint64 ms = clock.elapsed();
  bool refused = false;
  for (const String& seen : d.Seen()) refused = refused || seen.contains("nelze pro tento splátkový kalendář dohledat");
  EXPECT_TRUE(refused) << "the search gave up";
  // Before, 1 700 paints in a second; the search still shows that it runs.
  EXPECT_LE(counter.paints, ms / 50 + 3) << ms << " ms";
  EXPECT_GE(counter.paints, 1);
  EXPECT_EQ(Form().ProgressBar2->Position(), 0);
}

}  // namespace
