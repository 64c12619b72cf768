// Chat: every line the client says comes back as the server's chat message.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

bool Echo(Session &s, Request &req) {
  std::string payload;
  std::string rest = req.bytes.substr(1);
  uint8_t channel = 7;
  if (req.id == 2 && !rest.empty()) {
    channel = static_cast<uint8_t>(rest[0]);
    rest.erase(0, 1);
  } else if (req.id == 3 && rest.size() >= 4) {
    channel = 3;
    rest.erase(0, 4);
  }
  if (channel == 255)
    return true; // the remote-address report
  payload += static_cast<char>(channel);
  zu::PutI32LE(payload, s.roleId);
  payload += rest; // the links block and the text as sent
  s.Send(4, payload);
  return true;
}

} // namespace

DEVGATE_FEATURE(Chat) {
  for (int id : {2, 3, 4})
    OnRequest(id, Echo);
}

} // namespace devgate
