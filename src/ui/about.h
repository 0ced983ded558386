// The about box: the product's title and the program's version.
#pragma once

#include "platform/gui/forms.h"

class TImage;
class TLabel;
class TPanel;

class TAboutBox : public TForm {
 public:
  explicit TAboutBox(TComponent* owner);
  String ClassName() const override { return "TAboutBox"; }

  void FormShow(TObject* Sender);

  TPanel* Panel1;
  TImage* ProgramIcon;
  TLabel* ProductName;
  TLabel* Label1;
  TLabel* Version;
};
