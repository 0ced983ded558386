#include "calc/annuity.h"

#include "platform/gui/forms.h"
#include "util/convf.h"

#include <QCoreApplication>
#include <QEvent>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>

namespace {

const double kFailed = -1.0;
const double kTolerance = 0.001;
const double kRateCeiling = 50.0;
const int kBracketRounds = 1000;
const int kHalvingRounds = 10000;

// Counts the user's key and button presses. One keystroke recomputes the
// variants several times (on the change and again on the key's release), and
// each time the same failure would show its box again.
class UserActions : public QObject {
 public:
  static UserActions& Instance() {
    // Lives as long as the application; the application holds it as a filter.
    static UserActions* actions = [] {
      auto* a = new UserActions;
      if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(a);
      return a;
    }();
    return *actions;
  }
  unsigned long Count() const { return count_; }
  // The presses that answer a box belong to the action that opened it.
  bool boxOpen = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!boxOpen && (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)) ++count_;
    return QObject::eventFilter(watched, e);
  }

 private:
  unsigned long count_ = 0;
};

// A failure is shown once per user action and computation inputs: the same
// message for the same inputs again within one action is not repeated.
void ShowError(const char* text, std::initializer_list<double> inputs) {
  UserActions& actions = UserActions::Instance();
  static unsigned long action = 0;
  static std::set<std::string> shown;
  if (actions.Count() != action) {
    action = actions.Count();
    shown.clear();
  }
  std::string key = text;
  for (double x : inputs) key += ";" + std::to_string(x);
  if (!shown.insert(key).second) return;
  actions.boxOpen = true;
  Application()->MessageBox(text, "Chyba", MB_OK | MB_ICONERROR);
  actions.boxOpen = false;
}

struct Guard {
  bool failed;
  const char* text;
};

// The first guard that holds is reported.
bool InputsFail(double financed, double residual, double rate, double n, double perYear) {
  const Guard guards[] = {
      {financed <= 0, "CAnull - financovaná hodnota je nulová nebo záporná"},
      {residual < 0, "CAnul - zůstatková hodnota je záporná"},
      {financed <= residual, "CAnul - financovaná hodnota je menší než zůstatková hodnota"},
      {rate < 0, "CAnul - roční úroková sazba je záporná"},
      {n <= 0, "CAnul - Počet splátek je nulový nebo záporný"},
      {perYear <= 0, "CAnul - Počet period je nulový nebo záporný"},
  };
  for (const Guard& g : guards) {
    if (g.failed) {
      ShowError(g.text, {financed, residual, rate, n, perYear});
      return true;
    }
  }
  return false;
}

// A guarded division that reports through `failed` and keeps it set once set.
double Divide(const char* context, double dividend, double divisor, bool& failed) {
  bool zero = false;
  const double quotient = GuardedDivide(context, dividend, divisor, &zero);
  failed = failed || zero;
  return quotient;
}

}  // namespace

double CAnul(int inAdvance, double financed, double residual, double rate, double n, double perYear) {
  if (InputsFail(financed, residual, rate, n, perYear)) return kFailed;
  bool failed = false;
  double instalment;
  if (rate == 0.0) {
    instalment = Divide("CAnul - nulový počet splátek ", financed - residual, n, failed);
  } else {
    const double q = 1.0 + Divide("CAnul - nulový počet period ", rate * 0.01, perYear, failed);
    const double qn = std::pow(q, n);
    const double a = financed * qn - residual;
    instalment = inAdvance ? Divide("CAnul - r^(aN+1) = r ", a * (q - 1.0), std::pow(q, n + 1.0) - q, failed)
                           : Divide("CAnul - r^aN = 1", a * (q - 1.0), qn - 1.0, failed);
  }
  // q^n beyond the range of a double leaves no instalment to show.
  return failed || !std::isfinite(instalment) ? kFailed : instalment;
}

double CFindUrs(int inAdvance, double target, double financed, double residual, double start, double n,
                double perYear) {
  if (target == 0.0 || target < -kTolerance) return start;
  if (target < 0.0) {
    ShowError("CFindUrs - Cílové úrokové  záporné", {target, financed, residual, start, n, perYear});
    return kFailed;
  }
  auto interest = [&](double rate) {
    return n * CAnul(inAdvance, financed, residual, rate, n, perYear) - (financed - residual);
  };

  double lower = start, upper = start, x = start;
  double last = interest(x);
  if (last > target) {
    for (int i = 0; i < kBracketRounds; ++i) {
      x -= i;
      if (x <= 0) {
        lower = 0;
        break;
      }
      last = interest(x);
      if (last < target) {
        lower = x;
        break;
      }
    }
  }
  if (last < target) {
    for (int i = 0; i < kBracketRounds; ++i) {
      x += i;
      if (x >= kRateCeiling) return start;
      last = interest(x);
      if (last > target) {
        upper = x;
        break;
      }
    }
  }

  // Bisection from the middle of the bracket reaches every rate inside it.
  double step = (upper - lower) * 0.5;
  x = lower + step;
  for (int i = 0; i < kHalvingRounds; ++i) {
    const double d = interest(x) - target;
    if (d > -kTolerance && d < kTolerance) break;
    step *= 0.5;
    x += d > 0 ? -step : step;
  }
  return x;
}
