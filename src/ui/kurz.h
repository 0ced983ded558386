// The exchange-rate dialog "Kurz měn": the rate between the purchase and the
// repayment currency and its direction. It trades its data with the main
// window through Global (KurzFrom, KurzTo, KurzRate, KurzSwap, KurzText).
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/forms.h"

class TFKURZ : public TForm {
 public:
  explicit TFKURZ(TComponent* owner);
  String ClassName() const override { return "TFKURZ"; }

  void FormShow(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void Edit1KeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);

  TToolBar* ToolBar1 = nullptr;
  TSpeedButton* SpeedButton2 = nullptr;  // "Akceptovat"
  TSpeedButton* SpeedButton1 = nullptr;  // swaps the currencies
  TLabel* Label1 = nullptr;              // "Kurz"
  TLabel* Label2 = nullptr;              // "1"
  TLabel* Label3 = nullptr;              // the first currency
  TLabel* Label5 = nullptr;              // " = "
  TEdit* Edit1 = nullptr;                // the rate
  TLabel* Label4 = nullptr;              // the second currency

 private:
  void ShowCurrencies();
  bool accepted_ = false;
  int openingSwap_ = 0;  // the direction the dialog was opened with
};

extern TFKURZ* FKURZ;
