// The stage controller's creation, the stage machine and the per-frame step.
#include "shell/stage/zu_stage.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "assistant/tform3.h"
#include "base/clock.h"
#include "base/pascal_random.h"
#include "data/settings/zu_gameset.h"
#include "data/tfilelog.h"
#include "data/zu_effect.h"
#include "data/zu_sound.h"
#include "dispatch/zu_dispatch.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "platform/screen_rest.h"
#include "platform/surface.h"
#include "res/startup_pictures.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_file.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_partymanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tzu_StageCtrl> zu_StageCtrl;

namespace {

// Runs one step of a stage change; an exception there is dropped and the
// change still completes. What was dropped goes to the error log, every
// time (stage changes are few): a stage left half set up (a town without its
// people) must say why.
template <typename F> void Guarded(F &&f) {
  try {
    f();
  } catch (const std::exception &e) {
    WriteErrorLog(std::string("a stage change was cut short: ") + e.what());
  } catch (...) {
  }
}

} // namespace

Tzu_StageCtrl::Tzu_StageCtrl() {
  zu_Commute = std::make_unique<Tzu_Commute>();
  // The timed-effect conditions read the playing time the game clock
  // message reports.
  TEffectManager::OnlineTimeSource = [] { return zu_StageCtrl ? zu_StageCtrl->roleTimeQuarters : 0; };
  serverBrokenMode = false;
  keepWindowOnReconnect = false;
  transferInProgress = false;
  nextStage = stNews;
  remembered.Clear();
  Guarded([this] { EnterStage(); });
  questFlags.fill(0);
  itemList.fill(0);
  itemListCount = 0;
}

Tzu_StageCtrl::~Tzu_StageCtrl() {
  // What the current stage created goes with the controller (the quit stage
  // has nothing of its own and would only close the window again).
  if (currentStage != stQuit) {
    const uint8_t stage = currentStage;
    Guarded([&] { RunStageExit(stage); });
  }
  zu_Commute.reset();
  background.reset();
}

void Tzu_StageCtrl::EnterStage() {
  currentStage = nextStage;
  if (zu_MenuHandler)
    zu_MenuHandler->Hover = nullptr;
  RunStageEntry();
}

void Tzu_StageCtrl::RunStageEntry() {
  switch (currentStage) {
  case stNews:
    nextStage = stLogin;
    LoadNewsPicture();
    break;
  case stLogin:
    nextStage = stRoleCreation;
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    EnterLoginScreen();
    break;
  case stRoleCreation:
    nextStage = stWorld;
    EnterRoleCreation();
    break;
  case stWorld:
    EnterWorldStage();
    break;
  default:
    break;
  }
}

void Tzu_StageCtrl::EnterWorldStage() {
  // The world draws its scene, never the login background: a background the
  // login kept is a full screen of memory that nothing shows any more (a
  // return to the login screen reads it again).
  background.reset();
  worldEntryTime = zu_NowTime;
  addressReportDue = zu_NowTime + 100000 + static_cast<uint32_t>(Random(100000));
  worldSessionStart = zu_NowTime;
  // After a transfer the new server's world data enters the world again:
  // leaving the world freed the request builder, which only the login
  // stage makes, and the second server's requests need one.
  if (!zu_MsgSender)
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  CreateItemIcons();
  nextStage = stQuit;
  CreateWorldWindows();
  try {
    LoadDeferredSharedPictures();
  } catch (const std::exception &e) {
    // Drawn without them, the world still plays.
    WriteErrorLog(std::string("shared pictures not loaded: ") + e.what());
  }
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_SceneCtrl->CreateWorld();
  if (zu_GameSet) {
    zu_GameSet->SetRole(DataRoot, ownRoleId, ownRoleId);
    zu_GameSet->Load(zu_GameSet->SettingsFileName());
  }
  if (!(zu_Commute && zu_Commute->useSecondSocket))
    ProbeServerIni();
}

void Tzu_StageCtrl::RunStageExit(uint8_t stage) {
  switch (stage) {
  case stNews:
    FreeNewsPictures();
    break;
  case stLogin:
    FreeLoginWindows();
    break;
  case stRoleCreation:
    FreeRoleCreation();
    break;
  case stWorld:
    if (zu_SceneCtrl)
      StopMusic(MusicNameOfKind(zu_SceneCtrl->GetMusicKind()));
    if (soundForm)
      soundForm->StopMusicStream();
    Guarded([this] { FreeWorldWindows(); });
    if (zu_SceneCtrl)
      Guarded([] { zu_SceneCtrl->FreeWorld(); });
    zu_SceneCtrl.reset();
    zu_MsgSender.reset();
    zu_DXSurItemDB.reset();
    break;
  case stQuit:
    gameWindowClosing = true;
    if (closeGameWindow)
      closeGameWindow();
    break;
  default:
    break;
  }
}

void Tzu_StageCtrl::LeaveStage() {
  const uint8_t leaving = currentStage;
  Guarded([&] { RunStageExit(leaving); });
  stepRan = false;
  Guarded([this] { EnterStage(); });
}

void Tzu_StageCtrl::Step() {
  stepRan = true;

  if (playCounterRunning) {
    if (zu_NowTime < playCounterMark) {
      playCounterMark = zu_NowTime;
    } else {
      uint32_t d = zu_NowTime - playCounterMark;
      if (d >= 5000) {
        // The server may start the counter anywhere in its range; it stops
        // at the top rather than wrap into a negative play time.
        playCounter = static_cast<int32_t>(
            std::min<int64_t>(int64_t{playCounter} + d / 5000, std::numeric_limits<int32_t>::max()));
        playCounterMark = zu_NowTime - d % 5000;
      }
    }
  }

  DrainReceived();

  if (zu_Commute) {
    zu_Commute->SendQueued();
    zu_Commute->SendPending();
  }

  if (zu_MenuHandler)
    zu_MenuHandler->ProcessQueues();

  switch (currentStage) {
  case stLogin:
    LoginStageTimeout();
    break;
  case stWorld:
    WorldStageDuties();
    break;
  case stQuit:
    LeaveStage();
    break;
  default:
    break;
  }
}

void Tzu_StageCtrl::DrainReceived() {
  if (!zu_Commute)
    return;
  uint8_t id = 0;
  std::string payload;
  // A handler may change the stage or even drop the connection: the queue is
  // looked up afresh for every message.
  while (zu_Commute && zu_Commute->TakeReceived(id, payload)) {
    MarkScreenChanged();
    // A message that cannot be read in answer to the login request ends the
    // wait for it as a refusal does (the login reply's own handler says so
    // itself).
    const bool awaited = currentStage == stLogin && loginAnswerAwaited && id != 1;
    if (!GuardedDispatch(MessageTable(), *this, id, payload, previousMessageId) && awaited)
      LoginReplyUnreadable(id);
    previousMessageId = id;
  }
}

void Tzu_StageCtrl::WorldStageDuties() {
  HourlyNotices();
  if (!addressReported && static_cast<int32_t>(zu_NowTime - addressReportDue) > 0) {
    addressReported = true;
    if (zu_MsgSender)
      zu_MsgSender->SendRemoteAddress();
  }
  if (walkPending && TicksBetween(walkLastSent, zu_NowTime) > 600)
    SendWalkLeg(walkEndX, walkEndY);
  if (soundForm)
    soundForm->UpdateMusic();
  if (zu_SceneCtrl)
    zu_SceneCtrl->Update();
  if (Form3)
    Form3->Tick();
}

void Tzu_StageCtrl::RequestWalk(int32_t x, int32_t y) {
  if (TicksBetween(walkLastSent, zu_NowTime) <= 600) {
    // A second walk inside the window continues from the target of the one
    // still waiting: that target is where the next leg starts, and the
    // requests leave as one leg from it to the newest target.
    if (walkPending && walkStartX < 0) {
      walkStartX = walkEndX;
      walkStartY = walkEndY;
    }
    walkEndX = x;
    walkEndY = y;
    walkPending = true;
    return;
  }
  SendWalkLeg(x, y);
}

void Tzu_StageCtrl::SendWalkLeg(int32_t toX, int32_t toY) {
  int32_t fromX = walkStartX, fromY = walkStartY;
  if (walkStartX < 0) {
    // Without a remembered leg the walk starts where the own character stands.
    Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
    fromX = own ? own->GetX() : toX;
    fromY = own ? own->GetY() : toY;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendWalk(fromX, fromY, toX, toY);
  walkPending = false;
  walkStartX = -1;
  walkLastSent = zu_NowTime;
}

void Tzu_StageCtrl::ClearPendingWalk() {
  walkPending = false;
  walkStartX = -1;
}

void Tzu_StageCtrl::HourlyNotices() {
  static const char *const kNotices[] = {
      "系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！",
      "系统讯息: 你已经玩了两个钟头的游戏罗！记得让眼睛休息个十分钟吧",
      "系统讯息: 已经玩了三个小时，肚子有点饿，好想吃东西喔.....",
      "系统讯息: 暂停一下，不跟你玩了，盯著电脑已四个小时了",
      "系统讯息: 厉害厉害，已经玩五个小时没休息了，玩游戏不用这么拼吧",
      "系统讯息: 明天再继续玩吧，我好想睡觉喔.....",
  };
  int64_t n = hourlyNotices;
  if (static_cast<int64_t>(TicksBetween(worldEntryTime, zu_NowTime)) > n * 3600000 + 3000000) {
    hourlyNotices = static_cast<int32_t>(n + 1);
    int idx = hourlyNotices > 6 ? 5 : hourlyNotices - 1;
    if (zu_NoteForm)
      zu_NoteForm->AddChatLine(kNotices[idx], 12, -1, 1);
  }
}

} // namespace zu
