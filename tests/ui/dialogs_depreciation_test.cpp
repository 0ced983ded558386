// The depreciation dialog: its table by calendar year, the moved end date,
// the ways it is left, and the main window's double clicks and buttons that
// open it and take its residual value as the selling price.
#include "main_fixture.h"

#include "ui/adpis.h"
#include "util/objgui.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <array>
#include <functional>
#include <vector>

namespace {

using Rows = std::vector<std::vector<const char*>>;

// The first table is computed by the dialog's one-shot timer once it is shown.
void WaitForTable(TForm2& d) {
  for (int i = 0; i < 200 && d.Timer1->Enabled(); ++i) QTest::qWait(5);
  ASSERT_FALSE(d.Timer1->Enabled()) << "the table was never computed";
}

void ExpectTable(const TForm2& d, const Rows& rows) {
  const TStringGrid& g = *d.StringGrid1;
  ASSERT_EQ(g.RowCount(), int(rows.size()) + 2);
  const char* const header[] = {"Rok", "Měsíců", "Procenta odpisu", "Roční odpis", "Zůstatková hodnota"};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(g.Cells(c, 0), header[c]);
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g.Cells(c, int(r) + 1), rows[r][size_t(c)]) << "row " << r + 1;
  for (int c = 0; c < 5; ++c) EXPECT_EQ(g.Cells(c, g.RowCount() - 1), "") << "the last row stays empty";
}

void Click(TSpeedButton* b) { QTest::mouseClick(b->Button(), Qt::LeftButton); }

struct TableCase {
  const char* what;
  double price, first, further;
  const char *handover, *end;
  Rows rows;
  const char* residualShown;
  double residual;
};

TEST(DepreciationDialog, TableRunsByCalendarYearAndHandsBackTheResidual) {
  const TableCase cases[] = {
      {"end in March: the last year at half the rate", 12345, 20, 40, "15.03.2024", "01.03.2026",
       {{"2024", "10", "20,00", "2 469,00", "9 876,00"},
        {"2025", "12", "40,00", "4 938,00", "4 938,00"},
        {"2026", "3", "20,00", "2 469,00", "2 469,00"}},
       "2 469,00", 2469},
      {"end on 31 December: the last year at the full rate", 12345, 20, 40, "15.03.2024", "31.12.2025",
       {{"2024", "10", "20,00", "2 469,00", "9 876,00"}, {"2025", "12", "40,00", "4 938,00", "4 938,00"}},
       "4 938,00", 4938},
      {"end in the handover year: the first-year row alone", 12345, 20, 40, "15.03.2024", "01.11.2024",
       {{"2024", "10", "20,00", "2 469,00", "9 876,00"}}, "9 876,00", 9876},
      // 600 in 2024 leaves 400, which 2025 uses up; the column sums to the price.
      {"price used up: a year depreciates at most what is left", 1000, 60, 60, "01.01.2024", "01.02.2027",
       {{"2024", "12", "60,00", "600,00", "400,00"},
        {"2025", "12", "60,00", "400,00", "0,00"},
        {"2026", "12", "60,00", "0,00", "0,00"},
        {"2027", "2", "30,00", "0,00", "0,00"}},
       "0,00", 0},
      {"end years before the handover: the first-year row alone", 12345, 20, 40, "15.03.2024", "01.03.2020",
       {{"2024", "10", "20,00", "2 469,00", "9 876,00"}}, "9 876,00", 9876},
      {"the residual keeps its decimals", 1000.5, 33.3, 12, "01.07.2024", "01.01.2025",
       {{"2024", "6", "33,30", "333,17", "667,33"}, {"2025", "1", "6,00", "60,03", "607,30"}}, "607,30",
       1000.5 - (1000.5 * 33.3 * 0.01 + 1000.5 * 6.0 * 0.01)},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs d;
    d.ExpectModal("TForm2", [&](TForm& form) {
      auto& dialog = static_cast<TForm2&>(form);
      WaitForTable(dialog);
      ExpectTable(dialog, c.rows);
      EXPECT_EQ(dialog.Label4->Caption(), c.residualShown);
      Click(dialog.SpeedButton1);
    });
    TForm2 dialog(nullptr, c.price, 0, c.handover, c.end, c.first, c.further);
    dialog.ShowModal();
    EXPECT_DOUBLE_EQ(Global.DepreciationResidual, c.residual);
  }
}

TEST(DepreciationDialog, MovingTheEndDateRecomputesTheTable) {
  ScriptedDialogs d;
  d.ExpectModal("TForm2", [](TForm& form) {
    auto& dialog = static_cast<TForm2&>(form);
    WaitForTable(dialog);
    EXPECT_EQ(dialog.DateTimePicker1->Date(), EncodeDate(2026, 3, 1));
    dialog.DateTimePicker1->DateEdit()->setDate(QDate(2025, 12, 31));
    EXPECT_EQ(dialog.EndText, "31.12.2025");
    ExpectTable(dialog, {{"2024", "10", "20,00", "2 469,00", "9 876,00"},
                         {"2025", "12", "40,00", "4 938,00", "4 938,00"}});
    EXPECT_EQ(dialog.Label4->Caption(), "4 938,00");
    Click(dialog.SpeedButton1);
  });
  TForm2 dialog(nullptr, 12345, 1, "15.03.2024", "01.03.2026", 20, 40);
  dialog.ShowModal();
  EXPECT_DOUBLE_EQ(Global.DepreciationResidual, 4938);
}

TEST(DepreciationDialog, ShowsPriceGroupAndDates) {
  ScriptedDialogs d;
  d.ExpectModal("TForm2", [](TForm& form) {
    auto& dialog = static_cast<TForm2&>(form);
    EXPECT_EQ(dialog.Caption(), "Odpisy");
    EXPECT_EQ(dialog.Label2->Caption(), "1 234 567,50");
    EXPECT_EQ(dialog.Label6->Caption(), "3");
    EXPECT_EQ(dialog.Label9->Caption(), "15.03.2024");
    EXPECT_EQ(dialog.DateTimePicker1->Date(), EncodeDate(2027, 3, 1));
    Click(dialog.SpeedButton2);
  });
  TForm2 dialog(nullptr, 1234567.5, 2, "15.03.2024", "01.03.2027", 5.5, 10.5);
  dialog.ShowModal();
}

TEST(DepreciationDialog, OnlyTakingOverHandsBackAResidual) {
  struct Case {
    const char* what;
    bool waitForTable;
    std::function<void(TForm2&)> leave;
    double result;
  };
  const Case cases[] = {
      {"taken over", true, [](TForm2& f) { Click(f.SpeedButton1); }, 2469},
      {"Konec", true, [](TForm2& f) { Click(f.SpeedButton2); }, -1.0},
      {"the close box", true, [](TForm2& f) { f.Close(); }, -1.0},
      {"taken over before the first table", false, [](TForm2& f) { Click(f.SpeedButton1); }, 2469},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Global.DepreciationResidual = 777;
    ScriptedDialogs d;
    d.ExpectModal("TForm2", [&](TForm& form) {
      auto& dialog = static_cast<TForm2&>(form);
      if (c.waitForTable) WaitForTable(dialog);
      c.leave(dialog);
    });
    TForm2 dialog(nullptr, 12345, 0, "15.03.2024", "01.03.2026", 20, 40);
    EXPECT_EQ(Global.DepreciationResidual, -1.0) << "the dialog starts with nothing to take over";
    dialog.ShowModal();
    EXPECT_DOUBLE_EQ(Global.DepreciationResidual, c.result);
  }
}

// An operating lease handed over on 15.03.2024 whose variants run 24 months,
// its price in the repayment currency 12 345 and its group depreciating 20 %
// in the first year and 40 % in each further one.
class DepreciationFromMainWindow : public MainWindowTest {
 protected:
  TForm1& StartLease() {
    UseParamFile();
    TForm1& f = Start();
    f.Task = TASK_OL;
    f.DateTimePicker1->SetDate(EncodeDate(2024, 3, 15));
    f.ComboBox1->SetItemIndex(0);
    f.DepreciationRates[0][0] = 20;
    f.DepreciationRates[0][1] = 40;
    Fill(f.Edit4, "12 345,00");
    for (TEdit* duration : {f.Edit14, f.Edit49, f.Edit72}) Fill(duration, "24");
    ResetSellingPrices();
    f.UpdateDepreciationButtons();
    return f;
  }
  // Inputs filled as the program fills them, without the change handling.
  static void Fill(TEdit* e, const char* text) {
    Global.SuppressChange = 1;
    e->SetText(text);
    Global.SuppressChange = 0;
  }
  void ResetSellingPrices() {
    for (TEdit* selling : {Form().Edit27, Form().Edit52, Form().Edit75}) Fill(selling, "5 000,00");
  }
  static void DoubleClick(TEdit* e) { QTest::mouseDClick(e->LineEdit(), Qt::LeftButton); }
  // The opener of a variant's dialog: its residual-value edit or its button.
  void Open(int variant, bool byButton) {
    TForm1& f = Form();
    const std::array<TSpeedButton*, 3> buttons = {f.SpeedButton151, f.SpeedButton152, f.SpeedButton153};
    const std::array<TEdit*, 3> residuals = {f.Edit26, f.Edit51, f.Edit74};
    if (byButton) Click(buttons[size_t(variant)]);
    else DoubleClick(residuals[size_t(variant)]);
  }
  std::vector<String> SellingPrices() {
    TForm1& f = Form();
    return {f.Edit27->Text(), f.Edit52->Text(), f.Edit75->Text()};
  }
};

TEST_F(DepreciationFromMainWindow, EachVariantsOpenerTakesTheResidualIntoItsSellingPrice) {
  TForm1& f = StartLease();
  for (bool byButton : {false, true})
    for (int v = 0; v < VARIANT_COUNT; ++v) {
      SCOPED_TRACE(testing::Message() << "variant " << v + 1 << (byButton ? " by its button" : " by double click"));
      ResetSellingPrices();
      ScriptedDialogs d;
      d.ExpectModal("TForm2", [&](TForm& form) {
        auto& dialog = static_cast<TForm2&>(form);
        EXPECT_EQ(dialog.Owner(), &f);
        EXPECT_EQ(Form2, &dialog);
        EXPECT_EQ(dialog.Label2->Caption(), "12 345,00");
        EXPECT_EQ(dialog.Label6->Caption(), "1");
        EXPECT_EQ(dialog.Label9->Caption(), "15.03.2024");
        WaitForTable(dialog);
        EXPECT_EQ(dialog.DateTimePicker1->Date(), EncodeDate(2026, 3, 1));
        EXPECT_EQ(dialog.Label4->Caption(), "2 469,00");
        Click(dialog.SpeedButton1);
      });
      Open(v, byButton);
      EXPECT_TRUE(d.AllMet());
      EXPECT_EQ(Form2, nullptr);
      std::vector<String> expected(3, "5 000,00");
      expected[size_t(v)] = "2 469,00";
      EXPECT_EQ(SellingPrices(), expected);
    }
}

TEST_F(DepreciationFromMainWindow, KonecKeepsTheSellingPriceAndAZeroResidualIsWritten) {
  TForm1& f = StartLease();
  {
    ScriptedDialogs d;
    d.ExpectModal("TForm2", [](TForm& form) {
      WaitForTable(static_cast<TForm2&>(form));
      Click(static_cast<TForm2&>(form).SpeedButton2);
    });
    DoubleClick(f.Edit26);
  }
  EXPECT_EQ(f.Edit27->Text(), "5 000,00");

  // A group that depreciates the whole price in the first year.
  f.DepreciationRates[0][0] = 100;
  ScriptedDialogs d;
  d.ExpectModal("TForm2", [](TForm& form) {
    auto& dialog = static_cast<TForm2&>(form);
    WaitForTable(dialog);
    EXPECT_EQ(dialog.Label4->Caption(), "0,00");
    Click(dialog.SpeedButton1);
  });
  DoubleClick(f.Edit26);
  EXPECT_EQ(f.Edit27->Text(), "0,00");
}

TEST_F(DepreciationFromMainWindow, MissingPriceOrDurationIsRefusedWithoutOpeningTheDialog) {
  struct Case {
    const char *price, *months, *message;
  };
  const Case cases[] = {
      {"", "24", "Chybí vtupní cena pro výpočet odpisů"},
      {"0", "24", "Chybí vtupní cena pro výpočet odpisů"},
      {"12 345,00", "", "Chybí počet splátek pro výpočet odpisů"},
  };
  TForm1& f = StartLease();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Fill(f.Edit4, c.price);
    Fill(f.Edit49, c.months);
    ScriptedDialogs d;
    d.ExpectMessage(DialogKind::MessageBox, c.message, IDOK, mtError, mbOK, "Chyba");
    DoubleClick(f.Edit51);
    EXPECT_TRUE(d.AllMet());
    EXPECT_EQ(f.Edit52->Text(), "5 000,00");
  }
}

TEST_F(DepreciationFromMainWindow, OtherTasksOpenNothing) {
  TForm1& f = StartLease();
  for (int task : {TASK_FL, TASK_UV}) {
    SCOPED_TRACE(task);
    f.Task = task;
    // The strict responder fails the test on any dialog.
    DoubleClick(f.Edit26);
    Click(f.SpeedButton151);
    EXPECT_EQ(f.Edit27->Text(), "5 000,00");
  }
}

}  // namespace
