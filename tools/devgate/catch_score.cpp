// The catching game's count (152/163: a key byte and the count scrambled
// with it) is undone with the constants the client scrambles it with and
// written to the transcript, where the tests read what was caught.
#include <string>

#include "devgate/feature.h"
#include "net/net_settings.h"

namespace devgate {

namespace {

constexpr uint8_t kCatchRequest = 152, kCatchScore = 163;

bool CatchScore(Session &s, Request &r) {
  if (r.sub != kCatchScore || r.bytes.size() < 5)
    return false;
  const int32_t key = static_cast<uint8_t>(r.bytes[2]);
  const int32_t word = static_cast<uint8_t>(r.bytes[3]) | (static_cast<uint8_t>(r.bytes[4]) << 8);
  s.Log("catch score " + std::to_string((word ^ zu::TNetSettings{}.scoreWordXor) - key));
  return true;
}

} // namespace

DEVGATE_FEATURE(AddCatchScore) { OnRequest(kCatchRequest, CatchScore); }

} // namespace devgate
