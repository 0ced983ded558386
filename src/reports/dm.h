// The report data module: the report system and the six report projects,
// one overview and one detail layout per task. It lives for the whole run.
#pragma once

#include "platform/report/project.h"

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

  int Task = 0;
  int ReportKind = 0;
  int VatPaymentMode = 0;
};

extern TDataModule1* DataModule1;
