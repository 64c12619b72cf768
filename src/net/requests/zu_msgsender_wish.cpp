/*
 * Queues request 132 with three one-byte numbers, in the order given.
 */
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

void Tzu_MsgSender::SendWishNumbers(uint8_t first, uint8_t second, uint8_t third) {
  msgreq::Request(132).u8(first).u8(second).u8(third).queue();
}

} // namespace zu
