// The variant tables' commands: percent or amount, fill by step, copy the
// first base rate; and the exchange rate of the two currencies.
#include "ui/main.h"

void TForm1::SwitchAmountMode(int) {}
void TForm1::FillDownPaymentsByStep(int) {}
void TForm1::CopyFirstBaseRate(int) {}
void TForm1::EditExchangeRate() {}
