// The farm village (scene 9501) for two accounts:
// - "woodcutter": set down beside the work tree with an axe in the bag and
//   the village's tree, water and mine zones full (109). The work's start
//   (request 90 sub-code 1) and each step (sub-code 2) are written down
//   with the gateway's clock; a step brings a log of wood (100), and after
//   the second step the tree zone is cut out (101 with value 0), which ends
//   the work: the client's stop (sub-code 3) is written down too. The
//   automatic work that starts again on the stump breaks the axe (105).
// - "farmhand": set down beside the field with a rice seed and a hoe, the
//   field's plot list (108) showing three plots already growing. A sowing
//   (91) is answered as sown (102 action 1) and then as growing (action
//   3), and the seed leaves the bag (11); the tilling's start and end (92
//   actions 1 and 2) are written down, and the end brings the harvest
//   (100).
// - "gatherer": set down by the pond with a fishing rod. The work's start
//   (request 90 sub-code 1) is written down; its first step lands two fresh
//   fish (100) and wears the rod (105), the second catches nothing (100
//   with no goods), and the water is then fished out (101 with value 0),
//   which ends the work: the client's stop (sub-code 3) is written down.
//   The automatic work that starts again on the empty pond breaks the rod
//   (105).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/gateway.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "mkdata/farm_village.h"

namespace devgate {

namespace {

constexpr uint16_t kAxe = 45023, kHoe = 45014, kRiceSeed = 44201, kWood = 30001, kRice = 44206;
constexpr uint16_t kRod = 45001, kFish = 30003;

std::string Clock(const Session &s) { return std::to_string(s.gateway ? s.gateway->NowMs() : 0); }

// Message 36: items added (the first nine bytes are not read), records of
// item, value and quality.
std::string Items(std::initializer_list<std::pair<uint16_t, uint16_t>> items) {
  std::string p(9, '\0');
  for (const auto &[id, value] : items)
    p += U16(id) + U16(value) + U8(50);
  return p;
}

// The accounts that work in the village.
bool VillageWorker(const Session &s) {
  return Starts(s, "woodcutter") || Starts(s, "farmhand") || Starts(s, "gatherer");
}

void ToTheVillage(Session &s) {
  if (!VillageWorker(s))
    return;
  const bool fisher = Starts(s, "gatherer");
  const std::string change =
      SceneChange(zu::mkdata::kFarmScene, fisher ? zu::mkdata::kPondArrivalX : zu::mkdata::kFarmArrivalX,
                  fisher ? zu::mkdata::kPondArrivalY : zu::mkdata::kFarmArrivalY);
  s.Log("farm village: arrived");
  s.Send(8, change);
  s.Send(49, "");
}

struct FarmArrival {
  bool equipped = false;
};

// The tools, the zones and the plots follow the village's own scene-ready
// answer (the second one).
void FarmVillageStands(Session &s) {
  const bool cutter = Starts(s, "woodcutter"), fisher = Starts(s, "gatherer");
  if (!VillageWorker(s) || s.scenesReady < 2 || s.State<FarmArrival>().equipped)
    return;
  s.State<FarmArrival>().equipped = true;
  s.Send(36, cutter ? Items({{kAxe, 0}}) : fisher ? Items({{kRod, 0}}) : Items({{kRiceSeed, 0}, {kHoe, 0}}));
  // The village's tree zone 41, mine zone 41 and water zone 44 are full
  // (the woodcutter's test waits for this message).
  s.Send(109, U8(1) + U8(1) + U8(41) + U8(9) + U8(3) + U8(1) + U8(41) + U8(9) + U8(2) + U8(1) + U8(44) + U8(9));
  if (cutter || fisher)
    return;
  // Plots 1, 2 and 3 grow rice: just sown with a second behind it, in the
  // second stage and in the fourth; the others lie fallow.
  std::string plots;
  for (int k = 1; k <= 20; ++k) {
    const uint8_t stage = k == 1 ? 1 : k == 2 ? 2 : k == 3 ? 4 : 0;
    plots += U8(stage) + U16(stage ? kRiceSeed : 0) + U8(stage ? 1 : 0);
  }
  s.Send(108, plots);
}

// Where a work request (90: the action code, the sequence number (4), kind,
// zone, tool) works, for the log: its kind and zone, or nothing for a
// request too short to name them.
std::string WorkPlace(const Request &r) {
  if (r.bytes.size() < 8)
    return std::string();
  return " kind " + std::to_string(uint8_t(r.bytes[6])) + " zone " + std::to_string(uint8_t(r.bytes[7]));
}

struct Woodcutting {
  int steps = 0;
  bool cut = false;
};

// Request 90 of the woodcutter.
bool Woodcut(Session &s, Request &r) {
  if (!Starts(s, "woodcutter"))
    return false;
  const std::string where = WorkPlace(r);
  Woodcutting &w = s.State<Woodcutting>();
  if (r.sub == 1 && w.cut) {
    // The automatic work goes back to the cut-out tree: the axe breaks on
    // the stump (its durability from 50 to 0), which ends it.
    s.Log("woodcutting: restart at " + Clock(s) + where);
    s.SendAfter(100, 105, U16(kAxe) + U16(0) + U8(50) + U8(0));
  } else if (r.sub == 1) {
    s.Log("woodcutting: start at " + Clock(s) + where);
  } else if (r.sub == 2) {
    int &steps = w.steps;
    ++steps;
    s.Log("woodcutting: step " + std::to_string(steps) + " at " + Clock(s) + where);
    // The step's wood: the life skill 1 at level 3.
    s.Send(100, U16(kWood) + U8(1) + U8(1) + U8(3) + I32(40));
    if (steps == 2) {
      w.cut = true;
      s.SendAfter(600, 101, U8(1) + U8(41) + I32(0));
    }
  } else if (r.sub == 3) {
    s.Log("woodcutting: stop at " + Clock(s));
  }
  return true;
}

struct Fishing {
  int steps = 0;
  bool fishedOut = false;
};

// Request 90 of the gatherer.
bool Fish(Session &s, Request &r) {
  if (!Starts(s, "gatherer"))
    return false;
  const std::string where = WorkPlace(r);
  Fishing &f = s.State<Fishing>();
  if (r.sub == 1 && f.fishedOut) {
    // The automatic work goes back to the empty pond: the rod breaks (its
    // durability from 49 to 0), which ends it.
    s.Log("fishing: restart at " + Clock(s) + where);
    s.SendAfter(100, 105, U16(kRod) + U16(0) + U8(49) + U8(0));
  } else if (r.sub == 1) {
    s.Log("fishing: start at " + Clock(s) + where);
  } else if (r.sub == 2) {
    const int steps = ++f.steps;
    s.Log("fishing: step " + std::to_string(steps) + " at " + Clock(s) + where);
    // The fish with a life skill's index, level and experience.
    const auto catchOf = [](uint8_t fish) { return U16(kFish) + U8(fish) + U8(2) + U8(3) + I32(120); };
    if (steps == 1) {
      s.Send(100, catchOf(2));
      s.SendAfter(300, 105, U16(kRod) + U16(0) + U8(50) + U8(49));
    } else if (steps == 2) {
      s.Send(100, catchOf(0));
      f.fishedOut = true;
      s.SendAfter(600, 101, U8(2) + U8(44) + I32(0));
    }
  } else if (r.sub == 3) {
    s.Log("fishing: stop at " + Clock(s));
  }
  return true;
}

// Request 91: the plot and the seed.
bool Sow(Session &s, Request &r) {
  if (!Starts(s, "farmhand") || r.bytes.size() < 4)
    return false;
  const uint8_t plot = static_cast<uint8_t>(r.bytes[1]);
  const uint16_t seed = static_cast<uint16_t>(uint8_t(r.bytes[2]) | uint8_t(r.bytes[3]) << 8);
  s.Log("farming: sown plot " + std::to_string(plot) + " seed " + std::to_string(seed));
  // The seed goes into the ground: the one the farmhand was given leaves
  // the bag.
  if (seed == kRiceSeed)
    s.Send(11, U16(kRiceSeed) + U16(0) + U8(50) + U8(1));
  // The seed and its growing mark are two moments a test frames apart.
  s.SendAfter(200, 102, I32(s.roleId) + U8(plot) + U16(seed) + U8(1));
  s.SendAfter(400, 102, I32(s.roleId) + U8(plot) + U16(seed) + U8(3));
  return true;
}

// Request 92: the sequence number (4), the plot and the action.
bool Till(Session &s, Request &r) {
  if (!Starts(s, "farmhand") || r.bytes.size() < 7)
    return false;
  const uint8_t plot = static_cast<uint8_t>(r.bytes[5]), action = static_cast<uint8_t>(r.bytes[6]);
  s.Log("farming: tilling plot " + std::to_string(plot) + (action == 1 ? " started at " : " finished at ") + Clock(s));
  // The ripe plot's harvest: two portions of rice into the bag.
  if (action == 2)
    s.Send(100, U16(kRice) + U8(2) + U8(0) + U8(12) + I32(300));
  return true;
}

} // namespace

DEVGATE_FEATURE(FarmVillage) {
  // The way to the village waits for the sample role's own changes of its
  // first seconds (the last of them a rod's wear, 105): their items are in
  // the bag before the village's tools, and none of the town's people lands
  // in the village.
  OnFirstSceneReady([](Session &s) { s.AfterSent(105, ToTheVillage); });
  OnSceneReadyAnswered(FarmVillageStands);
  OnRequest(90, Woodcut);
  OnRequest(90, Fish);
  OnRequest(91, Sow);
  OnRequest(92, Till);
}

} // namespace devgate
