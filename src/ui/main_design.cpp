#include "ui/main_design.h"

#include <QFont>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

using D = TForm1Design;

// Each control of a numbered family by its number.
// Edit
const std::pair<int, TEdit* D::*> kEdits[] = {
    {1, &D::Edit1}, {2, &D::Edit2}, {3, &D::Edit3}, {4, &D::Edit4}, {5, &D::Edit5}, {6, &D::Edit6},
    {7, &D::Edit7}, {8, &D::Edit8}, {9, &D::Edit9}, {10, &D::Edit10}, {11, &D::Edit11}, {12, &D::Edit12},
    {13, &D::Edit13}, {14, &D::Edit14}, {15, &D::Edit15}, {16, &D::Edit16}, {17, &D::Edit17}, {18, &D::Edit18},
    {19, &D::Edit19}, {20, &D::Edit20}, {21, &D::Edit21}, {22, &D::Edit22}, {23, &D::Edit23}, {24, &D::Edit24},
    {25, &D::Edit25}, {26, &D::Edit26}, {27, &D::Edit27}, {28, &D::Edit28}, {29, &D::Edit29}, {30, &D::Edit30},
    {31, &D::Edit31}, {32, &D::Edit32}, {33, &D::Edit33}, {34, &D::Edit34}, {35, &D::Edit35}, {36, &D::Edit36},
    {37, &D::Edit37}, {38, &D::Edit38}, {39, &D::Edit39}, {40, &D::Edit40}, {41, &D::Edit41}, {42, &D::Edit42},
    {43, &D::Edit43}, {44, &D::Edit44}, {45, &D::Edit45}, {46, &D::Edit46}, {47, &D::Edit47}, {48, &D::Edit48},
    {49, &D::Edit49}, {50, &D::Edit50}, {51, &D::Edit51}, {52, &D::Edit52}, {53, &D::Edit53}, {54, &D::Edit54},
    {55, &D::Edit55}, {56, &D::Edit56}, {57, &D::Edit57}, {58, &D::Edit58}, {59, &D::Edit59}, {60, &D::Edit60},
    {61, &D::Edit61}, {62, &D::Edit62}, {63, &D::Edit63}, {64, &D::Edit64}, {65, &D::Edit65}, {66, &D::Edit66},
    {67, &D::Edit67}, {68, &D::Edit68}, {69, &D::Edit69}, {70, &D::Edit70}, {71, &D::Edit71}, {72, &D::Edit72},
    {73, &D::Edit73}, {74, &D::Edit74}, {75, &D::Edit75}, {76, &D::Edit76}, {77, &D::Edit77}, {78, &D::Edit78},
    {79, &D::Edit79}, {80, &D::Edit80}, {81, &D::Edit81}, {82, &D::Edit82}, {83, &D::Edit83}, {84, &D::Edit84},
    {85, &D::Edit85}, {86, &D::Edit86}, {87, &D::Edit87}, {88, &D::Edit88}, {89, &D::Edit89}, {90, &D::Edit90},
    {91, &D::Edit91}, {92, &D::Edit92}, {93, &D::Edit93}, {94, &D::Edit94}, {95, &D::Edit95}, {96, &D::Edit96},
    {97, &D::Edit97}, {98, &D::Edit98}, {99, &D::Edit99}, {100, &D::Edit100}, {101, &D::Edit101}, {102, &D::Edit102},
};
// ComboBox
const std::pair<int, TComboBox* D::*> kComboBoxs[] = {
    {1, &D::ComboBox1}, {2, &D::ComboBox2}, {3, &D::ComboBox3}, {4, &D::ComboBox4}, {5, &D::ComboBox5}, {6, &D::ComboBox6},
    {7, &D::ComboBox7}, {8, &D::ComboBox8}, {9, &D::ComboBox9}, {10, &D::ComboBox10}, {11, &D::ComboBox11}, {12, &D::ComboBox12},
    {13, &D::ComboBox13}, {14, &D::ComboBox14}, {15, &D::ComboBox15}, {16, &D::ComboBox16}, {17, &D::ComboBox17}, {18, &D::ComboBox18},
    {19, &D::ComboBox19}, {20, &D::ComboBox20}, {21, &D::ComboBox21}, {22, &D::ComboBox22}, {23, &D::ComboBox23}, {24, &D::ComboBox24},
    {25, &D::ComboBox25}, {26, &D::ComboBox26}, {27, &D::ComboBox27}, {28, &D::ComboBox28}, {29, &D::ComboBox29}, {30, &D::ComboBox30},
    {31, &D::ComboBox31}, {32, &D::ComboBox32}, {33, &D::ComboBox33}, {34, &D::ComboBox34}, {35, &D::ComboBox35}, {36, &D::ComboBox36},
    {37, &D::ComboBox37}, {38, &D::ComboBox38}, {39, &D::ComboBox39}, {40, &D::ComboBox40}, {41, &D::ComboBox41}, {42, &D::ComboBox42},
    {43, &D::ComboBox43}, {44, &D::ComboBox44}, {45, &D::ComboBox45}, {46, &D::ComboBox46},
};
// CheckBox
const std::pair<int, TCheckBox* D::*> kCheckBoxs[] = {
    {1, &D::CheckBox1}, {2, &D::CheckBox2}, {3, &D::CheckBox3}, {4, &D::CheckBox4},
};
// SpeedButton
const std::pair<int, TSpeedButton* D::*> kSpeedButtons[] = {
    {1, &D::SpeedButton1}, {2, &D::SpeedButton2}, {3, &D::SpeedButton3}, {4, &D::SpeedButton4}, {5, &D::SpeedButton5}, {6, &D::SpeedButton6},
    {7, &D::SpeedButton7}, {8, &D::SpeedButton8}, {9, &D::SpeedButton9}, {10, &D::SpeedButton10}, {11, &D::SpeedButton11}, {12, &D::SpeedButton12},
    {13, &D::SpeedButton13}, {14, &D::SpeedButton14}, {15, &D::SpeedButton15}, {16, &D::SpeedButton16}, {17, &D::SpeedButton17}, {18, &D::SpeedButton18},
    {19, &D::SpeedButton19}, {20, &D::SpeedButton20}, {21, &D::SpeedButton21}, {22, &D::SpeedButton22}, {23, &D::SpeedButton23}, {24, &D::SpeedButton24},
    {25, &D::SpeedButton25}, {26, &D::SpeedButton26}, {27, &D::SpeedButton27}, {28, &D::SpeedButton28}, {29, &D::SpeedButton29}, {30, &D::SpeedButton30},
    {31, &D::SpeedButton31}, {32, &D::SpeedButton32}, {33, &D::SpeedButton33}, {34, &D::SpeedButton34}, {35, &D::SpeedButton35}, {36, &D::SpeedButton36},
    {37, &D::SpeedButton37}, {38, &D::SpeedButton38}, {39, &D::SpeedButton39}, {40, &D::SpeedButton40}, {41, &D::SpeedButton41}, {42, &D::SpeedButton42},
    {43, &D::SpeedButton43}, {44, &D::SpeedButton44}, {45, &D::SpeedButton45}, {46, &D::SpeedButton46}, {47, &D::SpeedButton47}, {48, &D::SpeedButton48},
    {49, &D::SpeedButton49}, {50, &D::SpeedButton50}, {51, &D::SpeedButton51}, {52, &D::SpeedButton52}, {53, &D::SpeedButton53}, {54, &D::SpeedButton54},
    {55, &D::SpeedButton55}, {56, &D::SpeedButton56}, {57, &D::SpeedButton57}, {58, &D::SpeedButton58}, {59, &D::SpeedButton59}, {60, &D::SpeedButton60},
    {61, &D::SpeedButton61}, {62, &D::SpeedButton62}, {63, &D::SpeedButton63}, {64, &D::SpeedButton64}, {65, &D::SpeedButton65}, {66, &D::SpeedButton66},
    {67, &D::SpeedButton67}, {68, &D::SpeedButton68}, {69, &D::SpeedButton69}, {70, &D::SpeedButton70}, {71, &D::SpeedButton71}, {72, &D::SpeedButton72},
    {73, &D::SpeedButton73}, {74, &D::SpeedButton74}, {75, &D::SpeedButton75}, {76, &D::SpeedButton76}, {77, &D::SpeedButton77}, {78, &D::SpeedButton78},
    {79, &D::SpeedButton79}, {80, &D::SpeedButton80}, {81, &D::SpeedButton81}, {82, &D::SpeedButton82}, {83, &D::SpeedButton83}, {84, &D::SpeedButton84},
    {85, &D::SpeedButton85}, {86, &D::SpeedButton86}, {87, &D::SpeedButton87}, {88, &D::SpeedButton88}, {91, &D::SpeedButton91}, {104, &D::SpeedButton104},
    {121, &D::SpeedButton121}, {122, &D::SpeedButton122}, {123, &D::SpeedButton123}, {124, &D::SpeedButton124}, {125, &D::SpeedButton125}, {126, &D::SpeedButton126},
    {131, &D::SpeedButton131}, {132, &D::SpeedButton132}, {135, &D::SpeedButton135}, {136, &D::SpeedButton136}, {137, &D::SpeedButton137}, {139, &D::SpeedButton139},
    {142, &D::SpeedButton142}, {143, &D::SpeedButton143}, {146, &D::SpeedButton146}, {147, &D::SpeedButton147}, {148, &D::SpeedButton148}, {150, &D::SpeedButton150},
    {151, &D::SpeedButton151}, {152, &D::SpeedButton152}, {153, &D::SpeedButton153}, {157, &D::SpeedButton157}, {158, &D::SpeedButton158}, {159, &D::SpeedButton159},
    {160, &D::SpeedButton160}, {161, &D::SpeedButton161}, {162, &D::SpeedButton162}, {163, &D::SpeedButton163}, {164, &D::SpeedButton164}, {165, &D::SpeedButton165},
    {166, &D::SpeedButton166}, {167, &D::SpeedButton167}, {168, &D::SpeedButton168}, {169, &D::SpeedButton169}, {170, &D::SpeedButton170},
};
// Panel
const std::pair<int, TPanel* D::*> kPanels[] = {
    {1, &D::Panel1}, {3, &D::Panel3}, {5, &D::Panel5}, {7, &D::Panel7}, {8, &D::Panel8}, {9, &D::Panel9},
    {10, &D::Panel10}, {11, &D::Panel11}, {12, &D::Panel12}, {13, &D::Panel13}, {14, &D::Panel14}, {15, &D::Panel15},
    {16, &D::Panel16}, {24, &D::Panel24}, {29, &D::Panel29}, {30, &D::Panel30}, {42, &D::Panel42}, {44, &D::Panel44},
    {55, &D::Panel55}, {56, &D::Panel56}, {73, &D::Panel73}, {78, &D::Panel78}, {86, &D::Panel86}, {89, &D::Panel89},
    {90, &D::Panel90}, {91, &D::Panel91}, {92, &D::Panel92}, {94, &D::Panel94}, {95, &D::Panel95}, {96, &D::Panel96},
    {100, &D::Panel100}, {101, &D::Panel101}, {102, &D::Panel102}, {103, &D::Panel103}, {104, &D::Panel104}, {106, &D::Panel106},
    {107, &D::Panel107}, {108, &D::Panel108}, {109, &D::Panel109}, {110, &D::Panel110}, {111, &D::Panel111}, {112, &D::Panel112},
    {113, &D::Panel113}, {114, &D::Panel114}, {115, &D::Panel115}, {117, &D::Panel117}, {118, &D::Panel118}, {119, &D::Panel119},
    {141, &D::Panel141}, {143, &D::Panel143}, {144, &D::Panel144}, {146, &D::Panel146}, {147, &D::Panel147}, {148, &D::Panel148},
    {152, &D::Panel152}, {153, &D::Panel153}, {154, &D::Panel154}, {155, &D::Panel155}, {156, &D::Panel156}, {181, &D::Panel181},
    {183, &D::Panel183}, {184, &D::Panel184}, {186, &D::Panel186}, {187, &D::Panel187}, {188, &D::Panel188}, {192, &D::Panel192},
    {193, &D::Panel193}, {194, &D::Panel194}, {195, &D::Panel195}, {196, &D::Panel196}, {211, &D::Panel211}, {224, &D::Panel224},
    {225, &D::Panel225}, {226, &D::Panel226},
};
// Label
const std::pair<int, TLabel* D::*> kLabels[] = {
    {12, &D::Label12}, {15, &D::Label15}, {16, &D::Label16}, {17, &D::Label17}, {20, &D::Label20}, {21, &D::Label21},
    {38, &D::Label38}, {42, &D::Label42}, {46, &D::Label46}, {50, &D::Label50}, {51, &D::Label51}, {52, &D::Label52},
    {53, &D::Label53}, {54, &D::Label54}, {59, &D::Label59}, {63, &D::Label63}, {64, &D::Label64}, {65, &D::Label65},
    {66, &D::Label66}, {67, &D::Label67}, {71, &D::Label71}, {72, &D::Label72}, {73, &D::Label73}, {74, &D::Label74},
    {75, &D::Label75},
};
// StringGrid
const std::pair<int, TStringGrid* D::*> kStringGrids[] = {
    {1, &D::StringGrid1}, {2, &D::StringGrid2}, {3, &D::StringGrid3}, {4, &D::StringGrid4}, {5, &D::StringGrid5}, {6, &D::StringGrid6},
    {11, &D::StringGrid11}, {12, &D::StringGrid12},
};
// TabSheet
const std::pair<int, TTabSheet* D::*> kTabSheets[] = {
    {1, &D::TabSheet1}, {2, &D::TabSheet2}, {3, &D::TabSheet3}, {4, &D::TabSheet4}, {5, &D::TabSheet5}, {6, &D::TabSheet6},
    {7, &D::TabSheet7}, {8, &D::TabSheet8}, {9, &D::TabSheet9}, {10, &D::TabSheet10}, {11, &D::TabSheet11}, {12, &D::TabSheet12},
};
// PageControl
const std::pair<int, TPageControl* D::*> kPageControls[] = {
    {1, &D::PageControl1}, {2, &D::PageControl2}, {3, &D::PageControl3}, {4, &D::PageControl4},
};

template <class T, size_t N>
T* D::*Slot(const std::pair<int, T* D::*> (&table)[N], int n) {
  for (const auto& [number, member] : table)
    if (number == n) return member;
  throw std::logic_error("no design member for number " + std::to_string(n));
}

// A component that holds a library object that is no component itself, so the
// form owns it like any control and finds it by name.
template <class T>
class Held : public TComponent {
 public:
  Held(TComponent* owner, const char* className) : TComponent(owner), className_(className) {}
  String ClassName() const override { return className_; }
  T Value;

 private:
  const char* className_;
};

// Colours of the classic desktop that the class library has no name for.
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clGradientInactiveCaption = clSystemColor | 28;

constexpr int kRowHeight = 21;

// ---------------------------------------------------------------- pictures

enum class Glyph {
  Exit, Printer, OpenFolder, Save, Eraser, Gear, Book, Info, Help,
  Required, Affects, Printed, Toggle, Rate, StepFill, CopyRate, Schedule, VatDetail,
  Depreciation, Calculator, TabEmpty, TabContent
};

// Draws a picture on a 16 x 16 grid, scaled to size.
QImage Picture(Glyph g, int size = 16) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 16.0, size / 16.0);
  const QColor ink(40, 40, 40), navy(0, 0, 128), blue(30, 90, 200), red(200, 30, 30), green(20, 140, 40);
  const QColor paper(250, 250, 250), yellow(240, 200, 60), brown(150, 100, 50);
  auto pen = [&p](const QColor& c, double w = 1.0) { p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); };
  auto text = [&p](const QColor& c, const QString& s, int px) {
    QFont f("DejaVu Sans");
    f.setBold(true);
    f.setPixelSize(px);
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, s);
  };
  switch (g) {
    case Glyph::Exit:  // an open door with an arrow out
      pen(ink);
      p.setBrush(QColor(170, 120, 70));
      p.drawRect(QRectF(2.5, 1.5, 7, 13));
      p.setBrush(ink);
      p.drawEllipse(QPointF(8, 8.5), 0.8, 0.8);
      pen(red, 1.8);
      p.drawLine(QPointF(10, 8), QPointF(15, 8));
      p.drawLine(QPointF(12.5, 5.5), QPointF(15, 8));
      p.drawLine(QPointF(12.5, 10.5), QPointF(15, 8));
      break;
    case Glyph::Printer:
      pen(ink);
      p.setBrush(paper);
      p.drawRect(QRectF(4.5, 1.5, 7, 5));
      p.setBrush(QColor(150, 150, 160));
      p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
      p.setBrush(paper);
      p.drawRect(QRectF(4.5, 10.5, 7, 4));
      p.setBrush(green);
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(12.5, 8.5), 0.9, 0.9);
      break;
    case Glyph::OpenFolder: {
      pen(brown);
      p.setBrush(QColor(230, 190, 90));
      p.drawRect(QRectF(1.5, 3.5, 11, 10));
      QPainterPath lid;
      lid.moveTo(3.5, 7.5);
      lid.lineTo(15.5, 7.5);
      lid.lineTo(12.5, 13.5);
      lid.lineTo(1.5, 13.5);
      lid.closeSubpath();
      p.setBrush(yellow);
      p.drawPath(lid);
      break;
    }
    case Glyph::Save:  // a floppy disk
      pen(navy);
      p.setBrush(blue);
      p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
      p.setBrush(paper);
      p.drawRect(QRectF(4.5, 1.5, 7, 5));
      p.setBrush(QColor(210, 210, 220));
      p.drawRect(QRectF(4, 9.5, 8, 5));
      break;
    case Glyph::Eraser:
      p.translate(8, 8);
      p.rotate(-35);
      pen(ink);
      p.setBrush(QColor(240, 120, 140));
      p.drawRect(QRectF(-6.5, -3, 7, 6));
      p.setBrush(QColor(90, 140, 230));
      p.drawRect(QRectF(0.5, -3, 6, 6));
      break;
    case Glyph::Gear: {
      p.translate(8, 8);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(90, 90, 100));
      for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-1.4, -7.5, 2.8, 4));
        p.rotate(45);
      }
      p.drawEllipse(QPointF(0, 0), 5, 5);
      p.setBrush(QColor(230, 230, 230));
      p.drawEllipse(QPointF(0, 0), 2, 2);
      break;
    }
    case Glyph::Book:
      pen(navy);
      p.setBrush(QColor(60, 110, 190));
      p.drawRect(QRectF(2.5, 1.5, 11, 13));
      p.setBrush(paper);
      p.drawRect(QRectF(4.5, 2.5, 8, 11));
      pen(QColor(120, 120, 140));
      for (double y : {5.0, 7.5, 10.0}) p.drawLine(QPointF(6, y), QPointF(11, y));
      break;
    case Glyph::Info:
      p.setPen(Qt::NoPen);
      p.setBrush(blue);
      p.drawEllipse(QRectF(1, 1, 14, 14));
      text(Qt::white, "i", 12);
      break;
    case Glyph::Help:
      p.setPen(Qt::NoPen);
      p.setBrush(green);
      p.drawEllipse(QRectF(1, 1, 14, 14));
      text(Qt::white, "?", 12);
      break;
    case Glyph::Required:  // a red dot: needed for the computation
      p.setPen(Qt::NoPen);
      p.setBrush(red);
      p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
      break;
    case Glyph::Affects:  // a green tick: affects the computation
      pen(green, 2.2);
      p.drawLine(QPointF(3.5, 8.5), QPointF(6.5, 11.5));
      p.drawLine(QPointF(6.5, 11.5), QPointF(12.5, 4.5));
      break;
    case Glyph::Printed:  // a blue square dot: printed in the reports
      p.setPen(Qt::NoPen);
      p.setBrush(blue);
      p.drawRect(QRectF(4.5, 4.5, 7, 7));
      break;
    case Glyph::Toggle:  // arrows both ways
      pen(navy, 1.6);
      p.drawLine(QPointF(2, 5.5), QPointF(14, 5.5));
      p.drawLine(QPointF(11, 2.5), QPointF(14, 5.5));
      p.drawLine(QPointF(2, 10.5), QPointF(14, 10.5));
      p.drawLine(QPointF(2, 10.5), QPointF(5, 13.5));
      break;
    case Glyph::Rate:
      text(navy, "\u2194", 14);
      break;
    case Glyph::StepFill:  // bars rising by a step
      p.setPen(Qt::NoPen);
      p.setBrush(blue);
      for (int i = 0; i < 4; ++i) p.drawRect(QRectF(1.5 + i * 3.5, 12 - i * 3, 2.5, 2.5 + i * 3));
      break;
    case Glyph::CopyRate:  // one sheet copied onto another
      pen(ink);
      p.setBrush(paper);
      p.drawRect(QRectF(1.5, 1.5, 8, 9));
      p.setBrush(QColor(200, 220, 250));
      p.drawRect(QRectF(6.5, 5.5, 8, 9));
      break;
    case Glyph::Schedule:  // a small table
      pen(ink);
      p.setBrush(paper);
      p.drawRect(QRectF(1.5, 2.5, 13, 11));
      p.fillRect(QRectF(2, 3, 12, 2.5), QColor(120, 160, 220));
      for (double y : {8.0, 10.5}) p.drawLine(QPointF(2, y), QPointF(14, y));
      p.drawLine(QPointF(6, 5.5), QPointF(6, 13.5));
      break;
    case Glyph::VatDetail:  // a magnifier
      pen(ink, 1.5);
      p.setBrush(QColor(210, 230, 255));
      p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
      pen(brown, 2.5);
      p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
      break;
    case Glyph::Depreciation:  // a falling line over axes
      pen(ink);
      p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
      p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
      pen(red, 1.6);
      p.drawLine(QPointF(3, 3), QPointF(8, 8));
      p.drawLine(QPointF(8, 8), QPointF(14, 11));
      break;
    case Glyph::Calculator:
      pen(ink);
      p.setBrush(QColor(200, 200, 210));
      p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
      p.setBrush(QColor(190, 230, 190));
      p.drawRect(QRectF(4, 2, 8, 3));
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) p.drawRect(QRectF(4 + c * 3, 7 + r * 2.8, 2, 1.8));
      break;
    case Glyph::TabEmpty:  // a hollow grey ring: nothing on the page yet
      pen(QColor(150, 150, 150), 1.5);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
      break;
    case Glyph::TabContent:  // a green dot with a tick: the page has content
      p.setPen(Qt::NoPen);
      p.setBrush(green);
      p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
      pen(Qt::white, 1.8);
      p.drawLine(QPointF(4.8, 8.2), QPointF(7.2, 10.6));
      p.drawLine(QPointF(7.2, 10.6), QPointF(11.2, 5.6));
      break;
  }
  return img;
}

// ---------------------------------------------------------------- texts

const char* const kHintRequired = "Údaj nutný výpočet";
const char* const kHintAffects = "Údaj ovlivňuje výpočet";
const char* const kHintPrinted = "Údaj je prezentován v tiskovém výstupu";
const char* const kHintHelp = "Kontextová nápověda";
const char* const kHintSchedule = "Práce s nerovnoměrným splácením";

const QStringList kVatItems = {"Bez daně", "Snížená sazba", "Základní sazba"};
const QStringList kTaskItems = {"Finanční lesing", "Operativní leasing", "Úvěr"};
const QStringList kPeriodItems = {"Měsíční", "Čtvrtletní", "Pololetní", "Roční"};
const QStringList kTimingItems = {"Na konci periody", "Na začátku periody"};
const QStringList kVatModeItems = {"Placení DPH najednou v jedné splátce", "Placení DPH rozloženo ve splátkách"};
const QStringList kCollateralItems = {
    "Blankosměnka", "Blankosměnka s avalem", "Odkup dodavatelem", "Ručitelské prohlášení",
    "Zástava obchodních podílů", "Zástava pohledávek", "Zástava věci movité", "Zástava věci nemovité",
    "ZPP k pohledávkám z bankovní záruky", "ZPVP s výpůjčkou", "ZPVP s odkládací podmínkou", "Další jištění"};

enum class Mark { Required, Affects, Printed };

// The eight command buttons from the left: number, caption, hint, picture.
struct Command {
  int number;
  const char* caption;
  const char* hint;
  Glyph glyph;
};
const Command kCommands[] = {
    {1, "Konec", "Ukončení práce", Glyph::Exit},
    {39, "Tisk", "Tiskový výstup", Glyph::Printer},
    {64, "Načíst ze souboru", "Vymaže všechna stavající data a načte data ze souboru", Glyph::OpenFolder},
    {63, "Uložit do souboru", "Uližení všech dat do souboru", Glyph::Save},
    {67, "Smazat vše", "Vymaže data ze všech úloh a nastavi se na úlohu finanční leasing", Glyph::Eraser},
    {40, "Parametry", "Změna kmenových dat", Glyph::Gear},
    {65, "Manuál", "Vyvolání uživatelské příručky", Glyph::Book},
    {66, "O programu", "O programu", Glyph::Info},
};

// The control numbers of one variant page; the three pages differ in nothing else.
struct VariantNumbers {
  int page;
  int captionPanel, unitPanel, unitButton, ratePanel, clientPanel;
  int downPayments[5], baseRates[5], clientRates[5], downMarks[5], rateMarks[5];
  int stepPanel, stepButton, stepEdit, copyPanel, copyButton;
  int cellPanels[5], scheduleButtons[5], vatButtons[5];
  int grid, paramPanel;
  int period, timing, count, countMark, duration, leaseTerm, leaseLabel, instalmentVat;
  int vatInstalment, vatInstalmentLabel, vatInstalmentMark;
  int deferral, deferralLabel, deferralMark;
  int residual, residualLabel, residualMark;
  int instalmentType, refRate;
  int sellVat, sellVatLabel, sellVatMark;
  int sell, sellLabel, sellMark;
  int vatMode, vatModeMark;
  int depreciationButton, helpButton;
};

const VariantNumbers kVariants[3] = {
    {4, 15, 24, 5, 30, 44,
     {15, 16, 17, 18, 19}, {20, 21, 22, 23, 24}, {28, 29, 30, 31, 32}, {3, 42, 43, 44, 45}, {4, 46, 47, 48, 49},
     78, 17, 37, 86, 23,
     {100, 101, 102, 103, 104}, {18, 19, 20, 21, 22}, {71, 72, 73, 74, 75},
     1, 11,
     17, 16, 13, 13, 14, 25, 12, 15,
     54, 15, 124,
     94, 16, 125,
     26, 17, 123,
     14, 33,
     32, 20, 126,
     27, 21, 122,
     40, 121,
     151, 163},
    {5, 141, 143, 9, 144, 146,
     {56, 57, 58, 59, 55}, {61, 62, 63, 64, 60}, {66, 67, 68, 69, 70}, {7, 50, 51, 52, 53}, {8, 54, 55, 56, 57},
     147, 24, 65, 148, 25,
     {152, 153, 154, 155, 156}, {26, 27, 28, 29, 30}, {76, 77, 78, 79, 80},
     2, 14,
     21, 20, 48, 38, 49, 50, 46, 19,
     76, 53, 136,
     95, 54, 137,
     51, 51, 135,
     18, 34,
     36, 52, 139,
     52, 50, 131,
     41, 132,
     152, 164},
    {6, 181, 183, 12, 184, 186,
     {79, 80, 81, 82, 78}, {84, 85, 86, 87, 83}, {89, 90, 91, 92, 93}, {10, 58, 59, 60, 61}, {11, 62, 68, 69, 70},
     187, 31, 88, 188, 32,
     {192, 193, 194, 195, 196}, {33, 34, 35, 36, 37}, {81, 82, 83, 84, 85},
     3, 16,
     26, 25, 71, 41, 72, 73, 59, 24,
     77, 66, 147,
     96, 67, 148,
     74, 64, 146,
     23, 35,
     37, 65, 150,
     75, 63, 142,
     42, 143,
     153, 165},
};

// Geometry of a variant page.
const std::vector<int> kTableColumns = {240, 70, 130, 130, 130, 130, 130, 50, 100};
const std::vector<int> kTableRows = {20, 20, 20};
const int kGridColumns[7] = {238, 70, 130, 130, 130, 130, 130};
// All 13 rows of 17 pixels and their lines in view.
constexpr int kVariantGridHeight = 13 * 18 + 6;

// ---------------------------------------------------------------- builder

class Builder {
 public:
  Builder(TForm& form, D& d) : form_(form), d_(d) {}

  template <class T>
  T* Make(TWinControl* parent, const String& name, int tag, int x, int y, int w, int h) {
    auto* c = new T(&form_);
    c->SetName(name);
    c->SetTag(tag);
    if (parent) c->SetParent(parent);
    c->SetBounds(x, y, w, h);
    return c;
  }

  TEdit* Edit(int n, TWinControl* p, int x, int y, int w, int h = kRowHeight) {
    return d_.*Slot(kEdits, n) = Make<TEdit>(p, Name("Edit", n), n, x, y, w, h);
  }
  TComboBox* Combo(int n, TWinControl* p, int x, int y, int w, const QStringList& items = {}, int index = -1) {
    const int tag = n == 28 ? 1 : n == 30 ? 0 : n;
    auto* c = d_.*Slot(kComboBoxs, n) = Make<TComboBox>(p, Name("ComboBox", n), tag, x, y, w, kRowHeight);
    for (const QString& s : items) c->Items().Add(s);
    // A box whose items come from the master data starts on its first item
    // like the others: the load keeps the item chosen before it.
    if (items.isEmpty() && index == 0) c->Items().Add(String());
    c->SetItemIndex(index);
    return c;
  }
  TCheckBox* Check(int n, TWinControl* p, int x, int y, int w, const String& caption = {}) {
    auto* c = d_.*Slot(kCheckBoxs, n) = Make<TCheckBox>(p, Name("CheckBox", n), n, x, y, w, 17);
    c->SetCaption(caption);
    return c;
  }
  TSpeedButton* Button(int n, TWinControl* p, int x, int y, int w, int h, Glyph g, const String& hint = {}) {
    auto* b = d_.*Slot(kSpeedButtons, n) = Make<TSpeedButton>(p, Name("SpeedButton", n), n == 66 ? 0 : n, x, y, w, h);
    b->SetFlat(true);
    b->SetGlyph(Picture(g));
    b->SetHint(hint);
    return b;
  }
  TSpeedButton* HelpButton(int n, TWinControl* p, int x, int y) { return Button(n, p, x, y, 22, 22, Glyph::Help, kHintHelp); }
  // A mark: a picture beside an input that tells what the input means; it has no action.
  TSpeedButton* MarkButton(TSpeedButton* b, Mark m) {
    b->SetTag(0);
    b->SetFlat(true);
    b->SetGlyph(Picture(m == Mark::Required ? Glyph::Required : m == Mark::Affects ? Glyph::Affects : Glyph::Printed));
    b->SetHint(m == Mark::Required ? kHintRequired : m == Mark::Affects ? kHintAffects : kHintPrinted);
    return b;
  }
  TSpeedButton* NamedMark(int n, TWinControl* p, int x, int y, Mark m) {
    auto* b = d_.*Slot(kSpeedButtons, n) = Make<TSpeedButton>(p, Name("SpeedButton", n), 0, x, y + 2, 16, 17);
    return MarkButton(b, m);
  }
  TSpeedButton* OwnMark(const String& name, TWinControl* p, int x, int y, Mark m) {
    return MarkButton(Make<TSpeedButton>(p, name, 0, x, y + 2, 16, 17), m);
  }
  TPanel* Panel(int n, TWinControl* p, int x, int y, int w, int h, const String& caption = {}) {
    static const std::set<int> unitPanels = {24, 30, 143, 144, 183, 184};
    auto* c = d_.*Slot(kPanels, n) = Make<TPanel>(p, Name("Panel", n), unitPanels.count(n) ? n : 0, x, y, w, h);
    c->SetCaption(caption);
    return c;
  }
  TLabel* Label(int n, TWinControl* p, int x, int y, int w, const String& caption) {
    auto* l = d_.*Slot(kLabels, n) = Make<TLabel>(p, Name("Label", n), 0, x, y, w, kRowHeight);
    l->SetCaption(caption);
    return l;
  }
  TLabel* OwnLabel(const String& name, TWinControl* p, int x, int y, int w, const String& caption) {
    auto* l = Make<TLabel>(p, name, 0, x, y, w, kRowHeight);
    l->SetCaption(caption);
    return l;
  }
  TPanel* OwnPanel(const String& name, TWinControl* p, int x, int y, int w, int h, const String& caption = {}) {
    auto* c = Make<TPanel>(p, name, 0, x, y, w, h);
    c->SetCaption(caption);
    return c;
  }
  TStringGrid* Grid(int n, TWinControl* p, int x, int y, int w, int h) {
    return d_.*Slot(kStringGrids, n) = Make<TStringGrid>(p, Name("StringGrid", n), n, x, y, w, h);
  }
  TTabSheet* Page(int n, TPageControl* pc, const String& caption) {
    auto* t = new TTabSheet(&form_);
    t->SetName(Name("TabSheet", n));
    t->SetTag(n);
    t->SetPageControl(pc);
    t->SetCaption(caption);
    return d_.*Slot(kTabSheets, n) = t;
  }
  TPageControl* Pages(int n, TWinControl* p, int x, int y, int w, int h) {
    auto* pc = d_.*Slot(kPageControls, n) = Make<TPageControl>(p, Name("PageControl", n), n, x, y, w, h);
    pc->SetOwnerDraw(true);
    pc->SetTabHeight(20);
    return pc;
  }

  TForm& form_;
  D& d_;

 private:
  static String Name(const char* family, int n) { return family + String::number(n); }
};

// A page of PageControl4 and its panel that fills it.
struct InputPage {
  TTabSheet* sheet;
  TPanel* panel;
};

constexpr int kPageWidth = 1055;

void BuildTitleAndCommands(Builder& b, const String& title) {
  D& d = b.d_;
  d.ToolBar2 = b.Make<TToolBar>(&b.form_, "ToolBar2", 2, 0, 0, kPageWidth, 37);
  d.ToolBar2->SetGradient(clSkyBlue, clCream);
  TSpeedButton* t = b.Button(86, d.ToolBar2, 0, 0, 700, 37, Glyph::Info);
  t->SetGlyph(QImage());
  t->SetFontName("DejaVu Sans Condensed");
  t->SetFontSize(9);
  t->SetFontBold(true);
  t->SetFontColor(clNavy);
  t->SetCaption(title);
  t->Button()->setToolButtonStyle(Qt::ToolButtonTextOnly);

  d.ToolBar1 = b.Make<TToolBar>(&b.form_, "ToolBar1", 1, 0, 37, kPageWidth, 36);
  d.ToolBar1->SetGradient(clWindow, clSkyBlue);
  for (const Command& c : kCommands) {
    // As high as the bar, so that no edge of them is cut off.
    TSpeedButton* btn = b.Button(c.number, d.ToolBar1, 0, 0, 80, d.ToolBar1->Height(), c.glyph, c.hint);
    btn->SetFontBold(true);
    btn->SetCaption(c.caption);
    btn->SetGlyph(Picture(c.glyph, 20));
    btn->SetWidth(btn->Button()->sizeHint().width() + 12);
  }
  ArrangeCommandBar(*d.ToolBar1);
}

void BuildHeader(Builder& b, TTabSheet* sheet) {
  D& d = b.d_;
  d.Panel9 = b.Panel(9, sheet, 0, 0, kPageWidth, 30);
  b.Combo(22, d.Panel9, 4, 4, 150, kTaskItems, 0)->SetHint("Změna výběru úlohy");
  b.OwnLabel("LabelPredmet", d.Panel9, 166, 4, 48, "Předmět");
  TEdit* subject = b.Edit(1, d.Panel9, 214, 4, 430);
  subject->SetHint("Předmět lesingu");
  subject->SetMaxLength(85);
  b.NamedMark(14, d.Panel9, 646, 4, Mark::Printed);
  b.OwnLabel("LabelDatumPredani", d.Panel9, 676, 4, 80, "Datum předání");
  d.DateTimePicker1 = b.Make<TDateTimePicker>(d.Panel9, "DateTimePicker1", 1, 756, 4, 100, kRowHeight);
  d.DateTimePicker1->SetHint("Datum předání předmětu");
  b.HelpButton(157, d.Panel9, 1028, 4);

  d.Panel8 = b.Panel(8, sheet, 0, 30, kPageWidth, 30);
  d.Panel5 = b.Panel(5, d.Panel8, 2, 2, 300, 26);
  b.OwnLabel("LabelOdpis", d.Panel5, 6, 2, 98, "Odpisová skupina");
  b.Combo(1, d.Panel5, 104, 2, 190, {}, 0)->SetHint("Zvolte odpisou skupinu");

  d.Panel10 = b.Panel(10, d.Panel8, 306, 2, 716, 26);
  d.Panel73 = b.Panel(73, d.Panel10, 2, 2, 124, 22, "   Uplatnit dotace");
  d.Panel73->SetAlignment(taLeftJustify);
  d.Panel73->SetHint("Použít dotace");
  TCheckBox* subsidy = b.Check(3, d.Panel73, 104, 2, 17);
  subsidy->SetHint("Dotace bude/nebude zahrnuta do výpočtu");
  subsidy->SetChecked(true);
  d.Panel211 = b.Panel(211, d.Panel10, 128, 2, 584, 22, "Dotace");
  d.Panel211->SetAlignment(taLeftJustify);
  b.OwnPanel("PanelDotaceProcent", d.Panel211, 48, 1, 76, 20, "  Dotace [%]  ");
  TEdit* percent = b.Edit(53, d.Panel211, 124, 1, 46, 20);
  percent->SetText("Edit53");
  percent->SetEnabled(false);
  b.Edit(44, d.Panel211, 172, 1, 40, 20)->SetVisible(false);
  d.UpDown2 = b.Make<TUpDown>(d.Panel211, "UpDown2", 2, 172, 1, 36, 20);
  d.UpDown2->SetOrientation(udHorizontal);
  d.UpDown2->SetHint("Nasatavení procent na dotace");
  d.UpDown2->SetMin(0);
  d.UpDown2->SetMax(400);
  d.UpDown2->SetIncrement(25);
  d.UpDown2->SetPosition(200);
  d.UpDown2->SetAssociate(d.Edit44);
  b.OwnLabel("LabelDotacniProgram", d.Panel211, 216, 1, 92, "Dotační program");
  b.Combo(28, d.Panel211, 308, 1, 272, {}, 0)->SetHint("Zvolte dotační program");
  b.HelpButton(170, d.Panel8, 1028, 4);
}

InputPage NewInputPage(Builder& b, int sheet, int panel, const String& caption) {
  TTabSheet* t = b.Page(sheet, b.d_.PageControl4, caption);
  t->SetImageIndex(0);
  return {t, b.Panel(panel, t, 0, 0, kPageWidth, 120)};
}

void BuildPricesPage(Builder& b) {
  D& d = b.d_;
  TPanel* p = NewInputPage(b, 7, 7, "Ceny pořízení a splácení").panel;
  b.OwnLabel("LabelMenaPorizeni", p, 8, 8, 136, "Měna pořízení");
  b.Combo(2, p, 144, 8, 120, {"CZK"}, 0);
  b.OwnLabel("LabelPcMp", p, 8, 34, 136, "Pořízení cena bez DPH");
  TEdit* price = b.Edit(2, p, 144, 34, 120);
  price->SetHint("Minimální hodnota 1000");
  price->SetTextHint("Min. 1000");
  b.NamedMark(2, p, 266, 34, Mark::Required)->SetEnabled(false);
  b.OwnLabel("LabelPcMpDph", p, 8, 60, 136, "Pořízení cena včetně DPH");
  b.Edit(3, p, 144, 60, 120)->SetEnabled(false);

  b.OwnLabel("LabelMenaSplatek", p, 296, 8, 136, "Měna splátek");
  b.Combo(3, p, 432, 8, 120, {"CZK"}, 0);
  b.OwnLabel("LabelPcMs", p, 296, 34, 136, "Splácení cena bez DPH");
  b.Edit(4, p, 432, 34, 120)->SetEnabled(false);
  b.OwnLabel("LabelPcMsDph", p, 296, 60, 136, "Splácení cena včetně DPH");
  b.Edit(5, p, 432, 60, 120)->SetEnabled(false);

  b.OwnLabel("LabelDph", p, 584, 8, 70, "DPH");
  b.Combo(4, p, 654, 8, 130, kVatItems, 2);
  b.Label(73, p, 790, 8, 50, "0%");
  b.OwnLabel("LabelKurz", p, 584, 34, 70, "Kurz  měny");
  d.Panel29 = b.Panel(29, p, 654, 34, 230, kRowHeight, "1 CZK = xxxx.xx CZK");
  b.Button(6, d.Panel29, 208, 1, 20, 19, Glyph::Rate, "Změna kurzu měny");
  TEdit* rate = b.Edit(6, p, 890, 34, 60);
  rate->SetText("1");
  rate->SetVisible(false);
  b.Combo(43, p, 584, 60, 380,
          {"Nultá splátka nebo akontace = % z  PC bez DPH", "Nultá splátka nebo akontace = % z  PC včetně DPH"}, 0)
      ->SetHint("Volba způsobu výpočtu nulté splátky/akontace");
  b.NamedMark(87, p, 966, 60, Mark::Affects);
  b.Combo(31, p, 584, 86, 380,
          {"Vlastních zdroje =   DPH + % PC bez DPH nebo částka", "Vlastních zdroje =   DPH + % z PC včetně DPH nebo částka",
           "Vlastních zdroje =  % z PC bez DPH nebo částka", "Vlastních zdroje =  % z PC včetně  DPH nebo částka"},
          0)
      ->SetHint("Volba způsobu výpočtu vlastních zdrojů");
  b.NamedMark(88, p, 966, 86, Mark::Affects);
  TCheckBox* withoutVat = b.Check(1, p, 8, 90, 20);
  withoutVat->SetChecked(true);
  withoutVat->SetVisible(false);
  b.Check(2, p, 30, 90, 20)->SetVisible(false);
  b.HelpButton(158, p, 1028, 4);
}

void BuildFeesPage(Builder& b) {
  D& d = b.d_;
  TPanel* p = NewInputPage(b, 8, 13, "Provize, subcence, polatky").panel;
  b.Combo(5, p, 8, 8, 250, {"Provize [ % ] z pořizovací ceny", "Provize z poř. ceny v měně splácení"}, 1);
  b.Edit(7, p, 262, 8, 100);
  b.Combo(7, p, 8, 34, 250, {"Provize [ % ] z finanční  hodnoty", "Provize z finanční  hodnoty v měně splácení"}, 1);
  b.Edit(8, p, 262, 34, 100);
  b.Combo(6, p, 8, 60, 250, {"Subvence [ % ] z pořizovací ceny", "Subvence z pořizovací ceny v měně splácení"}, 1);
  b.Edit(9, p, 262, 60, 100);

  b.OwnLabel("LabelProvPu", p, 400, 8, 110, "Úrok z provize[%]");
  b.Edit(46, p, 510, 8, 80)->SetText("4");
  b.OwnLabel("LabelPopl", p, 400, 34, 110, "Poplatek.");
  b.Edit(10, p, 510, 34, 80);
  b.OwnLabel("LabelPoplDph", p, 400, 60, 110, "DPH poplatku");
  b.Combo(8, p, 510, 60, 130, kVatItems, 2);
  b.Label(74, p, 646, 60, 50, "0%");

  b.Label(42, p, 720, 8, 50, "Nájezd");
  b.Edit(42, p, 770, 8, 80);
  b.Combo(27, p, 852, 8, 80, {}, 0);
  b.NamedMark(104, p, 934, 8, Mark::Printed);
  b.Edit(43, p, 720, 60, 60)->SetVisible(false);
  b.Edit(38, p, 784, 60, 60)->SetVisible(false);
  b.HelpButton(159, p, 1028, 4);
  (void)d;
}

void BuildInsurancePage(Builder& b) {
  D& d = b.d_;
  TPanel* p = NewInputPage(b, 10, 12, "Pojištění").panel;
  b.OwnLabel("LabelTypPojisteni", p, 8, 8, 86, "Typ pojištění");
  b.Combo(10, p, 94, 8, 160, {}, 0);
  b.OwnLabel("LabelSpoluucast", p, 8, 34, 86, "Spoluúčast");
  b.Combo(13, p, 94, 34, 160, {}, 0);
  b.Label(38, p, 8, 60, 86, "DPH poj.");
  b.Combo(9, p, 94, 60, 130, kVatItems, 2);
  b.Label(75, p, 228, 60, 34, "0%");
  b.NamedMark(91, p, 262, 60, Mark::Affects);
  b.OwnLabel("LabelMenaPoj", p, 8, 86, 86, "Měna poj.");
  b.Combo(45, p, 94, 86, 120, {"CZK"}, 0);

  b.OwnLabel("LabelZRizika", p, 290, 8, 70, "Z Rizika");
  b.Combo(38, p, 360, 8, 170, {}, 0);
  b.OwnLabel("LabelSRizika", p, 290, 34, 70, "S Rizika");
  b.Combo(11, p, 360, 34, 170, {}, 0);
  b.OwnLabel("LabelZPoj", p, 544, 8, 88, "Z poj. (roční)");
  b.Edit(11, p, 632, 8, 90);
  b.Button(167, p, 724, 8, 22, kRowHeight, Glyph::Calculator)->SetEnabled(false);
  b.OwnLabel("LabelSPoj", p, 544, 34, 88, "S poj. (roční)");
  b.Edit(12, p, 632, 34, 90);
  b.Button(168, p, 724, 34, 22, kRowHeight, Glyph::Calculator)->SetEnabled(false);
  b.OwnLabel("LabelZPojistitel", p, 760, 8, 80, "Z pojistitel");
  b.Combo(39, p, 840, 8, 170, {}, 0);
  b.OwnLabel("LabelSPojistitel", p, 760, 34, 80, "S pojistitel");
  b.Combo(12, p, 840, 34, 170, {}, 0);

  b.Combo(46, p, 290, 60, 330,
          {"Placení po celou dobu splácení", "Placeni od splátky číslo do konce splácení",
           "Placení od začátku splácení do čísla splátky", "Placení od čísla splátky po číslo splátky"},
          1);
  b.Label(71, p, 290, 86, 112, "Začátek pl.(spl.č.)");
  b.Edit(101, p, 402, 86, 50);
  b.Label(72, p, 470, 86, 100, "Konec pl.(spl.č.)");
  b.Edit(102, p, 570, 86, 50);
  b.HelpButton(160, p, 1028, 4);
  (void)d;
}

void BuildCollateralPage(Builder& b) {
  D& d = b.d_;
  TPanel* p = NewInputPage(b, 11, 56, "Zajištění").panel;
  d.CheckListBox1 = b.Make<TCheckListBox>(p, "CheckListBox1", 1, 8, 6, 1012, 108);
  for (const QString& s : kCollateralItems) d.CheckListBox1->Items().Add(s);
  // Four columns, filled top to bottom.
  if (auto* list = qobject_cast<QListWidget*>(d.CheckListBox1->Widget())) {
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setGridSize(QSize((1012 - 8) / 4, 19));
  }
  b.HelpButton(161, p, 1028, 4);
}

void BuildPrintPage(Builder& b) {
  D& d = b.d_;
  TPanel* p = NewInputPage(b, 12, 3, "Upřesnění  pro tiskový výstup").panel;
  b.Combo(29, p, 8, 86, 200, {}, 0)->SetVisible(false);
  b.OwnLabel("LabelZpracoval", p, 8, 8, 80, "Zpracoval");
  b.Combo(30, p, 88, 8, 240, {}, 0);
  b.Check(4, p, 8, 36, 320, "Tisknout klientskou úrokovou sazbu");
  b.Combo(44, p, 8, 60, 320, {"Tisk loga A vlevo a loga B vpravo", "Tisk loga B vlevo a loga A vpravo"}, 0);
  b.OwnLabel("LabelDatumTisku", p, 420, 8, 110, "Datum pro tisk");
  d.DateTimePicker2 = b.Make<TDateTimePicker>(p, "DateTimePicker2", 2, 530, 8, 100, kRowHeight);
  d.DateTimePicker2->SetHint("Datum tisku");
  b.OwnLabel("LabelSwap", p, 420, 34, 110, "Aktuální SWAP [%]");
  b.Edit(100, p, 530, 34, 80);
  b.HelpButton(162, p, 1028, 4);
}

// One row of a variant's parameter panel: a caption, its input and a mark.
struct ParamSlot {
  int column, row;
};
constexpr int kParamColumnWidth = 262, kParamLabelWidth = 118, kParamInputWidth = 124;
QPoint ParamPos(ParamSlot s) { return QPoint(4 + s.column * kParamColumnWidth, 4 + s.row * 25); }

void BuildVariantPage(Builder& b, int v) {
  D& d = b.d_;
  const VariantNumbers& n = kVariants[v];
  const String suffix = String::number(v + 1);
  TTabSheet* sheet = b.Page(n.page, d.PageControl2, "Varianta " + suffix);
  sheet->SetImageIndex(0);

  // The input table: down payments, base rates, client rates of the five alternatives.
  TGridPanel* table = b.Make<TGridPanel>(sheet, v == 0 ? String("Panel98") : "VariantTable" + suffix, 0, 0, 0,
                                         kPageWidth, 60);
  if (v == 0) d.Panel98 = table;
  table->SetColumns(kTableColumns);
  table->SetRows(kTableRows);
  auto cell = [table](int col, int row) { return table->CellRect(col, row); };

  TPanel* caption = b.Panel(n.captionPanel, table, 0, 0, 0, 0, "Nultá splátka z pořizovací ceny bez DPH");
  table->Place(caption, 0, 0);
  TPanel* unit = b.Panel(n.unitPanel, table, 0, 0, 0, 0, "%");
  table->Place(unit, 1, 0);
  b.Button(n.unitButton, unit, 50, 1, 19, 18, Glyph::Toggle, "Kliknutím přepíná mezi procenty částkou %<>Abs");
  table->Place(b.OwnPanel("RateCaption" + suffix, table, 0, 0, 0, 0, "Výchozí úroková sazba"), 0, 1);
  table->Place(b.Panel(n.ratePanel, table, 0, 0, 0, 0, "%"), 1, 1);
  table->Place(b.OwnPanel("ClientRateCaption" + suffix, table, 0, 0, 0, 0, "Klientská úroková sazba"), 0, 2);
  table->Place(b.Panel(n.clientPanel, table, 0, 0, 0, 0, "%"), 1, 2);

  for (int a = 0; a < 5; ++a) {
    const QRect down = cell(2 + a, 0), base = cell(2 + a, 1), client = cell(2 + a, 2);
    b.Edit(n.downPayments[a], table, down.x(), down.y(), 112, 20);
    b.NamedMark(n.downMarks[a], table, down.x() + 113, down.y() - 1, Mark::Required)->SetEnabled(false);
    b.Edit(n.baseRates[a], table, base.x(), base.y(), 112, 20);
    b.NamedMark(n.rateMarks[a], table, base.x() + 113, base.y() - 1, Mark::Required)->SetEnabled(false);
    TPanel* cellPanel = b.Panel(n.cellPanels[a], table, 0, 0, 0, 0);
    table->Place(cellPanel, 2 + a, 2);
    const String hint = v == 0 && a == 0 ? String("Splátkový kalendář - Práce s nerovnoměrným splácením")
                        : a == 4         ? String("Změnit parametry")
                                         : String(kHintSchedule);
    b.Button(n.scheduleButtons[a], cellPanel, 1, 1, 20, 18, Glyph::Schedule, hint);
    b.Button(n.vatButtons[a], cellPanel, 22, 1, 20, 18, Glyph::VatDetail, "Detail odkladu DPH");
    b.Edit(n.clientRates[a], cellPanel, 44, 0, client.width() - 44, 20)->SetEnabled(false);
  }
  for (int a = 0; a < 5; ++a) {
    const int marked = n.downMarks[a], rate = n.rateMarks[a];
    if (a < 4) continue;
    // The marks of the fifth alternatives carry no hint.
    (d.*Slot(kSpeedButtons, marked))->SetHint({});
    (d.*Slot(kSpeedButtons, rate))->SetHint({});
  }

  TPanel* step = b.Panel(n.stepPanel, table, 0, 0, 0, 0);
  step->SetBevelOuter(bvNone);
  table->Place(step, 7, 0);
  b.Button(n.stepButton, step, 0, 0, 20, 20, Glyph::StepFill, "Vyplní procenta akontace zadaným krokem");
  TEdit* stepEdit = b.Edit(n.stepEdit, step, 21, 0, 29, 20);
  stepEdit->SetText("5");
  stepEdit->SetHint("Vyplní procenta akontace zadaným krokem");
  TPanel* copy = b.Panel(n.copyPanel, table, 0, 0, 0, 0);
  copy->SetBevelOuter(bvNone);
  table->Place(copy, 7, 1);
  b.Button(n.copyButton, copy, 0, 0, 20, 20, Glyph::CopyRate, "Vyplní výchozí úr. sazbu dle prvního sloupce");
  if (v == 0) b.HelpButton(166, table, cell(8, 0).x() + 2, 0);

  // The result grid.
  TStringGrid* grid = b.Grid(n.grid, sheet, 0, 62, 985, kVariantGridHeight);
  // Wide enough that the grid shows all its columns and rows without scroll bars.
  grid->SetDefaultRowHeight(17);
  grid->SetColCount(7);
  grid->SetRowCount(13);
  grid->SetFixedCols(2);
  grid->SetFixedRows(0);
  for (int c = 0; c < 7; ++c) grid->SetColWidth(c, kGridColumns[c]);
  // The results show unmarked until the user picks a cell.
  grid->SetSelection({-1, -1, -1, -1});

  // The parameter panel.
  TPanel* params = b.Panel(n.paramPanel, sheet, 0, 62 + kVariantGridHeight + 2, kPageWidth, 104);
  auto label = [&](int number, ParamSlot s, const String& text) {
    const QPoint at = ParamPos(s);
    return number ? b.Label(number, params, at.x(), at.y(), kParamLabelWidth, text)
                  : b.OwnLabel(text, params, at.x(), at.y(), kParamLabelWidth, text);
  };
  auto ownLabel = [&](const String& name, ParamSlot s, const String& text) {
    const QPoint at = ParamPos(s);
    return b.OwnLabel(name + suffix, params, at.x(), at.y(), kParamLabelWidth, text);
  };
  auto inputX = [](ParamSlot s) { return ParamPos(s).x() + kParamLabelWidth; };
  auto markAt = [&](int number, ParamSlot s) {
    return b.NamedMark(number, params, inputX(s) + kParamInputWidth + 2, ParamPos(s).y(), Mark::Affects);
  };
  auto ownMark = [&](const String& name, ParamSlot s) {
    return b.OwnMark(name + suffix, params, inputX(s) + kParamInputWidth + 2, ParamPos(s).y(), Mark::Affects);
  };
  auto combo = [&](int number, ParamSlot s, const QStringList& items, int index) {
    return b.Combo(number, params, inputX(s), ParamPos(s).y(), kParamInputWidth, items, index);
  };
  auto edit = [&](int number, ParamSlot s) { return b.Edit(number, params, inputX(s), ParamPos(s).y(), kParamInputWidth); };

  // Credit's panel is three rows high: the fourth row holds only what credit
  // does not show (the lease term, the VAT payment of financial leasing).
  const ParamSlot period{0, 0}, timing{0, 1}, count{0, 2}, lease{0, 3};
  const ParamSlot duration{1, 0}, instVat{1, 1}, type{1, 2};
  const ParamSlot residual{2, 0}, sell{2, 1}, ref{2, 2}, vatMode{2, 3};
  const ParamSlot vatInst{3, 0}, deferral{3, 1}, sellVat{3, 2};

  ownLabel("LabelPerioda", period, "Perioda splácení");
  combo(n.period, period, kPeriodItems, 0)->SetHint("Zadání periody splátek");
  ownMark("MarkPerioda", period);
  ownLabel("LabelPrPo", timing, "Směr splácení");
  combo(n.timing, timing, kTimingItems, 0);
  ownMark("MarkPrPo", timing);
  ownLabel("LabelNumSpl", count, "Počet splátek");
  edit(n.count, count)->SetHint("Zadejte počet splátek");
  b.NamedMark(n.countMark, params, inputX(count) + kParamInputWidth + 2, ParamPos(count).y(), Mark::Required)
      ->SetEnabled(false);
  ownLabel("LabelDobaSpl", duration, "Doba splácení");
  TEdit* durationEdit = edit(n.duration, duration);
  durationEdit->SetEnabled(false);
  durationEdit->SetHint("Doba splácení v měsících");

  label(n.leaseLabel, lease, "Doba pronájnu");
  TEdit* leaseEdit = edit(n.leaseTerm, lease);
  leaseEdit->SetEnabled(false);
  if (v == 0) leaseEdit->SetHint("Doba pronájmu v měsících");
  ownLabel("LabelDphSpl", instVat, "DPH splátek");
  combo(n.instalmentVat, instVat, kVatItems, 2)->SetEnabled(v == 0);
  ownMark("MarkDphSpl", instVat);
  ownLabel("LabelTypSpl", type, "Typ splátek");
  combo(n.instalmentType, type, {}, 1);
  ownMark("MarkTypSpl", type);
  ownLabel("LabelRefSaz", ref, "Referenční sazba");
  combo(n.refRate, ref, {}, 0);
  ownMark("MarkRefSaz", ref);

  label(n.residualLabel, residual, "Zůstatková hodnota");
  TEdit* residualEdit = edit(n.residual, residual);
  residualEdit->SetText("0");
  residualEdit->SetHint("DoubleClick - výpočet odpisů");
  markAt(n.residualMark, residual);
  label(n.sellLabel, sell, "Prodejní cena");
  TEdit* sellEdit = edit(n.sell, sell);
  sellEdit->SetText("0");
  sellEdit->SetHint("Do tisku DPH prevzit z porizeni");
  markAt(n.sellMark, sell);
  label(n.sellVatLabel, sellVat, "DPH prodejní cena");
  combo(n.sellVat, sellVat, kVatItems, 2)->SetEnabled(v == 0);
  markAt(n.sellVatMark, sellVat);
  b.Combo(n.vatMode, params, ParamPos(vatMode).x(), ParamPos(vatMode).y(), kParamLabelWidth + kParamInputWidth,
          kVatModeItems, 0);
  markAt(n.vatModeMark, vatMode);

  label(n.vatInstalmentLabel, vatInst, "DPH ve splátce č.");
  edit(n.vatInstalment, vatInst)->SetText("0");
  markAt(n.vatInstalmentMark, vatInst);
  label(n.deferralLabel, deferral, "Úrok z odkladu DPH [%]");
  edit(n.deferral, deferral)->SetText("5");
  markAt(n.deferralMark, deferral);

  b.HelpButton(n.helpButton, params, 1030, 54);
  b.Button(n.depreciationButton, params, 1030, 78, 22, 22, Glyph::Depreciation, "Výpočet odpisů");

  if (v == 0) {
    d.Panel55 = b.Panel(55, sheet, 968, 62, 84, 120);
    d.Panel55->SetVisible(false);
    d.Image2 = b.Make<TImage>(d.Panel55, "Image2", 2, 2, 2, 80, 56);
    d.Image3 = b.Make<TImage>(d.Panel55, "Image3", 3, 2, 62, 80, 56);
    d.Image2->SetStretch(true);
    d.Image3->SetStretch(true);
  }
}

void SetUpScheduleGrid(TStringGrid* g, TPopupMenu* menu) {
  g->SetColCount(10);
  g->SetRowCount(60);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->SetDefaultColWidth(100);
  g->SetDefaultRowHeight(15);
  g->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goRowSelect);
  g->SetColor(clGradientInactiveCaption);
  g->SetFixedColor(clActiveCaption);
  g->SetPopupMenu(menu);
  g->SetHint("Pravým tlačítkem myši - obsluha mimořádných splátek");
}

// A schedule sub-page: the grid, the two rate panels and the status line.
struct ScheduleNumbers {
  int sheet;
  const char* caption;
  int grid, startCaption, startValue, clientCaption, clientValue;
};
const ScheduleNumbers kSchedulePages[2] = {
    {9, "Volitelné splátky", 12, 94, 106, 109, 110},
    {3, "Volitelný úmor", 11, 95, 90, 108, 111},
};

void BuildSchedulePage(Builder& b) {
  D& d = b.d_;
  TTabSheet* sheet = b.Page(2, d.PageControl1, "Splátkový kalendář - úpravy");
  sheet->SetImageIndex(1);
  sheet->SetTabVisible(false);

  d.Panel89 = b.Panel(89, sheet, 0, 0, kPageWidth, 86);
  d.GridPanel3 = b.Make<TGridPanel>(d.Panel89, "GridPanel3", 0, 2, 2, 936, 82);
  TGridPanel* g = d.GridPanel3;
  g->SetColumns({150, 150, 150, 150, 150, 150, 30});
  g->SetRows({20, 20, 20, 20});
  auto caption = [&](int n, int col, int row, const String& text) { g->Place(b.Panel(n, g, 0, 0, 0, 0, text), col, row); };
  auto value = [&](int n, int col, int row) {
    TEdit* e = b.Edit(n, g, 0, 0, 0, 0);
    g->Place(e, col, row);
    return e;
  };
  caption(107, 0, 0, "Varianta");
  caption(112, 1, 0, "Financovaná hodnota");
  caption(113, 2, 0, "Zůstatková  hodnota");
  caption(117, 3, 0, "Subvence");
  caption(114, 4, 0, "Pojištění");
  caption(115, 5, 0, "Provize");
  const QRect help = g->CellRect(6, 0);
  b.HelpButton(169, g, help.x() + 4, help.y());
  caption(119, 0, 1, "");
  for (auto [n, col] : {std::pair{33, 1}, {34, 2}, {35, 3}, {39, 4}, {40, 5}}) value(n, col, 1)->SetEnabled(false);
  caption(91, 0, 2, "Datum předání");
  value(45, 1, 2)->SetReadOnly(true);
  caption(92, 2, 2, "Den splatnosti splátek");
  caption(42, 3, 2, "1");
  const QRect day = g->CellRect(3, 2);
  // As low as the summary's lowest rows (credit's are 16 pixels high).
  TEdit* dayEdit = b.Edit(47, d.Panel42, day.width() - 40, 0, 36, 16);
  dayEdit->SetReadOnly(true);
  dayEdit->SetVisible(false);
  d.UpDown1 = b.Make<TUpDown>(d.Panel42, "UpDown1", 1, day.width() - 40, 0, 36, 16);
  d.UpDown1->SetOrientation(udHorizontal);
  d.UpDown1->SetHint("Kliknutím nastavíte den 1 až 31");
  d.UpDown1->SetMin(1);
  d.UpDown1->SetMax(31);
  d.UpDown1->SetPosition(1);
  d.UpDown1->SetAssociate(dayEdit);
  caption(118, 4, 2, "Počet splátek");
  value(41, 5, 2)->SetReadOnly(true);
  caption(224, 0, 3, "Nulová splátka");
  value(97, 1, 3)->SetReadOnly(true);
  caption(225, 2, 3, "Celkové DPH");
  value(98, 3, 3)->SetReadOnly(true);
  caption(226, 4, 3, "Nulová splátka s DPH");
  value(99, 5, 3)->SetReadOnly(true);

  d.ProgressBar2 = b.Make<TProgressBar>(sheet, "ProgressBar2", 2, 4, 90, 300, 16);
  d.Panel96 = b.Panel(96, sheet, 560, 86, 490, 26);
  b.OwnLabel("LabelCastka", d.Panel96, 8, 2, 96, "Zadejte částku :");
  b.Edit(36, d.Panel96, 104, 2, 150);
  TSpeedButton* apply = b.Button(15, d.Panel96, 262, 2, 100, 22, Glyph::Affects);
  apply->SetCaption("Použít");
  apply->SetGlyph(QImage());
  apply->SetEnabled(false);
  TSpeedButton* close = b.Button(16, d.Panel96, 366, 2, 100, 22, Glyph::Exit);
  close->SetCaption("Zavřít");
  close->SetGlyph(QImage());
  d.Panel96->SetVisible(false);

  d.PopupMenu1 = new TPopupMenu(&b.form_);
  d.PopupMenu1->SetName("PopupMenu1");
  const std::pair<const char*, const char*> items[] = {{"Add", "Zadat mimořádnou splátku"},
                                                       {"Del", "Zrušit mimořádnou splátku"},
                                                       {"Copy", "Kopírovat mimořádné splátky"},
                                                       {"Paste", "Vložit mimořádné splátky"}};
  TMenuItem** itemSlots[] = {&d.Add, &d.Del, &d.Copy, &d.Paste};
  for (int i = 0; i < 4; ++i) {
    TMenuItem* item = d.PopupMenu1->Add(items[i].second);
    item->SetName(items[i].first);
    item->SetTag(i + 1);
    *itemSlots[i] = item;
  }

  TPageControl* pc3 = b.Pages(3, sheet, 0, 112, kPageWidth, 518);
  pc3->SetTabStyle(tsButtons);
  TStatusBar** bars[] = {&d.StatusBar1, &d.StatusBar2};
  for (int k = 0; k < 2; ++k) {
    const ScheduleNumbers& s = kSchedulePages[k];
    TTabSheet* page = b.Page(s.sheet, pc3, s.caption);
    SetUpScheduleGrid(b.Grid(s.grid, page, 0, 0, kPageWidth, 450), d.PopupMenu1);
    b.Panel(s.startCaption, page, 0, 452, 180, 22, "Výchozí úroková sazba %");
    b.Panel(s.startValue, page, 180, 452, 80, 22);
    b.Panel(s.clientCaption, page, 270, 452, 180, 22, "Klientská úroková sazba %");
    b.Panel(s.clientValue, page, 450, 452, 80, 22);
    *bars[k] = b.Make<TStatusBar>(page, "StatusBar" + String::number(k + 1), 0, 0, 477, kPageWidth, 20);
    (*bars[k])->AddPanel(100, s.caption);
    (*bars[k])->AddPanel(400);
  }
  pc3->SetActivePage(d.TabSheet9);

  for (int n : {5, 6}) b.Grid(n, d.TabSheet3, 0, 0, 200, 100)->SetVisible(false);
  b.Grid(4, sheet, 0, 0, 200, 100)->SetVisible(false);
}

// ---------------------------------------------------------------- wiring

// Edits without a change event: displays, the client rates, the schedule
// summary, and the inputs that are only reformatted on leaving.
const std::set<int> kEditsWithoutChange = {3,  5,  25, 50, 73, 28, 29, 30, 31, 32, 66, 67, 68, 69, 70, 89, 90, 91, 92, 93,
                                           33, 34, 35, 39, 40, 41, 45, 97, 98, 99, 47, 10, 27, 38, 42, 43, 52, 75, 100};
// Edits the program alone writes, whose change counts but that take no focus handling.
const std::set<int> kEditsWithoutFocus = {4, 14, 49, 72, 36, 44};
// Edits that are only reformatted on leaving.
const std::set<int> kEditsFocusOnly = {10, 27, 42, 52, 75, 100};
const std::set<int> kEditsWithoutKeyUp = {1, 6, 53};
const std::set<int> kCombosWithoutChange = {10, 11, 12, 13, 14, 18, 23, 29, 30, 33, 34, 35, 38, 39, 44};
const std::set<int> kCombosWithoutMouse = {32, 37};
const std::set<int> kClickButtons = {1,  39, 64, 63, 67, 40, 65, 5,  9,  12, 6,  15, 16, 17, 24, 31, 23,
                                     25, 32, 18, 19, 20, 21, 22, 26, 27, 28, 29, 30, 33, 34, 35, 36, 37,
                                     71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 151, 152,
                                     153, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 169, 170, 167, 168};

void WireEvents(D& d, TForm1Events& ev) {
  for (const auto& [n, member] : kEdits) {
    TEdit* e = d.*member;
    const bool change = !kEditsWithoutChange.count(n);
    const bool focus = (change && !kEditsWithoutFocus.count(n)) || kEditsFocusOnly.count(n);
    const bool keyUp = focus && !kEditsWithoutKeyUp.count(n);
    const bool mouse = keyUp || n == 1;
    if (change) e->OnChange = [&ev](TObject* s) { ev.OnChange(s); };
    if (focus) {
      e->OnEnter = [&ev](TObject* s) { ev.OnEnter(s); };
      e->OnExit = [&ev](TObject* s) { ev.OnExit(s); };
    }
    if (keyUp) e->OnKeyUp = [&ev](TObject* s, WORD& key, TShiftState shift) { ev.OnKeyUp(s, key, shift); };
    if (mouse) {
      e->OnMouseEnter = [&ev](TObject* s) { ev.OnMouseEnter(s); };
      e->OnMouseLeave = [&ev](TObject* s) { ev.OnMouseLeave(s); };
    }
  }
  for (TEdit* e : {d.Edit26, d.Edit51, d.Edit74}) e->OnDblClick = [&ev](TObject* s) { ev.OnDblClick(s); };

  for (const auto& [n, member] : kComboBoxs) {
    TComboBox* c = d.*member;
    if (!kCombosWithoutChange.count(n)) c->OnChange = [&ev](TObject* s) { ev.OnChange(s); };
    c->OnEnter = [&ev](TObject* s) { ev.OnEnter(s); };
    c->OnExit = [&ev](TObject* s) { ev.OnExit(s); };
    if (kCombosWithoutMouse.count(n)) continue;
    c->OnMouseEnter = [&ev](TObject* s) { ev.OnMouseEnter(s); };
    if (n != 22) c->OnMouseLeave = [&ev](TObject* s) { ev.OnMouseLeave(s); };
    c->OnCloseUp = [&ev](TObject* s) { ev.OnCloseUp(s); };
  }

  for (int n : kClickButtons) (d.*Slot(kSpeedButtons, n))->OnClick = [&ev](TObject* s) { ev.OnClick(s); };
  d.SpeedButton66->OnClick = [&ev](TObject* s) { ev.SpeedButton66Click(s); };
  for (TControl* c : std::initializer_list<TControl*>{d.CheckBox3, d.CheckBox4, d.CheckListBox1})
    c->OnClick = [&ev](TObject* s) { ev.OnClick(s); };

  for (TDateTimePicker* p : {d.DateTimePicker1, d.DateTimePicker2})
    p->OnCloseUp = [&ev](TObject* s) { ev.DateTimePicker1CloseUp(s); };

  for (TStringGrid* g : {d.StringGrid1, d.StringGrid2, d.StringGrid3}) {
    g->OnSelectCell = [&ev](TObject* s, int col, int row, bool& can) { ev.StringGridSelectCell(s, col, row, can); };
  }
  for (TStringGrid* g : {d.StringGrid1, d.StringGrid2, d.StringGrid3, d.StringGrid11, d.StringGrid12})
    g->OnDblClick = [&ev](TObject* s) { ev.StringGridDblClick(s); };
  for (TStringGrid* g : {d.StringGrid11, d.StringGrid12})
    g->OnDrawCell = [&ev](TObject* s, int col, int row, const QRect& r, TGridDrawState st) {
      ev.OnDrawCell(s, col, row, r, st);
    };
  for (TControl* c : std::initializer_list<TControl*>{d.StringGrid11, d.StringGrid12, d.PageControl3})
    c->OnMouseUp = [&ev](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      ev.StringGridMouseUp(s, b, sh, x, y);
    };

  d.PageControl1->OnChange = [&ev](TObject* s) { ev.PageControl1Change(s); };
  d.PageControl2->OnChange = [&ev](TObject* s) { ev.PageControl2Change(s); };
  d.PageControl3->OnChange = [&ev](TObject* s) { ev.PageControl3Change(s); };
  d.PageControl4->OnChange = [&ev](TObject* s) { ev.PageControl4Change(s); };
  for (TPageControl* pc : {d.PageControl1, d.PageControl2, d.PageControl3, d.PageControl4})
    pc->OnDrawTab = [&ev](TPageControl* c, int i, const QRect& r, bool a) { ev.PageControlDrawTab(c, i, r, a); };

  d.UpDown1->OnClick = [&ev](TObject* s, TUDBtnType b) { ev.UpDown1Click(s, b); };

  d.Add->OnClick = [&ev](TObject* s) { ev.AddClick(s); };
  d.Del->OnClick = [&ev](TObject* s) { ev.DelClick(s); };
  d.Copy->OnClick = [&ev](TObject* s) { ev.CopyClick(s); };
  d.Paste->OnClick = [&ev](TObject* s) { ev.PasteClick(s); };
}

}  // namespace

void ArrangeCommandBar(TToolBar& bar) { bar.Arrange(2); }

void BuildMainDesign(TForm& form, TForm1Design& d, TForm1Events& events, const String& title) {
  form.SetCaption(" ");
  form.SetClientSize(1055, 723);
  form.SetBorderStyle(bsSingle);
  form.SetBorderIcons(true, true, false);
  form.SetColor(clBtnFace);
  // The desktop has no Tahoma; this face fits every caption into its place.
  form.SetFontName("DejaVu Sans Condensed");
  form.SetFontSize(8);

  Builder b(form, d);

  auto* images = new Held<TImageList>(&form, "TImageList");
  images->SetName("ImageList1");
  images->Value.Add(Picture(Glyph::TabEmpty));
  images->Value.Add(Picture(Glyph::TabContent));
  d.ImageList1 = &images->Value;
  auto* save = new Held<TSaveDialog>(&form, "TSaveDialog");
  save->SetName("SaveDialog1");
  save->Value.DefaultExt = "dkv";
  d.SaveDialog1 = &save->Value;
  auto* open = new Held<TOpenDialog>(&form, "TOpenDialog");
  open->SetName("OpenDialog1");
  d.OpenDialog1 = &open->Value;

  BuildTitleAndCommands(b, title);

  d.Panel1 = b.Panel(1, &form, 0, 73, 1055, 650);
  d.Panel1->SetBevelOuter(bvNone);
  TPageControl* pc1 = b.Pages(1, d.Panel1, 0, 0, 1055, 650);
  pc1->SetTabStyle(tsButtons);
  TTabSheet* calc = b.Page(1, pc1, "Finanční leasing   ");

  BuildHeader(b, calc);
  TPageControl* inputs = b.Pages(4, calc, 0, 60, kPageWidth, 140);
  inputs->SetImages(d.ImageList1);
  BuildPricesPage(b);
  BuildFeesPage(b);
  BuildInsurancePage(b);
  BuildCollateralPage(b);
  BuildPrintPage(b);
  inputs->SetActivePage(d.TabSheet7);

  TPageControl* variants = b.Pages(2, calc, 0, 200, kPageWidth, 430);
  variants->SetImages(d.ImageList1);
  variants->SetHint("Výběr varianty");
  for (int v = 0; v < 3; ++v) BuildVariantPage(b, v);
  variants->SetActivePage(d.TabSheet4);

  BuildSchedulePage(b);
  pc1->SetActivePage(calc);

  // Wired last, so that the design texts and states above raise nothing.
  WireEvents(d, events);
}
