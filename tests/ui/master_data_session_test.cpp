// The VAT list of the master data edited through "Parametry" while a deal
// is open: each box keeps the rate it had chosen, wherever the list now
// holds it; a rate taken away is named and computes nothing.
//
// The deal: financial leasing, 900 000 CZK without VAT, 20 % zero
// instalment, 36 monthly instalments at 0 %, VAT at once, "DPH ve splátce č."
// 0, selling price 1 CZK. "Celkové DPH" is the instalment VAT rate of
// zero instalment + financed value + selling price = 180 000 + 720 000 + 1:
//   21 %: 189 000,21; 12 %: 108 000,12.
// The price with VAT: 900 000 x 1,21 = 1 089 000,00; x 1,12 = 1 008 000,00.
#include "engine_fixture.h"

#include "model/iniset.h"

#include <QAbstractScrollArea>
#include <QTest>

#include <functional>

namespace {

constexpr int kVatList = 2;          // the editor's record kind of the VAT rates
constexpr int kDeleteButton = 11;    // its sheet's "Vymazat zvolenou položku"
constexpr int kMoveUpButton = 12;    // "Přesun označené položky nahoru"
const char* const kTotalVat = "Celkové DPH";

class MasterDataSessionTest : public EngineTest {
 protected:
  // Any message not expected fails the test.
  ScriptedDialogs dialogs_;

  void SetUp() override {
    StartOnScreen();
    Type("Edit2", "900000");
    Type("Edit13", "36");
    Type("Edit15", "20");
    Type("Edit20", "0");
  }

  // "Parametry", the sheet "Daň z přidané hodnoty", the edits, "Uložit
  // provedené změny"; then the warning, when one is expected.
  void EditVatList(const std::function<void(TFINI&)>& edits, const char* warning = nullptr) {
    dialogs_.ExpectModal("TFINI", [&](TForm& form) {
      auto& editor = static_cast<TFINI&>(form);
      ClickAt(editor.PageControl1->Widget(), editor.PageControl1->TabRect(1).center());
      ASSERT_EQ(editor.PageControl1->ActivePage()->Caption(), "Daň z přidané hodnoty");
      edits(editor);
      QTest::mouseClick(editor.SpeedButton78->Button(), Qt::LeftButton);
    });
    if (warning) dialogs_.ExpectMessage(DialogKind::MessageDlg, warning, mrOk, mtWarning, mbOK);
    Click("SpeedButton40");
    ASSERT_TRUE(dialogs_.AllMet());
  }
  // A click on the row's first cell, then on the sheet's button.
  static void OnRow(TFINI& editor, int row, int button) {
    TStringGrid* grid = editor.Grid(kVatList);
    QWidget* viewport = static_cast<QAbstractScrollArea*>(grid->Widget())->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, grid->CellRect(0, row).center());
    ASSERT_EQ(grid->Row(), row);
    QTest::mouseClick(editor.SheetButton(button)->Button(), Qt::LeftButton);
  }

  std::string Figure(const char* label) {
    for (const Row& row : Column(0, 0))
      if (row.label == label) return row.value;
    return "no row " + std::string(label);
  }
  // Variants 2 and 3 show variant 1's instalment VAT in their disabled boxes.
  void ExpectChoices(const char* vatOfPrice, const char* vatOfInstalments, const char* after) {
    EXPECT_EQ(C<TComboBox>("ComboBox4").Text(), vatOfPrice) << after;
    for (const char* box : {"ComboBox15", "ComboBox19", "ComboBox24"})
      EXPECT_EQ(C<TComboBox>(box).Text().toStdString(), vatOfInstalments) << after << " " << box;
  }
};

TEST_F(MasterDataSessionTest, TheDealKeepsItsRatesWhereverTheEditedListHoldsThem) {
  ASSERT_EQ(Figure(kTotalVat), "189 000,21");
  const struct {
    int row, button;
    const char* after;
  } edits[] = {
      {3, kMoveUpButton, "\"Základní sazba\" moved above \"Snížená sazba\""},
      {3, kDeleteButton, "\"Snížená sazba\" deleted"},
  };
  for (const auto& edit : edits) {
    EditVatList([&](TFINI& editor) { OnRow(editor, edit.row, edit.button); });
    ExpectChoices("Základní sazba", "Základní sazba", edit.after);
    EXPECT_EQ(C<TComboBox>("ComboBox9").Text(), "Bez daně") << edit.after;
    EXPECT_EQ(C<TEdit>("Edit3").Text(), "1 089 000,00") << edit.after;
    EXPECT_EQ(Figure(kTotalVat), "189 000,21") << edit.after;
  }
}

// Operating leasing, visited and left with its start-up rates, keeps them
// in its records while financial leasing is shown: they follow the list too.
TEST_F(MasterDataSessionTest, ATaskNotShownKeepsItsRatesByTheirTextToo) {
  dialogs_.ExpectMessage(DialogKind::MessageDlg, "Převzít data variant ?", mrNo, mtConfirmation, mbYes | mbNo);
  Choose("ComboBox22", TASK_OL);
  ExpectChoices("Základní sazba", "Základní sazba", "operating leasing");
  Choose("ComboBox22", TASK_FL);
  EditVatList([](TFINI& editor) { OnRow(editor, 3, kMoveUpButton); });
  dialogs_.ExpectMessage(DialogKind::MessageDlg, "Převzít data variant ?", mrNo, mtConfirmation, mbYes | mbNo);
  Choose("ComboBox22", TASK_OL);
  ASSERT_TRUE(dialogs_.AllMet());
  ExpectChoices("Základní sazba", "Základní sazba", "back in operating leasing");
  EXPECT_EQ(C<TComboBox>("ComboBox8").Text(), "Základní sazba");
  EXPECT_EQ(C<TComboBox>("ComboBox9").Text(), "Bez daně");
}

TEST_F(MasterDataSessionTest, ARateDeletedUnderTheDealIsNamedAndComputesNothingUntilChosen) {
  EditVatList([](TFINI& editor) { OnRow(editor, 3, kDeleteButton); },
              "Zvolené položky byly z kmenových dat odstraněny, zvolte je znovu !\n\n"
              "DPH : Základní sazba\nDPH poplatku : Základní sazba\nDPH splátek : Základní sazba\n"
              "DPH prodejní cena : Základní sazba");
  ExpectChoices("", "", "\"Základní sazba\" deleted");
  EXPECT_EQ(Cell(0, 0, 0), "Nepočitatelné");
  // The user chooses the reduced rate for the price and the instalments.
  Choose("ComboBox4", 1);
  Choose("ComboBox15", 1);
  ExpectChoices("Snížená sazba", "Snížená sazba", "chosen again");
  EXPECT_EQ(C<TEdit>("Edit3").Text(), "1 008 000,00");
  EXPECT_EQ(Figure(kTotalVat), "108 000,12");
}

}  // namespace
