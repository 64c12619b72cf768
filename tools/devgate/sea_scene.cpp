// The sea for accounts whose name begins with "seafarer": the own character
// is taken to the sample sea (9810) aboard its own ship (a player ship's id
// is its captain's, so the list marks the character aboard and the ship is
// drawn where it stands), with two other player ships and an NPC ship it
// controls; one ship sails east by the server's speed, the NPC ship fires,
// and the gateway answers the client's landing report with the hit, the
// damage and the sinking of the struck ship; a snowball is thrown and its
// landing answered. Accounts beginning with "seawarden" are taken to the sea
// zone (9857) aboard their own ship, with its facility list and a battery
// shot.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "mkdata/sea_data.h"

namespace devgate {

namespace {

constexpr uint32_t kSeaAtMs = 2000;
constexpr int32_t kSwallow = 20021, kFlyingFish = 20022, kPirate = 100000013;
constexpr int kSeaX = 1000, kSeaY = 1000;
// The ship's point lies a little behind its captain and to his right, as
// for the helmsman, so that its name clears his figure.
constexpr int kOwnShipBehind = 6, kOwnShipAside = 28;
// The flying fish and the pirate lie east and south-east of the own ship,
// within the view that centres on the character and clear of the bars at
// the screen's bottom and right edges: the flying fish's sinking (its ring
// and the wreck 70 pixels lower) and the pirate's name stay in the open
// water above the control bar.
constexpr int kFishX = 1250, kFishY = 1000, kPirateX = 1100, kPirateY = 1120;

struct Out {
  std::string s;
  Out &u8(int v) {
    s += static_cast<char>(v);
    return *this;
  }
  Out &u16(int v) {
    zu::PutU16LE(s, static_cast<uint16_t>(v));
    return *this;
  }
  Out &i32(int32_t v) {
    zu::PutI32LE(s, v);
    return *this;
  }
  Out &name(const std::string &t) {
    s += static_cast<char>(t.size());
    s += t;
    return *this;
  }
};

void ToScene(Session &s, uint32_t at, int32_t scene, int x, int y) {
  s.SendAfter(at, 8, Out().u16(scene).u16(x).u16(y).u8(4).s);
  s.SendAfter(at + 100, 49, "");
}

// The ship list (186/60) with the character's own ship (海鸥), aboard which
// it stands, and the swallow at (x, y); a caller may add more ships.
Out OwnShipAndSwallow(const Session &s, int swallowX, int swallowY) {
  Out o;
  o.u8(60).i32(s.roleId).u8(3).name("海鸥").u16(300).u16(300).u16(kSeaX + kOwnShipAside).u16(kSeaY - kOwnShipBehind);
  o.i32(kSwallow).u8(3).name("海燕").u16(100).u16(100).u16(swallowX).u16(swallowY);
  return o;
}

void ToTheSea(Session &s) {
  if (s.account.rfind("seafarer", 0) == 0) {
    ToScene(s, kSeaAtMs, zu::mkdata::kSampleSeaScene, kSeaX, kSeaY);
    s.SendAfter(
        kSeaAtMs + 400, 186,
        OwnShipAndSwallow(s, 1200, 900).i32(kFlyingFish).u8(1).name("飞鱼").u16(60).u16(60).u16(kFishX).u16(kFishY).s);
    s.SendAfter(kSeaAtMs + 500, 186, Out().u8(100).i32(kPirate).u16(900).u16(kPirateX).u16(kPirateY).i32(s.roleId).s);
    // The swallow sails east at speed 100 (12.59 pixels a step).
    s.SendAfter(kSeaAtMs + 600, 186,
                Out().u8(27).i32(kSwallow).u16(30100).u16(30000).u16(0).u16(1200).u16(900).u16(1900).u16(900).u8(6).s);
    // The pirate fires at the flying fish; the own client reports the landing.
    s.SendAfter(kSeaAtMs + 1200, 186,
                Out().u8(51).i32(kPirate).u8(0).u16(7).u16(kFishX).u16(kFishY).u8(30).u8(2).u8(1).s);
    // A snowball thrown by the own character.
    s.SendAfter(kSeaAtMs + 1400, 184, Out().u8(160).i32(s.roleId).u16(3).u16(1150).u16(1050).s);
  } else if (s.account.rfind("seawarden", 0) == 0) {
    ToScene(s, kSeaAtMs, 9857, kSeaX, kSeaY);
    // The facilities: a battery, a fort and a mine, the battery and the mine
    // in the open water of the arrival's view (the mine south-east of the
    // ship, clear of the control bar), the fort beyond it.
    // The ship list makes the ship manager that holds the facilities; the
    // warden stands aboard his own ship in it, as the seafarer does, not on
    // the water.
    s.SendAfter(kSeaAtMs + 300, 186, OwnShipAndSwallow(s, 900, 1000).s);
    s.SendAfter(kSeaAtMs + 400, 194,
                Out()
                    .u8(1)
                    .u16(3)
                    .u8(40)
                    .u16(1300)
                    .u16(900)
                    .i32(2000)
                    .u8(30)
                    .u16(1500)
                    .u16(950)
                    .i32(5000)
                    .u8(50)
                    .u16(1150)
                    .u16(1060)
                    .i32(1)
                    .s);
    s.SendAfter(kSeaAtMs + 800, 188, Out().u8(82).u16(1).u16(1000).u16(1100).s);
    s.SendAfter(kSeaAtMs + 900, 188, Out().u8(84).u16(2).i32(3999).s);
  }
}

// The landing of the NPC ship's shot: the flying fish is hit, badly
// damaged and sinks.
bool OnNpcShotLanding(Session &s, Request &r) {
  if (r.sub != 64 || r.bytes.size() < 9)
    return false;
  const uint8_t k = static_cast<uint8_t>(r.bytes[8]);
  const int x = zu::GetU16LE(r.bytes.data() + 4) - k, y = zu::GetU16LE(r.bytes.data() + 6) - k;
  s.Log("NPC shot landed at " + std::to_string(x) + "," + std::to_string(y));
  s.Send(186, Out().u8(52).u16(7).u16(30000 + kFishX).u16(30000 + kFishY).i32(kFlyingFish).u8(1).u8(0).s);
  s.Send(186, Out().u8(53).i32(kFlyingFish).u16(10).s);
  s.SendAfter(600, 186, Out().u8(77).i32(kFlyingFish).u8(0).name("飞鱼").u16(kFishX).u16(kFishY).u8(0).s);
  return true;
}

// The snowball's landing: it hits nobody and splashes where it fell.
bool OnSnowballLanding(Session &s, Request &r) {
  if (r.sub != 161 || r.bytes.size() < 8)
    return false;
  const uint8_t k = static_cast<uint8_t>(r.bytes[8]);
  const int x = zu::GetU16LE(r.bytes.data() + 4) - k, y = zu::GetU16LE(r.bytes.data() + 6) - k;
  s.Send(184, Out().u8(161).u16(zu::GetU16LE(r.bytes.data() + 2)).u16(30000 + x).u16(30000 + y).i32(0).s);
  return true;
}

} // namespace

DEVGATE_FEATURE(SeaScene) {
  OnWorldEntered(ToTheSea);
  OnRequest(156, OnNpcShotLanding);
  OnRequest(152, OnSnowballLanding);
}

} // namespace devgate
