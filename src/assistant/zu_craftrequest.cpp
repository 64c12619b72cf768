/*
 * Forwards a recipe record to the message sender, with zeros for the other arguments.
 */
#include "assistant/zu_craftrequest.h"

#include "net/requests/zu_msgsender.h"

namespace zu {

void SendCraftRequest(int32_t record) {
  if (record < 1 || record > 17000 || !zu_MsgSender)
    return;
  zu_MsgSender->SendCraft(record, 0, 0, 0);
}

} // namespace zu
