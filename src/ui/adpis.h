// The depreciation dialog of operating leasing: the tax depreciation of the
// asset by calendar year from the handover to the end of the repayments, and
// the residual value at the end, which the caller may take as the selling
// price. The result travels through Global.DepreciationResidual: the residual
// when it is taken over, -1.0 otherwise.
#pragma once

#include "platform/gui/forms.h"

class TDateTimePicker;
class TLabel;
class TSpeedButton;
class TStringGrid;
class TTimer;
class TToolBar;

class TForm2 : public TForm {
 public:
  // group is the item index of the depreciation-group box; the dialog shows
  // its number, the index + 1.
  TForm2(TComponent* owner, double price, int group, const String& handoverText, const String& endText,
         double firstYearRate, double furtherYearRate);
  String ClassName() const override { return "TForm2"; }

  void FormShow(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void DateTimePicker1CloseUp(TObject* Sender);

  // Rebuilds the table and the residual value from the price, the rates and
  // the two dates.
  void ComputeTable();
  void SplitDates();

  TToolBar* ToolBar1;
  TSpeedButton* SpeedButton2;
  TSpeedButton* SpeedButton1;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label5;
  TLabel* Label6;
  TLabel* Label3;
  TLabel* Label4;
  TLabel* Label7;
  TLabel* Label9;
  TLabel* Label8;
  TDateTimePicker* DateTimePicker1;
  TStringGrid* StringGrid1;
  TTimer* Timer1;

  double Price = 0.0;
  int GroupNumber = 0;
  String HandoverText;
  String EndText;
  int StartMonth = 0;
  int StartYear = 0;
  int EndMonth = 0;
  int EndDay = 0;
  int EndYear = 0;
  double FirstYearRate = 0.0;
  double FurtherYearRate = 0.0;
  double Residual = 0.0;
  int YearSpan = 0;
  int FirstYearMonths = 0;
  int LastYearMonths = 0;
  int FullLastYear = 0;

 private:
  void ShowRow(int row, int year, int months, double rate, double depreciation, double residual);
};

extern TForm2* Form2;
