// The design of the main window: every control with its name, Tag, texts,
// design state, position and picture, and the wiring of the controls' events
// to the window's shared handlers.
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/forms.h"
#include "platform/gui/grids.h"
#include "platform/gui/pages.h"

#include <QRect>

// The handlers of the main window that its controls are wired to. Most
// events of most controls go to one handler per event kind, which tells the
// controls apart by class and Tag.
class TForm1Events {
 public:
  virtual ~TForm1Events() = default;

  virtual void OnClick(TObject* Sender) = 0;
  virtual void OnChange(TObject* Sender) = 0;
  virtual void OnEnter(TObject* Sender) = 0;
  virtual void OnExit(TObject* Sender) = 0;
  virtual void OnKeyUp(TObject* Sender, WORD& Key, TShiftState Shift) = 0;
  virtual void OnMouseEnter(TObject* Sender) = 0;
  virtual void OnMouseLeave(TObject* Sender) = 0;
  virtual void OnCloseUp(TObject* Sender) = 0;
  virtual void DateTimePicker1CloseUp(TObject* Sender) = 0;
  virtual void OnDblClick(TObject* Sender) = 0;
  virtual void StringGridDblClick(TObject* Sender) = 0;
  virtual void StringGridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect) = 0;
  virtual void OnDrawCell(TObject* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState State) = 0;
  virtual void StringGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
  virtual void PageControl1Change(TObject* Sender) = 0;
  virtual void PageControl2Change(TObject* Sender) = 0;
  virtual void PageControl3Change(TObject* Sender) = 0;
  virtual void PageControl4Change(TObject* Sender) = 0;
  virtual void PageControlDrawTab(TPageControl* Control, int TabIndex, const QRect& Rect, bool Active) = 0;
  virtual void UpDown1Click(TObject* Sender, TUDBtnType Button) = 0;
  virtual void SpeedButton66Click(TObject* Sender) = 0;
  virtual void AddClick(TObject* Sender) = 0;
  virtual void DelClick(TObject* Sender) = 0;
  virtual void CopyClick(TObject* Sender) = 0;
  virtual void PasteClick(TObject* Sender) = 0;
};

// The controls of the main window. All of them are owned by the form and die
// with it; these pointers only name them.
struct TForm1Design {
  TEdit
      *Edit1{}, *Edit2{}, *Edit3{}, *Edit4{}, *Edit5{}, *Edit6{}, *Edit7{}, *Edit8{},
      *Edit9{}, *Edit10{}, *Edit11{}, *Edit12{}, *Edit13{}, *Edit14{}, *Edit15{}, *Edit16{},
      *Edit17{}, *Edit18{}, *Edit19{}, *Edit20{}, *Edit21{}, *Edit22{}, *Edit23{}, *Edit24{},
      *Edit25{}, *Edit26{}, *Edit27{}, *Edit28{}, *Edit29{}, *Edit30{}, *Edit31{}, *Edit32{},
      *Edit33{}, *Edit34{}, *Edit35{}, *Edit36{}, *Edit37{}, *Edit38{}, *Edit39{}, *Edit40{},
      *Edit41{}, *Edit42{}, *Edit43{}, *Edit44{}, *Edit45{}, *Edit46{}, *Edit47{}, *Edit48{},
      *Edit49{}, *Edit50{}, *Edit51{}, *Edit52{}, *Edit53{}, *Edit54{}, *Edit55{}, *Edit56{},
      *Edit57{}, *Edit58{}, *Edit59{}, *Edit60{}, *Edit61{}, *Edit62{}, *Edit63{}, *Edit64{},
      *Edit65{}, *Edit66{}, *Edit67{}, *Edit68{}, *Edit69{}, *Edit70{}, *Edit71{}, *Edit72{},
      *Edit73{}, *Edit74{}, *Edit75{}, *Edit76{}, *Edit77{}, *Edit78{}, *Edit79{}, *Edit80{},
      *Edit81{}, *Edit82{}, *Edit83{}, *Edit84{}, *Edit85{}, *Edit86{}, *Edit87{}, *Edit88{},
      *Edit89{}, *Edit90{}, *Edit91{}, *Edit92{}, *Edit93{}, *Edit94{}, *Edit95{}, *Edit96{},
      *Edit97{}, *Edit98{}, *Edit99{}, *Edit100{}, *Edit101{}, *Edit102{};
  TComboBox
      *ComboBox1{}, *ComboBox2{}, *ComboBox3{}, *ComboBox4{}, *ComboBox5{}, *ComboBox6{}, *ComboBox7{}, *ComboBox8{},
      *ComboBox9{}, *ComboBox10{}, *ComboBox11{}, *ComboBox12{}, *ComboBox13{}, *ComboBox14{}, *ComboBox15{}, *ComboBox16{},
      *ComboBox17{}, *ComboBox18{}, *ComboBox19{}, *ComboBox20{}, *ComboBox21{}, *ComboBox22{}, *ComboBox23{}, *ComboBox24{},
      *ComboBox25{}, *ComboBox26{}, *ComboBox27{}, *ComboBox28{}, *ComboBox29{}, *ComboBox30{}, *ComboBox31{}, *ComboBox32{},
      *ComboBox33{}, *ComboBox34{}, *ComboBox35{}, *ComboBox36{}, *ComboBox37{}, *ComboBox38{}, *ComboBox39{}, *ComboBox40{},
      *ComboBox41{}, *ComboBox42{}, *ComboBox43{}, *ComboBox44{}, *ComboBox45{}, *ComboBox46{};
  TCheckBox
      *CheckBox1{}, *CheckBox2{}, *CheckBox3{}, *CheckBox4{};
  TSpeedButton
      *SpeedButton1{}, *SpeedButton2{}, *SpeedButton3{}, *SpeedButton4{}, *SpeedButton5{}, *SpeedButton6{}, *SpeedButton7{}, *SpeedButton8{},
      *SpeedButton9{}, *SpeedButton10{}, *SpeedButton11{}, *SpeedButton12{}, *SpeedButton13{}, *SpeedButton14{}, *SpeedButton15{}, *SpeedButton16{},
      *SpeedButton17{}, *SpeedButton18{}, *SpeedButton19{}, *SpeedButton20{}, *SpeedButton21{}, *SpeedButton22{}, *SpeedButton23{}, *SpeedButton24{},
      *SpeedButton25{}, *SpeedButton26{}, *SpeedButton27{}, *SpeedButton28{}, *SpeedButton29{}, *SpeedButton30{}, *SpeedButton31{}, *SpeedButton32{},
      *SpeedButton33{}, *SpeedButton34{}, *SpeedButton35{}, *SpeedButton36{}, *SpeedButton37{}, *SpeedButton38{}, *SpeedButton39{}, *SpeedButton40{},
      *SpeedButton41{}, *SpeedButton42{}, *SpeedButton43{}, *SpeedButton44{}, *SpeedButton45{}, *SpeedButton46{}, *SpeedButton47{}, *SpeedButton48{},
      *SpeedButton49{}, *SpeedButton50{}, *SpeedButton51{}, *SpeedButton52{}, *SpeedButton53{}, *SpeedButton54{}, *SpeedButton55{}, *SpeedButton56{},
      *SpeedButton57{}, *SpeedButton58{}, *SpeedButton59{}, *SpeedButton60{}, *SpeedButton61{}, *SpeedButton62{}, *SpeedButton63{}, *SpeedButton64{},
      *SpeedButton65{}, *SpeedButton66{}, *SpeedButton67{}, *SpeedButton68{}, *SpeedButton69{}, *SpeedButton70{}, *SpeedButton71{}, *SpeedButton72{},
      *SpeedButton73{}, *SpeedButton74{}, *SpeedButton75{}, *SpeedButton76{}, *SpeedButton77{}, *SpeedButton78{}, *SpeedButton79{}, *SpeedButton80{},
      *SpeedButton81{}, *SpeedButton82{}, *SpeedButton83{}, *SpeedButton84{}, *SpeedButton85{}, *SpeedButton86{}, *SpeedButton87{}, *SpeedButton88{},
      *SpeedButton91{}, *SpeedButton104{}, *SpeedButton121{}, *SpeedButton122{}, *SpeedButton123{}, *SpeedButton124{}, *SpeedButton125{}, *SpeedButton126{},
      *SpeedButton131{}, *SpeedButton132{}, *SpeedButton135{}, *SpeedButton136{}, *SpeedButton137{}, *SpeedButton139{}, *SpeedButton142{}, *SpeedButton143{},
      *SpeedButton146{}, *SpeedButton147{}, *SpeedButton148{}, *SpeedButton150{}, *SpeedButton151{}, *SpeedButton152{}, *SpeedButton153{}, *SpeedButton157{},
      *SpeedButton158{}, *SpeedButton159{}, *SpeedButton160{}, *SpeedButton161{}, *SpeedButton162{}, *SpeedButton163{}, *SpeedButton164{}, *SpeedButton165{},
      *SpeedButton166{}, *SpeedButton167{}, *SpeedButton168{}, *SpeedButton169{}, *SpeedButton170{};
  TPanel
      *Panel1{}, *Panel3{}, *Panel5{}, *Panel7{}, *Panel8{}, *Panel9{}, *Panel10{}, *Panel11{},
      *Panel12{}, *Panel13{}, *Panel14{}, *Panel15{}, *Panel16{}, *Panel24{}, *Panel29{}, *Panel30{},
      *Panel42{}, *Panel44{}, *Panel55{}, *Panel56{}, *Panel73{}, *Panel78{}, *Panel86{}, *Panel89{},
      *Panel90{}, *Panel91{}, *Panel92{}, *Panel94{}, *Panel95{}, *Panel96{}, *Panel100{}, *Panel101{},
      *Panel102{}, *Panel103{}, *Panel104{}, *Panel106{}, *Panel107{}, *Panel108{}, *Panel109{}, *Panel110{},
      *Panel111{}, *Panel112{}, *Panel113{}, *Panel114{}, *Panel115{}, *Panel117{}, *Panel118{}, *Panel119{},
      *Panel141{}, *Panel143{}, *Panel144{}, *Panel146{}, *Panel147{}, *Panel148{}, *Panel152{}, *Panel153{},
      *Panel154{}, *Panel155{}, *Panel156{}, *Panel181{}, *Panel183{}, *Panel184{}, *Panel186{}, *Panel187{},
      *Panel188{}, *Panel192{}, *Panel193{}, *Panel194{}, *Panel195{}, *Panel196{}, *Panel211{}, *Panel224{},
      *Panel225{}, *Panel226{};
  TLabel
      *Label12{}, *Label15{}, *Label16{}, *Label17{}, *Label20{}, *Label21{}, *Label38{}, *Label42{},
      *Label46{}, *Label50{}, *Label51{}, *Label52{}, *Label53{}, *Label54{}, *Label59{}, *Label63{},
      *Label64{}, *Label65{}, *Label66{}, *Label67{}, *Label71{}, *Label72{}, *Label73{}, *Label74{},
      *Label75{};
  TStringGrid
      *StringGrid1{}, *StringGrid2{}, *StringGrid3{}, *StringGrid4{}, *StringGrid5{}, *StringGrid6{}, *StringGrid11{}, *StringGrid12{};
  TTabSheet
      *TabSheet1{}, *TabSheet2{}, *TabSheet3{}, *TabSheet4{}, *TabSheet5{}, *TabSheet6{}, *TabSheet7{}, *TabSheet8{},
      *TabSheet9{}, *TabSheet10{}, *TabSheet11{}, *TabSheet12{};
  TPageControl
      *PageControl1{}, *PageControl2{}, *PageControl3{}, *PageControl4{};
  TGridPanel *Panel98{}, *GridPanel3{};
  TCheckListBox* CheckListBox1{};
  TUpDown *UpDown1{}, *UpDown2{};
  TDateTimePicker *DateTimePicker1{}, *DateTimePicker2{};
  TProgressBar* ProgressBar2{};
  TStatusBar *StatusBar1{}, *StatusBar2{};
  TImage *Image2{}, *Image3{};
  TToolBar *ToolBar1{}, *ToolBar2{};
  TImageList* ImageList1{};
  TPopupMenu* PopupMenu1{};
  TMenuItem *Add{}, *Del{}, *Copy{}, *Paste{};
  TSaveDialog* SaveDialog1{};
  TOpenDialog* OpenDialog1{};
};

// Creates the whole design on form, which owns every control, and wires the
// controls' events to events. title is the caption of the title strip.
void BuildMainDesign(TForm& form, TForm1Design& d, TForm1Events& events, const String& title);

// Packs the command bar's shown buttons from the left, as after hiding some of them.
void ArrangeCommandBar(TToolBar& bar);
