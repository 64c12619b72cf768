// The scheduled carts of the sample town for the "cart" accounts: once in
// the world a cart of line 1 (run 4) stands at the town station (its
// ordinal 4); a ticket bought (153/5) arrives as a ticket item with the
// purchase line (185/11); boarding (153/1 or 3) spends the ticket it names
// (11; a pass is kept), seats the riders (185/4) and sends the cart off
// (185/3); it arrives at the next town station (185/2)
// when it has run its track; alighting (153/2 or 4) lets the riders off
// there (185/2 with them). Entering an unknown cart id is refused (185/9).
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "mkdata/carts.h"

namespace devgate {

namespace {

constexpr uint16_t kTownCart = 104;
// The track between the town stations (under 400 pixels at 350 a second)
// and a moment to spare.
constexpr uint32_t kTownLegMs = 2600;

bool CartAccount(const Session &s) { return s.account.rfind("cart", 0) == 0; }

struct CartRide {
  uint8_t station = zu::mkdata::kCartTownStation;
  std::vector<int32_t> riders;
};

std::string CartMsg(uint8_t sub, uint16_t cart) {
  std::string p(1, static_cast<char>(sub));
  zu::PutU16LE(p, cart);
  return p;
}

void PlaceTownCart(Session &s) {
  if (!CartAccount(s))
    return;
  // Sequence 7: standing at ordinal 4 of line 1, no one aboard.
  std::string p = CartMsg(1, kTownCart);
  p += '\x07';
  p += '\0';
  s.Send(185, p);
  s.Log("carts: the town cart stands at the station");
}

bool Buy(Session &s, const Request &r) {
  const uint8_t line = Byte(r, 2), boarding = Byte(r, 3), arrival = Byte(r, 4), kind = Byte(r, 5);
  std::string items(9, '\0');
  zu::PutU16LE(items, static_cast<uint16_t>(38000 + line));
  zu::PutU16LE(items, static_cast<uint16_t>((boarding << 3) | (kind << 8) | (arrival << 11)));
  items += '\0';
  s.Send(36, items);
  s.Send(185, std::string("\x0b\x01", 2));
  s.Log("carts: ticket of line " + std::to_string(line) + " from " + std::to_string(boarding) + " to " +
        std::to_string(arrival));
  return true;
}

bool Board(Session &s, const Request &r) {
  const uint16_t cart = Word(r, 2);
  if (cart != kTownCart) {
    s.Send(185, std::string(1, '\x09'));
    return true;
  }
  // The ticket pays for this ride and is gone: left in the bag, it opened
  // the destination window again at the next station, for a ride it no
  // longer served. A pass (38101 and up) lasts.
  if (const uint16_t ticket = Word(r, 5); ticket > 38000 && ticket <= 38006) {
    std::string spent;
    zu::PutU16LE(spent, ticket);
    zu::PutU16LE(spent, Word(r, 7));
    spent += static_cast<char>(Byte(r, 9));
    spent += '\1';
    s.Send(11, spent);
    s.Log("carts: ticket " + std::to_string(ticket) + " spent");
  }
  CartRide &ride = s.State<CartRide>();
  ride.riders = {s.roleId};
  if (r.sub == 3) {
    // After the ticket: the pass destination (none here), the own id, the
    // members.
    for (std::size_t at = 14; at + 4 <= r.bytes.size(); at += 4)
      if (Long(r, at) != s.roleId)
        ride.riders.push_back(Long(r, at));
  }
  std::string seats = CartMsg(4, cart) + '\0';
  for (std::size_t i = 0; i < ride.riders.size(); ++i) {
    zu::PutI32LE(seats, ride.riders[i]);
    seats += static_cast<char>(i + 1);
  }
  s.Send(185, seats);
  s.Log("carts: boarded cart " + std::to_string(cart));
  // The cart leaves a moment later and arrives when it has run its track.
  std::string leave = CartMsg(3, cart);
  leave += static_cast<char>(ride.station);
  s.SendAfter(1000, 185, leave);
  s.After(1000 + kTownLegMs, [](Session &t) {
    CartRide &next = t.State<CartRide>();
    next.station = zu::mkdata::kCartTownNextStation;
    std::string arrive = CartMsg(2, kTownCart);
    arrive += static_cast<char>(next.station);
    t.Send(185, arrive);
    t.Log("carts: the town cart arrived");
  });
  return true;
}

bool Alight(Session &s, const Request &r) {
  const uint16_t cart = Word(r, 2);
  CartRide &ride = s.State<CartRide>();
  if (cart != kTownCart || ride.riders.empty()) {
    s.Send(185, std::string(1, '\x0a'));
    return true;
  }
  std::string off = CartMsg(2, cart);
  off += static_cast<char>(ride.station);
  for (std::size_t i = 0; i < ride.riders.size(); ++i) {
    zu::PutI32LE(off, ride.riders[i]);
    off += static_cast<char>(i + 1);
  }
  ride.riders.clear();
  s.Send(185, off);
  s.Log("carts: alighted at station " + std::to_string(ride.station));
  return true;
}

} // namespace

DEVGATE_FEATURE(Carts) {
  OnFirstSceneReady(PlaceTownCart);
  OnRequest(153, [](Session &s, Request &r) {
    switch (r.sub) {
    case 1:
    case 3:
      return Board(s, r);
    case 2:
    case 4:
      return Alight(s, r);
    case 5:
      return Buy(s, r);
    default:
      return false;
    }
  });
}

} // namespace devgate
