// The schedule page's speed on the longest schedule the inputs allow: a
// credit of 1 000 000 in 360 monthly instalments at 5 % with a commission, so
// every schedule shown searches its client rate. Measured from the user's
// click to the grid repainted: opening the page, one "Použít" of an
// extraordinary instalment, one switch of the sub-tabs. Each run reports the
// median and the 95th percentile of single runs.
#include "window_bench.h"

#include "model/glob.h"
#include "model/tasks.h"
#include "util/convf.h"

#include <QToolButton>

namespace {

using bench::Measure;
using bench::Type;

struct CreditWindow : bench::StartedWindow {
  CreditWindow() {
    TComboBox& task = form->Get<TComboBox>("ComboBox22");
    task.SetItemIndex(TASK_UV);
    form->OnChange(&task);
    form->OnCloseUp(&task);
    Type(form->Edit2, "1000000");
    Type(form->Edit13, "360");
    Type(form->Edit7, "2");
    Type(form->Edit15, "10");
    Type(form->Edit20, "5");
  }
  void Click(TSpeedButton* b) { b->Button()->click(); }
  TStringGrid& Grid(int kind) { return *form->ScheduleGrids[kind]; }
  void Repaint(int kind) { Grid(kind).Widget()->repaint(); }
  void Open() {
    Click(form->SpeedButton18);
    Repaint(SCHEDKIND_PAYMENTS);
  }
  void BackToInputs() {
    form->PageControl1->SetActivePageIndex(0);
    form->PageControl1Change(form->PageControl1);
  }
  // What shows that the page holds the whole searched schedule.
  void Count(benchmark::State& state, int kind) {
    state.counters["grid_rows"] = Grid(kind).RowCount();
    const TPanel* start = kind == SCHEDKIND_PAYMENTS ? form->Panel106 : form->Panel90;
    const TPanel* client = kind == SCHEDKIND_PAYMENTS ? form->Panel110 : form->Panel111;
    int code = 0;
    state.counters["start_rate"] = TextToNumber(start->Caption(), code, 0);
    state.counters["client_rate"] = TextToNumber(client->Caption(), code, 0);
  }
};

void BM_OpenSchedulePage(benchmark::State& state) {
  CreditWindow w;
  Measure(state, [&] { w.BackToInputs(); }, [&] { w.Open(); });
  w.Count(state, SCHEDKIND_PAYMENTS);
}
BENCHMARK(BM_OpenSchedulePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// An amount typed for one row, changing each time, on "Volitelné splátky"
// (argument 0) or "Volitelný úmor" (1).
void BM_ApplyExtraPayment(benchmark::State& state) {
  const int kind = int(state.range(0));
  CreditWindow w;
  w.Open();
  w.form->PageControl3->SetActivePageIndex(kind);
  w.form->PageControl3Change(w.form->PageControl3);
  int i = 0;
  auto prepare = [&] {
    w.form->SelectionTop = 101 + i % 2;
    w.form->SelectionCount = 0;
    w.form->AddClick(nullptr);
    Type(w.form->Edit36, i % 3 == 0 ? "20000" : i % 3 == 1 ? "30000" : "40000");
    ++i;
  };
  Measure(state, prepare, [&] {
    w.Click(w.form->SpeedButton15);
    w.Repaint(kind);
  });
  w.Count(state, kind);
  state.counters["panel_closed"] = w.form->Panel96->Visible() ? 0 : 1;
}
BENCHMARK(BM_ApplyExtraPayment)->Arg(SCHEDKIND_PAYMENTS)->Arg(SCHEDKIND_PRINCIPAL)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(100);

// "Volitelné splátky" and "Volitelný úmor" in turn.
void BM_SwitchSubTab(benchmark::State& state) {
  CreditWindow w;
  w.Open();
  int kind = SCHEDKIND_PAYMENTS;
  Measure(state, [&] { kind = 1 - kind; }, [&] {
    w.form->PageControl3->SetActivePageIndex(kind);
    w.form->PageControl3Change(w.form->PageControl3);
    w.Repaint(kind);
  });
  w.Count(state, kind);
}
BENCHMARK(BM_SwitchSubTab)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
