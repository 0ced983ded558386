// Report projects: a layout file loaded afresh for each print, filled by the
// program through component names and parameters, then executed to a
// preview, a printer or a PDF file.
#pragma once

#include "platform/gui/component.h"
#include "platform/report/layout_file.h"
#include "platform/report/page_model.h"

#include <functional>
#include <memory>

class QPrinter;

enum class ReportDestination { Preview, Printer, File, PageModelOnly };

// The report system: the settings of its windows and of the print job,
// shared by the projects that name it as their engine.
class TReportSystem : public TComponent {
 public:
  explicit TReportSystem(TComponent* owner = nullptr) : TComponent(owner) {}
  String ClassName() const override { return "TReportSystem"; }

  String TitleSetup = "Output Options";
  String TitleStatus = "Report Status";
  String TitlePreview = "Report Preview";
  // Status lines; "%p" stands for the page number.
  String StatusFormat = "Generating page %p";
  String PrintingStatus = "Printing page %p";
  int PreviewWidth = 1000;
  int PreviewHeight = 700;
  double PreviewZoom = 100.0;  // percent
  // The print job's and the PDF's title; empty: the application's title.
  String Title;
  // What the output dialog proposes, and the file it proposes.
  ReportDestination DefaultDest = ReportDestination::Preview;
  String OutputFileName;
  bool ShowStatus = true;
  // Adjusts the printer before each print job (a test points it at a PDF file).
  std::function<void(QPrinter&)> PrinterSetup;

  String JobTitle() const;
};

struct ReportOutput {
  ReportDestination Destination = ReportDestination::PageModelOnly;
  String FileName;     // for File
  String PrinterName;  // for Printer; empty: the default printer
};

class TReportProject;

// Finds components of the open project by their full name.
class TReportManager {
 public:
  explicit TReportManager(const TReportProject& project) : project_(project) {}
  // "Page1.Text4"; a bare name, or a name the layout lacks, gives none.
  TReportComponent* FindComponent(const String& fullName) const;

 private:
  const TReportProject& project_;
};

class TReportProject : public TComponent {
 public:
  explicit TReportProject(TComponent* owner = nullptr);
  ~TReportProject() override;
  String ClassName() const override { return "TReportProject"; }

  TReportSystem* Engine() const { return engine_; }
  void SetEngine(TReportSystem* engine) { engine_ = engine; }
  // Relative to the current folder when it opens.
  String ProjectFile() const { return file_; }
  void SetProjectFile(const String& f) { file_ = f; }

  // Loads the layout file afresh: every component, text and parameter as the
  // file designs them; the first report is selected. Raises EFOpenError or
  // ELayoutError, leaving the project closed.
  void Open();
  void Close();
  bool Active() const { return layout_ != nullptr; }

  // By short name ("Report1"); raises Exception when the layout has none such.
  void SelectReport(const String& name);
  TReport* SelectedReport() const { return report_; }

  void SetParam(const String& name, const String& value) { params_.insert(name, value); }
  String GetParam(const String& name) const { return params_.value(name); }
  const QHash<String, String>& Params() const { return params_; }

  TReportManager* ProjMan() { return &manager_; }

  // Asks for the output in the output dialog, runs the report with the
  // status window and delivers it; Cancel delivers nothing.
  void Execute();
  // The given output without any dialog (the preview window still opens for Preview).
  void Execute(const ReportOutput& output);

  // The pages of the last run; they outlive Close.
  std::shared_ptr<const PageModel> LastPages() const { return pages_; }

 private:
  friend class TReportManager;
  void Run(const ReportOutput& output, bool withStatus);
  const TReportSystem& System() const;

  TReportSystem* engine_ = nullptr;
  String file_;
  std::unique_ptr<ReportLayout> layout_;
  TReport* report_ = nullptr;
  QHash<String, String> params_;
  TReportManager manager_;
  std::shared_ptr<const PageModel> pages_;
};
