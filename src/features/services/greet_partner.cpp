/*
 * Sends greeting 27 to the role's spouse id: the own character plays the emote at once, then the
 * server gets the same action with the ids of the characters nearby. Without an own character or
 * role nothing happens.
 */
#include "features/services/greet_partner.h"

#include <vector>

#include "hud/commands/zu_commandform.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

void GreetPartnerNearby() {
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (!own || !zu_Role)
    return;
  constexpr int32_t kGreeting = 27;
  const int32_t partner = zu_Role->SpouseId;
  own->PlayEmote(kGreeting, partner);
  uint8_t count = 0;
  std::vector<int32_t> nearby;
  zu_ManManager->ListNearbyIds(count, nearby, 250);
  nearby.resize(count);
  if (zu_MsgSender)
    zu_MsgSender->SendCharacterAction(partner, kGreeting, std::vector<int64_t>(nearby.begin(), nearby.end()));
  if (zu_CommandForm)
    zu_CommandForm->partnerGreeted = 1;
}

} // namespace zu
