// The points exchange of the item exchange window for the accounts whose
// name starts with "swapper": they hold 500 exchange points (188/92) once
// the town stands; an exchange of a recipe line (request 49 sub-code 0xC5:
// line, amount) is noted and costs the recipe's price in points per unit,
// the points left told again with 188/92. An exchange the points cover
// hands over what was bought, as the server does: the ingredients leave the
// bag (11) and the products come into it (36).
#include <string>

#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

struct SwapPoints {
  uint16_t points = 500;
};

// One unit of each line of the sample recipe file (mkdata's item exchange
// recipes): its price in points, its product and its ingredient.
struct SwapLine {
  uint16_t price;
  uint16_t product;
  uint8_t productCount;
  uint16_t ingredient;
  uint8_t ingredientCount;
};

SwapLine SwapLineOf(uint16_t line) {
  static constexpr SwapLine kLines[] = {
      {100, 30001, 1, 0, 0}, {50, 30002, 1, 30001, 2}, {0, 20001, 1, 0, 0}, {0, 20002, 1, 0, 0}, {10, 30002, 2, 0, 0}};
  return line >= 1 && line <= 5 ? kLines[line - 1] : SwapLine{0, 0, 0, 0, 0};
}

// The exchange hands over: the ingredients out of the bag, the products in.
// Without the ingredients nothing changes hands.
bool SwapHandOver(Session &s, const SwapLine &l, uint16_t amount) {
  const int need = l.ingredientCount * amount;
  if (need > 0 && CountCarried(s, l.ingredient) < need)
    return false;
  if (need > 0)
    TakeCarried(s, l.ingredient, need);
  GiveCarried(s, l.product, l.productCount * amount);
  return true;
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
  const SwapLine l = SwapLineOf(line);
  const int32_t cost = l.price * amount;
  if (cost <= p.points && SwapHandOver(s, l, amount))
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
