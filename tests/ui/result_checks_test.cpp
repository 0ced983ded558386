// The checks around a computation, met as a user meets them: every column
// that cannot be computed says so, the split rows hold what is charged, the
// VAT boxes list VAT rates only, and the buttons follow the columns.
#include "engine_fixture.h"

#include "ui/kurz.h"

#include <QLineEdit>
#include <QTest>

namespace {

class ResultChecksTest : public EngineTest {
 protected:
  // Any message not expected fails the test.
  ScriptedDialogs dialogs_;

  // Instalments in arrears, the first alternative's down payment and base rate.
  void Fill(const char* price, const char* count, const char* down, const char* rate) {
    Type("Edit2", price);
    Choose("ComboBox16", 0);
    Type("Edit13", count);
    Type("Edit15", down);
    Type("Edit20", rate);
  }
  // The two rows after "Pojistné": the instalment totals of the insured and
  // of the uninsured instalments.
  std::pair<std::string, std::string> SplitRows(int v) {
    const std::vector<Row> rows = Column(v, 0);
    for (size_t i = 0; i + 2 < rows.size(); ++i)
      if (rows[i].label == "Pojistné") return {rows[i + 1].value, rows[i + 2].value};
    return {};
  }
};

TEST_F(ResultChecksTest, APriceBelowOneInTheRepaymentCurrencyLeavesNoColumnComputed) {
  UseParamFile();
  Start();
  Fill("100000", "36", "10", "5");
  Type("Edit16", "20");
  Type("Edit21", "5");
  // Repaid in EUR at 2 500 CZK a euro: 100 000 CZK are 40 EUR, financed 36 and 32 EUR.
  dialogs_.ExpectModal("TFKURZ", [](TForm& form) {
    auto& k = static_cast<TFKURZ&>(form);
    k.Edit1->LineEdit()->clear();
    QTest::keyClicks(k.Edit1->LineEdit(), "2500");
    QTest::mouseClick(k.SpeedButton2->Button(), Qt::LeftButton);
  });
  Choose("ComboBox3", 1);
  ASSERT_EQ(Cell(0, 1, 3), "32,00");
  // Two zeros taken off: 1 000 CZK are 0,40 EUR, and 10 000 CZK before them 4 EUR.
  QLineEdit* price = C<TEdit>("Edit2").LineEdit();
  QTest::keyClick(price, Qt::Key_End);
  QTest::keyClick(price, Qt::Key_Backspace);
  ASSERT_EQ(Cell(0, 1, 3), "3,20");
  QTest::keyClick(price, Qt::Key_Backspace);
  ASSERT_EQ(C<TEdit>("Edit4").Text(), "0,40");
  for (int a : {0, 1}) {
    EXPECT_EQ(Cell(0, a, 0), "Nepočitatelné") << a;
    EXPECT_EQ(Cell(0, a, 3), "") << a;
  }
}

TEST_F(ResultChecksTest, TheUninsuredInstalmentsTotalLacksThePremiumWithItsVat) {
  UseParamFile();
  Start();
  // Insurance 12 000 a year, 1 000 a month, at 21 % VAT: 1 210 with its VAT;
  // insured up to the 12th instalment.
  auto insure = [this] {
    Type("Edit11", "12000");
    Choose("ComboBox9", 2);
    Choose("ComboBox46", 2);
    Type("Edit102", "12");
  };
  // Operating lease: F = 80 000, selling price 30 000 as the residual, 24 at 6 %:
  // A = 2 366.030513, with VAT 2 862.896921; insured 4 072.896921, uninsured 2 862.896921.
  Choose("ComboBox22", TASK_OL);
  insure();
  Fill("100000", "24", "20", "6");
  Type("Edit27", "30000");  // after the price and the count, which zero it
  EXPECT_EQ(SplitRows(0), std::make_pair(std::string("4 072,90"), std::string("2 862,90")));
  // Credit, a new calculation: F = 80 000, 60 at 8 %: A = 1 622.111543 without VAT;
  // insured 2 832.111543, uninsured 1 622.111543.
  Click("SpeedButton67");
  Choose("ComboBox22", TASK_UV);
  insure();
  Fill("100000", "60", "20", "8");
  EXPECT_EQ(SplitRows(0), std::make_pair(std::string("2 832,11"), std::string("1 622,11")));
}

TEST_F(ResultChecksTest, WithoutVatRatesTheVatBoxesOfferNothing) {
  UseParamFile();
  TStringList ini;
  ini.LoadFromFile(Path("param.ini"));
  for (int i = ini.Count() - 1; i >= 0; --i)
    if (ini.Get(i).startsWith("DPH-")) ini.Delete(i);
  ini.SaveToFile(Path("param.ini"));
  Start();
  // "FLDPH-1" holds "DPH-1" in its key: none of its values is a VAT rate.
  for (const char* box : {"ComboBox4", "ComboBox8", "ComboBox9", "ComboBox15", "ComboBox32"})
    EXPECT_EQ(C<TComboBox>(box).Items().Count(), 0) << box;
}

TEST_F(ResultChecksTest, AnAnnuityBeyondTheRangeOfNumbersIsNotComputable) {
  UseParamFile();
  Start();
  Choose("ComboBox22", TASK_UV);
  // 360 monthly instalments at 7 500 %: q = 1 + 75 / 12 = 7.25, q^360 = e^713, beyond any double.
  // One key short of it, 750 % gives q^360 = e^175: A = 80 000 x 0.625 = 50 000.
  Fill("100000", "360", "20", "750");
  ASSERT_EQ(Cell(0, 0, 6), "50 000,00");
  QTest::keyClicks(C<TEdit>("Edit20").LineEdit(), "0");
  EXPECT_EQ(C<TEdit>("Edit20").Text(), "7 500");
  EXPECT_EQ(Cell(0, 0, 0), "Nepočitatelné");
  EXPECT_EQ(Cell(0, 0, 6), "");
}

TEST_F(ResultChecksTest, CopyingTheFirstBaseRateOpensTheButtonsOfTheAlternatives) {
  UseParamFile();
  Start();
  Fill("100000", "36", "10", "5");
  Type("Edit54", "1");  // the VAT with the first instalment: the VAT details open
  const char* const downs[] = {"Edit16", "Edit17", "Edit18", "Edit19"};
  for (const char* e : downs) Type(e, "20");
  for (int b = 19; b <= 22; ++b) ASSERT_FALSE(C<TSpeedButton>(("SpeedButton" + std::to_string(b)).c_str()).Enabled());
  Click("SpeedButton23");
  for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
    EXPECT_NE(Cell(0, a, 0), "Nepočitatelné") << a;
    EXPECT_TRUE(C<TSpeedButton>(("SpeedButton" + std::to_string(18 + a)).c_str()).Enabled()) << a;
    EXPECT_TRUE(C<TSpeedButton>(("SpeedButton" + std::to_string(71 + a)).c_str()).Enabled()) << a;
  }
}

}  // namespace
