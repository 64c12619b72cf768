/*
 * Connects the hook records of the own role, the characters, the NPCs, the world's windows, the
 * scene and the dialogue window to the battle, feature, HUD and item objects above them.
 * InstallWorldSceneLinks runs one installer for each record; those of the role and the scene are
 * split over helpers that take the record by reference. The lambdas capture nothing and read the
 * global pointers when called, so no window or battle has to exist at install time. A missing
 * object commonly shows as false, -1, null or nullopt, and requests to it are dropped.
 */
#include "shell/startup/install_world_scene_links.h"

#include <algorithm>
#include <cmath>

#include "battle/engine/tro_fight.h"
#include "battle/engine/tro_menu.h"
#include "battle/tro.h"
#include "features/events/tvex_pop_5.h"
#include "features/growth/kf_learning_state.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/tvex_cooperatelight.h"
#include "features/growth/tzu_wugonform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/lottery/tvex_laba.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_cartmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_itemnpc.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/greet_partner.h"
#include "features/services/tdul_comchooseform1.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tdul_work.h"
#include "features/services/teaching/master_services.h"
#include "features/services/tmox_goldstoveform.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/world_map_services.h"
#include "features/trade/tkdul_cachepic.h"
#include "features/trade/tw_stallinoutitemform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/lists/zu_choicelists.h"
#include "hud/system/tzu_sysform.h"
#include "items/windows/thob_mapform.h"
#include "items/windows/thob_normalform.h"
#include "items/zu_itemcommon.h"
#include "scene/scene_links.h"
#include "scene/tdul_draw.h"
#include "scene/tdul_eventpack.h"
#include "shell/login/zu_newroleform.h"
#include "world/npcs/npc_links.h"
#include "world/people/man_links.h"
#include "world/role/role_links.h"
#include "world/world_windows.h"

namespace zu {

namespace {

// The battle as the own role sees it. RoleBattleFacts is built afresh at each call, so it is a
// snapshot: a later change in RO_Fight shows only after asking again. nullopt means that there is
// no battle object.
void InstallRoleBattleLinks(RoleLinkHooks &r) {
  r.battle = []() -> std::optional<RoleBattleFacts> {
    if (!RO_Fight)
      return std::nullopt;
    const TRO_Fight &b = *RO_Fight;
    RoleBattleFacts facts{b.WarKind, b.ClayFigureEffect, false};
    // The effects count from 1 to 4, and one entry equal to 1 is enough: 0, 0, 1, 0 raises the
    // flag, while 0, 2, 0, 0 leaves it false.
    for (long k = 1; k <= 4; ++k)
      if (b.AttributeWeaponEffects[k] == 1)
        facts.AttributeWeaponEffectRunning = true;
    return facts;
  };
  r.noteFighterChanged = [] {
    if (RO_Fight)
      RO_Fight->LifeReported = 1;
  };
  r.recountSkillCommands = [] {
    if (RO_Fight)
      RO_Fight->RecountSkillCommands();
  };
  r.cancelPendingCommand = [] {
    if (RO_Fight)
      RO_Fight->CancelPendingCommand();
  };
}

void InstallRoleWorkLinks(RoleLinkHooks &r) {
  r.workToolKind = [](uint16_t itemId) { return TDul_Work::ToolKind(itemId); };
  // nullopt says that there is no work object, while whatever FindWorkZone answers is passed on as
  // it is. The scene's workZoneAt runs the same search but gives -1 for the missing object.
  r.workZone = [](int32_t mapX, int32_t mapY, int32_t kind) -> std::optional<int32_t> {
    if (!Dul_Work)
      return std::nullopt;
    return Dul_Work->FindWorkZone(mapX, mapY, kind);
  };
  r.plotInUse = [](int32_t plot) { return Dul_Work && Dul_Work->PlotInUse(plot); };
  r.startWork = [](int32_t mapX, int32_t mapY, uint16_t tool, uint16_t value, uint8_t quality) {
    return Dul_Work && Dul_Work->StartWork(mapX, mapY, tool, value, quality);
  };
  // Lends the address of the live field, so the role can write the mode as well as read it. The
  // pointer is good only as long as mox_HighLevelSkill lives, so fetch it again for each use.
  r.highLevelActionMode = []() -> uint8_t * { return mox_HighLevelSkill ? &mox_HighLevelSkill->actionMode : nullptr; };
  // Hover may be null or some other kind of object; dynamic_cast gives null for both, which
  // becomes false.
  r.hoverIsPlacedItem = [] { return zu_MenuHandler && dynamic_cast<TRav_ItemNpc *>(zu_MenuHandler->Hover); };
  r.isWorkCursorTool = [](int32_t itemId) { return items::IsWorkCursorTool(itemId); };
  r.setWorkPickMode = [](uint8_t mode) {
    if (Dul_Draw)
      Dul_Draw->WorkPickMode = mode;
  };
  // Kind and entry are copied in one call, so they belong to the same moment. setWorkHitKind below
  // changes the kind alone and leaves the entry as it was.
  r.workHit = []() -> std::optional<RoleWorkHit> {
    if (!Dul_Draw)
      return std::nullopt;
    return RoleWorkHit{Dul_Draw->HitKind, Dul_Draw->HitEntry};
  };
  r.setWorkHitKind = [](int32_t kind) {
    if (Dul_Draw)
      Dul_Draw->HitKind = kind;
  };
}

void InstallRoleLinks() {
  RoleLinkHooks &r = RoleLinks();
  InstallRoleBattleLinks(r);
  InstallRoleWorkLinks(r);
  r.stallRowChanged = [](const TStallEntry &entry, bool returnToBag, bool onlyWhenVisible) {
    // There are two of these windows, picked by the flag, and either may be missing. The entry
    // goes to each one that exists, but with onlyWhenVisible a hidden one is passed over. With one
    // visible and one hidden window, true makes one PutRecord call and false makes two.
    for (TStallInOutItemForm *w : {StallInOutItemForm(false), StallInOutItemForm(true)})
      if (w && (!onlyWhenVisible || w->Visible))
        w->PutRecord(entry, returnToBag);
  };
  r.rebuildArtLists = [] { RebuildWugonLists(); };
}

void InstallManLinks() {
  ManLinkHooks &m = ManLinks();
  m.loadSkillEffect = [](int32_t effectId) {
    // This local is passed to LoadSkillEffect and then dropped: the hook gives back only the
    // call's result, or -1 without a manager.
    int32_t kind = 0;
    return QI_KFManager ? QI_KFManager->LoadSkillEffect(effectId, kind, 0) : -1;
  };
  m.drawSkillEffectFrame = [](int32_t px, int32_t py, int32_t handle, bool keyed) {
    // The same point is passed as both coordinate pairs, so the two positions the frame is drawn
    // with coincide.
    if (QI_KFManager)
      QI_KFManager->DrawEffectFrame(px, py, px, py, handle, keyed);
  };
  m.stepSkillEffectFrame = [](int32_t px, int32_t py, int32_t handle, bool keyed) {
    if (!QI_KFManager)
      return;
    // SpeedFactor belongs to the shared manager. It is set before the step so that the step runs
    // with 10, and it keeps that value after the call.
    QI_KFManager->SpeedFactor = 10;
    QI_KFManager->StepEffectFrame(px, py, px, py, handle, keyed);
  };
  m.movementKind = [](int32_t artId) {
    if (!QI_KFManager)
      return -1;
    const int32_t index = QI_KFManager->FindSkillAttrIndex(artId);
    // A negative index means that the art was not found. The test has to come before the cast to
    // size_t, which would turn -1 into a huge subscript.
    if (index < 0)
      return -1;
    // nearbyint rounds by the current rounding mode, by default to the nearest whole number with
    // ties to even: 2.9 gives 3 and 2.5 gives 2. A bare cast would cut 2.9 down to 2.
    return static_cast<int32_t>(std::nearbyint(QI_KFManager->Attrs[static_cast<std::size_t>(index)].powerA));
  };
  m.masterBowDue = [](int32_t dx, int32_t dy, int32_t sceneKind) {
    // MasterComesNear is asked only while BowedToMaster is 0; after that the distance no longer
    // matters.
    return LearningState.BowedToMaster == 0 && MasterComesNear(dx, dy, sceneKind);
  };
  m.greetPartner = [] { GreetPartnerNearby(); };
  m.bowToMaster = [] { BowToMasterWhenNear(); };
  m.shipCrew = [](int32_t shipId) -> std::optional<std::array<int32_t, 7>> {
    // The id serves to check that the ship exists, by way of its index; the seats themselves come
    // from Rav_CtrlBoat. Both objects are therefore needed, and an id that leads to no ship gives
    // nullopt.
    if (!Rav_CtrlBoat || !Rav_BoatManager || !Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(shipId)))
      return std::nullopt;
    std::array<int32_t, 7> crew{};
    // Seats count from 1 and the returned array from 0, so seat 1 lands at index 0 and seat 7 at
    // index 6.
    for (long seat = 1; seat <= 7; ++seat)
      crew[static_cast<std::size_t>(seat - 1)] = Rav_CtrlBoat->Crew[seat].RoleId;
    return crew;
  };
  m.workAreaBlocks = [](int32_t cellX, int32_t cellY) {
    return Rav_ItemNpcManager && Rav_ItemNpcManager->IsAreaBlockCell(cellX, cellY);
  };
}

void InstallNpcLinks() {
  NpcLinkHooks &n = NpcLinks();
  n.packLists = []() -> std::optional<NpcPackLists> {
    if (!Dul_Event)
      return std::nullopt;
    // The two counts are copied, but the lists go out by address: the caller looks at live data
    // and must not keep the pointers beyond the life of Dul_Event.
    return NpcPackLists{Dul_Event->NpcCount, Dul_Event->HunterCount, &Dul_Event->NpcList, &Dul_Event->HunterList};
  };
  // The optional keeps a missing pack apart from a text that is merely empty.
  n.packText = [](int32_t textId) -> std::optional<std::string> {
    if (!Dul_Event)
      return std::nullopt;
    return Dul_Event->GetText(textId);
  };
  n.hunterAllowed = [](int32_t objectIndex) { return Dul_Event && Dul_Event->IsHunterAllowed(objectIndex); };
  n.happen = [](int32_t number, Tzu_NPC *npc) {
    if (Dul_Event)
      Dul_Event->Happen(number, npc);
  };
  n.talkOpenForNpc = [](uint16_t npcType) {
    if (RO_Menu)
      RO_Menu->Talk.OpenForNpc(npcType);
  };
  n.openExchangePopup = [](int32_t count, int32_t kind) { OpenPop5(count, kind, false); };
  n.openSlotPrizeGroups = [] { OpenLabaPrizeGroupsWithToken(); };
}

// These hooks hand their arguments to free functions and test nothing on the way, so what an
// unknown kind, category or set does is decided there.
void InstallWorldWindows() {
  WorldWindowHooks &w = WorldWindows();
  w.openChoiceList = [](uint8_t flag, uint8_t kind, const std::string &payload) {
    OpenChoiceListByKind(flag, kind, payload);
  };
  w.openCraftCategoryChooser = [](uint16_t toolCode) { OpenCraftCategoryChooser(toolCode); };
  w.openCraftWindow = [](int32_t category) { OpenCraftWindow(category); };
  w.openSuitPreview = [](int32_t set) { OpenSuitPreview(set); };
}

void InstallSceneHudLinks(SceneLinkHooks &s) {
  s.queueHudWindows = [](bool show) { QueueHudWindows(show); };
  s.showChatLines = [](bool leaveBackground) {
    if (!zu_NoteForm)
      return;
    // The lines are shown in both cases. leaveBackground only adds the end of background mode;
    // passing false does not switch that mode on.
    zu_NoteForm->LinesShown = true;
    if (leaveBackground)
      zu_NoteForm->BackgroundMode = false;
  };
  s.setChatMode = [](uint8_t mode) {
    if (zu_NoteForm)
      zu_NoteForm->Mode = mode;
  };
  // Without a chat window the mode reads as 1, not 0. A setChatMode made at such a time is lost,
  // since there is nothing to hold it.
  s.chatMode = []() -> uint8_t { return zu_NoteForm ? zu_NoteForm->Mode : 1; };
  s.quietFlag = [] { return zu_CommandForm && zu_CommandForm->QuietFlag != 0; };
  s.clearQuietFlag = [] {
    if (zu_CommandForm)
      zu_CommandForm->QuietFlag = 0;
  };
  s.chatEditor = []() -> Tzu_Editor * { return zu_ControlForm ? zu_ControlForm->ChatEditor : nullptr; };
}

// The chat window's system lines, the control bar's scene name, the command
// menu's mark and pending use, the yes/no window's flag and the server's
// kind, as the scene change and the event effects read them.
void InstallSceneWindowLinks(SceneLinkHooks &s) {
  s.systemLineShown = [](const std::string &text) {
    if (!zu_NoteForm)
      return false;
    const auto &lines = zu_NoteForm->systemLines;
    // Whole texts are compared. The search goes through systemLines, while the next hook looks in
    // SystemQueue; a text can be in one and not in the other, so a caller that wants no repeat in
    // either has to ask here before queueing.
    return std::any_of(lines.begin(), lines.end(), [&](const Tzu_NoteForm::RecentLine &l) { return l.text == text; });
  };
  s.queueSystemLineOnce = [](const std::string &text) {
    // An equal text in SystemQueue blocks the add, so asking again and again while a line waits
    // does not pile up copies. Once it has left the queue, the same text is accepted again.
    if (zu_NoteForm && std::none_of(zu_NoteForm->SystemQueue.begin(), zu_NoteForm->SystemQueue.end(),
                                    [&](const SystemLineEntry &l) { return l.text == text; }))
      zu_NoteForm->AddSystemLine(text, 0);
  };
  // Gives the address, so the caller can change the name in place; null without a control bar.
  s.controlBarSceneName = []() -> std::string * { return zu_ControlForm ? &zu_ControlForm->SceneName : nullptr; };
  s.commandDisplayMark = []() -> uint16_t { return zu_CommandForm ? zu_CommandForm->DisplayMark : 0; };
  // Takes the pending use away: the value is set to 0 before the quality is returned, so a second
  // call gives nullopt. A pending value other than the one tested is left in place.
  s.takePendingQualityUse = []() -> std::optional<uint8_t> {
    if (!zu_CommandForm || zu_CommandForm->PendingCommandValue != 58204)
      return std::nullopt;
    zu_CommandForm->PendingCommandValue = 0;
    return zu_CommandForm->UsedItemQuality;
  };
  s.yesNoSubstitute = [] { return zu_OKCancelForm && zu_OKCancelForm->SubstituteFlag != 0; };
  s.serverKindFlag = [](int32_t k) { return ServerKindFlag(k); };
}

// The dialogue window the event effects fill.
void InstallSceneTalk() {
  SceneTalkHooks &t = SceneTalk();
  // The hooks after this one use zu_TalkForm without a test of their own, so a caller must have
  // had true from exists before using them.
  t.exists = [] { return zu_TalkForm != nullptr; };
  t.firstLine = [] { return zu_TalkForm->Line(0); };
  t.clear = [] { zu_TalkForm->ClearDialogue(); };
  t.setSpeakerName = [](const std::string &name) { zu_TalkForm->SetSpeakerName(name); };
  t.setSpeakerNpc = [](TObject *npc) { zu_TalkForm->SetSpeakerNpc(npc); };
  t.setMessageText = [](const std::string &text) { zu_TalkForm->SetMessageText(text); };
  t.setAnswers = [](const std::vector<std::string> &texts) {
    // The count is taken from the vector itself, so the number and the texts cannot disagree; an
    // empty vector passes 0.
    zu_TalkForm->SetAnswers(static_cast<int32_t>(texts.size()), texts);
  };
  // The handler is moved on, which spares a copy of what it captured. Those captures have to stay
  // valid for as long as the window may still call it.
  t.showWithHandler = [](std::function<void(int32_t)> handler) { zu_TalkForm->ShowWithHandler(std::move(handler)); };
  t.showLines = [](const std::vector<std::string> &texts) {
    zu_TalkForm->ShowLines(static_cast<int32_t>(texts.size()), texts);
  };
  t.showChoices = [](const std::vector<int32_t> &values, const std::vector<std::string> &texts) {
    // The count comes from values alone, so the caller has to pass texts of the same length, with
    // each text at the index of its value.
    zu_TalkForm->ShowChoices(static_cast<int32_t>(values.size()), values, texts);
  };
}

// Fills the scene's record in three parts. The two helpers set slots that the lambdas below do not
// touch, so the parts could run in another order.
void InstallSceneLinkHooks() {
  SceneLinkHooks &s = SceneLinks();
  InstallSceneHudLinks(s);
  InstallSceneWindowLinks(s);
  s.mazeAllReached = [] {
    // begin() + 1 leaves entry 0 out of the test. Flags of 0, 1, 1, 1 give true, and a zero at any
    // later place gives false.
    return zu_ControlForm && std::all_of(zu_ControlForm->MazeFlags.begin() + 1, zu_ControlForm->MazeFlags.end(),
                                         [](uint8_t f) { return f != 0; });
  };
  s.clearContestFlags = [] {
    // Slots 1 to 22 are cleared and slot 0 keeps its value. at() checks the bounds, so a shorter
    // table would throw instead of being written past its end.
    if (zu_ControlForm)
      for (int32_t i = 1; i <= 22; ++i)
        zu_ControlForm->ContestFlags.at(static_cast<size_t>(i)) = 0;
  };
  s.contestFlag = [](int32_t slot) {
    // The slot is not checked beforehand: at() throws for one past the end, and also for a
    // negative one, which the cast turns into a huge number. Without a control bar the answer is
    // false before the slot is looked at.
    return zu_ControlForm && zu_ControlForm->ContestFlags.at(static_cast<size_t>(slot)) != 0;
  };
  s.showPracticeWindow = [] {
    // False tells the caller that there was no window to show.
    if (!Rav_DrillWugon)
      return false;
    Rav_DrillWugon->SetVisible(true);
    return true;
  };
  // The slot is a constant of the class; the object is tested only so that no slot is reported
  // while the furnace window does not exist.
  s.furnaceCursorSlot = []() -> std::optional<int32_t> {
    if (!mox_GoldStoveForm)
      return std::nullopt;
    return Tmox_GoldStoveForm::kCursorSlot;
  };
  s.showFurnace = [] {
    if (mox_GoldStoveForm)
      mox_GoldStoveForm->SetVisible(true);
  };
  s.repeatDrillClick = [] { RepeatDrillClick(); };
  // The battle's step is split around the drawing, so this hook and battleStepAfterDraw belong on
  // either side of the same draw. The battle goes first, then the light. Active is tested anew in
  // each half, so a light that ends during the draw skips the second one.
  s.battleStepBeforeDraw = [] {
    if (RO)
      RO->StepBeforeDraw();
    if (VEX_CooperateLight && VEX_CooperateLight->Active)
      VEX_CooperateLight->StepBeforeDraw();
  };
  s.battleStepAfterDraw = [] {
    if (RO)
      RO->StepAfterDraw();
    if (VEX_CooperateLight && VEX_CooperateLight->Active)
      VEX_CooperateLight->StepAfterDraw();
  };
  s.lightEditorStep = [] {
    if (VEX_EditLight)
      VEX_EditLight->Step();
  };
  s.hideItemMapWindow = [] {
    // The window is hidden through the manager's queue, not by clearing Visible here, so it may
    // still be visible when the hook returns. One already hidden is not queued again.
    if (Hob_MapForm && Hob_MapForm->Visible && zu_MenuHandler)
      zu_MenuHandler->QueueHide(Hob_MapForm);
  };
  s.decideSceneMap = [](TDul_MapForm &form) { DecideSceneMap(form); };
  s.sceneMapOffset = [](TDul_MapForm &form, int32_t scene, int32_t ox, int32_t oy, int32_t &x, int32_t &y) {
    return SceneMapOffset(form, scene, ox, oy, x, y);
  };
  s.ownCartPosition = []() -> std::optional<std::pair<int32_t, int32_t>> {
    // The coordinates are fields of the manager and count only while the role rides. nullopt keeps
    // "no cart" apart from 0, 0, which could be taken for a position.
    if (OwnRidingCart() == 0 || !Rav_CartManager)
      return std::nullopt;
    return std::make_pair(Rav_CartManager->OwnCartX, Rav_CartManager->OwnCartY);
  };
  s.battleSetup = [](int32_t &warKind, int32_t &battleMap) {
    // Both objects must exist even though the two values come from RO. On false the out-parameters
    // keep what the caller had put in them.
    if (!RO_Fight || !RO)
      return false;
    warKind = RO->WarKind;
    battleMap = RO->BattleMap;
    return true;
  };
  s.fighterLife = [](int32_t roleId) -> std::optional<std::pair<int32_t, int32_t>> {
    if (!RO_Fight)
      return std::nullopt;
    std::optional<std::pair<int32_t, int32_t>> life;
    for (int32_t i = 0; i < RO_Fight->PlayerCount && i < 250; ++i) {
      const Human &f = RO_Fight->Players[i];
      // Only a present fighter whose MaxLife is not negative counts. The loop runs on after a
      // match, so if two entries carry the same id, the later one is reported. A fighter with Life
      // 30 and MaxLife 80 gives the pair 30, 80.
      if (f.Present && f.FighterId == roleId && f.MaxLife >= 0)
        life = std::make_pair(f.Life, f.MaxLife);
    }
    return life;
  };
  s.fighterMarked = [](int32_t roleId) {
    if (!RO_Fight)
      return false;
    for (size_t i = 0; i < 4; ++i)
      if (RO_Fight->MarkedFighterIds[i] == roleId)
        return true;
    return false;
  };
  s.farmPlot = [](int32_t plot) -> std::optional<std::pair<uint8_t, uint16_t>> {
    // Plots count from 1 up to and including kPlots. The range test comes before the subscript, so
    // 0 and kPlots + 1 give nullopt.
    if (!Dul_Work || plot < 1 || plot > TDul_Work::kPlots)
      return std::nullopt;
    const RDul_FarmPlot &p = Dul_Work->Plots[plot];
    return std::make_pair(p.Stage, p.SeedId);
  };
  s.workZoneAt = [](int32_t mapX, int32_t mapY, int32_t kind, bool &available) {
    const int32_t n = Dul_Work ? Dul_Work->FindWorkZone(mapX, mapY, kind) : -1;
    // A positive n also proves that Dul_Work exists, because a missing one gave -1 above; that is
    // why it needs no second test here. For 0 or -1, available becomes false without ZoneState
    // being asked.
    available = n > 0 && Dul_Work->ZoneState(kind, n) != 0;
    return n;
  };
  s.dismissPorter = [] {
    // False means that there was no porter to dismiss. Otherwise both fields are reset together,
    // so no old porterValue is left behind, and a second call answers false.
    if (!mox_HighLevelSkill || mox_HighLevelSkill->porterHired == 0)
      return false;
    mox_HighLevelSkill->porterHired = 0;
    mox_HighLevelSkill->porterValue = 0;
    return true;
  };
  // n is used as a subscript as it comes, so the caller has to keep it inside HeadquartersWar.
  s.headquartersAtWar = [](int32_t n) { return RO && RO->HeadquartersWar[static_cast<size_t>(n)] != 0; };
  s.houseAtScene = [](uint16_t scene) { return mox_homeHandle && mox_homeHandle->HasHouseAtScene(scene); };
  // Asking also records: HoveredDoor and HoveredScene are set before the answer is worked out,
  // even when it is false. Call it for a door that really is under the pointer, not as a mere
  // query.
  s.hoverHomeDoor = [](uint16_t targetScene) -> std::optional<bool> {
    if (!mox_homeHandle)
      return std::nullopt;
    mox_homeHandle->HoveredDoor = true;
    mox_homeHandle->HoveredScene = targetScene;
    return mox_homeHandle->HasHouseAtScene(targetScene);
  };
  // The pair 0, 0 stands for no mark. One non-zero coordinate is enough, so 0, 3 counts as marked.
  s.layoutCellMarked = [] { return KDul_CachePic && (KDul_CachePic->MarkX != 0 || KDul_CachePic->MarkY != 0); };
}

} // namespace

// No installer reads what another has written, so their order is free, and a second call assigns
// the same hooks again.
void InstallWorldSceneLinks() {
  InstallRoleLinks();
  InstallManLinks();
  InstallNpcLinks();
  InstallWorldWindows();
  InstallSceneLinkHooks();
  InstallSceneTalk();
}

} // namespace zu
