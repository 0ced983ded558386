// The computation of alternatives and variants: prices and periods, the
// preparation of an alternative and its computation.
#pragma once

class TForm1;

int CPrices(TForm1& form);
int CPeriods(TForm1& form, int variant);
void CVariant(TForm1& form, int variant);
void CRefreshVariants(TForm1& form);
