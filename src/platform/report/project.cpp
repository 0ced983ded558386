#include "platform/report/project.h"

#include "platform/gui/forms.h"
#include "platform/report/report_forms.h"

#include <QPrinter>

String TReportSystem::JobTitle() const { return Title.isEmpty() ? Application()->Title() : Title; }

TReportComponent* TReportManager::FindComponent(const String& fullName) const {
  return project_.layout_ ? project_.layout_->FindComponent(fullName) : nullptr;
}

TReportProject::TReportProject(TComponent* owner) : TComponent(owner), manager_(*this) {}

TReportProject::~TReportProject() = default;

void TReportProject::Open() {
  Close();
  layout_ = LoadLayout(file_);
  report_ = layout_->Reports.front().get();
}

void TReportProject::Close() {
  layout_.reset();
  report_ = nullptr;
  params_.clear();
}

void TReportProject::SelectReport(const String& name) {
  if (!layout_) throw Exception(QString("The report project \"%1\" is not open.").arg(file_));
  TReport* r = layout_->FindReport(name);
  if (!r) throw Exception(QString("The layout \"%1\" holds no report \"%2\".").arg(file_, name));
  report_ = r;
}

const TReportSystem& TReportProject::System() const {
  static const TReportSystem defaults;
  return engine_ ? *engine_ : defaults;
}

void TReportProject::Execute(const ReportOutput& output) { Run(output, false); }

void TReportProject::Execute() {
  if (!layout_) throw Exception(QString("The report project \"%1\" is not open.").arg(file_));
  ReportOutput output;
  if (!AskOutput(System(), output)) return;
  Run(output, System().ShowStatus);
}

void TReportProject::Run(const ReportOutput& output, bool withStatus) {
  if (!layout_) throw Exception(QString("The report project \"%1\" is not open.").arg(file_));
  const TReportSystem& sys = System();
  std::unique_ptr<ReportStatusWindow> status;
  if (withStatus) status = std::make_unique<ReportStatusWindow>(sys);
  auto generating = [&](int page) {
    if (status) status->Update(sys.StatusFormat, page);
  };
  auto printing = [&](int page) {
    if (status) status->Update(sys.PrintingStatus, page);
  };

  pages_ = std::make_shared<const PageModel>(BuildPageModel(*report_, params_, file_, generating));
  switch (output.Destination) {
    case ReportDestination::PageModelOnly:
      break;
    case ReportDestination::File:
      WritePdf(*pages_, output.FileName, sys.JobTitle(), printing);
      break;
    case ReportDestination::Printer: {
      QPrinter printer(QPrinter::HighResolution);
      if (!output.PrinterName.isEmpty()) printer.setPrinterName(output.PrinterName);
      if (sys.PrinterSetup) sys.PrinterSetup(printer);
      PrintPages(*pages_, printer, sys.JobTitle(), printing);
      break;
    }
    case ReportDestination::Preview:
      status.reset();
      ShowPreview(sys, pages_);
      break;
  }
}
