// Gathering work, farm plots and the repair exchange, for the accounts
// whose name starts with the prefix:
// - "worker": the work and farm requests are answered as the server does.
//   A gathering start (request 90 sub-code 1) and each work step (sub-code
//   2) bring a step's goods (100) and the stop (sub-code 3) is logged;
//   sowing (91) is answered with the sown plot (102 action 1) and, half a
//   second later, its growth flag (102 action 3); tilling (92) is logged at
//   its start and its end, which brings the harvest (100).
// - "repairer": the bag holds a worn advanced sword (34101, durability 60
//   of 100) once the scene stands, and another player, the passer-by,
//   offers to repair (189 sub-code 11). The gateway plays his side of the
//   exchange, to which the server relays the customer's moves: the
//   customer's client places its own item, given items and fee itself, so
//   requests 160/12 to 160/16 are logged and not sent back (an echo put the
//   sword into the cell a second time). Once the sword lies in the cell the
//   passer-by puts the four sun crystals of grade 1 it needs (189/13) and
//   agrees (189/17 state 1); the customer's confirmation (160/17 with 1)
//   then ends the repair: the worn sword leaves the bag (11), the mended
//   one comes in (36) and the numbered notice says its durability is full
//   (93/5). A cancel (160/17 with 2) is logged and ends the exchange.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint16_t kWood = 30005;

bool IsWorker(const Session &s) { return s.account.rfind("worker", 0) == 0; }
bool IsRepairer(const Session &s) { return s.account.rfind("repairer", 0) == 0; }

// A work step's goods: product, amount, base life skill 0, level, experience.
std::string Goods(uint16_t product, uint8_t amount) { return U16(product) + U8(amount) + U8(0) + U8(12) + I32(300); }

// Request 90: id, sub-code, sequence (4), work kind, zone, tool (2), value
// (2), quality, check.
bool GatherWork(Session &s, Request &r) {
  if (!IsWorker(s))
    return false;
  switch (r.sub) {
  case 1:
    s.Log("work: start kind " + std::to_string(Byte(r, 6)) + " zone " + std::to_string(Byte(r, 7)));
    s.Send(100, Goods(kWood, 1));
    break;
  case 2:
    s.Log("work: step zone " + std::to_string(Byte(r, 7)));
    s.Send(100, Goods(kWood, 1));
    break;
  case 3:
    s.Log("work: stop");
    break;
  default:
    break;
  }
  return true;
}

// Request 91: id, plot, seed (2).
bool Sow(Session &s, Request &r) {
  if (!IsWorker(s))
    return false;
  const uint8_t plot = Byte(r, 1);
  const uint16_t seed = Word(r, 2);
  s.Log("sow: plot " + std::to_string(plot) + " seed " + std::to_string(seed));
  s.Send(102, I32(s.roleId) + U8(plot) + U16(seed) + U8(1));
  s.SendAfter(500, 102, I32(s.roleId) + U8(plot) + U16(seed) + U8(3));
  return true;
}

// Request 92: id, sequence (4), plot, action, tool (2), value (2), quality,
// check.
bool Till(Session &s, Request &r) {
  if (!IsWorker(s))
    return false;
  const uint8_t plot = Byte(r, 5), action = Byte(r, 6);
  if (action == 1) {
    s.Log("till: start plot " + std::to_string(plot));
  } else if (action == 2) {
    s.Log("till: done plot " + std::to_string(plot));
    s.Send(100, Goods(44201, 2));
  }
  return true;
}

constexpr uint16_t kWornSword = 34101, kSunCrystal = 61001;
constexpr uint8_t kWornDurability = 60, kFullDurability = 100, kCrystalsNeeded = 4;
constexpr uint16_t kDurabilityFullNotice = 137;

struct RepairState {
  bool itemPlaced = false, agreed = false, over = false;
  uint8_t durability = 0;
};

// An item of the bag messages: id, value, durability.
std::string RepairItem(uint16_t id, uint8_t durability) { return U16(id) + U16(0) + U8(durability); }

void GiveWornSword(Session &s) {
  if (!IsRepairer(s))
    return;
  s.Log("repair: worn sword");
  s.Send(36, std::string(9, '\0') + RepairItem(kWornSword, kWornDurability));
}

// The offer names its maker by the players in view: it comes once the
// passer-by has come into view and while he walks past.
void OfferRepair(Session &s) {
  if (!IsRepairer(s))
    return;
  s.After(kPasserByArrivalMs + 800, [](Session &now) {
    now.Log("repair: offered");
    now.Send(189, U8(11) + I32(kPasserBy) + I32(0));
  });
}

// The passer-by's side once the item lies in the cell: a crystal at a
// time, then his agreement.
void MendWithCrystals(Session &s) {
  for (uint8_t k = 1; k <= kCrystalsNeeded; ++k)
    s.After(300u * k, [](Session &now) {
      if (!now.State<RepairState>().over)
        now.Send(189, U8(13) + U16(kSunCrystal) + U16(0) + U8(0) + U8(1));
    });
  s.After(300u * (kCrystalsNeeded + 1), [](Session &now) {
    RepairState &st = now.State<RepairState>();
    if (st.over)
      return;
    st.agreed = true;
    now.Log("repair: the passer-by agrees");
    now.Send(189, U8(17) + I32(kPasserBy) + U8(1));
  });
}

// Requests 160/12 to 160/17: id, sub-code, the move's fields.
bool RepairMove(Session &s, Request &r) {
  if (!IsRepairer(s) || r.sub < 12 || r.sub > 17)
    return false;
  RepairState &st = s.State<RepairState>();
  switch (r.sub) {
  case 12: // item, value, durability, recipe
    s.Log("repair: item " + std::to_string(Word(r, 2)) + " durability " + std::to_string(Byte(r, 6)));
    if (!st.itemPlaced && !st.over && Word(r, 2) == kWornSword) {
      st.itemPlaced = true;
      st.durability = Byte(r, 6);
      MendWithCrystals(s);
    }
    break;
  case 13:
    s.Log("repair: crystal");
    break;
  case 14:
    s.Log("repair: crystal back");
    break;
  case 15:
    s.Log("repair: given");
    break;
  case 16:
    s.Log("repair: fee " + std::to_string(Long(r, 2)));
    break;
  case 17:
    if (Byte(r, 2) == 1) {
      s.Log("repair: confirmed");
      // The confirming side's window is gone either way; before the
      // passer-by agreed the exchange ends unmended.
      if (st.itemPlaced && st.agreed && !st.over) {
        s.Log("repair: mended");
        s.Send(11, RepairItem(kWornSword, st.durability) + U8(1));
        s.Send(36, std::string(9, '\0') + RepairItem(kWornSword, kFullDurability));
        s.Send(93, U8(5) + U16(kDurabilityFullNotice) + U8(0));
      }
      st.over = true;
    } else {
      s.Log("repair: cancelled");
      st.over = true;
    }
    break;
  default:
    break;
  }
  return true;
}

} // namespace

DEVGATE_FEATURE(RepairWork) {
  OnWorldEntered(OfferRepair);
  OnFirstSceneReady(GiveWornSword);
  OnRequest(90, GatherWork);
  OnRequest(91, Sow);
  OnRequest(92, Till);
  OnRequest(160, RepairMove);
}

} // namespace devgate
