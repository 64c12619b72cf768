// Results and numbered notices of the sample world: some seconds after world
// entry the server sends two table notices (message 93: one on the system
// line, one as the notice of the day). A "results" account also gets the
// common results (message 26), a movement refusal (93), the master's parcel
// of two great restoring pills with a warning letter (119) and a refused
// leaving of the school (124) unasked: on any other account a player would
// read refusals and letters about things he never did. The drinking match's
// account gets none of it: the notice of the day stands in the chat window
// over the rival's gauge for as long as the match lasts (chat_lines.cpp).
#include <string>

#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint32_t kFirstResultMs = 3000;

void SendResults(Session &s) {
  if (Starts(s, "contest"))
    return;
  uint32_t at = kFirstResultMs;
  auto next = [&](uint8_t id, const std::string &payload) {
    s.SendAfter(at, id, payload);
    at += 150;
  };
  const bool results = Starts(s, "results");
  if (results) {
    next(26, Bytes({3}) + "青衫客"); // the letter went out
    next(26, Bytes({28}));           // not enough money
  }
  next(93, Bytes({5, 27, 0, 0}));    // notice 27 on the system line
  next(93, Bytes({7, 1, 52, 0, 0})); // notice 52 as the notice of the day
  if (!results)
    return;
  next(93, Bytes({3, 2, 3})); // no moving in a battle
  // The master's parcel: two great restoring pills (20002) and the warning
  // letter (58119, count 0); each record is item, value, quality, count.
  next(119, Bytes({0x22, 0x4e, 1, 0, 0, 2, 0x07, 0xe3, 0, 0, 0, 0}));
  next(124, Bytes({2})); // leaving the school refused
}

} // namespace

DEVGATE_FEATURE(Results) { OnWorldEntered(SendResults); }

} // namespace devgate
