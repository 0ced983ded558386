// A started main window that prints: the data module with its report
// projects, the six layouts and the two logos beside the master data, the
// inputs addressed by their keys, and a print through the "Tisk" button into
// a PDF file whose text the test reads.
#pragma once

#include "model/glob.h"
#include "model/records.h"
#include "reports/dm.h"
#include "ui/main_fixture.h"

#include "platform/gui/controls.h"
#include "platform/gui/grids.h"
#include "platform/gui/pages.h"
#include "platform/report/report_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include <initializer_list>
#include <vector>

class ReportWindowTest : public MainWindowTest {
 protected:
  ReportWindowTest() {
    DataModule1 = &module_;
    // One window per process in the program; here the print kind of an
    // earlier test's window must not carry over.
    Global.ReportKind = REPKIND_OVERVIEW;
  }
  ~ReportWindowTest() override { DataModule1 = nullptr; }

  // The program's folder as it ships: master data, layouts and logos.
  TForm1& StartWithLayouts(bool withLogos = true) {
    UseParamFile();
    for (const char* f : {"calc1.rav", "calc2.rav", "calc3.rav", "calc4.rav", "calc5.rav", "calc6.rav"})
      QFile::copy(QString(ZEP_RESOURCES) + "/" + f, Path(f));
    if (withLogos)
      for (const char* f : {"logo0.bmp", "logo1.bmp"}) QFile::copy(QString(ZEP_RESOURCES) + "/" + f, Path(f));
    return Start();
  }

  // The layouts' folder with the task chosen in its box, key by key.
  TForm1& StartTask(int task, bool withLogos = true) {
    TForm1& f = StartWithLayouts(withLogos);
    auto* box = f.ComboBox22;
    while (box->ItemIndex() < task) QTest::keyClick(box->Combo(), Qt::Key_Down);
    while (box->ItemIndex() > task) QTest::keyClick(box->Combo(), Qt::Key_Up);
    EXPECT_EQ(f.Task, task);
    return f;
  }

  TDataModule1& Module() { return module_; }

  // The control registered under a key, or at a group, line and column.
  TControl* Input(const char* key, int group) {
    for (const auto& entries : Registry().Entries)
      for (const VOP& e : entries)
        if (e.Identifier == key && e.Group == group) return e.Control;
    ADD_FAILURE() << "no input " << key << " in group " << group;
    return nullptr;
  }
  TControl* InputAt(int group, int line, int column) {
    for (const auto& entries : Registry().Entries)
      for (const VOP& e : entries)
        if (e.Group == group && e.Line == line && e.Column == column) return e.Control;
    ADD_FAILURE() << "no input at " << group << "/" << line << "/" << column;
    return nullptr;
  }

  // As the user types into an edit: the old text selected and overwritten.
  void Type(TControl* control, const QString& text) {
    auto* edit = dynamic_cast<TEdit*>(control);
    ASSERT_NE(edit, nullptr);
    edit->LineEdit()->selectAll();
    QTest::keyClick(edit->LineEdit(), Qt::Key_Delete);
    QTest::keyClicks(edit->LineEdit(), text);
  }
  void Type(const char* key, int group, const QString& text) { Type(Input(key, group), text); }
  // As the user picks an item of a closed combo box with the arrow keys.
  void Choose(const char* key, int group, int item) {
    auto* box = dynamic_cast<TComboBox*>(Input(key, group));
    ASSERT_NE(box, nullptr);
    for (int guard = 0; box->ItemIndex() < item && guard < 50; ++guard) QTest::keyClick(box->Combo(), Qt::Key_Down);
    for (int guard = 0; box->ItemIndex() > item && guard < 50; ++guard) QTest::keyClick(box->Combo(), Qt::Key_Up);
    ASSERT_EQ(box->ItemIndex(), item) << key;
  }
  void Tick(const char* key, bool ticked) {
    auto* box = dynamic_cast<TCheckBox*>(Input(key, INPUTGROUP_COMMON));
    ASSERT_NE(box, nullptr);
    if (box->Checked() != ticked) QTest::mouseClick(box->Box(), Qt::LeftButton);
    ASSERT_EQ(box->Checked(), ticked) << key;
  }

  // A variant grid as the computation leaves it: labels, units and the
  // results of each alternative; an empty list marks it "Nepočitatelné".
  void ShowResults(int variant, const std::vector<QStringList>& labelsAndUnits,
                   const std::vector<QStringList>& alternatives) {
    TStringGrid* g = Form().VariantGrids[variant];
    for (int c = 0; c < g->ColCount(); ++c)
      for (int r = 0; r < g->RowCount(); ++r) g->SetCell(c, r, QString());
    for (int r = 0; r < int(labelsAndUnits.size()); ++r) {
      g->SetCell(0, r, labelsAndUnits[size_t(r)].value(0));
      g->SetCell(1, r, labelsAndUnits[size_t(r)].value(1));
    }
    for (int a = 0; a < 5; ++a) {
      const QStringList results = a < int(alternatives.size()) ? alternatives[size_t(a)] : QStringList();
      if (results.isEmpty()) g->SetCell(a + 2, 0, "Nepočitatelné");
      for (int r = 0; r < results.size(); ++r) g->SetCell(a + 2, r, results[r]);
    }
  }

  // "Tisk", the output dialog answered with a PDF file; the file's text.
  QString PrintToPdf(ScriptedDialogs& d, const QString& name) {
    d.ExpectModal("TOutputOptionsForm", [](TForm& f) {
      auto& form = dynamic_cast<TOutputOptionsForm&>(f);
      form.FileButton()->Click();
      form.OkButton()->Click();
    });
    d.ExpectFileDialog(true, Path(name));
    ClickPrint();
    EXPECT_TRUE(d.AllMet()) << "the report was not printed";
    return QFile::exists(Path(name)) ? PdfText(Path(name)) : QString();
  }

  static QString PdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  void ClickPrint() { QTest::mouseClick(Form().SpeedButton39->Button(), Qt::LeftButton); }
  // A click on the tab of a page control, as the user opens a page.
  void ClickTab(TPageControl& pc, int tab) {
    const QPoint p = pc.TabRect(tab).center();
    QWidget* strip = pc.Widget()->childAt(p);
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->mapFrom(pc.Widget(), p));
  }

 private:
  TDataModule1 module_;
};
