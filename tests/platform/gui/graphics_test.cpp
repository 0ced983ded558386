// Canvas drawing as owner-drawn cells and tabs use it, pictures as the logo
// files use them, image lists and the clipboard.
#include "platform/gui/graphics.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage Blank(int w = 60, int h = 30) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

TColor At(const QImage& img, int x, int y) { return FromQColor(img.pixelColor(x, y)); }

// Runs a drawing on a white image and returns the image.
template <class F>
QImage Draw(F&& draw, int w = 60, int h = 30) {
  QImage img = Blank(w, h);
  QPainter p(&img);
  TCanvas canvas(&p);
  draw(canvas);
  p.end();
  return img;
}

// Text is antialiased: ink is any pixel that is not the background.
bool AnyInk(const QImage& img, const QRect& r, TColor background) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (At(img, x, y) != background) return true;
  return false;
}

bool AnyPixel(const QImage& img, const QRect& r, TColor c) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (At(img, x, y) == c) return true;
  return false;
}

TEST(CanvasTest, FillRectCoversExactlyTheRectangleInTheBrushColour) {
  const QImage img = Draw([](TCanvas& c) {
    c.Brush.Color = clMoneyGreen;
    c.FillRect(QRect(10, 5, 20, 10));
  });
  EXPECT_EQ(At(img, 10, 5), clMoneyGreen);
  EXPECT_EQ(At(img, 29, 14), clMoneyGreen);
  EXPECT_EQ(At(img, 30, 14), clWhite);
  EXPECT_EQ(At(img, 29, 15), clWhite);
  EXPECT_EQ(At(img, 9, 5), clWhite);
}

TEST(CanvasTest, SystemColoursOfTheBrushResolveThroughTheColourTable) {
  const QImage img = Draw([](TCanvas& c) {
    c.Brush.Color = clBtnFace;
    c.FillRect(QRect(0, 0, 10, 10));
  });
  EXPECT_EQ(img.pixelColor(5, 5), ToQColor(clBtnFace));
}

TEST(CanvasTest, RectangleOutlinesInsideTheRectangleWithThePen) {
  const QImage img = Draw([](TCanvas& c) {
    c.Brush.Color = clYellow;
    c.Pen.Color = clNavy;
    c.Rectangle(QRect(10, 5, 20, 10));
  });
  EXPECT_EQ(At(img, 10, 5), clNavy);
  EXPECT_EQ(At(img, 29, 14), clNavy);
  EXPECT_EQ(At(img, 30, 14), clWhite);
  EXPECT_EQ(At(img, 20, 10), clYellow);
}

TEST(CanvasTest, FrameRectDrawsOnlyTheBorderInTheBrushColour) {
  const QImage img = Draw([](TCanvas& c) {
    c.Brush.Color = clRed;
    c.FrameRect(QRect(10, 5, 20, 10));
  });
  EXPECT_EQ(At(img, 10, 5), clRed);
  EXPECT_EQ(At(img, 29, 14), clRed);
  EXPECT_EQ(At(img, 20, 10), clWhite);
}

TEST(CanvasTest, TextRectFillsTheRectangleAndClipsTheTextToIt) {
  const QImage img = Draw(
      [](TCanvas& c) {
        c.Brush.Color = clMoneyGreen;
        c.Font.Color = clMaroon;
        c.Font.Size = 12;
        c.TextRect(QRect(5, 5, 30, 20), 7, 5, "WWWWWWWWWWWW");
      },
      100, 40);
  EXPECT_EQ(At(img, 5, 5), clMoneyGreen);
  EXPECT_EQ(At(img, 34, 24), clMoneyGreen);
  // The text is drawn inside...
  EXPECT_TRUE(AnyInk(img, QRect(7, 6, 27, 18), clMoneyGreen));
  // ...and stops at the rectangle although it is far wider.
  for (int y = 0; y < 40; ++y)
    for (int x = 35; x < 100; ++x) ASSERT_EQ(At(img, x, y), clWhite) << x << "," << y;
}

TEST(CanvasTest, TextOutWritesOnTheBrushUnlessTheBrushIsNone) {
  const QImage opaque = Draw([](TCanvas& c) {
    c.Brush.Color = clYellow;
    c.TextOut(2, 2, "Ab");
  });
  EXPECT_EQ(At(opaque, 2, 2), clYellow);
  EXPECT_TRUE(AnyInk(opaque, QRect(2, 2, 20, 15), clYellow));

  const QImage transparent = Draw([](TCanvas& c) {
    c.Brush.Color = clNone;
    c.TextOut(2, 2, "Ab");
  });
  EXPECT_FALSE(AnyPixel(transparent, QRect(0, 0, 60, 30), clYellow));
  EXPECT_EQ(At(transparent, 2, 2), clWhite);
  EXPECT_TRUE(AnyInk(transparent, QRect(2, 2, 20, 15), clWhite));
}

TEST(CanvasTest, TextWidthFollowsTheTextAndTheCurrentFont) {
  QImage img = Blank();
  QPainter p(&img);
  TCanvas c(&p);
  const int plain = c.TextWidth("Volitelné splátky");
  EXPECT_GT(plain, 0);
  EXPECT_EQ(c.TextWidth(""), 0);
  EXPECT_LT(c.TextWidth("Volitelné"), plain);
  c.Font.Size = 16;
  const int large = c.TextWidth("Volitelné splátky");
  EXPECT_GT(large, plain);
  c.Font.Style = fsBold;
  EXPECT_GE(c.TextWidth("Volitelné splátky"), large);
  EXPECT_GT(c.TextHeight("X"), 0);
}

TEST(CanvasTest, DrawAndStretchDrawPlaceTheImage) {
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QImage img = Draw([&](TCanvas& c) {
    c.Draw(10, 10, red);
    c.StretchDraw(QRect(30, 0, 20, 10), red);
  });
  EXPECT_EQ(At(img, 10, 10), clRed);
  EXPECT_EQ(At(img, 13, 13), clRed);
  EXPECT_EQ(At(img, 14, 14), clWhite);
  EXPECT_EQ(At(img, 49, 9), clRed);
  EXPECT_EQ(At(img, 50, 9), clWhite);
}

TEST(CanvasTest, FontStylesAndSizeSurviveTheRoundTripThroughQt) {
  TFont f;
  f.Name = "DejaVu Sans";
  f.Size = 11;
  f.Style = fsBold | fsItalic | fsUnderline;
  TFont back;
  back.Assign(f.ToQFont());
  EXPECT_EQ(back.Size, 11);
  EXPECT_EQ(back.Style, f.Style);
  EXPECT_EQ(back.Name, "DejaVu Sans");
}

class PictureTest : public testing::Test {
 protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

TEST_F(PictureTest, BitmapSavedAndLoadedKeepsSizeAndPixels) {
  QImage logo(150, 75, QImage::Format_RGB32);
  logo.fill(ToQColor(clSilver));
  logo.setPixelColor(3, 4, Qt::blue);
  TPicture pic;
  pic.SetImage(logo);
  pic.SaveToFile(Path("logo0.bmp"));

  QFile f(Path("logo0.bmp"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.read(2), QByteArray("BM"));

  TPicture back;
  EXPECT_TRUE(back.Empty());
  back.LoadFromFile(Path("logo0.bmp"));
  EXPECT_FALSE(back.Empty());
  EXPECT_EQ(back.Width(), 150);
  EXPECT_EQ(back.Height(), 75);
  EXPECT_EQ(FromQColor(back.Image().pixelColor(3, 4)), clBlue);
  EXPECT_EQ(FromQColor(back.Image().pixelColor(100, 50)), clSilver);
}

TEST_F(PictureTest, MissingOrUnreadableFileRaisesOpenErrorAndKeepsThePicture) {
  QFile junk(Path("junk.bmp"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a bitmap at all");
  junk.close();

  for (const QString& name : {QString("missing.bmp"), QString("junk.bmp")}) {
    SCOPED_TRACE(name.toStdString());
    TPicture pic;
    pic.SetImage(Blank(8, 8));
    EXPECT_THROW(pic.LoadFromFile(Path(name)), EFOpenError);
    EXPECT_EQ(pic.Width(), 8);
  }
}

TEST_F(PictureTest, SaveIntoAMissingFolderRaisesCreateError) {
  TPicture pic;
  pic.SetImage(Blank(8, 8));
  EXPECT_THROW(pic.SaveToFile(Path("no/such/folder/logo1.bmp")), EFCreateError);
}

TEST(ImageListTest, AddsImagesAtTheListSizeAndDrawsThemByIndex) {
  TImageList list(16, 16);
  QImage plain(16, 16, QImage::Format_RGB32);
  plain.fill(Qt::green);
  QImage marked(32, 32, QImage::Format_RGB32);
  marked.fill(Qt::red);
  EXPECT_EQ(list.Add(plain), 0);
  EXPECT_EQ(list.Add(marked), 1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Image(1).size(), QSize(16, 16));
  EXPECT_TRUE(list.Image(2).isNull());
  EXPECT_TRUE(list.Image(-1).isNull());

  const QImage img = Draw([&](TCanvas& c) {
    list.Draw(c, 2, 2, 1);
    list.Draw(c, 30, 2, 7);  // outside the list: nothing
  });
  EXPECT_EQ(At(img, 2, 2), clRed);
  EXPECT_EQ(At(img, 17, 17), clRed);
  EXPECT_EQ(At(img, 18, 18), clWhite);
  EXPECT_FALSE(AnyPixel(img, QRect(30, 2, 16, 16), clRed));
}

TEST(ClipboardTest, TextAndBitmapPassThroughAndReplaceEachOther) {
  Clipboard::SetText("Volitelné splátky");
  EXPECT_EQ(Clipboard::Text(), "Volitelné splátky");
  EXPECT_FALSE(Clipboard::HasBitmap());

  QImage logo(20, 10, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  Clipboard::SetBitmap(logo);
  EXPECT_TRUE(Clipboard::HasBitmap());
  const QImage back = Clipboard::Bitmap();
  EXPECT_EQ(back.size(), QSize(20, 10));
  EXPECT_EQ(FromQColor(back.pixelColor(5, 5)), clBlue);

  Clipboard::Clear();
  EXPECT_FALSE(Clipboard::HasBitmap());
  EXPECT_EQ(Clipboard::Text(), "");
}

}  // namespace
