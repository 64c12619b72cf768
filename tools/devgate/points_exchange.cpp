// The points exchange of the item exchange window for the accounts whose
// name starts with "swapper": they hold 500 exchange points (188/92) once
// the town stands; an exchange of a recipe line (request 49 sub-code 0xC5:
// line, amount) is noted and costs the recipe's price in points per unit,
// the points left told again with 188/92.
#include <string>

#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

struct SwapPoints {
  uint16_t points = 500;
};

// The price in points of one unit of each line of the sample recipe file.
uint16_t SwapPriceOfLine(uint16_t line) {
  static constexpr uint16_t kPrices[] = {100, 50, 0, 0, 10};
  return line >= 1 && line <= 5 ? kPrices[line - 1] : 0;
}

void SwapSendPoints(Session &s) { s.Send(188, U8(92) + LeU16(s.State<SwapPoints>().points)); }

void SwapEntered(Session &s) {
  if (!Starts(s, "swapper"))
    return;
  SwapSendPoints(s);
  s.Log("points exchange: 500 points");
}

bool SwapRequest(Session &s, Request &r) {
  if (!Starts(s, "swapper") || r.sub != 0xC5 || r.bytes.size() < 6)
    return false;
  const uint16_t line = static_cast<uint16_t>(Byte(r, 2) | Byte(r, 3) << 8);
  const uint16_t amount = static_cast<uint16_t>(Byte(r, 4) | Byte(r, 5) << 8);
  SwapPoints &p = s.State<SwapPoints>();
  const int32_t cost = SwapPriceOfLine(line) * amount;
  if (cost <= p.points)
    p.points = static_cast<uint16_t>(p.points - cost);
  s.Log("points exchange: line " + std::to_string(line) + " x" + std::to_string(amount) + ", " +
        std::to_string(p.points) + " points left");
  SwapSendPoints(s);
  return true;
}

} // namespace

DEVGATE_FEATURE(PointsExchange) {
  OnWorldEntered(SwapEntered);
  OnRequest(49, SwapRequest);
}

} // namespace devgate
