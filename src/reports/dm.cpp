#include "reports/dm.h"

#include "model/records.h"
#include "platform/gui/grids.h"

TDataModule1* DataModule1 = nullptr;

namespace {

TReportProject* MakeProject(TDataModule1* owner, TReportSystem* system, int n) {
  auto* p = new TReportProject(owner);
  p->SetName("RvProject" + String::number(n));
  p->SetEngine(system);
  p->SetProjectFile("calc" + String::number(n) + ".rav");
  return p;
}

TReportConnection* MakeConnection(TDataModule1* owner, int n) {
  auto* c = new TReportConnection(owner);
  c->SetName("RvCustomConnection" + String::number(n));
  return c;
}

// The reports that the first connection serves: which project receives the
// row and how many columns it takes ("A0" to "A<n-1>"). A VAT payment mode
// of -1 stands for any; only the financial-leasing detail depends on it.
struct FirstTableRows {
  int task;
  int kind;
  int vatPaymentMode;
  TReportProject* TDataModule1::*project;
  int columns;
};
const FirstTableRows kFirstTableRows[] = {
    {TASK_FL, REPKIND_OVERVIEW, -1, &TDataModule1::RvProject1, 7},
    {TASK_FL, REPKIND_DETAIL, 0, &TDataModule1::RvProject4, 9},
    {TASK_FL, REPKIND_DETAIL, 1, &TDataModule1::RvProject4, 10},
    {TASK_OL, REPKIND_OVERVIEW, -1, &TDataModule1::RvProject2, 7},
    {TASK_OL, REPKIND_DETAIL, -1, &TDataModule1::RvProject6, 10},
    {TASK_UV, REPKIND_OVERVIEW, -1, &TDataModule1::RvProject3, 7},
    {TASK_UV, REPKIND_DETAIL, -1, &TDataModule1::RvProject5, 10},
};

// The overview project of each task, which the second and third tables feed.
TReportProject* TDataModule1::*const kOverviewProjects[TASK_COUNT] = {
    &TDataModule1::RvProject1, &TDataModule1::RvProject2, &TDataModule1::RvProject3};

void CopyRow(TReportProject* project, const TStringGrid& grid, int row, const char* prefix, int columns) {
  for (int c = 0; c < columns; ++c) project->SetParam(prefix + String::number(c), grid.Cells(c, row));
}

}  // namespace

TDataModule1::TDataModule1(TComponent* owner)
    : TComponent(owner),
      RvSystem1(new TReportSystem(this)),
      RvProject1(MakeProject(this, RvSystem1, 1)),
      RvProject2(MakeProject(this, RvSystem1, 2)),
      RvProject3(MakeProject(this, RvSystem1, 3)),
      RvProject4(MakeProject(this, RvSystem1, 4)),
      RvProject5(MakeProject(this, RvSystem1, 5)),
      RvProject6(MakeProject(this, RvSystem1, 6)),
      RvCustomConnection1(MakeConnection(this, 1)),
      RvCustomConnection2(MakeConnection(this, 2)),
      RvCustomConnection3(MakeConnection(this, 3)) {
  SetName("DataModule1");
  RvSystem1->SetName("RvSystem1");
  auto* c1 = RvCustomConnection1;
  auto* c2 = RvCustomConnection2;
  auto* c3 = RvCustomConnection3;
  c1->OnGetCols = [this, c1](TObject*) { RvCustomConnection1GetCols(c1); };
  c1->OnOpen = [this, c1](TObject*) { RvCustomConnection1Open(c1); };
  c1->OnGetRow = [this, c1](TObject*) { RvCustomConnection1GetRow(c1); };
  c2->OnOpen = [this, c2](TObject*) { RvCustomConnection2Open(c2); };
  c2->OnGetRow = [this, c2](TObject*) { RvCustomConnection2GetRow(c2); };
  c3->OnOpen = [this, c3](TObject*) { RvCustomConnection3Open(c3); };
  c3->OnGetRow = [this, c3](TObject*) { RvCustomConnection3GetRow(c3); };
}

// The rows arrive as report parameters, so no connection declares a column.
void TDataModule1::RvCustomConnection1GetCols(TReportConnection*) {}

// A grid that no print has recorded yet delivers no rows.
void TDataModule1::OpenGrid(TReportConnection* connection, int grid) {
  connection->SetDataRows(PrintGrids[grid] ? PrintGrids[grid]->RowCount() : 0);
}

void TDataModule1::RvCustomConnection1Open(TReportConnection* Connection) { OpenGrid(Connection, 0); }
void TDataModule1::RvCustomConnection2Open(TReportConnection* Connection) { OpenGrid(Connection, 1); }
void TDataModule1::RvCustomConnection3Open(TReportConnection* Connection) { OpenGrid(Connection, 2); }

void TDataModule1::RvCustomConnection1GetRow(TReportConnection* Connection) {
  if (!PrintGrids[0]) return;
  for (const FirstTableRows& r : kFirstTableRows)
    if (r.task == Task && r.kind == ReportKind && (r.vatPaymentMode < 0 || r.vatPaymentMode == VatPaymentMode)) {
      CopyRow(this->*r.project, *PrintGrids[0], Connection->DataIndex(), "A", r.columns);
      return;
    }
}

void TDataModule1::OverviewRow(TReportConnection* connection, int grid, const char* prefix) {
  if (ReportKind != REPKIND_OVERVIEW || Task < 0 || Task >= TASK_COUNT || !PrintGrids[grid]) return;
  CopyRow(this->*kOverviewProjects[Task], *PrintGrids[grid], connection->DataIndex(), prefix, 7);
}

void TDataModule1::RvCustomConnection2GetRow(TReportConnection* Connection) { OverviewRow(Connection, 1, "B"); }
void TDataModule1::RvCustomConnection3GetRow(TReportConnection* Connection) { OverviewRow(Connection, 2, "C"); }
