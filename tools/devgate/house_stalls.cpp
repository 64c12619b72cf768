// The buying stall (收购摊) of a house, played from both sides.
// "regrater..." owns plot 7 of the sample village (1,000,000 taels) and
// stands in its ground floor (23513), furnished with a buying stall, a
// selling stall and a rug. A click on the buying stall (158/16) opens it
// with its offers (188/17); a new offer (158/17) is accepted (188/18, its
// amount held back from the money) unless its slot number is taken, it asks
// for more than 200 pieces or 6,000,000 taels or more than the money, or the
// stall is full; a removed offer (158/18) gives the amount back (188/19).
// The selling stall (158/20) opens the keeper's view with its goods
// (188/24); a bag item offered (158/21) leaves the bag onto the stall
// (188/26), and one taken back (158/22) comes back into the bag (188/27).
// "homeguest..." visits the house of 林员外 (homes.cpp), whose buying stall
// asks for wood: a sale (158/19) takes one piece of wood out of the bag,
// pays the offer's amount (123) and is told in the system line (20); without
// wood it is refused there. Leaving a stall (158/28, 158/29) is logged.
// Requests shorter than their fields are dropped and logged.
#include <algorithm>
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "devgate/world.h"
#include "mkdata/home_data.h"
#include "net/netcommon.h"

namespace devgate {

namespace {

constexpr uint16_t kRegraterVillage = zu::mkdata::kVillageScene;
constexpr uint8_t kRegraterPlot = 7;
constexpr uint16_t kRegraterHouse = 23513; // plot 7's ground floor
constexpr int64_t kRegraterMoney = 1000000;
constexpr uint16_t kStallWood = 30001;
constexpr uint8_t kStallNotice = 20, kStallSystemNotice = 3;

bool Regrater(const Session &s) { return Starts(s, "regrater"); }
bool StallGuest(const Session &s) { return Starts(s, "homeguest"); }

struct StallOffer {
  uint8_t slot;
  uint16_t itemId;
  uint16_t quantity;
  uint32_t amount;
};

struct StallGoodsRow {
  uint16_t itemId, value;
  uint8_t quality;
  uint32_t price;
};

// The stalls of the session's house as the server keeps them.
struct StallBook {
  bool seeded = false;
  std::vector<StallOffer> offers;
  std::vector<StallGoodsRow> goods;
};

StallBook &Stalls(Session &s) {
  StallBook &h = s.State<StallBook>();
  if (!h.seeded) {
    h.seeded = true;
    if (Regrater(s)) {
      // Wood and iron ore asked for, under slot numbers 1 and 3.
      h.offers = {{1, kStallWood, 20, 400}, {3, 30002, 10, 300}};
      h.goods = {{20001, 1, 0, 120}};
    } else {
      // 林员外 asks for one piece of wood.
      h.offers = {{2, kStallWood, 1, 80}};
    }
  }
  return h;
}

std::string StallSub(uint8_t sub, const std::string &payload) { return U8(sub) + payload; }

std::string StallMoney(int64_t money) { return U8(60) + U8(0) + LeI32(static_cast<int32_t>(money)); }

// The own plot in the plot list (188/16): a big village house, doors open,
// among the neighbours' houses.
std::string VillagePlots(uint32_t owner) {
  return PlotEntry(owner, kRegraterPlot, 1) + VillageNeighbourPlots(kRegraterPlot);
}

void RegraterEnterWorld(Session &s) {
  if (!Regrater(s))
    return;
  s.State<SampleMoney>().money = kRegraterMoney;
  s.Send(123, U8(0x3c) + zu::Int5ToStr(static_cast<int32_t>(kRegraterMoney)));
  s.Send(188, StallSub(16, LeU16(kRegraterVillage) + VillagePlots(static_cast<uint32_t>(s.roleId))));
  // Cell (20, 22), before the two stalls.
  SendSceneChange(s, kRegraterHouse, 704, 352);
}

struct RegraterLaidOut {
  bool sent = false;
};

// The layout follows the house's own scene-ready answer (the second one):
// house type 1, no instalments, then kind, cell x, cell y of each piece.
void RegraterHouseStands(Session &s) {
  if (!Regrater(s) || s.scenesReady < 2 || s.scene != kRegraterHouse || s.State<RegraterLaidOut>().sent)
    return;
  s.State<RegraterLaidOut>().sent = true;
  s.Send(187,
         StallSub(3, U8(1) + U8(0) + U8(17) + U8(16) + U8(21) + U8(21) + U8(17) + U8(25) + U8(69) + U8(20) + U8(20)));
}

std::string OffersList(const StallBook &h) {
  std::string p;
  for (const StallOffer &o : h.offers)
    p += U8(o.slot) + LeU16(o.itemId) + LeU16(o.quantity) + LeI32(static_cast<int32_t>(o.amount));
  return p;
}

std::string GoodsList(const StallBook &h) {
  std::string p;
  for (const StallGoodsRow &g : h.goods)
    p += Item(g.itemId, g.value, g.quality) + LeI32(static_cast<int32_t>(g.price));
  return p;
}

// Whether the request holds `size` bytes after its sub-code; a shorter one
// is dropped.
bool StallHolds(Session &s, const Request &r, std::size_t size) {
  if (r.bytes.size() >= 2 + size)
    return true;
  s.Log("stall request 158/" + std::to_string(r.sub) + " of " + std::to_string(r.bytes.size()) + " bytes dropped");
  return false;
}

// 158/17: slot number, item id, quantity (16-bit), amount (32-bit).
void NewOffer(Session &s, const Request &r) {
  if (!StallHolds(s, r, 9))
    return;
  StallBook &h = Stalls(s);
  int64_t &money = s.State<SampleMoney>().money;
  const StallOffer o{Byte(r, 2), Word(r, 3), Word(r, 5), static_cast<uint32_t>(Long(r, 7))};
  const bool taken =
      std::any_of(h.offers.begin(), h.offers.end(), [&o](const StallOffer &e) { return e.slot == o.slot; });
  const bool accepted = o.slot >= 1 && o.slot <= 12 && !taken && h.offers.size() < 12 && o.itemId != 0 &&
                        o.quantity <= 200 && o.amount <= 6000000 && o.amount <= money;
  if (accepted) {
    h.offers.push_back(o);
    money -= o.amount;
  }
  s.Log(std::string("buying stall offer ") + (accepted ? "" : "refused ") + std::to_string(o.itemId) + " x" +
        std::to_string(o.quantity) + " for " + std::to_string(o.amount));
  s.Send(188, StallSub(18, U8(accepted ? 1 : 2) + U8(o.slot) + LeU16(o.itemId) + LeU16(o.quantity) +
                               LeI32(static_cast<int32_t>(money))));
}

// The keeper's offer in the slot a request names by its number (158/18,
// 158/19); the end of the offers when the request is short or the slot
// holds none, either of which is logged.
std::vector<StallOffer>::iterator AskedOffer(Session &s, const Request &r, StallBook &h) {
  if (!StallHolds(s, r, 1))
    return h.offers.end();
  const uint8_t slot = Byte(r, 2);
  const auto it =
      std::find_if(h.offers.begin(), h.offers.end(), [slot](const StallOffer &o) { return o.slot == slot; });
  if (it == h.offers.end())
    s.Log("buying stall: no offer " + std::to_string(slot));
  return it;
}

// 158/18: slot number; the keeper takes an offer back.
void RemoveOffer(Session &s, const Request &r) {
  StallBook &h = Stalls(s);
  const auto it = AskedOffer(s, r, h);
  if (it == h.offers.end())
    return;
  const uint8_t slot = it->slot;
  int64_t &money = s.State<SampleMoney>().money;
  money += it->amount;
  h.offers.erase(it);
  s.Log("buying stall offer " + std::to_string(slot) + " removed");
  s.Send(188, StallSub(19, U8(slot) + LeI32(static_cast<int32_t>(money))));
}

// 158/19: slot number; a visitor sells the asked-for item to the stall.
void SellToStall(Session &s, const Request &r) {
  StallBook &h = Stalls(s);
  const auto it = AskedOffer(s, r, h);
  if (it == h.offers.end())
    return;
  if (TakeCarried(s, it->itemId, it->quantity) < it->quantity) {
    s.Log("buying stall sale refused");
    s.Send(kStallNotice, Notice(kStallSystemNotice, "你身上没有足够的收购物品"));
    return;
  }
  int64_t &money = s.State<SampleMoney>().money;
  money += it->amount;
  s.Log("buying stall sold " + std::to_string(it->itemId) + " for " + std::to_string(it->amount));
  s.Send(123, StallMoney(money));
  s.Send(kStallNotice, Notice(kStallSystemNotice, "收购摊已付给你" + std::to_string(it->amount) + "两"));
  h.offers.erase(it);
}

// 158/21: entry number, item id, value word, quality, price.
void OfferGoods(Session &s, const Request &r) {
  if (!StallHolds(s, r, 10))
    return;
  StallBook &h = Stalls(s);
  const StallGoodsRow g{Word(r, 3), Word(r, 5), Byte(r, 7), static_cast<uint32_t>(Long(r, 8))};
  const bool accepted = h.goods.size() < 30 && g.itemId != 0 && g.price <= 6000000;
  s.Log(std::string("selling stall goods ") + (accepted ? "" : "refused ") + std::to_string(g.itemId) + " for " +
        std::to_string(g.price));
  s.Send(188, StallSub(26, U8(accepted ? 1 : 2) + Item(g.itemId, g.value, g.quality) +
                               LeI32(static_cast<int32_t>(g.price))));
  if (!accepted)
    return;
  h.goods.push_back(g);
  TakeCarriedPiece(s, {g.itemId, g.value, g.quality});
}

// 158/22: entry number, counted from 1; the keeper takes goods back.
void TakeBackGoods(Session &s, const Request &r) {
  if (!StallHolds(s, r, 1))
    return;
  StallBook &h = Stalls(s);
  const uint8_t entry = Byte(r, 2);
  if (entry < 1 || entry > h.goods.size()) {
    s.Log("selling stall: no entry " + std::to_string(entry));
    return;
  }
  const StallGoodsRow g = h.goods[entry - 1u];
  h.goods.erase(h.goods.begin() + (entry - 1));
  s.Log("selling stall goods " + std::to_string(entry) + " taken back");
  s.Send(188, StallSub(27, U8(1)));
  GiveCarriedPiece(s, {g.itemId, g.value, g.quality});
}

bool StallRequest(Session &s, Request &r) {
  const bool regrater = Regrater(s);
  if (!regrater && !StallGuest(s))
    return false;
  switch (r.sub) {
  case 16:
    s.Send(188, StallSub(17, OffersList(Stalls(s))));
    return true;
  case 19:
    // Only a guest sells to the keeper's buying stall.
    if (regrater)
      return false;
    SellToStall(s, r);
    return true;
  case 28:
    s.Log("selling stall left");
    return true;
  case 29:
    s.Log("buying stall left");
    return true;
  default:
    break;
  }
  // The rest are the keeper's own: his offers and his goods.
  if (!regrater)
    return false;
  switch (r.sub) {
  case 17:
    NewOffer(s, r);
    return true;
  case 18:
    RemoveOffer(s, r);
    return true;
  case 20:
    s.Send(188, StallSub(24, GoodsList(Stalls(s))));
    return true;
  case 21:
    OfferGoods(s, r);
    return true;
  case 22:
    TakeBackGoods(s, r);
    return true;
  default:
    return false;
  }
}

} // namespace

DEVGATE_FEATURE(HouseStalls) {
  // The scene change waits for the town's people and clock, so that none
  // of them lands in the new scene.
  OnFirstSceneReady([](Session &s) { s.AfterSent(2, [](Session &t) { t.AfterSent(51, RegraterEnterWorld); }); });
  OnSceneReadyAnswered(RegraterHouseStands);
  OnRequest(158, StallRequest);
}

} // namespace devgate
