#include "model/glob.h"

D_GLOBAL Global;

void ClearEditExchange() {
  Global.EditKind = 0;
  for (int i = 0; i < EDIT_FIELDS; ++i) {
    Global.EditCaptions[i].clear();
    Global.EditValues[i].clear();
    Global.EditMaxLengths[i] = 0;
  }
}
