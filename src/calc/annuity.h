// The annuity instalment with residual value and the interest-rate search
// built on it. Rates are yearly, in percent.
#pragma once

#include "platform/gui/types.h"

#include <functional>

// The instalment that repays financed down to residual in n instalments,
// perYear a year, in advance when inAdvance is non-zero, else in arrears.
// -1.0 after an input error, which is shown to the user.
double CAnul(int inAdvance, double financed, double residual, double rate, double n, double perYear);

// From now on a message that one user action (a key or mouse button pressed
// and released, and what follows until the program is idle) meets again
// shows its box once; without it every message shows its box.
void WatchUserActions();
// Shows the message with `show`, unless the user action being handled has
// shown the same text already.
void ShowOncePerAction(const String& text, const std::function<void()>& show);

// The yearly rate at which n x CAnul - (financed - residual), the interest
// increase, meets the target within 0.001. The start rate for a target of 0,
// below -0.001, or one that needs 50 % or more; -1.0 for a target between
// -0.001 and 0, shown to the user.
double CFindUrs(int inAdvance, double target, double financed, double residual, double start, double n,
                double perYear);
