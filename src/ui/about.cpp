#include "ui/about.h"

#include "platform/gui/controls.h"
#include "ui/main.h"

#include <QPainter>

namespace {

// The program's icon: the product's initial on the window frame's green.
QImage ProgramIconPicture() {
  QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0, 128, 0));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
  p.setPen(Qt::white);
  QFont font("DejaVu Sans", 16, QFont::Bold);
  p.setFont(font);
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, "Z");
  return img;
}

}  // namespace

TAboutBox::TAboutBox(TComponent* owner) : TForm(owner) {
  SetName("AboutBox");
  SetCaption("About");
  SetClientSize(300, 120);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  // Like any modal box of the desktop, Esc closes it.
  SetEscapeCloses(true);

  Panel1 = new TPanel(this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetBounds(8, 8, 284, 104);
  Panel1->SetCaption("");
  Panel1->SetColor(clSkyBlue);
  Panel1->SetBevelInner(bvRaised);
  Panel1->SetBevelOuter(bvLowered);

  ProgramIcon = new TImage(this);
  ProgramIcon->SetName("ProgramIcon");
  ProgramIcon->SetParent(Panel1);
  ProgramIcon->Picture().SetImage(ProgramIconPicture());
  ProgramIcon->SetBounds(12, 12, ProgramIcon->Picture().Width(), ProgramIcon->Picture().Height());
  ProgramIcon->PictureChanged();

  ProductName = new TLabel(this);
  ProductName->SetName("ProductName");
  ProductName->SetParent(Panel1);
  ProductName->SetBounds(56, 14, 60, 16);
  ProductName->SetCaption("Produkt:");

  Label1 = new TLabel(this);
  Label1->SetName("Label1");
  Label1->SetParent(Panel1);
  Label1->SetBounds(120, 14, 150, 16);
  Label1->SetFontBold(true);
  Label1->SetCaption("ZEP - Dorvanit");

  Version = new TLabel(this);
  Version->SetName("Version");
  Version->SetParent(Panel1);
  Version->SetBounds(56, 50, 220, 16);

  OnShow = [this](TObject* s) { FormShow(s); };
  DoCreate();
}

void TAboutBox::FormShow(TObject*) { Version->SetCaption(ProductTitle()); }
