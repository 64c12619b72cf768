// Message 209: the own character enters a field battle. The world steps
// back (walking, pending cursor commands, windows that must not stay open),
// the battle controller enters the battle and the scene takes its values,
// and the scene becomes the battle field (scene kind 2).
#include <exception>

#include "battle/engine/tro_fight.h"
#include "battle/fighter_flags.h"
#include "battle/tro.h"
#include "dispatch/map/zu_close_windows.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_small_handlers.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/tvex_dotastore.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_mainwugon.h"
#include "features/homes/tmox_pickupform.h"
#include "features/sea/trav_boatmanager.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tdul_compos.h"
#include "features/services/tdul_store.h"
#include "features/services/tmox_movingprops.h"
#include "features/trade/trade_closing.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

void TStageHandlers::OnBattleStart(const std::string &payload) {
  // The game window makes the battle controller at start-up; without it
  // there is no battle screen to enter.
  if (!RO)
    return;
  // The reset before a battle is left out: the advanced-skill object keeps
  // no working phase, the drill flag's request (given as 387) fits no
  // request id, and the two pop-ups it closes are not named.
  if (zu_Role)
    zu_Role->ClearBattleBlock();
  StopWorkAtBattleStart();
  // The item a pending item-target command holds goes back to the bag.
  if (zu_Cursor && zu_Cursor->Shape == 47 && zu_CommandForm && zu_Role)
    zu_Role->ReleaseEntryState(zu_CommandForm->UsedItemId, zu_CommandForm->UsedItemValue,
                               zu_CommandForm->UsedItemQuality, 17);
  // The own character stops where it stands, unless it follows a team
  // leader or stands on one of the scenes that keep it walking.
  const int32_t scene = zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
  Tzu_Man *own = zu_ManManager ? zu_ManManager->slots[0].get() : nullptr;
  const bool follower = own && own->Team && !own->IsTeamLeader;
  if (scene != 64 && scene != 1744 && scene != 1755 && own && !follower)
    own->StopWalking();

  const uint16_t battleId = PayloadU16(payload, 0);
  const int32_t valueA = PayloadI32(payload, 2);
  const uint8_t flag = PayloadU8(payload, 6);
  const uint8_t byteB = PayloadU8(payload, 7);
  const uint8_t byteC = PayloadU8(payload, 8);
  const uint8_t warKind = PayloadU8(payload, 9);
  const uint8_t byteD = PayloadU8(payload, 10);
  const uint8_t byteE = PayloadU8(payload, 11);
  const int32_t map = PayloadI32(payload, 12);
  const int32_t valueF = PayloadI32(payload, 16);
  const uint16_t npcIndex = PayloadU16(payload, 20);
  const uint16_t wordG = PayloadU16(payload, 22);
  // The battle controller is made with the game window and lives as long;
  // it, not this handler, makes the battle state.
  if (RO) {
    RO->BattleId = battleId;
    RO->WarKind = warKind;
    RO->BattleMap = map;
  }

  if (zu_Role && !zu_Role->SpecialWarLocked)
    zu_Role->SpecialWar =
        (warKind == 3 && map >= 5609 && map <= 5708) || warKind == 15 || warKind == 5 || warKind == 19 ? 1 : 0;
  if (warKind == 14 && zu_ControlForm)
    zu_ControlForm->ClearBattleScores(map);
  if (warKind == 19) {
    // Hidden through the window manager, the bar gives up the keyboard
    // focus: what the player types in the hero battle (the panel's hot
    // keys among it) does not pile up in its hidden chat line.
    if (zu_ControlForm) {
      zu_ControlForm->SetVisible(false);
      if (zu_MenuHandler)
        zu_MenuHandler->SetFormVisible(zu_ControlForm.get(), false);
    }
    OpenHeroBattleScreen();
  }
  // The snowfield battles snow; the switch the scene had comes back after
  // the battle.
  if (const int32_t level = BattleWeatherKind(); level != 0 && zu_SceneCtrl) {
    zu_SceneCtrl->BattleWeather = zu_SceneCtrl->WeatherOn == 1 ? 1 : 2;
    if (!W_WeatherManager)
      W_WeatherManager = std::make_unique<TW_WeatherManager>();
    W_WeatherManager->Start(1, static_cast<uint8_t>(level));
  }
  if (warKind == 8 && zu_Cursor)
    zu_Cursor->SetShape(11);
  // The windows that must not stay open in a battle close; a failure there
  // does not stop the battle.
  try {
    CloseWindowsForBattle();
  } catch (const std::exception &) {
  }
  if (CloseTradeForBattle())
    auctionClosedByBattle = 1;
  // An open NPC shop ends with the battle.
  EndStoreForBattle();
  // A rent or sale offer is not answered from a battle.
  CloseHouseTradeOffer();
  // The crafting windows close and the recipe table is released.
  CloseCraftWindowsForBattle();
  if (Vex_DotaStore && HeroMapGroup(scene) == THeroMapGroup::B)
    Vex_DotaStore->Close();
  if (zu_CommandForm && zu_Cursor && (zu_Cursor->CommandMode || zu_Cursor->PickArmed))
    zu_CommandForm->CancelCursorCommand();
  // A sea battle takes the ship out of its inside view.
  if (warKind == 8) {
    if (zu_MsgSender)
      zu_MsgSender->SendShipCommand(40, std::string(1, '\x02'));
    ToggleVehicleInside();
    if (Rav_BoatManager)
      Rav_BoatManager->OnDeck = 0;
  }
  // Outside the self-made art bouts (war kind 9) the creation window closes,
  // and a light stage under way ends.
  if (warKind != 9) {
    if (Rav_MainWugon)
      Rav_MainWugon->CloseAndFree();
    if (zu_SceneCtrl && zu_SceneCtrl->Kind == skLightShow && Rav_LightForm)
      Rav_LightForm->CancelClicked();
  }
  RO->EnterBattle();
  if (zu_Role)
    zu_Role->ClearBattleArea();
  if (zu_SceneCtrl) {
    if (npcIndex == 0)
      zu_SceneCtrl->SetUpFieldBattle(valueA, flag != 0, byteB, byteC, warKind, byteD, byteE, map, valueF, wordG);
    else
      zu_SceneCtrl->SetUpEventBattle(valueA, 0, npcIndex, valueF, byteB, flag, map, warKind, byteD, byteE, byteC);
    zu_SceneCtrl->Kind = 2;
  }
  RO->BattleEntered = 1;
  RO->FogCreated = 0;
  if (StartBattleFog(warKind, map, RO_Fight ? RO_Fight->ViewX : 0, RO_Fight ? RO_Fight->ViewY : 0))
    RO->FogCreated = 1;
}

void RegisterBattleStartHandlers(TMessageTable &table) {
  table.Register(209, "OnBattleStart", &TStageHandlers::OnBattleStart);
}

} // namespace zu
