/*
 * Puts new handlers in front of those the hook table already holds, each keeping the earlier one
 * to fall back on. Presses, releases and keys are taken over only in the home layout scene while
 * the furniture layer exists. Clicks are sorted by the type of the object hit, and mouse moves go
 * to both handlers.
 */
#include "features/homes/home_layer_hooks.h"

#include "features/homes/tvex_kbuildingnpc.h"
#include "features/trade/tvex_kdraw.h"
#include "gui/gui_hooks.h"
#include "platform/input.h"
#include "scene/zu_scene.h"

namespace zu {

namespace {

uint8_t HomeLayerSceneKind() { return zu_SceneCtrl ? zu_SceneCtrl->Kind : 0; }

} // namespace

void BindHomeLayerHooks(GuiGameHooks &h) {
  // The capture moves the old handler out before the assignment overwrites the hook, so the chain
  // is kept.
  h.buildingEditPress = [earlier = std::move(h.buildingEditPress)](int32_t button, int32_t x, int32_t y) {
    if (HomeLayerSceneKind() != skHomeLayout || !VEX_KDraw)
      return earlier && earlier(button, x, y);
    VEX_KDraw->EditPress(button);
    return true;
  };
  h.buildingEditRelease = [earlier = std::move(h.buildingEditRelease)](int32_t button) {
    if (HomeLayerSceneKind() == skHomeLayout && VEX_KDraw)
      VEX_KDraw->EditRelease(button);
    else if (earlier)
      earlier(button);
  };
  h.buildingEditKey = [earlier = std::move(h.buildingEditKey)](uint16_t key) {
    if (HomeLayerSceneKind() != skHomeLayout || !VEX_KDraw)
      return earlier && earlier(key);
    switch (key) {
    case VK_UP:
      VEX_KDraw->ScrollByKey(1);
      break;
    case VK_DOWN:
      VEX_KDraw->ScrollByKey(2);
      break;
    case VK_LEFT:
      VEX_KDraw->ScrollByKey(3);
      break;
    case VK_RIGHT:
      VEX_KDraw->ScrollByKey(4);
      break;
    // Other keys are reported as unhandled in layout mode, without asking the earlier handler.
    default:
      return false;
    }
    return true;
  };
  h.buildingMouseMove = [earlier = std::move(h.buildingMouseMove)](int32_t x, int32_t y) {
    const uint8_t kind = HomeLayerSceneKind();
    if ((kind == skHouseMap || kind == skHomeLayout) && VEX_KDraw)
      VEX_KDraw->SetMousePos(x, y);
    if (earlier)
      earlier(x, y);
  };
  h.worldObjectClick = [earlier = std::move(h.worldObjectClick)](TObject *object) {
    if (auto *piece = dynamic_cast<TVEX_NPCModule *>(object)) {
      // Outside the house map a click on furniture does nothing, yet it still counts as handled
      // and goes no further.
      if (HomeLayerSceneKind() == skHouseMap)
        piece->Click();
      return true;
    }
    return earlier && earlier(object);
  };
  h.worldObjectRightClick = [earlier = std::move(h.worldObjectRightClick)](TObject *object) {
    if (auto *piece = dynamic_cast<TVEX_NPCModule *>(object)) {
      piece->RightClick();
      return true;
    }
    return earlier && earlier(object);
  };
}

} // namespace zu
