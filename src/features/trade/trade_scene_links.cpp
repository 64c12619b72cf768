#include "features/trade/trade_scene_links.h"

#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tdul_npcmodule.h"
#include "features/trade/tvex_kdraw.h"
#include "gui/manager/tzu_menuhandler.h"
#include "scene/scene_tables.h"
#include "scene/zu_scene.h"

namespace zu {

void RegisterTradeSceneLinks() {
  FeatureLinks().setupHouseFloor = [](int32_t scene) {
    if (VEX_KDraw)
      VEX_KDraw->SetupHouseFloor(scene);
  };
  FeatureLinks().loadLayoutFloor = [](int32_t floor) {
    GetKBuildingNPC().LoadFloor(floor < TDul_KBuildingNPC::kFloors ? floor : 0);
  };
  FeatureLinks().enterHeadquartersScene = [](int32_t scene) { EnterHeadquartersScene(scene); };
  // The home furniture layer, then the headquarters building layer; freed
  // apart.
  RegisterWorldStage(WorldStage::MadeAfterSceneLoader, 10, [] {
    VEX_KDraw = std::make_unique<TVEX_KDraw>();
    Dul_KDraw = std::make_unique<TDul_KDraw>();
  });
  RegisterWorldStage(WorldStage::FreedAfterGroundRenderer, 10, [] { Dul_KDraw.reset(); });
  RegisterWorldStage(WorldStage::FreedAfterFlashPictures, 10, [] { VEX_KDraw.reset(); });
  // A hovered guardian beast shows its caption (after the furniture's 20).
  RegisterMapLayer(MapLayer::AfterOverlays, 30, [] {
    if (zu_SceneCtrl && zu_SceneCtrl->Kind == skHeadquartersMap && zu_MenuHandler)
      if (auto *beast = dynamic_cast<TDul_NPCModule *>(zu_MenuHandler->Hover))
        beast->DrawLabel();
  });
  // The pending click of a layout mode acts on the cell under the mouse.
  SceneKindHooks &headquarters = SceneKindTable(skHeadquartersLayout);
  headquarters.step = [] {
    if (Dul_KDraw)
      Dul_KDraw->EditStep();
  };
  headquarters.draw = [] {
    if (Dul_KDraw)
      Dul_KDraw->DrawEditMode(Dul_KDraw->ViewX, Dul_KDraw->ViewY);
  };
  SceneKindHooks &home = SceneKindTable(skHomeLayout);
  home.step = [] {
    if (VEX_KDraw)
      VEX_KDraw->EditStep();
  };
  home.draw = [] {
    if (VEX_KDraw)
      VEX_KDraw->DrawEditMode(VEX_KDraw->ViewX, VEX_KDraw->ViewY);
  };
}

} // namespace zu
