// Every variant of every task computes when typed in on its own tab: the
// same deal in variant 1, 2 or 3 gives the same instalment. Figures by hand
// from the annuity in arrears A = (F q^n - R)(q - 1) / (q^n - 1),
// q = 1 + rate / 100 / 12, the price without VAT.
#include "engine_fixture.h"

namespace {

// The inputs of one variant, by variant.
struct VariantEdits {
  const char* count;
  const char* down;
  const char* rate;
  const char* selling;
  const char* timing;
};
const VariantEdits kVariants[VARIANT_COUNT] = {
    {"Edit13", "Edit15", "Edit20", "Edit27", "ComboBox16"},
    {"Edit48", "Edit56", "Edit61", "Edit52", "ComboBox20"},
    {"Edit71", "Edit79", "Edit84", "Edit75", "ComboBox25"},
};

struct TaskCase {
  int task;
  const char *price, *count, *down, *rate, *selling;
  const char* label;  // the instalment's row
  const char* instalment;
};
const TaskCase kTasks[] = {
    // F = 90 000, n = 36, 5 %: A = 2 697.380739.
    {TASK_FL, "100000", "36", "10", "5", nullptr, "Měsíční splátka", "2 697,38"},
    // A price of 1 000 000 gives a tax residual of 200 000,00, whose six digits the
    // input's filter writes with a leading blank: each rewrite once changed the
    // text and ran the computation again, without end.
    // F = 800 000, selling price 300 000 as the residual, n = 24, 6 %: ten times
    // A = 2 366.030513 of F = 80 000, R = 30 000, that is 23 660.305130.
    {TASK_OL, "1000000", "24", "20", "6", "300000", "Měsíční nájemné bez DPH", "23 660,31"},
    // F = 80 000, n = 60, 8 %: A = 1 622.111543.
    {TASK_UV, "100000", "60", "20", "8", nullptr, "Měsíční splátka", "1 622,11"},
};

class EveryVariantTest : public EngineTest {
 protected:
  void ClickVariantTab(int v) {
    TPageControl& pc = *Form().PageControl2;
    const QPoint p = pc.TabRect(v).center();
    QWidget* strip = pc.Widget()->childAt(p);
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->mapFrom(pc.Widget(), p));
    ASSERT_EQ(Global.Variant, v);
  }
  String Instalment(int v, const char* label) {
    TStringGrid* g = Form().VariantGrids[v];
    for (int r = 0; r < g->RowCount(); ++r)
      if (g->Cells(0, r) == label) return g->Cells(2, r);
    return "no row " + String(label);
  }
};

TEST_F(EveryVariantTest, TheSameDealComputesInEveryVariantOfEveryTask) {
  UseParamFile();
  ScriptedDialogs dialogs;
  for (const TaskCase& t : kTasks) {
    for (int v = 0; v < VARIANT_COUNT; ++v) {
      const VariantEdits& e = kVariants[v];
      Start();
      if (t.task != TASK_FL) Choose("ComboBox22", t.task);
      ClickVariantTab(v);
      Choose(e.timing, 0);  // in arrears
      Type("Edit2", t.price);
      // Operating leasing writes the tax residual into the variant's "Zh" as
      // the count is typed: that write must not start the computation again.
      Type(e.count, t.count);
      if (t.selling) Type(e.selling, t.selling);
      Type(e.down, t.down);
      Type(e.rate, t.rate);
      EXPECT_EQ(Instalment(v, t.label), t.instalment) << "task " << t.task << ", variant " << v + 1;
    }
  }
}

}  // namespace
