// The sample headquarters hall for "hqhall..." accounts: the character
// stands in the hall 9701 of its organisation's headquarters, whose layout
// (180/8) holds a bed, two cabinets, a table with a chair, a carpet, a
// screen, a vase and a banner. Asking to lay it out (147/4) starts the
// layout (180/5, mode 1) with a chair and a bed owned unplaced, and shows
// the object store (180/7); the finished layout (147/5) is accepted (180/6)
// and comes back as the floor's layout (180/8). A cabinet (147/9) opens the
// storage choice (180/9); a rest (148/6), a take-out (147/10) and a
// cancelled layout (147/7) are logged. The character belongs to the
// organisation that owns the first headquarters (123 code 70, 157/6): the
// client leaves a headquarters scene at once when its own organisation does
// not own it. "hqaltar..." accounts stand in the first altar (9606) among
// its defences and fixed buildings, and own two arrow towers and three
// wooden pillars to lay out; "hqbeast..." accounts stand before the
// beast's dais. The altar's holy beast (玄武, headquarters 1)
// is of the first branch at level 2 with 2000 experience (169/48, 169/50);
// the keeper carries ten beast foods. The beast's data asked for (155/33)
// comes as its experience (169/50); a feeding (155/34, item and amount)
// takes the food out of the bag (11) and adds 150 experience a piece
// (169/51).
#include <string>

#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "mkdata/zone_layer_data.h"
#include "net/netcommon.h"

namespace devgate {

namespace {

bool HqBeastKeeper(const Session &s) { return Starts(s, "hqbeast"); }
bool HqAltarKeeper(const Session &s) { return Starts(s, "hqaltar") || HqBeastKeeper(s); }
bool HqHallMember(const Session &s) { return Starts(s, "hqhall") || HqAltarKeeper(s); }

// The first headquarters' beast: branch 1, level 2, and its experience.
constexpr uint8_t kAltarBeastBranch = 1, kAltarBeastLevel = 2;
constexpr uint16_t kBeastFood = 44095;
struct AltarBeast {
  int32_t experience = 2000;
};

std::string BeastExperience(uint8_t sub, int32_t experience) { return U8(sub) + LeI32(0) + LeI32(experience); }

// The sample organisation (青龙帮, named by the registries at world entry).
constexpr uint16_t kHqHallOrg = 3;

std::string HqSub(uint8_t sub, const std::string &payload) { return U8(sub) + payload; }

// kind, cell x, cell y
constexpr uint8_t kHqHallObjects[][3] = {{3, 66, 62},  {73, 62, 68}, {72, 62, 71}, {59, 72, 72}, {55, 73, 72},
                                         {26, 68, 75}, {38, 77, 64}, {92, 62, 80}, {42, 78, 80}};

// The first altar's defences: a run of stone wall, two wooden pillars, an
// arrow tower, the fire, ice and poison towers and a flame pillar, all in
// view of the keeper.
constexpr uint8_t kHqAltarObjects[][3] = {{98, 96, 106},   {98, 97, 106},   {98, 98, 106},   {98, 99, 106},
                                          {99, 102, 116},  {99, 106, 118},  {100, 108, 114}, {101, 96, 110},
                                          {102, 104, 108}, {103, 110, 116}, {104, 92, 104}};

template <std::size_t N> std::string HqObjectTriples(const uint8_t (&objects)[N][3]) {
  std::string p;
  for (const auto &o : objects)
    p += U8(o[0]) + U8(o[1]) + U8(o[2]);
  return p;
}

std::string HqHallLayout() { return HqObjectTriples(kHqHallObjects); }

void HqHallEnterWorld(Session &s) {
  if (!HqHallMember(s))
    return;
  // The own organisation (attribute code 70), then the owners of the eight
  // headquarters: the first, whose hall is 9701, is the own organisation's.
  s.Send(123, U8(70) + zu::Int5ToStr(kHqHallOrg));
  s.Send(157, U8(6) + U8(8) + LeU16(kHqHallOrg) + std::string(14, '\0'));
  if (HqAltarKeeper(s)) {
    // Cell (100, 110), west of the altar's towers; "hqbeast..." at cell
    // (79, 98), before the beast's dais.
    if (HqBeastKeeper(s))
      s.Send(8, SceneChange(zu::mkdata::kHqAltarScene, 4272, 560));
    else
      SendSceneChange(s, zu::mkdata::kHqAltarScene, 3840, 1088);
    s.Send(180, HqSub(8, HqObjectTriples(kHqAltarObjects)));
    s.Send(169, U8(48) + U8(1) + U8(kAltarBeastBranch) + U8(kAltarBeastLevel));
    s.Send(169, BeastExperience(50, s.State<AltarBeast>().experience));
    std::string food(9, '\0');
    for (int i = 0; i < 10; ++i)
      food += LeU16(kBeastFood) + LeU16(0) + U8(0);
    s.Send(36, food);
    return;
  }
  // Cell (70, 70), in the middle of the hall.
  SendSceneChange(s, zu::mkdata::kHqHallScene, 960, 1360);
  s.Send(180, HqSub(8, HqHallLayout()));
}

bool HqHallLayoutRequest(Session &s, Request &r) {
  if (!HqHallMember(s))
    return false;
  const std::string data = r.bytes.size() > 4 ? r.bytes.substr(4) : std::string();
  switch (r.sub) {
  case 4: {
    if (HqAltarKeeper(s)) {
      // Owned unplaced: two arrow towers (kind 100), three wooden pillars
      // (kind 99); the store lists them with the placed ones.
      s.Send(180, HqSub(5, U8(1) + U8(100) + LeU16(2) + U8(99) + LeU16(3)));
      s.Send(180, HqSub(7, LeU16(zu::mkdata::kHqAltarScene) + LeI32(0) + U8(100) + LeU16(3) + LeU16(1) + U8(99) +
                               LeU16(5) + LeU16(2)));
      return true;
    }
    // Owned unplaced: one chair (kind 55), one bed (kind 3).
    s.Send(180, HqSub(5, U8(1) + U8(55) + LeU16(1) + U8(3) + LeU16(1)));
    // The store: the kinds owned and how many stand placed.
    s.Send(180, HqSub(7, LeU16(zu::mkdata::kHqHallScene) + LeI32(0) + U8(3) + LeU16(2) + LeU16(1) + U8(55) + LeU16(2) +
                             LeU16(1) + U8(73) + LeU16(1) + LeU16(1)));
    return true;
  }
  case 5: {
    const std::size_t objects = data.size() / 3;
    s.Log("hq layout of " + std::to_string(objects) + " objects");
    s.Send(180, HqSub(6, U8(1)));
    s.Send(180, HqSub(8, data));
    return true;
  }
  case 7:
    s.Log("hq layout cancelled");
    return true;
  case 9:
    s.Log("hq cabinet " + std::to_string(Byte(r, 2)));
    s.Send(180, HqSub(9, U8(Byte(r, 2)) + U8(0)));
    return true;
  case 10:
    s.Log("hq take out " + std::to_string(Byte(r, 2)));
    return true;
  default:
    return false;
  }
}

bool HqHallRest(Session &s, Request &r) {
  if (!HqHallMember(s) || r.sub != 6)
    return false;
  s.Log("hq rest");
  return true;
}

// 155/33: the beast's data; 155/34: a feeding of an amount of one food.
bool AltarBeastRequest(Session &s, Request &r) {
  if (!HqAltarKeeper(s) || (r.sub != 33 && r.sub != 34))
    return false;
  AltarBeast &beast = s.State<AltarBeast>();
  if (r.sub == 33) {
    s.Log("holy beast data");
    s.Send(169, BeastExperience(50, beast.experience));
    return true;
  }
  const uint16_t item = Word(r, 2), amount = Word(r, 4);
  s.Log("holy beast fed " + std::to_string(amount) + " of " + std::to_string(item));
  if (item != kBeastFood || amount == 0 || amount > 10)
    return true;
  s.Send(11, LeU16(item) + LeU16(0) + U8(0) + U8(static_cast<uint8_t>(amount)));
  beast.experience += 150 * amount;
  s.Send(169, BeastExperience(51, beast.experience));
  return true;
}

} // namespace

DEVGATE_FEATURE(HqLayer) {
  // The scene change waits for the town's people and clock, so that none
  // of them lands in the new scene.
  OnFirstSceneReady([](Session &s) { s.AfterSent(2, [](Session &t) { t.AfterSent(51, HqHallEnterWorld); }); });
  OnRequest(147, HqHallLayoutRequest);
  OnRequest(148, HqHallRest);
  OnRequest(155, AltarBeastRequest);
}

} // namespace devgate
