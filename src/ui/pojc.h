// The insurance calculator: a yearly premium from an insurance amount and a
// surcharge, or from a rate of a premium base with an age coefficient and a
// supplementary insurance. It talks to the main window only through the
// InsCalc members of Global: the opener's price, currencies and VAT rate in;
// the dialog's own inputs (stored whenever it closes), the premium text and
// the result code (3 accepted, 2 cancelled) out.
#pragma once

#include "platform/gui/component.h"
#include "platform/gui/forms.h"

class TComboBox;
class TEdit;
class TLabel;
class TPanel;
class TSpeedButton;
class TToolBar;

enum INSCALCMODE : int { INSCALCMODE_AMOUNT = 0, INSCALCMODE_RATE = 1 };

// The codes the calculator leaves in Global.InsCalcResult.
enum : int { INSCALC_ACCEPTED = 3, INSCALC_CANCELLED = 2 };

class TPOJ : public TForm {
 public:
  TPOJ(TComponent* owner, int mode);
  String ClassName() const override { return "TPOJ"; }

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void OnClick(TObject* Sender);
  void OnKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void OnCloseUp(TObject* Sender);

  void SetupAmountMode();
  void SetupRateMode();
  void Recompute();
  void ComputeAmountMode();
  void ComputeRateMode();
  double AgeCoefficient();

  TToolBar* ToolBar1;
  TSpeedButton* SpeedButton2;
  TSpeedButton* SpeedButton1;
  TPanel* Panel5;
  TLabel* Label27;
  TEdit* Edit1;
  TLabel* Label1;
  TPanel* Panel2;
  TLabel* Label12;
  TEdit* Edit8;
  TLabel* Label13;
  TLabel* Label8;
  TLabel* Label14;
  TLabel* Label2;
  TEdit* Edit9;
  TLabel* Label3;
  TPanel* Panel3;
  TLabel* Label4;
  TComboBox* ComboBox3;
  TComboBox* ComboBox1;
  TEdit* Edit2;
  TLabel* Label17;
  TLabel* Label15;
  TEdit* Edit10;
  TLabel* Label7;
  TEdit* Edit4;
  TComboBox* ComboBox2;
  TLabel* Label9;
  TEdit* Edit5;
  TLabel* Label6;
  TEdit* Edit3;
  TLabel* Label10;
  TEdit* Edit6;
  TLabel* Label16;
  TLabel* Label11;
  TEdit* Edit7;
  TLabel* Label5;
  TSpeedButton* SpeedButton3;

  int Mode = INSCALCMODE_AMOUNT;
  int RatePanelShown = 0;
  double Price = 0.0;
  double ConvertedPrice = 0.0;
  double VatRate = 0.0;
  int BaseChoice = 0;
  int VatChoice = 0;
  double Base = 0.0;
  double Extra = 0.0;
  String Direction;
  String HelpPath;

 private:
  void ConvertPrice(double rate);
  void StackPanels();
};

extern TPOJ* POJ;
