// The nickname change (指令, 系统, 更改外号), for every account: the request
// (19, the new nickname as typed) is answered as the server answers it, with
// the nickname message (21: the own role id, then the nickname), which the
// client shows in the system line and keeps as the own nickname. The
// transcript notes the nickname in hex, as the client sent it.
#include <string>

#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

// The longest nickname a role record holds.
constexpr std::size_t kNicknameBytes = 16;

bool NicknameAsked(Session &s, Request &r) {
  const std::string nickname = r.bytes.substr(1, kNicknameBytes);
  s.Log("nickname " + UpperHex(nickname));
  if (nickname.empty())
    return true;
  s.Send(21, LeI32(s.roleId) + nickname);
  return true;
}

} // namespace

DEVGATE_FEATURE(Nickname) { OnRequest(19, NicknameAsked); }

} // namespace devgate
