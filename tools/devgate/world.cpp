// Entering the world: the enter-world message, then what every feature sends
// to a character that has just arrived, then the script's timeline.
#include "devgate/world.h"

#include <algorithm>
#include <cstring>

#include "base/le.h"
#include "devgate/gateway.h"
#include "mkdata/cross_server.h"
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

std::string GroundItemRecord(uint16_t id, uint16_t value, uint8_t quality, uint16_t x, uint16_t y) {
  std::string r;
  zu::PutU16LE(r, id);
  zu::PutU16LE(r, value);
  r += static_cast<char>(quality);
  zu::PutU16LE(r, x);
  zu::PutU16LE(r, y);
  return r;
}

namespace {

// The role a new account has just created (request 25 after the name check):
// the gateway keeps the name and nickname as they came and fills the role
// block with the chosen attributes, birthday and, from the portrait's set
// (128 and above: the women's), the sex. Names are kept in the bytes the
// client sent and returned in them, so what the player typed comes back.
struct CreatedRole {
  bool created = false;
  std::string nickname;
  uint8_t values[7] = {};
  uint8_t portrait = 0, figure = 0, month = 0, day = 0;
};

bool ReadCreatedRole(const std::string &request, std::string &name, CreatedRole &role) {
  // id, login kind, start map (2), name length and name, nickname length and
  // nickname, seven values, portrait, figure, month, day.
  std::size_t at = 4;
  if (request.size() < at + 1)
    return false;
  const std::size_t n = static_cast<uint8_t>(request[at++]);
  if (request.size() < at + n + 1)
    return false;
  name = request.substr(at, n);
  at += n;
  const std::size_t m = static_cast<uint8_t>(request[at++]);
  if (request.size() != at + m + 11)
    return false;
  role.nickname = request.substr(at, m);
  at += m;
  for (uint8_t &v : role.values)
    v = static_cast<uint8_t>(request[at++]);
  role.portrait = static_cast<uint8_t>(request[at++]);
  role.figure = static_cast<uint8_t>(request[at++]);
  role.month = static_cast<uint8_t>(request[at++]);
  role.day = static_cast<uint8_t>(request[at]);
  role.created = true;
  return true;
}

void ApplyCreatedRole(const CreatedRole &role, std::string &block) {
  if (!role.created || block.size() < 146)
    return;
  for (std::size_t i = 0; i < 7; ++i)
    block[24 + i] = static_cast<char>(role.values[i]);
  block[141] = static_cast<char>(role.month);
  block[142] = static_cast<char>(role.day);
  block[145] = static_cast<char>(role.portrait >= 128 ? 2 : 1);
}

bool EnterWorld(Session &s, Request &req) {
  CreatedRole &created = s.State<CreatedRole>();
  std::string name;
  if (ReadCreatedRole(req.bytes, name, created)) {
    if (!name.empty())
      s.roleName = name;
    s.Log("role created: " + name + " / " + created.nickname + ", portrait " + std::to_string(created.portrait) +
          ", born " + std::to_string(created.month) + "/" + std::to_string(created.day) + ", values" + [&] {
            std::string v;
            for (uint8_t x : created.values)
              v += " " + std::to_string(x);
            return v;
          }());
  }
  std::string payload;
  zu::PutI32LE(payload, kEnterGameClock);
  // The character record lies between the worn pieces and the role block.
  const std::string items = zu::RoleItemList(zu::SampleRoleItems()) + zu::RoleWornList(zu::SampleRoleWorn());
  zu::RoleLoginTail tail{};
  // The "payer" accounts may pay through both QR channels.
  if (s.account.rfind("payer", 0) == 0)
    tail.featureBits = 6;
  // The "helper", "battlehelp" and "crafter" accounts may use the auto-play
  // assistant (the crafter for its crafting page, with the kit it carries).
  if (s.account.rfind("helper", 0) == 0 || s.account.rfind("battlehelp", 0) == 0 || s.account.rfind("crafter", 0) == 0)
    tail.assistant = 1;
  // The "shore" accounts start by the lake, west of its north shore, where
  // the view shows the water, its coast and the parts around it; the
  // "summoner" accounts a step from 青衫客, near enough to hand him
  // something.
  const bool shore = s.account.rfind("shore", 0) == 0;
  const bool summoner = s.account.rfind("summoner", 0) == 0;
  std::string block = zu::SampleRoleBlock();
  ApplyCreatedRole(created, block);
  for (const RoleBlockHook &hook : RoleBlockHooks())
    hook(s, block);
  // On the cross server the character stands in its arena hall.
  int32_t scene = kSampleTownScene, x = shore ? kLakeShoreX : kSampleTownX, y = shore ? kLakeShoreY : kSampleTownY;
  if (summoner) {
    x = kSummonerX;
    y = kSummonerY;
  }
  if (s.crossServer) {
    scene = zu::mkdata::kCrossHallScene;
    x = zu::mkdata::kCrossHallArrivalX;
    y = zu::mkdata::kCrossHallArrivalY;
  }
  s.scene = scene;
  s.State<OwnPlace>() = {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
  const std::string role = items + CharacterRecord(s.roleName, scene, x, y) + block + zu::RoleLoginTailBytes(tail);
  s.Send(30, payload + role);
  if (created.created) {
    // The own known-player record carries the nickname the player chose.
    std::string own;
    zu::PutI32LE(own, s.roleId);
    own += static_cast<char>(std::min<std::size_t>(s.roleName.size(), 16));
    own += s.roleName.substr(0, 16);
    own += static_cast<char>(std::min<std::size_t>(created.nickname.size(), 16));
    own += created.nickname.substr(0, 16);
    own += '\1'; // look
    own += static_cast<char>(128);
    zu::PutU16LE(own, 0); // school
    zu::PutU16LE(own, 0); // organisation
    zu::PutU16LE(own, 0); // party
    s.Send(64, own);
  }
  s.inWorld = true;
  for (const WorldHook &hook : WorldHooks())
    hook(s);
  s.gateway->ScheduleWorldTimeline(s);
  return true;
}

} // namespace

DEVGATE_FEATURE(WorldEntry) { OnRequest(25, EnterWorld); }

} // namespace devgate
