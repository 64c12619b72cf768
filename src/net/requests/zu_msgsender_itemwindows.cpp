// Requests of the item windows: the offline self-study choice and the inner
// elixir's commands.
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

void Tzu_MsgSender::SendOfflineStudyArt(uint16_t artId) { Request(49, {168}).u16(artId).queue(); }

void Tzu_MsgSender::SendElixirCommand(uint8_t command) { Request(49, {175, command}).queue(); }

void Tzu_MsgSender::SendElixirCommand(uint8_t command, uint16_t value) {
  Request(49, {175, command}).u16(value).queue();
}

} // namespace zu
