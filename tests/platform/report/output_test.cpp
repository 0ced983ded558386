#include "platform/report/report_forms.h"

#include "report_fixtures.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The texts of the visible status windows.
QStringList StatusWindowTexts(const String& title) {
  QStringList out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title)
      for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
  return out;
}

class ReportRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Layout files are named relative to the current folder, as the program names them.
    previous = QDir::currentPath();
    QDir::setCurrent(ZEP_TEST_DATA);
    project.SetEngine(&system);
    project.SetProjectFile("offer.rav");
    project.Open();
    project.SelectReport("Report1");
    project.SetParam("KLIENT", QString::fromUtf8("Jiří Šťastný, s.r.o."));
    project.SetParam("CENA", QString::fromUtf8("1 250 000,00 Kč"));
    rows.Connection().OnGetRow = [this, inner = rows.Connection().OnGetRow](TObject* s) {
      statusSeen << StatusWindowTexts("Report Status");
      inner(s);
    };
  }
  void TearDown() override { QDir::setCurrent(previous); }

  String Pdf(const char* name) const { return dir.filePath(name); }
  void ExpectOfferText(const String& path) const {
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    const String text = PdfText(path);
    for (const char* part : {"Nabídka finančního leasingu", "Klient: Jiří Šťastný, s.r.o.",
                             "Pořizovací cena: 1 250 000,00 Kč", "Položka", "Částka", "Splátka", "Akontace"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  }

  QTemporaryDir dir;
  String previous;
  TReportSystem system;
  TReportProject project;
  TableConnection rows{"OfferRows", project, {{"Cena", "1 000"}, {"Akontace", "200"}, {QString::fromUtf8("Splátka"), "30"}}};
  QStringList statusSeen;
};

TEST_F(ReportRun, PdfHoldsTheCzechTextsWithEmbeddedFonts) {
  project.Execute(ReportOutput{ReportDestination::File, Pdf("offer.pdf"), {}});
  ExpectOfferText(Pdf("offer.pdf"));
  EXPECT_TRUE(statusSeen.isEmpty());  // no window without asking

  const QStringList fonts = RunTool("pdffonts", {Pdf("offer.pdf")}).split('\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(fonts.isEmpty());
  for (const String& line : fonts) {
    EXPECT_TRUE(line.contains("DejaVu")) << line.toStdString();
    // Columns: name, type, encoding, emb, sub, uni, object, id.
    const QStringList cols = line.split(' ', Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 7);
    EXPECT_EQ(cols[cols.size() - 5], "yes") << "not embedded: " << line.toStdString();
  }
  const String info = RunTool("pdfinfo", {Pdf("offer.pdf")});
  EXPECT_TRUE(info.contains(QRegularExpression("Title: +" + Application()->Title() + "\n"))) << info.toStdString();
}

TEST_F(ReportRun, FileChosenInTheOutputDialogGetsThePdf) {
  system.OutputFileName = "nabidka.pdf";
  ScriptedDialogs dialogs;
  dialogs.ExpectModal("TOutputOptionsForm", [](TForm& f) {
    auto& form = dynamic_cast<TOutputOptionsForm&>(f);
    EXPECT_EQ(form.Caption(), "Output Options");
    EXPECT_EQ(form.Destination(), ReportDestination::Preview);
    form.FileButton()->Click();
    form.OkButton()->Click();
  });
  dialogs.ExpectFileDialog(true, Pdf("chosen"), [](const FileDialogRequest& r) {
    EXPECT_EQ(r.FileName, "nabidka.pdf");
    EXPECT_EQ(r.DefaultExt, "pdf");
  });
  project.Execute();
  ExpectOfferText(Pdf("chosen.pdf"));
  ASSERT_FALSE(statusSeen.isEmpty());
  EXPECT_EQ(statusSeen.front(), "Generating page 1");
}

TEST_F(ReportRun, PrinterChosenInTheOutputDialogPrintsTheWholeReport) {
  system.PrinterSetup = [this](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(Pdf("printed.pdf"));
  };
  ScriptedDialogs dialogs;
  dialogs.ExpectModal("TOutputOptionsForm", [](TForm& f) {
    auto& form = dynamic_cast<TOutputOptionsForm&>(f);
    form.PrinterButton()->Click();
    EXPECT_EQ(form.Destination(), ReportDestination::Printer);
    form.OkButton()->Click();
  });
  project.Execute();
  ExpectOfferText(Pdf("printed.pdf"));
  const String info = RunTool("pdfinfo", {Pdf("printed.pdf")});
  EXPECT_TRUE(info.contains(QRegularExpression("Title: +" + Application()->Title() + "\n"))) << info.toStdString();
}

TEST_F(ReportRun, PreviewShowsThePagesAndOutlivesClose) {
  ScriptedDialogs dialogs;
  dialogs.ExpectModal("TOutputOptionsForm", [](TForm& f) {
    auto& form = dynamic_cast<TOutputOptionsForm&>(f);
    form.PrinterButton()->Click();
    form.PreviewButton()->Click();
    form.OkButton()->Click();
  });
  dialogs.ExpectModal("TReportPreviewForm", [](TForm& f) {
    auto& form = dynamic_cast<TReportPreviewForm&>(f);
    EXPECT_EQ(form.Caption(), "Report Preview");
    EXPECT_EQ(form.ClientWidth(), 1000);
    EXPECT_EQ(form.ClientHeight(), 700);
    EXPECT_EQ(form.PageCount(), 1);
    EXPECT_EQ(form.PageLabel()->Caption(), "Page 1 of 1");
    // A4 at 100 % of 96 dpi, with something drawn on it.
    EXPECT_EQ(form.PageImage().size(), QSize(794, 1123));
    bool ink = false;
    const QImage title = form.PageImage().copy(75, 55, 400, 35);
    for (int y = 0; y < title.height() && !ink; ++y)
      for (int x = 0; x < title.width() && !ink; ++x) ink = qGray(title.pixel(x, y)) < 100;
    EXPECT_TRUE(ink) << "the title is not drawn";
    form.CloseButton()->Click();
  });
  project.Execute();
  project.Close();
  ASSERT_NE(project.LastPages(), nullptr);
  EXPECT_NE(FindText(project.LastPages()->Pages.at(0), "Akontace"), nullptr);
}

TEST_F(ReportRun, CancelPrintsNothing) {
  system.DefaultDest = ReportDestination::File;
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectModal("TOutputOptionsForm", [](TForm& f) {
      auto& form = dynamic_cast<TOutputOptionsForm&>(f);
      EXPECT_EQ(form.Destination(), ReportDestination::File);
      form.CancelButton()->Click();
    });
    project.Execute();
  }
  {
    // Cancel in the save dialog after choosing a file.
    ScriptedDialogs dialogs;
    dialogs.ExpectModal("TOutputOptionsForm", [](TForm& f) {
      dynamic_cast<TOutputOptionsForm&>(f).OkButton()->Click();
    });
    dialogs.ExpectFileDialog(true, "");
    project.Execute();
  }
  EXPECT_EQ(rows.opened, 0);
  EXPECT_EQ(project.LastPages(), nullptr);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
