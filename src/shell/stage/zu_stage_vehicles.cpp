// Leaving the inside view of a vehicle: a scheduled cart or a ship.
#include "base/pstring.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_cartmanager.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/tzu_cardbutton.h"
#include "scene/tdul_draw.h"
#include "scene/tw_weathermanager.h"
#include "shell/stage/zu_stage.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"

namespace zu {

void Tzu_StageCtrl::ToggleVehicleInside() {
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  const uint16_t scene = own ? own->Scene : 0;
  if (Rav_CartManager && Rav_CartManager->InsideView) {
    Rav_CartManager->InsideView = 0;
    Rav_CartManager->LeaveInsideView();
    if (OwnRidingCart() > 500)
      Rav_CartManager->SetFerryViewBounds(2);
  } else if (Rav_BoatManager) {
    // Otherwise the own character leaves its ship's deck.
    if (own)
      own->StopWalking();
    // The scene's ship flag would be cleared here; nothing is known to set
    // it, so the scene keeps none.
    if (Dul_Draw) {
      Dul_Draw->LoadMapGround(IntToStr(scene));
      if (zu_MapCtrl)
        zu_MapCtrl->SetMapSize(Dul_Draw->MapWidth * 48, Dul_Draw->MapHeight * 48);
    }
    if (zu_MapCtrl && Rav_BoatManager->OwnShip)
      zu_MapCtrl->CenterOn(Rav_BoatManager->OwnShip->X, Rav_BoatManager->OwnShip->Y);
    Rav_BoatManager->OnDeck = 0;
    if (zu_Cursor)
      zu_Cursor->Reset();
  }
  HideCartButtons();
  ApplySceneWeather(scene);
  if (W_WeatherManager)
    W_WeatherManager->SceneFlag = SceneHasWeather(scene) ? 1 : 0;
}

void Tzu_StageCtrl::AskAlightFromButton() {
  if (Rav_CartManager && Rav_CartManager->IndexOfCart(OwnRidingCart()) >= 0 && Rav_CartManager->InsideView)
    Rav_CartManager->AskAlight();
}

} // namespace zu
