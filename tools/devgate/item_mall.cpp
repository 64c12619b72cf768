// The item mall. Accounts starting with "maller" are sent, after entering
// the world, the mall's promoted items (172/52) and the catalogue (93/9/2),
// which opens the mall; any account asking for the catalogue (193/6/2, the
// command menu's mall command) gets it too, and so does any account whose
// mall opens (the world screen's 商城 button) before it has one. The mall's
// opening (49 "w") and the purchase (159 "3" with (id, count) pairs) are
// written to the transcript as "mall opened" and "mall purchase ID xCOUNT";
// the goods bought are put into the bag (36) and the system line says so
// (20/3). The entertainment-coin prizes (193/6/1, the system tab's
// 娱乐币兑换) are answered with their list (93/9/1): each prize and the
// coins it takes.
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

std::string Text(const std::string &s) {
  std::string p;
  zu::PutU16LE(p, static_cast<uint16_t>(s.size()));
  return p + s;
}

struct MallSeries {
  const char *name;
  std::vector<std::pair<uint16_t, uint16_t>> items; // (item id, price in game points)
};

// One bracket for each of the mall's four goods tabs (热卖, 道具, 珍品,
// 礼包), of the sample item table's items: a tab without a bracket does
// nothing when clicked. The gifts cost nothing, so a fresh character
// (without game points) can buy them.
std::string Catalogue() {
  const std::vector<std::pair<const char *, std::vector<MallSeries>>> brackets = {
      {"热卖",
       {{"新手赠品", {{20002, 0}, {20001, 0}, {28101, 0}}},
        {"药品", {{20002, 120}, {20003, 30}, {20004, 88}, {20005, 88}}},
        {"装备", {{10002, 500}, {10003, 1500}, {11002, 260}, {13001, 40}}}}},
      {"道具", {{"符咒", {{40001, 20}, {40002, 60}}}}},
      {"珍品", {{"内丹", {{37534, 300}, {37535, 300}, {62803, 800}}}, {"宝物", {{50042, 200}, {37156, 500}}}}},
      {"礼包", {{"节庆", {{37915, 100}, {40917, 100}}}}},
  };
  std::string p;
  zu::PutU8(p, static_cast<uint8_t>(brackets.size()));
  for (const auto &[name, series] : brackets) {
    p += Text(name);
    zu::PutU16LE(p, static_cast<uint16_t>(series.size()));
    for (const MallSeries &s : series) {
      p += Text(s.name);
      zu::PutU16LE(p, static_cast<uint16_t>(s.items.size()));
      for (auto [id, price] : s.items) {
        zu::PutU16LE(p, id);
        zu::PutU16LE(p, price);
      }
    }
  }
  return p;
}

// The mall sells at most fifty pieces at a time.
constexpr uint16_t kMaxPieces = 50;

struct MallState {
  bool catalogueSent = false;
};

void SendCatalogue(Session &s) {
  s.State<MallState>().catalogueSent = true;
  s.Send(93, std::string("\x09\x02", 2) + Catalogue());
}

void OnMallerFirstScene(Session &s) {
  if (s.account.rfind("maller", 0) != 0)
    return;
  std::string promo(1, '\x34');
  for (int id : {10003, 0, 20004})
    zu::PutU16LE(promo, static_cast<uint16_t>(id));
  s.Send(172, promo);
  SendCatalogue(s);
}

// The prizes of the entertainment coins: item id and the coins it takes.
std::string CoinPrizes() {
  const std::pair<uint16_t, uint16_t> prizes[] = {{13001, 20}, {20002, 50}, {28202, 80}, {10002, 300}, {10003, 1000}};
  std::string p = U16(static_cast<uint16_t>(std::size(prizes)));
  for (const auto &[id, coins] : prizes)
    p += U16(id) + U16(coins);
  return p;
}

// 193/6: the list asked for, 1 the coin prizes, 2 the mall's catalogue.
bool CatalogueAsked(Session &s, Request &r) {
  if (r.sub != 6 || r.bytes.size() < 3)
    return false;
  if (r.bytes[2] == 1) {
    s.Send(93, std::string("\x09\x01", 2) + CoinPrizes());
    return true;
  }
  if (r.bytes[2] != 2)
    return false;
  SendCatalogue(s);
  return true;
}

bool MallOpened(Session &s, Request &r) {
  if (r.bytes.size() != 2 || r.sub != 0x77)
    return false;
  s.Log("mall opened");
  // The world screen's button opens the mall without asking for the
  // catalogue; its arrival opens the mall again, now with the goods (and
  // that second opening finds the catalogue sent).
  if (!s.State<MallState>().catalogueSent)
    SendCatalogue(s);
  return true;
}

// The goods bought go into the bag, one record a piece as the bag keeps
// them (after the nine bytes the client skips), and the system line says
// so: without an answer the player's cart would simply vanish.
bool Purchase(Session &s, Request &r) {
  if (r.sub != '3')
    return false;
  std::string goods(9, '\0');
  for (std::size_t at = 2; at + 4 <= r.bytes.size(); at += 4) {
    const uint16_t id = zu::GetU16LE(&r.bytes[at]), count = zu::GetU16LE(&r.bytes[at + 2]);
    s.Log("mall purchase " + std::to_string(id) + " x" + std::to_string(count));
    for (uint16_t n = 0; n < count && n < kMaxPieces; ++n)
      goods += U16(id) + U16(0) + U8(0);
  }
  if (goods.size() == 9)
    return true;
  s.Send(36, goods);
  s.Send(20, U8(3) + std::string("商城物品购买成功"));
  return true;
}

} // namespace

DEVGATE_FEATURE(ItemMall) {
  OnFirstSceneReady(OnMallerFirstScene);
  OnRequest(193, CatalogueAsked);
  OnRequest(49, MallOpened);
  OnRequest(159, Purchase);
}

} // namespace devgate
