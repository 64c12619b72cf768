// Plots and houses of the sample village (21005) for two kinds of account.
// "homebuyer..." is set down in the village with 2,000,000 taels; the plot
// list (188/16) shows the neighbours' houses (plots 5, 6, 7 and 9, those of
// 5 and 9 with their signboards) and a sold bare plot 19. The own-plots
// question (158/24) is answered with the own plots (188/31), none for any
// other account; buying a plot (158/1) builds a two-floor house on it at
// once (188/34), takes the character inside (8, 49) and furnishes it
// (187/3); the door (158/10) is answered (188/10), and a signboard (158/9)
// comes back on the plot's entry (188/34).
// "homeguest..." stands in the house of plot 9, which another player keeps,
// furnished (187/3) with a selling stall and a buying stall (house_stalls.cpp)
// side by side; its keeper 林员外 is a known player (64). A click on the
// selling stall (158/20) lists its goods (188/24: wood and a sword). A
// purchase (158/23) puts the goods into the bag (119) and takes their price
// (123), is answered as bought (188/28) and followed by the keeper's rent
// offer of the house (188/11), whose answer (158/12) ends the story. Out of
// the house's door the village stands with its plot list (188/16).
#include <array>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "devgate/world.h"
#include "mkdata/home_data.h"
#include "net/netcommon.h"

namespace devgate {

namespace {

constexpr uint16_t kVillage = zu::mkdata::kVillageScene;
constexpr uint32_t kNeighbour = kVillageNeighbourId;
constexpr const char *kNeighbourName = "林员外";
constexpr uint16_t kHouseScene = 23517; // plot 9's ground floor

// The new house's furniture: kind, cell x, cell y.
constexpr std::array<std::array<uint8_t, 3>, 3> kNewHousePieces{{{1, 17, 19}, {9, 17, 21}, {69, 20, 20}}};

// The neighbour's selling stall: wood and a sword, with their prices; a
// purchase names a row by its entry number, counted from 1.
constexpr std::array<std::pair<uint16_t, uint32_t>, 2> kStallGoods{{{30001, 50}, {10001, 300}}};

struct HomeState {
  std::string ownPlots; // 4-byte entries
};

bool Buyer(const Session &s) { return s.account.rfind("homebuyer", 0) == 0; }
bool Guest(const Session &s) { return s.account.rfind("homeguest", 0) == 0; }

std::string Sub(uint8_t sub, const std::string &payload) { return std::string(1, static_cast<char>(sub)) + payload; }

void EnterWorld(Session &s) {
  if (Buyer(s)) {
    s.State<SampleMoney>().money = 2000000;
    s.Send(123, std::string(1, '\x3c') + zu::Int5ToStr(2000000));
    SendSceneChange(s, kVillage, zu::mkdata::kVillageArrivalX, zu::mkdata::kVillageArrivalY);
  } else if (Guest(s)) {
    // The keeper is a known player, whom the rent offer names as the owner.
    s.Send(64, KnownPlayer(static_cast<int32_t>(kNeighbour), kNeighbourName));
    s.Send(188, Sub(16, LeU16(kVillage) + VillageNeighbourPlots(0)));
    SendSceneChange(s, kHouseScene, 704, 352);
  }
}

struct HomesArrival {
  bool done = false;
};

// What the village or the house shows follows its own scene-ready answer
// (the second one): the plots' owners, or the house's furniture (house type
// 1, no instalments, then kind, cell x, cell y: the selling stall, the
// buying stall and a rug).
void HomesSceneStands(Session &s) {
  if ((!Buyer(s) && !Guest(s)) || s.scenesReady < 2)
    return;
  // The guest who left the neighbour's house finds its plot in the village.
  if (Guest(s) && s.scene == kVillage) {
    s.Send(188, Sub(16, LeU16(kVillage) + VillageNeighbourPlots(0)));
    return;
  }
  if (s.State<HomesArrival>().done)
    return;
  s.State<HomesArrival>().done = true;
  if (Buyer(s)) {
    s.Send(188, Sub(16, LeU16(kVillage) + VillageNeighbourPlots(0)));
    return;
  }
  s.Send(187, Sub(3, U8(1) + U8(0) + U8(21) + U8(17) + U8(25) + U8(17) + U8(16) + U8(21) + U8(69) + U8(20) + U8(20)));
}

bool HouseRequest(Session &s, Request &r) {
  if (!Buyer(s) && !Guest(s)) {
    // Any other account owns no plot: its list is empty, and the client
    // says that there is no house (the command menu's 缴房屋税).
    if (r.sub != 24)
      return false;
    s.Send(188, Sub(31, std::string()));
    return true;
  }
  HomeState &h = s.State<HomeState>();
  const std::string data = r.bytes.size() > 2 ? r.bytes.substr(2) : std::string();
  switch (r.sub) {
  case 24:
    s.Send(188, Sub(31, h.ownPlots));
    return true;
  case 1: {
    if (data.size() < 3)
      return true;
    const uint16_t scene = zu::GetU16LE(data.data());
    const uint8_t plot = static_cast<uint8_t>(data[2]);
    h.ownPlots += LeU16(scene) + std::string(1, static_cast<char>(plot)) + std::string(1, '\1');
    s.Log("plot " + std::to_string(plot) + " bought");
    // The new house's upper floor is locked until its door is opened.
    s.Send(188, Sub(34, PlotEntry(static_cast<uint32_t>(s.roleId), plot, 1, 2)));
    const uint16_t house = static_cast<uint16_t>(23000 + 100 * (scene % 1000) + 2 * plot - 1);
    // Cell (21, 22), on the floor between the rug and the door.
    s.SendAfter(500, 8, SceneChange(house, 576, 384));
    s.SendAfter(800, 49, "");
    // The new house comes furnished with a cabinet, a bookcase and a rug, its
    // loan to be paid in six instalments (187/3: house type, instalments,
    // then kind, cell x, cell y).
    std::string layout = U8(1) + U8(6);
    for (const auto &[kind, x, y] : kNewHousePieces)
      layout += U8(kind) + U8(x) + U8(y);
    s.SendAfter(1000, 187, Sub(3, layout));
    return true;
  }
  case 20: {
    if (!Guest(s))
      return false;
    std::string goods;
    for (const auto &[id, price] : kStallGoods) {
      goods += LeU16(id) + LeU16(1) + std::string(1, '\0');
      zu::PutU32LE(goods, price);
    }
    s.Send(188, Sub(24, goods));
    return true;
  }
  case 10:
    if (!data.empty())
      s.Send(188, Sub(10, data.substr(0, 1)));
    return true;
  case 9: {
    // The buyer's signboard (its kind, then the typed text, none for kind 0)
    // hangs over the plot bought last: its entry comes back carrying it.
    if (!Buyer(s) || h.ownPlots.size() < 4)
      return false;
    const uint8_t plot = static_cast<uint8_t>(h.ownPlots[h.ownPlots.size() - 2]);
    const Signboard sign = TypedSignboard(data);
    s.Log("signboard " + std::to_string(sign.kind) + " " + sign.text);
    s.Send(188, Sub(34, PlotEntry(static_cast<uint32_t>(s.roleId), plot, 1, 2, sign.kind, sign.text)));
    return true;
  }
  case 23: {
    // Each bought row (entry number, item id, value word, quality) comes
    // into the bag and its price leaves the own money, before the stall
    // says the purchase went through.
    int64_t &money = s.State<SampleMoney>().money;
    for (std::size_t at = 0; at + 6 <= data.size(); at += 6) {
      const std::size_t entry = static_cast<uint8_t>(data[at]);
      if (entry < 1 || entry > kStallGoods.size() || money < kStallGoods[entry - 1].second)
        continue;
      money -= kStallGoods[entry - 1].second;
      s.Log("stall: bought item " + std::to_string(kStallGoods[entry - 1].first));
      s.Send(119, data.substr(at + 1, 5) + std::string(1, '\1'));
    }
    s.Send(123, U8(60) + U8(0) + LeI32(static_cast<int32_t>(money)));
    s.Send(188, Sub(28, ""));
    s.SendAfter(300, 188, Sub(11, LeU16(kHouseScene) + LeI32(kNeighbour) + LeI32(3000)));
    return true;
  }
  case 12:
    s.Log(data.size() >= 11 && data[10] == 1 ? "rent accepted" : "rent refused");
    return true;
  default:
    return false;
  }
}

} // namespace

DEVGATE_FEATURE(Homes) {
  // The scene change waits for the town's people and clock, so that none
  // of them lands in the new scene.
  OnFirstSceneReady([](Session &s) { s.AfterSent(2, [](Session &t) { t.AfterSent(51, EnterWorld); }); });
  OnSceneReadyAnswered(HomesSceneStands);
  OnRequest(158, HouseRequest);
}

} // namespace devgate
