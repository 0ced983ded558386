// Helpers that the parts of the computation share.
#pragma once

#include "model/records.h"
#include "platform/gui/types.h"

class TForm1;
class GUIMAN;

namespace comput {

// The VAT rate in percent of a VAT choice's item; 0 for no choice.
double VatRateAt(const TForm1& form, double item);
// A number of the registry cut to a whole number.
int WholeNumber(GUIMAN& registry, const String& key, int group);
// "%.2lf" with thousands grouped, as every amount input shows.
String Amount(double value);

}  // namespace comput
