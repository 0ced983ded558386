// Until the main window lands, the program shows a placeholder window.
#include "platform/gui/controls.h"
#include "platform/gui/forms.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InitFormatSettings();
  QApplication::setFont(QFont("DejaVu Sans Condensed", 8));
  Application()->SetTitle("ZEP");
  TForm form(nullptr);
  form.SetCaption("ZEP - verze " ZEP_VERSION);
  form.SetClientSize(1055, 723);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetBounds(20, 20, 600, 30);
  label->SetCaption("ZEP - verze " ZEP_VERSION);
  Application()->SetMainForm(&form);
  return Application()->Run();
}
