// The report fillers that the three tasks share: a handle on the open report
// project with the inputs it reads, and the routines that write the heading,
// the variant terms, the fee lines and the overview tables of any task,
// given the component names in which the task's layouts differ.
#pragma once

#include "model/records.h"
#include "platform/gui/types.h"

class GUIMAN;
class TForm1;
class TReportComponent;
class TReportProject;

// The report being filled: the project of one fixed element of
// TForm1::ReportProjects, and the main window whose inputs it prints.
class ReportSheet {
 public:
  ReportSheet(TForm1& form, int projectIndex);

  TForm1& Form() const { return form_; }
  TReportProject* Project() const { return project_; }
  int Task() const { return projectIndex_ / 2; }

  // "Page1." + name.
  TReportComponent* Find(const String& name) const;
  // The text of a text component.
  void SetText(const String& name, const String& text) const;
  void Hide(const String& name) const;
  void Param(const String& name, const String& value) const;

  // Inputs as the main window shows them, and as whole numbers (choices, flags).
  String Text(const String& key, int group) const;
  String Common(const String& key) const;
  int Number(const String& key, int group) const;
  int CommonNumber(const String& key) const;
  double Value(const String& key, int group) const;

 private:
  TForm1& form_;
  int projectIndex_;
  TReportProject* project_;
  GUIMAN& inputs_;
};

// An amount as the reports print it: two decimals, thousands grouped.
String Amount(double value);
// The entry of a master-data table for a combo-box item; empty without one.
String MasterText(const String* table, int item);

// Heading: the component names in which the six layouts differ.
struct HeadingNames {
  const char* date;
  const char* priceCaption;
  const char* vatCaption;
};
void FillProviderParams(const ReportSheet& sheet, const HeadingNames& names);
void FillProcessorParams(const ReportSheet& sheet);
void FillSubjectParams(const ReportSheet& sheet, bool withDepreciationGroup);
// Returns whether the purchase-currency lines were set (the prices differ).
bool FillPurchasePriceParams(const ReportSheet& sheet, const HeadingNames& names);

// One term line of an overview variant: caption component, its text, the unit
// component ("měsíců") or none, and the parameter with the input it shows.
struct TermLine {
  const char* caption[3];
  const char* captionText;
  const char* unit[3];  // nullptr: no unit
  const char* param[3];
  const char* input;
  bool withCurrency;  // the value is followed by a blank and "Ms"
};
void FillVariantTermsParams(const ReportSheet& sheet, int variant, const TermLine* lines, int count);
// The instalment type with the reference rate and, for a swap rate, the swap.
String InstalmentTypeLine(const ReportSheet& sheet, int group);
// The programme description in lines of 128 characters.
void FillProgrammeLines(const ReportSheet& sheet, bool subsidy, const String& none);
void FillSubsidyParams(const ReportSheet& sheet);
void FillFeeParams(const ReportSheet& sheet);
void FillCollateralAndInsuranceParams(const ReportSheet& sheet);

// Overview tables.
void SetupBandColumns(const ReportSheet& sheet, int variant);
void ArrangeOverviewSections(const ReportSheet& sheet);
void HideEmptyAlternativeColumns(const ReportSheet& sheet);

// Detail schedule table: one slot's code and component names.
struct ScheduleSlot {
  const char* code;
  const char* headerRect;
  const char* headerText1;
  const char* headerText2;  // nullptr: a one-line header
  const char* cellRect;
  const char* cellText;
};
// Binds the ten slots of TForm1::ScheduleColumns and lines each cell up
// under its header; afterSlot(k) writes the headers that depend on the inputs.
template <class AfterSlot>
void SetupScheduleColumns(const ReportSheet& sheet, const ScheduleSlot (&columns)[10], AfterSlot afterSlot);
void BindScheduleSlot(const ReportSheet& sheet, int index, const ScheduleSlot& slot);

template <class AfterSlot>
void SetupScheduleColumns(const ReportSheet& sheet, const ScheduleSlot (&columns)[10], AfterSlot afterSlot) {
  for (int k = 0; k < 10; ++k) {
    BindScheduleSlot(sheet, k, columns[k]);
    afterSlot(k);
  }
}

// The fee line "PO" of the detail reports.
void FillDetailFeeParam(const ReportSheet& sheet);
// Whether either premium holds a whole amount, for the column removals.
bool HasInsurance(const ReportSheet& sheet);
// Whether the printed variant's instalment VAT rate is other than 0: the
// schedule then shows the instalment with VAT as a column of its own.
bool InstalmentsCarryVat(const ReportSheet& sheet);

// The frame of the report entries: prepare the print grids, hand them to the
// data module, open the project, fill it, add the logos, execute and close.
// An overview without any computed alternative is refused.
using ReportFiller = void (*)(const ReportSheet& sheet, int variant);
void PrintOverview(TForm1& form, int task, int kind, int projectIndex, ReportFiller fill);
void PrintDetail(TForm1& form, int task, int variant, int kind, int projectIndex, ReportFiller fill);

// The term lines that the two leasing overviews share.
extern const TermLine kLeaseTermLines[6];

// What tells one task's overview from another's.
struct OverviewTraits {
  HeadingNames heading;
  bool depreciationGroup;  // "SH2"
  bool leaseStart;         // "OL1"
  const TermLine* terms;
  int termCount;
  bool subsidy;  // "PRG1", "PRG2"
};
void FillOverview(const ReportSheet& sheet, const OverviewTraits& traits);

// Detail reports: a text followed by the repayment currency, an amount with it.
String WithCurrency(const ReportSheet& sheet, const String& text);
String AmountText(const ReportSheet& sheet, double value);
// The subject and repayment-currency price rows of the detail summary.
void FillDetailSummaryHead(const ReportSheet& sheet, bool withDepreciationGroup);
// The alternative that a detail report prints.
const D_ALTERNATIVE& PrintedAlternative(const ReportSheet& sheet);
