#include "platform/report/connection.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<TReportConnection*>& Registry() {
  static std::vector<TReportConnection*> all;
  return all;
}
}  // namespace

TReportConnection::TReportConnection(TComponent* owner) : TComponent(owner) { Registry().push_back(this); }

TReportConnection::~TReportConnection() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

TReportConnection* TReportConnection::Find(const String& name) {
  for (TReportConnection* c : Registry())
    if (c->Name() == name) return c;
  return nullptr;
}

void TReportConnection::Open() {
  dataRows_ = 0;
  dataIndex_ = 0;
  if (OnOpen) OnOpen(this);
  if (OnGetCols) OnGetCols(this);
}

void TReportConnection::GetRow(int index) {
  dataIndex_ = index;
  if (OnGetRow) OnGetRow(this);
}
