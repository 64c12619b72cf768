// The hostile mode (--hostile MS): from half a second after world entry and
// for MS milliseconds, bursts of mutated messages of every id the client
// handles: the valid payloads this gateway sent earlier, cut short,
// lengthened, with counts and indices at their limits and beyond or bytes
// overwritten, and random payloads for the ids it never sent; the base of a
// sub-coded id is as often one of its sub-codes' last payloads. Ids whose
// valid meaning takes the client away from the world map are left out: the
// login road's replies, the farewells and the move to another server
// (--hostile-all keeps them); the battle start is sent, with its own
// fighter's leaving a second later.
// The random sequence follows --seed, so a failure can be replayed.
//
// The table-game accounts (table_hall.cpp) are left alone in the world, so
// that the player can take the road through the amusement hall; once the
// table's game has started, the bursts are the table games' sub-codes of
// message 184 (mahjong, Chinese chess, Go, five-in-a-row, the chess tiles
// and the cards), each from the last valid one of its sub-code this session
// sent or from nothing, for MS milliseconds while the player sits there.
#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/gateway.h"
#include "devgate/table_hall.h"

namespace devgate {

namespace {

struct HostileState {
  std::mt19937 rng;
  uint64_t end = 0;
  std::vector<uint8_t> ids;
  long sent = 0;
  bool atTable = false;
};

// The table games' sub-codes of message 184.
const std::vector<uint8_t> &TableSubCodes() {
  static const std::vector<uint8_t> subs = [] {
    std::vector<uint8_t> v;
    for (const auto &[from, to] : {std::pair{51, 65}, std::pair{70, 78}, std::pair{100, 119}, std::pair{186, 206}})
      for (int sub = from; sub <= to; ++sub)
        v.push_back(static_cast<uint8_t>(sub));
    return v;
  }();
  return subs;
}

// Ids whose valid payloads close the connection, end the game or leave the
// world map: the login road's replies and the farewells. The battle start
// (209) is sent: its own fighter's leaving (230) follows a second later, so
// that a battle it starts ends and the world map comes back.
bool LeavesTheWorldMap(uint8_t id) {
  static const uint8_t kEnding[] = {1, 22, 30, 37, 52, 54};
  return std::find(std::begin(kEnding), std::end(kEnding), id) != std::end(kEnding);
}

// The server's move of the character to another server (50/67): the client
// closes the connection to log in there, as after a farewell. Its sub-code
// comes back in the bursts from random bytes and, once sent, as a sub-code's
// base.
bool MovesToAnotherServer(uint8_t id, const std::string &payload) {
  return id == 50 && !payload.empty() && static_cast<uint8_t>(payload[0]) == 67;
}

// A valid battle start (as the battle feature sends it) to mutate while this
// session has sent none: an ordinary battle on the sample battle map.
std::string BattleStartTemplate() {
  std::string start;
  zu::PutU16LE(start, 1);
  zu::PutI32LE(start, 101);
  for (uint8_t b : {1, 0, 0, 1, 0, 0})
    start.push_back(static_cast<char>(b));
  zu::PutI32LE(start, 100);
  zu::PutI32LE(start, 0);
  zu::PutU16LE(start, 0);
  zu::PutU16LE(start, 0);
  return start;
}

std::string Mutate(std::mt19937 &rng, const std::string &valid) {
  auto pick = [&](uint32_t n) { return n == 0 ? 0u : static_cast<uint32_t>(rng() % n); };
  std::string p = valid;
  if (p.empty() || pick(8) == 0) { // random bytes of a random length
    p.resize(pick(pick(4) == 0 ? 1200 : 120));
    for (char &c : p)
      c = static_cast<char>(rng());
    return p;
  }
  switch (pick(6)) {
  case 0: // cut short
    p.resize(pick(static_cast<uint32_t>(p.size())));
    break;
  case 1: // lengthened with noise
    for (uint32_t n = 1 + pick(300); n > 0; --n)
      p.push_back(static_cast<char>(rng()));
    break;
  case 2: { // a 16-bit field at a limit
    static const uint16_t kLimits[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF};
    if (p.size() >= 2) {
      const std::size_t at = pick(static_cast<uint32_t>(p.size() - 1));
      const uint16_t v = kLimits[pick(std::size(kLimits))];
      p[at] = static_cast<char>(v);
      p[at + 1] = static_cast<char>(v >> 8);
    }
    break;
  }
  case 3: { // a 32-bit field at a limit
    static const uint32_t kLimits[] = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x10000u};
    if (p.size() >= 4) {
      const std::size_t at = pick(static_cast<uint32_t>(p.size() - 3));
      const uint32_t v = kLimits[pick(std::size(kLimits))];
      for (int k = 0; k < 4; ++k)
        p[at + static_cast<std::size_t>(k)] = static_cast<char>(v >> (8 * k));
    }
    break;
  }
  case 4: // a count byte at its limit
    p[pick(static_cast<uint32_t>(p.size()))] = static_cast<char>(pick(2) ? 0xFF : 0);
    break;
  default: // a few bytes overwritten
    for (uint32_t n = 1 + pick(8); n > 0; --n)
      p[pick(static_cast<uint32_t>(p.size()))] = static_cast<char>(rng());
    break;
  }
  return p;
}

void Burst(Session &s) {
  auto &st = s.State<HostileState>();
  if (s.gateway->NowMs() >= st.end || st.ids.empty()) {
    s.Log("HOSTILE END " + std::to_string(st.sent) + " messages");
    return;
  }
  for (int k = 0; k < 8 && !s.closed; ++k) {
    const uint8_t id = st.ids[st.rng() % st.ids.size()];
    // Half the time the base is the last payload of one of the first bytes
    // (sub-codes) this id was sent with: the last payload alone would keep
    // to whichever feature of a sub-coded id spoke last.
    const std::vector<uint8_t> &subs = s.FirstBytesSent(id);
    const bool bySub = !subs.empty() && st.rng() % 2 == 0;
    const std::string valid = id == 209 && s.LastSent(id).empty() ? BattleStartTemplate()
                              : bySub                             ? s.LastSentOfSub(id, subs[st.rng() % subs.size()])
                                                                  : s.LastSent(id);
    const std::string mutated = Mutate(st.rng, valid);
    if (MovesToAnotherServer(id, mutated) && !s.gateway->options().hostileAll)
      continue;
    s.Send(id, mutated);
    ++st.sent;
    if (id == 209) {
      std::string leaving;
      zu::PutI32LE(leaving, s.roleId);
      s.SendAfter(1000, 230, leaving);
    }
  }
  s.After(20, Burst);
}

// A burst at the table: the sub-code stays, what follows it is mutated.
void TableBurst(Session &s) {
  auto &st = s.State<HostileState>();
  if (s.gateway->NowMs() >= st.end) {
    s.Log("HOSTILE TABLE END " + std::to_string(st.sent) + " messages");
    return;
  }
  const std::vector<uint8_t> &subs = TableSubCodes();
  for (int k = 0; k < 8 && !s.closed; ++k) {
    const uint8_t sub = subs[st.rng() % subs.size()];
    const std::string &valid = s.LastSent184(sub);
    const std::string rest = Mutate(st.rng, valid.empty() ? std::string() : valid.substr(1));
    s.Send(184, std::string(1, static_cast<char>(sub)) + rest);
    ++st.sent;
  }
  s.After(20, TableBurst);
}

} // namespace

void StartHostileAtTable(Session &s) {
  const Options &o = s.gateway->options();
  auto &st = s.State<HostileState>();
  if (o.hostileMs <= 0 || st.atTable)
    return;
  st.atTable = true;
  st.rng.seed(o.seed);
  // Half a second for the table's opening to arrive and be played first.
  s.After(500, [](Session &s2) {
    auto &st2 = s2.State<HostileState>();
    st2.end = s2.gateway->NowMs() + static_cast<uint64_t>(s2.gateway->options().hostileMs);
    s2.Log("HOSTILE TABLE START kind " + std::to_string(TableKindOfAccount(s2)) + " " +
           std::to_string(TableSubCodes().size()) + " sub-codes");
    TableBurst(s2);
  });
}

// Replaced by the client's table where it is linked (devgate_hostile).
__attribute__((weak)) bool ClientHandledIds(std::vector<uint8_t> &ids) {
  ids.clear();
  return false;
}

DEVGATE_FEATURE(Hostile) {
  OnWorldEntered([](Session &s) {
    const Options &o = s.gateway->options();
    // A table-game account takes the hall's road first; its turn comes at
    // the table.
    if (o.hostileMs <= 0 || TableKindOfAccount(s) != 0)
      return;
    auto &st = s.State<HostileState>();
    st.rng.seed(o.seed);
    std::vector<uint8_t> handled;
    ClientHandledIds(handled);
    for (const uint8_t id : handled)
      if (o.hostileAll || !LeavesTheWorldMap(id))
        st.ids.push_back(id);
    s.After(500, [](Session &s2) {
      auto &st2 = s2.State<HostileState>();
      st2.end = s2.gateway->NowMs() + static_cast<uint64_t>(s2.gateway->options().hostileMs);
      s2.Log("HOSTILE START " + std::to_string(st2.ids.size()) + " ids");
      Burst(s2);
    });
  });
}

} // namespace devgate
