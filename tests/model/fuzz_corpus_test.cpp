// The fuzz targets' corpora replayed through the same readers: every input
// kept for its coverage is read or refused without a fault, leaves
// computation and change handling on, and gives through the keyed line file
// what a plain reading of its lines gives.
#include "ui/main_fixture.h"

#include "fuzz/load_input.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

class FuzzCorpusTest : public MainWindowTest {
 protected:
  // Every input of one target's corpus through the given reader; opens: the
  // file the reader's open dialog chooses, if it has one.
  void Replay(const char* target, const std::function<void(const QByteArray&)>& read, const QString& opens = {}) {
    const QDir corpus(QString(ZEP_RESOURCES) + "/../tests/fuzz/corpus/" + target);
    const QStringList inputs = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty()) << target;
    for (const QString& name : inputs) {
      SCOPED_TRACE((target + QString("/") + name).toStdString());
      Limits().input = (target + QString("/") + name).toStdString();
      QFile input(corpus.filePath(name));
      ASSERT_TRUE(input.open(QIODevice::ReadOnly));
      const QByteArray bytes = input.readAll();
      ScriptedDialogs d;
      d.AllowAnyMessage(true);
      if (!opens.isEmpty()) d.ExpectFileDialog(false, opens);
      read(bytes);
      EXPECT_EQ(Form().CalcEnabled, 1);
      EXPECT_EQ(Global.SuppressChange, 0);
    }
  }
  QByteArray GoodParam() {
    QFile good(Path("param.ini"));
    EXPECT_TRUE(good.open(QIODevice::ReadOnly));
    return good.readAll();
  }
};

TEST_F(FuzzCorpusTest, EveryCorpusInputPassesItsReader) {
  UseParamFile();
  TForm1& f = Start();
  const QByteArray goodParam = GoodParam();
  WriteBytes("good.dkv", SavedCalculation(f));
  auto restore = [&] {
    WriteBytes("param.ini", goodParam);
    f.ResetAll();
  };
  Replay("idfile", [](const QByteArray& b) { ReadKeyedLineInput(b); });
  Replay("calcfile", [&](const QByteArray& b) { ReadCalculationInput(f, b); });
  restore();
  Replay("master", [&](const QByteArray& b) { ReadMasterDataInput(f, b); }, Path("good.dkv"));
  restore();
  {
    ScriptedDialogs d;
    d.ExpectFileDialog(false, Path("good.dkv"));
    OpenThroughWindow(f);
  }
  TFINI editor(&f);
  Replay("editor", [&](const QByteArray& b) { ReadEditorInput(editor, b); });
  restore();
  Replay("load", [&](const QByteArray& b) { LoadArbitraryInput(f, b); }, Path("input.dkv"));
  Limits().input.clear();
}

}  // namespace
