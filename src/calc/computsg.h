// The variant grids: their set-up and the marking of alternatives that
// cannot be computed.
#pragma once

class TForm1;

void CMarkUncomputable(TForm1& form, int variant, int alternative);
void CClearVariantGrids(TForm1& form);

#include "platform/gui/types.h"
class TStringGrid;
void CSetupVariantGrid(TForm1& form, int task, int variant, TStringGrid* grid, const String& periodText,
                       const String& currencyText, const String& vatInstalmentText, const String& unitText);
