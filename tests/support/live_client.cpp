#include "support/live_client.h"

#include <algorithm>
#include <memory>

#include "base/clock.h"
#include "base/clock_sources.h"
#include "base/pascal_random.h"
#include "battle/tro.h"
#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "platform/files.h"
#include "platform/socket.h"
#include "platform/stepped_clock.h"
#include "platform/system.h"
#include "shell/login/zu_loginform.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/gui_singletons.h"
#include "shell/startup/launcher.h"
#include "shell/startup/tform1.h"

namespace zu::test {

void LiveClient::StartClient(int port, int clockPort) {
  Launcher = TLauncherValues{};
  Launcher.gwsIp = "127.1.0.1";
  Launcher.gwsPort = port;
  // The client folder of an earlier test in this process is forgotten, and
  // the item and NPC tables are read from this one as the start-up reads
  // them: the bags, the worn pieces and the map's people look their items up.
  SetClientFolder("");
  LoadItemAndNpcTables();
  Form1 = std::make_unique<TForm1>();
  CreateGuiSingletons();
  start_ = std::chrono::steady_clock::now();
  zu_NowTime = 1000000;
  stepped_ = false;
  if (clockPort != 0) {
    stepped_ = StartSteppedClock("127.1.0.1:" + std::to_string(clockPort), zu_NowTime);
    RandSeed = 1;
  }
  CreateStageController();
  BindTransferHooks(GameWindowHooks);
  zu_StageCtrl->closeGameWindow = [] {};
  started_ = true;
}

void LiveClient::StopClient() {
  if (!started_)
    return;
  started_ = false;
  // As the program frees them: a battle still running goes before the
  // stage, while what it ends (its art show, its music) still exists; left
  // to the exit, it would end an art show already freed by then.
  RO_Fight.reset();
  zu_StageCtrl.reset();
  // The objects placed on the map (campfires, sand castles, stalls) go with
  // the map; the program leaves them to its exit, and the next client of
  // this process would find the last one's on its own spot.
  FreeItemNpcManager();
  if (stepped_)
    StopSteppedClock();
  stepped_ = false;
  FreeGuiSingletons();
  Form1.reset();
  zu_ItemTable.reset();
  zu_NpcTable.reset();
  std::fill(zu_NpcIdIndex.begin(), zu_NpcIdIndex.end(), 0);
  Launcher = TLauncherValues{};
  SetClientFolder("");
}

void LiveClient::Frame() {
  if (stepped_) {
    AdvanceManualTickCount(20);
    zu_NowTime = GetTickCount();
    SyncSteppedClock(zu_NowTime);
    TClientSocket::PollAll();
    // The game window's frame logs in again after a transfer before the
    // stage's step.
    if (Form1)
      Form1->TransferRelogin();
    zu_StageCtrl->Step();
    return;
  }
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
  zu_NowTime = 1000000 + static_cast<uint32_t>(elapsed.count());
  TClientSocket::PollAll();
  if (Form1)
    Form1->TransferRelogin();
  zu_StageCtrl->Step();
}

bool LiveClient::LogIn(const std::string &account, const std::string &password) {
  uint16_t key = 13;
  zu_StageCtrl->KeyDown(key, 0); // any key leaves the news picture
  if (zu_StageCtrl->currentStage != stLogin || !zu_LoginForm)
    return false;
  zu_LoginForm->SetCredentials(account, password);
  zu_LoginForm->OkClick();
  return true;
}

bool LiveClient::InWorld() { return zu_StageCtrl->currentStage == stWorld; }

void LiveClient::Say(int32_t channel, const std::string &text) {
  Tzu_ControlForm &bar = *zu_ControlForm;
  bar.ChannelButton->SetChannel(channel);
  bar.ChatEditor->SetText(text);
  bar.LastSendTime = zu_NowTime - 2000;
  uint16_t enter = 13;
  bar.ChatEditor->KeyDown(enter, 0);
}

bool LiveClient::SystemLineQueued(const std::string &text) {
  return zu_NoteForm && std::any_of(zu_NoteForm->SystemQueue.begin(), zu_NoteForm->SystemQueue.end(),
                                    [&](const SystemLineEntry &e) { return e.text == text; });
}

} // namespace zu::test
