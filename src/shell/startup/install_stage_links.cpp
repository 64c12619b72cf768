/*
 * Lets the layers under the stage send chat, change scene, hand on events or quit without knowing
 * the controller's class. InstallStageLinks fills the record behind StageLinks() with captureless
 * lambdas, plus two slots that stand apart from it. The lambdas look zu_StageCtrl up when they are
 * called, so the links can be installed before a controller exists and follow it when it changes.
 * While there is none, sending hooks do nothing, the name check answers false and the session
 * pointer is null.
 */
#include "shell/startup/install_stage_links.h"

#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_handler_families.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/tform1.h"

namespace zu {

namespace {

// A channel without a case here leaves the switch and sends nothing, just as a call without a
// controller does. A new TStageChat value therefore needs its own case.
void SendStageChat(TStageChat channel, const std::string &text) {
  if (!zu_StageCtrl)
    return;
  Tzu_StageCtrl &stage = *zu_StageCtrl;
  switch (channel) {
  case TStageChat::World:
    stage.SendWorldChat(text);
    break;
  case TStageChat::Broadcast:
    stage.SendBroadcastChat(text);
    break;
  case TStageChat::School:
    stage.SendSchoolChat(text);
    break;
  case TStageChat::Org:
    stage.SendOrgChat(text);
    break;
  case TStageChat::Team:
    stage.SendTeamChat(text);
    break;
  case TStageChat::Couple:
    stage.SendCoupleChat(text);
    break;
  case TStageChat::Wish:
    stage.SendWishChat(text);
    break;
  case TStageChat::Guest:
    stage.SendGuestChat(text);
    break;
  }
}

// Runs `f` on the stage controller when there is one.
template <typename F> void OnStage(F &&f) {
  // `f` runs before OnStage returns, which is what lets the hooks below capture their arguments by
  // reference.
  if (zu_StageCtrl)
    f(*zu_StageCtrl);
}

} // namespace

void InstallStageLinks() {
  StageLinkHooks &s = StageLinks();
  s.session = []() -> TStageSession * { return zu_StageCtrl.get(); };
  // The same controller is handed out here as TStageHandlers and one line above as TStageSession.
  // get() only lends the pointer; ownership stays with zu_StageCtrl.
  StageHandlersSource() = []() -> TStageHandlers * { return zu_StageCtrl.get(); };
  LoginResultHandlers() = RegisterLoginResultHandlers;
  s.isAcceptableName = [](const std::string &text) { return zu_StageCtrl && zu_StageCtrl->IsAcceptableName(text); };
  // Either of the first two switches is enough, but it has to equal 1; another non-zero value does
  // not count.
  s.editionShortNames = [] { return Form1 && (Form1->editionSwitches[0] == 1 || Form1->editionSwitches[1] == 1); };
  s.sendChat = SendStageChat;
  s.sendPrivateChat = [](int64_t targetId, const std::string &text) {
    OnStage([&](Tzu_StageCtrl &stage) { stage.SendPrivateChat(targetId, text); });
  };
  s.sendNearbyChat = [](uint8_t count, const std::vector<int32_t> &ids, const std::string &text) {
    OnStage([&](Tzu_StageCtrl &stage) { stage.SendNearbyChatTo(count, ids, text); });
  };
  s.sendChangeScene = [](int32_t scene, int32_t x, int32_t y, int32_t kind) {
    OnStage([&](Tzu_StageCtrl &stage) { stage.SendChangeScene(scene, x, y, kind); });
  };
  s.sendStandPosition = [](int32_t x, int32_t y, int32_t kind) {
    OnStage([&](Tzu_StageCtrl &stage) { stage.SendStandPosition(x, y, kind); });
  };
  s.sendLeaveGame = [] { OnStage([](Tzu_StageCtrl &stage) { stage.SendLeaveGame(); }); };
  s.closeAfterDisconnect = [] { OnStage([](Tzu_StageCtrl &stage) { stage.CloseAfterDisconnect(); }); };
  s.quit = [] { OnStage([](Tzu_StageCtrl &stage) { stage.Quit(); }); };
  s.sceneReadyTimeout = [] { OnStage([](Tzu_StageCtrl &stage) { stage.OnSceneReady(std::string()); }); };
  s.battleStart = [](const std::string &payload) {
    OnStage([&](Tzu_StageCtrl &stage) { stage.OnBattleStart(payload); });
  };
  s.eventReply = [](const std::string &reply) {
    OnStage([&](Tzu_StageCtrl &stage) { stage.HandleEventReplyMessage(reply); });
  };
  s.toggleVehicleInside = [] { OnStage([](Tzu_StageCtrl &stage) { stage.ToggleVehicleInside(); }); };
  s.clearSelfMadeArtState = [] { OnStage([](Tzu_StageCtrl &stage) { stage.ClearSelfMadeWugonState(); }); };
  s.clearPendingWalk = [] { OnStage([](Tzu_StageCtrl &stage) { stage.ClearPendingWalk(); }); };
}

} // namespace zu
