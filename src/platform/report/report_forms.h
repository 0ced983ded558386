// The report system's windows: the output dialog, the status window and the
// preview. The dialogs run modally through the dialog service.
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/forms.h"
#include "platform/report/project.h"

#include <memory>

// Asks where the report goes: preview, printer or PDF file.
class TOutputOptionsForm : public TForm {
 public:
  explicit TOutputOptionsForm(const TReportSystem& system, TComponent* owner = nullptr);
  String ClassName() const override { return "TOutputOptionsForm"; }

  ReportDestination Destination() const;
  void SetDestination(ReportDestination d);
  String PrinterName() const;  // empty: the system's default printer

  TSpeedButton* PreviewButton() const { return preview_; }
  TSpeedButton* PrinterButton() const { return printer_; }
  TSpeedButton* FileButton() const { return file_; }
  TComboBox* PrinterBox() const { return printers_; }
  TSpeedButton* OkButton() const { return ok_; }
  TSpeedButton* CancelButton() const { return cancel_; }

 private:
  TSpeedButton* preview_;
  TSpeedButton* printer_;
  TSpeedButton* file_;
  TComboBox* printers_;
  TSpeedButton* ok_;
  TSpeedButton* cancel_;
};

// Shows which page is being generated or printed; shown without waiting,
// closed when the run ends.
class TReportStatusForm : public TForm {
 public:
  explicit TReportStatusForm(const TReportSystem& system, TComponent* owner = nullptr);
  String ClassName() const override { return "TReportStatusForm"; }
  // format with "%p" for the page number.
  void Update(const String& format, int page);
  String StatusText() const { return label_->Caption(); }

 private:
  TLabel* label_;
};

class TPreviewView;

// Pages of a report run, one at a time, at the system's zoom.
class TReportPreviewForm : public TForm {
 public:
  TReportPreviewForm(const TReportSystem& system, std::shared_ptr<const PageModel> pages,
                     TComponent* owner = nullptr);
  String ClassName() const override { return "TReportPreviewForm"; }

  int PageCount() const { return int(pages_->Pages.size()); }
  int PageIndex() const { return index_; }
  void ShowPage(int index);
  const QImage& PageImage() const { return image_; }

  TSpeedButton* PreviousButton() const { return prev_; }
  TSpeedButton* NextButton() const { return next_; }
  TSpeedButton* CloseButton() const { return close_; }
  TLabel* PageLabel() const { return pageLabel_; }

 private:
  void Arrange();
  std::shared_ptr<const PageModel> pages_;
  double zoom_;
  int index_ = -1;
  QImage image_;
  TSpeedButton* prev_;
  TSpeedButton* next_;
  TSpeedButton* close_;
  TLabel* pageLabel_;
  TPreviewView* view_;
};

// The output dialog, and for a file the save dialog; false for Cancel.
bool AskOutput(const TReportSystem& system, ReportOutput& output);

// The status window for a run of the given system.
class ReportStatusWindow {
 public:
  explicit ReportStatusWindow(const TReportSystem& system);
  ~ReportStatusWindow();
  void Update(const String& format, int page);

 private:
  std::unique_ptr<TReportStatusForm> form_;
};

void ShowPreview(const TReportSystem& system, std::shared_ptr<const PageModel> pages);
