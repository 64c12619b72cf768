// The stage controller's place in the game window: its creation and the
// game window's hooks that reach it.
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "base/pstring.h"
#include "battle/tro.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/dgl_dirtyword.h"
#include "data/tfilelog.h"
#include "dispatch/zu_dispatch.h"
#include "features/events/herobattle/hero_message.h"
#include "features/events/herobattle/tvex_dotastore.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_mainwugon.h"
#include "features/growth/trav_studywugon.h"
#include "features/growth/tzu_infoform2.h"
#include "features/growth/tzu_wugonform.h"
#include "features/sea/trav_ctrlboat.h"
#include "games/tqi_dicehandle.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/noteform_lines.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/tzu_noteform2.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "items/windows/thob_normalform.h"
#include "net/requests/zu_msgsender.h"
#include "net/traffic_counts.h"
#include "platform/codepage.h"
#include "platform/input_script.h"
#include "platform/loop.h"
#include "res/tselmem8bit.h"
#include "res/zu_file.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "shell/recharge/tqrcodemanager.h"
#include "shell/script/zu_script_states.h"
#include "shell/script/zu_script_waits.h"
#include "shell/stage/frame_rest.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/tform1.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/zu_rankunion.h"
#include "world/role/zu_role.h"

namespace zu {

void CreateStageController() {
  SetDispatchFaultSink([](const std::string &line) { WriteErrorLog(line); });
  // Every in-game box also goes to the general log: a run without a window
  // (a demo, an end-to-end test) can tell what the player was shown.
  StageMessageBoxObserver = [](const std::string &text) { WriteTraceLog("message box: " + text); };
  SetChecksumDataRoot(DataRoot);
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  zu_StageCtrl->closeGameWindow = [] { Application.Terminate(); };
  zu_StageCtrl->autoReconnectOption = [] { return zu_GameSet && zu_GameSet->options[20] != 0; };
}

bool WorldPressWaitsForFrame(int32_t x, int32_t y) {
  if (!zu_StageCtrl || zu_StageCtrl->currentStage != stWorld || !zu_SceneCtrl)
    return false;
  const int32_t kind = zu_SceneCtrl->Kind;
  const bool map = kind == skMap16 || kind == skScene20 || kind == skHeadquartersMap || kind == skHouseMap;
  return map && (RoleHitX != x || RoleHitY != y);
}

void BindTransferHooks(TGameWindowHooks &h) {
  h.connectAndLogin = [](const std::string &account, const std::string &password) {
    if (zu_StageCtrl)
      zu_StageCtrl->ConnectAndLogin(account, password);
  };
  h.ownRoleIdText = []() -> std::string {
    if (!zu_Role)
      return {};
    return IntToStr(zu_Role->RoleId);
  };
  // The sequence restarts for the second server.
  h.resetRequestCounters = [] {
    if (zu_MsgSender)
      zu_MsgSender->SetSeq(0);
  };
}

void BindStageHooks(TGameWindowHooks &h) {
  h.createRankUnion = [] { zu_RankUnion = std::make_unique<Tzu_RankUnion>(); };
  h.createQrManager = [] { QRcodeManager = std::make_unique<TQRcodeManager>(); };
  h.loadForbiddenWords = [](const std::string &path) {
    if (DGL_DirtyWord)
      DGL_DirtyWord->Load(path);
  };
  h.restoreStageSurfaces = [] {
    if (zu_StageCtrl)
      zu_StageCtrl->RestoreStagePictures();
  };
  h.stageExists = [] { return zu_StageCtrl != nullptr; };
  h.stageStep = [] {
    if (zu_StageCtrl)
      zu_StageCtrl->Step();
  };
  h.stageStepRan = [] { return zu_StageCtrl && zu_StageCtrl->stepRan; };
  h.stageDraw = [] {
    if (zu_StageCtrl)
      zu_StageCtrl->Draw();
  };
  BindTransferHooks(h);
  h.currentStage = [] { return zu_StageCtrl ? int{zu_StageCtrl->currentStage} : -1; };
  SetInputScriptStage([] {
    static constexpr const char *kNames[] = {"news", "login", "creation", "world"};
    return zu_StageCtrl && zu_StageCtrl->currentStage < std::size(kNames)
               ? std::string(kNames[zu_StageCtrl->currentStage])
               : std::string();
  });
  // A battle whose field has loaded, its command bar standing open for the
  // player's choice, the map showing (the server has said its scene is
  // ready) with no battle or dice table over it, a dice table open, a quiz
  // question shown and the own child beside its parent:
  // scripts that fight wait on these rather than on guessed times.
  AddInputScriptState("battle", [] { return RO_Fight && RO_Fight->SceneReady; });
  // A mini-game the scene hosts runs.
  AddInputScriptState("minigame", [] { return zu_SceneCtrl && zu_SceneCtrl->MiniGameActive; });
  // The hero-battle screen shows a seat.
  AddInputScriptState("hero", [] { return vex_Warkind_19_Form && vex_Warkind_19_Form->shownSeat != 0; });
  // A work tool is armed: the cursor waits for the tree, plot or water.
  AddInputScriptState("workpick", [] { return Dul_Draw && Dul_Draw->WorkPickMode != 0; });
  // The ship control panel stands in for the control bar, its gun manned.
  AddInputScriptState("shippanel", [] { return Rav_CtrlBoat && Rav_CtrlBoat->Visible && Rav_CtrlBoat->OwnGunner; });
  AddInputScriptState("bar", [] {
    if (!RO_Fight)
      return false;
    const TRO_Fight &f = *RO_Fight;
    const Human &own = f.Players[0];
    return own.Present && !own.Fallen && f.JoinMode != 6 && f.IsOwnGaugeFull() && f.CurrentCommand.ChoiceOpen == 1 &&
           f.CurrentCommand.ChoiceStage == 1;
  });
  // The messages of an id the client has taken and the requests of an id it
  // has queued: "wait msg 235", "wait req 212".
  const auto id = [](const std::string &arg) {
    const int32_t v = StrToIntDef(arg, -1);
    return v >= 0 && v < 256 ? static_cast<uint8_t>(v) : std::optional<uint8_t>{};
  };
  AddInputScriptCounter("msg", [id](const std::string &arg) -> uint64_t {
    const auto n = id(arg);
    return n ? TakenMessageCount(*n) : 0;
  });
  AddInputScriptCounter("req", [id](const std::string &arg) -> uint64_t {
    const auto n = id(arg);
    return n ? QueuedRequestCount(*n) : 0;
  });
  // A system line scrolling through the chat window's top line: "wait line
  // 得到金钱" passes once a further line holding the text is the one in
  // view (the lines of that text seen so far are counted, so a second wait
  // passes on the next such line even while the first still scrolls). The
  // text may come as UTF-8 (a script written by hand) or as GBK.
  AddInputScriptCounter("line", [](const std::string &arg) -> uint64_t {
    // Two windows, two marquees: each sighting counts.
    static std::map<std::string, std::pair<TSystemLineSightings, TSystemLineSightings>> seen;
    auto &[first, second] = seen[arg];
    const std::string gbk = Utf8ToGbk(arg);
    static const std::vector<SystemLineEntry> none;
    return first.Look(zu_NoteForm ? zu_NoteForm->SystemQueue : none, arg, gbk) +
           second.Look(zu_NoteForm2 ? zu_NoteForm2->SystemQueue : none, arg, gbk);
  });
  // A damage or healing figure rising beside a fighter, and the countdown
  // to the battle's end.
  AddInputScriptState("figure", [] {
    if (!RO_Fight)
      return false;
    const TRO_Fight &f = *RO_Fight;
    const auto shows = [](const Human &h) {
      if (!h.Present || h.TrailCounter == 0)
        return false;
      for (int32_t k = 0; k < 30; ++k)
        if (h.Trail[k] != 0)
          return true;
      return false;
    };
    for (int32_t i = 0; i < std::min<int32_t>(f.PlayerCount, 250); ++i)
      if (shows(f.Players[i]))
        return true;
    for (int32_t i = 0; i < std::min<int32_t>(f.NpcCount, 250); ++i)
      if (shows(f.Npcs[i]))
        return true;
    return false;
  });
  // A message box standing open (a refusal, a lost connection).
  // (It holds the modal state while it shows.)
  AddInputScriptState("box", [] {
    return zu_MessageForm && zu_MenuHandler && zu_MenuHandler->ModalActive &&
           zu_MenuHandler->ModalForm == zu_MessageForm;
  });
  AddInputScriptState("countdown", [] { return RO_Fight && RO_Fight->CountdownRunning != 0; });
  AddInputScriptState("map", [] {
    return zu_StageCtrl && zu_StageCtrl->currentStage == 3 && !RO_Fight && zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 &&
           !zu_SceneCtrl->WaitingReady && zu_SceneCtrl->Kind != skDiceTable;
  });
  // "mapclick": a map point in the view of the map showing.
  SetInputScriptMapPoint([](int32_t mapX, int32_t mapY, int32_t &x, int32_t &y) {
    return zu_StageCtrl && zu_StageCtrl->currentStage == 3 && !RO_Fight && zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 &&
           zu_MapCtrl && zu_MapCtrl->ScreenPointOf(mapX, mapY, x, y);
  });
  AddInputScriptState("dice", [] { return QI_DiceHandle != nullptr || QI_MultiDiceHandle != nullptr; });
  AddInputScriptState("quiz", [] { return Hob_NormalForm && Hob_NormalForm->Mode == 1 && Hob_NormalForm->Visible; });
  AddInputScriptState("child", [] { return Rav_ChildManager && Rav_ChildManager->OwnChild; });
  // The NPC dialogue window standing open, and standing open on a question
  // with its answers to pick.
  AddInputScriptState("talk", [] { return zu_TalkForm && zu_TalkForm->Visible; });
  AddInputScriptState("question", [] { return zu_TalkForm && zu_TalkForm->Visible && zu_TalkForm->HasAnswers; });
  // The martial-arts window and the learning window standing open.
  AddInputScriptState("arts", [] { return zu_WugonForm && zu_WugonForm->Visible; });
  AddInputScriptState("learning", [] { return Rav_StudyWugon && Rav_StudyWugon->Visible; });
  // The self-made art's creation window, its light stage and the preview,
  // and the yes/no question standing open.
  AddInputScriptState("wugon", [] { return Rav_MainWugon && Rav_MainWugon->Visible; });
  AddInputScriptState("lightstage", [] { return Rav_LightForm && Rav_LightForm->Visible; });
  AddInputScriptState("preview", [] { return VEX_EditLight != nullptr; });
  AddInputScriptState("yesno", [] { return zu_OKCancelForm && zu_OKCancelForm->Visible; });
  // The attribute window of a merchant's form standing open.
  AddInputScriptState("merchantinfo", [] { return zu_InfoForm2 && zu_InfoForm2->Visible; });
  // The hero battle: both sample heroes stand in the field; the hero shop open.
  AddInputScriptState("heroes", [] { return HeroSeatsInTheField() >= 2; });
  AddInputScriptState("heroshop", [] { return Vex_DotaStore && Vex_DotaStore->Visible; });
  // The own character stands where its walk ended: not stepping, no
  // stretch of a route left to walk.
  AddInputScriptState("arrived", [] {
    return zu_StageCtrl && zu_StageCtrl->currentStage == 3 && zu_ManManager && zu_ManManager->OwnMan &&
           !zu_ManManager->OwnMan->IsWalking() && zu_ManManager->PathWalkState < 1;
  });
  AddScriptWaits();
  AddScriptStates();
  h.freeStageAndQr = [] {
    // A battle still running is freed while the sound it hands the music
    // back to still exists.
    RO_Fight.reset();
    // The self-made art's windows go while the window manager still exists.
    FreeSelfMadeArtWindows();
    zu_StageCtrl.reset();
    QRcodeManager.reset();
  };
  h.keyDown = [](uint16_t key, TShiftState shift) {
    if (zu_StageCtrl)
      zu_StageCtrl->KeyDown(key, shift);
  };
  h.keyUp = [](uint16_t key, TShiftState shift) {
    if (zu_StageCtrl)
      zu_StageCtrl->KeyUp(key, shift);
  };
  h.keyPress = [](char c) {
    if (zu_StageCtrl)
      zu_StageCtrl->KeyPress(static_cast<uint8_t>(c));
  };
  h.mouseDown = [](int button, TShiftState shift, int x, int y) {
    if (zu_StageCtrl)
      zu_StageCtrl->MouseDown(button, shift, x, y);
  };
  h.mouseUp = [](int button, TShiftState shift, int x, int y) {
    if (zu_StageCtrl)
      zu_StageCtrl->MouseUp(button, shift, x, y);
  };
  h.mouseMove = [](TShiftState shift, int x, int y) {
    if (zu_StageCtrl)
      zu_StageCtrl->MouseMove(shift, x, y);
  };
  h.pressWaitsForFrame = WorldPressWaitsForFrame;
  h.dblClick = [](TShiftState, int, int) {
    if (zu_StageCtrl)
      zu_StageCtrl->DblClick();
  };
  BindFrameRestHooks();
}

// ---- the input entries ----

void Tzu_StageCtrl::KeyDown(uint16_t &key, uint16_t shift) {
  if (currentStage == stNews) {
    LeaveStage();
    return;
  }
  if (zu_MenuHandler)
    zu_MenuHandler->KeyDown(key, shift);
}

void Tzu_StageCtrl::KeyUp(uint16_t &key, uint16_t shift) {
  if (zu_MenuHandler)
    zu_MenuHandler->KeyUp(key, shift);
}

void Tzu_StageCtrl::KeyPress(uint8_t c) {
  if (zu_MenuHandler)
    zu_MenuHandler->KeyPress(c);
}

void Tzu_StageCtrl::MouseDown(int32_t button, uint16_t shift, int32_t x, int32_t y) {
  if (currentStage == stNews) {
    LeaveStage();
    return;
  }
  if (zu_MenuHandler)
    zu_MenuHandler->MouseDown(button, shift, x, y);
}

void Tzu_StageCtrl::MouseUp(int32_t button, uint16_t shift, int32_t x, int32_t y) {
  if (zu_MenuHandler)
    zu_MenuHandler->MouseUp(button, shift, x, y);
}

void Tzu_StageCtrl::MouseMove(uint16_t shift, int32_t x, int32_t y) {
  if (zu_MenuHandler)
    zu_MenuHandler->MouseMove(shift, x, y);
}

void Tzu_StageCtrl::DblClick() {
  if (zu_MenuHandler)
    zu_MenuHandler->DblClick();
}

} // namespace zu
