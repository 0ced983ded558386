// The variant grids: their row labels and units by task and options, the
// result texts of one alternative, and the marking of alternatives that
// cannot be computed.
#pragma once

#include "platform/gui/types.h"

class TForm1;
class TStringGrid;

void CMarkUncomputable(TForm1& form, int variant, int alternative);
void CClearVariantGrids(TForm1& form);
void CShowRowLabels(TForm1& form, int variant, TStringGrid* grid);
void CShowResultColumn(TForm1& form, int variant, int alternative);
void CShowAlternative(TForm1& form, int variant, int alternative);
void CSetupVariantGrid(TForm1& form, int task, int variant, TStringGrid* grid, const String& periodText,
                       const String& currencyText, const String& vatInstalmentText, const String& unitText);

// The row tables behind the grids.
void CBuildRowLabels(TForm1& form, int task, int variant, const String& periodText, const String& currencyText,
                     const String& vatInstalmentText, const String& unitText);
void CSetRowUnits(TForm1& form, int variant, int rowCount, const String& currencyText, int insuranceRow,
                  int secondInsuranceRow);
void CFormatResults(TForm1& form, int task, int variant, int alternative);
