#include "features/sea/sea_scene_links.h"

#include "features/sea/trav_ammumanager.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_cart.h"
#include "features/sea/trav_cartmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "scene/scene_tables.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/zu_worldlinks.h"

namespace zu {

void RegisterSeaSceneLinks() {
  RegisterWorldStage(WorldStage::MadeAfterGroups, 10, [] { Rav_CartManager = std::make_unique<TRav_CartManager>(); });
  RegisterWorldStage(WorldStage::FreedAfterHunters, 10, [] { Rav_CartManager.reset(); });
  // The ship manager and the ship control panel, when they exist, before
  // the homes' (20).
  RegisterWorldStage(WorldStage::FreedAfterTriggerObjects, 10, [] {
    Rav_BoatManager.reset();
    Rav_CtrlBoat.reset();
  });
  // The order keys keep the map objects' steps in the scene's order: the
  // ships, the carts, (the services' 30 and 40), the item NPCs, the
  // projectiles.
  RegisterMapLayer(MapLayer::ObjectsStep, 10, [] {
    if (Rav_BoatManager)
      Rav_BoatManager->Run();
  });
  RegisterMapLayer(MapLayer::ObjectsStep, 20, [] {
    if (Rav_CartManager)
      Rav_CartManager->RunFrame();
  });
  RegisterMapLayer(MapLayer::ObjectsStep, 50, [] {
    if (Rav_ItemNpcManager)
      Rav_ItemNpcManager->Run();
  });
  RegisterMapLayer(MapLayer::ObjectsStep, 60, [] {
    if (Rav_AmmuManager)
      Rav_AmmuManager->Advance();
  });
  // The ship shots (the ship control panel draws them while it is shown),
  // then the projectile manager's shots and effects.
  RegisterMapLayer(MapLayer::Shots, 10, [] {
    if (Rav_BoatManager && !(Rav_CtrlBoat && Rav_CtrlBoat->Visible))
      Rav_BoatManager->DrawShots();
  });
  RegisterMapLayer(MapLayer::Shots, 20, [] {
    if (Rav_AmmuManager && zu_MapCtrl) {
      Rav_AmmuManager->DrawShots();
      Rav_AmmuManager->DrawEffects(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
    }
  });
  SceneFeatureLinks &links = FeatureLinks();
  links.cameraOnShip = [](int32_t &x, int32_t &y) {
    if (!Rav_BoatManager || !Rav_BoatManager->OwnShip || Rav_BoatManager->OnDeck)
      return false;
    // A captain whose ship has not put out yet still walks the quay: the
    // view stays with him, not with the ship waiting at the sea entry.
    if (!Rav_BoatManager->Sailing && Rav_BoatManager->CurrentShipId != 0 &&
        Rav_BoatManager->CurrentShipId == OwnRoleId())
      return false;
    x = Rav_BoatManager->OwnShip->X;
    y = Rav_BoatManager->OwnShip->Y;
    return true;
  };
  links.drawHoveredCaption = [](TObject *hover, int32_t viewX, int32_t viewY) {
    auto *cart = dynamic_cast<TRav_Cart *>(hover);
    if (!cart || CartViewActive())
      return false;
    cart->DrawCaption(viewX, viewY);
    return true;
  };
  links.projectilesInFlight = [] {
    return Rav_AmmuManager && (Rav_AmmuManager->EffectCount > 0 || Rav_AmmuManager->ShotCount > 0);
  };
  links.shipBuildingOpen = [] { return Rav_BuildShip != nullptr; };
  links.shipManager = [] { return Rav_BoatManager != nullptr; };
  links.sailing = [] { return Rav_BoatManager && Rav_BoatManager->Sailing; };
  links.ownGhostShip = [] {
    return Rav_BoatManager && Rav_BoatManager->OwnShip && Rav_BoatManager->OwnShip->Kind == 7;
  };
  links.shipEncounterDistance = []() -> float * {
    return Rav_BoatManager ? &Rav_BoatManager->EncounterDistance : nullptr;
  };
  links.shipAfloat = [](int32_t ownerId) {
    if (!Rav_BoatManager)
      return false;
    const TRav_Boat *ship = Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(ownerId));
    return ship && (ship->State == 1 || ship->State == 2);
  };
  links.placeOwnShipAtCharacter = [] {
    if (Rav_BoatManager)
      Rav_BoatManager->PlaceOwnShipAtCharacter();
  };
  links.ownShipPosition = []() -> std::optional<std::pair<int32_t, int32_t>> {
    if (!Rav_BoatManager || !Rav_BoatManager->OwnShip)
      return std::nullopt;
    return std::make_pair(Rav_BoatManager->OwnShip->X, Rav_BoatManager->OwnShip->Y);
  };
  SceneKindHooks &building = SceneKindTable(skShipBuilding);
  building.step = [] {
    if (Rav_BuildShip)
      Rav_BuildShip->Tick();
  };
  building.draw = [] {
    if (Rav_BuildShip)
      Rav_BuildShip->Draw();
  };
}

} // namespace zu
