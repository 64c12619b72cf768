// Challenges to a duel (message 50, sub-codes 0 to 11; the event replies
// from 12 up have their own handler) and the contest sign-up's result
// (message 169, sub-codes 1 and 2; the activity family registers 169), and
// the freeing of the windows the notice messages open.
#include <cstdint>
#include <string>

#include "battle/tro.h"
#include "data/session/window_switches.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/subcodes/zu_stage_sub_message.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/lottery/trav_festivalgames.h"
#include "features/social/trav_orgwindows.h"
#include "features/social/tzu_joinraceform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/tqi_gmform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

namespace {

constexpr std::size_t kRaceFieldBytes = 10;

// The challenger's id: bytes 1-4, or as many of them as the payload holds
// (the field reader gives a short value for a short field).
int32_t ChallengerId(const std::string &p) {
  if (p.size() < 3)
    return 0;
  uint32_t id = 0;
  for (std::size_t i = 1; i <= 4 && i < p.size(); ++i)
    id |= static_cast<uint32_t>(static_cast<uint8_t>(p[i])) << (8 * (i - 1));
  return static_cast<int32_t>(id);
}

bool OwnFreeToAct() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own && own->IsFreeToAct();
}

} // namespace

void TStageHandlers::OnChallenge(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  if (sub >= 12) {
    HandleEventReplyMessage(p);
    return;
  }
  if ((sub >= 3 && RO_Fight) || sub == 10 || sub == 11) {
    HandleStageSubMessage(*this, p);
    return;
  }
  const int32_t challenger = ChallengerId(p);
  const Tzu_Player *player = zu_PlayerManager ? zu_PlayerManager->FindPlayer(challenger) : nullptr;
  if (!player || (sub != 0 && sub != 2) || !OwnFreeToAct() || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(challenger, player->GetName() + "想向你挑战，接战否？", [](bool ok, int32_t tag) {
    if (zu_CommandForm)
      zu_CommandForm->AnswerRequest49(ok, tag);
  });
}

void HandleStageSubMessage(TStageHandlers &ctrl, const std::string &p) {
  (void)ctrl;
  switch (PayloadU8(p, 0)) {
  case 11:
    // The quick server variant: NPCs teach with a delay, the furnace works
    // quickly, and it is server kind 1 (a new role gets 12 points).
    if (GameWindowSwitches) {
      GameWindowSwitches->serverVariantSwitch = 1;
      SetServerKindFlag(1);
    }
    return;
  default:
    // Sub-codes 3 to 10 come here during a field battle (10 at any time),
    // but what they carry and change is not known; they are dropped.
    return;
  }
}

void TStageHandlers::OnContestSignUp(const std::string &p) {
  switch (PayloadU8(p, 0)) {
  case 1: {
    // The account and password are handed to the window only: the message
    // is marked secret for the dispatcher's logs, and nothing keeps them.
    std::string account = PayloadBytes(p, 1, kRaceFieldBytes);
    std::string password = PayloadBytes(p, 1 + kRaceFieldBytes, kRaceFieldBytes);
    if (!zu_JoinRaceForm) {
      zu_JoinRaceForm = new Tzu_JoinRaceForm();
      if (zu_MenuHandler)
        zu_MenuHandler->RegisterForm(zu_JoinRaceForm);
    }
    zu_JoinRaceForm->ShowAccount(account, password);
    WipeText(account);
    WipeText(password);
    break;
  }
  case 2:
    StageMessageBox("报名失败！");
    break;
  default:
    break;
  }
}

void TStageHandlers::FreeNoticeWindows() {
  formkit::FreeGlobalsNow(zu_JoinRaceForm, QI_ShowAtrForm);
  FreeOrgHeadquartersWindows();
  formkit::FreeGlobalsNow(Rav_StitchQA);
  TRav_GuessLightHandler::FreeAll();
}

void RegisterChallengeHandlers(TMessageTable &table) {
  table.Register(50, "OnChallenge", &TStageHandlers::OnChallenge);
}

} // namespace zu
