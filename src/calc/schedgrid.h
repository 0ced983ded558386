// The schedule grids of the schedule-editing page: sizing and emptying, the
// header by task and options, and the rows of a built schedule.
#pragma once

#include "platform/gui/types.h"

#include <vector>

class TForm1;

// Sizes the kind's grid to the lease term of the alternative being edited
// (header, m + 1 schedule rows, totals) and empties it; records the totals row.
void CResetScheduleGrid(TForm1& form, int kind);
// The column count, widths and header texts of the kind's grid.
void CSetupScheduleHeader(TForm1& form, int kind);
// The header, then grid rows 1 to m + 1 and the totals row from the kind's block.
void CFillScheduleGrid(TForm1& form, int m, int kind);
// The grid of a schedule that could not be built: the header, the due dates
// (by block row) and numbers, and the user-set amounts where the user put
// them; no computed figure.
void CFillUnbuiltScheduleGrid(TForm1& form, int m, int kind, const std::vector<String>& dueDates);
