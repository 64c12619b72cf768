/*
 * Routes sub-codes of three messages to the windows they concern and tells the caller by the
 * return value whether the code was one of its own. Payloads of messages 50 and 184 still begin
 * with the sub-code, so their fields start at offset 1; for message 169 the activity byte is
 * already gone and fields start at 0. Most cases only forward data, but the war gold and the
 * festival flag are written here directly.
 */
#include "dispatch/events/zu_treasure_messages.h"

#include "dispatch/stage_handlers.h"
#include "features/events/titem_exchange.h"
#include "features/events/trk_king.h"
#include "features/events/tvex_famous.h"
#include "features/events/tvex_wcghistoryform.h"
#include "features/lottery/tfob_laba.h"
#include "features/lottery/trav_treasure.h"
#include "features/lottery/tux_online_laba.h"
#include "features/lottery/tvex_happypoke.h"
#include "hud/commands/zu_commandform.h"
#include "net/zu_payload.h"
#include "world/role/zu_role.h"

namespace zu {

bool HandleTreasureReply50(uint8_t sub, const std::string &p) {
  switch (sub) {
  case 101:
    TVex_HappyPoke::OnBoard(p);
    return true;
  case 102:
    TVex_HappyPoke::OnCounters(p);
    return true;
  case 103:
    TVex_HappyPoke::OnResult(p);
    return true;
  case 104:
    TVex_HappyPoke::OnLeave();
    return true;
  case 112:
    // This window gets the bytes after the sub-code, whereas the poke board calls above take the
    // payload with the sub-code still in front.
    TUX_Online_Laba::OnPrizes(PayloadRest(p, 1));
    return true;
  case 113:
    TUX_Online_Laba::OnResult(PayloadU8(p, 1), PayloadU16(p, 2), PayloadU8(p, 4));
    return true;
  case 39:
    // The own war gold; a purchase waiting for it is confirmed.
    if (zu_Role)
      zu_Role->WarGold = PayloadU16(p, 1);
    // Must stay after the assignment, so that the role already holds the new amount when the
    // waiting purchase goes on.
    FamousWarGoldCharged();
    return true;
  case 122:
    // The answer to one item-exchange request: its result 0..2.
    TItem_Exchange::OnAnswer(PayloadU8(p, 1));
    return true;
  case 59:
    TVex_WCGHistoryForm::OnRanking(p);
    return true;
  case 68:
    TVex_WCGHistoryForm::OnRecords(p);
    return true;
  case 116:
    TFOB_Laba::OnPrize(PayloadU8(p, 1), PayloadU16(p, 2), PayloadU8(p, 4));
    return true;
  case 119:
    TFOB_Laba::OnRaised();
    return true;
  case 120:
    TFOB_KeyKing::OnRanking(PayloadRest(p, 1));
    return true;
  default:
    return false;
  }
}

bool HandleChampionMessage169(TStageHandlers &, uint8_t activity, const std::string &rest) {
  switch (activity) {
  case 170:
    TRK_KingForm::OnTeams(rest);
    return true;
  case 171:
    TRK_KingForm::OnTeam(rest);
    return true;
  case 172:
    TRK_KingForm::OnTeamEmptied(rest);
    return true;
  case 175:
    TRK_KingBox::OnPrizes(rest);
    return true;
  case 176:
    TRK_KingBox::CloseAndFree();
    return true;
  case 180:
    // The festival starts (1) or ends (2).
    if (zu_CommandForm) {
      // A value other than 1 or 2 leaves the flag as it was, yet the message still counts as
      // handled.
      const uint8_t v = PayloadU8(rest, 0);
      if (v == 1)
        zu_CommandForm->FestivalFlag = 1;
      else if (v == 2)
        zu_CommandForm->FestivalFlag = 0;
    }
    return true;
  default:
    return false;
  }
}

bool HandleTreasureMessage184(uint8_t sub, const std::string &p) {
  if (sub != 11)
    return false;
  TRav_Treasure::Open(PayloadRest(p, 1), 0);
  return true;
}

} // namespace zu
