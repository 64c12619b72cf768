// The sample world's trade and shop as the server would run them, with the
// own money kept here as the server keeps it (the sample role starts with
// 12345 taels).
// A safe trade (28/1/1 with the partner's id) opens with 31; the partner lays
// in two pieces of item 20003 and a stake of 200; the own
// offers (28/1/3, 28/1/4) come back as 32 and 33; a confirmation (28/1/2/1)
// brings the partner's (35/1) and the final question (35/4); the final yes
// completes the trade (34), leaving (28/1/2/0) or the final no cancels it
// (35/0). The partner offers training points and amusement coins too; the
// own points (28/1/6) and coins (28/1/5) come back as 188/93 and 172/51.
// Accounts starting with "trader" hold 100 amusement coins, which the server
// reports (172/50) once in the world and again after a completed trade.
// The shop (9) sends its stock (9) and the prices it pays (27); a purchase
// (10, records of item id, value and price) is answered record by record
// (10) with the money left, refused with code 3 when the money runs out;
// the refresh that follows (43) brings the prices again (27). A sale (50) is
// paid record by record (52).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint16_t kPartnerItem = 20003, kPartnerValue = 2;
constexpr int32_t kPartnerStake = 200;
constexpr uint16_t kPartnerPoints = 15;
constexpr int32_t kPartnerCoins = 30;

struct Economy {
  int32_t partner = 0;
  int64_t ownStake = 0;
  int64_t ownCoins = 0;
  int64_t coins = 0; // the amusement coin balance
  bool trading = false;
};

void SendCoins(Session &s, const Economy &e) {
  s.Send(172, std::string(1, '\x32') + LeI32(static_cast<int32_t>(e.coins)));
}

// Message 32: an item laid in (1) or taken out (2) by a side.
// Message 32 echoes the offer request's tail: the item's extra byte and a
// count of 1.
std::string ItemMoved(int32_t side, uint8_t action, uint16_t id, uint16_t value, uint8_t quality) {
  return std::string("\1\1") + LeI32(side) + static_cast<char>(action) + LeU16(4) + LeU16(id) + LeU16(value) +
         static_cast<char>(quality) + '\1';
}

void EndTrade(Session &s, Economy &e, bool done) {
  if (done) {
    s.State<SampleMoney>().money += kPartnerStake - e.ownStake;
    e.coins += kPartnerCoins - e.ownCoins;
  }
  e.trading = false;
  e.ownStake = 0;
  e.ownCoins = 0;
  if (done) {
    s.Send(34, "");
    SendCoins(s, e);
  } else {
    s.Send(35, std::string(1, '\0') + LeI32(s.roleId));
  }
}

bool Trade(Session &s, Request &r) {
  if (Byte(r, 1) != 1)
    return false;
  Economy &e = s.State<Economy>();
  switch (Byte(r, 2)) {
  case 1: // a trade asked for
    e.partner = Long(r, 3);
    e.trading = true;
    e.ownStake = 0;
    e.ownCoins = 0;
    s.Send(31, LeI32(s.roleId) + LeI32(e.partner));
    s.Send(32, ItemMoved(e.partner, 1, kPartnerItem, kPartnerValue, 0));
    s.Send(188, std::string(1, '\x5D') + LeI32(e.partner) + LeU16(kPartnerPoints));
    s.Send(172, std::string(1, '\x33') + LeI32(e.partner) + LeI32(kPartnerCoins));
    s.Send(33, LeI32(e.partner) + LeI32(kPartnerStake));
    return true;
  case 2: // confirmations and leaving
    if (!e.trading)
      return true;
    switch (Byte(r, 3)) {
    case 1:
      s.Send(35, std::string(1, '\1') + LeI32(e.partner));
      s.Send(35, std::string(1, '\4'));
      break;
    case 3:
      EndTrade(s, e, true);
      break;
    case 0:
    case 4:
      EndTrade(s, e, false);
      break;
    default:
      break;
    }
    return true;
  case 3: // an own item in or out: operation, its counted words, extra, count
    if (e.trading && r.bytes.size() >= 12 && Word(r, 4) == 4)
      s.Send(32, ItemMoved(s.roleId, Byte(r, 3), Word(r, 6), Word(r, 8), Byte(r, 10)));
    return true;
  case 4: // the own stake
    if (e.trading && r.bytes.size() >= 7) {
      e.ownStake = Long(r, 3);
      s.Send(33, LeI32(s.roleId) + LeI32(static_cast<int32_t>(e.ownStake)));
    }
    return true;
  case 5: // the own amusement coins
    if (e.trading && r.bytes.size() >= 7) {
      e.ownCoins = Long(r, 3);
      s.Send(172, std::string(1, '\x33') + LeI32(s.roleId) + LeI32(static_cast<int32_t>(e.ownCoins)));
    }
    return true;
  case 6: // the own training points
    if (e.trading && r.bytes.size() >= 7)
      s.Send(188, std::string(1, '\x5D') + LeI32(s.roleId) + LeU16(static_cast<uint16_t>(Long(r, 3))));
    return true;
  default:
    return true;
  }
}

// The shop's goods: wound medicine, wood and straw sandals of the sample data.
struct Goods {
  uint16_t id, value;
  int32_t price;
};
constexpr Goods kGoods[] = {{20001, 5, 120}, {30001, 10, 45}, {12001, 0, 300}};

// The shop pays 30 for the own wood and 60 for a wound medicine.
std::string ShopPrices() {
  return LeU16(30001) + LeU16(10) + std::string(1, '\0') + LeI32(30) + LeU16(20001) + LeU16(5) + std::string(1, '\0') +
         LeI32(60);
}

bool OpenShop(Session &s, Request &) {
  std::string stock(1, '\0');
  for (const Goods &g : kGoods)
    stock += LeU16(g.id) + LeU16(g.value) + LeI32(g.price);
  s.SendAfter(100, 9, stock);
  s.SendAfter(200, 27, ShopPrices());
  return true;
}

// After a purchase the client asks for the prices again (43): they settle
// its purchase and let the window close.
bool RefreshPrices(Session &s, Request &) {
  s.SendAfter(100, 27, ShopPrices());
  return true;
}

// A sale (50, records of item id, value, quality and the price offered) is
// paid record by record (52) with the money it brings.
bool Sale(Session &s, Request &r) {
  int64_t &money = s.State<SampleMoney>().money;
  std::string answer;
  for (std::size_t at = 1; at + 9 <= r.bytes.size(); at += 9) {
    const int32_t price = Long(r, at + 5);
    if (price < 0 || price > 1000000) {
      answer += '\3' + std::string(9, '\0');
      continue;
    }
    money += price;
    answer += '\1' + r.bytes.substr(at, 5) + LeI32(static_cast<int32_t>(money));
  }
  s.Send(52, answer);
  return true;
}

bool Purchase(Session &s, Request &r) {
  int64_t &money = s.State<SampleMoney>().money;
  std::string answer;
  for (std::size_t at = 1; at + 8 <= r.bytes.size(); at += 8) {
    const uint16_t id = Word(r, at), value = Word(r, at + 2);
    const int32_t price = Long(r, at + 4);
    if (price < 0 || price > money) {
      answer += '\3' + std::string(8, '\0');
      continue;
    }
    money -= price;
    answer += '\1' + LeU16(id) + LeU16(value) + LeI32(static_cast<int32_t>(money));
  }
  s.SendAfter(100, 10, answer);
  return true;
}

// The account "shopper" is shown both windows without asking, once its
// client has the town standing: a trade with 青衫客 that the server cancels
// again five seconds later, then the prices of a shop. The trade comes once
// the town's people have appeared (2), as a server's would from a player in
// sight: the trade window names its partner from the players the client
// knows when it opens, and showed no name for one not yet seen.
void ShowWindows(Session &s) {
  if (s.account != "shopper")
    return;
  s.AfterSent(2, [](Session &s) {
    constexpr int32_t kPartner = 20002;
    s.SendAfter(0, 31, LeI32(kPartner) + LeI32(s.roleId));
    s.SendAfter(200, 32, ItemMoved(kPartner, 1, kPartnerItem, kPartnerValue, 0));
    s.SendAfter(300, 33, LeI32(kPartner) + LeI32(kPartnerStake));
    s.SendAfter(400, 35, std::string(1, '\5'));
    s.SendAfter(5000, 35, std::string(1, '\2') + LeI32(kPartner));
    s.SendAfter(5500, 27, ShopPrices());
  });
}

void CoinsOfTheTrader(Session &s) {
  if (s.account.rfind("trader", 0) != 0)
    return;
  Economy &e = s.State<Economy>();
  e.coins = 100;
  SendCoins(s, e);
}

} // namespace

DEVGATE_FEATURE(TradeAndShop) {
  OnWorldEntered(CoinsOfTheTrader);
  OnRequest(28, Trade);
  OnRequest(9, OpenShop);
  OnRequest(10, Purchase);
  OnRequest(43, RefreshPrices);
  OnRequest(50, Sale);
  OnSceneReadyAnswered(ShowWindows);
}

} // namespace devgate
