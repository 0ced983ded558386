// Moving between the tasks as a salesperson does: the task box, the question
// whether to take the variants over, the variant tabs, "Smazat vše". Every
// task keeps its own VAT on instalments and every input stays as typed.
//
// Figures from the annuity in arrears A = F q^n (q - 1) / (q^n - 1),
// q = 1 + rate / 100 / 12, on a price of 100 000 CZK without VAT:
//   F 80 000, 60 instalments at 8 %: A = 1 622.111543, interest 60 A - F = 17 326.692580;
//   F 90 000, 36 instalments at 5 %: A = 2 697.380739, interest 36 A - F = 7 105.706604.
#include "engine_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <vector>

namespace {

const char* const kTakeOver = "Převzít data variant ?";

// The inputs of one variant on its tab.
struct VariantEdits {
  const char* count;
  const char* down;
  const char* rate;
  const char* timing;
};
const VariantEdits kEdits[VARIANT_COUNT] = {
    {"Edit13", "Edit15", "Edit20", "ComboBox16"},
    {"Edit48", "Edit56", "Edit61", "ComboBox20"},
    {"Edit71", "Edit79", "Edit84", "ComboBox25"},
};

class TaskSwitchTest : public EngineTest {
 protected:
  // Any message not expected fails the test.
  ScriptedDialogs dialogs_;

  // A click on the tab "Varianta v + 1".
  void OpenVariant(int v) {
    TPageControl& tabs = C<TPageControl>("PageControl2");
    const QPoint centre = tabs.TabRect(v).center();
    QWidget* strip = tabs.Widget()->childAt(centre);
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->mapFrom(tabs.Widget(), centre));
    ASSERT_EQ(Global.Variant, v);
  }
  // Instalments in arrears, the first alternative's down payment and base rate.
  void FillVariant(int v, const char* count, const char* down, const char* rate) {
    OpenVariant(v);
    Choose(kEdits[v].timing, 0);
    Type(kEdits[v].count, count);
    Type(kEdits[v].down, down);
    Type(kEdits[v].rate, rate);
  }
  // A line of the program's master data replaced.
  void SetParamLine(const QString& key, const QString& line) {
    TStringList ini;
    ini.LoadFromFile(Path("param.ini"));
    for (int i = 0; i < ini.Count(); ++i)
      if (ini.Get(i).startsWith(key)) ini.Put(i, line);
    ini.SaveToFile(Path("param.ini"));
  }
  // The figure of the first alternative in the row of that label.
  std::string Figure(int v, const char* label) {
    for (const Row& row : Column(v, 0))
      if (row.label == label) return row.value;
    return "no row " + std::string(label);
  }
  void SwitchTask(int task, int answer = -1) {
    ScriptedDialogs d;
    if (answer >= 0) d.ExpectMessage(DialogKind::MessageDlg, kTakeOver, answer, mtConfirmation, mbYes | mbNo);
    Choose("ComboBox22", task);
  }
};

TEST_F(TaskSwitchTest, CreditTakenOverFromLeasingBearsNoVatOnItsInstalments) {
  UseParamFile();
  Start();
  Type("Edit2", "100000");
  FillVariant(0, "60", "20", "8");
  FillVariant(1, "36", "10", "5");
  SwitchTask(TASK_UV, mrYes);
  // A loan's instalment total is its instalment: no VAT, no insurance.
  for (int v : {0, 1}) {
    OpenVariant(v);
    const char* const instalment = v == 0 ? "1 622,11" : "2 697,38";
    EXPECT_EQ(Figure(v, "Měsíční splátka"), instalment) << v;
    EXPECT_EQ(Figure(v, "Měsíční splátka celkem"), instalment) << v;
  }
  // A loan has no VAT deferral: no variant offers its detail, the one open
  // while the task was switched included.
  for (int b = 71; b <= 80; ++b)
    EXPECT_FALSE(C<TSpeedButton>(("SpeedButton" + std::to_string(b)).c_str()).Button()->isVisible()) << b;
  // Back and forth once more (both tasks hold variants, no question): still none.
  SwitchTask(TASK_FL);
  SwitchTask(TASK_UV);
  EXPECT_EQ(Figure(1, "Měsíční splátka celkem"), "2 697,38");
}

TEST_F(TaskSwitchTest, LeasingTakenOverFromCreditBearsTheBaseVatRate) {
  UseParamFile();
  Start();
  SwitchTask(TASK_UV);  // financial leasing holds no variant yet: no question
  Type("Edit2", "100000");
  FillVariant(0, "36", "10", "5");
  FillVariant(1, "60", "20", "8");
  SwitchTask(TASK_FL, mrYes);
  // VAT at once at 21 % on the lease price: financed value, interest, zero
  // instalment and the selling price, which the copy from credit sets to 0:
  //   variant 1: (90 000 + 7 105.706604 + 10 000) x 0.21 = 22 492.198387;
  //   variant 2: (80 000 + 17 326.692580 + 20 000) x 0.21 = 24 638.605442.
  OpenVariant(0);
  EXPECT_EQ(Figure(0, "Celkové DPH"), "22 492,20");
  EXPECT_EQ(Figure(0, "Nultá splátka s celkovým DPH"), "32 492,20");
  OpenVariant(1);
  EXPECT_EQ(Figure(1, "Celkové DPH"), "24 638,61");
  EXPECT_EQ(Figure(1, "Nultá splátka s celkovým DPH"), "44 638,61");
}

TEST_F(TaskSwitchTest, CreditAsTheStartUpTaskComputesEveryVariantWithoutVat) {
  UseParamFile();
  // The fourth value of the start-up presets names the task.
  SetParamLine("POSPUS-1#", "POSPUS-1#1;1;0;2;4.00;5.00;");
  Start();
  ASSERT_EQ(Form().Task, TASK_UV);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "at start" : "after Smazat vše");
    if (round == 1) Click("SpeedButton67");
    Type("Edit2", "100000");
    for (int v = 0; v < VARIANT_COUNT; ++v) {
      FillVariant(v, "60", "20", "8");
      EXPECT_EQ(Figure(v, "Měsíční splátka"), "1 622,11") << v;
      EXPECT_EQ(Figure(v, "Měsíční splátka celkem"), "1 622,11") << v;
    }
  }
}

// The master data's start-up VAT of the instalments ("DPH splátek", the
// third value of each task's line): here 12 % for financial leasing, none
// for operating leasing and 12 % for credit, unlike the items the boxes
// start with otherwise. Variants 2 and 3 show variant 1's choice, disabled.
TEST_F(TaskSwitchTest, EveryNewTaskStartsWithTheMasterDatasInstalmentVat) {
  UseParamFile();
  SetParamLine("FLDPH-1#", "FLDPH-1#2;0;1;2;");
  SetParamLine("OPLDPH-1#", "OPLDPH-1#2;0;0;2;");
  SetParamLine("UVDPH-1#", "UVDPH-1#0;0;1;");
  Start();
  auto instalmentVat = [this](int item, const char* when) {
    EXPECT_EQ(C<TComboBox>("ComboBox15").ItemIndex(), item) << when;
    for (const char* mirror : {"ComboBox19", "ComboBox24"}) {
      EXPECT_EQ(C<TComboBox>(mirror).ItemIndex(), item) << when << " " << mirror;
      EXPECT_FALSE(C<TComboBox>(mirror).Enabled()) << when << " " << mirror;
    }
  };
  instalmentVat(1, "at start");
  Choose("ComboBox15", 2);
  instalmentVat(2, "chosen");
  Click("SpeedButton67");
  instalmentVat(1, "after Smazat vše");
  SwitchTask(TASK_UV);  // financial leasing holds no variant: no question
  instalmentVat(1, "a new credit");
  Type("Edit2", "100000");
  FillVariant(0, "36", "10", "5");
  SwitchTask(TASK_FL, mrYes);
  instalmentVat(1, "a lease taking over the credit's variants");
  // The lease price at 12 %, its selling price 0 from the credit:
  // (90 000 + 7 105.706604 + 10 000) x 0.12 = 12 852.684792.
  EXPECT_EQ(Figure(0, "Celkové DPH"), "12 852,68");
  SwitchTask(TASK_OL, mrNo);
  instalmentVat(0, "a new operating lease");
}

// A choice in variant 1's box recomputes variants 2 and 3 with it at once.
// Variant 2: VAT at once, 100 000, 36 in arrears, 10 %, 5 %, buy-out 1:
// (90 000 + 7 105.706604 + 10 000 + 1) x 0.21 = 22 492.408387; without VAT 0.
TEST_F(TaskSwitchTest, VariantsTwoAndThreeComputeWithTheFirstsInstalmentVatAtOnce) {
  UseParamFile();
  Start();
  Type("Edit2", "100000");
  FillVariant(1, "36", "10", "5");
  EXPECT_EQ(Figure(1, "Celkové DPH"), "22 492,41");
  OpenVariant(0);
  Choose("ComboBox15", 0);  // "Bez daně"
  EXPECT_EQ(C<TComboBox>("ComboBox19").ItemIndex(), 0);
  EXPECT_EQ(Figure(1, "Celkové DPH"), "0,00");
}

TEST_F(TaskSwitchTest, ATaskSwitchAndBackLeavesTheInputsAsTyped) {
  UseParamFile();
  Start();
  Type("Edit2", "100000");
  // Depreciation group 2 leases for 60 months, longer than the 36 instalments.
  Choose("ComboBox1", 1);
  FillVariant(0, "36", "10", "5");
  ASSERT_EQ(C<TEdit>("Edit25").Text(), "60");
  // The lease term zeroes the residual, which offers a selling price of 1; the user empties it.
  ASSERT_EQ(C<TEdit>("Edit27").Text(), "1");
  QLineEdit* selling = C<TEdit>("Edit27").LineEdit();
  QTest::keyClick(selling, Qt::Key_End);
  QTest::keyClick(selling, Qt::Key_Backspace);
  ASSERT_EQ(C<TEdit>("Edit27").Text(), "");
  const std::vector<Row> before = Column(0, 0);
  SwitchTask(TASK_OL, mrNo);
  SwitchTask(TASK_FL);
  EXPECT_EQ(C<TEdit>("Edit27").Text(), "");
  EXPECT_EQ(C<TEdit>("Edit13").Text(), "36");
  EXPECT_EQ(C<TEdit>("Edit25").Text(), "60");
  EXPECT_EQ(Column(0, 0), before);
}

// The base box of the zero instalment keeps its choice through "Smazat vše"
// and a task switch; the deal typed afterwards is taken of the base it
// shows. 100 000 CZK without VAT at 21 %, 20 % down:
//   of the price without VAT 0.2 x 100 000 = 20 000, financed 80 000;
//   of the price with VAT 0.2 x 121 000 = 24 200, financed 100 000 - 24 200 = 75 800.
TEST_F(TaskSwitchTest, TheZeroInstalmentIsTakenOfTheBaseTheBoxShowsWhateverLedThere) {
  struct Case {
    const char* path;
    std::vector<int> before;  // items chosen in the base box before the step
    bool reset;               // the step: "Smazat vše", else a switch to operating leasing and back
    int after;                // item chosen after the step, -1 none
    int shown;
    const char* zero;
    const char* financed;
  };
  const Case cases[] = {
      {"with VAT, Smazat vše", {1}, true, -1, 1, "24 200,00", "75 800,00"},
      {"with VAT, task switch", {1}, false, -1, 1, "24 200,00", "75 800,00"},
      {"with VAT, Smazat vše, without VAT", {1}, true, 0, 0, "20 000,00", "80 000,00"},
      {"with VAT, task switch, without VAT", {1}, false, 0, 0, "20 000,00", "80 000,00"},
      {"with and without VAT, Smazat vše, with VAT", {1, 0}, true, 1, 1, "24 200,00", "75 800,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    UseParamFile();
    Start();
    for (int item : c.before) Choose("ComboBox43", item);
    if (c.reset) {
      Click("SpeedButton67");
    } else {
      SwitchTask(TASK_OL);
      SwitchTask(TASK_FL);
    }
    if (c.after >= 0) Choose("ComboBox43", c.after);
    ASSERT_EQ(C<TComboBox>("ComboBox43").ItemIndex(), c.shown);
    Type("Edit2", "100000");
    FillVariant(0, "60", "20", "8");
    EXPECT_EQ(Figure(0, "Nultá splátka"), c.zero);
    EXPECT_EQ(Figure(0, "Financovaná hodnota"), c.financed);
    QFile::remove(Path("param.ini"));
  }
}

}  // namespace
