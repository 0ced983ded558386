#include "platform/report/report_forms.h"

#include "platform/gui/dialogs.h"

#include <QLabel>
#include <QPixmap>
#include <QPrinterInfo>
#include <QScrollArea>

// A scrolling view of one page picture. The window layer has no scroll box,
// so this control wraps Qt's own.
class TPreviewView : public TControl {
 public:
  explicit TPreviewView(TComponent* owner) : TControl(owner, new QScrollArea), label_(new QLabel) {
    auto* area = static_cast<QScrollArea*>(Widget());
    area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area->setBackgroundRole(QPalette::Dark);
    label_->setBackgroundRole(QPalette::Base);
    area->setWidget(label_);
  }
  String ClassName() const override { return "TPreviewView"; }
  void SetImage(const QImage& image) {
    label_->setPixmap(QPixmap::fromImage(image));
    label_->resize(image.size());
  }

 private:
  QLabel* label_;
};

namespace {

TSpeedButton* Button(TWinControl* parent, const String& name, const String& caption, int x, int y, int w, int h) {
  auto* b = new TSpeedButton(parent);
  b->SetName(name);
  b->SetParent(parent);
  b->SetCaption(caption);
  b->SetFlat(false);
  b->SetBounds(x, y, w, h);
  return b;
}

}  // namespace

// ------------------------------------------------------------- output dialog

TOutputOptionsForm::TOutputOptionsForm(const TReportSystem& system, TComponent* owner) : TForm(owner) {
  SetCaption(system.TitleSetup);
  SetClientSize(320, 190);
  SetBorderStyle(bsDialog);
  SetPosition(poMainFormCenter);
  SetEscapeCloses(true);

  auto* label = new TLabel(this);
  label->SetParent(this);
  label->SetCaption("Send the report to:");
  label->SetBounds(12, 10, 296, 20);

  preview_ = Button(this, "PreviewButton", "Preview", 12, 36, 92, 28);
  printer_ = Button(this, "PrinterButton", "Printer", 114, 36, 92, 28);
  file_ = Button(this, "FileButton", "File (PDF)", 216, 36, 92, 28);
  for (TSpeedButton* b : {preview_, printer_, file_}) b->SetGroupIndex(1);

  auto* printerLabel = new TLabel(this);
  printerLabel->SetParent(this);
  printerLabel->SetCaption("Printer:");
  printerLabel->SetBounds(12, 78, 60, 24);
  printers_ = new TComboBox(this);
  printers_->SetName("PrinterBox");
  printers_->SetParent(this);
  printers_->SetBounds(72, 78, 236, 24);
  const QStringList names = QPrinterInfo::availablePrinterNames();
  const String preferred = QPrinterInfo::defaultPrinterName();
  for (const String& n : names) printers_->Items().Add(n);
  printers_->SetItemIndex(names.isEmpty() ? -1 : std::max(0, int(names.indexOf(preferred))));

  ok_ = Button(this, "OkButton", "OK", 114, 146, 92, 30);
  cancel_ = Button(this, "CancelButton", "Cancel", 216, 146, 92, 30);
  ok_->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  cancel_->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  // The printer list matters only for the printer.
  for (TSpeedButton* b : {preview_, printer_, file_})
    b->OnClick = [this](TObject*) { printers_->SetEnabled(printer_->Down()); };

  SetDestination(system.DefaultDest == ReportDestination::PageModelOnly ? ReportDestination::Preview
                                                                        : system.DefaultDest);
  DoCreate();
}

ReportDestination TOutputOptionsForm::Destination() const {
  if (printer_->Down()) return ReportDestination::Printer;
  if (file_->Down()) return ReportDestination::File;
  return ReportDestination::Preview;
}

void TOutputOptionsForm::SetDestination(ReportDestination d) {
  preview_->SetDown(d == ReportDestination::Preview);
  printer_->SetDown(d == ReportDestination::Printer);
  file_->SetDown(d == ReportDestination::File);
  printers_->SetEnabled(d == ReportDestination::Printer);
}

String TOutputOptionsForm::PrinterName() const {
  return printers_->ItemIndex() >= 0 ? printers_->Items()[printers_->ItemIndex()] : String();
}

bool AskOutput(const TReportSystem& system, ReportOutput& output) {
  TOutputOptionsForm form(system);
  if (Dialogs().ShowModal(form) != mrOk) return false;
  output.Destination = form.Destination();
  output.PrinterName = form.PrinterName();
  if (output.Destination != ReportDestination::File) return true;
  TSaveDialog save;
  save.Title = system.TitleSetup;
  save.Filter = "PDF (*.pdf)|*.pdf";
  save.DefaultExt = "pdf";
  save.FileName = system.OutputFileName;
  if (!save.Execute()) return false;
  output.FileName = save.FileName;
  return true;
}

// ------------------------------------------------------------- status window

TReportStatusForm::TReportStatusForm(const TReportSystem& system, TComponent* owner) : TForm(owner) {
  SetCaption(system.TitleStatus);
  SetClientSize(280, 70);
  SetBorderStyle(bsDialog);
  SetPosition(poMainFormCenter);
  label_ = new TLabel(this);
  label_->SetParent(this);
  label_->SetAlignment(taCenter);
  label_->SetBounds(10, 20, 260, 30);
  DoCreate();
}

void TReportStatusForm::Update(const String& format, int page) {
  String text = format;
  label_->SetCaption(text.replace("%p", QString::number(page)));
  Application()->ProcessMessages();
}

ReportStatusWindow::ReportStatusWindow(const TReportSystem& system)
    : form_(std::make_unique<TReportStatusForm>(system)) {
  form_->Show();
}

ReportStatusWindow::~ReportStatusWindow() = default;

void ReportStatusWindow::Update(const String& format, int page) { form_->Update(format, page); }

// ------------------------------------------------------------------ preview

TReportPreviewForm::TReportPreviewForm(const TReportSystem& system, std::shared_ptr<const PageModel> pages,
                                       TComponent* owner)
    : TForm(owner), pages_(std::move(pages)), zoom_(system.PreviewZoom) {
  SetCaption(system.TitlePreview);
  SetPosition(poScreenCenter);
  SetEscapeCloses(true);
  prev_ = Button(this, "PreviousButton", "< Previous", 8, 6, 100, 28);
  next_ = Button(this, "NextButton", "Next >", 114, 6, 100, 28);
  pageLabel_ = new TLabel(this);
  pageLabel_->SetParent(this);
  pageLabel_->SetBounds(226, 6, 200, 28);
  close_ = Button(this, "CloseButton", "Close", 0, 6, 100, 28);
  view_ = new TPreviewView(this);
  view_->SetParent(this);
  prev_->OnClick = [this](TObject*) { ShowPage(index_ - 1); };
  next_->OnClick = [this](TObject*) { ShowPage(index_ + 1); };
  close_->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  OnResize = [this](TObject*) { Arrange(); };
  SetClientSize(system.PreviewWidth, system.PreviewHeight);
  Arrange();
  ShowPage(0);
  DoCreate();
}

void TReportPreviewForm::Arrange() {
  close_->SetBounds(ClientWidth() - 108, 6, 100, 28);
  view_->SetBounds(0, 40, ClientWidth(), ClientHeight() - 40);
}

void TReportPreviewForm::ShowPage(int index) {
  if (index < 0 || index >= PageCount()) return;
  index_ = index;
  image_ = RenderPage(pages_->Pages[size_t(index)], zoom_);
  view_->SetImage(image_);
  pageLabel_->SetCaption(QString("Page %1 of %2").arg(index + 1).arg(PageCount()));
  prev_->SetEnabled(index > 0);
  next_->SetEnabled(index + 1 < PageCount());
}

void ShowPreview(const TReportSystem& system, std::shared_ptr<const PageModel> pages) {
  if (!pages || pages->Pages.empty()) return;
  TReportPreviewForm form(system, std::move(pages));
  Dialogs().ShowModal(form);
}
