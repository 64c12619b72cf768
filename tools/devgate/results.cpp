// Results and numbered notices of the sample world: some seconds after world
// entry the server answers with common results (message 26), table notices
// and a movement refusal (message 93).
#include <string>

#include "devgate/feature.h"

namespace devgate {

namespace {

constexpr uint32_t kStartMs = 3000;

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values)
    s += static_cast<char>(v);
  return s;
}

void Answer(Session &s) {
  uint32_t at = kStartMs;
  auto next = [&](uint8_t id, const std::string &payload) {
    s.SendAfter(at, id, payload);
    at += 150;
  };
  next(26, Bytes({3}) + "青衫客");   // the letter went out
  next(26, Bytes({28}));             // not enough money
  next(93, Bytes({5, 27, 0, 0}));    // notice 27 on the system line
  next(93, Bytes({7, 1, 52, 0, 0})); // notice 52 as the notice of the day
  next(93, Bytes({3, 2, 3}));        // no moving in a battle
}

} // namespace

DEVGATE_FEATURE(Results) { OnWorldEntered(Answer); }

} // namespace devgate
