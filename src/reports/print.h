// The print dispatcher and the routines that every report shares: the
// lookup of layout components, the logos, the print grids, the column slots
// of the report tables and the collateral, insurance and agreement lines.
#pragma once

#include "platform/gui/types.h"

class TCheckListBox;
class TForm1;
class TImage;
class TReportComponent;
class TReportProject;
class TStringGrid;
class TStrings;
struct PBaH;

// kind is REPKIND_OVERVIEW (the variants compared) or REPKIND_DETAIL (one
// alternative with its schedule).
void PrintReport(TForm1& form, int task, int variant, int kind);

// The report entries of the three tasks.
void PrintOverviewFL(TForm1& form, int task, int variant, int kind);
void PrintDetailFL(TForm1& form, int task, int variant, int kind);
void PrintOverviewOL(TForm1& form, int task, int variant, int kind);
void PrintDetailOL(TForm1& form, int task, int variant, int kind);
void PrintOverviewUV(TForm1& form, int task, int variant, int kind);
void PrintDetailUV(TForm1& form, int task, int variant, int kind);

// The component of the open project by its full name ("Page1.Text4"); a
// name that the layout lacks is reported and gives none.
TReportComponent* FindReportComponent(TForm1& form, TReportProject* project, const String& name);
// The computed alternatives of an overview print grid.
int CountAlternatives(TForm1& form, TStringGrid* grid);
// Hands the image's bitmap to a picture component through the clipboard.
void CopyLogoToReport(TForm1& form, TImage& image, TReportComponent* component);

// Copies what the main window shows into the print grids StringGrid4 to
// StringGrid6 and builds the VAT-rate texts.
void PreparePrintGrids(TForm1& form, int task, int kind);
// The row count of a variant's print grid; stores the row height of its table.
int CountPrintRows(TForm1& form, TStringGrid* grid, int clientRateRow);

// Column slots: TForm1::ScheduleColumns or a band table of an overview.
void PlaceColumnTexts(TForm1& form, int i);
void ShowReportColumn(TForm1& form, PBaH* columns, int i, int visible);
int FindReportColumn(TForm1& form, const String& code);
void RemoveReportColumn(TForm1& form, const String& code);

// The free-text lines that end every report.
void BuildCollateralLines(TForm1& form, TCheckListBox& list);
void BuildInsuranceLines(TForm1& form);
void ReadAgreementLines(TForm1& form, TStrings& list, const String& key, int provider);
void FillAgreementParams(TForm1& form, TReportProject* project);
