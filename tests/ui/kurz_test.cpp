// The exchange-rate dialog: its direction, its typing filter and its only
// way out.
#include "engine_fixture.h"

#include "ui/kurz.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

using KurzTest = EngineTest;

TEST_F(KurzTest, OnlyAnAcceptedRateLeavesTheDialog) {
  UseParamFile();
  TForm1& f = Start();
  ScriptedDialogs dialogs;
  // A purchase in EUR repaid in CZK: the choice asks for the rate at once.
  dialogs.ExpectModal("TFKURZ", [](TForm& form) {
    auto& k = static_cast<TFKURZ&>(form);
    k.Edit1->LineEdit()->clear();
    QTest::keyClicks(k.Edit1->LineEdit(), "27,5");
    QTest::mouseClick(k.SpeedButton2->Button(), Qt::LeftButton);
  });
  Choose("ComboBox2", 1);
  ASSERT_TRUE(dialogs.AllMet());
  EXPECT_EQ(C<TPanel>("Panel29").Caption(), "1 EUR = 27,5 CZK");
  dialogs.ExpectModal("TFKURZ", [&](TForm& form) {
    auto& k = static_cast<TFKURZ&>(form);
    // Direction 1: 1 EUR = rate CZK.
    EXPECT_EQ(k.Label3->Caption(), "EUR");
    EXPECT_EQ(k.Edit1->Text(), "27,500");
    QTest::mouseClick(k.SpeedButton1->Button(), Qt::LeftButton);
    EXPECT_EQ(k.Label3->Caption(), "CZK");
    EXPECT_EQ(k.Label4->Caption(), "EUR");
    // The title bar offers no way out.
    k.Close();
    EXPECT_TRUE(k.Widget()->isVisible());
    k.Edit1->LineEdit()->clear();
    dialogs.ExpectMessage(DialogKind::MessageDlg, "Je nutno zadat kurz !", mrOk, mtWarning, mbOK);
    QTest::mouseClick(k.SpeedButton2->Button(), Qt::LeftButton);
    EXPECT_TRUE(k.Widget()->isVisible());
    QTest::keyClicks(k.Edit1->LineEdit(), "1234,5");
    EXPECT_EQ(k.Edit1->Text(), "1 234,5");
    QTest::mouseClick(k.SpeedButton2->Button(), Qt::LeftButton);
  });
  Click("SpeedButton6");
  EXPECT_EQ(Global.KurzText, "1 234,5");
  EXPECT_EQ(f.RateDirection, 0);
  EXPECT_EQ(C<TPanel>("Panel29").Caption(), "1 CZK = 1 234,5 EUR");
  EXPECT_TRUE(dialogs.AllMet());
}

// The keyboard leaves the dialog as the mouse does: Enter in the rate accepts
// it (or warns of an empty one), Esc leaves the rate and its direction as
// they were.
TEST_F(KurzTest, EnterAcceptsTheRateAndEscLeavesItAsItWas) {
  UseParamFile();
  TForm1& f = Start();
  ScriptedDialogs dialogs;
  Type("Edit2", "100000");
  auto typeRate = [](TFKURZ& k, const QString& rate) {
    QLineEdit* edit = k.Edit1->LineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(edit->hasFocus());
    edit->selectAll();
    if (rate.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, rate);
  };
  // Repaid in EUR: one euro for 25 crowns, accepted with Enter.
  dialogs.ExpectModal("TFKURZ", [&](TForm& form) {
    auto& k = static_cast<TFKURZ&>(form);
    typeRate(k, "");
    dialogs.ExpectMessage(DialogKind::MessageDlg, "Je nutno zadat kurz !", mrOk, mtWarning, mbOK);
    QTest::keyClick(k.Edit1->LineEdit(), Qt::Key_Return);
    EXPECT_TRUE(k.Widget()->isVisible());
    typeRate(k, "25");
    QTest::keyClick(k.Edit1->LineEdit(), Qt::Key_Return);
    EXPECT_FALSE(k.Widget()->isVisible());
  });
  Choose("ComboBox3", 1);
  ASSERT_TRUE(dialogs.AllMet());
  EXPECT_EQ(C<TPanel>("Panel29").Caption(), "1 EUR = 25 CZK");
  EXPECT_EQ(f.RateDirection, 0);
  EXPECT_EQ(C<TEdit>("Edit4").Text(), "4 000,00");  // 100 000 / 25

  // Swapped and retyped, then Esc: nothing of it stays.
  dialogs.ExpectModal("TFKURZ", [&](TForm& form) {
    auto& k = static_cast<TFKURZ&>(form);
    QTest::mouseClick(k.SpeedButton1->Button(), Qt::LeftButton);
    typeRate(k, "30");
    QTest::keyClick(k.Edit1->LineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(k.Widget()->isVisible());
  });
  Click("SpeedButton6");
  EXPECT_TRUE(dialogs.AllMet());
  EXPECT_EQ(C<TPanel>("Panel29").Caption(), "1 EUR = 25 CZK");
  EXPECT_EQ(f.RateDirection, 0);
  EXPECT_EQ(C<TEdit>("Edit4").Text(), "4 000,00");
}

}  // namespace
