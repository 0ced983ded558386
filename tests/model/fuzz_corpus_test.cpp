// The fuzz target's corpus replayed through the same loaders: every input
// kept for its coverage loads or is refused without a fault, and leaves
// computation and change handling on.
#include "ui/main_fixture.h"

#include "fuzz/load_input.h"

#include <QDir>
#include <QFile>

namespace {

using FuzzCorpusTest = MainWindowTest;

TEST_F(FuzzCorpusTest, EveryCorpusInputPassesTheLoaders) {
  UseParamFile();
  TForm1& f = Start();
  QFile good(Path("param.ini"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray goodParam = good.readAll();
  const QDir corpus(QString(ZEP_RESOURCES) + "/../tests/fuzz/corpus");
  const QStringList inputs = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_FALSE(inputs.isEmpty());
  for (const QString& name : inputs) {
    SCOPED_TRACE(name.toStdString());
    QFile input(corpus.filePath(name));
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    ScriptedDialogs d;
    d.AllowAnyMessage(true);
    LoadArbitraryInput(f, input.readAll(), goodParam);
    EXPECT_EQ(f.CalcEnabled, 1);
    EXPECT_EQ(Global.SuppressChange, 0);
  }
}

}  // namespace
