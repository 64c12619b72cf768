#include "features/growth/trav_mainwugon.h"

#include "net/zu_msgsender.h"

namespace zu {

std::unique_ptr<TRav_MainWugon> Rav_MainWugon;

void TRav_MainWugon::AskPartner(bool ok, int32_t) {
  if (!ok) {
    if (zu_MsgSender)
      zu_MsgSender->SendWugonCommand(10, std::string());
    return;
  }
  PartnerPickPending = 1;
}

void CloseMainWugon(bool cancel) {
  if (!Rav_MainWugon)
    return;
  const TRav_MainWugon &w = *Rav_MainWugon;
  const bool ownChallenge = w.Mode == 3 || (w.Mode == 4 && w.Variant == 1);
  if (cancel && ownChallenge && w.FightStep == 0 && zu_MsgSender)
    zu_MsgSender->SendWugonCommand(10, std::string());
  Rav_MainWugon.reset();
}

} // namespace zu
