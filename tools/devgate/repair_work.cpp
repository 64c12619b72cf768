// Gathering work, farm plots and the repair exchange, for the accounts
// whose name starts with the prefix:
// - "worker": the work and farm requests are answered as the server does.
//   A gathering start (request 90 sub-code 1) and each work step (sub-code
//   2) bring a step's goods (100) and the stop (sub-code 3) is logged;
//   sowing (91) is answered with the sown plot (102 action 1) and, half a
//   second later, its growth flag (102 action 3); tilling (92) is logged at
//   its start and its end, which brings the harvest (100).
// - "repairer": another player, the passer-by, offers to repair (189
//   sub-code 11) and the gateway plays the other side of the exchange: the
//   item, crystals, given items and fee (requests 160/12 to 160/16) come
//   back as accepted (189 sub-codes 12 to 16), a confirmation (160/17 with
//   1) is agreed to (189/17 state 1) and a cancel is logged.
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

// Requests 160/12 to 160/17: id, sub-code, the move's fields.
bool RepairMove(Session &s, Request &r) {
  if (!IsRepairer(s) || r.sub < 12 || r.sub > 17)
    return false;
  const std::string fields = r.bytes.size() > 2 ? r.bytes.substr(2) : std::string();
  switch (r.sub) {
  case 12: // item, value, durability, recipe: the item goes into the cell
    s.Log("repair: item");
    s.Send(189, U8(12) + fields.substr(0, 5) + U8(1));
    break;
  case 13:
    s.Log("repair: crystal");
    s.Send(189, U8(13) + fields.substr(0, 5) + U8(1));
    break;
  case 14:
    s.Log("repair: crystal back");
    s.Send(189, U8(14) + fields.substr(0, 5));
    break;
  case 15:
    s.Log("repair: given");
    s.Send(189, U8(15) + fields.substr(0, 6) + U8(1));
    break;
  case 16:
    s.Log("repair: fee");
    s.Send(189, U8(16) + fields.substr(0, 4));
    break;
  case 17:
    if (Byte(r, 2) == 1) {
      s.Log("repair: confirmed");
      s.Send(189, U8(17) + I32(kPasserBy) + U8(1));
    } else {
      s.Log("repair: cancelled");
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
  OnRequest(90, GatherWork);
  OnRequest(91, Sow);
  OnRequest(92, Till);
  OnRequest(160, RepairMove);
}

} // namespace devgate
