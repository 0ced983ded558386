#include "ui/adpis.h"

#include "model/glob.h"
#include "platform/gui/controls.h"
#include "platform/gui/grids.h"
#include "util/convf.h"
#include "util/dtfce.h"

#include <algorithm>

TForm2* Form2 = nullptr;

namespace {

const char* const kHeaders[] = {"Rok", "Měsíců", "Procenta odpisu", "Roční odpis", "Zůstatková hodnota"};

String Amount(double value) { return FormatNumber("%.2lf", 1, value); }
String Whole(int value) { return FormatNumber("%.0f", 0, value); }

}  // namespace

TForm2::TForm2(TComponent* owner, double price, int group, const String& handoverText, const String& endText,
               double firstYearRate, double furtherYearRate)
    : TForm(owner),
      Price(price),
      GroupNumber(group + 1),
      HandoverText(handoverText),
      EndText(endText),
      FirstYearRate(firstYearRate),
      FurtherYearRate(furtherYearRate) {
  Global.DepreciationResidual = -1.0;

  SetName("Form2");
  SetCaption("Odpisy");
  SetClientSize(560, 400);
  SetBorderStyle(bsDialog);
  SetPosition(poMainFormCenter);

  ToolBar1 = new TToolBar(this);
  ToolBar1->SetName("ToolBar1");
  ToolBar1->SetParent(this);
  ToolBar1->SetBounds(0, 0, 560, 30);
  auto toolButton = [this](const char* name, const char* caption, int width) {
    auto* b = new TSpeedButton(this);
    b->SetName(name);
    b->SetParent(ToolBar1);
    b->SetBounds(0, 0, width, 28);
    b->SetCaption(caption);
    return b;
  };
  SpeedButton2 = toolButton("SpeedButton2", "Konec", 70);
  SpeedButton1 = toolButton("SpeedButton1", "Převzít zůstatkovou hodnotu", 200);
  ToolBar1->Arrange(2);

  // Caption and value side by side, in two columns.
  auto label = [this](TLabel*& l, const char* name, const char* caption, int left, int top, int width) {
    l = new TLabel(this);
    l->SetName(name);
    l->SetParent(this);
    l->SetBounds(left, top, width, 18);
    l->SetCaption(caption);
  };
  label(Label1, "Label1", "Vstupní cena :", 12, 42, 130);
  label(Label2, "Label2", "", 145, 42, 120);
  label(Label5, "Label5", "Odpisová skupina :", 12, 64, 130);
  label(Label6, "Label6", "", 145, 64, 120);
  label(Label3, "Label3", "Zůstatková hodnota :", 12, 86, 130);
  label(Label4, "Label4", "", 145, 86, 120);
  label(Label7, "Label7", "Datum předání :", 290, 42, 160);
  label(Label9, "Label9", "", 455, 42, 95);
  label(Label8, "Label8", "Datum ukončení splátek :", 290, 68, 160);
  for (TLabel* value : {Label2, Label6, Label4, Label9}) value->SetFontBold(true);

  DateTimePicker1 = new TDateTimePicker(this);
  DateTimePicker1->SetName("DateTimePicker1");
  DateTimePicker1->SetParent(this);
  DateTimePicker1->SetBounds(455, 64, 95, 24);

  StringGrid1 = new TStringGrid(this);
  StringGrid1->SetName("StringGrid1");
  StringGrid1->SetParent(this);
  StringGrid1->SetBounds(12, 116, 536, 272);
  StringGrid1->SetColCount(5);
  StringGrid1->SetRowCount(2);
  StringGrid1->SetFixedCols(0);
  StringGrid1->SetFixedRows(1);
  const int widths[] = {64, 70, 120, 130, 136};
  for (int c = 0; c < 5; ++c) StringGrid1->SetColWidth(c, widths[c]);
  StringGrid1->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);

  Timer1 = new TTimer(this);
  Timer1->SetName("Timer1");
  Timer1->SetEnabled(false);
  Timer1->SetInterval(100);

  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  DateTimePicker1->OnCloseUp = [this](TObject* s) { DateTimePicker1CloseUp(s); };
  DateTimePicker1->OnChange = [this](TObject* s) { DateTimePicker1CloseUp(s); };
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  DoCreate();
}

void TForm2::FormShow(TObject*) {
  Label2->SetCaption(Amount(Price));
  Label6->SetCaption(FormatNumber("%.0lf", 1, GroupNumber));
  Label9->SetCaption(HandoverText);
  DateTimePicker1->SetDate(TextToDate(EndText, "E"));
  Timer1->SetEnabled(true);
}

// The first table waits until the dialog is on screen.
void TForm2::Timer1Timer(TObject*) {
  ComputeTable();
  Timer1->SetEnabled(false);
}

void TForm2::DateTimePicker1CloseUp(TObject*) {
  EndText = FormatDateTime("dd.mm.yyyy", DateTimePicker1->Date());
  ComputeTable();
}

void TForm2::SpeedButton1Click(TObject*) {
  // A take-over quicker than the first table still hands back its residual.
  if (Timer1->Enabled()) Timer1Timer(Timer1);
  Global.DepreciationResidual = Residual;
  Close();
}

void TForm2::SpeedButton2Click(TObject*) {
  Global.DepreciationResidual = -1.0;
  Close();
}

void TForm2::SplitDates() {
  const TDateTime start = TextToDate(HandoverText, "E");
  const TDateTime end = TextToDate(EndText, "E");
  StartMonth = DatePart("M", start);
  StartYear = DatePart("R", start);
  EndMonth = DatePart("M", end);
  EndDay = DatePart("D", end);
  EndYear = DatePart("R", end);
  FullLastYear = EndDay == 31 && EndMonth == 12 ? 1 : 0;
  YearSpan = EndYear - StartYear;
  FirstYearMonths = 13 - StartMonth;
  LastYearMonths = EndMonth;
}

void TForm2::ShowRow(int row, int year, int months, double rate, double depreciation, double residual) {
  StringGrid1->SetCell(0, row, Whole(year));
  StringGrid1->SetCell(1, row, Whole(months));
  StringGrid1->SetCell(2, row, Amount(rate));
  StringGrid1->SetCell(3, row, Amount(depreciation));
  StringGrid1->SetCell(4, row, Amount(residual));
}

void TForm2::ComputeTable() {
  SplitDates();
  Residual = 0.0;
  // An end date before the handover year leaves the first-year row alone, as
  // an end date within the handover year does.
  StringGrid1->SetRowCount(std::max(YearSpan, 0) + 3);
  StringGrid1->ClearCells();
  for (int c = 0; c < 5; ++c) StringGrid1->SetCell(c, 0, kHeaders[c]);

  // A year depreciates at most what is left of the price, so the column
  // never sums to more than the price.
  double sum = 0.0;
  auto depreciate = [this, &sum](double rate) {
    const double d = std::min(Price * rate * 0.01, std::max(Price - sum, 0.0));
    sum += d;
    Residual = sum > Price ? 0.0 : Price - sum;
    return d;
  };
  int year = StartYear;
  double d = depreciate(FirstYearRate);
  ShowRow(1, year, FirstYearMonths, FirstYearRate, d, Residual);

  // The last row always stays empty.
  for (int row = 2; row < StringGrid1->RowCount() - 1; ++row) {
    ++year;
    if (year < EndYear) {
      d = depreciate(FurtherYearRate);
      ShowRow(row, year, 12, FurtherYearRate, d, Residual);
    } else {
      const double rate = FullLastYear == 1 ? FurtherYearRate : FurtherYearRate * 0.5;
      d = depreciate(rate);
      ShowRow(row, year, LastYearMonths, rate, d, Residual);
      break;
    }
  }
  Label4->SetCaption(Amount(Residual));
}
