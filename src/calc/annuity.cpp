#include "calc/annuity.h"

#include "platform/gui/forms.h"
#include "util/convf.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace {

const double kFailed = -1.0;
const double kTolerance = 0.001;
const double kRateCeiling = 50.0;
const int kBracketRounds = 1000;
const int kHalvingRounds = 10000;

// The user's actions: a press of a key or a mouse button, with its release,
// is one action until the program is idle again. One keystroke recomputes the
// variants several times (on the change and again on the key's release), and
// each time the same failure would show its box again.
class UserActions : public QObject {
 public:
  static UserActions& Instance() {
    // Lives as long as the application, which holds it as a filter.
    static UserActions* actions = new UserActions;
    return *actions;
  }
  void Watch() {
    if (watching_) return;
    if (QCoreApplication* app = QCoreApplication::instance()) {
      app->installEventFilter(this);
      watching_ = true;
    }
  }
  unsigned long Count() const { return count_; }
  bool Handling() const { return handling_; }
  // The presses that answer a box belong to the action that opened it, and
  // the action goes on after the box until the program is idle.
  void ShowBox(const std::function<void()>& show) {
    const bool handling = handling_;
    boxOpen_ = true;
    show();
    boxOpen_ = false;
    if (handling) Continue();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!boxOpen_) {
      switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
          ++count_;
          Continue();
          break;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease: Continue(); break;
        default: break;
      }
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  void Continue() {
    handling_ = true;
    if (endPosted_) return;
    endPosted_ = true;
    QTimer::singleShot(0, this, [this] {
      handling_ = false;
      endPosted_ = false;
    });
  }
  unsigned long count_ = 0;
  bool watching_ = false, handling_ = false, endPosted_ = false, boxOpen_ = false;
};

void ShowError(const char* text) {
  ShowOncePerAction(text, [text] { Application()->MessageBox(text, "Chyba", MB_OK | MB_ICONERROR); });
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
      ShowError(g.text);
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

void WatchUserActions() { UserActions::Instance().Watch(); }

// While a user action is handled, a message is shown once, whatever inputs
// led to it (the alternatives' rates differ, the failure does not); outside
// any action every message is shown.
void ShowOncePerAction(const String& text, const std::function<void()>& show) {
  UserActions& actions = UserActions::Instance();
  static unsigned long action = 0;
  static std::set<String> shown;
  if (actions.Handling()) {
    if (actions.Count() != action) {
      action = actions.Count();
      shown.clear();
    }
    if (!shown.insert(text).second) return;
  }
  actions.ShowBox(show);
}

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
    ShowError("CFindUrs - Cílové úrokové  záporné");
    return kFailed;
  }
  // Inputs CAnul refuses at one rate it refuses at every rate: its first
  // message is the only one, and the search gives up.
  bool refused = false;
  auto interest = [&](double rate) {
    const double instalment = CAnul(inAdvance, financed, residual, rate, n, perYear);
    refused = refused || instalment == kFailed;
    return n * instalment - (financed - residual);
  };

  double lower = start, upper = start, x = start;
  double last = interest(x);
  if (refused) return kFailed;
  if (last > target) {
    for (int i = 0; i < kBracketRounds; ++i) {
      x -= i;
      if (x <= 0) {
        lower = 0;
        break;
      }
      last = interest(x);
      if (refused) return kFailed;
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
      if (refused) return kFailed;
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
    if (refused) return kFailed;
    if (d > -kTolerance && d < kTolerance) break;
    step *= 0.5;
    x += d > 0 ? -step : step;
  }
  return x;
}
