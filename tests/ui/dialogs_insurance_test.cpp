// The insurance calculator opened from the insurance tab: the amount mode,
// the rate mode with its base, unit, age coefficient and currency
// conversion, what is remembered between openings, and what reaches the
// premium inputs.
#include "main_fixture.h"
#include "support/user_input.h"

#include "model/tasks.h"
#include "ui/pojc.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

enum : int { CZK = 0, EUR = 1, USD = 2 };
const int kCommon = INPUTGROUP_COMMON;

void Click(TSpeedButton* b) { QTest::mouseClick(b->Button(), Qt::LeftButton); }

// Replaces the edit's text by typing, key by key.
void Type(TEdit* e, const char* text) {
  e->LineEdit()->selectAll();
  if (!*text) QTest::keyClick(e->LineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(e->LineEdit(), text);
}

void Choose(TComboBox* box, int item) {
  ChooseItem(*box, item);
  ASSERT_EQ(box->ItemIndex(), item);
}

// A purchase price of 10 000 in the repayment currency with the VAT rate of
// 21 %; the price being usable, the insurance tab's two calculator buttons
// are enabled.
class InsuranceCalculatorTest : public MainWindowTest {
 protected:
  void StartWith(int repayment = CZK, int insurance = CZK, const char* price = "10 000,00") {
    UseParamFile();
    Start();
    Global.SuppressChange = 1;
    Registry().SetNumber("DphPc", kCommon, 2, "%.0lf", 0);
    Registry().SetText("ZPoj", kCommon, "111");
    Registry().SetText("SPoj", kCommon, "222");
    Global.SuppressChange = 0;
    SetInputs(repayment, insurance, price);
  }
  // The currencies chosen as the program fills them, the price typed in the
  // purchase currency, which is the repayment currency, and everything recomputed.
  void SetInputs(int repayment, int insurance, const char* price) {
    Global.SuppressChange = 1;
    Registry().SetNumber("Mp", kCommon, repayment, "%.0lf", 0);
    Registry().SetNumber("Ms", kCommon, repayment, "%.0lf", 0);
    Registry().SetNumber("MenPoj", kCommon, insurance, "%.0lf", 0);
    Global.SuppressChange = 0;
    Type(Form().Edit2, price);
    RecomputeAll(Form());
    ASSERT_EQ(Registry().GetText("PcMs", kCommon), price);
    ASSERT_TRUE(Form().SpeedButton167->Enabled());
    ASSERT_TRUE(Form().SpeedButton168->Enabled());
  }
  // One opening of the calculator by its button, driven by the test.
  void Open(int mode, std::function<void(TPOJ&)> drive) {
    ScriptedDialogs d;
    d.ExpectModal("TPOJ", [&](TForm& form) {
      auto& dialog = static_cast<TPOJ&>(form);
      EXPECT_EQ(dialog.Owner(), &Form());
      EXPECT_EQ(POJ, &dialog);
      drive(dialog);
    });
    Click(mode == INSCALCMODE_AMOUNT ? Form().SpeedButton167 : Form().SpeedButton168);
    EXPECT_TRUE(d.AllMet());
    EXPECT_EQ(POJ, nullptr);
  }
  // The premium input's text without its blanks: the input groups the
  // thousands by its own filter as the text arrives.
  String Premium(const char* key) { return Registry().GetText(key, kCommon).remove(' '); }
};

TEST_F(InsuranceCalculatorTest, AmountModeAddsTheSurchargeAndAcceptanceFillsTheYearlyPremium) {
  struct Case {
    const char *amount, *rate, *surcharge, *premium;
    double storedAmount, storedRate;
  };
  const Case cases[] = {
      {"10000", "5", "500,00", "10 500,00", 10000, 5},
      {"10000", "", "0,00", "10 000,00", 10000, 0},
      {"2500,5", "10", "250,05", "2 750,55", 2500.5, 10},
  };
  StartWith(CZK, EUR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount + std::string(" ") + c.rate);
    Global.InsCalcAmount = Global.InsCalcSurcharge = 0;
    Open(INSCALCMODE_AMOUNT, [&](TPOJ& p) {
      EXPECT_EQ(p.Caption(), "Výpočet pojistného");
      EXPECT_EQ(p.Label4->Caption(), "Částka pojištění v EUR");
      EXPECT_EQ(p.Label7->Caption(), "Sazba přirářky z pojistného[%]");
      EXPECT_EQ(p.Label10->Caption(), "Přirážka");
      EXPECT_EQ(p.Label5->Caption(), "EUR");
      for (TControl* hidden : std::initializer_list<TControl*>{p.Panel2, p.Panel5, p.Edit3, p.Edit5, p.ComboBox1,
                                                               p.ComboBox2, p.ComboBox3})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name().toStdString();
      EXPECT_TRUE(p.Edit6->ReadOnly());
      EXPECT_EQ(p.ClientHeight(), 220);
      Type(p.Edit2, c.amount);
      Type(p.Edit4, c.rate);
      EXPECT_EQ(p.Edit6->Text(), c.surcharge);
      EXPECT_EQ(p.Edit7->Text(), c.premium);
      Click(p.SpeedButton1);
    });
    EXPECT_EQ(Global.InsCalcResult, INSCALC_ACCEPTED);
    EXPECT_EQ(Premium("ZPoj"), String(c.premium).remove(' '));
    EXPECT_EQ(Premium("SPoj"), "222");
    EXPECT_DOUBLE_EQ(Global.InsCalcAmount, c.storedAmount);
    EXPECT_DOUBLE_EQ(Global.InsCalcSurcharge, c.storedRate);
  }
}

TEST_F(InsuranceCalculatorTest, LeavingWithoutAcceptingKeepsThePremiumButRemembersTheInputs) {
  const std::pair<const char*, std::function<void(TPOJ&)>> exits[] = {
      {"Ukončit beze změn", [](TPOJ& p) { Click(p.SpeedButton2); }},
      {"the close box", [](TPOJ& p) { p.Close(); }},
  };
  StartWith();
  for (const auto& [what, leave] : exits) {
    SCOPED_TRACE(what);
    Global.InsCalcAmount = Global.InsCalcSurcharge = 0;
    Open(INSCALCMODE_AMOUNT, [&](TPOJ& p) {
      Type(p.Edit2, "8000");
      Type(p.Edit4, "2");
      leave(p);
    });
    EXPECT_EQ(Global.InsCalcResult, INSCALC_CANCELLED);
    EXPECT_EQ(Premium("ZPoj"), "111");
    Open(INSCALCMODE_AMOUNT, [](TPOJ& p) {
      EXPECT_EQ(p.Edit2->Text(), "8 000,00");
      EXPECT_EQ(p.Edit4->Text(), "2,00");
      EXPECT_EQ(p.Edit7->Text(), "8 160,00");
      Click(p.SpeedButton2);
    });
  }
}

TEST_F(InsuranceCalculatorTest, AnAcceptanceIsNotRepeatedByALaterOpeningClosedOtherwise) {
  StartWith();
  Open(INSCALCMODE_AMOUNT, [](TPOJ& p) {
    Type(p.Edit2, "1000");
    Click(p.SpeedButton1);
  });
  EXPECT_EQ(Premium("ZPoj"), "1000,00");
  Open(INSCALCMODE_AMOUNT, [](TPOJ& p) {
    Type(p.Edit2, "3000");
    p.Close();
  });
  EXPECT_EQ(Premium("ZPoj"), "1000,00");
}

TEST_F(InsuranceCalculatorTest, RateModePremiumFromBaseUnitRateAgeAndSupplement) {
  struct Case {
    const char* what;
    int vat, unit;
    const char *rate, *age, *extra;
    const char *base, *coefficient, *premium;
  };
  const Case cases[] = {
      {"per mille, age 2", 0, 1, "5", "2", "100", "10 000,00", "1,05", "152,50"},
      {"percent of the price with VAT", 1, 0, "2", "0", "", "12 100,00", "1,00", "242,00"},
      {"no rate: the supplement alone", 0, 1, "", "3", "300", "10 000,00", "1,10", "300,00"},
      {"an empty age takes the first entry", 0, 1, "5", "", "", "10 000,00", "1,00", "50,00"},
      {"an age beyond the table takes its last entry", 0, 1, "5", "25", "", "10 000,00", "2,50", "125,00"},
  };
  StartWith(CZK, CZK);
  // A rate remembered from an earlier opening with other currencies.
  Global.InsCalcKurz = 25.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(INSCALCMODE_RATE, [&](TPOJ& p) {
      EXPECT_FALSE(p.Panel2->Visible()) << "equal currencies need no rate";
      EXPECT_EQ(p.Edit1->Text(), "10 000,00");
      EXPECT_EQ(p.Edit8->Text(), "10 000,00");
      Choose(p.ComboBox1, c.vat);
      EXPECT_EQ(p.Edit10->Visible(), c.vat == 1);
      Choose(p.ComboBox2, c.unit);
      Type(p.Edit4, c.rate);
      Type(p.Edit5, c.age);
      Type(p.Edit6, c.extra);
      EXPECT_EQ(p.Edit10->Text(), c.base);
      EXPECT_EQ(p.Edit3->Text(), c.coefficient);
      EXPECT_EQ(p.Edit7->Text(), c.premium);
      Click(p.SpeedButton1);
    });
    EXPECT_EQ(Premium("SPoj"), String(c.premium).remove(' '));
    EXPECT_EQ(Premium("ZPoj"), "111");
    EXPECT_EQ(Global.InsCalcVat, c.vat);
    EXPECT_EQ(Global.InsCalcUnit, c.unit);
    EXPECT_EQ(Global.InsCalcKurz, 25.0) << "the hidden rate field leaves the remembered rate alone";
  }
  // The remembered choices and inputs come back at the next opening.
  Open(INSCALCMODE_RATE, [](TPOJ& p) {
    EXPECT_EQ(p.ComboBox2->ItemIndex(), 1);
    EXPECT_EQ(p.Edit4->Text(), "5,00");
    EXPECT_EQ(p.Edit5->Text(), "25");
    EXPECT_EQ(p.Edit7->Text(), "125,00");
    Click(p.SpeedButton2);
  });
  // With other currencies the remembered rate converts the price: 10 000 EUR x 25.
  SetInputs(EUR, CZK, "10 000,00");
  Open(INSCALCMODE_RATE, [](TPOJ& p) {
    EXPECT_EQ(p.Edit9->Text(), "25,00");
    EXPECT_EQ(p.Edit8->Text(), "250 000,00");
    Click(p.SpeedButton2);
  });
}

TEST_F(InsuranceCalculatorTest, TheRatePanelConvertsThePriceIntoTheInsuranceCurrency) {
  struct Case {
    int repayment, insurance;
    const char *from, *to, *converted;
  };
  const Case cases[] = {
      {EUR, CZK, "EUR", "CZK", "25 000,00"},
      {CZK, EUR, "EUR", "CZK", "40,00"},
      {EUR, USD, "EUR", "USD", "25 000,00"},
  };
  StartWith();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    SetInputs(c.repayment, c.insurance, "1 000,00");
    Global.InsCalcKurz = 1.0;
    Open(INSCALCMODE_RATE, [&](TPOJ& p) {
      EXPECT_TRUE(p.Panel2->Visible());
      EXPECT_EQ(p.Label14->Caption(), c.from);
      EXPECT_EQ(p.Label3->Caption(), c.to);
      EXPECT_EQ(p.Edit8->Text(), "") << "no rate given yet";
      EXPECT_EQ(p.Edit7->Text(), "");
      Type(p.Edit9, "25");
      EXPECT_EQ(p.Edit8->Text(), c.converted);
      EXPECT_EQ(p.Edit2->Text(), c.converted);
      // 1 stands for a rate not given: the converted price stays.
      Type(p.Edit9, "1");
      EXPECT_EQ(p.Edit8->Text(), c.converted);
      Type(p.Edit9, "25");
      Type(p.Edit4, "10");
      EXPECT_EQ(p.Edit7->Text(), c.repayment == CZK ? "0,40" : "250,00");
      Click(p.SpeedButton2);
    });
    EXPECT_EQ(Global.InsCalcKurz, 25.0);
    // The remembered rate converts at once at the next opening.
    Open(INSCALCMODE_RATE, [&](TPOJ& p) {
      EXPECT_EQ(p.Edit9->Text(), "25,00");
      EXPECT_EQ(p.Edit8->Text(), c.converted);
      Click(p.SpeedButton2);
    });
  }
}

TEST_F(InsuranceCalculatorTest, WithoutARateNothingIsComputedAndAcceptanceKeepsThePremium) {
  StartWith(EUR, CZK);
  // A premium left over from an earlier opening must not be handed on.
  Open(INSCALCMODE_AMOUNT, [](TPOJ& p) {
    Type(p.Edit2, "999");
    Click(p.SpeedButton2);
  });
  Global.InsCalcKurz = 1.0;
  Open(INSCALCMODE_RATE, [](TPOJ& p) {
    Type(p.Edit4, "5");
    EXPECT_EQ(p.Edit7->Text(), "");
    Click(p.SpeedButton1);
  });
  EXPECT_EQ(Global.InsCalcResult, INSCALC_ACCEPTED);
  EXPECT_EQ(Premium("SPoj"), "222");
  EXPECT_EQ(Global.InsCalcKurz, 1.0) << "no rate typed: still none given";
  // A rate stored as 0 converts the price to 0 until a rate is typed.
  Global.InsCalcKurz = 0.0;
  Open(INSCALCMODE_RATE, [](TPOJ& p) {
    EXPECT_EQ(p.Edit9->Text(), "0,00");
    EXPECT_EQ(p.Edit8->Text(), "0,00");
    Click(p.SpeedButton2);
  });
}

TEST_F(InsuranceCalculatorTest, ANewPriceReplacesTheRepaymentPriceAsTheBase) {
  StartWith(EUR, CZK);
  Global.InsCalcKurz = 25.0;
  Open(INSCALCMODE_RATE, [](TPOJ& p) {
    Choose(p.ComboBox3, 1);
    EXPECT_FALSE(p.Panel5->Visible());
    EXPECT_FALSE(p.Panel2->Visible());
    EXPECT_FALSE(p.Edit2->ReadOnly());
    EXPECT_EQ(p.Edit2->Text(), "");
    EXPECT_EQ(p.Panel3->Top(), p.ToolBar1->Height()) << "no gap where the panels were";
    Type(p.Edit2, "20000");
    Type(p.Edit4, "5");
    EXPECT_EQ(p.Edit7->Text(), "100,00");
    Choose(p.ComboBox3, 0);
    EXPECT_TRUE(p.Panel5->Visible());
    EXPECT_TRUE(p.Panel2->Visible());
    EXPECT_TRUE(p.Edit2->ReadOnly());
    EXPECT_EQ(p.Edit7->Text(), "1 250,00");
    Choose(p.ComboBox3, 1);
    Click(p.SpeedButton2);
  });
  EXPECT_EQ(Global.InsCalcBase, 1);
  // A remembered new-price choice shows the repayment panels until it is chosen again.
  Open(INSCALCMODE_RATE, [](TPOJ& p) {
    EXPECT_EQ(p.ComboBox3->ItemIndex(), 1);
    EXPECT_TRUE(p.Panel5->Visible());
    EXPECT_TRUE(p.Panel2->Visible());
    Click(p.SpeedButton2);
  });
}

TEST_F(InsuranceCalculatorTest, HelpOpensItsPageWithoutClosing) {
  StartWith();
  Open(INSCALCMODE_RATE, [](TPOJ& p) {
    ScriptedDialogs launch;
    launch.ExpectLaunch(Global.HelpDir + "pojkal.html");
    Click(p.SpeedButton3);
    EXPECT_TRUE(launch.AllMet());
    EXPECT_TRUE(p.Widget()->isVisible());
    Click(p.SpeedButton2);
  });
}

}  // namespace
