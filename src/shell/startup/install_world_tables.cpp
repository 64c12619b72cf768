/*
 * Gives the world's own code its way up to the scene, stage, features and windows by filling three
 * hook records: WorldLinks() for questions and requests, MapLayers() for drawing, and NpcEvents()
 * for hunts and map events. The lambdas look their global objects up at each call, so none of
 * these has to exist at install time. The map hooks work in stages: ground and things are first
 * collected into a draw list, its entries come back to be drawn singly, and top parts, overlays
 * and texts have hooks of their own.
 */
#include "shell/startup/install_world_tables.h"

#include <typeinfo>

#include "assistant/tform3.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "dispatch/events/zu_message189_champions.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/lottery/trav_festivalgames.h"
#include "features/pets/tty_mercenaryform.h"
#include "features/pets/tvex_petbankform.h"
#include "features/pets/tvex_petlifeskillform.h"
#include "features/pets/tzu_horseform.h"
#include "features/sea/tmox_seazoneequ.h"
#include "features/sea/tnal_seazoneedit.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_cart.h"
#include "features/sea/trav_cartmanager.h"
#include "features/sea/trav_itemnpc.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/hunt_helpers.h"
#include "features/services/tdul_work.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_wishlight.h"
#include "features/social/trav_kidsmenu.h"
#include "features/social/tzu_orgrankform.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tvex_kdraw.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_itemform.h"
#include "net/requests/zu_msgsender.h"
#include "scene/tdul_draw.h"
#include "scene/tparticlesystem.h"
#include "scene/tqi_scenehandle.h"
#include "scene/zu_scene.h"
#include "scene/zu_world_rest.h"
#include "shell/recharge/tqrcodemanager.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/tform1.h"
#include "world/map/map_layers.h"
#include "world/map/trav_cashgift.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/npc_events.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

void InstallSceneLinks(WorldLinkHooks &w) {
  w.scene = []() -> std::optional<WorldSceneFacts> {
    if (!zu_SceneCtrl)
      return std::nullopt;
    const Tzu_SceneCtrl &c = *zu_SceneCtrl;
    // The facts are filled by position, not by name, so this list has to keep the field order of
    // WorldSceneFacts; a field added in the middle there must be added at the same place here.
    return WorldSceneFacts{c.Kind, c.SceneNo, c.Period, c.Quarter, c.Month, c.Day, c.CityBase, c.PetValue, c.HomeScene};
  };
  w.setCityBase = [](int32_t base) {
    if (zu_SceneCtrl)
      zu_SceneCtrl->CityBase = base;
  };
  w.forgetObject = [](const TObject *object) {
    if (zu_SceneCtrl)
      zu_SceneCtrl->ForgetObject(object);
  };
  w.refuseInSpecialScene = [](int32_t kind) {
    // The kind is narrowed to eight bits, so 256 would arrive as 0; callers have to stay within 0
    // to 255. Without a scene nothing is refused.
    return zu_SceneCtrl && zu_SceneCtrl->RefuseInSpecialScene(static_cast<uint8_t>(kind));
  };
  w.startFieldBattle = [](int32_t target, int32_t npcNumber) {
    // All three objects are tested before the first step, so a battle is not prepared and then
    // left without its request. The order matters too: the scene is prepared, the request is sent,
    // and BattlePending is raised last.
    if (!zu_SceneCtrl || !RO || !zu_MsgSender)
      return;
    zu_SceneCtrl->PrepareFieldBattle(target, 1, 1, 0, 0, 1);
    RO->SendBattleRequest(target, 0, npcNumber);
    zu_SceneCtrl->BattlePending = 1;
  };
  w.groundCellBlocked = [](int32_t kind, int32_t col, int32_t row) -> std::optional<bool> {
    // Mind the argument order: kind 0 passes column and row, kind 1 passes row and column. Another
    // kind, a missing object or a scene not yet loaded ends in nullopt, which means unknown and
    // must not be read as free.
    if (kind == 0 && Dul_Draw)
      return Dul_Draw->IsCellBlocked(col, row);
    if (kind == 1 && QI_SceneHandle && QI_SceneHandle->Loaded)
      return QI_SceneHandle->IsCellBlocked(row, col);
    return std::nullopt;
  };
  w.battleKind = []() -> std::optional<int32_t> {
    if (!RO_Fight)
      return std::nullopt;
    return RO_Fight->WarKind;
  };
  w.findFreeScenePosition = [](int32_t &x, int32_t &y) {
    // Without the scene handle x and y keep the caller's values, so the caller should put a usable
    // position there first.
    if (QI_SceneHandle)
      QI_SceneHandle->FindFreePosition(x, y);
  };
  w.cartViewActive = [] { return Rav_CartManager && Rav_CartManager->InsideView != 0 && OwnRidingCart() != 0; };
  w.shipViewActive = [] { return Rav_BoatManager && Rav_BoatManager->OnDeck != 0; };
  // Kind 8 has a grid of its own and the other kinds share that of Dul_KDraw. Either may be null,
  // and the grid is only lent.
  w.walkGrid = [](int32_t sceneKind) -> const TKDrawWalkGrid * {
    if (sceneKind == 8)
      return VEX_KDraw.get();
    return Dul_KDraw.get();
  };
  w.sendDeckWalk = [](int32_t x, int32_t y) {
    if (Rav_BoatManager && Rav_BoatManager->OnDeck)
      Rav_BoatManager->SendDeckWalk(x, y);
  };
}

// An overload of the public function of the same name that fills StageLinks(). This one is local,
// takes the world's record and is told apart by that argument.
void InstallStageLinks(WorldLinkHooks &w) {
  // Here 0 stands for no stage controller, as the empty string does for the account below.
  w.stageRoleId = [] { return zu_StageCtrl ? zu_StageCtrl->ownRoleId : 0; };
  w.account = [] { return zu_StageCtrl ? zu_StageCtrl->account : std::string(); };
  w.contestListed = [](int32_t roleId) { return zu_StageCtrl && zu_StageCtrl->IsContestListed(roleId); };
  w.listedGameMaster = [](int32_t roleId) { return IsListedGmId(roleId); };
  w.shortNames = [] { return Form1 && (Form1->editionSwitches[0] == 1 || Form1->editionSwitches[1] == 1); };
  w.containsForbiddenWord = [](const std::string &text) {
    return zu_StageCtrl && zu_StageCtrl->ContainsForbiddenWord(text);
  };
  w.contestStates = []() -> std::optional<std::array<uint8_t, 3>> {
    if (!zu_StageCtrl)
      return std::nullopt;
    return zu_StageCtrl->ContestStates;
  };
  w.championName = [](int place) { return zu_StageCtrl ? ChampionName(*zu_StageCtrl, place) : std::string(); };
  w.dropRefusal = [] {
    if (!zu_StageCtrl)
      return 0;
    // The item lock is tested first, so 1 is the answer when both flags are set; 2 needs matchFlag
    // alone. With neither flag set, or without a controller, the result is 0 and nothing is
    // refused.
    return zu_StageCtrl->itemLockFlag != 0 ? 1 : zu_StageCtrl->matchFlag != 0 ? 2 : 0;
  };
  w.requestWalk = [](int32_t x, int32_t y) {
    if (zu_StageCtrl)
      zu_StageCtrl->RequestWalk(x, y);
  };
  w.sendStandPosition = [](int32_t x, int32_t y, int32_t facing) {
    if (zu_StageCtrl)
      zu_StageCtrl->SendStandPosition(x, y, facing);
  };
  w.wornItemChanged = [](uint16_t itemId, uint8_t change, uint8_t quality) {
    if (zu_StageCtrl)
      zu_StageCtrl->OnWornItemChange(itemId, change, quality);
  };
  w.clearSelfMadeWugonState = [] {
    if (zu_StageCtrl)
      zu_StageCtrl->ClearSelfMadeWugonState();
  };
  // This hook and those after it lend addresses inside the stage controller. The backpack is
  // read-only, while the others can be written in place. The pointers end with the controller, so
  // fetch them again for each use and test for null.
  w.petBackpack = []() -> const TPetBackpack * { return zu_StageCtrl ? &zu_StageCtrl->petBackpack : nullptr; };
  w.combatExpHigh = []() -> uint8_t * { return zu_StageCtrl ? &zu_StageCtrl->CombatExpHigh : nullptr; };
  w.loginTailValue = []() -> int32_t * { return zu_StageCtrl ? &zu_StageCtrl->loginTailValue : nullptr; };
  w.roleBirthdayValue = []() -> uint32_t * { return zu_StageCtrl ? &zu_StageCtrl->roleBirthdayValue : nullptr; };
  // The length is part of the type, so giving workFields another size means changing this hook's
  // type along with it.
  w.resumeWorkFields = []() -> std::array<uint8_t, 13> * {
    return zu_StageCtrl ? &zu_StageCtrl->resume.workFields : nullptr;
  };
  w.resumeHeldTool = []() -> uint16_t * { return zu_StageCtrl ? &zu_StageCtrl->resume.heldTool : nullptr; };
}

// The headquarters' work places and the own child's menu.
void InstallChildLinks(WorldLinkHooks &w) {
  w.sowPlot = [](int32_t playerId, uint8_t plot, uint16_t seedId) {
    if (Dul_Work)
      Dul_Work->SowPlot(playerId, plot, seedId);
  };
  w.markPlotFlag = [](int32_t playerId, uint8_t plot) {
    if (Dul_Work)
      Dul_Work->MarkPlotFlag(playerId, plot);
  };
  w.setPlotState = [](uint8_t plot, uint8_t stage) {
    if (Dul_Work)
      Dul_Work->SetPlotState(plot, stage);
  };
  w.findWorkZone = [](int32_t mapX, int32_t mapY, int32_t kind) {
    return Dul_Work ? Dul_Work->FindWorkZone(mapX, mapY, kind) : -1;
  };
  w.takeChildWorkTarget = [] {
    // Takes the target once: clearing ChildTargetValid makes the next call answer false, and the
    // pick mode ends with it. When there is no valid target, the pick mode is left as it is.
    if (!Dul_Draw || !Dul_Draw->ChildTargetValid)
      return false;
    Dul_Draw->ChildTargetValid = 0;
    Dul_Draw->ChildPickMode = 0;
    return true;
  };
  w.childMenuOpen = [] { return Rav_KidsMenu != nullptr; };
  w.openChildMenu = [] {
    // Tested before the menu is made, because without a manager there would be nobody to hand the
    // new object to.
    if (!zu_MenuHandler)
      return;
    // The window manager owns the menu once it is registered.
    Rav_KidsMenu = new TRav_KidsMenu();
    zu_MenuHandler->RegisterForm(Rav_KidsMenu);
    // Filled and shown last, when the manager already knows the menu.
    Rav_KidsMenu->FillAndShow();
  };
}

// The item window, as the own role's actions change it.
void InstallItemWindowLinks(WorldLinkHooks &w) {
  w.hideItemWindow = [] {
    if (zu_ItemForm && zu_ItemForm->Visible && zu_MenuHandler)
      zu_MenuHandler->QueueHide(zu_ItemForm);
  };
  w.setItemWindowLayout = [](const char *picture, int32_t layout) {
    if (!zu_ItemForm)
      return;
    // Picture, slot places and Layout have to change together, or the slots would no longer fit
    // the background. Layout is stored in eight bits, so the value must lie within 0 to 255.
    zu_ItemForm->Picture = GuiCanvas().PictureIndex(picture);
    zu_ItemForm->ArrangeEquipSlots(layout);
    zu_ItemForm->Layout = static_cast<uint8_t>(layout);
  };
  w.itemWindowSelects = [](uint16_t itemId, uint16_t value, uint8_t extra) {
    // All three parts must match the current item; the same itemId with another quality is not the
    // selected one. Without an item window the answer is false.
    return zu_ItemForm && itemId == zu_ItemForm->CurrentItemId && value == zu_ItemForm->CurrentValue &&
           extra == zu_ItemForm->CurrentQuality;
  };
}

void InstallFigureWindowLinks(WorldLinkHooks &w) {
  w.openHorseNameWindow = [] { OpenHorseNameForm(); };
  w.openSelectedMercenary = [] { return OpenSelectedMercenary(); };
}

void InstallWindowLinks(WorldLinkHooks &w) {
  w.showMessage = [](const std::string &text) {
    if (zu_MessageForm)
      zu_MessageForm->ShowText(text);
  };
  w.openOrgRankWindow = [](uint8_t mode) { OpenOrgRankForm(mode); };
  w.petBankHolds = [](uint16_t itemId) { return vex_PetBankForm && vex_PetBankForm->HoldsItem(itemId); };
  // Existing counts as open here, with no look at Visible. The answer therefore depends on the
  // pointer being null whenever the window is closed.
  w.petLifeSkillWindowOpen = [] { return vex_PetLifeSkillForm != nullptr; };
}

void InstallBarAndStallLinks(WorldLinkHooks &w) {
  w.ctrlHeld = [] { return zu_ControlForm && zu_ControlForm->ctrlHeld; };
  w.stallStands = [](int32_t key) {
    // The key is looked up among the objects of kind mokStall. Index 0 is a valid find, hence >= 0
    // and not > 0.
    return Rav_ItemNpcManager && Rav_ItemNpcManager->IndexOfObject(key, mokStall) >= 0;
  };
}

void InstallCommandMenuLinks(WorldLinkHooks &w) {
  w.pickProposalTarget = [] {
    if (zu_CommandForm)
      zu_CommandForm->PickProposalTarget();
  };
  w.selfMadeWeaponClass = [] { return zu_CommandForm ? zu_CommandForm->selfMadeWeaponClass : uint8_t{0}; };
  // There are three answers: nullopt without a command menu, otherwise false or true. A caller
  // must not take the missing menu for a partner not yet greeted.
  w.partnerGreeted = []() -> std::optional<bool> {
    if (!zu_CommandForm)
      return std::nullopt;
    return zu_CommandForm->partnerGreeted != 0;
  };
}

void InstallChatLinks(WorldLinkHooks &w) {
  w.skillName = [](int32_t artId) { return QI_KFManager ? QI_KFManager->GetSkillName(artId) : std::string(); };
  w.chatHasItemLink = [](const char *linkBytes) {
    // FromBytes gets a bare pointer and no length, so the caller must supply as many bytes as a
    // ReceivedItemLink is read from.
    return zu_NoteForm && zu_NoteForm->HasItemLink(ReceivedItemLink::FromBytes(linkBytes));
  };
  w.announceFriendPresence = [](int32_t playerId, uint8_t online) {
    if (zu_NoteForm)
      zu_NoteForm->AnnounceFriendPresence(playerId, online);
  };
}

void InstallRoleFillLinks(WorldLinkHooks &w) {
  w.assistantSettingsTaken = [] {
    if (Form3)
      Form3->ToggleHelperWindow(false);
  };
  w.equipmentBonusesChanged = [](int32_t attackDefenceMode) {
    // Both recounts hang on this one hook, attack and defence first and then the extra bonuses, so
    // a change of equipment cannot renew one and leave the other stale. Only the first depends on
    // the mode.
    if (mox_HighLevelSkill) {
      mox_HighLevelSkill->RecalcEquipAttackDefence(attackDefenceMode);
      mox_HighLevelSkill->RecalcEquipExtraBonuses(0);
    }
  };
  // Held means exactly 1, for hunger as for thirst below; another non-zero value does not count.
  w.hungerHeld = [] { return mox_HighLevelSkill && mox_HighLevelSkill->hungerHold == 1; };
  w.thirstHeld = [] { return mox_HighLevelSkill && mox_HighLevelSkill->thirstHold == 1; };
  w.paymentFlagsTaken = [](uint16_t featureBits) { RefreshPaymentPictures(featureBits); };
}

// The scene's ground and the features' things on the map view, in the
// order the map has always drawn them.
void InstallMapGround(MapLayerHooks &m) {
  m.beginGround = [] {
    if (Dul_Draw)
      Dul_Draw->BeginDrawing();
  };
  m.drawGround = [](Tzu_MapCtrl &map, int32_t kind, bool listPieces) {
    // The kind picks one of four ground painters: 0, 1, 8 or 6. The ground is painted at once,
    // while the pieces that must be sorted among the figures go into the map's list with their
    // sort keys. With listPieces false the ground is still painted but nothing is listed. Another
    // kind, or a missing painter, draws nothing.
    if (kind == 0 && Dul_Draw) {
      // Kept between frames so that the list keeps its room.
      static TDul_ComArray depthParts;
      Dul_Draw->DrawGround(map.ViewX, map.ViewY, depthParts);
      // The entries are indexes into Placements[1], and the same index is stored in the draw list
      // so that drawGroundPiece can find the part again.
      for (int32_t entry : depthParts) {
        // The depth is the lower edge of the tile: a part at column 3, row 4 gets x = 3 * kTile
        // and y = 4 * kTile + kTile, which is 5 * kTile. It is thus sorted by where it meets the
        // ground, not by its top.
        const TDul_Placement &p = Dul_Draw->Placements[1].at(static_cast<size_t>(entry));
        if (listPieces)
          map.AddToDrawList(nullptr, entry, p.Column * TDul_Draw::kTile, p.Row * TDul_Draw::kTile + TDul_Draw::kTile);
      }
    } else if (kind == 1 && QI_SceneHandle) {
      // The standing elements among the people (x key 65535: after the
      // people of the same y key).
      static TPTarray sceneElements;
      int32_t count = 0;
      // The array is kept between frames, so count, not its size, says how many elements belong to
      // this one. The loop below tests listPieces in its condition and does not start when that is
      // false.
      QI_SceneHandle->DrawGroundAndListElements(map.ViewX, map.ViewY, count, sceneElements);
      for (int32_t i = 0; listPieces && i < count; ++i) {
        const TPTpair &p = sceneElements[static_cast<size_t>(i)];
        map.AddToDrawList(nullptr, p.Index, 0xFFFF, p.Depth);
      }
    } else if (kind == 8 && VEX_KDraw) {
      // Draw paints and also returns the indexes of the pieces to be sorted, so it has to run even
      // when listPieces is false; that is why the test sits inside the loop. The entries bring
      // their own sort keys.
      for (const int32_t i : VEX_KDraw->Draw(map.ViewX, map.ViewY)) {
        const TKDrawListEntry &e = VEX_KDraw->Lists[1][static_cast<size_t>(i)];
        if (listPieces)
          map.AddToDrawList(nullptr, i, e.SortX, e.Depth);
      }
    } else if (kind == 6 && Dul_KDraw) {
      // Works as kind 8 does, on the lists of Dul_KDraw.
      for (const int32_t i : Dul_KDraw->Draw(map.ViewX, map.ViewY)) {
        const TKDrawListEntry &e = Dul_KDraw->Lists[1][static_cast<size_t>(i)];
        if (listPieces)
          map.AddToDrawList(nullptr, i, e.SortX, e.Depth);
      }
    }
  };
  m.drawGroundPiece = [](int32_t kind, int32_t viewX, int32_t viewY, int32_t element, int32_t entry) {
    // The counterpart of drawGround: a piece listed there is painted here, by the painter of the
    // same kind. Only kind 0 makes use of entry. Mind the last two arguments of DrawObject: kind 8
    // passes the element first, kind 6 passes it last.
    if (kind == 0 && Dul_Draw)
      Dul_Draw->DrawDepthPart(viewX, viewY, element, entry);
    else if (kind == 1 && QI_SceneHandle)
      QI_SceneHandle->DrawElement(viewX, viewY, element, 0, 0);
    else if (kind == 8 && VEX_KDraw)
      VEX_KDraw->DrawObject(viewX, viewY, element, 0, 0);
    else if (kind == 6 && Dul_KDraw)
      Dul_KDraw->DrawObject(viewX, viewY, 0, element);
  };
  m.drawGroundTop = [](int32_t kind, int32_t viewX, int32_t viewY) {
    if (kind == 0 && Dul_Draw) {
      // Over parts come before top parts, so where the two meet the top parts lie above. Kinds 8
      // and 6 have nothing to draw at this stage.
      Dul_Draw->DrawOverParts();
      Dul_Draw->DrawTopParts();
    } else if (kind == 1 && QI_SceneHandle) {
      QI_SceneHandle->DrawTopElements(viewX, viewY);
    }
  };
  m.groundDrawn = [](bool kept, const std::vector<std::pair<int32_t, int32_t>> &depthParts) {
    if (Dul_Draw)
      Dul_Draw->KeepDrawnPhases(kept, depthParts);
  };
}

// The frame composed in part: the scene knows which pieces changed.
void InstallMapPieces(MapLayerHooks &m) {
  m.pieceLeftOut = [](const void *id) { return WorldPieceLeftOut(id); };
  m.drawPiece = [](const void *id, void (*draw)(void *context), void *context) {
    // The object marks the piece for as long as it lives: its constructor runs before draw and its
    // destructor after it, even if draw throws. It needs its name, since an unnamed temporary
    // would be gone before the drawing began.
    const TWorldPieceDrawing piece(id);
    draw(context);
  };
}

void InstallMapThings(MapLayerHooks &m) {
  m.collectThings = [](Tzu_MapCtrl &map, int32_t kind) {
    const int32_t viewX = map.ViewX, viewY = map.ViewY;
    // Lanterns, wish lights and placed things are offered for every scene kind, ships and carts
    // only for kind 0. The view position is read once above, so all of them are given the same
    // one.
    if (Rav_GuessLightHandler)
      Rav_GuessLightHandler->CollectVisible(viewX, viewY);
    if (mox_WhishLightHandler)
      mox_WhishLightHandler->AddToDrawList(viewX, viewY);
    if (kind == 0 && Rav_BoatManager)
      Rav_BoatManager->AddToDrawList(viewX, viewY);
    if (kind == 0 && Rav_CartManager)
      Rav_CartManager->AddVisibleCartsToDrawList(viewX, viewY);
    if (Rav_ItemNpcManager)
      Rav_ItemNpcManager->AddToDrawList(viewX, viewY);
  };
  // Finds the object's class and draws it; false tells the caller that it was not drawn here. The
  // first two tests check for null themselves because typeid on a dereferenced null pointer
  // throws, while dynamic_cast simply gives null, so a null object runs through to false.
  m.drawThing = [](TObject *o, int32_t kind, int32_t viewX, int32_t viewY) {
    // The ships, a sea map's most things, by their exact (final) class
    // first: each is none of the classes cast to before it below.
    if (o && typeid(*o) == typeid(TRav_Boat))
      static_cast<TRav_Boat *>(o)->Draw(viewX, viewY);
    else if (o && typeid(*o) == typeid(TRav_NpcBoat))
      static_cast<TRav_NpcBoat *>(o)->Draw(viewX, viewY);
    else if (auto *lantern = dynamic_cast<TRav_GuessLight *>(o))
      lantern->DrawAndHover(viewX, viewY, zu_MenuHandler.get());
    else if (auto *wishLight = dynamic_cast<Tmox_WishLight *>(o))
      wishLight->DrawAndHitTest(viewX, viewY, zu_MenuHandler.get());
    else if (auto *boat = dynamic_cast<TRav_Boat *>(o))
      boat->Draw(viewX, viewY);
    else if (auto *npcBoat = dynamic_cast<TRav_NpcBoat *>(o))
      npcBoat->Draw(viewX, viewY);
    else if (auto *facility = dynamic_cast<Tmox_SeaZoneEqu *>(o); facility && WorldSceneNumber() == 9857)
      facility->Draw(viewX, viewY);
    else if (auto *cart = dynamic_cast<TRav_Cart *>(o))
      cart->PaintEntry(viewX, viewY);
    else if (auto *placed = dynamic_cast<TRav_ItemNpc *>(o); placed && (kind == 0 || kind == 1))
      placed->Draw(viewX, viewY);
    else
      return false;
    // Reached after a branch has drawn. An object that fits by class but fails its scene or kind
    // test goes on to the later casts and counts as not drawn if none of them fits, as with a
    // facility outside scene 9857.
    return true;
  };
  m.drawThingsOver = [](int32_t kind, int32_t viewX, int32_t viewY) {
    if (Rav_ItemNpcManager)
      Rav_ItemNpcManager->DrawOverlays(viewX, viewY);
    // Names, overlays and deck fires are drawn in this order, so each lies above the one before
    // it.
    if (kind == 0 && Rav_BoatManager) {
      Rav_BoatManager->DrawNames(viewX, viewY);
      Rav_BoatManager->DrawOverlays(viewX, viewY);
      Rav_BoatManager->DrawDeckFires(viewX, viewY);
    }
  };
  m.drawThingTexts = [](int32_t viewX, int32_t viewY, TObject *hovered) {
    // hovered may be null or of another class; both casts then give null and no hover text is
    // drawn. The wishers' names do not depend on what is hovered.
    if (auto *lantern = dynamic_cast<TRav_GuessLight *>(hovered))
      lantern->DrawTexts(viewX, viewY);
    if (mox_WhishLightHandler)
      mox_WhishLightHandler->DrawWisherNames(viewX, viewY);
    if (auto *placed = dynamic_cast<TRav_ItemNpc *>(hovered))
      placed->DrawHoverText(viewX, viewY);
  };
  m.drawLateThings = [](int32_t viewX, int32_t viewY) {
    if (Rav_LetCashGift)
      Rav_LetCashGift->DrawAll(viewX, viewY);
  };
  m.drawSeaZoneEditor = [](int32_t viewX, int32_t viewY) { DrawSeaZoneEditing(viewX, viewY); };
  m.burstParticles = [](int32_t x, int32_t y, int32_t boxKind, int32_t count) {
    if (ParticleSystem)
      ParticleSystem->BurstAt(x, y, boxKind, count);
  };
  m.ridingCart = [] { return OwnRidingCart(); };
  m.cartRolling = [] { return Rav_CartManager && Rav_CartManager->Rolling; };
}

// The hunts and map events of the control bar and the command menu, as the
// NPCs ask them.
void InstallNpcEvents(NpcEventHooks &e) {
  e.huntShown = [] { return zu_ControlForm && zu_ControlForm->HuntShown != 0; };
  // The cast gives the hook a plain int32_t whatever type HuntKind has; 0 is also the answer
  // without a control bar.
  e.huntKind = [] { return zu_ControlForm ? static_cast<int32_t>(zu_ControlForm->HuntKind) : 0; };
  e.ghostHuntActive = [] { return zu_ControlForm && zu_ControlForm->IsGhostHuntActive(); };
  e.keepGhostHuntText = [](const std::string &text) {
    if (zu_ControlForm)
      zu_ControlForm->PendingHuntText = text;
  };
  e.startHuntBattle = [](int32_t npcId, int32_t a, int32_t c, int32_t d) {
    if (zu_ControlForm)
      StartHuntBattle(*zu_ControlForm, npcId, a, c, d);
  };
  e.eventStage = [] { return zu_ControlForm ? static_cast<int32_t>(zu_ControlForm->EventStage) : 0; };
  e.eventEntry = [](std::size_t entry) -> uint8_t {
    // at() throws for an entry out of range, but only when there is a control bar; without one the
    // answer is 0 and the entry is not checked.
    return zu_ControlForm ? zu_ControlForm->EventEntries.at(entry) : 0;
  };
  // Lends the live stamp, so the NPC side can set it as well as read it; null without a control
  // bar.
  e.eventStamp = []() -> uint32_t * { return zu_ControlForm ? &zu_ControlForm->EventStamp : nullptr; };
  e.shuffleNpcPositions = [](int32_t set) {
    if (zu_ControlForm)
      ShuffleNpcPositions(*zu_ControlForm, set);
  };
  e.eventSpeedOn = [] { return mox_HighLevelSkill && mox_HighLevelSkill->EventSpeed != 0; };
  e.hiddenShip = [](int32_t shipId) {
    if (!Rav_BoatManager)
      return false;
    // The id is turned into an index and then into a ship, which may be null. An id that leads to
    // no ship therefore counts as not hidden, the same as a ship whose Kind is not 7.
    const TRav_Boat *ship = Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(shipId));
    return ship && ship->Kind == 7;
  };
  e.shipBlockedAt = [](int32_t x, int32_t y) { return Dul_Draw && Dul_Draw->IsShipBlocked(x, y); };
  e.npcEventFlag = [](int32_t npcId) { return zu_CommandForm && zu_CommandForm->NpcEventFlagOf(npcId) != 0; };
}

} // namespace

// The ten helpers given WorldLinks() set different slots, and so do the three given MapLayers(),
// so the order within each group is free. The hooks have to be in place before the world first
// uses them.
void InstallWorldTables() {
  WorldLinkHooks &w = WorldLinks();
  InstallSceneLinks(w);
  InstallStageLinks(w);
  InstallRoleFillLinks(w);
  InstallChildLinks(w);
  InstallItemWindowLinks(w);
  InstallFigureWindowLinks(w);
  InstallChatLinks(w);
  InstallWindowLinks(w);
  InstallBarAndStallLinks(w);
  InstallCommandMenuLinks(w);
  MapLayerHooks &m = MapLayers();
  InstallMapGround(m);
  InstallMapThings(m);
  InstallMapPieces(m);
  InstallNpcEvents(NpcEvents());
}

} // namespace zu
