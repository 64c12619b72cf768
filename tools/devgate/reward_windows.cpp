// The reward and event windows: the "boxer" accounts' treasure-box board
// gets its prize after a button (50/116) and its raise confirmed (50/119);
// "poker" accounts get a poke board (50/101) and every poke's result
// (50/103); "onliner" accounts the online-time slot machine's prizes
// (50/112) and each spin's prize (50/113); "mapper" accounts a treasure map
// (184/11). Every item-exchange request (150/15) is answered with its
// result (50/122), the wish egg's numbers and the clan battle's purchases
// are logged, and a purchase charges the war gold (50/39).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"

namespace devgate {

namespace {

// The prize the sample board names: cell item 37505, count 5.
void RwNameBoxPrize(Session &s) {
  std::string m(1, static_cast<char>(116));
  m += static_cast<char>(1);
  zu::PutU16LE(m, 37505);
  m += static_cast<char>(5);
  s.SendAfter(400, 50, m);
}

struct RwPokeState {
  uint32_t board = 0x00C0FFEE;
};

void RwOpenPokeBoard(Session &s) {
  if (!Starts(s, "poker"))
    return;
  std::string m(1, static_cast<char>(101));
  zu::PutU16LE(m, 3);
  zu::PutU32LE(m, s.State<RwPokeState>().board);
  for (int k = 0; k < 100; ++k)
    m += static_cast<char>(k % 7 == 0 ? 1 : 0);
  s.SendAfter(1500, 50, m);
}

void RwOpenOnlineSlots(Session &s) {
  if (!Starts(s, "onliner"))
    return;
  std::string m(1, static_cast<char>(112));
  for (int i = 0; i < 22; ++i) {
    m += static_cast<char>(1);
    zu::PutU16LE(m, static_cast<uint16_t>(i % 2 ? 30001 : 20001));
    m += static_cast<char>(1 + i);
  }
  s.SendAfter(1500, 50, m);
}

void RwSendTreasureMap(Session &s) {
  if (!Starts(s, "mapper"))
    return;
  std::string m(1, static_cast<char>(11));
  zu::PutU16LE(m, 9803);
  zu::PutU16LE(m, 1200);
  zu::PutU16LE(m, 900);
  s.SendAfter(1500, 184, m);
}

bool RwEventRequest(Session &s, Request &r) {
  switch (r.sub) {
  case 163:
  case 154:
    s.Log("treasure box opened " + std::to_string(r.sub));
    RwNameBoxPrize(s);
    return true;
  case 157:
    s.Log("treasure box raised");
    s.SendAfter(200, 50, std::string(1, static_cast<char>(119)));
    return true;
  case 153:
  case 155:
  case 156:
    s.Log("treasure box request " + std::to_string(r.sub));
    if (r.sub == 153)
      RwNameBoxPrize(s);
    return true;
  case 70: {
    // 49/70: kind, board id, column, row.
    const uint8_t column = Byte(r, 8), row = Byte(r, 9);
    s.Log("poked " + std::to_string(column) + "," + std::to_string(row));
    std::string m(1, static_cast<char>(103));
    zu::PutU16LE(m, 3);
    zu::PutU32LE(m, s.State<RwPokeState>().board);
    m += static_cast<char>(column);
    m += static_cast<char>(row);
    m += static_cast<char>(3); // a consolation prize
    zu::PutU16LE(m, 30001);
    m += static_cast<char>(1);
    s.SendAfter(300, 50, m);
    return true;
  }
  case 71:
    s.Log("left the poke board");
    return true;
  case 128:
  case 129: {
    s.Log("online slot spin " + std::to_string(r.sub));
    std::string m(1, static_cast<char>(113));
    m += static_cast<char>(1);
    zu::PutU16LE(m, 30001);
    m += static_cast<char>(r.sub == 128 ? 4 : 8);
    s.SendAfter(300, 50, m);
    return true;
  }
  case 130:
    s.Log("left the online slot machine");
    return true;
  case 28: {
    s.Log("clan battle request " + std::to_string(Byte(r, 2)));
    if (Byte(r, 2) == 2 || Byte(r, 2) == 3) {
      std::string m(1, static_cast<char>(39));
      zu::PutU16LE(m, 100);
      s.SendAfter(200, 50, m);
    }
    return true;
  }
  default:
    return false;
  }
}

// 150/15: one exchange of recipe id; the server makes it and says so.
bool RwExchange(Session &s, Request &r) {
  if (r.sub != 15)
    return false;
  s.Log("exchange recipe " + std::to_string(Byte(r, 2) | Byte(r, 3) << 8));
  std::string m(1, static_cast<char>(122));
  m += static_cast<char>(0);
  s.SendAfter(300, 50, m);
  return true;
}

bool RwWishNumbers(Session &s, Request &r) {
  s.Log("wish numbers " + std::to_string(Byte(r, 1)) + " " + std::to_string(Byte(r, 2)) + " " +
        std::to_string(Byte(r, 3)));
  return true;
}

} // namespace

DEVGATE_FEATURE(RewardWindows) {
  OnWorldEntered(RwOpenPokeBoard);
  OnWorldEntered(RwOpenOnlineSlots);
  OnWorldEntered(RwSendTreasureMap);
  OnRequest(49, RwEventRequest);
  OnRequest(150, RwExchange);
  OnRequest(132, RwWishNumbers);
}

} // namespace devgate
