// A data connection that the program provides and a layout's data band
// reads: while the report runs, the engine asks it for its row count and
// then for each row, and the program's handlers set the report parameters
// that the band's texts show.
#pragma once

#include "platform/gui/component.h"

class TReportConnection : public TComponent {
 public:
  explicit TReportConnection(TComponent* owner);
  ~TReportConnection() override;
  String ClassName() const override { return "TReportConnection"; }

  // Set by OnOpen: the rows the engine then asks for, 0 to DataRows - 1.
  int DataRows() const { return dataRows_; }
  void SetDataRows(int n) { dataRows_ = n; }
  // The row being asked for, during OnGetRow.
  int DataIndex() const { return dataIndex_; }

  TNotifyEvent OnOpen;
  TNotifyEvent OnGetCols;
  TNotifyEvent OnGetRow;

  // The connection of that name among those alive, or none. Layouts name
  // connections, so the lookup happens when a report runs.
  static TReportConnection* Find(const String& name);

  // The engine's side: open, then row by row. Handlers' exceptions pass on
  // to the caller of Execute.
  void Open();
  void GetRow(int index);

 private:
  int dataRows_ = 0;
  int dataIndex_ = 0;
};
