// The VAT-deferral detail of one financial-leasing alternative: how the
// instalment that carries the whole VAT is made up. It only displays the
// figures the main window left in Global.VatDeferral.
#pragma once

#include "platform/gui/forms.h"

class TLabel;
class TLabeledEdit;
class TPanel;
class TSpeedButton;
class TToolBar;

class TForm3 : public TForm {
 public:
  explicit TForm3(TComponent* owner);
  String ClassName() const override { return "TForm3"; }

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void SpeedButton2Click(TObject* Sender);

  TToolBar* ToolBar1;
  TSpeedButton* SpeedButton2;
  TPanel* Panel1;
  TLabeledEdit* LabeledEdit1;
  TLabeledEdit* LabeledEdit2;
  TLabeledEdit* LabeledEdit3;
  TLabeledEdit* LabeledEdit4;
  TLabeledEdit* LabeledEdit5;
  TLabeledEdit* LabeledEdit6;
  TLabeledEdit* LabeledEdit7;
  TLabeledEdit* LabeledEdit8;
  TLabeledEdit* LabeledEdit9;
  TLabeledEdit* LabeledEdit10;
  TLabeledEdit* LabeledEdit11;
  TLabeledEdit* LabeledEdit12;
  TLabeledEdit* LabeledEdit13;
  TLabeledEdit* LabeledEdit14;
  TLabeledEdit* LabeledEdit15;
  TLabeledEdit* LabeledEdit16;
  TLabeledEdit* LabeledEdit17;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  TLabel* Label5;
  TLabel* Label6;
  TLabel* Label7;
  TLabel* Label8;
  TLabel* Label9;

 private:
  void PlaceColumnCaptions();
};

extern TForm3* Form3;
