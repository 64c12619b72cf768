// Entering the world: the enter-world message, then what every feature sends
// to a character that has just arrived, then the script's timeline.
#include "devgate/world.h"

#include <algorithm>
#include <cstring>

#include "base/le.h"
#include "devgate/gateway.h"
#include "support/role_builders.h"

namespace devgate {

std::string CharacterRecord(const std::string &name, int32_t scene, int32_t x, int32_t y) {
  std::string r(50, '\0');
  std::size_t n = std::min<std::size_t>(name.size(), 16);
  r[4] = static_cast<char>(n);
  std::memcpy(&r[5], name.data(), n);
  zu::SetU32LE(&r[38], static_cast<uint32_t>(scene));
  zu::SetU32LE(&r[42], static_cast<uint32_t>(x));
  zu::SetU32LE(&r[46], static_cast<uint32_t>(y));
  return r;
}

namespace {

bool EnterWorld(Session &s, Request &) {
  std::string payload;
  zu::PutI32LE(payload, kEnterGameClock);
  // The character record lies between the worn pieces and the role block.
  const std::string items = zu::RoleItemList(zu::SampleRoleItems()) + zu::RoleWornList(zu::SampleRoleWorn());
  zu::RoleLoginTail tail{};
  // The "payer" accounts may pay through both QR channels.
  if (s.account.rfind("payer", 0) == 0)
    tail.featureBits = 6;
  // The "helper" and "battlehelp" accounts may use the auto-play assistant.
  if (s.account.rfind("helper", 0) == 0 || s.account.rfind("battlehelp", 0) == 0)
    tail.assistant = 1;
  // The "shore" accounts start by the lake, west of its north shore, where
  // the view shows the water, its coast and the parts around it.
  const bool shore = s.account.rfind("shore", 0) == 0;
  std::string block = zu::SampleRoleBlock();
  for (const RoleBlockHook &hook : RoleBlockHooks())
    hook(s, block);
  const std::string role = items +
                           CharacterRecord(s.roleName, kSampleTownScene, shore ? kLakeShoreX : kSampleTownX,
                                           shore ? kLakeShoreY : kSampleTownY) +
                           block + zu::RoleLoginTailBytes(tail);
  s.Send(30, payload + role);
  s.inWorld = true;
  for (const WorldHook &hook : WorldHooks())
    hook(s);
  s.gateway->ScheduleWorldTimeline(s);
  return true;
}

} // namespace

DEVGATE_FEATURE(WorldEntry) { OnRequest(25, EnterWorld); }

} // namespace devgate
