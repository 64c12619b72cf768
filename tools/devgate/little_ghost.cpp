// The little ghost and the small notices, for the accounts whose name
// starts with "ghost": after the world entry the ghost's values and name,
// a guest chat line, a heart's timed effect and a token's time left arrive,
// and the bag gets the ghost's bowl, its food and a disguise card (the
// player's ways to its window, its feeding and the disguise list);
// the ghost's name, feeding and discarding are answered, and a disguise
// choice and an organisation-merge answer are logged (never the password).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

bool GhostAccount(const Session &s) { return Starts(s, "ghost"); }

constexpr uint16_t kGhostBowl = 45030, kGhostFood = 46011, kDisguiseCard = 58013;

std::string GhostValue(uint8_t kind, int32_t value, int bytes) {
  std::string p{'\x32', static_cast<char>(kind)};
  if (bytes == 1)
    p += static_cast<char>(value);
  else if (bytes == 2)
    zu::PutU16LE(p, static_cast<uint16_t>(value));
  else
    zu::PutI32LE(p, value);
  return p;
}

void SendGhost(Session &s, const std::string &name, uint8_t hunger) {
  s.Send(183, GhostValue(1, 150, 2));
  s.Send(183, GhostValue(6, 1000, 4));
  s.Send(183, GhostValue(2, 800, 4));
  s.Send(183, GhostValue(5, 30, 4));
  s.Send(183, GhostValue(4, 2, 1));
  s.Send(183, GhostValue(3, hunger, 1));
  s.Send(183, "\x33" + name);
}

void OnGhostArrival(Session &s) {
  if (!GhostAccount(s))
    return;
  SendGhost(s, "阿鬼", 18);
  std::string guest(1, '\0');
  zu::PutI32LE(guest, 0);
  guest += "欢迎来到小镇";
  s.Send(199, guest);
  s.Send(188, std::string{'\x5F', '\x02', '\x01'});
  std::string token{'\x63', '\x01'};
  zu::PutU16LE(token, 125);
  s.Send(188, token);
  std::string items(9, '\0');
  for (const uint16_t id : {kGhostBowl, kGhostFood, kDisguiseCard})
    items += U16(id) + U16(0) + U8(0);
  s.Send(36, items);
}

bool GhostRequest(Session &s, Request &r) {
  if (!GhostAccount(s))
    return false;
  switch (r.sub) {
  case 40:
  case 42:
    s.Log("ghost named " + r.bytes.substr(2));
    s.Send(183, "\x33" + r.bytes.substr(2));
    return true;
  case 41:
    s.Log("ghost discarded");
    return true;
  case 43:
    if (r.bytes.size() < 7)
      return false;
    s.Log("ghost fed " + std::to_string(zu::GetU16LE(r.bytes.data() + 2)));
    s.Send(183, GhostValue(3, 24, 1));
    return true;
  default:
    return false;
  }
}

bool DisguiseRequest(Session &s, Request &r) {
  if (!GhostAccount(s) || r.sub != 150 || r.bytes.size() < 5)
    return false;
  s.Log("disguise kind " + std::to_string(Byte(r, 2)) + " entry " + std::to_string(Byte(r, 3)));
  return true;
}

bool MergeRequest(Session &s, Request &r) {
  if (!GhostAccount(s) || (r.sub != 5 && r.sub != 6))
    return false;
  s.Log(r.sub == 5 ? "merge accepted with a password" : "merge refused");
  return true;
}

} // namespace

DEVGATE_FEATURE(LittleGhost) {
  OnFirstSceneReady(OnGhostArrival);
  OnRequest(151, GhostRequest);
  OnRequest(152, DisguiseRequest);
  OnRequest(79, MergeRequest);
}

} // namespace devgate
