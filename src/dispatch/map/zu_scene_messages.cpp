// The scene's own server messages: the game clock (51) and scene ready (49),
// which completes a pending scene change and resumes the saved activity.
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "gui/manager/tzu_cursor.h"
#include "net/net_hooks.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "net/zu_payload.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "world/npcs/zu_hunter.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

void TStageHandlers::OnGameClock(const std::string &p) {
  const int32_t clock = PayloadI32(p, 0);
  const int32_t quarters = PayloadI32(p, 4);
  if (zu_SceneCtrl)
    zu_SceneCtrl->SetGameTimeExact(clock);
  if (quarters < 0)
    throw ERangeError("playing time " + std::to_string(quarters));
  roleTimeQuarters = quarters;
  // Every hunter on the map comes back to rest.
  if (zu_HunterManager)
    zu_HunterManager->ResetAll();
}

// The transfer key (int32) and the new server's address (a short text of at
// most 15 characters) are read whole before anything changes: a short
// announcement leaves the client on its server. Closing the first socket
// raises the disconnect that, with the key stored, becomes the transfer; the
// frame then logs in again on the second socket at this address.
void TStageHandlers::OnServerTransfer(const std::string &p) {
  const int32_t key = PayloadI32(p, 1);
  const std::string address = PayloadBytes(p, 6, PayloadU8(p, 5)).substr(0, 15);
  if (NetHooks().storeTransferKey)
    NetHooks().storeTransferKey(key);
  gatewayAddress = address;
  transferInProgress = true;
  if (!zu_Commute)
    return;
  zu_Commute->transferPending = false;
  if (zu_Commute->gameSocket1 && zu_Commute->gameSocket1->Active())
    zu_Commute->gameSocket1->Close();
}

void TStageHandlers::OnSceneReady(const std::string &) {
  if (zu_Commute && zu_Commute->useSecondSocket) {
    zu_Commute->transferBlocked = true;
    transferInProgress = false;
  }
  if (!zu_SceneCtrl || zu_SceneCtrl->WaitingReady == 0)
    return;
  zu_SceneCtrl->WaitingReady = 0;
  if (zu_Cursor && zu_Cursor->Shape == 11)
    zu_Cursor->SetShape(0);
  if (zu_MsgSender)
    zu_MsgSender->SendDialogStateSub5(1);
  if (groupRefreshPending) {
    if (zu_GroupManager)
      zu_GroupManager->RebuildFromParties();
    groupRefreshPending = false;
  }
  if (zu_Role) {
    // A work step under way does not outlive the scene it was started in.
    zu_Role->WorkPhase = 0;
    // The walked distance towards the next encounter test: nothing is carried
    // over after a refused encounter, at most 750 otherwise.
    if (zu_Role->EncounterMissed == 1)
      zu_Role->EncounterDistance = 0;
    else if (zu_Role->EncounterMissed == 0 && zu_Role->EncounterDistance > 750)
      zu_Role->EncounterDistance = 750;
    // The tournament and school equipment rules of the new scene.
    zu_Role->ApplySceneEquipmentRules();
  }
  if (zu_MsgSender) {
    zu_MsgSender->ResetWalkMemory();
    zu_MsgSender->SendSceneReady();
  }
  // A team member who does not lead tells where it stands.
  if (const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
      own && own->Team && own->IsTeamLeader == 0 && zu_MsgSender) {
    zu_MsgSender->SendRequest18(3);
    zu_MsgSender->SendStandPosition(own->GetX(), own->GetY(), own->Facing);
  }
  // What the last connection left unfinished goes on.
  ResumeSavedActivity();
}

void RegisterSceneMessageHandlers(TMessageTable &table) {
  table.Register(49, "OnSceneReady", &TStageHandlers::OnSceneReady);
  // The server's answer to an event confirmation goes to the event pack.
  table.Register(125, "OnEventConfirmed", [](TStageHandlers &, uint8_t, const std::string &p) {
    if (Dul_Event)
      Dul_Event->OnConfirmAnswer(p);
  });
  table.Register(51, "OnGameClock", &TStageHandlers::OnGameClock);
}

} // namespace zu
