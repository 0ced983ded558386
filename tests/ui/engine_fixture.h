// A started main window filled the way a salesperson fills it: typing into
// the edits, choosing items of the boxes, clicking the buttons.
#pragma once

#include "main_fixture.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

class EngineTest : public MainWindowTest {
 public:
  using MainWindowTest::C;
  using MainWindowTest::Form;

  // A click into the edit, as the user starts typing; see support/user_input.h.
  QLineEdit* ClickInto(const char* edit) {
    ::ClickInto(C<TEdit>(edit));
    return C<TEdit>(edit).LineEdit();
  }
  void Type(const char* edit, const QString& text) { TypeInto(C<TEdit>(edit), text); }
  // Keys sent to an edit no user can reach (hidden or on a page not shown);
  // only where the test says why.
  void TypeWithoutFocus(const char* edit, const QString& text) {
    QLineEdit* line = C<TEdit>(edit).LineEdit();
    line->clear();
    QTest::keyClicks(line, text);
  }
  // The same as Type, then the edit left with the tab key.
  void TypeAndLeave(const char* edit, const QString& text) {
    Type(edit, text);
    Leave(edit);
  }
  void Leave(const char* edit) { LeaveWithTab(C<TEdit>(edit)); }
  // A choice in a box as the user makes it: the box's page brought up, the
  // list opened with a click and the item clicked.
  void Choose(const char* box, int item) {
    TComboBox& b = C<TComboBox>(box);
    BringIntoView(b);
    ChooseItem(b, item);
  }
  void Click(const char* button) { QTest::mouseClick(C<TSpeedButton>(button).Button(), Qt::LeftButton); }

  // Label, unit and the text of one alternative's column, row by row, up to
  // the last labelled row.
  struct Row {
    std::string label, unit, value;
    bool operator==(const Row& o) const { return label == o.label && unit == o.unit && value == o.value; }
  };
  std::vector<Row> Column(int variant, int alternative) {
    TStringGrid* g = Form().VariantGrids[variant];
    std::vector<Row> rows;
    for (int r = 0; r < g->RowCount(); ++r) {
      if (g->Cells(0, r).isEmpty() && g->Cells(alternative + 2, r).isEmpty()) continue;
      rows.push_back({g->Cells(0, r).toStdString(), g->Cells(1, r).toStdString(),
                      g->Cells(alternative + 2, r).toStdString()});
    }
    return rows;
  }
  String Cell(int variant, int alternative, int row) { return Form().VariantGrids[variant]->Cells(alternative + 2, row); }
};

inline std::ostream& operator<<(std::ostream& os, const EngineTest::Row& r) {
  return os << "{" << r.label << " | " << r.unit << " | " << r.value << "}";
}
