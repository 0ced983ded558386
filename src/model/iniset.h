// The master-data editor: nineteen sheets over "param.ini" and the two logo
// files, the record editor for list rows, the save with its revision stamp
// and change report, and the parameter lock.
#pragma once

#include "platform/gui/forms.h"

#include <QAnyStringView>

#include <memory>
#include <vector>

class IDFILE;
class SGMAN;
class TComboBox;
class TEdit;
class TImage;
class TLabel;
class TListBox;
class TMemo;
class TPageControl;
class TPicture;
class TSpeedButton;
class TStringGrid;
class TStrings;
class TStringList;
class TTabSheet;
class TToolBar;
class TUpDown;

constexpr int LIST_KINDS = 16;
constexpr int INI_SHEETS = 19;

class TFINI : public TForm {
 public:
  // The caller creates D_GLOBAL::ChangedGroups first, runs ShowModal and
  // deletes the editor; after a save D_GLOBAL::ParamsChanged is 1 when the
  // list holds the keys of the groups that changed.
  explicit TFINI(TComponent* owner);
  ~TFINI() override;
  String ClassName() const override { return "TFINI"; }

  // Handlers of the form.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void OnClick(TObject* Sender);
  void PageControl1Change(TObject* Sender);
  void PageControl1DrawTab(TPageControl* Control, int TabIndex, const QRect& Rect, bool Active);

  void LoadAll();
  // False when "param.ini" or a logo could not be written; the files on disk
  // are then as they were and nothing is reported as changed.
  bool SaveAll();
  // The fields of the lines to be saved whose texts "param.ini" cannot hold,
  // by sheet, column and row.
  QStringList FieldsLosingCharacters() const;
  String FieldOfValue(const String& keyPart, int value) const;
  void CollectChangedGroups();
  bool GroupChanged(const String& key);
  void ReadStamp();
  void WriteStamp();

  // List sheets.
  void ParamsToGrid(TStringGrid* grid, const String& key, int firstCol, int firstRow, int colCount);
  void GridToParams(TStringGrid* grid, const String& key, int firstCol, int firstRow, int colCount);
  void SetGridHeaders(TStringGrid* grid);
  void ReadProviders(TStringGrid* grid, const String& key, int firstCol, int firstRow, int colCount);
  void WriteProvider(TStringGrid* grid, const String& key, int firstCol, int firstRow, int colCount);
  void WriteAgreementLines(const String& key, TMemo* memo);
  void EditRecord(int mode, int kind);
  void PrepareEditExchange(int mode, int kind);
  void SetEditField(int index, const String& caption, int maxLength);
  void FillEditExchange(int kind, int mode, int count);
  void TakeEditResult(int mode, int kind, int result);
  void ApplyEditResult(int mode, int count);
  void InsertRecord(int kind);
  void DeleteRecord(int kind);
  void MoveRecord(int kind, bool up);

  // Settings sheets.
  void ReadStartupSettings();
  void WriteStartupSettings();
  void ReadSubsidySettings();
  void WriteSubsidySettings();
  void ClearImage(TPicture& picture);
  void Edit2KeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void Edit3KeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void Edit4KeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void LoadLogo(int logo);

  // The lock.
  void ReadLock();
  void WriteLock();
  void ShowLockState(int locked);
  void SpeedButton75Click(TObject* Sender);
  void SpeedButton76Click(TObject* Sender);

  TStringGrid* Grid(int kind) const { return Grids[kind]; }
  TSpeedButton* SheetButton(int tag) const;

  std::unique_ptr<SGMAN> RowManager;
  std::unique_ptr<IDFILE> Params;
  std::unique_ptr<IDFILE> InitialParams;
  String HelpFile;
  int Stamp = 1;
  int RowsChanged = 0;

  TToolBar* TitleBar;
  TToolBar* ToolBar1;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton78;
  TSpeedButton* SpeedButton75;
  TSpeedButton* SpeedButton76;
  TSpeedButton* SpeedButton2;
  TPageControl* PageControl1;
  TTabSheet* Sheets[INI_SHEETS] = {};
  TStringGrid* Grids[LIST_KINDS + 1] = {};
  TMemo* Memo1 = nullptr;
  // Start-up sheet: ComboBoxes[n] is ComboBoxn (1 to 15 and 22).
  TComboBox* ComboBoxes[23] = {};
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TEdit* Edit3 = nullptr;
  TEdit* Edit4 = nullptr;
  TUpDown* UpDown1 = nullptr;
  TListBox* ListBox1 = nullptr;
  TImage* Image1 = nullptr;
  TImage* Image2 = nullptr;

 private:
  enum LogoSource { LOGO_PLACEHOLDER, LOGO_PICTURE, LOGO_UNREADABLE };
  struct PendingFile {
    String Path;
    QByteArray Bytes;
  };

  void BuildWindow();
  void BuildListSheet(int kind);
  void BuildStartupSheet(TTabSheet* sheet);
  void BuildLogoSheet(TTabSheet* sheet);
  void BuildSubsidySheet(TTabSheet* sheet);
  void ArrangeToolBar();
  void ShowLockDialog();
  void ListSheetClick(int tag);
  void BindRowManager(TStringGrid* grid);
  int KindOfGrid(const TStringGrid* grid) const;
  int DataRows(int kind) const;
  void FillVatBoxes();
  void LoadLogos();
  String LogoPath(int logo) const;
  QByteArray LogoBytes(int logo) const;
  bool WriteFiles(const std::vector<PendingFile>& files);
  TImage* Logo(int logo) const { return logo == 0 ? Image1 : Image2; }
  QStringList ReadAgreement(int provider) const;
  QStringList AgreementOfRow(int row) const;

  // A sheet whose last row was deleted shows one blank row that is no record.
  bool NoDataRows[LIST_KINDS + 1] = {};
  LogoSource LogoSources[2] = {LOGO_PLACEHOLDER, LOGO_PLACEHOLDER};
  std::vector<TSpeedButton*> SheetButtons;
  // Agreement lines of every provider row as read; the first is the memo's.
  std::vector<QStringList> ProviderAgreements;
};

// The values of line n of a group, found only under its own key: a group
// without lines never reads another group's line that contains its key
// ("FLDPH-1" holds "DPH-1").
bool ReadGroupLine(const IDFILE& file, QAnyStringView key, int n, TStrings& values);
