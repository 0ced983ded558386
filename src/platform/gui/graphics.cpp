#include "platform/gui/graphics.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

// ---------------------------------------------------------------- TFont

QFont TFont::ToQFont() const {
  QFont f(Name);
  if (Size > 0) f.setPointSize(Size);
  f.setBold(Style & fsBold);
  f.setItalic(Style & fsItalic);
  f.setUnderline(Style & fsUnderline);
  f.setStrikeOut(Style & fsStrikeOut);
  return f;
}

void TFont::Assign(const QFont& f) {
  Name = f.family();
  if (f.pointSize() > 0) Size = f.pointSize();
  Style = 0;
  if (f.bold()) Style |= fsBold;
  if (f.italic()) Style |= fsItalic;
  if (f.underline()) Style |= fsUnderline;
  if (f.strikeOut()) Style |= fsStrikeOut;
}

// ---------------------------------------------------------------- TCanvas

TCanvas::TCanvas(QPainter* painter) : painter_(painter) {}

void TCanvas::ApplyFont() const {
  painter_->setFont(Font.ToQFont());
  painter_->setPen(ToQColor(Font.Color));
}

void TCanvas::FillRect(const QRect& r) {
  if (Brush.Color == clNone) return;
  painter_->fillRect(r, ToQColor(Brush.Color));
}

void TCanvas::Rectangle(const QRect& r) {
  if (r.width() <= 0 || r.height() <= 0) return;
  FillRect(r);
  if (Pen.Width <= 0) return;
  // The outline lies inside r, as the fill does.
  painter_->save();
  painter_->setBrush(Qt::NoBrush);
  QPen pen(ToQColor(Pen.Color));
  pen.setWidth(Pen.Width);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_->setPen(pen);
  const int in = Pen.Width / 2;
  const int extra = Pen.Width % 2 ? 1 : 0;
  painter_->drawRect(r.adjusted(in, in, -in - extra, -in - extra));
  painter_->restore();
}

void TCanvas::FrameRect(const QRect& r) {
  if (r.width() <= 0 || r.height() <= 0 || Brush.Color == clNone) return;
  const QColor c = ToQColor(Brush.Color);
  painter_->fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
  painter_->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
  painter_->fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
  painter_->fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

void TCanvas::TextOut(int x, int y, const String& text) {
  const QFontMetrics fm(Font.ToQFont(), painter_->device());
  const QRect box(x, y, fm.horizontalAdvance(text), fm.height());
  // Text is written on the brush colour unless the brush is clNone.
  FillRect(box);
  ApplyFont();
  painter_->drawText(QPoint(x, y + fm.ascent()), text);
  pen_pos_ = QPoint(box.right() + 1, y);
}

void TCanvas::TextRect(const QRect& r, int x, int y, const String& text) {
  FillRect(r);
  const QFontMetrics fm(Font.ToQFont(), painter_->device());
  painter_->save();
  painter_->setClipRect(r, Qt::IntersectClip);
  ApplyFont();
  painter_->drawText(QPoint(x, y + fm.ascent()), text);
  painter_->restore();
}

int TCanvas::TextWidth(const String& text) const {
  return QFontMetrics(Font.ToQFont(), painter_->device()).horizontalAdvance(text);
}

int TCanvas::TextHeight(const String& text) const {
  (void)text;
  return QFontMetrics(Font.ToQFont(), painter_->device()).height();
}

void TCanvas::MoveTo(int x, int y) { pen_pos_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
  QPen pen(ToQColor(Pen.Color));
  pen.setWidth(std::max(1, Pen.Width));
  painter_->save();
  painter_->setPen(pen);
  painter_->drawLine(pen_pos_, QPoint(x, y));
  painter_->restore();
  pen_pos_ = QPoint(x, y);
}

void TCanvas::Draw(int x, int y, const QImage& image) {
  if (!image.isNull()) painter_->drawImage(QPoint(x, y), image);
}

void TCanvas::StretchDraw(const QRect& r, const QImage& image) {
  if (!image.isNull()) painter_->drawImage(r, image);
}

// ---------------------------------------------------------------- TPicture

void TPicture::LoadFromFile(const String& path) {
  QImage loaded;
  if (!loaded.load(path, "BMP"))
    throw EFOpenError("Cannot open file \"" + path + "\". The file is missing or is not a readable bitmap.");
  image_ = loaded;
}

void TPicture::SaveToFile(const String& path) const {
  if (image_.isNull() || !image_.save(path, "BMP"))
    throw EFCreateError("Cannot create file \"" + path + "\".");
}

// ---------------------------------------------------------------- TImageList

int TImageList::Add(const QImage& image) {
  QImage fitted = image;
  if (!fitted.isNull() && fitted.size() != QSize(width_, height_))
    fitted = fitted.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  images_.push_back(fitted);
  return int(images_.size()) - 1;
}

const QImage& TImageList::Image(int index) const {
  static const QImage empty;
  if (index < 0 || index >= Count()) return empty;
  return images_[size_t(index)];
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index) const { canvas.Draw(x, y, Image(index)); }

// ---------------------------------------------------------------- Clipboard

namespace Clipboard {

void SetBitmap(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

QImage Bitmap() { return QGuiApplication::clipboard()->image(); }

bool HasBitmap() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasImage();
}

void SetText(const String& text) { QGuiApplication::clipboard()->setText(text); }

String Text() { return QGuiApplication::clipboard()->text(); }

void Clear() { QGuiApplication::clipboard()->clear(); }

}  // namespace Clipboard
