#include "calc/schedgrid.h"

#include "calc/schedule.h"
#include "model/glob.h"
#include "model/records.h"
#include "ui/main.h"
#include "util/convf.h"
#include "util/objgui.h"

#include <vector>

namespace {

// The column layouts of the schedule grids.
enum LAYOUT { FL_VAT_AT_ONCE, FL_VAT_SPREAD, OL_ANY, UV_ANY, NO_LAYOUT };

struct GRID_OPTIONS {
  bool insured = false;     // a yearly premium is entered
  bool withVat = false;     // the instalments carry VAT
  bool otherCurrency = false;
  bool subsidy = false;     // credit with the interest subsidy
};

double Number(TForm1& form, const char* key, int group) {
  return form.InputRegistry ? form.InputRegistry->GetNumber(key, group) : 0.0;
}

LAYOUT LayoutOf(TForm1& form) {
  switch (form.Task) {
    case TASK_FL: {
      const int mode = WholeInRange(Number(form, "DphFl", Global.Variant));
      return mode == 0 ? FL_VAT_AT_ONCE : mode == 1 ? FL_VAT_SPREAD : NO_LAYOUT;
    }
    case TASK_OL: return OL_ANY;
    case TASK_UV: return UV_ANY;
    default: return NO_LAYOUT;
  }
}

GRID_OPTIONS OptionsOf(TForm1& form) {
  GRID_OPTIONS o;
  o.insured = WholeInRange(Number(form, "ZPoj", INPUTGROUP_COMMON)) != 0 || WholeInRange(Number(form, "SPoj", INPUTGROUP_COMMON)) != 0;
  const int vatItem = WholeInRange(Number(form, "DphSpl", Global.Variant));
  o.withVat = vatItem >= 0 && vatItem < 10 && form.VatRates[vatItem] != 0;
  o.otherCurrency = Global.InsuranceCurrencyDiffers != 0;
  o.subsidy = WholeInRange(Number(form, "DotYN", INPUTGROUP_COMMON)) != 0;
  return o;
}

// The last instalment column: 7 when a second column shows the instalment with VAT.
int LastInstalmentColumn(LAYOUT layout, const GRID_OPTIONS& o) {
  return (layout == FL_VAT_SPREAD || layout == OL_ANY) && o.withVat ? 7 : 6;
}

struct WIDTH {
  int col, width;
};

std::vector<WIDTH> WidthsOf(LAYOUT layout, int kind, const GRID_OPTIONS& o) {
  const bool payments = kind == SCHEDKIND_PAYMENTS;
  switch (layout) {
    case FL_VAT_AT_ONCE:
      return payments ? std::vector<WIDTH>{{1, 40}, {3, 30}, {4, 80}, {5, 80}, {6, 100}}
                      : std::vector<WIDTH>{{1, 40}, {3, 30}, {4, 90}, {5, 90}, {6, 100}};
    case FL_VAT_SPREAD:
      if (!payments) return {{1, 40}, {3, 30}, {4, 90}, {5, 90}, {6, 100}};
      if (o.withVat) return {{1, 40}, {3, 30}, {4, 80}, {5, 80}, {6, 90}, {7, 90}};
      return {{1, 40}, {3, 30}, {4, 80}, {5, 80}, {6, 90}};
    case OL_ANY: return {{1, 40}, {3, 30}, {4, 90}, {5, 90}, {6, 100}};
    case UV_ANY: return {{1, 50}, {3, 30}};
    default: return {};
  }
}

// The insurance header: which text and whether it keeps the repayment
// currency's bracket when the insurance is paid in another currency.
String InsuranceHeader(LAYOUT layout, int kind, const GRID_OPTIONS& o) {
  const bool principal = kind == SCHEDKIND_PRINCIPAL;
  if (o.otherCurrency) {
    if (layout == FL_VAT_SPREAD && !principal) return "Pojistne";
    return "Pojistne[" + Global.InsuranceCurrency + "]";
  }
  return principal && (layout == FL_VAT_AT_ONCE || layout == FL_VAT_SPREAD) ? "Pojistné" : "Pojistne";
}

// Where the insurance, the total and the credit subsidy stand; -1 when not shown.
struct EXTRA_COLUMNS {
  int insurance = -1, total = -1, subsidy = -1;
};

EXTRA_COLUMNS ExtraColumns(LAYOUT layout, const GRID_OPTIONS& o) {
  EXTRA_COLUMNS x;
  const int c = LastInstalmentColumn(layout, o);
  int last = c;
  if (o.insured) {
    x.insurance = last = c + 1;
    if (!o.otherCurrency) x.total = last = c + 2;
  }
  if (layout == UV_ANY && o.subsidy) x.subsidy = last + 1;
  return x;
}

String Count(double value) { return FormatNumber("%.0lf", 1, value); }
String Amount(double value) { return FormatNumber("%.2lf", 1, value); }

// Columns 4 on, as the body rows and the totals row show them.
void FillAmounts(TStringGrid* grid, int r, const SPLJ& row, LAYOUT layout, const GRID_OPTIONS& o) {
  grid->SetCell(4, r, Amount(row.Principal));
  grid->SetCell(5, r, Amount(row.Interest));
  double instalment = row.Instalment;
  if (layout == FL_VAT_AT_ONCE || (layout == UV_ANY && o.withVat)) instalment = row.InstalmentVat;
  grid->SetCell(6, r, Amount(instalment));
  if (LastInstalmentColumn(layout, o) == 7) grid->SetCell(7, r, Amount(row.InstalmentVat));
  const EXTRA_COLUMNS x = ExtraColumns(layout, o);
  if (x.insurance >= 0) grid->SetCell(x.insurance, r, Amount(row.Insurance));
  if (x.total >= 0) grid->SetCell(x.total, r, Amount(row.Total));
  if (x.subsidy >= 0) grid->SetCell(x.subsidy, r, Amount(row.Subsidy));
}

bool KnownKind(int kind) { return kind == SCHEDKIND_PAYMENTS || kind == SCHEDKIND_PRINCIPAL; }

// Financial leasing hides the opening row; the other tasks show it first.
int GridRowShift(const TForm1& form) { return form.Task == TASK_FL ? 0 : 1; }

}  // namespace

void CResetScheduleGrid(TForm1& form, int kind) {
  if (!KnownKind(kind)) return;
  TStringGrid* grid = form.ScheduleGrids[kind];
  if (!grid) return;
  const int m = CScheduleShape(form, Global.Variant, Global.Alternative).Periods;
  grid->SetRowCount(m + 3);
  form.TotalsRow = grid->RowCount() - 1;
  grid->ClearCells();
}

void CSetupScheduleHeader(TForm1& form, int kind) {
  const LAYOUT layout = LayoutOf(form);
  if (!KnownKind(kind) || layout == NO_LAYOUT) return;
  TStringGrid* grid = form.ScheduleGrids[kind];
  const GRID_OPTIONS o = OptionsOf(form);
  grid->SetColCount(layout == UV_ANY ? 11 : 10);
  grid->SetDefaultColWidth(grid->DefaultColWidth());
  for (const WIDTH& w : WidthsOf(layout, kind, o)) grid->SetColWidth(w.col, w.width);

  const char* const fixed[] = {"Datum splátky", "Poř.č.", "Jistina", "Ud", "Úmor", "Úrok"};
  for (int c = 0; c < 6; ++c) grid->SetCell(c, 0, fixed[c]);
  if (layout == OL_ANY) grid->SetCell(4, 0, "Nájem");

  if (layout == UV_ANY) {
    grid->SetCell(6, 0, o.withVat ? "Splátka vč. DPH" : "Měsíční splátka");
  } else if (LastInstalmentColumn(layout, o) == 7) {
    grid->SetCell(6, 0, "Splátka bez DPH");
    grid->SetCell(7, 0, "Splátka vč. DPH");
  } else {
    grid->SetCell(6, 0, "Splátka");
  }

  const EXTRA_COLUMNS x = ExtraColumns(layout, o);
  if (x.insurance >= 0) grid->SetCell(x.insurance, 0, InsuranceHeader(layout, kind, o));
  if (x.total >= 0) grid->SetCell(x.total, 0, layout == UV_ANY ? "Měs.spl. celkem" : "Splátka celkem");
  if (layout == FL_VAT_AT_ONCE && !o.insured) grid->SetCell(6, 0, "Splátka celkem");
  if (x.subsidy >= 0) {
    grid->SetCell(x.subsidy, 0, "Podpora PGRLF " + form.InputRegistry->GetText("PDot", INPUTGROUP_COMMON) + "%");
    grid->SetColWidth(x.subsidy, 130);
  }
}

void CFillUnbuiltScheduleGrid(TForm1& form, int m, int kind, const std::vector<String>& dueDates) {
  const LAYOUT layout = LayoutOf(form);
  if (!KnownKind(kind) || layout == NO_LAYOUT) return;
  CSetupScheduleHeader(form, kind);
  TStringGrid* grid = form.ScheduleGrids[kind];
  const SPLJ* rows = form.ScheduleBlock(form.Task, kind)[Global.Variant];
  const int n = CScheduleShape(form, Global.Variant, Global.Alternative).Instalments;
  const int shift = GridRowShift(form);
  const int amountColumn = kind == SCHEDKIND_PAYMENTS ? 6 : 4;
  for (int r = 1; r <= m + 1; ++r) {
    const int i = r - shift;
    if (i < 0 || i >= int(dueDates.size())) continue;
    grid->SetCell(0, r, dueDates[size_t(i)]);
    grid->SetCell(1, r, Count(i));
    if (i >= 1 && i <= n && rows[i].UserSet == 1) grid->SetCell(amountColumn, r, Amount(rows[i].UserAmount));
  }
}

void CFillScheduleGrid(TForm1& form, int m, int kind) {
  const LAYOUT layout = LayoutOf(form);
  if (!KnownKind(kind) || layout == NO_LAYOUT) return;
  CSetupScheduleHeader(form, kind);
  TStringGrid* grid = form.ScheduleGrids[kind];
  const GRID_OPTIONS o = OptionsOf(form);
  const SPLJ* rows = form.ScheduleBlock(form.Task, kind)[Global.Variant];
  const int shift = GridRowShift(form);
  for (int r = 1; r <= m + 1 && r - shift < SCHEDULE_ROWS; ++r) {
    const SPLJ& row = rows[r - shift];
    grid->SetCell(0, r, row.DueDate);
    grid->SetCell(1, r, Count(row.Number));
    grid->SetCell(2, r, Amount(row.Balance));
    grid->SetCell(3, r, Count(row.Days));
    FillAmounts(grid, r, row, layout, o);
  }
  if (form.TotalsRow > 0 && form.TotalsRow < SCHEDULE_ROWS) FillAmounts(grid, form.TotalsRow, rows[form.TotalsRow], layout, o);
}
