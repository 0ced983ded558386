// Canvas, fonts and pictures for owner drawing and images.
#pragma once

#include "platform/gui/types.h"

#include <QImage>
#include <QRect>

#include <vector>

class QPainter;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

struct TFont {
  String Name = "DejaVu Sans Condensed";
  int Size = 8;  // points
  TColor Color = clWindowText;
  TFontStyles Style = 0;
  QFont ToQFont() const;
  void Assign(const QFont& f);
};

struct TBrush {
  TColor Color = clWindow;
};
struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

// Drawing on a widget or picture through a painter that the caller owns for
// the duration of one paint.
class TCanvas {
 public:
  explicit TCanvas(QPainter* painter);
  TFont Font;
  TBrush Brush;
  TPen Pen;

  void FillRect(const QRect& r);
  void Rectangle(const QRect& r);  // outline in Pen, filled with Brush
  void FrameRect(const QRect& r);  // outline in Brush colour
  void TextOut(int x, int y, const String& text);
  // Text at x, y clipped to r, on r filled with the brush.
  void TextRect(const QRect& r, int x, int y, const String& text);
  int TextWidth(const String& text) const;
  int TextHeight(const String& text) const;
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Draw(int x, int y, const QImage& image);
  void StretchDraw(const QRect& r, const QImage& image);
  QPainter* Painter() const { return painter_; }

 private:
  void ApplyFont() const;
  QPainter* painter_;
  QPoint pen_pos_;
};

// A picture held in memory; BMP files load and save whole.
class TPicture {
 public:
  bool Empty() const { return image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  // Raise EFOpenError / EFCreateError when the file cannot be read or written.
  void LoadFromFile(const String& path);
  void SaveToFile(const String& path) const;
  const QImage& Image() const { return image_; }
  void SetImage(const QImage& image) { image_ = image; }
  void Clear() { image_ = QImage(); }

 private:
  QImage image_;
};

// A list of equal-sized pictures, addressed by index.
class TImageList {
 public:
  TImageList(int width = 16, int height = 16) : width_(width), height_(height) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return int(images_.size()); }
  int Add(const QImage& image);
  const QImage& Image(int index) const;  // an empty image for an index outside the list
  void Draw(TCanvas& canvas, int x, int y, int index) const;

 private:
  int width_;
  int height_;
  std::vector<QImage> images_;
};

// The clipboard's bitmap and text.
namespace Clipboard {
void SetBitmap(const QImage& image);
QImage Bitmap();
bool HasBitmap();
void SetText(const String& text);
String Text();
void Clear();
}  // namespace Clipboard
