// The two answers the server checks the client by. Their values are
// deployment settings (NetSettings), read at start-up; they are laid out
// here and nowhere else, and never logged.
#include "net/net_settings.h"
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

void Tzu_MsgSender::SendChallengeAnswer() { Request(37).u32(NetSettings.challengeAnswer).queue(); }

void Tzu_MsgSender::SendClientCode() {
  std::string code = NetSettings.clientCode.substr(0, 7);
  code.resize(7, '\0');
  Request(61).code(7).raw(code).u16(0).u16(0).u8(0).u8(0).queue();
}

void Tzu_MsgSender::SendConfessionAnswer(int32_t answer, int64_t roleId) {
  Request(49, {179, 2}).u8(answer).u32(roleId).queue();
}

} // namespace zu
