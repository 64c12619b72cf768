// The sample harbour for accounts whose name starts with "shipwright": once
// in the world the own character is set down on the quay with money, the
// fishing skill and pine planks enough for a small boat. The gateway answers
// the shipyard and harbour commands (156) as a server would:
// - a new ship (1) is accepted and its building entered (186/1, 4, 5, 6,
//   the stock holding a cannon, a mast and sailors' quarters);
// - a part ordered (2) is started at work position 1 (186/7) and finished
//   when its time bar is full (4, 186/9); parts are installed (6, 186/11),
//   taken back (20, 186/40) and discarded (5, 186/10); leaving (7) ends the
//   building (186/13) and the ship is the player's;
// - the harbour's "take a ship out" (11) lists the ship (186/15), the
//   chosen ship (12) comes aboard with its installed parts (186/30) and its
//   supplies (186/33); the supplies (21) are taken, and setting sail (18
//   with 1) takes the ship to the sample sea, where it puts out (186/25);
// - modify (9), repair (22) and resupply (24, 25) list the ship for the
//   ship choice (186/14, 49, 44, 45); the chosen ship is repaired (45,
//   186/42) and resupplied (26, 186/46) for the money;
// - the harbour's "sell a ship" (27) lists the ship with its value
//   (186/47), and selling it (28) pays the value (186/48): the boat is
//   gone.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "mkdata/sea_data.h"
#include "mkdata/shipyard_harbour.h"
#include "net/netcommon.h"

namespace devgate {

namespace {

constexpr uint8_t kYardShipNumber = 1, kYardShipByte = 1;
constexpr int32_t kYardMoney = 200000;
constexpr uint16_t kYardSeaX = 1000, kYardSeaY = 1000;

struct YardInstalled {
  uint8_t slot, code, durability;
};

struct YardState {
  bool onQuay = false, kitGiven = false, atSea = false, putOut = false;
  uint8_t kind = 0;
  std::string name;
  bool built = false;
  std::vector<YardInstalled> installed;
  // The money as the server keeps it, and the ship's supplies (items 1..8:
  // provisions, sailors, the six kinds of ammunition).
  int64_t money = 0;
  uint16_t supplies[9] = {0, 20, 0, 0, 0, 0, 0, 0, 0};
};

// The price of a new ship of kind 1..6 (ten thousands of taels), as the
// client takes it itself, and the unit prices of the supply items.
constexpr int64_t kYardShipPrices[7] = {0, 5, 8, 15, 20, 50, 80};
constexpr int64_t kYardSupplyPrices[9] = {0, 10, 500, 200, 400, 600, 700, 800, 0};

// What a repair of the sample ship costs, and what the harbour pays for
// it, as the ship choice lists them.
constexpr int32_t kYardRepairCost = 1000, kYardSaleValue = 30000;

// The supply entries (item, quantity) of items 1..8.
std::string YardSupplies(const YardState &st) {
  std::string out;
  for (uint8_t item = 1; item <= 8; ++item)
    out += U8(item) + U16(st.supplies[item]);
  return out;
}

// Adds bought supplies, entries of (item, quantity added), to the ship and
// answers their cost; nothing is added when the money does not cover it.
int64_t AddSupplies(YardState &st, const std::string &f) {
  int64_t cost = 0;
  std::vector<std::pair<uint8_t, uint16_t>> bought;
  for (std::size_t i = 0; i + 3 <= f.size(); i += 3) {
    const auto item = static_cast<uint8_t>(f[i]);
    const auto added = static_cast<uint16_t>(static_cast<uint8_t>(f[i + 1]) | static_cast<uint8_t>(f[i + 2]) << 8);
    if (item < 1 || item > 8)
      break;
    bought.emplace_back(item, added);
    cost += kYardSupplyPrices[item] * added;
  }
  if (cost > st.money)
    return -1;
  for (const auto &[item, added] : bought)
    st.supplies[item] = static_cast<uint16_t>(std::min<int>(st.supplies[item] + added, 60000));
  st.money -= cost;
  return cost;
}

bool IsShipwright(const Session &s) { return Starts(s, "shipwright"); }

std::string YardMsg(uint8_t sub, const std::string &fields = {}) { return U8(sub) + fields; }
std::string YardName(const std::string &name) { return U8(static_cast<uint8_t>(name.size())) + name; }

// The durability a newly made part has (the sample part table's byte 22).
uint8_t YardPartDurability(uint8_t code) {
  switch (code) {
  case 10:
    return 200;
  case 20:
  case 21:
    return 100;
  case 50:
    return 60;
  default:
    return 40;
  }
}

void ToTheQuay(Session &s) {
  if (!IsShipwright(s))
    return;
  s.State<YardState>().onQuay = true;
  s.Log("shipyard: to the quay");
  s.Send(8, U16(static_cast<uint16_t>(zu::mkdata::kShipyardScene)) + U16(zu::mkdata::kShipyardArrivalX) +
                U16(zu::mkdata::kShipyardArrivalY) + U8(4));
  s.Send(49, "");
}

void WhenSceneStands(Session &s) {
  if (!IsShipwright(s))
    return;
  YardState &st = s.State<YardState>();
  if (st.onQuay && !st.kitGiven) {
    st.kitGiven = true;
    st.money = kYardMoney;
    // The money, fishing (base skill 10) at level 30 and twelve planks,
    // after the sample role's own money update of its first seconds.
    std::string items(9, '\0');
    for (int i = 0; i < 12; ++i)
      items += U16(zu::mkdata::kPinePlank) + U16(0) + U8(200);
    s.AfterSent(123, [items](Session &k) {
      k.Send(123, U8(60) + zu::Int5ToStr(kYardMoney));
      k.Send(118, U8(190) + U8(9) + U8(1) + U8(0) + LeI32(30));
      k.Send(36, items);
      k.Log("shipyard: kit given");
    });
  }
  if (st.atSea && !st.putOut) {
    st.putOut = true;
    s.Send(186, YardMsg(60, LeI32(s.roleId) + U8(st.kind) + YardName(st.name) + U16(300) + U16(300) + U16(kYardSeaX) +
                                U16(kYardSeaY)));
    s.Send(186, YardMsg(25, U8(1)));
    s.Log("shipyard: put out to sea");
  }
}

// The ship as the ship choice lists it: ship byte, kind, name (and a
// money value for the modes that carry one).
std::string YardListed(const YardState &st) { return U8(kYardShipByte) + U8(st.kind) + YardName(st.name); }

bool ShipyardCommand(Session &s, Request &r) {
  if (!IsShipwright(s))
    return false;
  YardState &st = s.State<YardState>();
  const std::string f = r.bytes.size() > 2 ? r.bytes.substr(2) : std::string();
  s.Log("shipyard: 156/" + std::to_string(r.sub) + (f.empty() ? "" : " " + Hex(f)));
  // The harbour's services for a player without a boat say so (the empty
  // ship list, "你没有任何船只") instead of passing over the click.
  const bool listsShips = r.sub == 11 || r.sub == 22 || r.sub == 24 || r.sub == 27;
  if (listsShips && !st.built) {
    s.Send(186, YardMsg(14));
    return true;
  }
  switch (r.sub) {
  case 1: // a new ship: kind, then the name
    if (f.empty())
      return true;
    st.kind = static_cast<uint8_t>(f[0]);
    st.name = f.substr(1);
    if (st.kind >= 1 && st.kind <= 6)
      st.money -= kYardShipPrices[st.kind] * 10000;
    st.installed.clear();
    s.Send(186, YardMsg(1, U8(1)));
    s.Send(186, YardMsg(4, U8(kYardShipNumber) + U8(st.kind) + YardName(st.name)));
    s.Send(186, YardMsg(5));
    // The stock: a bronze cannon, a pine mast and sailors' quarters.
    s.Send(186, YardMsg(6, U8(21) + U8(100) + U8(10) + U8(200) + U8(80) + U8(40)));
    return true;
  case 2: // a part ordered: worker, ship number, part code, salary
    if (f.size() >= 6)
      s.Send(186, YardMsg(7, f.substr(0, 4) + U8(1) + U8(static_cast<uint8_t>(f[5]))));
    return true;
  case 4: // the time bar of a work position is full
    if (f.size() >= 2)
      s.Send(186, YardMsg(9, LeI32(s.roleId) + U8(static_cast<uint8_t>(f[1])) + U8(YardPartDurability(30))));
    return true;
  case 5: // a discard: ship number, slot (0 the stock), code, durability
    if (f.size() >= 4)
      s.Send(186, YardMsg(10, LeI32(500) + f.substr(1, 3)));
    return true;
  case 6: // an installation: ship number, slot, code, durability
    if (f.size() >= 4) {
      st.installed.push_back({static_cast<uint8_t>(f[1]), static_cast<uint8_t>(f[2]), static_cast<uint8_t>(f[3])});
      s.Send(186, YardMsg(11, f.substr(1, 3)));
    }
    return true;
  case 20: // a part back into the stock
    if (f.size() >= 2)
      s.Send(186, YardMsg(40, U8(static_cast<uint8_t>(f[1])) + U8(1)));
    return true;
  case 7: // leaving the building: the ship is done
    st.built = true;
    s.Send(186, YardMsg(13, U8(1)));
    return true;
  case 9:
    s.Send(186, st.built ? YardMsg(14, U8(st.kind) + YardName(st.name) + U8(0)) : YardMsg(14));
    return true;
  case 11:
    s.Send(186, YardMsg(15, YardListed(st)));
    return true;
  case 22:
    s.Send(186, YardMsg(49, YardListed(st) + LeI32(kYardRepairCost)));
    return true;
  case 45: // the chosen ship repaired: the money after the repair
    if (st.built && st.money >= kYardRepairCost) {
      st.money -= kYardRepairCost;
      s.Send(186, YardMsg(42, LeI32(static_cast<int32_t>(st.money))));
    }
    return true;
  case 24:
    s.Send(186, YardMsg(44, YardListed(st)));
    return true;
  case 27:
    if (!st.atSea)
      s.Send(186, YardMsg(47, YardListed(st) + LeI32(kYardSaleValue)));
    return true;
  case 28: // the chosen ship sold: the money with its value
    if (st.built && !st.atSea && !f.empty() && static_cast<uint8_t>(f[0]) == kYardShipByte) {
      const int64_t money = st.money + kYardSaleValue;
      st = YardState{};
      st.onQuay = st.kitGiven = true;
      st.money = money;
      s.Send(186, YardMsg(48, LeI32(static_cast<int32_t>(st.money))));
    }
    return true;
  case 25: { // resupply of the chosen ship: item, limit, what it carries
    std::string rows;
    for (uint8_t item = 1; item <= 7; ++item)
      rows += U8(item) + U16(item == 1 ? 50 : item == 2 ? 30 : 100) + U16(st.supplies[item]);
    s.Send(186, YardMsg(45, rows));
    return true;
  }
  case 12: { // the chosen ship comes aboard with its parts and supplies
    std::string parts;
    for (const YardInstalled &p : st.installed)
      parts += U8(p.code / 10 == 1 ? 4 : 7) + U8(p.code) + U8(p.durability);
    s.Send(186, YardMsg(30, LeI32(s.roleId) + U8(st.kind) + YardName(st.name) + parts));
    s.Send(186, YardMsg(33, U8(1) + U16(st.supplies[1]) + U8(2) + U16(st.supplies[2])));
    return true;
  }
  case 21: // supplies bought before sailing: the money and what is aboard
    AddSupplies(st, f);
    s.Send(186, YardMsg(41, LeI32(static_cast<int32_t>(st.money)) + YardSupplies(st)));
    return true;
  case 26: { // the chosen ship resupplied: the money and whether it was
    const bool paid = AddSupplies(st, f) >= 0;
    s.Send(186, YardMsg(46, LeI32(static_cast<int32_t>(st.money)) + U8(paid ? 1 : 0)));
    return true;
  }
  case 18:
    if (!f.empty() && f[0] == 1) {
      st.atSea = true;
      s.Send(8, U16(static_cast<uint16_t>(zu::mkdata::kSampleSeaScene)) + U16(kYardSeaX) + U16(kYardSeaY) + U8(4));
      s.Send(49, "");
    }
    return true;
  case 15:
    return true;
  default:
    return false;
  }
}

} // namespace

DEVGATE_FEATURE(Shipyard) {
  // The quay's own scene-ready answer gives the kit: the town's first one
  // only sends the shipwright there.
  OnSceneReadyAnswered(WhenSceneStands);
  // The scene change waits for the town's people and clock, so that none
  // of them lands in the new scene.
  OnFirstSceneReady([](Session &s) { s.AfterSent(2, [](Session &t) { t.AfterSent(51, ToTheQuay); }); });
  OnRequest(156, ShipyardCommand);
}

} // namespace devgate
