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
  Global.KurzText = "stale";
  dialogs.ExpectModal("TFKURZ", [&](TForm& form) {
    auto& k = static_cast<TFKURZ&>(form);
    // Direction 1: 1 EUR = rate CZK.
    EXPECT_EQ(k.Label3->Caption(), "EUR");
    EXPECT_EQ(k.Edit1->Text(), "27,500");
    QTest::mouseClick(k.SpeedButton1->Button(), Qt::LeftButton);
    EXPECT_EQ(k.Label3->Caption(), "CZK");
    EXPECT_EQ(k.Label4->Caption(), "EUR");
    QTest::keyClick(k.Widget(), Qt::Key_Escape);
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

}  // namespace
