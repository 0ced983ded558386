// One column slot of a report table: the components of the layout that draw
// one column, so that the column can be hidden, moved and widened as a whole.
#pragma once

#include "platform/gui/types.h"

class TReportComponent;

constexpr int REPORT_COLUMN_SLOTS = 10;

// The components belong to the loaded layout and are valid only while its
// project is open; a slot never owns them.
struct PBaH {
  TReportComponent* Band = nullptr;  // overview tables only
  String Code;                       // schedule table only; empty once hidden
  TReportComponent* HeaderRect = nullptr;
  TReportComponent* HeaderText1 = nullptr;
  TReportComponent* HeaderText2 = nullptr;  // none for a one-line header
  TReportComponent* CellRect = nullptr;
  TReportComponent* CellText = nullptr;
};
