// The settings sheets of the master-data editor: start-up presets, logos for
// the print and the subsidy settings.
#include "model/glob.h"
#include "model/iniset.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/grids.h"
#include "platform/gui/pages.h"
#include "util/convf.h"
#include "util/idfile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace {

const char* const kTimingItems[] = {"Na konci periody", "Na začátku periody"};
const char* const kTaskItems[] = {"Finanční lesing", "Operativní leasing", "Úvěr"};
const char* const kTimingRows[] = {"Finanční leasing", "Operativní leasing", "Úvěr"};
const char* const kStepItems[] = {"Celá procenta", "Desetiny procent", "Setiny procent"};
// "STEP-1" values by the item of the step box.
const char* const kStepValues[] = {"100", "10", "1"};
const char* const kLogoFiles[] = {"logo0.bmp", "logo1.bmp"};

const char* const kVatRows[] = {"DPH poplatek ", "DPH pojištění", "DPH splátek", "DPH prod.cena"};

// The start-up lines and the boxes that hold their index values, in order.
struct StartupLine {
  const char* key;
  std::vector<int> boxes;
};
const StartupLine kStartupLines[] = {
    {"FLDPH", {1, 2, 3, 4}},
    {"OPLDPH", {5, 6, 7, 8}},
    {"UVDPH", {9, 10, 11}},
    {"POSPUS", {13, 14, 15, 22}},
};

const char* const kSubsidyNotes[] = {
    "Výše uvedené parametry určují limit, ovládání a nastavení datového pole pro dotace - podpory PRLGF",
    "*",
    "Výpočetní algoritmus urči maximalní Sazbu dotace při zohlednění podmínky minimalního úrokoveho zatížení klienta "
    "0,5 %",
    "Přitom platí: ",
    "Je-li Klientská úroková sazba ponížena o Minimalní úrokové zatížení menší než Sazba dotace, pak je výše Dotace "
    "vyčíslena ",
    "z Klientské úrokové sazby ponížené o Minimalní úrokove zatížení, jinak je Dotace vyčíslena ze zvolené Sazby "
    "dotace.",
};

constexpr int kLogoWidth = 150;
constexpr int kLogoHeight = 75;

TLabel* AddLabel(TComponent* owner, TWinControl* parent, int x, int y, int w, const String& caption,
                 bool bold = false) {
  auto* l = new TLabel(owner);
  l->SetParent(parent);
  l->SetBounds(x, y, w, 16);
  l->SetCaption(caption);
  l->SetFontBold(bold);
  return l;
}

TPanel* AddGroup(TComponent* owner, TWinControl* parent, int x, int y, int w, int h, const String& caption) {
  auto* p = new TPanel(owner);
  p->SetParent(parent);
  p->SetBounds(x, y, w, h);
  p->SetCaption("");
  p->SetColor(clCream);
  AddLabel(owner, p, 8, 4, w - 16, caption, true);
  return p;
}

TLabel* AddMarker(TComponent* owner, TWinControl* parent, int x, int y, bool computation) {
  TLabel* m = AddLabel(owner, parent, x, y, 14, "●");
  m->SetFontColor(computation ? clRed : clBlue);
  m->SetHint(computation ? "Údaj ovlivňuje výpočet" : "Údaj je prezentován v tiskovém výstupu");
  return m;
}

}  // namespace

// ---------------------------------------------------------------- building

void TFINI::BuildStartupSheet(TTabSheet* sheet) {
  AddMarker(this, sheet, 8, 8, true);
  AddLabel(this, sheet, 26, 8, 800,
           "Po spuštění aplikace budou údaje zobrazené v tabulkách  přednastaveny na zde zadané hodnoty", true);
  auto combo = [this](TWinControl* parent, int n, int x, int y, int w) {
    auto* c = new TComboBox(this);
    c->SetName("ComboBox" + String::number(n));
    c->SetParent(parent);
    c->SetBounds(x, y, w, 22);
    c->SetStyle(csDropDownList);
    ComboBoxes[n] = c;
    return c;
  };

  TPanel* task = AddGroup(this, sheet, 8, 32, 290, 58, "Způsob financování");
  TComboBox* c22 = combo(task, 22, 8, 26, 200);
  for (const char* item : kTaskItems) c22->Items().Add(item);
  c22->SetHint("Změna výběru úlohy");

  TPanel* timing = AddGroup(this, sheet, 8, 96, 290, 106, "Směr splácení");
  for (int i = 0; i < 3; ++i) {
    AddLabel(this, timing, 8, 30 + i * 25, 110, kTimingRows[i]);
    TComboBox* c = combo(timing, 13 + i, 122, 26 + i * 25, 160);
    for (const char* item : kTimingItems) c->Items().Add(item);
  }

  TPanel* rates = AddGroup(this, sheet, 8, 208, 290, 84, "Sazby úroků :");
  AddLabel(this, rates, 8, 30, 170, "Úrok z provize[%]..........");
  AddLabel(this, rates, 8, 56, 170, "Úrok z odkladu DPH [%]");
  auto edit = [this](TWinControl* parent, const char* name, int x, int y, const char* text) {
    auto* e = new TEdit(this);
    e->SetName(name);
    e->SetParent(parent);
    e->SetBounds(x, y, 80, 22);
    e->SetText(text);
    return e;
  };
  Edit3 = edit(rates, "Edit3", 182, 26, "4.00");
  Edit4 = edit(rates, "Edit4", 182, 52, "5.00");
  Edit3->OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { Edit3KeyUp(s, k, sh); };
  Edit4->OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { Edit4KeyUp(s, k, sh); };

  struct VatGroup {
    const char* caption;
    int firstBox, rows, x, y;
  };
  const VatGroup groups[] = {{"Sazby DPH Finanční leasing :", 1, 4, 308, 32},
                             {"Sazby DPH Operativní leasing :", 5, 4, 604, 32},
                             {"Sazby DPH Úvěr :", 9, 3, 308, 172}};
  for (const VatGroup& g : groups) {
    TPanel* p = AddGroup(this, sheet, g.x, g.y, 290, 30 + g.rows * 25 + 6, g.caption);
    for (int r = 0; r < g.rows; ++r) {
      AddLabel(this, p, 8, 30 + r * 25, 100, kVatRows[r]);
      combo(p, g.firstBox + r, 112, 26 + r * 25, 170);
    }
  }
}

void TFINI::BuildLogoSheet(TTabSheet* sheet) {
  struct LogoBox {
    const char* caption;
    const char* button;
    int tag;
    int x;
  };
  const LogoBox logos[] = {{"Logo A ( do tisku vlevo )", "Načíst logo A", 6, 20},
                            {"Logo B ( do tisku vpravo )", "Načíst logo B", 81, 260}};
  for (int i = 0; i < 2; ++i) {
    AddLabel(this, sheet, logos[i].x, 16, 220, logos[i].caption, true);
    auto* image = new TImage(this);
    image->SetName(i == 0 ? "Image1" : "Image2");
    image->SetParent(sheet);
    image->SetBounds(logos[i].x, 36, kLogoWidth, kLogoHeight);
    image->SetStretch(true);
    (i == 0 ? Image1 : Image2) = image;
    auto* b = new TSpeedButton(this);
    b->SetParent(sheet);
    b->SetTag(logos[i].tag);
    b->SetBounds(logos[i].x, 118, 120, 26);
    b->SetCaption(logos[i].button);
    b->SetHint("Vyhledáte soubor *.bmp ");
    b->OnClick = [this](TObject* s) { OnClick(s); };
  }
  AddMarker(this, sheet, 20, 160, false);
  AddLabel(this, sheet, 38, 160, 850, "Loga budou v tiskovém výstupu vypadadat tak, jak je vidíte na obrazovce");
  AddLabel(this, sheet, 38, 180, 850,
           "Tlačítkem načteme obrázek (logo, slogan, apod.) ve formátu *.bmp, který bude mít poměr stran 2:1. Např.:");
  AddLabel(this, sheet, 38, 200, 850, "Šířka 160 pixelů, výška 80 pixelů. Obrázek jiného poměru stran bude stretchován.");
}

void TFINI::BuildSubsidySheet(TTabSheet* sheet) {
  AddMarker(this, sheet, 8, 12, true);
  AddLabel(this, sheet, 26, 12, 330, "Maximální nastavitelná hodnota sazby pro dotace [%]");
  Edit1 = new TEdit(this);
  Edit1->SetName("Edit1");
  Edit1->SetParent(sheet);
  Edit1->SetBounds(360, 8, 50, 22);
  Edit1->SetReadOnly(true);
  Edit1->SetText("15");
  UpDown1 = new TUpDown(this);
  UpDown1->SetName("UpDown1");
  UpDown1->SetParent(sheet);
  UpDown1->SetBounds(412, 8, 36, 22);
  UpDown1->SetOrientation(udHorizontal);
  UpDown1->SetMin(0);
  UpDown1->SetMax(100);
  UpDown1->SetIncrement(1);
  UpDown1->SetPosition(15);
  UpDown1->SetAssociate(Edit1);

  AddLabel(this, sheet, 26, 42, 330, "Krok změny procent pro dotace");
  auto* step = new TComboBox(this);
  step->SetName("ComboBox12");
  step->SetParent(sheet);
  step->SetBounds(360, 38, 160, 22);
  step->SetStyle(csDropDownList);
  for (const char* item : kStepItems) step->Items().Add(item);
  step->SetItemIndex(1);
  ComboBoxes[12] = step;

  AddLabel(this, sheet, 26, 72, 330, "Přednastavená hodnota  pro datové pole dotace [%]");
  Edit2 = new TEdit(this);
  Edit2->SetName("Edit2");
  Edit2->SetParent(sheet);
  Edit2->SetBounds(360, 68, 80, 22);
  Edit2->SetText("2");
  Edit2->OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { Edit2KeyUp(s, k, sh); };

  ListBox1 = new TListBox(this);
  ListBox1->SetName("ListBox1");
  ListBox1->SetParent(sheet);
  ListBox1->SetBounds(8, 104, 893, 110);
  for (const char* line : kSubsidyNotes) ListBox1->Items().Add(line);
}

// ---------------------------------------------------------------- start-up presets

// The names of the VAT rates, as their sheet has just read them.
void TFINI::FillVatBoxes(int rates) {
  TStringList names;
  for (int row = 1; row <= rates; ++row) names.Add(Grid(2)->Cells(0, row));
  for (int box = 1; box <= 11; ++box) {
    ComboBoxes[box]->SetItems(names);
    ComboBoxes[box]->SetItemIndex(0);
  }
}

void TFINI::ReadStartupSettings() {
  for (const StartupLine& line : kStartupLines) {
    TStringList values;
    if (!Params->GetList(line.key, &values, 1)) continue;
    for (int i = 0; i < int(line.boxes.size()) && i < values.Count(); ++i) {
      int code = 0;
      const double index = TextToNumber(values.Get(i), code, 1);
      ComboBoxes[line.boxes[size_t(i)]]->SetItemIndex(WholeInRange(index));
    }
    if (String(line.key) != "POSPUS") continue;
    if (values.Count() > 4) Edit3->SetText(values.Get(4));
    if (values.Count() > 5) Edit4->SetText(values.Get(5));
  }
}

void TFINI::WriteStartupSettings() {
  for (const StartupLine& line : kStartupLines) {
    TStringList values;
    for (int box : line.boxes) values.Add(FormatNumber("%.0lf", 1, ComboBoxes[box]->ItemIndex()));
    if (String(line.key) == "POSPUS") {
      values.Add(Edit3->Text());
      values.Add(Edit4->Text());
    }
    Params->AddList(line.key, &values, 1);
  }
}

void TFINI::Edit3KeyUp(TObject*, WORD&, TShiftState) {
  int code = 0;
  FilterNumberInput(Edit3, code, "+", 1, 2, 0, 0);
}

void TFINI::Edit4KeyUp(TObject*, WORD&, TShiftState) {
  int code = 0;
  FilterNumberInput(Edit4, code, "+", 1, 2, 0, 0);
}

// ---------------------------------------------------------------- subsidy

void TFINI::ReadSubsidySettings() {
  int code = 0;
  const String step = Params->GetValue("STEP", 0, 1);
  if (step == Params->ErrorText) {
    ComboBoxes[12]->SetItemIndex(1);
  } else {
    const int value = TextToInteger(step, code, 0);
    for (int i = 0; i < 3 && code == NUMCHECK_VALID; ++i)
      if (String::number(value) == kStepValues[i]) ComboBoxes[12]->SetItemIndex(i);
  }
  const String most = Params->GetValue("DOT", 0, 1);
  const int position = most == Params->ErrorText ? 15 : TextToInteger(most, code, 0);
  UpDown1->SetPosition(most != Params->ErrorText && code != NUMCHECK_VALID ? 15 : position);
  const String preset = Params->GetValue("DOT1", 0, 1);
  Edit2->SetText(preset == Params->ErrorText ? String("2") : preset);
}

void TFINI::WriteSubsidySettings() {
  const int step = ComboBoxes[12]->ItemIndex();
  Params->AddValue("STEP", step >= 0 && step < 3 ? String(kStepValues[step]) : String(), 1);
  Params->AddValue("DOT", Edit1->Text(), 1);
  Params->AddValue("DOT1", Edit2->Text(), 1);
}

void TFINI::Edit2KeyUp(TObject*, WORD&, TShiftState) {
  int code = 0;
  const double most = TextToNumber(Edit1->Text(), code, 0);
  FilterNumberInput(Edit2, code, "+", 1, 2, most, 0);
}

// ---------------------------------------------------------------- logos

void TFINI::ClearImage(TPicture& picture) {
  // Pictures share one blank of a size, so that a clear paints nothing twice.
  static QImage blank;
  const QSize size = picture.Empty() ? QSize(kLogoWidth, kLogoHeight) : picture.Image().size();
  if (blank.size() != size) {
    blank = QImage(size, QImage::Format_RGB32);
    blank.fill(ToQColor(clSilver));
  }
  picture.SetImage(blank);
}

String TFINI::LogoPath(int logo) const {
  return QFileInfo(Global.ParamFile).dir().filePath(kLogoFiles[logo]);
}

void TFINI::LoadLogos() {
  for (int logo = 0; logo < 2; ++logo) {
    LogoSources[logo] = LOGO_PLACEHOLDER;
    const String path = LogoPath(logo);
    if (!QFileInfo::exists(path)) continue;
    try {
      Logo(logo)->Picture().LoadFromFile(path);
      LogoSources[logo] = LOGO_PICTURE;
    } catch (const EFOpenError& e) {
      // Kept away from the save, so the file is not replaced by the placeholder.
      LogoSources[logo] = LOGO_UNREADABLE;
      Application()->ShowException(e);
    }
    Logo(logo)->PictureChanged();
  }
}

void TFINI::LoadLogo(int logo) {
  TOpenDialog dialog(this);
  dialog.InitialDir = Global.AppDir;
  dialog.Filter = "BMP files (*.bmp)|*.bmp";
  if (!dialog.Execute()) return;
  try {
    Logo(logo)->Picture().LoadFromFile(dialog.FileName);
    LogoSources[logo] = LOGO_PICTURE;
  } catch (const EFOpenError& e) {
    Application()->ShowException(e);
  }
  Logo(logo)->PictureChanged();
}

QByteArray TFINI::LogoBytes(int logo) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Logo(logo)->Picture().Image().save(&buffer, "BMP");
  return bytes;
}
