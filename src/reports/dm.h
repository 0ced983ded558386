// The report data module: the report system, the six report projects (one
// overview and one detail layout per task) and the three data connections
// through which a running report pulls the rows of the print grids. It lives
// for the whole run.
#pragma once

#include "platform/report/connection.h"
#include "platform/report/project.h"

class TStringGrid;

class TDataModule1 : public TComponent {
 public:
  explicit TDataModule1(TComponent* owner = nullptr);
  String ClassName() const override { return "TDataModule1"; }

  TReportSystem* RvSystem1;
  TReportProject* RvProject1;
  TReportProject* RvProject2;
  TReportProject* RvProject3;
  TReportProject* RvProject4;
  TReportProject* RvProject5;
  TReportProject* RvProject6;
  TReportConnection* RvCustomConnection1;
  TReportConnection* RvCustomConnection2;
  TReportConnection* RvCustomConnection3;

  // What is being printed; written by the print dispatcher before each print
  // and read by the connections while the report runs.
  int Task = 0;
  int ReportKind = 0;
  int VatPaymentMode = 0;
  // The print grids the connections read, not owned: element i feeds connection i + 1.
  TStringGrid* PrintGrids[3] = {};

  void RvCustomConnection1GetCols(TReportConnection* Connection);
  void RvCustomConnection1Open(TReportConnection* Connection);
  void RvCustomConnection2Open(TReportConnection* Connection);
  void RvCustomConnection3Open(TReportConnection* Connection);
  void RvCustomConnection1GetRow(TReportConnection* Connection);
  void RvCustomConnection2GetRow(TReportConnection* Connection);
  void RvCustomConnection3GetRow(TReportConnection* Connection);

 private:
  void OpenGrid(TReportConnection* connection, int grid);
  void OverviewRow(TReportConnection* connection, int grid, const char* prefix);
};

extern TDataModule1* DataModule1;
