#include "platform/report/page_model.h"

#include "platform/report/connection.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

String ExpandParams(const String& text, const QHash<String, String>& params) {
  if (!text.contains('$')) return text;
  String out;
  out.reserve(text.size());
  const int n = text.size();
  for (int i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == '$' && i + 1 < n) {
      if (text[i + 1] == '$') {
        out += '$';
        ++i;
        continue;
      }
      if (text[i + 1] == '{') {
        const int end = text.indexOf('}', i + 2);
        if (end > 0) {
          out += params.value(text.mid(i + 2, end - i - 2));
          i = end;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

namespace {

// Small slack so that bands summing exactly to a region's height still fit
// despite rounding of millimetre lengths.
constexpr double kEpsilon = 1e-6;

class Builder {
 public:
  Builder(const QHash<String, String>& params, const String& file, const std::function<void(int)>& progress)
      : params_(params), file_(file), progress_(progress) {}

  PageModel Run(const TReportPage& page) {
    size_ = QSizeF(page.Width(), page.Height());
    NewPage();
    Children(page, QPointF(0, 0), 0);
    return std::move(model_);
  }

 private:
  int NewPage() {
    PrintedPage p;
    p.Size = size_;
    model_.Pages.push_back(std::move(p));
    const int index = int(model_.Pages.size()) - 1;
    if (progress_) progress_(index + 1);
    return index;
  }

  void Children(const TReportContainer& c, QPointF origin, int page) {
    for (int i = 0; i < c.ChildCount(); ++i) Component(*c.Child(i), origin, page);
  }

  static QRectF Box(const TReportComponent& c, QPointF origin) {
    return QRectF(origin.x() + c.Left(), origin.y() + c.Top(), c.Width(), c.Height());
  }

  void Component(const TReportComponent& c, QPointF origin, int page) {
    if (!c.Visible()) return;
    if (auto* r = dynamic_cast<const TReportRegion*>(&c)) {
      Region(*r, origin, page);
    } else if (auto* s = dynamic_cast<const TReportSection*>(&c)) {
      Children(*s, origin + QPointF(s->Left(), s->Top()), page);
    } else if (auto* t = dynamic_cast<const TReportText*>(&c)) {
      TextItem(*t, Box(c, origin), ExpandParams(t->Text(), params_), page);
    } else if (auto* d = dynamic_cast<const TReportDataText*>(&c)) {
      TextItem(*d, Box(c, origin), params_.value(d->DataField()), page);
    } else if (auto* f = dynamic_cast<const TReportRectangle*>(&c)) {
      PageItem item;
      item.kind = PageItemKind::Frame;
      item.Box = Box(c, origin);
      item.BorderWidth = f->BorderWidth;
      item.BorderColor = f->BorderColor;
      item.FillColor = f->FillColor;
      Items(page).push_back(std::move(item));
    } else if (auto* b = dynamic_cast<const TReportBitmap*>(&c)) {
      if (b->Image().isNull()) return;
      PageItem item;
      item.kind = PageItemKind::Picture;
      item.Box = Box(c, origin);
      item.Image = b->Image();
      item.KeepAspect = b->KeepAspect;
      Items(page).push_back(std::move(item));
    }
  }

  void TextItem(const TReportTextBase& t, const QRectF& box, String text, int page) {
    if (text.isEmpty()) return;
    PageItem item;
    item.kind = PageItemKind::Text;
    item.Box = box;
    item.Text = std::move(text);
    item.Font = t.Font;
    item.Alignment = t.Alignment;
    item.VerticalAlignment = t.VerticalAlignment;
    item.Fit = t.Fit;
    Items(page).push_back(std::move(item));
  }

  std::vector<PageItem>& Items(int page) { return model_.Pages[size_t(page)].Items; }

  void Region(const TReportRegion& r, QPointF origin, int firstPage) {
    const bool paginate = r.Mode == ReportRegionMode::Paginate;
    const double left = origin.x() + r.Left();
    double y = origin.y() + r.Top();
    double bottom = y + r.Height();
    int page = firstPage;
    std::vector<const TReportBand*> headers;

    // False when a clipping region is full.
    auto room = [&](double h, bool repeatHeaders) {
      if (y + h <= bottom + kEpsilon) return true;
      if (!paginate) return false;
      page = page + 1 < int(model_.Pages.size()) ? page + 1 : NewPage();
      y = r.NextTop;
      bottom = y + (r.NextHeight >= 0 ? r.NextHeight : size_.height() - 0.5 - y);
      if (repeatHeaders)
        for (const TReportBand* hb : headers) Place(*hb, left, y, page);
      // A band taller than a whole page goes on it anyway, clipped by the paper.
      return true;
    };

    for (int i = 0; i < r.ChildCount(); ++i) {
      const auto* band = dynamic_cast<const TReportBand*>(r.Child(i));
      if (!band || !band->Visible()) continue;
      const double h = band->Height();
      if (band->Role != ReportBandRole::Data || band->Connection.isEmpty()) {
        if (!room(h, false)) return;
        Place(*band, left, y, page);
        if (band->Role == ReportBandRole::Header) headers.push_back(band);
        continue;
      }
      TReportConnection* conn = TReportConnection::Find(band->Connection);
      if (!conn)
        throw Exception(QString("%1:%2: band %3 reads the connection \"%4\", which the program does not provide")
                            .arg(file_)
                            .arg(band->Line())
                            .arg(band->Name(), band->Connection));
      conn->Open();
      const int rows = conn->DataRows();
      for (int row = 0; row < rows; ++row) {
        if (!room(h, true)) return;
        conn->GetRow(row);
        Place(*band, left, y, page);
      }
    }
  }

  void Place(const TReportBand& band, double left, double& y, int page) {
    Children(band, QPointF(left, y), page);
    y += band.Height();
  }

  const QHash<String, String>& params_;
  String file_;
  const std::function<void(int)>& progress_;
  QSizeF size_;
  PageModel model_;
};

int Flags(const PageItem& item) {
  int f = 0;
  switch (item.Alignment) {
    case ReportHAlign::Left: f |= Qt::AlignLeft; break;
    case ReportHAlign::Center: f |= Qt::AlignHCenter; break;
    case ReportHAlign::Right: f |= Qt::AlignRight; break;
  }
  switch (item.VerticalAlignment) {
    case ReportVAlign::Top: f |= Qt::AlignTop; break;
    case ReportVAlign::Center: f |= Qt::AlignVCenter; break;
    case ReportVAlign::Bottom: f |= Qt::AlignBottom; break;
  }
  return f;
}

QFont ToFont(const ReportFont& rf) {
  QFont f(rf.Family);
  f.setPointSizeF(rf.Size);
  f.setBold(rf.Bold);
  f.setItalic(rf.Italic);
  // Metrics must scale linearly from the preview to the printer, or a text
  // that fits on paper would be clipped on screen.
  f.setHintingPreference(QFont::PreferNoHinting);
  // Any letter spacing turns ligatures off, so that a PDF's text reads back
  // (and is found by search) as the program wrote it: "fi", not one glyph.
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
  return f;
}

}  // namespace

PageModel BuildPageModel(const TReport& report, const QHash<String, String>& params, const String& layoutFile,
                         const std::function<void(int)>& progress) {
  return Builder(params, layoutFile, progress).Run(*report.Page);
}

void paintPage(const PrintedPage& page, QPainter& p) {
  QPaintDevice* device = p.device();
  const double sx = device->logicalDpiX();
  const double sy = device->logicalDpiY();
  auto toDevice = [&](const QRectF& r) { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); };

  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const ReportFont* lastFont = nullptr;
  QFont font;
  for (const PageItem& item : page.Items) {
    const QRectF r = toDevice(item.Box);
    switch (item.kind) {
      case PageItemKind::Frame:
        if (item.FillColor.isValid()) p.fillRect(r, item.FillColor);
        if (item.BorderWidth > 0) {
          QPen pen(item.BorderColor);
          pen.setWidthF(item.BorderWidth * sx);
          p.setPen(pen);
          p.setBrush(Qt::NoBrush);
          p.drawRect(r);
        }
        break;
      case PageItemKind::Text: {
        if (!lastFont || lastFont->Family != item.Font.Family || lastFont->Size != item.Font.Size ||
            lastFont->Bold != item.Font.Bold || lastFont->Italic != item.Font.Italic) {
          font = ToFont(item.Font);
          lastFont = &item.Font;
        }
        QFont used = font;
        if (item.Fit == ReportFit::Shrink) used.setPointSizeF(DrawnPointSize(item, device));
        p.setFont(used);
        p.setPen(item.Font.Color);
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        p.drawText(r, Flags(item), item.Text);
        p.restore();
        break;
      }
      case PageItemKind::Picture: {
        QRectF target = r;
        if (item.KeepAspect && !item.Image.isNull()) {
          QSizeF s = QSizeF(item.Image.size()).scaled(r.size(), Qt::KeepAspectRatio);
          target = QRectF(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2, s.width(),
                          s.height());
        }
        p.drawImage(target, item.Image);
        break;
      }
    }
  }
  p.restore();
}

double DrawnPointSize(const PageItem& item, QPaintDevice* device) {
  double size = item.Font.Size;
  if (item.kind != PageItemKind::Text || item.Fit != ReportFit::Shrink) return size;
  static QImage reference = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(int(600 / 0.0254 + 0.5));
    i.setDotsPerMeterY(int(600 / 0.0254 + 0.5));
    return i;
  }();
  QPaintDevice* d = device ? device : &reference;
  const double width = item.Box.width() * d->logicalDpiX();
  QFont used = ToFont(item.Font);
  // Text width does not scale exactly with the size (hinting at low
  // resolutions), so shrink until the text really fits.
  // A text of several lines must fit with its widest line.
  const QStringList lines = item.Text.split('\n');
  auto widest = [&lines, d](const QFont& f) {
    const QFontMetricsF metrics(f, d);
    double w = 0;
    for (const QString& l : lines) w = std::max(w, metrics.horizontalAdvance(l));
    return w;
  };
  for (int i = 0; i < 12; ++i) {
    const double w = widest(used);
    if (w <= width || w <= 0 || size <= 1.0) break;
    size = std::max(1.0, size * width / w * 0.98);
    used.setPointSizeF(size);
  }
  return size;
}

QImage RenderPage(const PrintedPage& page, double zoom) {
  const double dpi = 96.0 * zoom / 100.0;
  QImage image(std::max(1, int(page.Size.width() * dpi + 0.5)), std::max(1, int(page.Size.height() * dpi + 0.5)),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
  image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
  image.fill(Qt::white);
  QPainter p(&image);
  paintPage(page, p);
  return image;
}

namespace {
QPageLayout LayoutFor(const PageModel& model) {
  const QSizeF size = model.Pages.empty() ? QSizeF(210 / 25.4, 297 / 25.4) : model.Pages.front().Size;
  return QPageLayout(QPageSize(size, QPageSize::Inch), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}
}  // namespace

void WritePdf(const PageModel& model, const String& path, const String& title,
              const std::function<void(int)>& progress) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw EFCreateError(QString("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
  QPdfWriter writer(&file);
  writer.setTitle(title);
  writer.setCreator(title);
  writer.setResolution(600);
  writer.setPageLayout(LayoutFor(model));
  QPainter painter(&writer);
  for (size_t i = 0; i < model.Pages.size(); ++i) {
    if (progress) progress(int(i) + 1);
    if (i > 0) writer.newPage();
    paintPage(model.Pages[i], painter);
  }
  painter.end();
}

void PrintPages(const PageModel& model, QPrinter& printer, const String& title,
                const std::function<void(int)>& progress) {
  printer.setDocName(title);
  printer.setFullPage(true);
  printer.setPageLayout(LayoutFor(model));
  QPainter painter;
  if (!painter.begin(&printer)) throw Exception("The printer cannot be started.");
  for (size_t i = 0; i < model.Pages.size(); ++i) {
    if (progress) progress(int(i) + 1);
    if (i > 0) printer.newPage();
    paintPage(model.Pages[i], painter);
  }
  painter.end();
}
