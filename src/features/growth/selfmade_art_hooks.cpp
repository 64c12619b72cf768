// What the self-made art's light stage and preview add to the window
// manager and the cursor: the builder's mouse, the preview's presses and
// keys, and the partner pick that was given up.
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_mainwugon.h"
#include "gui/gui_hooks.h"

namespace zu {

void BindSelfMadeArtHooks(GuiGameHooks &h) {
  h.lightStagePress = [](int32_t button, int32_t x, int32_t y) {
    if (!Rav_BuildLight)
      return false;
    Rav_BuildLight->MouseDown(button, x, y);
    return true;
  };
  h.lightStageRelease = [](int32_t button, int32_t x, int32_t y) {
    if (!Rav_BuildLight)
      return false;
    Rav_BuildLight->MouseUp(button, x, y);
    return true;
  };
  h.lightStageMove = [](uint16_t shift, int32_t x, int32_t y) {
    if (!Rav_BuildLight)
      return false;
    Rav_BuildLight->MouseMove(shift, x, y);
    return true;
  };
  h.previewPress = [](int32_t button, int32_t x, int32_t y) {
    if (VEX_KFDemo)
      VEX_KFDemo->SceneClick(x, y, button);
  };
  h.previewKey = [](uint16_t &key, uint16_t shift) {
    if (VEX_KFDemo)
      VEX_KFDemo->KeyDown(key, shift);
  };
  h.artPartnerPickCancelled = [] { AskArtPartnerAgain(); };
}

} // namespace zu
