/*
 * Hangs the plot state and its windows into the scene's callbacks, world stages and map layers.
 * The plot state lives between two world stages, so the callbacks that use it test mox_homeHandle
 * first. On the map, HoveredDoor is cleared before the triggers run and read after the overlays,
 * which limits a door plate to the frame in which the door was hovered.
 */
#include "features/homes/home_scene_links.h"

#include "features/homes/home_messages.h"
#include "features/homes/tmox_homeattform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tvex_kbuildingnpc.h"
#include "gui/manager/tzu_menuhandler.h"
#include "scene/scene_tables.h"
#include "scene/zu_scene.h"

namespace zu {

void RegisterHomeSceneLinks() {
  FeatureLinks().homeSceneChanged = [](bool home) {
    if (mox_homeHandle)
      mox_homeHandle->TownMap = home;
    // The form is closed only on a change to the town map, not on leaving it.
    if (home && mox_homeAttForm)
      mox_homeAttForm->Close();
  };
  FeatureLinks().selectHomePlot = [] {
    if (mox_homeHandle)
      mox_homeHandle->SelectPlotOfScene();
  };
  FeatureLinks().enterHouseScene = [](int32_t scene) { EnterHouseScene(scene); };
  FeatureLinks().homeGameBoard = [] { return mox_homeHandle && mox_homeHandle->GameBoard; };
  FeatureLinks().endHomeGameBoard = [] {
    if (mox_homeHandle)
      mox_homeHandle->GameBoard = false;
  };
  RegisterWorldStage(WorldStage::MadeAtEnd, 10, [] { mox_homeHandle = std::make_unique<Tmox_homeHandle>(); });
  RegisterWorldStage(WorldStage::FreedAfterTriggerObjects, 20, [] {
    // The windows go before the plot state they work with, so none stays open without it.
    FreeHomeWindows();
    mox_homeHandle.reset();
  });
  // The plot state's hover byte is cleared before the triggers look.
  RegisterMapLayer(MapLayer::BeforeTriggers, 10, [] {
    if (mox_homeHandle)
      mox_homeHandle->HoveredDoor = false;
  });
  RegisterMapLayer(MapLayer::AfterOverlays, 10, [] {
    if (!mox_homeHandle)
      return;
    if (mox_homeHandle->TownMap) {
      mox_homeHandle->DrawSoldPlots();
      mox_homeHandle->DrawSignboards();
    }
    // Drawn after the signboards, so the plate lies over them.
    if (mox_homeHandle->HoveredDoor)
      mox_homeHandle->DrawHoveredPlate();
  });
  // A hovered piece of furniture names its group.
  RegisterMapLayer(MapLayer::AfterOverlays, 20, [] {
    if (zu_SceneCtrl && zu_SceneCtrl->Kind == skHouseMap && zu_MenuHandler)
      if (auto *piece = dynamic_cast<TVEX_NPCModule *>(zu_MenuHandler->Hover))
        piece->DrawLabel();
  });
}

} // namespace zu
