// Movement and map changes: a character placed (7) or moved to a scene
// (113), the own character's change of map (8), a team member following its
// leader (28) and the server's answer to a waiting map-event script (129).
#include "base/clock.h"
#include "battle/tro.h"
#include "dispatch/map/zu_close_windows.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "features/events/trk_king.h"
#include "features/events/tvex_pop_5.h"
#include "features/growth/tzu_infoform.h"
#include "features/growth/tzu_infoform2.h"
#include "features/lottery/trav_festivalgames.h"
#include "features/sea/trav_ammumanager.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_cartmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/tdul_work.h"
#include "features/services/tmox_goldstoveform.h"
#include "features/services/tmox_importantmes.h"
#include "features/trade/tw_stallinoutitemform.h"
#include "games/table/hob_menu.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform2.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/system/tzu_sysform.h"
#include "items/inventory/tzu_itemform.h"
#include "items/windows/trav_bonus.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "world/children/trav_childmanager.h"
#include "world/children/trav_kidmanager.h"
#include "world/map/thob_gushitem.h"
#include "world/map/trav_cashgift.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_group.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

Tzu_Man *ManOfId(int32_t roleId) { return zu_ManManager ? zu_ManManager->FindMan(roleId) : nullptr; }

bool IsOwnMovingMan(const Tzu_Man *man) { return man && zu_ManManager && man == zu_ManManager->OwnMan; }

bool InFieldBattle() { return zu_SceneCtrl && zu_SceneCtrl->Kind == skFieldBattle; }

void LeaveBattle() {
  if (RO)
    RO->LeaveBattle();
}

// Nothing stays hovered, and a click on the world in the next moments after
// a scene change is ignored.
void ForgetHoverAfterSceneChange() {
  if (!zu_MenuHandler)
    return;
  zu_MenuHandler->PrevHover = nullptr;
  zu_MenuHandler->LastWorldClick = zu_NowTime;
}

// The hero-battle scenes trade the control bar for the hero-battle window;
// every other scene puts the usual windows back.
void ShowHeroBattleWindows(uint16_t scene) {
  if (IsHeroBattleScene(scene)) {
    // Hidden through the window manager, the bar gives up the keyboard
    // focus, which its hidden chat line would otherwise keep.
    if (zu_ControlForm) {
      zu_ControlForm->SetVisible(false);
      if (zu_MenuHandler)
        zu_MenuHandler->SetFormVisible(zu_ControlForm.get(), false);
    }
    OpenHeroBattleScreen();
    QueueNoticeMarquee(false);
    if (zu_ChannelPop)
      zu_ChannelPop->SetLeft(510);
    // The role's scene flag that is cleared here is not known: no field of
    // the own role is named for it, so nothing is cleared.
    if (scene >= 17011 && scene <= 17090) {
      // The hero lobby's maps leave only the hero panel: the information,
      // command, system and item windows go. The lobby's own entry step is
      // not known and nothing more is done.
      for (Tzu_Form *w : {static_cast<Tzu_Form *>(zu_InfoForm.get()), static_cast<Tzu_Form *>(zu_InfoForm2.get()),
                          static_cast<Tzu_Form *>(zu_CommandForm.get()), static_cast<Tzu_Form *>(zu_SysForm.get()),
                          static_cast<Tzu_Form *>(zu_ItemForm)})
        if (w)
          w->SetVisible(false);
    }
    return;
  }
  CloseHeroBattleScreen();
  // Back from a battle at sea the shown ship control panel keeps the bar's
  // place.
  if (zu_ControlForm)
    zu_ControlForm->SetVisible(!(Rav_CtrlBoat && Rav_CtrlBoat->Visible));
  QueueNoticeMarquee(true);
  if (zu_ChannelPop)
    zu_ChannelPop->SetLeft(160);
  if (!zu_ControlForm || zu_ControlForm->ChatViewState == 0)
    ShowNoteForm2(true);
}

} // namespace

void TStageHandlers::OnPlaceCharacter(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const uint16_t x = PayloadU16(p, 4);
  const uint16_t y = PayloadU16(p, 6);
  const uint8_t facing = PayloadU8(p, 8);
  // The server's integrity probes would be answered by an integrity check
  // that is not defined for this client; they place nobody.
  Tzu_Man *man = ManOfId(roleId);
  if (!man)
    return;
  man->PlaceAt(x, y, facing);
  // On the sea zone the role's ship is put at the point too.
  if (Rav_BoatManager && zu_SceneCtrl && zu_SceneCtrl->SceneNo == 9857)
    if (TRav_Boat *ship = Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(roleId))) {
      ship->X = ship->OriginX = x;
      ship->Y = ship->OriginY = y;
    }
  if (IsOwnMovingMan(man)) {
    zu_ManManager->PathWalkState = -1;
    if (zu_MapCtrl)
      zu_MapCtrl->CenterOn(x, y);
  }
}

void TStageHandlers::OnCharacterSceneMove(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const uint16_t scene = PayloadU16(p, 4);
  const uint16_t x = PayloadU16(p, 6);
  const uint16_t y = PayloadU16(p, 8);
  const uint8_t facing = PayloadU8(p, 10);
  if (roleId == ownRoleId && InFieldBattle())
    LeaveBattle();
  Tzu_Man *man = ManOfId(roleId);
  if (!man)
    return;
  man->PlaceAt(x, y, facing);
  man->SetScene(scene);
  if (IsOwnMovingMan(man)) {
    zu_ManManager->PathWalkState = -1;
    if (zu_SceneCtrl) {
      zu_SceneCtrl->CancelPendingActions();
      zu_SceneCtrl->ChangeScene(scene);
    }
    ForgetHoverAfterSceneChange();
  }
}

void TStageHandlers::OnOwnMapChange(const std::string &p) {
  const uint16_t scene = PayloadU16(p, 0);
  const uint16_t x = PayloadU16(p, 2);
  const uint16_t y = PayloadU16(p, 4);
  const uint8_t facing = PayloadU8(p, 6);
  CloseWindowsForSceneChange();
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  // A running work does not go on on the new map.
  if (Dul_Work && Dul_Work->WorkStart != 0) {
    Dul_Work->WorkKind = 0;
    Dul_Work->WorkStart = 0;
  }
  // The ridden horse is kept over the way on or off scene 8119.
  if (own && own->Horse && (own->Scene == 8119 || scene == 8119))
    zu_ManManager->KeepOwnHorse();
  // Scene 2496 times its appearing NPC from the arrival.
  if (zu_ControlForm)
    zu_ControlForm->EventStamp = scene == 2496 ? zu_NowTime : 0;
  // Scene 17347 would clear a role flag of that scene; nothing sets or reads
  // that flag, so it is left out.
  ShowHeroBattleWindows(scene);
  // Leaving the arena (scene 8208 for 8206) closes its lobby.
  if (own && own->Scene == 8208 && scene == 8206 && FishArenaShown())
    Hob_SharkRaceMenu->Close();
  if (InFieldBattle())
    LeaveBattle();
  // Everything bound to the old map goes; the groups are rebuilt when the
  // scene is ready.
  FreeItemNpcManager();
  if (Rav_CartManager)
    Rav_CartManager->Clear();
  if (Rav_AmmuManager)
    TRav_AmmuManager::FreeAll();
  if (Rav_LetCashGift)
    Rav_LetCashGift->FreeAll();
  if (Vex_Pop_5)
    Vex_Pop_5->CloseAndFree();
  if (Hob_GushItemMrg)
    THob_GushItemMrg::FreeSelf();
  if (Rav_Bonus && (Rav_Bonus->Mode == 3 || Rav_Bonus->Mode == 4))
    Rav_Bonus->Close();
  if (Rav_GuessLightHandler)
    TRav_GuessLightHandler::FreeAll();
  if (Rav_ChildManager)
    Rav_ChildManager->DropOtherChildren();
  if (zu_GroupManager)
    zu_GroupManager->Clear();
  groupRefreshPending = true;
  if (zu_SceneCtrl)
    zu_SceneCtrl->CancelPendingActions();
  if (zu_ManManager) {
    zu_ManManager->SaveOwnAndClear();
    zu_ManManager->ReAddOwn(x, y);
    own = zu_ManManager->OwnMan;
    if (own) {
      own->PlaceAt(x, y, facing);
      own->SetScene(scene);
    }
    zu_ManManager->PathWalkState = -1;
  }
  if (Rav_ChildManager && own)
    Rav_ChildManager->PlaceOwnChildAfterSceneChange(x, y, facing, scene, own->Speed);
  // With the role's aura value not 0 the own character would show the
  // 15-second aura here; no message gives the role such a value (188/65
  // starts the aura of a character by itself), so none starts.
  if (zu_SceneCtrl)
    zu_SceneCtrl->ChangeScene(scene);
  ForgetHoverAfterSceneChange();
  // Off the sea the ship control and the ship manager go.
  // Off the sea the ship control and the ship manager go; on a sea scene the
  // manager is kept, emptied of the other ships.
  if (scene < 9800 || scene > 9899) {
    TRav_CtrlBoat::CloseAndFree();
    if (Rav_BoatManager)
      Rav_BoatManager->ClearShips();
    Rav_BoatManager.reset();
  } else if (Rav_BoatManager) {
    Rav_BoatManager->ClearShips();
  }
  // The children on outings in this town come back onto the map.
  if (Rav_KidManager)
    Rav_KidManager->SpawnForScene();
  if (scene == 3345 && own) {
    own->SpecialLook = 1;
    own->SpecialLookId = 10102;
  }
  TRK_KingBox::CloseAndFree();
  if (scene == 66) {
    if (zu_Role)
      zu_Role->WorkState = 0;
    CloseGoldStove();
    CloseWStallWindows();
  }
  if (scene >= 17011 && scene <= 17090)
    CloseWStallWindows();
}

void TStageHandlers::OnFollowLeader(const std::string &p) {
  int32_t x = PayloadU16(p, 0);
  const int32_t y = PayloadU16(p, 2);
  if ((x + y) % 2 != 0)
    ++x; // the walk points are even
  if (!zu_ManManager || !zu_ManManager->OwnMan)
    return;
  const Tzu_Man *own = zu_ManManager->OwnMan;
  if (!own->Team || own->IsTeamLeader)
    return;
  const int32_t kind = zu_SceneCtrl ? zu_SceneCtrl->Kind : static_cast<uint8_t>(skMap16);
  if (kind == skMap16)
    zu_ManManager->FollowLeader16(x, y);
  else if (kind == skScene20)
    zu_ManManager->FollowLeader20(x, y);
  else if (kind == skHeadquartersMap || kind == skHouseMap)
    zu_ManManager->FollowLeaderDiamond(x, y);
}

void TStageHandlers::OnEventAnswer(const std::string &p) {
  const uint8_t answer = PayloadU8(p, 0);
  if (answer < 1 || answer > 3 || !zu_SceneCtrl)
    return;
  // 1 is a won battle; 2 and 3 lost it. The script no longer waits.
  zu_SceneCtrl->RunBattleFollowUpEvent(answer == 1);
  if (Dul_Event)
    Dul_Event->AwaitingServer = false;
}

void RegisterMoveHandlers(TMessageTable &table) {
  table.Register(7, "OnPlaceCharacter", &TStageHandlers::OnPlaceCharacter);
  table.Register(113, "OnCharacterSceneMove", &TStageHandlers::OnCharacterSceneMove);
  table.Register(8, "OnOwnMapChange", &TStageHandlers::OnOwnMapChange);
  table.Register(28, "OnFollowLeader", &TStageHandlers::OnFollowLeader);
  table.Register(129, "OnEventAnswer", &TStageHandlers::OnEventAnswer);
}

} // namespace zu
