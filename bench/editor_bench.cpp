// The master-data editor opened over the program's own master data and logos,
// until its first sheet is on screen; and a paste into the record editor's
// memo, cut to what the memo holds: 32 000 characters into a provider's
// agreement (six lines on screen) and into a description of at most 90
// characters (offscreen platform); the opening of a provider's record until
// its agreement is on screen; and a key and a Backspace typed at the
// end of a provider's agreement of 1 MB ("slovo " 170 000 times) and of a
// short one, each with the repaint that follows it (the 1 MB record is at
// the limit of its lines: its keys are cut but for the first, so a key it
// takes is measured apart), and the same key in a
// bare plain-text edit of that text. Each run reports the
// median and the 95th percentile of single runs.
#include "window_bench.h"

#include "model/editpar.h"
#include "model/glob.h"
#include "model/iniset.h"
#include "platform/gui/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

// A key with modifiers, pressed and released.
void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(w, &release);
}

void Paste(benchmark::State& state, int kind) {
  ClearEditExchange();
  Global.EditKind = kind;
  Global.EditResult = EDITMODE_EDIT;
  Global.EditValues[0] = "Movra";
  Global.EditValues[1] = "Popis";
  Global.EditMaxLengths[1] = 90;
  Global.AgreementLines[0] = "Ujednání";
  QApplication::clipboard()->setText(QString("Pojištění majetku a odpovědnosti; ").repeated(940));
  TForm5 editor(nullptr);
  editor.Show();
  auto* memo = static_cast<QPlainTextEdit*>(editor.Memo1->Widget());
  memo->setFocus();
  bench::Measure(
      state,
      [&] {
        editor.Memo1->SetText(kind == 10 ? "Ujednání" : "Popis");
        Key(memo, Qt::Key_End, Qt::ControlModifier);
      },
      [&] { Key(memo, Qt::Key_V, Qt::ControlModifier); });
  state.counters["kept_chars"] = double(editor.Memo1->TextLength());
}

void BM_OpenTheEditor(benchmark::State& state) {
  QTemporaryDir dir;
  const QString resources = QFileInfo(__FILE__).absolutePath() + "/../resources/";
  for (const char* name : {"param.ini", "logo0.bmp", "logo1.bmp"}) QFile::copy(resources + name, dir.filePath(name));
  Global.ParamFile = dir.filePath("param.ini");
  std::unique_ptr<TFINI> editor;
  bench::Measure(
      state, [&] { editor.reset(); },
      [&] {
        editor = std::make_unique<TFINI>(nullptr);
        editor->Show();
        QApplication::processEvents();
      });
  editor.reset();
}
BENCHMARK(BM_OpenTheEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_PasteIntoTheAgreement(benchmark::State& state) { Paste(state, 10); }
BENCHMARK(BM_PasteIntoTheAgreement)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PasteIntoADescription(benchmark::State& state) { Paste(state, 9); }
BENCHMARK(BM_PasteIntoADescription)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The provider's record with an agreement of that many words, open in the
// record editor with the caret at the end of the agreement's first line.
struct AgreementRecord {
  std::unique_ptr<TForm5> editor;
  QPlainTextEdit* memo = nullptr;
  explicit AgreementRecord(int words) {
    ClearEditExchange();
    Global.EditKind = 10;
    Global.EditResult = EDITMODE_EDIT;
    Global.EditValues[0] = "Movra";
    Global.AgreementLines[0] = QString("slovo ").repeated(words);
    editor = std::make_unique<TForm5>(nullptr);
    editor->Show();
    memo = static_cast<QPlainTextEdit*>(editor->Memo1->Widget());
    memo->setFocus();
    // At the end of the stored line, not in the empty lines after it.
    editor->Memo1->SetSelStart(int(Global.AgreementLines[0].size()));
    QApplication::processEvents();
  }
  void Type(int key, const QString& text) {
    bench::Key(memo, key, text);
    QApplication::processEvents();
  }
};

// The record opened, until its agreement is on screen.
void BM_OpenAnAgreement(benchmark::State& state) {
  std::unique_ptr<AgreementRecord> record;
  bench::Measure(
      state, [&] { record.reset(); }, [&] { record = std::make_unique<AgreementRecord>(int(state.range(0))); });
}
BENCHMARK(BM_OpenAnAgreement)->Arg(170000)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The first key after the record opened: each record opened afresh.
void BM_FirstKeyInAnAgreement(benchmark::State& state) {
  std::unique_ptr<AgreementRecord> record;
  bench::Measure(
      state, [&] { record = std::make_unique<AgreementRecord>(int(state.range(0))); },
      [&] { record->Type(Qt::Key_X, "x"); });
}
BENCHMARK(BM_FirstKeyInAnAgreement)->Arg(170000)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KeyInAnAgreement(benchmark::State& state) {
  AgreementRecord record(int(state.range(0)));
  bench::Measure(state, [] {}, [&] { record.Type(Qt::Key_X, "x"); });
}
BENCHMARK(BM_KeyInAnAgreement)->Arg(170000)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// Keys typed in the middle of the agreement: one word repeated, so that a
// key which lets a line take or give a word moves every line after it.
void BM_KeyInTheMiddleOfAnAgreement(benchmark::State& state) {
  AgreementRecord record(int(state.range(0)));
  record.editor->Memo1->SetSelStart(int(Global.AgreementLines[0].size()) / 2 / 6 * 6 + 2);
  QApplication::processEvents();
  bench::Measure(state, [] {}, [&] { record.Type(Qt::Key_X, "x"); });
}
BENCHMARK(BM_KeyInTheMiddleOfAnAgreement)->Arg(170000)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// A key the record has room for: the Backspace before each one makes it.
void BM_KeyTakenInAnAgreement(benchmark::State& state) {
  AgreementRecord record(int(state.range(0)));
  bench::Measure(state, [&] { record.Type(Qt::Key_Backspace, QString()); }, [&] { record.Type(Qt::Key_X, "x"); });
}
BENCHMARK(BM_KeyTakenInAnAgreement)->Arg(170000)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_BackspaceInAnAgreement(benchmark::State& state) {
  AgreementRecord record(int(state.range(0)));
  bench::Measure(state, [&] { record.Type(Qt::Key_X, "x"); }, [&] { record.Type(Qt::Key_Backspace, QString()); });
}
BENCHMARK(BM_BackspaceInAnAgreement)->Arg(170000)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The same key in a plain-text edit of the memo's size and font alone,
// holding the same text: what the edit's own layout of the changed
// paragraph costs, whatever the record editor does.
void BM_KeyInABareEdit(benchmark::State& state) {
  QPlainTextEdit edit;
  edit.setFont(QFont("DejaVu Sans Condensed", 8));
  edit.resize(790, 140);
  edit.setPlainText(QString("slovo ").repeated(int(state.range(0))));
  edit.show();
  edit.setFocus();
  Key(&edit, Qt::Key_End, Qt::ControlModifier);
  QApplication::processEvents();
  bench::Measure(state, [] {}, [&] {
    bench::Key(&edit, Qt::Key_X, "x");
    QApplication::processEvents();
  });
}
BENCHMARK(BM_KeyInABareEdit)->Arg(170000)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
