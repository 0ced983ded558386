// The random-use exerciser under the test build: a few fixed seeds, each for
// a few seconds of random use. tests/monkey/run.sh runs it longer with fresh
// seeds. Environment:
//   ZEP_MONKEY_SEEDS    seeds, separated by commas (2,4,6 by default)
//   ZEP_MONKEY_SECONDS  seconds a seed (20 by default)
//   ZEP_MONKEY_EVENTS   at most this many events a seed (no bound by default)
//   ZEP_MONKEY_TRACE    1 prints every event as it happens
//   ZEP_MONKEY_KEYBOARD 1: every seed a keyboard-only run, 0: none; by
//                       default the seeds divisible by three
//   ZEP_MONKEY_ORACLES  0 leaves out the checks that type deals, save, open and print
#include "monkey/deal_oracles.h"
#include "monkey/exerciser.h"
#include "monkey/random_dialogs.h"
#include "reports/dm.h"
#include "ui/main_fixture.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

QString Setting(const char* name, const char* fallback) {
  const QByteArray value = qgetenv(name);
  return value.isEmpty() ? QString(fallback) : QString::fromUtf8(value);
}

class MonkeyTest : public MainWindowTest {
 protected:
  // One seed's run on a fresh window over the program's own master data;
  // empty when every check held, else what failed and the events before it.
  std::string Run(unsigned seed, qint64 seconds, long maxEvents, bool keyboardOnly) {
    QFile::remove(Path("param.ini"));
    UseParamFile();
    // The program's folder as it ships, so that "Tisk" prints.
    for (const char* file : {"calc1.rav", "calc2.rav", "calc3.rav", "calc4.rav", "calc5.rav", "calc6.rav", "logo0.bmp",
                             "logo1.bmp"}) {
      QFile::remove(Path(file));
      QFile::copy(QString(ZEP_RESOURCES) + "/" + file, Path(file));
    }
    // The report module lives for the whole run, as in the program.
    static TDataModule1* const module = new TDataModule1();
    DataModule1 = module;
    Global.ReportKind = REPKIND_OVERVIEW;
    std::mt19937 rng(seed);
    RandomDialogs dialogs(rng, Path(""));
    TForm1& f = Start();
    QApplication::setActiveWindow(f.Widget());
    Exerciser monkey(f, rng, dialogs, keyboardOnly);
    std::unique_ptr<DealOracles> oracles;
    if (Setting("ZEP_MONKEY_ORACLES", "1") != "0")
      oracles = std::make_unique<DealOracles>(f, rng, Path(""), [&monkey](const std::string& s) { monkey.Note(s); });
    QElapsedTimer clock;
    clock.start();
    long events = 0;
    while (clock.elapsed() < seconds * 1000 && events < maxEvents) {
      ++events;
      if (monkey.Step()) {
        if (!oracles) continue;
        oracles->AfterEvent();
        if (oracles->Failure().empty()) continue;
      }
      const std::string failure = monkey.Failure().empty() ? oracles->Failure() : monkey.Failure();
      std::string report = "seed " + std::to_string(seed) + (keyboardOnly ? " (keyboard only)" : "") + ", event " +
                           std::to_string(events) + " (" + std::to_string(clock.elapsed() / 1000) + " s): " + failure +
                           "\nlast events:\n";
      const auto& log = monkey.Log();
      for (size_t i = log.size() > 60 ? log.size() - 60 : 0; i < log.size(); ++i) report += "  " + log[i] + "\n";
      return report;
    }
    fprintf(stderr, "seed %u%s: %ld events in %.1f s, no fault\n", seed, keyboardOnly ? " (keyboard only)" : "", events,
            clock.elapsed() / 1000.0);
    return std::string();
  }
};

TEST_F(MonkeyTest, RandomUseKeepsTheWindowSound) {
  const qint64 seconds = Setting("ZEP_MONKEY_SECONDS", "20").toLongLong();
  const long maxEvents = Setting("ZEP_MONKEY_EVENTS", "1000000000").toLong();
  for (const QString& s : Setting("ZEP_MONKEY_SEEDS", "2,4,6").split(',', Qt::SkipEmptyParts)) {
    const unsigned seed = s.trimmed().toUInt();
    const QString keyboard = Setting("ZEP_MONKEY_KEYBOARD", "");
    const bool keyboardOnly = keyboard.isEmpty() ? seed % 3 == 0 : keyboard == "1";
    // Printed first, so that a crash still names its seed.
    fprintf(stderr, "monkey seed %u\n", seed);
    const std::string failure = Run(seed, seconds, maxEvents, keyboardOnly);
    EXPECT_TRUE(failure.empty()) << failure;
  }
}

}  // namespace
