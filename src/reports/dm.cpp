#include "reports/dm.h"

TDataModule1* DataModule1 = nullptr;

namespace {

TReportProject* MakeProject(TDataModule1* owner, TReportSystem* system, int n) {
  auto* p = new TReportProject(owner);
  p->SetName("RvProject" + String::number(n));
  p->SetEngine(system);
  p->SetProjectFile("calc" + String::number(n) + ".rav");
  return p;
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
      RvProject6(MakeProject(this, RvSystem1, 6)) {
  SetName("DataModule1");
  RvSystem1->SetName("RvSystem1");
}
