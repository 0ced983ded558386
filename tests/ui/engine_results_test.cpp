// The results of alternatives of every task, typed in as a salesperson
// types them, against figures worked out by hand from the annuity
//   A = (F q^n - R)(q - 1) / (q^n - 1)      in arrears,
//   A = (F q^n - R)(q - 1) / (q^(n+1) - q)  in advance,  q = 1 + rate / 100 / 12,
// F the financed value, R the residual value, n the instalments. The price
// is 100 000 CZK without VAT at 21 % throughout, repaid monthly in CZK.
#include "engine_fixture.h"

#include "model/records.h"

#include <QApplication>
#include <QClipboard>

#include <functional>

namespace {

struct Case {
  const char* name;
  std::function<void(EngineTest&)> fill;  // after the common inputs
  std::vector<EngineTest::Row> rows;
  const char* rate = "5";
};

class EngineResultsTest : public EngineTest {
 protected:
  // Price, 36 monthly instalments, down payment 10 % and base rate 5 % in
  // the first alternative of the first variant; the case adds its own.
  void Run(int task, const Case& c, const char* count = "36", const char* down = "10") {
    Start();
    if (task != TASK_FL) Choose("ComboBox22", task);
    Type("Edit2", "100000");
    Type("Edit13", count);
    c.fill(*this);
    Type("Edit15", down);
    Type("Edit20", c.rate);
    EXPECT_EQ(Column(0, 0), c.rows) << c.name;
  }
  // A financial lease of 100 000 in 36 monthly instalments in arrears.
  void StartLease() {
    Start();
    Type("Edit2", "100000");
    Type("Edit13", "36");
    Choose("ComboBox16", 0);
  }
};

using R = EngineTest::Row;

TEST_F(EngineResultsTest, FinancialLeasing) {
  UseParamFile();
  ScriptedDialogs dialogs;
  auto arrears = [](EngineTest& t) { t.Choose("ComboBox16", 0); };
  const Case cases[] = {
      // VAT at once with the zero instalment, arrears, insurance 1 200 a year (100 a month):
      // F = 100 000 - 10 % = 90 000; A = 2 697.380739; principal 90 000 / 36 = 2 500;
      // interest 36 A - F = 7 105.706604; total A + 100 = 2 797.38. The buy-out is 1
      // (a residual of 0 gives the selling price 1). Lease price 90 000 + 7 105.706604
      // + 10 000 + 36 x 100 + 1 = 110 706.706604; its VAT x 0.21 = 23 248.408387; with
      // the zero instalment 33 248.41.
      {"VAT at once",
       [arrears](EngineTest& t) {
         arrears(t);
         t.Type("Edit11", "1200");
       },
       {{"Nultá splátka", "CZK", "10 000,00"},
        {"Celkové DPH", "CZK", "23 248,41"},
        {"Nultá splátka s celkovým DPH", "CZK", "33 248,41"},
        {"Financovaná hodnota", "CZK", "90 000,00"},
        {"Splátka pořizovací ceny", "CZK", "2 500,00"},
        {"Finanční služba", "CZK", "197,38"},
        {"Měsíční splátka", "CZK", "2 697,38"},
        {"Pojistné", "CZK", "100,00"},
        {"Měsíční splátka celkem", "CZK", "2 797,38"},
        {"Úrokové navýšení", "CZK", "7 105,71"}}},
      // VAT spread, in advance, residual 20 000, base rate 6 %, insurance 100 (its VAT
      // box offers 0 % in financial leasing):
      // A = (90 000 q^36 - 20 000)(q - 1)/(q^37 - q) = 2 218.443405, with VAT 2 684.316520;
      // principal 70 000 / 36 = 1 944.444444; interest 36 A - 70 000 = 9 863.96;
      // zero instalment with VAT 12 100; total 2 684.32 + 100 = 2 784.32.
      {"VAT spread, in advance, residual",
       [](EngineTest& t) {
         t.Choose("ComboBox40", 1);
         t.Choose("ComboBox16", 1);
         t.Type("Edit11", "1200");
         t.Type("Edit27", "20000");  // the selling price, which is the residual here
       },
       {{"Nultá splátka bez DPH", "CZK", "10 000,00"},
        {"Nultá splátka včetně DPH", "CZK", "12 100,00"},
        {"Financovaná hodnota", "CZK", "90 000,00"},
        {"Splátka pořizovací ceny", "CZK", "1 944,44"},
        {"Finanční služba", "CZK", "274,00"},
        {"Měsíční splátka bez DPH", "CZK", "2 218,44"},
        {"Měsíční splátka včetně DPH", "CZK", "2 684,32"},
        {"Pojistné", "CZK", "100,00"},
        {"Měsíční splátka celkem", "CZK", "2 784,32"},
        {"Úrokové navýšení", "CZK", "9 863,96"}},
       "6"},
      // Commission 2 % of the price spread at 4 %: 36 x CAnul(2 000, 4 %) = 2 125.726920;
      // interest with commission 7 105.706604 + 2 125.726920 = 9 231.433524, met at
      // 6.4516 %, client rate 6.45 %; at it A = 2 756.362503, interest 9 229.050092;
      // lease price 90 000 + 9 229.05 + 10 000 + 3 600 + 1, VAT 23 694.31.
      {"commission",
       [arrears](EngineTest& t) {
         arrears(t);
         t.Type("Edit11", "1200");
         t.Type("Edit7", "2");
         t.Type("Edit46", "4");
       },
       {{"Nultá splátka", "CZK", "10 000,00"},
        {"Celkové DPH", "CZK", "23 694,31"},
        {"Nultá splátka s celkovým DPH", "CZK", "33 694,31"},
        {"Financovaná hodnota", "CZK", "90 000,00"},
        {"Splátka pořizovací ceny", "CZK", "2 500,00"},
        {"Finanční služba", "CZK", "256,36"},
        {"Měsíční splátka", "CZK", "2 756,36"},
        {"Pojistné", "CZK", "100,00"},
        {"Měsíční splátka celkem", "CZK", "2 856,36"},
        {"Úrokové navýšení", "CZK", "9 229,05"}}},
      // Down payment as an amount of 15 000: F = 85 000, A = 2 547.526254, principal
      // 2 361.111111, interest 6 710.945144; lease price 85 000 + 6 710.945144 + 15 000
      // + 3 600 + 1 = 110 311.945144, VAT 23 165.508480, with the zero instalment 38 165.51.
      {"down payment as an amount",
       [arrears](EngineTest& t) {
         arrears(t);
         t.Type("Edit11", "1200");
         t.Click("SpeedButton5");
         t.Type("Edit15", "15000");
       },
       {{"Nultá splátka", "CZK", "15 000,00"},
        {"Celkové DPH", "CZK", "23 165,51"},
        {"Nultá splátka s celkovým DPH", "CZK", "38 165,51"},
        {"Financovaná hodnota", "CZK", "85 000,00"},
        {"Splátka pořizovací ceny", "CZK", "2 361,11"},
        {"Finanční služba", "CZK", "186,42"},
        {"Měsíční splátka", "CZK", "2 547,53"},
        {"Pojistné", "CZK", "100,00"},
        {"Měsíční splátka celkem", "CZK", "2 647,53"},
        {"Úrokové navýšení", "CZK", "6 710,95"}}},
  };
  for (const Case& c : cases) {
    if (std::string(c.name) == "down payment as an amount") {
      // The amount is typed after the switch; the common 10 % would refill it.
      Start();
      Type("Edit2", "100000");
      Type("Edit13", "36");
      c.fill(*this);
      Type("Edit20", "5");
      EXPECT_EQ(Column(0, 0), c.rows) << c.name;
      EXPECT_EQ(Form().Alternatives[TASK_FL][0][0].DownPaymentPercent, 15.0);
      continue;
    }
    Run(TASK_FL, c);
  }
}

TEST_F(EngineResultsTest, SubventionAboveInterestLowersTheBaseRateToAClientRateOfZero) {
  UseParamFile();
  ScriptedDialogs dialogs;
  StartLease();
  Choose("ComboBox6", 1);  // the subvention as an amount
  Type("Edit15", "10");
  Type("Edit20", "5");
  // 10 000 of subvention against 7 105.71 of interest: the rate whose interest is
  // 10 000 is 6.9718 %; the client pays no interest, A = 90 000 / 36 = 2 500.
  Type("Edit9", "10000");
  EXPECT_EQ(C<TEdit>("Edit20").Text(), "6,97");
  EXPECT_EQ(C<TEdit>("Edit28").Text(), "0,00");
  EXPECT_EQ(Cell(0, 0, 6), "2 500,00");
  EXPECT_EQ(Cell(0, 0, 9), "0,00");
  EXPECT_EQ(C<TEdit>("Edit38").Text(), "10 000,00");
}

TEST_F(EngineResultsTest, OperatingLeasingAndCredit) {
  UseParamFile();
  ScriptedDialogs dialogs;
  // Operating lease: down payment 20 % of the price, F = 80 000, selling price 30 000 as
  // the residual, 24 instalments in arrears at 6 %: A = 2 366.030513, with VAT
  // 2 862.896921; interest 24 A - 50 000 = 6 784.73; mileage 12 000 / 12 x 24 = 24 000.
  const Case lease = {"operating leasing",
                      [](EngineTest& t) {
                        t.Choose("ComboBox16", 0);
                        t.Choose("ComboBox27", 0);
                        t.Type("Edit27", "30000");
                        t.Type("Edit42", "12000");
                      },
                      {{"Akontace", "CZK", "20 000,00"},
                       {"Financovaná hodnota", "CZK", "80 000,00"},
                       {"Měsíční nájemné bez DPH", "CZK", "2 366,03"},
                       {"Měsíční nájemné včetně DPH", "CZK", "2 862,90"},
                       {"Pojistné", "CZK", "0,00"},
                       {"Měsíční splátka celkem", "CZK", "2 862,90"},
                       {"Finanční služba za dobu leas.", "CZK", "6 784,73"},
                       {"Nájezd", "km", "24 000,00"}},
                      "6"};
  Run(TASK_OL, lease, "24", "20");
  // Credit, own resources of the price without VAT: 20 % down = 20 000 and the price's
  // VAT 21 000 paid by the client; F = 80 000, 60 instalments at 8 %: A = 1 622.111543,
  // principal 1 333.333333, interest 60 A - 80 000 = 17 326.692580; subsidy
  // min(8 - 0.5, 2) = 2 %, its amount 2 / 8 x 17 326.69 = 4 331.67.
  const Case credit = {"credit",
                       [](EngineTest& t) {
                         t.Choose("ComboBox16", 0);
                         QTest::mouseClick(t.C<TCheckBox>("CheckBox3").Box(), Qt::LeftButton);
                       },
                       {{"Vlastní zdroje z PC bez DPH", "CZK", "20 000,00"},
                        {"Vlastní zdroje z DPH", "CZK", "21 000,00"},
                        {"Vlastní zdroje celkem", "CZK", "41 000,00"},
                        {"Výše úvěru", "CZK", "80 000,00"},
                        {"Úmor", "CZK", "1 333,33"},
                        {"Úrok", "CZK", "288,78"},
                        {"Měsíční splátka", "CZK", "1 622,11"},
                        {"Pojistné", "CZK", "0,00"},
                        {"Měsíční splátka celkem", "CZK", "1 622,11"},
                        {"Úrokové navýšení", "CZK", "17 326,69"},
                        {"Podpora PGRLF 2,00%", "CZK", "4 331,67"}},
                       "8"};
  Run(TASK_UV, credit, "60", "20");
}

// Emptying the commission is a commission of none: the column shows the
// figures without it, and the record behind the schedule and the print stays
// the one computation it shows. Credit, 20 % down of 100 000 = 20 000,
// F = 80 000, 60 instalments at 8 % in arrears: A = 1 622.111543, principal
// 80 000 / 60 = 1 333.333333, interest 60 A - 80 000 = 17 326.69. The credit
// repays to nothing: its residual input of 12 takes no part.
TEST_F(EngineResultsTest, AnEmptiedCommissionRecomputesTheColumnWithoutIt) {
  UseParamFile();
  ScriptedDialogs dialogs;
  Start();
  Choose("ComboBox22", TASK_UV);
  Type("Edit2", "100000");
  Type("Edit13", "60");
  Choose("ComboBox16", 0);
  TypeWithoutFocus("Edit26", "12");  // hidden in credit: a residual another task left behind
  Type("Edit15", "20");
  Type("Edit20", "8");
  Type("Edit7", "2");
  ASSERT_NE(Cell(0, 0, 6).toStdString(), "1 622,11");  // the commission raises the instalment
  Type("Edit7", "");
  EXPECT_EQ(Cell(0, 0, 6).toStdString(), "1 622,11");
  EXPECT_EQ(Cell(0, 0, 9).toStdString(), "17 326,69");
  const D_ALTERNATIVE& R = Form().Alternatives[TASK_UV][0][0];
  EXPECT_EQ(R.Residual, 0.0);
  EXPECT_NEAR(R.PrincipalPart, 1333.333333, 1e-6);
  EXPECT_NEAR(R.InterestIncrease, 17326.69, 0.005);
}

// A count pasted whole is computed once before the filter cuts it to the
// period's limit; with VAT at once that computation counts the insured
// instalments, and must neither run through billions of them nor overflow.
// Financial leasing, monthly, the limit 120; F = 90 000 at 0 %: the instalment
// and the principal part are 90 000 / 120 = 750, no interest.
TEST_F(EngineResultsTest, AHugePastedInstalmentCountIsCutToTheLimit) {
  UseParamFile();
  ScriptedDialogs dialogs;
  StartLease();
  Type("Edit15", "10");
  Type("Edit20", "0");
  QLineEdit* count = C<TEdit>("Edit13").LineEdit();
  QApplication::clipboard()->setText("250361 50012.5");
  QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(count, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(count->text().trimmed().toStdString(), "120");
  EXPECT_EQ(Cell(0, 0, 4).toStdString(), "750,00");
  EXPECT_EQ(Cell(0, 0, 5).toStdString(), "0,00");
  EXPECT_EQ(Cell(0, 0, 6).toStdString(), "750,00");
}

}  // namespace
