// The furnaces' sample, for the accounts whose name starts with "alchemist":
// once the scene stands the character carries the alchemy furnace (58256),
// four cinnabars (44157), the crystal refining furnace (45032) and two
// crystals (36031, 36051), refines pills at alchemy level 30 and is strong
// enough to carry what it makes. The gateway plays the server's side of
// both furnaces: a compose request (160/29) starts the piece (189/35), the
// finish request (160/30) uses a cinnabar and brings the first-grade pill
// (189/36); the refining start (158/77) is noted, and the result request
// (158/78) takes the crystals and gives a refined crystal (44025).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint16_t kAlchemyFurnace = 58256, kRefiningFurnace = 45032, kCinnabar = 44157, kFirstPill = 61532,
                   kRedCrystal = 36031, kBlueCrystal = 36051, kRefinedCrystal = 44025;

bool IsAlchemist(const Session &s) { return Starts(s, "alchemist"); }

std::string WorkshopItem(uint16_t id) { return U16(id) + U16(0) + U8(0); }

// An attribute of the own character: code, sign byte (0: signed), value.
std::string WorkshopAttribute(uint8_t code, int32_t value) { return U8(code) + U8(0) + LeI32(value); }

void GiveAlchemistGoods(Session &s) {
  if (!IsAlchemist(s))
    return;
  std::string items(9, '\0');
  items += WorkshopItem(kAlchemyFurnace) + WorkshopItem(kRefiningFurnace);
  for (int i = 0; i < 4; ++i)
    items += WorkshopItem(kCinnabar);
  items += WorkshopItem(kRedCrystal) + WorkshopItem(kBlueCrystal);
  s.Send(36, items);
  // Arm strength 20 carries the goods; pills (kind 2) at level 30.
  s.Send(123, WorkshopAttribute(30, 20));
  s.Send(189, U8(34) + U8(2) + U16(30) + LeI32(120));
  s.Log("workshops: goods ready");
}

// 160: 29 compose (the product's record number), 30 finish, 31 stop.
bool AnswerAlchemyFurnace(Session &s, Request &r) {
  if (!IsAlchemist(s))
    return false;
  switch (r.sub) {
  case 29:
    s.Log("workshops: compose record " + std::to_string(zu::GetU16LE(r.bytes.data() + 2)));
    s.Send(189, U8(35));
    return true;
  case 30:
    s.Log("workshops: finish");
    s.Send(11, WorkshopItem(kCinnabar) + U8(1));
    s.Send(189, U8(36) + U16(kFirstPill) + U16(0) + U8(0) + U8(1));
    return true;
  case 31:
    s.Log("workshops: stop");
    return true;
  default:
    return false;
  }
}

// 158: 77 the refine starts, 78 its three item ids.
bool AnswerRefiningFurnace(Session &s, Request &r) {
  if (!IsAlchemist(s) || (r.sub != 77 && r.sub != 78))
    return false;
  if (r.sub == 77) {
    s.Log("workshops: refine start");
    return true;
  }
  std::string ids;
  for (std::size_t at = 2; at + 1 < r.bytes.size() && at < 8; at += 2) {
    const uint16_t id = zu::GetU16LE(r.bytes.data() + at);
    ids += " " + std::to_string(id);
    if (id != 0)
      s.Send(11, WorkshopItem(id) + U8(1));
  }
  s.Log("workshops: refine result" + ids);
  s.Send(36, std::string(9, '\0') + WorkshopItem(kRefinedCrystal));
  return true;
}

} // namespace

DEVGATE_FEATURE(Workshops) {
  OnSceneReadyAnswered(GiveAlchemistGoods);
  OnRequest(160, AnswerAlchemyFurnace);
  OnRequest(158, AnswerRefiningFurnace);
}

} // namespace devgate
