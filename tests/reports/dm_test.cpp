// The data module's connections: which project each print-grid row reaches,
// under which parameter names and with how many columns.
#include "reports/dm.h"

#include "model/records.h"
#include "platform/gui/grids.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Cells "r<row>c<column>".
std::unique_ptr<TStringGrid> NumberedGrid(int rows, int columns) {
  auto g = std::make_unique<TStringGrid>(nullptr);
  g->SetColCount(columns);
  g->SetRowCount(rows);
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) g->SetCell(c, r, QString("r%1c%2").arg(r).arg(c));
  return g;
}

TReportProject* const TDataModule1::*const kProjects[6] = {&TDataModule1::RvProject1, &TDataModule1::RvProject2,
                                                           &TDataModule1::RvProject3, &TDataModule1::RvProject4,
                                                           &TDataModule1::RvProject5, &TDataModule1::RvProject6};

TEST(DataModule, FirstConnectionDeliversTheColumnsOfEachReportIntoItsProject) {
  struct Case {
    int task, kind, vatPaymentMode;
    int project;  // 1 to 6, 0 for none
    int columns;
  };
  const Case cases[] = {
      {TASK_FL, REPKIND_OVERVIEW, 0, 1, 7}, {TASK_FL, REPKIND_DETAIL, 0, 4, 9}, {TASK_FL, REPKIND_DETAIL, 1, 4, 10},
      {TASK_OL, REPKIND_OVERVIEW, 1, 2, 7}, {TASK_OL, REPKIND_DETAIL, 7, 6, 10}, {TASK_UV, REPKIND_OVERVIEW, 0, 3, 7},
      {TASK_UV, REPKIND_DETAIL, 0, 5, 10},  {TASK_FL, REPKIND_DETAIL, 2, 0, 0},  {3, REPKIND_OVERVIEW, 0, 0, 0},
      {TASK_OL, 2, 0, 0, 0},
  };
  const auto grid = NumberedGrid(3, 11);
  for (const Case& c : cases) {
    TDataModule1 m;
    m.Task = c.task;
    m.ReportKind = c.kind;
    m.VatPaymentMode = c.vatPaymentMode;
    m.PrintGrids[0] = grid.get();
    m.RvCustomConnection1->Open();
    EXPECT_EQ(m.RvCustomConnection1->DataRows(), 3);
    m.RvCustomConnection1->GetRow(2);
    for (int p = 1; p <= 6; ++p) {
      const QHash<String, String>& params = (m.*kProjects[p - 1])->Params();
      const int expected = p == c.project ? c.columns : 0;
      EXPECT_EQ(params.size(), expected) << "task " << c.task << " kind " << c.kind << " project " << p;
      for (int col = 0; col < expected; ++col)
        EXPECT_EQ(params.value("A" + String::number(col)), QString("r2c%1").arg(col));
    }
  }
}

TEST(DataModule, OverviewTablesTwoAndThreeReachTheOverviewProjectOnly) {
  const auto second = NumberedGrid(2, 7);
  const auto third = NumberedGrid(5, 7);
  for (int task = TASK_FL; task <= TASK_UV; ++task) {
    TDataModule1 m;
    m.Task = task;
    m.PrintGrids[1] = second.get();
    m.PrintGrids[2] = third.get();
    m.RvCustomConnection2->Open();
    m.RvCustomConnection3->Open();
    EXPECT_EQ(m.RvCustomConnection2->DataRows(), 2);
    EXPECT_EQ(m.RvCustomConnection3->DataRows(), 5);
    m.RvCustomConnection2->GetRow(1);
    m.RvCustomConnection3->GetRow(4);
    TReportProject* overview = m.*kProjects[task];
    EXPECT_EQ(overview->Params().size(), 14);
    EXPECT_EQ(overview->GetParam("B6"), "r1c6");
    EXPECT_EQ(overview->GetParam("C0"), "r4c0");

    // A detail leaves the parameters as they were, whatever the connections hold.
    m.ReportKind = REPKIND_DETAIL;
    m.RvCustomConnection2->GetRow(0);
    m.RvCustomConnection3->GetRow(0);
    EXPECT_EQ(overview->GetParam("B6"), "r1c6");
    EXPECT_EQ(overview->GetParam("C0"), "r4c0");
  }
}

TEST(DataModule, ConnectionsWithoutARecordedGridDeliverNoRows) {
  TDataModule1 m;
  for (TReportConnection* c : {m.RvCustomConnection1, m.RvCustomConnection2, m.RvCustomConnection3}) {
    c->Open();
    EXPECT_EQ(c->DataRows(), 0) << c->Name().toStdString();
    c->GetRow(0);
  }
  for (auto p : kProjects) EXPECT_TRUE((m.*p)->Params().isEmpty());
  EXPECT_EQ(TReportConnection::Find("RvCustomConnection2"), m.RvCustomConnection2);
}

}  // namespace
