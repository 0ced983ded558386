// The main window: its design, the calculation state it holds, its life
// cycle and the shared handlers of its inputs.
#pragma once

#include "model/calcstate.h"
#include "platform/gui/controls.h"
#include "platform/gui/forms.h"
#include "platform/gui/grids.h"
#include "platform/gui/pages.h"
#include "reports/pbah.h"
#include "ui/main_design.h"

class TReportProject;
class IDFILE;

class TForm1 : public TForm, public TForm1Design, public TForm1Events, public TCalcState {
 public:
  explicit TForm1(TComponent* owner);
  ~TForm1() override;
  String ClassName() const override { return "TForm1"; }

  // Life cycle.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormResize(TObject* Sender);
  // The exit code the start-up asks for (1 without "param.ini"), or -1.
  int StartupExitCode() const { return startupExitCode_; }

  // Shared handlers of the design's controls.
  void OnClick(TObject* Sender) override;
  void OnChange(TObject* Sender) override;
  void OnEnter(TObject* Sender) override;
  void OnExit(TObject* Sender) override;
  void OnKeyUp(TObject* Sender, WORD& Key, TShiftState Shift) override;
  void OnMouseEnter(TObject* Sender) override;
  void OnMouseLeave(TObject* Sender) override;
  void OnCloseUp(TObject* Sender) override;
  void DateTimePicker1CloseUp(TObject* Sender) override;
  void OnDblClick(TObject* Sender) override;
  void StringGridDblClick(TObject* Sender) override;
  void StringGridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect) override;
  void OnDrawCell(TObject* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState State) override;
  void StringGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void PageControl1Change(TObject* Sender) override;
  void PageControl2Change(TObject* Sender) override;
  void PageControl3Change(TObject* Sender) override;
  void PageControl4Change(TObject* Sender) override;
  void PageControlDrawTab(TPageControl* Control, int TabIndex, const QRect& Rect, bool Active) override;
  void UpDown1Click(TObject* Sender, TUDBtnType Button) override;
  void SpeedButton66Click(TObject* Sender) override;
  void AddClick(TObject* Sender) override;
  void DelClick(TObject* Sender) override;
  void CopyClick(TObject* Sender) override;
  void PasteClick(TObject* Sender) override;

  // Variant table commands and the exchange rate.
  void SwitchAmountMode(int variant);
  void FillDownPaymentsByStep(int variant);
  void CopyFirstBaseRate(int variant);
  void EditExchangeRate();

  // The side dialogs: depreciation of a variant, VAT-deferral detail of an
  // alternative, the insurance calculator in one of its modes (INSCALCMODE).
  void ShowDepreciation(int variant);
  void ShowVatDetail(int variant, int alternative);
  void OpenInsuranceCalculator(int mode);

  // The full reset of "Smazat vše".
  void ResetAll();
  void ShowFileButtons(int visible);

  // Variant controls and captions.
  void UpdateVariantButtons(int variant);
  void UpdateInputTabIcon(int page);
  void UpdateInputTabIcons();
  void UpdateTabIconForControl(TControl* control);
  void ShowVatDeferralRow(TControl* control);
  void UpdateDepreciationButtons();
  void ShowInsuredRangeEdits(int mode);
  int DownPaymentMode(int variant);
  void UpdateDownPaymentCaptions();
  // The rate labels beside the price, fee and insurance VAT boxes.
  void ShowVatRateLabels();

  // The schedule-editing page: opening it for an alternative, the amount
  // panel's commands, the selection the popup commands work on, and the copy
  // buffer of extraordinary payments.
  struct D_EXTRACOPY {
    int Present = 0;
    int UserSet = 0;
    double UserAmount = 0;
    double Total = 0;
  };
  // The alternative of a "Práce s nerovnoměrným splácením" button by its Tag, or -1.
  static int ScheduleButtonAlternative(int tag);
  void OpenSchedulePage(int alternative);
  void FillScheduleSummary(int alternative);
  void ApplyExtraPayment();
  void CloseExtraPanel();
  int SelectionTop = 0;
  int SelectionCount = 0;
  D_EXTRACOPY CopyBuffer[SCHEDULE_ROWS];
  D_EXTRACOPY PasteUndo[SCHEDULE_ROWS];

  // Periods and insured instalments.
  double PeriodMonths(int code, double& largest);
  double ConvertInstalmentCount(int fromCode, int toCode, double count);
  int InsuredInstalments(int variant);

  // What the dates, the subsidy and the layout box hold, shown and taken for
  // printing: after a reset and after a load.
  void ShowHandoverDay();
  void ShowSubsidyPercent();
  void LoadLogos();

  int StartHeight = 0;
  int StartWidth = 0;
  TColor HoverColour = clYellow;
  TColor InputColour = clInfoBk;
  int Edit53Seen = 0;
  int ComboBox9Seen = 0;
  int ComboBox4Seen = 0;
  int ComboBox3Seen = 0;
  int ComboBox1Seen = 0;
  int ComboBox45Seen = 0;
  int ComboBox46Seen = 0;
  int Edit101Seen = 0;
  int Edit102Seen = 0;
  int Edit44Seen = 0;
  int PreviousPeriods[VARIANT_COUNT] = {};
  // The report projects by 2 x task + report kind; owned by the data module.
  TReportProject* ReportProjects[6] = {};

  // Printed reports: the column slots of the report tables, the VAT-rate texts
  // and schedule captions each print prepares, the agreement-line reader's file.
  PBaH ScheduleColumns[REPORT_COLUMN_SLOTS];
  PBaH BandColumns1[REPORT_COLUMN_SLOTS];
  PBaH BandColumns2[REPORT_COLUMN_SLOTS];
  PBaH BandColumns3[REPORT_COLUMN_SLOTS];
  String PriceVatText;
  String FeeVatText;
  String SellingPriceVatText;
  String ScheduleHeaderTexts[15];
  IDFILE* AgreementFile = nullptr;

 private:
  void SetFirstChangeFlags(int value);
  void OpenHelpPage(int tag);
  void SubsidyClicked(TCheckBox& box);
  void ChangeTask();
  void ShowLeaseMonths();
  void PresetPricesAndPages();
  void ShowDerivedCaptions();
  // The tool bar's print, master-data and calculation-file commands.
  void PrintCurrent();
  void EditMasterData();
  void SaveToFile();
  void LoadFromFile();
  bool started_ = false;
  int startupExitCode_ = -1;
};

// The program's title as the title strip shows it.
String ProductTitle();
