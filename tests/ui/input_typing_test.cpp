// Typing into the real window: the price threshold, the instalment-count
// limits, refused down payments, a period change, the currency change with
// its exchange-rate dialog and the task switch with its question.
#include "engine_fixture.h"

#include "calc/comput.h"
#include "model/records.h"
#include "ui/kurz.h"

namespace {

class InputTypingTest : public EngineTest {
 protected:
  void SetUp() override { UseParamFile(); }
  // One computed alternative in the first variant: 36 monthly, 10 %, 5 %.
  void FillFirstAlternative(const char* price = "100000") {
    Type("Edit2", price);
    Type("Edit13", "36");
    Type("Edit15", "10");
    Type("Edit20", "5");
  }
  bool AllUncomputable() {
    for (int v = 0; v < VARIANT_COUNT; ++v)
      for (int a = 0; a < ALTERNATIVE_COUNT; ++a)
        if (Cell(v, a, 0) != "Nepočitatelné") return false;
    return true;
  }
};

TEST_F(InputTypingTest, PriceComputesFromOneThousand) {
  ScriptedDialogs dialogs;
  Start();
  FillFirstAlternative();
  struct Case {
    const char* price;
    bool computed;
  };
  for (const Case c : {Case{"999", false}, Case{"1000", true}, Case{"", false}, Case{"250000", true}}) {
    Type("Edit2", c.price);
    EXPECT_EQ(!AllUncomputable(), c.computed) << c.price;
    // Emptying releases no key that a number could follow; the icon follows typed prices.
    if (*c.price) {
      EXPECT_EQ(C<TTabSheet>("TabSheet7").ImageIndex(), c.computed ? 1 : 0) << c.price;
    }
    EXPECT_EQ(C<TEdit>("Edit4").Text().isEmpty(), !c.computed) << c.price;
    EXPECT_EQ(C<TSpeedButton>("SpeedButton2").Enabled(), c.computed) << c.price;
  }
  // 250 000 less 10 % over 36 months at 5 %: the financed value follows the last price.
  EXPECT_EQ(Cell(0, 0, 3), "225 000,00");
}

TEST_F(InputTypingTest, InstalmentCountsBeyondTheirLimitBecomeTheLimit) {
  ScriptedDialogs dialogs;
  struct Case {
    int task, period;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {TASK_FL, 0, "150", "120"}, {TASK_UV, 0, "400", "360"}, {TASK_FL, 3, "11", "10"}, {TASK_UV, 1, "121", "120"}};
  for (const Case& c : cases) {
    Start();
    if (c.task != TASK_FL) Choose("ComboBox22", c.task);
    Choose("ComboBox17", c.period);
    Type("Edit13", c.typed);
    // The filter groups a count of three digits behind a blank.
    EXPECT_EQ(C<TEdit>("Edit13").Text().trimmed(), c.shown) << c.typed;
  }
}

TEST_F(InputTypingTest, DownPaymentsOfTheWholePriceAreRefused) {
  ScriptedDialogs dialogs;
  Start();
  FillFirstAlternative();
  dialogs.ExpectMessage(DialogKind::MessageDlg, "Procento musí menší než 100", mrOk, mtWarning, mbOK);
  Type("Edit15", "100");
  EXPECT_EQ(C<TEdit>("Edit15").Text(), "");
  EXPECT_EQ(Cell(0, 0, 0), "Nepočitatelné");
  Type("Edit15", "99,99");
  EXPECT_EQ(Cell(0, 0, 3), "10,00");  // 100 000 less 99.99 % is financed
  // As an amount: the price without VAT is the limit while its box is ticked.
  Click("SpeedButton5");
  EXPECT_EQ(C<TPanel>("Panel24").Caption(), "Abs");
  EXPECT_FALSE(C<TSpeedButton>("SpeedButton17").Visible());
  dialogs.ExpectMessage(DialogKind::MessageDlg, "Musí být menší než pořizovací cena bez DPH", mrOk, mtWarning, mbOK);
  Type("Edit15", "100000");
  EXPECT_EQ(C<TEdit>("Edit15").Text(), "");
  EXPECT_TRUE(dialogs.AllMet());
}

TEST_F(InputTypingTest, TextThatIsNoNumberShowsNotComputableNotTheOldResults) {
  ScriptedDialogs dialogs;
  Start();
  FillFirstAlternative();
  ASSERT_NE(Cell(0, 0, 0), "Nepočitatelné");
  QLineEdit* line = C<TEdit>("Edit15").LineEdit();
  line->selectAll();
  QTest::keyClick(line, '+');
  EXPECT_EQ(C<TEdit>("Edit15").Text(), "+");
  EXPECT_EQ(Cell(0, 0, 0), "Nepočitatelné");
  EXPECT_EQ(Cell(0, 0, 3), "");
}

TEST_F(InputTypingTest, PeriodChangeConvertsTheCountAndDropsTheUserSetRows) {
  ScriptedDialogs dialogs;
  TForm1& f = Start();
  FillFirstAlternative();
  f.ScheduleBlock(TASK_FL, SCHEDKIND_PAYMENTS)[0][5].UserSet = 1;
  Choose("ComboBox17", 1);  // quarterly
  EXPECT_EQ(C<TEdit>("Edit13").Text(), "12");
  EXPECT_EQ(C<TEdit>("Edit14").Text(), "36");
  EXPECT_EQ(f.ScheduleBlock(TASK_FL, SCHEDKIND_PAYMENTS)[0][5].UserSet, 0);
  EXPECT_EQ(C<TStringGrid>("StringGrid1").Cells(0, 6), "Čtvrtletní splátka");
  Choose("ComboBox17", 0);  // back by keyboard: from the period just left
  EXPECT_EQ(C<TEdit>("Edit13").Text(), "36");
}

TEST_F(InputTypingTest, CurrencyChangeAsksForTheRateAndConvertsThePrice) {
  ScriptedDialogs dialogs;
  TForm1& f = Start();
  FillFirstAlternative();
  // Repayment in EUR: the dialog asks for the price of one euro in crowns.
  dialogs.ExpectModal("TFKURZ", [this](TForm& form) {
    auto& k = static_cast<TFKURZ&>(form);
    EXPECT_EQ(k.Label3->Caption(), "EUR");
    EXPECT_EQ(k.Label4->Caption(), "CZK");
    k.Edit1->LineEdit()->clear();
    QTest::keyClicks(k.Edit1->LineEdit(), "25,1256");
    EXPECT_EQ(k.Edit1->Text(), "25,125");
    QTest::mouseClick(k.SpeedButton2->Button(), Qt::LeftButton);
  });
  Choose("ComboBox3", 1);
  EXPECT_EQ(C<TPanel>("Panel29").Caption(), "1 EUR = 25,125 CZK");
  EXPECT_EQ(f.RateDirection, 0);
  EXPECT_EQ(C<TEdit>("Edit4").Text(), "3 980,10");  // 100 000 / 25.125
  EXPECT_EQ(Cell(0, 0, 3), "3 582,09");             // less 10 %
  // Purchase in USD with a price in place: the price may be cleared first.
  dialogs.ExpectMessage(DialogKind::MessageDlg, "Pronulovat pořizovací cenu ?", mrYes, mtConfirmation, mbYes | mbNo);
  dialogs.ExpectModal("TFKURZ", [](TForm& form) {
    auto& k = static_cast<TFKURZ&>(form);
    QTest::mouseClick(k.SpeedButton2->Button(), Qt::LeftButton);
  });
  Choose("ComboBox2", 2);
  EXPECT_EQ(C<TEdit>("Edit2").Text(), "");
  EXPECT_TRUE(AllUncomputable());
  EXPECT_TRUE(dialogs.AllMet());
}

TEST_F(InputTypingTest, TaskSwitchOffersTheVariantsToATaskWithoutAny) {
  ScriptedDialogs dialogs;
  Start();
  FillFirstAlternative();
  dialogs.ExpectMessage(DialogKind::MessageDlg, "Převzít data variant ?", mrYes, mtConfirmation, mbYes | mbNo);
  Choose("ComboBox22", TASK_OL);
  EXPECT_EQ(C<TEdit>("Edit13").Text(), "36");
  EXPECT_EQ(C<TStringGrid>("StringGrid1").Cells(0, 0), "Akontace");
  EXPECT_NE(Cell(0, 0, 0), "Nepočitatelné");
  Choose("ComboBox22", TASK_FL);  // both tasks hold variants: no question
  EXPECT_EQ(C<TStringGrid>("StringGrid1").Cells(0, 0), "Nultá splátka");
  EXPECT_TRUE(dialogs.AllMet());
}

TEST_F(InputTypingTest, AResidualNotBelowTheFinancedValueShowsOneBoxPerKeystroke) {
  Start();
  {
    ScriptedDialogs setup;
    Choose("ComboBox40", 1);  // VAT spread: the selling price is the residual
    FillFirstAlternative();
    Type("Edit27", "50000");
  }
  const char* const failure = "CAnul - financovaná hodnota je menší než zůstatková hodnota";
  ScriptedDialogs dialogs;
  // Each key recomputes on its change (twice) and again on its release; a down
  // payment of 60 % finances 40 000, below the residual, and shows its box once.
  dialogs.ExpectMessage(DialogKind::MessageBox, failure, IDOK);
  Type("Edit15", "60");
  EXPECT_TRUE(dialogs.AllMet());
  EXPECT_EQ(Cell(0, 0, 0), "Nepočitatelné");
  EXPECT_EQ(Cell(0, 0, 5), "");
  // 6 % computes again; 65 % is the next action that fails: its box again, once.
  QLineEdit* down = C<TEdit>("Edit15").LineEdit();
  QTest::keyClick(down, Qt::Key_Backspace);
  EXPECT_NE(Cell(0, 0, 0), "Nepočitatelné");
  dialogs.ExpectMessage(DialogKind::MessageBox, failure, IDOK);
  QTest::keyClicks(down, "5");
  EXPECT_TRUE(dialogs.AllMet());
  EXPECT_EQ(Cell(0, 0, 0), "Nepočitatelné");
}

// The boxes that one key or click brings up with the message.
int BoxesWith(const ScriptedDialogs& dialogs, size_t from, const char* message) {
  int boxes = 0;
  for (size_t i = from; i < dialogs.Seen().size(); ++i) boxes += dialogs.Seen()[i].contains(message) ? 1 : 0;
  return boxes;
}

// Five alternatives that fail alike, each at its own base rate: one box per
// key. The VAT spread makes the selling price 450 000 the residual, and
// 500 000 less 10 % finances no more than that.
TEST_F(InputTypingTest, AlternativesFailingAlikeAtTheirOwnRatesShowOneBoxPerKey) {
  Start();
  const char* const failure = "CAnul - financovaná hodnota je menší než zůstatková hodnota";
  ScriptedDialogs dialogs;
  dialogs.AllowAnyMessage(true);
  Choose("ComboBox40", 1);
  Type("Edit2", "500000");
  Type("Edit13", "36");
  Type("Edit27", "450000");
  for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
    Type(("Edit" + std::to_string(15 + a)).c_str(), "10");
    Type(("Edit" + std::to_string(20 + a)).c_str(), QString::number(5 + a));
  }
  ASSERT_EQ(Cell(0, 4, 0), "Nepočitatelné");
  QLineEdit* insurance = ClickInto("Edit11");
  for (QChar key : QString("1200")) {
    const size_t before = dialogs.Seen().size();
    QTest::keyClicks(insurance, QString(key));
    EXPECT_EQ(BoxesWith(dialogs, before, failure), 1) << "key " << key.toLatin1();
  }
}

// A fill by step from 90 % in steps of 5 reaches 100, 105 and 110 %: the
// three are refused at one click, with one box.
TEST_F(InputTypingTest, AFillByStepRefusingSeveralDownPaymentsShowsOneBox) {
  Start();
  ScriptedDialogs dialogs;
  dialogs.AllowAnyMessage(true);
  FillFirstAlternative();
  Type("Edit15", "90");
  ASSERT_EQ(C<TEdit>("Edit37").Text(), "5");
  const size_t before = dialogs.Seen().size();
  Click("SpeedButton17");
  EXPECT_EQ(BoxesWith(dialogs, before, "Procento musí menší než 100"), 1);
  EXPECT_EQ(C<TEdit>("Edit16").Text(), "95,00");
  for (const char* refused : {"Edit17", "Edit18", "Edit19"}) EXPECT_EQ(C<TEdit>(refused).Text(), "") << refused;
}

TEST_F(InputTypingTest, LeavingAnEditShowsItInItsFormat) {
  ScriptedDialogs dialogs;
  TForm1& f = Start();
  struct Case {
    const char* edit;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{"Edit2", "1234567,4", "1 234 567"}, {"Edit20", "4,5", "4,50"}, {"Edit7", "1,5", "1,50"}};
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.Widget()));
  // The user clicks into the edit and leaves it with the tab key.
  for (const Case& c : cases) {
    TypeAndLeave(c.edit, c.typed);
    EXPECT_EQ(C<TEdit>(c.edit).Text(), c.shown) << c.edit;
    ClickInto(c.edit);
    Leave(c.edit);  // unchanged since entry: left as it is
    EXPECT_EQ(C<TEdit>(c.edit).Text(), c.shown) << c.edit;
  }
}

TEST_F(InputTypingTest, SelectedFiguresAreTypedOver) {
  ScriptedDialogs dialogs;
  TForm1& f = Start();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.Widget()));
  FillFirstAlternative();
  struct Case {
    const char* edit;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* typed;
    const char* shown;
    const char* financed;
  };
  // Financed = price x (1 - down payment): 200 000 x 0,9 = 180 000;
  // 200 000 x 0,8 = 160 000; 50 000 x 0,8 = 40 000.
  const Case cases[] = {{"Edit2", Qt::Key_Home, Qt::ShiftModifier, "200000", "200 000", "180 000,00"},
                        {"Edit15", Qt::Key_A, Qt::ControlModifier, "20", "20,00", "160 000,00"},
                        {"Edit2", Qt::Key_A, Qt::ControlModifier, "50000", "50 000", "40 000,00"}};
  for (const Case& c : cases) {
    TEdit& e = C<TEdit>(c.edit);
    BringIntoView(e);
    QTest::mouseClick(e.LineEdit(), Qt::LeftButton);
    QTest::keyClick(e.LineEdit(), Qt::Key_End);
    QTest::keyClick(e.LineEdit(), c.key, c.modifiers);
    ASSERT_EQ(e.LineEdit()->selectedText(), e.Text()) << c.edit;
    QTest::keyClicks(e.LineEdit(), c.typed);
    QTest::keyClick(e.LineEdit(), Qt::Key_Tab);
    // Six digits group with a leading blank, as the filter always has.
    EXPECT_EQ(e.Text().trimmed(), c.shown) << c.edit;
    EXPECT_EQ(Cell(0, 0, 3), c.financed) << c.edit;
  }
}

// Keys as the user presses them in the focused edit: digits and marks as
// they are, {Home}, {End}, {Left}, {Right}, {Del}, {BS}, {Shift+Right} and
// {Shift+Left} (one character more selected), {Shift+Home} and {Ctrl+A}
// between braces.
void PressKeys(QLineEdit* line, const QString& keys) {
  struct Named {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Named named[] = {{"Home", Qt::Key_Home, {}},          {"End", Qt::Key_End, {}},
                         {"Left", Qt::Key_Left, {}},          {"Right", Qt::Key_Right, {}},
                         {"Del", Qt::Key_Delete, {}},         {"BS", Qt::Key_Backspace, {}},
                         {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier},
                         {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier},
                         {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier},
                         {"Ctrl+A", Qt::Key_A, Qt::ControlModifier}};
  for (int i = 0; i < keys.size(); ++i) {
    if (keys[i] != QChar('{')) {
      QTest::keyClicks(line, QString(keys[i]));
      continue;
    }
    const int close = int(keys.indexOf(QChar('}'), i));
    const QString name = keys.mid(i + 1, close - i - 1);
    bool known = false;
    for (const Named& n : named)
      if (name == n.name) QTest::keyClick(line, n.key, n.modifiers), known = true;
    ASSERT_TRUE(known) << name.toStdString();
    i = close;
  }
}

// Whatever the caret did on the way, the edit holds the digits the keys
// spelled, in their order; only digits beyond what the edit takes are cut.
TEST_F(InputTypingTest, TheDigitsAreTheOnesTheKeysSpelledInTheirOrder) {
  ScriptedDialogs dialogs;
  Start();
  struct Case {
    const char* edit;
    const char* keys;
    const char* shown;  // worked by hand from the keys, grouped by three
    bool refused = false;  // with the message for digits beyond fifteen
  };
  const Case cases[] = {
      // Home, then 9 and 8 in front: 98 before 12345678.
      {"Edit2", "12345678{Home}98", "9 812 345 678"},
      // Delete at Home takes the leading blank only; 98 goes in front.
      {"Edit2", "123456{Home}{Del}98", "98 123 456"},
      {"Edit2", "123456{Home}{Del}{Del}98", "9 823 456"},  // the second Delete takes the 1
      // Two to the left of the end, past no blank: 5 between 2 and 3.
      {"Edit2", "1234{Left}{Left}5", "12 534"},
      // Backspace behind the blank takes the blank, which comes back; 9 after the 1.
      {"Edit2", "1234567{Home}{Right}{Right}{BS}9", "19 234 567"},
      // Backspace behind the 2 takes it; 9 in its place.
      {"Edit2", "1234567{Home}{Right}{Right}{Right}{BS}9", "1 934 567"},
      {"Edit2", "12345{End}{Del}{Home}{Del}7", "72 345"},
      // The leading blank and the 1 and 2 selected and typed over by 9.
      {"Edit2", "123456{Home}{Shift+Right}{Shift+Right}{Shift+Right}9", "93 456"},
      // A mark after the first digit: 1,234 keeps two decimals, then the 5 goes after the mark.
      {"Edit2", "1234{Home}{Right},5", "1,52"},
      {"Edit2", "12,5{Home}98", "9 812,5"},
      {"Edit2", "12,5{Left}{Left}{BS}3", "13,5"},
      // All selected back to the start: the mark typed over it leads and is
      // dropped, the 9 is all that is left.
      {"Edit2", "12,50{Shift+Home},9", "9"},
      // A sign stays in front; 5 after it.
      {"Edit2", "+1234{Home}{Right}5", "+51 234"},
      // A sixteenth digit in front is the one refused.
      {"Edit2", "123456789012345{Home}9", "123 456 789 012 345", true},
      // Fifteen nines, and a 1 typed among them: the 1 is refused, not a nine.
      {"Edit2", "999999999999999{Left}{Left}{Left}{Left}{Left}1", "999 999 999 999 999", true},
      // A digit in front of leading noughts would make them significant: that
      // one digit is refused, and none at the end goes with it.
      {"Edit2", "0924122868459053{Home}1", "0 924 122 868 459 053", true},
      {"Edit2", "000123368108050692,{Home}6", "000 123 368 108 050 692,", true},
      {"Edit15", "5{Home}1", "15"},
      {"Edit15", "12,5{Home}{Del}9", "92,5"},
      {"Edit13", "6{Home}3", "36"},
      {"Edit13", "12{Home}{Del}3", "32"},
      // A whole count has no mark: the dot or comma typed is dropped and the
      // next digit takes its place, after the sign and before the nought.
      {"Edit13", "0{Home}+.2", "+20"},
      {"Edit13", "0{Home}+,2", "+20"},
      // 1, the dropped dot, then 1 before the 5: 115 (under the limit of 120).
      {"Edit13", "15{Left}.1", "115"},
      // A field with decimals keeps the mark where it was typed.
      {"Edit15", "25{Left}.1", "2,15"},
      {"Edit15", "0{Home}+.2", "+,20"},
  };
  for (const Case& c : cases) {
    if (c.refused)
      dialogs.ExpectMessage(DialogKind::ShowMessage,
                            "Chyba numerického řetězce\nČÍSLO MÁ PŘÍLIŠ MNOHO ČÍSLIC !\nČíslo smí mít nejvýše 15 "
                            "platných číslic, jinak by se jeho hodnota změnila",
                            mrOk);
    Type(c.edit, "");
    PressKeys(ClickInto(c.edit), String::fromUtf8(c.keys));
    EXPECT_EQ(C<TEdit>(c.edit).Text().trimmed().toStdString(), c.shown) << c.keys;
    EXPECT_TRUE(dialogs.AllMet()) << c.keys;
  }
  // The prices derived from the price follow the typed one: 98 123 456 x 1,21.
  Type("Edit2", "");
  PressKeys(ClickInto("Edit2"), "123456{Home}{Del}98");
  EXPECT_EQ(C<TEdit>("Edit3").Text().toStdString(), "118 729 381,76");
}

// The VAT paid at once goes with an instalment there is. Financial leasing
// of 1 000 000, 10 % down (F = 900 000), 2 quarterly instalments in advance
// at 6 % (i = 0,015), insurance 12 000 a year (3 000 a quarter), the VAT
// deferred at 5 %. Worked apart from the program (python3):
//   A = F i / ((1 + i)(1 - (1 + i)^-2)) = 453 349,875622, interest 2 A - F
//   = 6 699,751244; the lease term 36 months is 12 quarters, all insured:
//   lease price F + 6 699,751244 + 100 000 + 12 x 3 000 + buy-out 1
//   = 1 042 700,751244, its VAT 218 967,157761;
//   instalment 2 falls due one quarter after the handover: interest
//   90 / 360 x 218 967,157761 x 0,05 = 2 737,089472, VAT total
//   (1 042 700,751244 + 2 737,089472) x 0,21 = 219 541,946550; the VAT
//   instalment pays it, the interest, A and the premium: 678 628,911644.
TEST_F(InputTypingTest, TheVatInstalmentIsOneOfTheInstalments) {
  ScriptedDialogs dialogs;
  Start();
  Choose("ComboBox40", 0);  // VAT at once
  Type("Edit2", "1000000");
  Type("Edit11", "12000");
  Choose("ComboBox17", 1);  // quarterly
  Choose("ComboBox16", 1);  // in advance
  Type("Edit13", "2");
  Type("Edit15", "10");
  Type("Edit20", "6");
  Type("Edit54", "3");
  EXPECT_EQ(C<TEdit>("Edit54").Text(), "2");
  Type("Edit94", "5");
  bool found = false;
  for (const Row& row : Column(0, 0))
    if (row.label.rfind("Splátka č.", 0) == 0) {
      found = true;
      EXPECT_EQ(row.label, "Splátka č. 2 s celkovým DPH ");  // the label ends in a blank
      EXPECT_EQ(row.value, "678 628,91");
    }
  EXPECT_TRUE(found) << "no row of the VAT instalment";

  // The period's own limit still holds where there are more instalments; a
  // count lowered under the VAT instalment takes it down with it.
  struct Case {
    const char *count, *typed, *held;
  };
  for (const Case& c : {Case{"12", "5", "3"}, Case{"12", "3", "3"}, Case{"1", "3", "1"}}) {
    Type("Edit13", c.count);
    Type("Edit54", c.typed);
    EXPECT_EQ(C<TEdit>("Edit54").Text(), c.held) << c.count << " " << c.typed;
  }
  Type("Edit13", "2");
  Type("Edit54", "2");
  Type("Edit13", "1");
  EXPECT_EQ(C<TEdit>("Edit54").Text(), "1");

  // The row names the instalment by its number, however the user wrote it.
  Type("Edit13", "2");
  for (const char* typed : {"02", "002", "2"}) {
    Type("Edit54", typed);
    std::vector<std::string> labels;
    for (const Row& row : Column(0, 0))
      if (row.label.rfind("Splátka č.", 0) == 0) labels.push_back(row.label);
    EXPECT_EQ(labels, std::vector<std::string>{"Splátka č. 2 s celkovým DPH "}) << typed;
  }
}

}  // namespace
