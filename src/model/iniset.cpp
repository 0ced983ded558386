#include "model/iniset.h"

#include "model/editpar.h"
#include "model/glob.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/grids.h"
#include "platform/gui/pages.h"
#include "util/convf.h"
#include "util/idfile.h"
#include "util/sgman.h"
#include "util/shell.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPolygon>
#include <QSaveFile>

#include <climits>

namespace {

constexpr TColor clGradientInactiveCaption = clSystemColor | 28;

struct SheetPage {
  const char* caption;
  int kind;  // 0: a settings sheet
};

const SheetPage kPages[INI_SHEETS] = {
    {"Odpisové skupiny", 1},
    {"Daň z přidané hodnoty", 2},
    {"Měna", 3},
    {"Pojišťovny a limity plnění", 4},
    {"Rizika - Z", 5},
    {"Rizika - S", 6},
    {"Spoluúčast", 7},
    {"Typ pojištění", 8},
    {"Typ splátek", 9},
    {"Poskytovatel", 10},
    {"Dotační programy", 11},
    {"Nájezd jednotky", 12},
    {"Zpracovatelé", 13},
    {"Referenční sazba", 14},
    {"Nastavení po spuštění", 0},
    {"Odpisy", 16},
    {"Loga do tisku", 0},
    {"Dotace-podpora PRLGF", 0},
    {"Koeficienty stáří pro pojištění", 15},
};
constexpr int kStartupPage = 14;
constexpr int kLogoPage = 16;
constexpr int kSubsidyPage = 17;
constexpr int kVatKind = 2;
constexpr int kProviderKind = 10;

struct SheetColumn {
  const char* header;
  int width;
  const char* field;  // caption in the record editor
  int maxLength;      // 0: none
};

enum ListAction { ACT_EDIT, ACT_INSERT, ACT_DELETE, ACT_UP, ACT_DOWN, ACT_COUNT };

struct SheetLayout {
  const char* key;
  int limit;  // most data rows an insert allows; 0: no limit
  std::vector<SheetColumn> columns;
  int tags[ACT_COUNT];  // 0: no such button
  bool hidden[ACT_COUNT];
  const char* note;
  const char* listName;  // names the list on the note's second line
  bool computation;      // the data feed the computation, not only the print
};

const char* const kNoteTail = "Tyto údaje  jsou přebírány rozbalovací nabídkou  ";

// By record kind; index 0 is unused.
const SheetLayout& Layout(int kind) {
  static const SheetLayout layouts[LIST_KINDS + 1] = {
      {},
      {"ODPS", 9, {{"Popis", 200, "Popis", 20}, {"Doba pronájmu[měsíců]", 120, "Doba pronájmu[měsíců]", 0}},
       {4, 5, 3, 7, 8}, {false, false, false, true, true},
       "Zadání odpisových skupin a jim příslušných dob pronájmu.( maximálně 9 položek) ", "odpisových skupin", true},
      {"DPH", 9, {{"Popis", 200, "Popis", 16}, {"Sazba[%]", 100, "Sazba[%]", 0}},
       {9, 10, 11, 12, 13}, {}, "Zadání popisu a procentních sazeb DPH. (maximálně 8 položek)", "sazeb DPH", true},
      {"MEN", 0, {{"Zkratka měny", 120, "Zkratka měny", 3}},
       {14, 15, 16, 17, 18}, {}, "Zadání zkratek pro použité měny", "měny", true},
      {"POJF", 16,
       {{"Pojišťovna", 100, "Pojišťovna", 20}, {"Pojišťovna text", 200, "Pojišťovna text", 40},
        {"Plnění", 500, "Plnění", 70}},
       {19, 20, 21, 22, 23}, {}, "Zadání popisu a limitů plnění pojišťoven( maximálně 15 položek)", "pojišťoven", false},
      {"RIZIZ", 19, {{"Riziko-Z", 120, "Riziko-Z", 25}, {"Popis", 300, "Popis", 60}},
       {24, 25, 26, 27, 28}, {}, "Zadání názvů a popisu Z - rizik(maximálně 20 položek)", "Z-rizik", false},
      {"RIZI", 19, {{"Riziko-S", 120, "Riziko-S", 25}, {"Popis", 300, "Popis", 60}},
       {29, 30, 31, 32, 33}, {}, "Zadání názvů a popisu S - rizik(maximálně  20 položek)", "S-rizik", false},
      {"SPU", 0, {{"Popis", 150, "Popis", 25}, {"Komentář", 300, "Komentář", 40}},
       {34, 35, 36, 37, 38}, {}, "Zadání názvů a popisu výše spoluúčasti na pojištění", "spoluúčasti", false},
      {"TYPP", 19, {{"Popis", 120, "Popis", 10}, {"Komentář", 300, "Komentář", 20}},
       {39, 40, 41, 42, 43}, {}, "Zadání názvů a popisu typů pojištění(maximálně 20 položek)", "typů pojištění", false},
      {"TYPS", 19, {{"Splátky", 200, "Popis", 25}, {"Popis", 500, "Komentář", 90}},
       {44, 45, 46, 47, 48}, {}, "Zadání názvu a popisu typů splátek.(maximálně 20 položek)", "typů splátek", false},
      {"POSK", 0,
       {{"Název", 200, "Název", 30}, {"Ulice a číslo popisné", 200, "Ulice a číslo popisné", 30},
        {"PSČ", 50, "PSČ", 6}, {"Obec", 100, "Obec", 20}, {"IČ", 80, "IČ", 12}, {"e-mail", 150, "e-mail", 30},
        {"Telefon", 100, "Telefon", 16}},
       {49, 50, 51, 52, 53}, {false, true, true, true, true}, "Zadání údajů poskytovatele  financování", nullptr,
       false},
      {"PROG", 19, {{"Program", 200, "Program", 20}, {"Popis", 500, "Popis", 220}},
       {54, 55, 56, 57, 58}, {}, "Zadání názvů a popisu dotačních programů(maximálně 20 položek)",
       "dotačního programu", false},
      {"NMJ", 0, {{"Jednotka", 100, "Jednotka", 5}},
       {59, 60, 61, 62, 63}, {}, "Zadání používaných jednotek pro nájezd", "nájezd-jednotky", false},
      {"ZPRC", 19,
       {{"Jmeno", 150, "Jmeno", 20}, {"Telefon", 150, "Telefon", 16}, {"Mail", 150, "e-mail", 30}},
       {64, 65, 66, 67, 68}, {}, "Zadání údajů zpracovatelů nabídky financování(maximálně 20 položek)", "zpracoval",
       false},
      {"REFS", 19, {{"Referenční sazba", 200, "Referenční sazba", 20}, {"Popis", 500, "Popis", 20}},
       {69, 70, 71, 72, 73}, {}, "Zadání názvů a popisu referenčních sazeb(maximálně 20 položek)", "referenční sazba",
       false},
      {"KOEF", 19, {{"Stáří [roky]", 200, "Stáří( roků )", 0}, {"Koeficient", 120, "Koeficient", 0}},
       {77, 83, 84, 0, 0}, {},
       "Zadání počtu let a jim příslušným koeficientům pro výpočet pojistného .(maximálně 20 položek)", nullptr, true},
      {"TODPR", 9,
       {{"Skupina", 120, "Odpisová skupina", 0}, {"Doba odpisu", 120, "Doba odpisu [roky]", 0},
        {"První rok [%]", 120, "První rok [%]", 0}, {"Další roky [%]", 120, "Další roky [%]", 0}},
       {74, 79, 80, 0, 0}, {},
       "Zadání  odpisových sazeb pro jednotlivé odpisové skupiny - rovnoměrné odpisy bez zvýšení..(msximálně 9 položek)",
       nullptr, true},
  };
  return layouts[kind];
}

int FieldCount(int kind) { return int(Layout(kind).columns.size()); }

String NoteSecondLine(int kind) {
  if (kind == 15) return "Tyto údaje  jsou přebírány kalkulačkou pro výpočet S-pojištění  ";
  const char* name = Layout(kind).listName;
  return name ? kNoteTail + String(name) + " v aplikaci v pořadí, tak jak jsou zde zobrazeny" : String();
}

// The page of a list kind.
int PageOfKind(int kind) {
  for (int i = 0; i < INI_SHEETS; ++i)
    if (kPages[i].kind == kind) return i;
  return -1;
}

const char* const kActionHints[ACT_COUNT] = {"Editace položky", "Vložit novou položku", "Vymazat zvolenou položku",
                                             "Přesun označené položky nahoru", "Přesun označené položky dolů"};

String ActionHint(int kind, int action) {
  if (kind >= 10 && action == ACT_UP) return "Přesun řádku nahoru";
  if (kind >= 10 && action == ACT_DOWN) return "Přesun řádku dolů";
  return kActionHints[action];
}

// The pictures of the sheet buttons.
QImage ActionGlyph(int action) {
  QImage image(18, 18, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  switch (action) {
    case ACT_EDIT:
      p.setPen(QPen(QColor(0, 0, 140), 2));
      p.drawLine(4, 14, 14, 4);
      p.setPen(QPen(QColor(200, 120, 0), 2));
      p.drawLine(3, 15, 5, 13);
      break;
    case ACT_INSERT:
      p.setPen(QPen(QColor(0, 140, 0), 3));
      p.drawLine(9, 3, 9, 15);
      p.drawLine(3, 9, 15, 9);
      break;
    case ACT_DELETE:
      p.setPen(QPen(QColor(200, 0, 0), 3));
      p.drawLine(4, 4, 14, 14);
      p.drawLine(14, 4, 4, 14);
      break;
    default: {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 140));
      const bool up = action == ACT_UP;
      p.drawPolygon(QPolygon({QPoint(9, up ? 3 : 15), QPoint(3, up ? 13 : 5), QPoint(15, up ? 13 : 5)}));
      break;
    }
  }
  return image;
}

QImage HelpGlyph() {
  QImage image(18, 18, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0, 90, 200));
  p.setPen(Qt::NoPen);
  p.drawEllipse(1, 1, 16, 16);
  p.setPen(Qt::white);
  QFont f("DejaVu Sans", 9, QFont::Bold);
  p.setFont(f);
  p.drawText(QRect(1, 1, 16, 16), Qt::AlignCenter, "?");
  return image;
}

// Replaces the file atomically. A short write (a full disk, a file-size
// limit) is caught by the size of what reached the disk, before the rename.
bool WriteWholeFile(const String& path, const QByteArray& bytes, String& error) {
  QSaveFile f(path);
  f.setDirectWriteFallback(false);
  if (!f.open(QIODevice::WriteOnly)) {
    error = f.errorString();
    return false;
  }
  const bool written = f.write(bytes) == bytes.size() && f.flush() && f.size() == bytes.size();
  if (!written) {
    error = f.error() != QFileDevice::NoError ? f.errorString() : String("the file was written incompletely");
    f.cancelWriting();
    return false;
  }
  if (!f.commit()) {
    error = f.errorString();
    return false;
  }
  return true;
}

const char* const kDefaultAgreement[6] = {
    "Žadatel a společnost Movra Leasing, a.s. vylučují při jednání o uzavření smlouvy použití § 1729 občanského "
    "zákoníku.",
    "Tato nabídka je nezávazná; poskytovatel ji může odvolat kdykoli až do okamžiku, kdy smlouvu podepíší obě strany.",
    "Přijetí nabídky s dodatkem nebo odchylkou, byť nepodstatnou, není přijetím nabídky,",
    "ale považuje se za novou nabídku.",
    "Smlouva je uzavřena až podpisem obou smluvních stran",
    "na jednom listinném vyhotovení smlouvy.",
};

// Groups the change report knows, in its order.
const char* const kReportedGroups[] = {"DPH", "MEN", "ODPS", "POJF", "RIZIZ", "RIZI", "SPU", "TYPP", "TYPS",
                                       "POSK", "PROG", "NMJ", "ZPRC", "REFS", "STEP-1", "DOT-1", "KOEF"};

}  // namespace

bool ReadGroupLine(const IDFILE& file, QAnyStringView key, int n, TStrings& values) {
  return file.GetExactList(key, &values, n);
}

// ---------------------------------------------------------------- the window

TFINI::TFINI(TComponent* owner) : TForm(owner) {
  SetName("FINI");
  BuildWindow();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  DoCreate();
}

TFINI::~TFINI() { DestroyComponents(); }

void TFINI::BuildWindow() {
  SetCaption("");
  SetClientSize(917, 544);
  SetBorderStyle(bsSingle);
  SetBorderIcons(true, false, false);
  SetPosition(poOwnerFormCenter);
  SetColor(clNavy);
  SetFontName("DejaVu Sans Condensed");
  SetFontSize(8);

  TitleBar = new TToolBar(this);
  TitleBar->SetName("ToolBar2");
  TitleBar->SetParent(this);
  TitleBar->SetBounds(4, 4, 909, 22);
  TitleBar->SetGradient(clNavy, clBlue);
  auto* title = new TLabel(this);
  title->SetParent(TitleBar);
  title->SetBounds(8, 3, 400, 16);
  title->SetCaption("Nastavení parametrů");
  title->SetFontBold(true);
  title->SetFontColor(clYellow);
  title->SetTransparent(true);

  ToolBar1 = new TToolBar(this);
  ToolBar1->SetName("ToolBar1");
  ToolBar1->SetParent(this);
  ToolBar1->SetBounds(4, 28, 909, 28);
  ToolBar1->SetGradient(clSkyBlue, clWhite);
  auto button = [this](const char* name, int tag, const char* caption, const char* hint, int width) {
    auto* b = new TSpeedButton(this);
    b->SetName(name);
    b->SetParent(ToolBar1);
    b->SetTag(tag);
    b->SetBounds(0, 0, width, 26);
    b->SetCaption(caption);
    b->SetHint(hint);
    b->OnClick = [this](TObject* s) { OnClick(s); };
    return b;
  };
  SpeedButton1 = button("SpeedButton1", 1, "Konec bez uložení", "Ukončení bez uložení", 130);
  SpeedButton78 = button("SpeedButton78", 78, "Uložit provedené změny", "Uloži provedené změny do ini souboru", 160);
  SpeedButton75 = button("SpeedButton75", 75, "Zamknout", "Nastavit PIN pro umožnění editace parametrů", 90);
  SpeedButton76 = button("SpeedButton76", 76, "Odemknout", "Zadat PIN pro umožnění editace parametrů", 90);
  SpeedButton2 = button("SpeedButton2", 2, "", "", 30);
  SpeedButton2->SetGlyph(HelpGlyph());
  SpeedButton75->OnClick = [this](TObject* s) { SpeedButton75Click(s); };
  SpeedButton76->OnClick = [this](TObject* s) { SpeedButton76Click(s); };
  SpeedButton76->Hide();
  ArrangeToolBar();

  PageControl1 = new TPageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetBounds(4, 58, 909, 482);
  PageControl1->SetOwnerDraw(true);
  PageControl1->SetTabStyle(tsButtons);
  PageControl1->SetTabHeight(20);
  PageControl1->OnDrawTab = [this](TPageControl* c, int i, const QRect& r, bool a) { PageControl1DrawTab(c, i, r, a); };
  PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
  for (int i = 0; i < INI_SHEETS; ++i) {
    auto* sheet = new TTabSheet(this);
    sheet->SetName("TabSheet" + String::number(i + 1));
    sheet->SetPageControl(PageControl1);
    sheet->SetCaption(kPages[i].caption);
    sheet->SetColor(clSkyBlue);
    Sheets[i] = sheet;
  }
  for (int kind = 1; kind <= LIST_KINDS; ++kind) BuildListSheet(kind);
  BuildStartupSheet(Sheets[kStartupPage]);
  BuildLogoSheet(Sheets[kLogoPage]);
  BuildSubsidySheet(Sheets[kSubsidyPage]);
}

void TFINI::BuildListSheet(int kind) {
  const SheetLayout& layout = Layout(kind);
  TTabSheet* sheet = Sheets[PageOfKind(kind)];
  auto* bar = new TToolBar(this);
  bar->SetParent(sheet);
  bar->SetBounds(0, 0, 905, 28);
  bar->SetGradient(clSkyBlue, clWhite);
  for (int action = 0; action < ACT_COUNT; ++action) {
    if (layout.tags[action] == 0) continue;
    auto* b = new TSpeedButton(this);
    b->SetName("SpeedButton" + String::number(layout.tags[action]));
    b->SetParent(bar);
    b->SetTag(layout.tags[action]);
    b->SetBounds(0, 0, 28, 26);
    b->SetGlyph(ActionGlyph(action));
    b->SetHint(ActionHint(kind, action));
    b->OnClick = [this](TObject* s) { OnClick(s); };
    if (layout.hidden[action]) b->Hide();
    SheetButtons.push_back(b);
  }
  bar->Arrange(2);

  const bool provider = kind == 10;
  auto* grid = new TStringGrid(this);
  grid->SetName("StringGrid" + String::number(kind));
  grid->SetParent(sheet);
  grid->SetTag(kind);
  grid->SetBounds(4, 32, 897, provider ? 130 : 270);
  grid->SetColCount(FieldCount(kind));
  grid->SetRowCount(2);
  grid->SetFixedRows(1);
  grid->SetFixedCols(0);
  grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
  grid->SetDefaultRowHeight(20);
  if (kind != 10 && kind != 16) grid->OnClick = [this](TObject* s) { OnClick(s); };
  Grids[kind] = grid;
  SetGridHeaders(grid);

  if (provider) {
    auto* caption = new TLabel(this);
    caption->SetParent(sheet);
    caption->SetBounds(8, 168, 500, 16);
    caption->SetCaption("Ujednání poskytovatele a žadatele o závaznosti");
    caption->SetFontBold(true);
    Memo1 = new TMemo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(sheet);
    Memo1->SetBounds(8, 186, 790, 104);
    Memo1->SetReadOnly(true);
    Memo1->SetEnabled(false);
    Memo1->SetWordWrap(true);
    // Changed only through the record editor, yet it has to stay readable.
    QPalette palette = Memo1->Widget()->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    Memo1->Widget()->setPalette(palette);
    QStringList lines;
    for (const char* line : kDefaultAgreement) lines << line;
    Memo1->SetText(lines.join('\n'));
  }

  auto* notes = new TPanel(this);
  notes->SetParent(sheet);
  notes->SetBounds(4, 306, 897, 44);
  notes->SetCaption("");
  notes->SetColor(clCream);
  auto* marker = new TLabel(this);
  marker->SetParent(notes);
  marker->SetBounds(6, 6, 14, 16);
  marker->SetCaption("●");
  marker->SetFontColor(layout.computation ? clRed : clBlue);
  marker->SetHint(layout.computation ? "Údaj ovlivňuje výpočet" : "Údaj je prezentován v tiskovém výstupu");
  auto* note = new TLabel(this);
  note->SetParent(notes);
  note->SetBounds(24, 5, 860, 16);
  note->SetCaption(layout.note);
  auto* second = new TLabel(this);
  second->SetParent(notes);
  second->SetBounds(24, 23, 860, 16);
  second->SetCaption(NoteSecondLine(kind));
}

void TFINI::ArrangeToolBar() { ToolBar1->Arrange(2); }

TSpeedButton* TFINI::SheetButton(int tag) const {
  for (TSpeedButton* b : SheetButtons)
    if (b->Tag() == tag) return b;
  return nullptr;
}

void TFINI::FormCreate(TObject*) { SetRoundedRegion(3, clGreen, 2); }

void TFINI::FormShow(TObject*) {
  RowManager = std::make_unique<SGMAN>(nullptr);
  Params = std::make_unique<IDFILE>();
  InitialParams = std::make_unique<IDFILE>();
  try {
    Params->Load(Global.ParamFile, 0);
  } catch (const EEncodingError& e) {
    // Sheets left empty would be saved over the master data: the editor does not open.
    MessageDlg(e.Message() + "\nParametry nelze upravovat.", mtError, mbOK);
    Close();
    return;
  }
  InitialParams->Lines = Params->Lines;
  ClearImage(Image1->Picture());
  ClearImage(Image2->Picture());
  LoadAll();
  PageControl1->SetActivePageIndex(0);
  RowManager->SetGrid(Grids[1]);
  RowsChanged = 0;
  Global.ParamsChanged = 0;
}

void TFINI::FormClose(TObject*, TCloseAction& Action) {
  RowManager.reset();
  Params.reset();
  InitialParams.reset();
  Action = caFree;
}

void TFINI::OnClick(TObject* Sender) {
  if (auto* grid = dynamic_cast<TStringGrid*>(Sender)) {
    if (!RowManager) return;
    RowManager->SetGrid(grid);
    RowManager->RememberCell();
    return;
  }
  auto* button = dynamic_cast<TSpeedButton*>(Sender);
  if (!button) return;
  const int tag = button->Tag();
  switch (tag) {
    case 0: case 82: case 75: case 76:
      return;
    case 1:
      Close();
      return;
    case 2:
      HelpFile = Global.HelpDir + "param.html";
      ShellOpen(HelpFile, "", SHOWMODE_NORMAL, 1, nullptr, 0);
      return;
    case 78:
      if (SaveAll()) Close();
      return;
    case 6:
      LoadLogo(0);
      return;
    case 81:
      LoadLogo(1);
      return;
    default:
      if (tag <= 84) ListSheetClick(tag);
  }
}

void TFINI::PageControl1Change(TObject*) {
  const int kind = kPages[PageControl1->ActivePageIndex()].kind;
  if (kind > 0) BindRowManager(Grids[kind]);
}

void TFINI::PageControl1DrawTab(TPageControl* Control, int TabIndex, const QRect& Rect, bool Active) {
  TCanvas* canvas = Control->Canvas();
  if (!canvas || TabIndex < 0 || TabIndex >= Control->PageCount()) return;
  canvas->Brush.Color = Active ? TextToColor("0x00B5A9FA") : clGradientInactiveCaption;
  canvas->FillRect(Rect);
  canvas->Font.Color = clBlack;
  canvas->TextOut(Rect.left(), Rect.top(), Control->Pages(TabIndex)->Caption());
}

// ---------------------------------------------------------------- loading and saving

void TFINI::LoadAll() {
  // The headers stay as the sheets were built: only the rows below them are read.
  int lines[LIST_KINDS + 1] = {};
  for (int kind = 1; kind <= LIST_KINDS; ++kind)
    lines[kind] = ParamsToGrid(Grids[kind], Layout(kind).key, 0, 1, FieldCount(kind));
  ReadAgreements(lines[kProviderKind]);
  FillVatBoxes(lines[kVatKind]);
  ReadStartupSettings();
  LoadLogos();
  ReadSubsidySettings();
  ReadLock();
  ReadStamp();
}

bool TFINI::SaveAll() {
  Params->Lines.Clear();
  for (int kind = 1; kind <= 9; ++kind) GridToParams(Grids[kind], Layout(kind).key, 0, 1, FieldCount(kind));
  WriteProvider(Grids[10], "POSK", 0, 1, 7);
  for (int kind = 11; kind <= 15; ++kind) GridToParams(Grids[kind], Layout(kind).key, 0, 1, FieldCount(kind));
  WriteStartupSettings();
  GridToParams(Grids[16], "TODPR", 0, 1, 4);
  WriteSubsidySettings();
  WriteLock();
  if (!ConfirmLostCharacters(FieldsLosingCharacters())) return false;
  const int stamp = Stamp;
  // The stamp only has to differ from the one before: past the largest it starts again.
  if (RowsChanged) Stamp = Stamp < INT_MAX ? Stamp + 1 : 0;
  WriteStamp();

  std::vector<PendingFile> files;
  files.push_back({Global.ParamFile, Params->Lines.ToWindows1250()});
  for (int logo = 0; logo < 2; ++logo)
    if (LogoSources[logo] != LOGO_UNREADABLE) files.push_back({LogoPath(logo), LogoBytes(logo)});
  if (!WriteFiles(files)) {
    Stamp = stamp;
    return false;
  }
  CollectChangedGroups();
  return true;
}

bool TFINI::WriteFiles(const std::vector<PendingFile>& files) {
  // The master-data file has to be there already; IDFILE says so in its own words.
  if (!QFileInfo(Global.ParamFile).isFile()) return Params->Save(Global.ParamFile, 0) == 1;
  struct Previous {
    bool existed;
    QByteArray bytes;
  };
  std::vector<Previous> previous;
  for (const PendingFile& f : files) {
    QFile old(f.Path);
    const bool existed = QFileInfo(f.Path).isFile() && old.open(QIODevice::ReadOnly);
    previous.push_back({existed, existed ? ReadToEnd(old) : QByteArray()});
  }
  for (size_t i = 0; i < files.size(); ++i) {
    String error;
    if (WriteWholeFile(files[i].Path, files[i].Bytes, error)) continue;
    for (size_t done = 0; done < i; ++done) {
      String ignored;
      if (previous[done].existed) WriteWholeFile(files[done].Path, previous[done].bytes, ignored);
      else QFile::remove(files[done].Path);
    }
    MessageDlg("Parametry nelze uložit do souboru \"" + files[i].Path + "\": " + error, mtError, mbOK);
    return false;
  }
  return true;
}

void TFINI::ReadStamp() {
  const String value = Params->GetValue("STP", 0, -1);
  int code = 0;
  const int stamp = value == Params->ErrorText ? 1 : TextToInteger(value, code, 0);
  Stamp = code == NUMCHECK_VALID ? stamp : 1;
}

void TFINI::WriteStamp() { Params->AddValue("STP", String::number(Stamp), 1); }

void TFINI::CollectChangedGroups() {
  if (!Global.ChangedGroups) Global.ChangedGroups = std::make_unique<TStringList>();
  Global.ChangedGroups->Clear();
  for (const char* key : kReportedGroups) {
    if (!GroupChanged(key)) continue;
    Global.ChangedGroups->Add(key);
    Global.ParamsChanged = 1;
  }
}

bool TFINI::GroupChanged(const String& key) {
  if (key == "STEP-1" || key == "DOT-1") return Params->GetValue(key, 0, -1) != InitialParams->GetValue(key, 0, -1);
  for (int n = 1;; ++n) {
    TStringList now, before;
    const bool hasNow = ReadGroupLine(*Params, key, n, now);
    const bool hadBefore = ReadGroupLine(*InitialParams, key, n, before);
    if (!hasNow && !hadBefore) return false;
    if (hasNow != hadBefore || now.Count() != before.Count()) return true;
    for (int i = 0; i < now.Count(); ++i)
      if (now.Get(i) != before.Get(i)) return true;
  }
}

// ---------------------------------------------------------------- list sheets

int TFINI::ParamsToGrid(TStringGrid* grid, const String& key, int firstCol, int firstRow, int colCount) {
  NoDataRows[grid->Tag()] = false;
  const TGridUpdate update(grid);
  grid->SetColCount(firstCol + colCount);
  grid->SetRowCount(firstRow + 1);
  for (int c = 0; c < grid->ColCount(); ++c) grid->SetCell(c, firstRow, String());
  TStringList values;
  int n = 1;
  for (; ReadGroupLine(*Params, key, n, values); ++n) {
    const int row = firstRow + n - 1;
    if (row >= grid->RowCount()) grid->SetRowCount(row + 1);
    for (int c = 0; c < colCount; ++c) grid->SetCell(firstCol + c, row, c < values.Count() ? values.Get(c) : String());
  }
  return n - 1;
}

String TFINI::FieldOfValue(const String& keyPart, int value) const {
  const QStringList parts = keyPart.split('-');
  for (int kind = 1; kind <= LIST_KINDS; ++kind) {
    const SheetLayout& layout = Layout(kind);
    if (parts.size() < 2 || parts[0] != layout.key) continue;
    String caption;
    for (const SheetPage& page : kPages)
      if (page.kind == kind) caption = page.caption;
    if (parts.size() == 3) return caption + ", ujednání, řádek " + String::number(parts[2].toInt() + 1);
    const String column = value < int(layout.columns.size()) ? layout.columns[size_t(value)].header : "";
    return caption + ", " + column + ", řádek " + parts[1];
  }
  return keyPart;
}

QStringList TFINI::FieldsLosingCharacters() const {
  QStringList fields;
  for (int i = 0; i < Params->Lines.Count(); ++i) {
    const String line = Params->Lines.Get(i);
    if (Windows1250Holds(line)) continue;
    const int hash = int(line.indexOf('#'));
    const QStringList values = line.mid(hash + 1).split(';');
    for (int v = 0; v < values.size(); ++v)
      if (!Windows1250Holds(values[v])) fields << FieldOfValue(line.left(hash), v);
  }
  return fields;
}

void TFINI::GridToParams(TStringGrid* grid, const String& key, int firstCol, int firstRow, int colCount) {
  if (NoDataRows[grid->Tag()]) return;
  for (int row = firstRow; row < grid->RowCount(); ++row) {
    TStringList values;
    for (int c = 0; c < colCount; ++c) values.Add(grid->Cells(firstCol + c, row));
    Params->AddList(key, &values, row - firstRow + 1);
  }
}

void TFINI::SetGridHeaders(TStringGrid* grid) {
  const SheetLayout& layout = Layout(grid->Tag());
  for (int c = 0; c < int(layout.columns.size()); ++c) {
    grid->SetCell(c, 0, layout.columns[c].header);
    grid->SetColWidth(c, layout.columns[c].width);
  }
}

void TFINI::ReadAgreements(int providers) {
  ProviderAgreements.clear();
  for (int n = 1; n <= providers; ++n) ProviderAgreements.push_back(ReadAgreement(n));
  if (!ProviderAgreements.empty()) Memo1->SetText(ProviderAgreements.front().join('\n'));
}

QStringList TFINI::ReadAgreement(int provider) const {
  QStringList lines;
  const String key = "POSK-" + String::number(provider);
  for (int i = 0; i < AGREEMENT_LINES; ++i) {
    const String line = Params->GetValue(key, 0, i);
    if (line == Params->ErrorText) break;
    lines << line;
  }
  return lines;
}

void TFINI::WriteProvider(TStringGrid* grid, const String& key, int firstCol, int firstRow, int colCount) {
  // Every provider row is kept; the first one's agreement text is the memo,
  // the others' stay as the file held them.
  const int rows = NoDataRows[grid->Tag()] ? 1 : grid->RowCount() - firstRow;
  for (int n = 1; n <= rows; ++n) {
    const int row = firstRow + n - 1;
    TStringList values;
    if (!grid->Cells(firstCol, row).isEmpty())
      for (int c = 0; c < colCount; ++c) values.Add(grid->Cells(firstCol + c, row));
    Params->AddList(key, &values, n);
    const String lineKey = key + "-" + String::number(n);
    if (n == 1) {
      WriteAgreementLines(lineKey, Memo1);
    } else if (n - 1 < int(ProviderAgreements.size())) {
      const QStringList& lines = ProviderAgreements[size_t(n - 1)];
      for (int i = 0; i < lines.size(); ++i) Params->AddValue(lineKey, lines[i], i);
    }
  }
}

void TFINI::WriteAgreementLines(const String& key, TMemo* memo) {
  const int count = std::min(memo->Lines().Count(), AGREEMENT_LINES);
  for (int i = 0; i < count; ++i) Params->AddValue(key, memo->Lines().Get(i), i);
}

int TFINI::KindOfGrid(const TStringGrid* grid) const { return grid ? grid->Tag() : 0; }

int TFINI::DataRows(int kind) const {
  return NoDataRows[kind] ? 0 : Grids[kind]->RowCount() - Grids[kind]->FixedRows();
}

void TFINI::BindRowManager(TStringGrid* grid) {
  if (!RowManager || RowManager->Grid == grid) return;
  RowManager->SetGrid(grid);
  RowManager->RememberCell();
}

void TFINI::ListSheetClick(int tag) {
  for (int kind = 1; kind <= LIST_KINDS; ++kind) {
    const SheetLayout& layout = Layout(kind);
    for (int action = 0; action < ACT_COUNT; ++action) {
      if (layout.tags[action] != tag) continue;
      BindRowManager(Grids[kind]);
      switch (action) {
        case ACT_EDIT: EditRecord(EDITMODE_EDIT, kind); break;
        case ACT_INSERT: InsertRecord(kind); break;
        case ACT_DELETE: DeleteRecord(kind); break;
        case ACT_UP: MoveRecord(kind, true); break;
        case ACT_DOWN: MoveRecord(kind, false); break;
      }
      return;
    }
  }
}

void TFINI::InsertRecord(int kind) {
  const int limit = Layout(kind).limit;
  if (limit > 0 && DataRows(kind) + 1 > limit) {
    MessageDlg("Nelze přidat další položku", mtWarning, mbOK);
    return;
  }
  EditRecord(EDITMODE_INSERT, kind);
}

void TFINI::DeleteRecord(int kind) {
  if (NoDataRows[kind]) return;
  TStringGrid* grid = Grids[kind];
  if (DataRows(kind) == 1 && grid->Row() == grid->FixedRows()) {
    // The header stays a header: the last row is blanked and no longer counts.
    RowManager->ClearRow(grid->Row());
    NoDataRows[kind] = true;
  } else {
    RowManager->DeleteRow(-1);
    if (grid->RowCount() > grid->FixedRows()) grid->SetRow(grid->FixedRows());
  }
  RowsChanged = 1;
}

void TFINI::MoveRecord(int kind, bool up) {
  if (NoDataRows[kind]) return;
  if (up) RowManager->MoveRowUp();
  else RowManager->MoveRowDown();
  RowsChanged = 1;
}

void TFINI::EditRecord(int mode, int kind) {
  if (mode == EDITMODE_EDIT && NoDataRows[kind]) return;
  PrepareEditExchange(mode, kind);
  Global.EditCaption = PageControl1->ActivePage() ? PageControl1->ActivePage()->Caption() : String();
  auto editor = std::make_unique<TForm5>(this);
  editor->ShowModal();
  editor.reset();
  TakeEditResult(mode, kind, Global.EditResult);
  if (Global.EditResult == EDITRESULT_ACCEPTED) RowsChanged = 1;
}

void TFINI::PrepareEditExchange(int mode, int kind) {
  FillEditExchange(kind, mode, FieldCount(kind));
  const SheetLayout& layout = Layout(kind);
  for (int i = 0; i < FieldCount(kind); ++i) SetEditField(i, layout.columns[size_t(i)].field, layout.columns[size_t(i)].maxLength);
}

void TFINI::FillEditExchange(int kind, int mode, int count) {
  TStringGrid* grid = Grids[kind];
  if (mode == EDITMODE_EDIT) {
    for (int i = 0; i < count; ++i) Global.EditValues[i] = grid->Cells(i, grid->Row());
  } else {
    ClearEditExchange();
  }
  Global.EditKind = kind;
  Global.EditResult = mode;
  if (kind != 10) return;
  const QStringList lines = AgreementOfRow(grid->Row());
  for (int i = 0; i < AGREEMENT_LINES; ++i) Global.AgreementLines[i] = i < lines.size() ? lines[i] : String();
}

QStringList TFINI::AgreementOfRow(int row) const {
  const int provider = row - Grids[10]->FixedRows() + 1;
  if (provider <= 1) {
    QStringList lines;
    for (int i = 0; i < Memo1->Lines().Count(); ++i) lines << Memo1->Lines().Get(i);
    return lines;
  }
  return provider - 1 < int(ProviderAgreements.size()) ? ProviderAgreements[size_t(provider - 1)] : QStringList();
}

void TFINI::SetEditField(int index, const String& caption, int maxLength) {
  Global.EditMaxLengths[index] = maxLength;
  Global.EditCaptions[index] = caption;
  if (maxLength > 0) Global.EditCaptions[index] += "( max. " + String::number(maxLength) + " znaků )";
}

void TFINI::TakeEditResult(int mode, int kind, int result) {
  if (result != EDITRESULT_ACCEPTED) return;
  BindRowManager(Grids[kind]);
  ApplyEditResult(mode, FieldCount(kind));
}

void TFINI::ApplyEditResult(int mode, int count) {
  TStringGrid* grid = RowManager->Grid;
  const int kind = KindOfGrid(grid);
  int row = grid->Row();
  if (mode == EDITMODE_INSERT) {
    if (NoDataRows[kind]) {
      NoDataRows[kind] = false;
      row = grid->FixedRows();
    } else {
      RowManager->AddRow();
      row = grid->RowCount() - 1;
    }
  }
  for (int c = 0; c < count; ++c) grid->SetCell(c, row, Global.EditValues[c]);
  if (mode == EDITMODE_INSERT) grid->SetRow(row);
  if (kind != 10) return;
  QStringList lines;
  for (int i = 0; i < AGREEMENT_LINES; ++i) lines << Global.AgreementLines[i];
  const int provider = row - grid->FixedRows() + 1;
  if (provider > 1) {
    if (int(ProviderAgreements.size()) < provider) ProviderAgreements.resize(size_t(provider));
    ProviderAgreements[size_t(provider - 1)] = lines;
    return;
  }
  Memo1->SetText(lines.join('\n'));
  auto* edit = static_cast<QPlainTextEdit*>(Memo1->Widget());
  edit->moveCursor(QTextCursor::Start);
  edit->ensureCursorVisible();
}
