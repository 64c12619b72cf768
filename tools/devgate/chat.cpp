// Chat: the lines the client says. The client shows its own line at once;
// the server passes it on only to the other players (the nearby request
// names them), and this gateway has none, so nothing comes back. The
// transcript notes each line's channel and text, read in the request's own
// layout: world and the other public channels a channel byte, a whisper the
// target's id, a nearby line a count and that many ids, a friends' line
// the sub-code 255 before its count and ids; then the item links
// (a count and five bytes each) and the text.
#include <string>

#include "base/le.h"
#include "base/pstring.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

bool Said(Session &s, Request &req) {
  std::string rest = req.bytes.substr(1);
  int channel = 7;
  std::size_t skip = 0;
  if (req.id == 2 && !rest.empty()) {
    channel = static_cast<uint8_t>(rest[0]);
    skip = 1;
  } else if (req.id == 3) {
    channel = 3;
    skip = 4;
  } else if (req.id == 4 && rest.size() >= 2 && static_cast<uint8_t>(rest[0]) == 255) {
    // The friends' channel: sub-code 255, then a count and that many ids.
    channel = 12;
    skip = 2 + 4u * static_cast<uint8_t>(rest[1]);
  } else if (req.id == 4 && !rest.empty()) {
    skip = 1 + 4u * static_cast<uint8_t>(rest[0]);
  }
  if (channel == 255)
    return true; // the remote-address report
  if (skip >= rest.size())
    return true;
  rest.erase(0, skip);
  const std::size_t links = 1 + 5u * static_cast<uint8_t>(rest[0]);
  if (links > rest.size())
    return true;
  s.Log("chat on channel " + zu::IntToStr(channel) + ": " + rest.substr(links));
  // The line goes on to the features that listen for what is said (the
  // quiz takes its answers from the chat).
  return false;
}

} // namespace

DEVGATE_FEATURE(Chat) {
  for (int id : {2, 3, 4})
    OnRequest(id, Said);
}

} // namespace devgate
