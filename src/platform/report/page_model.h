// The pages a report run produces: positioned texts, frames and pictures in
// inches, independent of any device. Building them reads the layout, the
// report parameters and the data connections; painting them serves the PDF
// file, the printer and the preview alike.
#pragma once

#include "platform/report/components.h"

#include <QHash>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <vector>

class QPaintDevice;
class QPainter;
class QPrinter;

enum class PageItemKind { Text, Frame, Picture };

struct PageItem {
  PageItemKind kind = PageItemKind::Text;
  QRectF Box;  // inches from the page's top left corner

  String Text;  // parameters already expanded
  ReportFont Font;
  ReportHAlign Alignment = ReportHAlign::Left;
  ReportVAlign VerticalAlignment = ReportVAlign::Top;
  ReportFit Fit = ReportFit::Clip;

  double BorderWidth = 0;
  QColor BorderColor;
  QColor FillColor;

  QImage Image;
  bool KeepAspect = true;
};

struct PrintedPage {
  QSizeF Size;  // inches
  std::vector<PageItem> Items;  // in drawing order
};

struct PageModel {
  std::vector<PrintedPage> Pages;
};

// "${NAME}" becomes the parameter's value (empty when unset), "$$" a "$";
// the values themselves are not expanded again.
String ExpandParams(const String& text, const QHash<String, String>& params);

// Runs the report: the params are read as the connections' handlers change
// them, row by row. progress is told each page number as a page begins.
// Raises Exception when a band names a connection that does not exist.
PageModel BuildPageModel(const TReport& report, const QHash<String, String>& params,
                         const String& layoutFile = String(), const std::function<void(int)>& progress = nullptr);

// The point size at which a text item is drawn on the device: its font's
// size, or for a shrinking text the size at which it fits its box's width.
// Without a device the text is measured at 600 dpi.
double DrawnPointSize(const PageItem& item, QPaintDevice* device = nullptr);

// Draws one page onto any device, whose resolution the painter's device gives.
void paintPage(const PrintedPage& page, QPainter& painter);

// The page as a picture at the given zoom (percent of its size at 96 dpi).
QImage RenderPage(const PrintedPage& page, double zoom = 100.0);

// A PDF file with the fonts embedded; raises EFCreateError when it cannot be written.
void WritePdf(const PageModel& model, const String& path, const String& title,
              const std::function<void(int)>& progress = nullptr);

// Onto a printer already chosen; the page size follows the model and the
// drawing starts at the paper's corner.
void PrintPages(const PageModel& model, QPrinter& printer, const String& title,
                const std::function<void(int)>& progress = nullptr);
