// The VAT-deferral detail: the figures it shows, and the buttons and double
// clicks of the main window that open it for an alternative of a variant
// grid or for the schedule being edited.
#include "engine_fixture.h"
#include "main_fixture.h"

#include "ui/detail.h"
#include "util/convf.h"

#include <QAbstractScrollArea>
#include <QTest>
#include <QToolButton>

#include <array>
#include <functional>

namespace {

void Click(TSpeedButton* b) { QTest::mouseClick(b->Button(), Qt::LeftButton); }

String Amount(double v) { return FormatNumber("%.2lf", 1, v); }

TEST(VatDeferralDetail, ShowsEveryFigureInItsFieldAndTheSumOfTheVatInstalment) {
  for (int i = 0; i < 18; ++i) Global.VatDeferral[i] = 1000.0 * (i + 1) + 0.25;
  Global.VatDeferral[4] = 24;
  Global.VatDeferral[9] = 61;
  Global.VatDeferral[17] = 3;
  struct Field {
    const char* edit;
    const char* caption;
    String shown;
  };
  const double* d = Global.VatDeferral;
  const Field fields[] = {
      {"LabeledEdit2", "Nultá splátka", Amount(d[2])},
      {"LabeledEdit1", "Financovaná hodnota", Amount(d[0])},
      {"LabeledEdit3", "Úrokové navýšení", Amount(d[1])},
      {"LabeledEdit4", "Pojištění", Amount(d[3])},
      {"LabeledEdit5", "Odkup", Amount(d[6])},
      {"LabeledEdit6", "Cena leasingu", Amount(d[7])},
      {"LabeledEdit11", "DPH  z ceny leasingu", Amount(d[8])},
      {"LabeledEdit7", "Odklad platby DPH [dny]", "61"},
      {"LabeledEdit8", "Sazba úroku z odkladu DPH [%] ", Amount(d[10])},
      {"LabeledEdit9", "Úrok z odkladu DPH", Amount(d[11])},
      {"LabeledEdit10", "Cena leasingu včetně úroku z odkladu", Amount(d[12])},
      {"LabeledEdit12", "DPH celkem", Amount(d[13])},
      {"LabeledEdit14", "Splátka za periodu", Amount(d[15])},
      {"LabeledEdit17", "Pojištění na splátce č.", Amount(d[5])},
      {"LabeledEdit15", "Úrok z odkladu DPH", Amount(d[11])},
      {"LabeledEdit16", "DPH celkem", Amount(d[13])},
      {"LabeledEdit13", "Splátka s DPH celkem", Amount(d[15] + d[5] + d[11] + d[13])},
  };
  ScriptedDialogs dialogs;
  dialogs.ExpectModal("TForm3", [&](TForm& form) {
    EXPECT_EQ(form.Caption(), "Detail odkladu platby DPH");
    EXPECT_EQ(form.ClientWidth(), 703);
    EXPECT_EQ(form.ClientHeight(), 434);
    for (const Field& f : fields) {
      const auto& e = form.Get<TLabeledEdit>(f.edit);
      // Read-only, but enabled, so that the figures are not greyed out.
      EXPECT_TRUE(e.ReadOnly()) << f.edit;
      EXPECT_TRUE(e.Widget()->isEnabled()) << f.edit;
      EXPECT_EQ(e.EditLabel()->Caption(), f.caption) << f.edit;
      EXPECT_EQ(e.Text(), f.shown) << f.edit;
    }
    EXPECT_EQ(form.Get<TLabel>("Label5").Caption(), "3");
    EXPECT_EQ(form.Get<TLabel>("Label9").Caption(), "3");
    EXPECT_EQ(form.Get<TLabel>("Label7").Caption(), "24");
    // The column's captions stand left of their fields, the sum line's above them.
    const auto& column = form.Get<TLabeledEdit>("LabeledEdit6");
    EXPECT_LT(column.EditLabel()->Left() + column.EditLabel()->Width(), column.Left() + 1);
    EXPECT_EQ(column.EditLabel()->Top(), column.Top() + 3);
    const auto& term = form.Get<TLabeledEdit>("LabeledEdit15");
    EXPECT_LT(term.EditLabel()->Top(), term.Top());
    Click(&form.Get<TSpeedButton>("SpeedButton2"));
  });
  TForm3 detail(nullptr);
  detail.ShowModal();
}

// Financial leasing with the VAT of every variant paid at once; alternative
// a of variant v computed, its VAT due with instalment 3.
class VatDetailFromMainWindow : public MainWindowTest {
 protected:
  TForm1& StartComputed() {
    UseParamFile();
    TForm1& f = Start();
    f.Task = TASK_FL;
    Global.SuppressChange = 1;
    for (int v = 0; v < VARIANT_COUNT; ++v) {
      Registry().SetNumber("DphFl", v, 0, "%.0lf", 0);
      Registry().SetText("CsplDph", v, "3");
      for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
        f.VariantGrids[v]->SetCell(a + 2, 0, "2 500,00");
        f.VariantGrids[v]->SetCell(a + 2, 1, "1 000,00");
        D_ALTERNATIVE& alt = f.Alternatives[TASK_FL][v][a];
        alt.Financed = 80000 + 1000 * v + 100 * a;
        alt.InterestIncrease = 9000 + 10 * a;
        alt.Instalment = 2500 + a;
        alt.ZeroInstalment = 20000 + a;
        alt.InstalmentVatRate = 0.21;
        alt.DaysPerPeriod = 30;
      }
    }
    Global.SuppressChange = 0;
    for (int v = 0; v < VARIANT_COUNT; ++v) f.UpdateVariantButtons(v);
    return f;
  }
  TSpeedButton* DetailButton(int tag) { return &C<TSpeedButton>(("SpeedButton" + std::to_string(tag)).c_str()); }
  static void DoubleClick(TStringGrid* g, int col, int row) {
    QWidget* client = static_cast<QAbstractScrollArea*>(g->Widget())->viewport();
    QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, g->CellRect(col, row).center());
  }
  // The detail expected to open with the given figures of the alternative.
  void ExpectDetail(ScriptedDialogs& d, double interest, double instalment) {
    d.ExpectModal("TForm3", [this, interest, instalment](TForm& form) {
      EXPECT_EQ(form.Owner(), &Form());
      EXPECT_EQ(Form3, &form);
      const double* v = Global.VatDeferral;
      EXPECT_EQ(v[1], interest);
      EXPECT_EQ(v[15], instalment);
      EXPECT_EQ(form.Get<TLabeledEdit>("LabeledEdit3").Text(), Amount(interest));
      EXPECT_EQ(form.Get<TLabeledEdit>("LabeledEdit14").Text(), Amount(instalment));
      EXPECT_EQ(form.Get<TLabeledEdit>("LabeledEdit13").Text(), Amount(v[15] + v[5] + v[11] + v[13]));
      form.Close();
    });
  }
};

TEST_F(VatDetailFromMainWindow, EachButtonOpensTheDetailOfItsVariantAndAlternative) {
  TForm1& f = StartComputed();
  for (int tag : {71, 75, 78, 81, 85}) {
    const int v = (tag - 71) / 5, a = (tag - 71) % 5;
    SCOPED_TRACE(tag);
    Global.Variant = v;
    const D_ALTERNATIVE& alt = f.Alternatives[TASK_FL][v][a];
    ScriptedDialogs d;
    ExpectDetail(d, alt.InterestIncrease, alt.Instalment);
    Click(DetailButton(tag));
    EXPECT_TRUE(d.AllMet());
    EXPECT_EQ(Form3, nullptr);
    EXPECT_EQ(Global.DetailVariant, v);
    EXPECT_EQ(Global.DetailAlternative, a);
    EXPECT_EQ(Global.VatDeferral[0], alt.Financed) << "the figures of that very alternative";
  }
}

// The buttons are disabled then; the variant grid still opens the detail.
TEST_F(VatDetailFromMainWindow, WithTheVatOnTheZeroInstalmentTheInstalmentIsTheZeroInstalment) {
  TForm1& f = StartComputed();
  Global.SuppressChange = 1;
  Registry().SetText("CsplDph", 1, "0");
  Global.SuppressChange = 0;
  Global.Variant = Global.DetailVariant = 1;
  Global.DetailAlternative = 2;
  const D_ALTERNATIVE& alt = f.Alternatives[TASK_FL][1][2];
  ScriptedDialogs d;
  ExpectDetail(d, alt.InterestIncrease, alt.ZeroInstalment);
  DoubleClick(f.StringGrid2, 4, 2);
}

TEST_F(VatDetailFromMainWindow, NothingOpensOutsideFinancialLeasingWithTheVatAtOnceOrForAnUncomputedAlternative) {
  struct Case {
    const char* what;
    int task;
    int vatPaidAtOnce;
    bool computed;
  };
  const Case cases[] = {
      {"operating leasing", TASK_OL, 1, true},
      {"credit", TASK_UV, 1, true},
      {"VAT spread over the instalments", TASK_FL, 0, true},
      {"alternative not computed", TASK_FL, 1, false},
  };
  TForm1& f = StartComputed();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.Task = c.task;
    Global.Variant = 0;
    Global.DetailVariant = 2;
    Global.SuppressChange = 1;
    Registry().SetNumber("DphFl", 0, c.vatPaidAtOnce ? 0 : 1, "%.0lf", 0);
    Global.SuppressChange = 0;
    f.VariantGrids[0]->SetCell(3, 1, c.computed ? "1 000,00" : "");
    Global.DetailAlternative = 1;
    // The strict responder fails the test on any dialog.
    Click(DetailButton(72));
    DoubleClick(f.StringGrid1, 3, 1);
    // The schedule's detail needs no computed cell.
    if (c.computed) DoubleClick(f.StringGrid12, 1, 1);
    EXPECT_EQ(Global.DetailVariant, 2) << "no detail was taken up";
  }
}

TEST_F(VatDetailFromMainWindow, ADoubleClickOnAVariantGridShowsTheAlternativeOfTheSelectedCell) {
  TForm1& f = StartComputed();
  Global.Variant = 2;
  Global.DetailVariant = 2;
  Global.DetailAlternative = 3;
  const D_ALTERNATIVE& alt = f.Alternatives[TASK_FL][2][3];
  {
    ScriptedDialogs d;
    ExpectDetail(d, alt.InterestIncrease, alt.Instalment);
    DoubleClick(f.StringGrid3, 5, 4);
    EXPECT_TRUE(d.AllMet());
  }
  // An alternative without results opens nothing.
  f.StringGrid3->SetCell(5, 1, "");
  DoubleClick(f.StringGrid3, 5, 4);
}

TEST_F(VatDetailFromMainWindow, ADoubleClickOnAScheduleUsesItsTotalInterestAndTheVatInstalmentsOwnAmount) {
  TForm1& f = StartComputed();
  Global.Variant = 1;
  Global.Alternative = 4;
  f.TotalsRow = 40;
  const std::array<std::pair<TStringGrid*, int>, 2> grids = {
      {{f.StringGrid12, SCHEDKIND_PAYMENTS}, {f.StringGrid11, SCHEDKIND_PRINCIPAL}}};
  for (const auto& [grid, kind] : grids) {
    SCOPED_TRACE(kind);
    SPLJ* rows = f.ScheduleBlock(TASK_FL, kind)[1];
    const SPLJ* other = f.ScheduleBlock(TASK_FL, 1 - kind)[1];
    rows[40].Interest = 7000 + kind;
    rows[3].Total = 31000 + kind;
    ASSERT_NE(other[40].Interest, rows[40].Interest);
    ScriptedDialogs d;
    d.ExpectModal("TForm3", [&](TForm& form) {
      const D_ALTERNATIVE& alt = f.Alternatives[TASK_FL][1][4];
      EXPECT_EQ(Global.VatDeferral[1], rows[40].Interest);
      EXPECT_EQ(Global.VatDeferral[15], rows[3].Total - alt.VatInstalmentPayment - Global.VatDeferral[5]);
      EXPECT_EQ(form.Get<TLabeledEdit>("LabeledEdit13").Text(), Amount(rows[3].Total)) << "the schedule row's total";
      EXPECT_EQ(form.Get<TLabeledEdit>("LabeledEdit3").Text(), Amount(rows[40].Interest));
      form.Close();
    });
    DoubleClick(grid, 1, 1);
    EXPECT_TRUE(d.AllMet());
  }
}

// A typed financial lease with the VAT at once on instalment 3, deferred at
// 5 % a year, and a premium of 1 200 a year: the sum line of the detail is
// the schedule's total of instalment 3, whether the detail is opened by the
// alternative's button or by a double click on the schedule.
class VatDetailOfATypedLease : public EngineTest {
 protected:
  void SetUp() override {
    UseParamFile();
    Start();
    Type("Edit2", "100000");
    Type("Edit13", "36");
    Choose("ComboBox16", 0);
    Type("Edit11", "1200");
    Type("Edit54", "3");
    Type("Edit94", "5");
    Type("Edit15", "10");
    Type("Edit20", "5");
    ASSERT_FALSE(Cell(0, 0, 1).isEmpty()) << "the alternative was not computed";
  }
  // The detail's sum line, read as the dialog shows it.
  String DetailSum(const std::function<void()>& open) {
    String sum;
    ScriptedDialogs d;
    d.ExpectModal("TForm3", [&sum](TForm& form) {
      sum = form.Get<TLabeledEdit>("LabeledEdit13").Text();
      form.Close();
    });
    open();
    EXPECT_TRUE(d.AllMet());
    return sum;
  }
};

TEST_F(VatDetailOfATypedLease, TheSumLineIsTheSchedulesTotalOfTheVatInstalmentFromBothOpenings) {
  TForm1& f = Form();
  const String byButton = DetailSum([this] { Click("SpeedButton71"); });
  Click("SpeedButton18");  // the schedule page of the first alternative
  TStringGrid& g = *f.StringGrid12;
  int total = -1;
  for (int c = 0; c < g.ColCount(); ++c)
    if (g.Cells(c, 0) == "Splátka celkem") total = c;
  ASSERT_GE(total, 0);
  ASSERT_EQ(g.Cells(1, 3), "3");
  const String scheduled = g.Cells(total, 3);
  const String bySchedule = DetailSum([&g] {
    QWidget* client = static_cast<QAbstractScrollArea*>(g.Widget())->viewport();
    QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, g.CellRect(2, 3).center());
  });
  EXPECT_EQ(bySchedule, scheduled) << "the premium is counted once";
  EXPECT_EQ(byButton, scheduled);
}

}  // namespace
