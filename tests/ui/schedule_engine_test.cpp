// The schedule-editing page over alternatives that the engine computed from
// typed inputs: the schedule agrees with the variant grid, and an
// extraordinary payment typed on the page reshapes it.
#include "engine_fixture.h"

#include "util/convf.h"

#include <QAbstractScrollArea>
#include <QApplication>

namespace {

class ScheduleEngineTest : public EngineTest {
 protected:
  // Financial leasing, VAT at once on the zero instalment, in arrears:
  // price 100 000, down payment 10 %, 36 monthly instalments at 5 %, so
  // F = 90 000 and the annuity 2 697.380739 with interest 7 105.706604.
  void SetUp() override {
    StartOnScreen();
    if (HasFatalFailure()) return;
    Choose("ComboBox16", 0);
    Type("Edit2", "100000");
    Type("Edit13", "36");
    Type("Edit15", "10");
    Type("Edit20", "5");
    ASSERT_EQ(Cell(0, 0, 3), "90 000,00") << "the engine computed the alternative";
    Click("SpeedButton18");
  }
  void TearDown() override { TPopupMenu::Chooser = nullptr; }

  TStringGrid& Grid() { return *Form().ScheduleGrids[SCHEDKIND_PAYMENTS]; }
  SPLJ* Rows() { return Form().ScheduleBlock(TASK_FL, SCHEDKIND_PAYMENTS)[0]; }
  String VariantCell(const char* label) {
    for (const Row& r : Column(0, 0))
      if (r.label == label) return QString::fromStdString(r.value);
    return "missing " + QString(label);
  }
  void ClickRow(int row, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
    QWidget* client = static_cast<QAbstractScrollArea*>(Grid().Widget())->viewport();
    QTest::mouseClick(client, b, m, Grid().CellRect(2, row).center());
  }
};

TEST_F(ScheduleEngineTest, ScheduleRepaysWhatTheVariantGridShows) {
  EXPECT_EQ(Form().PageControl1->ActivePage(), Form().TabSheet2);
  EXPECT_EQ(C<TEdit>("Edit33").Text(), VariantCell("Financovaná hodnota"));
  EXPECT_EQ(C<TEdit>("Edit41").Text(), FormatNumber("%.2lf", 1, 36));
  ASSERT_EQ(Grid().RowCount(), 36 + 3);
  for (int r : {1, 18, 36}) EXPECT_EQ(Grid().Cells(6, r), VariantCell("Měsíční splátka")) << r;
  EXPECT_EQ(Grid().Cells(5, Form().TotalsRow), VariantCell("Úrokové navýšení"));
  EXPECT_NEAR(Rows()[36].Balance, 0, 1e-3);
  EXPECT_EQ(C<TPanel>("Panel106").Caption(), FormatNumber("%.2lf", 1, 5));
  EXPECT_EQ(C<TPanel>("Panel110").Caption(), FormatNumber("%.2lf", 1, 5));
}

TEST_F(ScheduleEngineTest, TypedExtraordinaryPaymentLowersTheOtherInstalments) {
  ClickRow(10);
  ClickRow(11, Qt::LeftButton, Qt::ShiftModifier);
  TPopupMenu::Chooser = [this](TPopupMenu&) { return Form().Add; };
  ClickRow(10, Qt::RightButton);
  ASSERT_TRUE(C<TPanel>("Panel96").Visible());
  Type("Edit36", "20000");
  Click("SpeedButton15");
  EXPECT_FALSE(C<TPanel>("Panel96").Visible());
  for (int r : {10, 11}) EXPECT_EQ(Grid().Cells(6, r), "20 000,00") << r;
  const double regular = Rows()[12].Instalment;
  EXPECT_LT(regular, 2697.38 - 1000);
  for (int r : {1, 9, 12, 36}) EXPECT_NEAR(Rows()[r].Instalment, regular, 1e-9) << r;
  EXPECT_NEAR(Rows()[36].Balance, 0, 1e-3);
}

}  // namespace
