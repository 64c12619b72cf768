// The hostile mode (--hostile MS): from half a second after world entry and
// for MS milliseconds, bursts of mutated messages of every id the client
// handles: the valid payloads this gateway sent earlier, cut short,
// lengthened, with counts and indices at their limits and beyond or bytes
// overwritten, and random payloads for the ids it never sent. Ids whose
// valid meaning takes the client away from the world map are left out: the
// login road's replies, the farewells and the battle start (--hostile-all
// keeps them).
// The random sequence follows --seed, so a failure can be replayed.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "devgate/feature.h"
#include "devgate/gateway.h"

namespace devgate {

namespace {

struct HostileState {
  std::mt19937 rng;
  uint64_t end = 0;
  std::vector<uint8_t> ids;
  long sent = 0;
};

// Ids whose valid payloads close the connection, end the game or leave the
// world map: the login road's replies, the farewells, the battle start.
bool LeavesTheWorldMap(uint8_t id) {
  static const uint8_t kEnding[] = {1, 22, 30, 37, 52, 54, 209};
  return std::find(std::begin(kEnding), std::end(kEnding), id) != std::end(kEnding);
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
    s.Send(id, Mutate(st.rng, s.LastSent(id)));
    ++st.sent;
  }
  s.After(20, Burst);
}

} // namespace

// Replaced by the client's table where it is linked (devgate_hostile).
__attribute__((weak)) bool ClientHandledIds(std::vector<uint8_t> &ids) {
  ids.clear();
  return false;
}

DEVGATE_FEATURE(Hostile) {
  OnWorldEntered([](Session &s) {
    const Options &o = s.gateway->options();
    if (o.hostileMs <= 0)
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
