// The portable stalls of the "stall" accounts. Once in the world the role
// gets the W stall's item (58257) and the J stall's item (37148), a business
// level of 30 (123 code 172 and 189/33), 50000 taels, a J period of three
// days (189/54) and 500 taels held in the J stall (189/53); a vendor's stall
// (look 2, two goods) stands above the character. Stocking (160/20, 41),
// taking back (21, 42), prices (22, 43), hawking lines (23, 44), set-up (24,
// 45) and take-down (25, 46) are answered with message 189 as the server
// would, the stall set up carrying the hawking lines last set; a click on the vendor's goods (47) opens the buyer's
// window (28), a purchase (27) hands the goods over and takes the money, and a money withdrawal from the J stall (50)
// pays out. Using a stall's item (11) opens its stall and leaves the item in the bag.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "devgate/feature.h"
#include "devgate/item_use.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kStallVendor = 77020;
constexpr uint16_t kStallVendorGoods[2] = {10002, 30001}; // 青锋剑, 木材
constexpr uint32_t kStallVendorPrice = 100;
constexpr int32_t kStallStartMoney = 50000;

struct StallGoods {
  uint16_t itemId = 0, value = 0;
  uint8_t durability = 0;
  uint16_t count = 0;
};

struct StallKeeping {
  int32_t heldInJStall = 500;
  std::vector<StallGoods> stock;
  uint16_t vendorCount[2] = {5, 8};
  // The hawking lines as set (23, 44), in GBK: the W stall's of at most 20
  // bytes, the J stall's of at most 50.
  std::array<std::string, 5> lines[2];
};

bool StallAccount(const Session &s) { return Starts(s, "stall"); }

// The attribute message: the code, a sign byte (0: signed) and 32 bits.
std::string StallAttribute(uint8_t code, int64_t value) {
  return U8(code) + U8(0) + LeI32(static_cast<int32_t>(value));
}

std::string StallDays(double days) {
  std::string b(8, '\0');
  std::memcpy(b.data(), &days, 8);
  return b;
}

void StallEnter(Session &s) {
  if (!StallAccount(s))
    return;
  StallKeeping &k = s.State<StallKeeping>();
  // The server keeps the money for the whole session (the login's money
  // update repeats it).
  s.State<SampleMoney>().money = kStallStartMoney;
  std::string items(9, '\0');
  items += U16(58257) + U16(0) + U8(0);
  items += U16(37148) + U16(0) + U8(0);
  s.Send(36, items);
  s.Send(123, StallAttribute(172, 30) + StallAttribute(60, s.State<SampleMoney>().money));
  s.Send(189, U8(33) + U16(30) + LeI32(1200));
  s.Send(189, U8(54) + StallDays(3.0));
  s.Send(189, U8(53) + LeI32(k.heldInJStall));
  // The vendor's stall above the character, in the J stall's form (it
  // carries its own place).
  std::string stall =
      U8(46) + LeI32(kStallVendor) + LeI32(kSampleTownX - 40) + LeI32(kSampleTownY - 200) + U8(2) + U8(0) + U8(2);
  // Goods slots count from 1 (the ground item's kind is the slot + 20).
  for (uint8_t slot = 1; slot <= 2; ++slot)
    stall += U8(slot) + U16(kStallVendorGoods[slot - 1]);
  const std::string line = "好剑好柴";
  const std::string name = "货郎";
  stall += U8(1) + U8(static_cast<uint8_t>(line.size())) + line + U8(static_cast<uint8_t>(name.size())) + name;
  s.Send(189, stall);
  s.Log("stalls: the stall items, the business level and a vendor's stall are set");
}

StallGoods *StallFind(StallKeeping &k, uint16_t id, uint16_t value) {
  for (StallGoods &g : k.stock)
    if (g.itemId == id && g.value == value)
      return &g;
  return nullptr;
}

// The line count and the lines up to the last one set (an empty line in
// between keeps its place).
std::string StallLines(const std::array<std::string, 5> &lines) {
  std::size_t n = lines.size();
  while (n > 0 && lines[n - 1].empty())
    --n;
  std::string p = U8(static_cast<uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i)
    p += U8(static_cast<uint8_t>(lines[i].size())) + lines[i];
  return p;
}

// The own stall on the map with its hawking lines: W records carry no
// place, J records do.
std::string StallOwnRecord(Session &s, const StallKeeping &k, bool jStall) {
  std::string p = LeI32(s.roleId);
  if (jStall)
    p += LeI32(kSampleTownX) + LeI32(kSampleTownY);
  p += U8(jStall ? 10 : 1) + U8(0);
  std::string goods;
  uint8_t n = 0;
  for (const StallGoods &g : k.stock)
    if (n < 10)
      goods += U8(++n) + U16(g.itemId);
  p += U8(n) + goods + StallLines(k.lines[jStall ? 1 : 0]);
  if (jStall)
    p += U8(0);
  return p;
}

bool StallRequest(Session &s, Request &r) {
  if (!StallAccount(s))
    return false;
  StallKeeping &k = s.State<StallKeeping>();
  const int sub = r.sub;
  if (sub == 45) { // J set-up with the two styles
    s.Log("stalls: the J stall stands with carpet " + std::to_string(Byte(r, 2)) + " and style " +
          std::to_string(Byte(r, 3)));
    s.Send(189, U8(46) + StallOwnRecord(s, k, true));
    return true;
  }
  // The J requests 41..44, 46 and 48 are the W requests 20..23, 25 and 27
  // plus 21 (50 is the J money); the J answers are the W answers plus 20.
  const bool j = sub >= 41 && sub <= 50 && sub != 47;
  const uint8_t base = j ? 40 : 20;
  switch (j ? sub - 21 : sub) {
  case 20: { // put in
    const StallGoods g{Word(r, 2), Word(r, 4), Byte(r, 6), Word(r, 7)};
    if (StallGoods *have = StallFind(k, g.itemId, g.value))
      have->count = static_cast<uint16_t>(have->count + g.count);
    else
      k.stock.push_back(g);
    s.Log("stalls: " + std::to_string(g.count) + " of item " + std::to_string(g.itemId) + " put in");
    s.Send(189, U8(base + 2) + U16(g.itemId) + U16(g.value) + U8(g.durability) + U16(g.count));
    return true;
  }
  case 21: { // take back
    const uint16_t id = Word(r, 2), value = Word(r, 4), count = Word(r, 6);
    StallGoods *have = StallFind(k, id, value);
    if (!have)
      return true;
    const uint16_t n = std::min(count, have->count);
    have->count = static_cast<uint16_t>(have->count - n);
    s.Log("stalls: " + std::to_string(n) + " of item " + std::to_string(id) + " taken back");
    s.Send(189, U8(base + 3) + U16(id) + U16(value) + U8(have->durability) + U16(n));
    return true;
  }
  case 22: { // price
    const uint16_t id = Word(r, 2), value = Word(r, 4);
    s.Log("stalls: price of item " + std::to_string(id) + " set to " + std::to_string(Long(r, 10)));
    s.Send(189, U8(base + 4) + U16(id) + U16(value) + U8(StallFind(k, id, value) ? 1 : 2));
    return true;
  }
  case 23: { // hawking line: its number, then the typed text to the end
    const uint8_t number = Byte(r, 2);
    const std::string text = r.bytes.size() > 3 ? r.bytes.substr(3) : std::string();
    if (number >= 1 && number <= 5)
      k.lines[j ? 1 : 0][number - 1] = zu::CutGbkText(TypedTextAsGbk(text), j ? 50 : 20);
    s.Log("stalls: line " + std::to_string(number) + " set");
    s.Send(189, U8(base + 5) + U8(number) + U8(1));
    return true;
  }
  case 24: // W set-up
    s.Log("stalls: the W stall stands");
    s.Send(189, U8(26) + StallOwnRecord(s, k, false));
    return true;
  case 25: // take down
    s.Log("stalls: the stall is taken down");
    s.Send(189, U8(base + 7) + LeI32(s.roleId));
    return true;
  case 27: { // buy
    const int32_t vendor = Long(r, 2);
    const uint8_t slot = static_cast<uint8_t>(Byte(r, 6) - 1);
    const uint16_t count = Word(r, 7);
    if (vendor != kStallVendor || slot > 1 || count == 0 || count > k.vendorCount[slot] ||
        s.State<SampleMoney>().money < int64_t{kStallVendorPrice} * count) {
      s.Send(189, U8(base + 9) + U8(2) + U16(0) + U16(0) + U16(0));
      return true;
    }
    k.vendorCount[slot] = static_cast<uint16_t>(k.vendorCount[slot] - count);
    s.State<SampleMoney>().money -= int64_t{kStallVendorPrice} * count;
    s.Log("stalls: bought " + std::to_string(count) + " of item " + std::to_string(kStallVendorGoods[slot]));
    s.Send(123, StallAttribute(60, s.State<SampleMoney>().money));
    s.Send(189, U8(base + 9) + U8(2) + U16(kStallVendorGoods[slot]) + U16(0) + U16(count));
    return true;
  }
  case 29: { // J money out
    const int32_t amount = Long(r, 2);
    if (amount > 0 && amount <= k.heldInJStall) {
      k.heldInJStall -= amount;
      s.State<SampleMoney>().money += amount;
      s.Log("stalls: " + std::to_string(amount) + " taels taken out of the J stall");
      s.Send(123, StallAttribute(60, s.State<SampleMoney>().money));
      s.Send(189, U8(53) + LeI32(k.heldInJStall));
    }
    return true;
  }
  default:
    break;
  }
  if (sub == 47) { // a vendor's goods
    const int32_t vendor = Long(r, 2);
    const uint8_t slot = static_cast<uint8_t>(Byte(r, 6) - 1);
    if (vendor != kStallVendor || slot > 1)
      return true;
    s.Log("stalls: the vendor's goods " + std::to_string(slot) + " shown");
    s.Send(189, U8(28) + U16(kStallVendorGoods[slot]) + U16(0) + U16(k.vendorCount[slot]) + U16(0) + U16(0) +
                    LeI32(static_cast<int32_t>(kStallVendorPrice)));
    return true;
  }
  return true;
}

} // namespace

// 11 (asked by own_items.cpp): a portable stall is opened, not spent, so
// its stocking window can be opened again.
bool StallItemUsed(Session &s, Request &r) {
  if (!StallAccount(s) || r.bytes.size() < 3 || (Word(r, 1) != 58257 && Word(r, 1) != 37148))
    return false;
  s.Log("stalls: the stall of item " + std::to_string(Word(r, 1)) + " opened");
  return true;
}

DEVGATE_FEATURE(Stalls) {
  OnFirstSceneReady(StallEnter);
  OnRequest(160, StallRequest);
}

} // namespace devgate
