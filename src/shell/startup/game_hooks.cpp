/*
 * Connects the lower layers to the game by filling their hook tables with lambdas that read the
 * game's global objects. InstallGameHooks runs the steps: error log and text mode, then the
 * network, picture and GUI tables, then the installers for the other areas. The lambdas assigned
 * here capture nothing and fetch the globals on each call, so they can be installed before any
 * window or scene exists and follow an object that is replaced later. Some questions, such as the
 * scene kind and whether a battle runs, are answered in both the network and the GUI table, so
 * both copies must change together.
 */
#include "shell/startup/game_hooks.h"

#include <algorithm>

#include "assistant/tform3.h"
#include "base/error_log.h"
#include "base/tobject.h"
#include "battle/tro.h"
#include "data/settings/config.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "data/tfilelog.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "features/events/tvex_famousfight.h"
#include "features/events/tvex_pop_5.h"
#include "features/events/tvex_wcgform.h"
#include "features/growth/tqitransmigration.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_studywugon.h"
#include "features/homes/home_layer_hooks.h"
#include "features/homes/tmox_homehandle.h"
#include "features/lottery/trav_festivalgames.h"
#include "features/sea/sea_hooks.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tdul_work.h"
#include "features/services/tmox_goldstoveform.h"
#include "features/services/tmox_wishlight.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tdul_npcmodule.h"
#include "features/trade/tdul_zoneworkform.h"
#include "features/trade/tqi_bankhandle.h"
#include "features/trade/tvex_homeworkform.h"
#include "games/table/table_games.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/system/tqi_gmform.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "items/rules/zu_artweapons.h"
#include "net/net_hooks.h"
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "shell/input/input_routing.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/install_battle_links.h"
#include "shell/startup/install_hud_item_tables.h"
#include "shell/startup/install_scene_tables.h"
#include "shell/startup/install_stage_links.h"
#include "shell/startup/install_world_scene_links.h"
#include "shell/startup/install_world_tables.h"
#include "shell/startup/launcher.h"
#include "shell/startup/tform1.h"
#include "text/text_hooks.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_route_points.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

void InstallNetHooks() {
  NetGameHooks &h = NetHooks();
  // ---- the world ----
  h.ownOnMap = []() -> std::optional<OwnOnMap> {
    // Entry 0 of the people manager is the own character. The empty optional keeps its absence
    // apart from a real position of 0, 0.
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
    if (!own)
      return std::nullopt;
    return OwnOnMap{own->GetX(), own->GetY(), own->Scene, own->RoleId, own->Aboard != 0};
  };
  // A battle counts as running for as long as the RO_Fight object exists, whatever state that
  // object is in.
  h.inBattle = [] { return RO_Fight != nullptr; };
  // Here -1 stands for having no scene. The table number and the catch counters below use 0 for
  // that, so they cannot tell a missing scene from a zero value.
  h.sceneKind = [] { return zu_SceneCtrl ? zu_SceneCtrl->Kind : -1; };
  h.gameTableNumber = [] { return zu_SceneCtrl ? zu_SceneCtrl->gameTableNumber : 0; };
  // Both outputs are written in either case, so no old number of the caller's survives the call.
  h.catchGameCounters = [](uint32_t &a, uint32_t &b) {
    a = zu_SceneCtrl ? zu_SceneCtrl->catchCounterA : 0;
    b = zu_SceneCtrl ? zu_SceneCtrl->catchCounterB : 0;
  };
  h.endSceneEffect = [] {
    if (zu_SceneCtrl)
      zu_SceneCtrl->EndCurrentEffect();
  };
  h.clearBattlePendingValue = [](int32_t index) {
    if (RO)
      RO->pendingValues[index] = 0;
  };
  h.racePoint = [](int32_t route, int32_t point) {
    const TRoutePoint p = RoutePoint(route, point);
    return Tzu_RaceCheckpoint{p.x, p.y, p.picture};
  };
  // ---- the own role ----
  h.roleId = [] { return zu_Role ? zu_Role->RoleId : 0; };
  h.accountPoints = [] { return zu_Role ? zu_Role->AccountPoints : 0u; };
  // Only the value 1 counts as locked, and without a role the answer is unlocked.
  h.moneyLocked = [] { return zu_Role && zu_Role->moneyLock == 1; };
  h.pendingMemorySlot = [] { return zu_Role ? zu_Role->pendingMemorySlot : uint8_t{0}; };
  h.clearPendingMemorySlot = [] {
    if (zu_Role)
      zu_Role->pendingMemorySlot = 0;
  };
  h.selectWorkTool = [](int32_t toolItemCode) {
    if (zu_Role)
      zu_Role->SelectWorkTool(toolItemCode);
  };
  // The result points at the role's own fields instead of copying them, so the caller sees the
  // live race state. The pointers hold only while this zu_Role exists and must not be kept beyond
  // it. Without a role a default-built OwnRaceProgress comes back.
  h.ownRace = [] {
    if (!zu_Role)
      return OwnRaceProgress{};
    return OwnRaceProgress{&zu_Role->AspectRow, &zu_Role->AspectIndex, &zu_Role->RouteRunning};
  };
  // ---- rules and windows ----
  h.specialArtWeaponKind = [](int32_t &weaponKind, int32_t artId) { SpecialArtWeaponKind(weaponKind, artId); };
  // Existence decides, not visibility: a study window that is hidden but not freed still counts as
  // open.
  h.studyWindowOpen = [] { return Rav_StudyWugon != nullptr; };
  h.drillWindow = []() -> std::optional<DrillWindowState> {
    if (!Rav_DrillWugon)
      return std::nullopt;
    return DrillWindowState{Rav_DrillWugon->offlinePractice, Rav_DrillWugon->practiceItemId};
  };
  h.closeDrillWindow = [] {
    if (Rav_DrillWugon)
      Rav_DrillWugon->CloseAndFree();
  };
  h.rebirthAttributes = []() -> std::optional<std::vector<uint8_t>> {
    if (!QITransmigration)
      return std::nullopt;
    std::vector<uint8_t> bytes;
    // Each value is narrowed to one byte in list order, so only 0 to 255 arrive unchanged: 200
    // stays 200, while 300 would become 44.
    for (int32_t v : QITransmigration->values)
      bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
  };
  h.commandMemoryByte = [] { return zu_CommandForm ? zu_CommandForm->memoryByte : uint8_t{0}; };
  h.headquartersWarBarred = [] { return zu_CommandForm && zu_CommandForm->headquartersWarFlag != 0; };
  h.buildingObjectInUse = [] { return Dul_KDraw && Dul_KDraw->objectInUse != 0; };
  h.rememberLotteryPeriod = [](uint16_t period) {
    if (zu_ControlForm)
      zu_ControlForm->lotteryPeriod = period;
  };
  h.gmCommandText = [] { return QI_GMForm ? QI_GMForm->text : std::string(); };
  // ---- the shell ----
  h.launcherAccount = [] { return Launcher.account; };
  h.markedFriendIds = [] {
    std::vector<int64_t> ids;
    if (!zu_GameSet || !zu_PlayerManager)
      return ids;
    const Tzu_GameSet &set = *zu_GameSet;
    // The two lists run in parallel, the tag at i belonging to the name at i. The loop ends with
    // the shorter one, so 5 names with 3 tags give 3 looks.
    for (size_t i = 0; i < set.friendNames.size() && i < set.friendTags.size(); ++i) {
      if (set.friendTags[i] != "※")
        continue;
      // A tagged name still has to lead to a player object. A friend whose lookup gives null is
      // left out, so the result can be shorter than the number of tagged friends.
      Tzu_Player *player = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfName(set.friendNames[i]));
      if (player)
        ids.push_back(player->roleId);
    }
    return ids;
  };
  h.clearPendingWalk = [] {
    if (zu_StageCtrl)
      zu_StageCtrl->ClearPendingWalk();
  };
  h.markOfflinePractice = [] {
    if (zu_StageCtrl)
      zu_StageCtrl->offlinePractice = true;
  };
  h.rememberPetText = [](msgreq::PetText which, const std::string &text) {
    if (!zu_StageCtrl)
      return;
    // Each kind of text has a field of its own, so storing one leaves the other two as they were.
    switch (which) {
    case msgreq::PetText::BankDeposit:
      zu_StageCtrl->petBankDepositText = text;
      break;
    case msgreq::PetText::BankWithdrawal:
      zu_StageCtrl->petBankWithdrawText = text;
      break;
    case msgreq::PetText::LifeSkill:
      zu_StageCtrl->petLifeSkillText = text;
      break;
    }
  };
  // The empty optional says that there is no Form1, which a plain 0 could not, since the key may
  // be any 32-bit number.
  h.transferKey = []() -> std::optional<int32_t> {
    if (Form1)
      return Form1->transferKey;
    return std::nullopt;
  };
  h.storeTransferKey = [](int32_t key) {
    if (Form1)
      Form1->transferKey = key;
  };
}

void InstallResHooks() {
  ResGameHooks &h = ResHooks();
  // A record whose own id is 0 marks a miss. Both outputs are then left untouched, so the caller
  // must test the result before using them.
  h.itemPicture = [](uint16_t itemId, uint16_t &pictureNumber, std::string &sceneName) {
    const ItemTableRecord &r = ItemRecordOf(itemId);
    if (r.id() == 0)
      return false;
    pictureNumber = r.iconNumber();
    sceneName = r.pictureName();
    return true;
  };
  // The table is looked up when the hook is called, not when it is installed. While zu_ItemTable
  // is still null the list comes back empty, so a caller that needs the looks has to ask after the
  // table is there.
  h.itemLooks = [] { return ItemLooksOf(zu_ItemTable.get()); };
}

void InstallGuiHooks() {
  GuiGameHooks &h = GuiHooks();
  // Index 0 is the answer for an unknown item, which fits ItemLooksOf starting its walk at record
  // 1.
  h.itemKnown = [](uint16_t itemId) { return ItemIndexOf(itemId) != 0; };
  h.itemName = [](uint16_t itemId) { return ItemRecordOf(itemId).name(); };
  h.itemKind = [](uint16_t itemId) { return ItemRecordOf(itemId).kind(); };
  h.specialItemClass = [](int32_t itemId) { return SpecialItemClassOf(itemId); };
  h.gemLevel = [](int32_t itemId, int32_t &level) { return GemLevelOf(itemId, level); };
  h.showItemInfo = [](uint16_t itemId, uint16_t value, uint8_t quality, int32_t x, int32_t y, int32_t price) {
    ShowItemInfo(itemId, value, quality, x, y, price);
  };
  h.hideItemInfo = [] { HideItemInfo(); };
  // An empty optional means that there is no role, an empty vector that the bag holds nothing. The
  // entries are built anew on each call, so a caller sees later bag changes only by asking again.
  h.ownBag = [](int32_t bag) -> std::optional<std::vector<GridBagEntry>> {
    if (!zu_Role)
      return std::nullopt;
    // A bag holds at most 515 entries; the used count comes from the server.
    const int32_t used = std::clamp(zu_Role->UsedCount[bag], 0, kBagEntries);
    std::vector<GridBagEntry> entries;
    for (int32_t i = 0; i < used; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[bag][i];
      entries.push_back({e.ItemId, e.Value, e.Extra, e.State});
    }
    return entries;
  };
  h.childBag = [](int32_t bag) -> std::optional<std::vector<GridBagEntry>> {
    if (!Rav_ChildManager)
      return std::nullopt;
    std::vector<GridBagEntry> entries;
    // Child bags are numbered from 1 while the array starts at 0, so bag 1 reads Bags[0]; ownBag
    // above uses its number unshifted. Bag 0 must not be passed, because the cast would turn -1
    // into a huge index.
    for (const TChildBagEntry &e : Rav_ChildManager->Bags[static_cast<size_t>(bag - 1)])
      entries.push_back({e.ItemId, e.Value, e.Quality, e.Mark});
    return entries;
  };
  h.drawSystemLineOnTop = [] {
    if (zu_NoteForm)
      zu_NoteForm->DrawSystemLineOnTop();
  };
  // Finds the window behind a list and returns its page with its state, or with 0 for the windows
  // whose state is not reported. When the window is missing, the case breaks out to the shared
  // empty result at the end.
  h.listOwner = [](ListOwner owner) -> std::optional<ListOwnerState> {
    switch (owner) {
    case ListOwner::CraftRecipes:
      if (ComChooseForm2Ref)
        return ListOwnerState{ComChooseForm2Ref->Page, 0};
      break;
    case ListOwner::HqObjects:
      if (Dul_ZoneWorkForm)
        return ListOwnerState{Dul_ZoneWorkForm->PageNumber, Dul_ZoneWorkForm->State};
      break;
    case ListOwner::HqStore:
      if (Dul_ZoneStoreForm)
        return ListOwnerState{Dul_ZoneStoreForm->PageNumber, 0};
      break;
    case ListOwner::HomeFurniture:
      if (VEX_HomeWorkForm)
        return ListOwnerState{VEX_HomeWorkForm->PageNumber, VEX_HomeWorkForm->State};
      break;
    case ListOwner::HomeStore:
      if (VEX_HomeStoreForm)
        return ListOwnerState{VEX_HomeStoreForm->PageNumber, 0};
      break;
    }
    return std::nullopt;
  };
  // Only HqObjects and HomeFurniture react. For the other owners, or when the matching window is
  // missing, nothing happens.
  h.previewListRow = [](ListOwner owner, int32_t absoluteRow) {
    if (owner == ListOwner::HqObjects && Dul_ZoneWorkForm)
      Dul_ZoneWorkForm->PreviewObject(absoluteRow);
    else if (owner == ListOwner::HomeFurniture && VEX_HomeWorkForm)
      VEX_HomeWorkForm->PreviewFurniture(absoluteRow);
  };
  // Resets the State of the same two windows for which listOwner reports it.
  h.clearListOwnerState = [](ListOwner owner) {
    if (owner == ListOwner::HqObjects && Dul_ZoneWorkForm)
      Dul_ZoneWorkForm->State = 0;
    else if (owner == ListOwner::HomeFurniture && VEX_HomeWorkForm)
      VEX_HomeWorkForm->State = 0;
  };
  h.recipeRow = [](int32_t row) -> std::optional<RecipeRow> {
    const TDul_ComChooseForm2 *window = ComChooseForm2Ref;
    // The row indexes two arrays directly, so it is checked at both ends: 0 to kMaxRows - 1 pass,
    // and anything else gives the same empty result as a missing window.
    if (!window || row < 0 || row >= TDul_ComChooseForm2::kMaxRows)
      return std::nullopt;
    return RecipeRow{window->RecipeIds[static_cast<size_t>(row)], window->ProductExtras[static_cast<size_t>(row)]};
  };
  h.chooseRecipe = [](int32_t absoluteRow) -> std::optional<uint16_t> {
    TDul_ComChooseForm2 *window = ComChooseForm2Ref;
    if (!window)
      return std::nullopt;
    return static_cast<uint16_t>(window->DescribeRow(absoluteRow));
  };
  h.craftActionEnded = [] { CraftActionEnded(); };
  h.buildingObjectInUse = [] { return Dul_KDraw && Dul_KDraw->objectInUse; };
  h.closeBoxSelectMenu = [] {
    if (!Dul_BoxSelectMenu)
      return;
    // The window manager is given the menu to free instead of it being deleted here. The global is
    // cleared at once, so a second call returns early and does not queue the same window twice.
    if (zu_MenuHandler)
      zu_MenuHandler->QueueFree(Dul_BoxSelectMenu);
    Dul_BoxSelectMenu = nullptr;
  };
  h.openBankItemForm = [] {
    // The storage box stores through a bank operation of its own.
    GetBankHandle();
    ShowBankItemForm();
  };
  h.hasScene = [] { return zu_SceneCtrl != nullptr; };
  h.sceneKind = [] { return zu_SceneCtrl ? zu_SceneCtrl->Kind : -1; };
  h.inBattle = [] { return RO_Fight != nullptr; };
  h.inWorldStage = [] { return zu_StageCtrl && zu_StageCtrl->currentStage == stWorld; };
  h.listedGameMaster = [] { return GameMasterFlag && IsListedGmId(0); };
  h.controlBarVisible = [] { return zu_ControlForm && zu_ControlForm->Visible; };
  // Hands out the control form's editor itself, or null without that form, so callers should test
  // the pointer and fetch it anew for each use.
  h.chatLine = []() -> Tzu_Editor * { return zu_ControlForm ? zu_ControlForm->ChatEditor : nullptr; };
  h.runMapEvent = [](const std::string &number) {
    if (Dul_Event)
      Dul_Event->HappenByNumber(number);
  };
  // For a game master the test settings are reloaded before the window is toggled, and also when
  // there is no Form3 to toggle.
  h.helperWindowKey = [] {
    if (GameMasterFlag)
      ReloadTestSettings();
    if (Form3)
      Form3->ToggleHelperWindow(true);
  };
  h.assistantHotkey = [](uint16_t key, uint8_t shift) { return Form3 && Form3->HandleHotkey(key, shift); };
  // The object's type decides who handles the click, and the first match ends the search: for an
  // NPC the answer is that of ContestNpcClick, even when it is false. A null object fails each
  // dynamic_cast and so ends in false, like an object of some other type.
  h.worldObjectClick = [](TObject *object) {
    if (const auto *npc = dynamic_cast<const Tzu_NPC *>(object))
      return ContestNpcClick(npc->id);
    if (auto *lantern = dynamic_cast<TRav_GuessLight *>(object)) {
      lantern->Click();
      return true;
    }
    if (auto *wishLight = dynamic_cast<Tmox_WishLight *>(object)) {
      wishLight->Click();
      return true;
    }
    return false;
  };
  h.mouseMoved = [](TObject *hover) { FamousFightMouseMove(hover); };
  BindDrillWugonHooks(h);
  // The hero battle's window, when shown, takes a chosen talk target first.
  h.takeTalkTarget = [](int32_t roleId) {
    // A window that exists but is hidden declines too, and false tells the caller that the target
    // was not taken.
    if (!vex_Warkind_19_Form || !vex_Warkind_19_Form->Visible)
      return false;
    vex_Warkind_19_Form->SetTalkTarget(roleId);
    return true;
  };
  BindSeaHooks(h);
  BindHqModuleHooks(h);
  BindShipyardHooks(h);
  BindSelfMadeArtHooks(h);
  BindWorkHooks(h);
  h.commandPlacingStep = [](int32_t shape) {
    // Shape 59 looks for an object of kind 4, any other shape for kind 6. If the own character
    // already has one, IndexOfObject gives 0 or more and the step is dropped. Without the manager
    // or the own character that check is skipped and the step goes ahead.
    const uint8_t kind = shape == 59 ? 4 : 6;
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
    if (!zu_CommandForm || (Rav_ItemNpcManager && own && Rav_ItemNpcManager->IndexOfObject(own->RoleId, kind) >= 0))
      return;
    if (shape == 59)
      zu_CommandForm->SnowmanSpotPicked();
    else
      zu_CommandForm->SandCastleSpotPicked();
  };
  h.toggleGmDisplaySwitches = [] {
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
    ToggleGmDisplaySwitches(own ? own->RoleId : 0);
  };
  BindHomeLayerHooks(h);
  h.interruptGoldStove = [] { return InterruptGoldStove(); };
  h.plotClick = [](int32_t x, int32_t y) {
    const uint16_t scene = zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
    if (!mox_homeHandle || PlotsOfScene(scene) == 0)
      return false;
    // PlotClick reports back through ClickUsed, which is read right after it and then lowered, so
    // that a used click does not make a later one look used as well. In a scene without plots the
    // handler is not called at all.
    mox_homeHandle->PlotClick(x, y);
    if (!mox_homeHandle->ClickUsed)
      return false;
    mox_homeHandle->ClickUsed = false;
    return true;
  };
  BindCrossGameHooks(h);
}

} // namespace

std::vector<ItemLookEntry> ItemLooksOf(const ItemTable *items) {
  std::vector<ItemLookEntry> looks;
  if (!items)
    return looks;
  // The last index is held to both the stated count and the stored records: a count of 10 with 8
  // records gives 7. With no records it is -1 and the loop does not run.
  const int last = std::min<int>(items->count, static_cast<int>(items->records.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const ItemTableRecord &rec = items->records[i];
    // Records with id 0 are skipped, so an entry's place in the result need not match its record
    // number; the id inside the entry is what identifies it.
    if (rec.id() != 0)
      looks.push_back({rec.id(), rec.shortString(186, 6), rec.shortString(460, 6)});
  }
  return looks;
}

void InstallGameHooks() {
  // The error log hook comes before the other installers, so text that they log already reaches
  // WriteErrorLog.
  InstallErrorLog([](const std::string &text) { WriteErrorLog(text); });
  SaveTextModeHook() = [](int32_t mode) { SaveTextMode(mode); };
  InstallNetHooks();
  InstallResHooks();
  InstallGuiHooks();
  InstallTableGameHooks();
  InstallInputRouting();
  InstallStageLinks();
  InstallWorldTables();
  InstallSceneTables();
  InstallHudItemTables();
  InstallWorldSceneLinks();
  InstallBattleLinks();
}

} // namespace zu
