// The sample world's storage fee, claim bag, auction ranks and card offers
// as the server would answer them.
// Requests: a storage-fee inquiry (113) is answered with the fee (136); the
// claim bag (193/1) lists its entries on a refresh (code 3 → 93/1/1) and
// confirms a claim (code 2 → 93/1/3) and puts the claimed goods into the
// bag (36); the rank query (148/19) lists the own
// waiting offers (181/32). The account "vault" is offered two cards (169/105)
// once the town stands; a card offered or bought (155/59 to 155/67) is logged
// by its kind only, never with its number or password. A purchase (155/61,
// 155/67) of one of the offers is answered with the price taken from the
// money and the table notice "储值卡已经交易出去" (93/5, text 296) on the
// system line. "vault" also carries a portable bank (48012), a portable
// logistics centre (58519) and a portable escort agency (58518) in its bag,
// whose requests the bank here, logistics.cpp and escort_agency.cpp answer.
#include <algorithm>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/item_use.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint16_t kClaimHerb = 20001, kClaimWood = 30001;
constexpr int32_t kStoreFee = 5;

struct ClaimBag {
  // Entry ids still held by the server.
  std::vector<uint32_t> held = {71, 72, 73};
};

bool StoreFee(Session &s, Request &r) {
  // The item, its value and quality come back with the fee of one piece.
  s.Send(136, r.bytes.substr(1, 5) + I32(kStoreFee));
  return true;
}

std::string ClaimEntry(uint32_t id) {
  const uint16_t item = id % 2 == 1 ? kClaimHerb : kClaimWood;
  std::string e = I32(static_cast<int32_t>(id)) + I32(0) + I32(item) + I32(static_cast<int32_t>(id % 10));
  return U16(16) + e;
}

bool ClaimBagRequest(Session &s, Request &r) {
  if (r.sub != 1)
    return false;
  const uint8_t code = r.bytes.size() > 2 ? static_cast<uint8_t>(r.bytes[2]) : 0;
  ClaimBag &bag = s.State<ClaimBag>();
  if (code == 3) {
    std::string list = U8(1) + U8(1) + U8(1) + U16(static_cast<uint16_t>(bag.held.size()));
    for (uint32_t id : bag.held)
      list += ClaimEntry(id);
    s.Send(93, list);
    return true;
  }
  if (code == 2 && r.bytes.size() >= 8) {
    const uint32_t id = zu::GetU32LE(&r.bytes[3]);
    if (std::find(bag.held.begin(), bag.held.end(), id) == bag.held.end())
      return true;
    std::erase(bag.held, id);
    s.Log("claim bag: entry " + std::to_string(id) + " claimed");
    s.Send(93, U8(1) + U8(3) + I32(static_cast<int32_t>(id)) + U8(0));
    // The claimed goods go into the bag (one stacked record after the nine
    // bytes the client skips).
    const std::string entry = ClaimEntry(id);
    const uint16_t item = static_cast<uint16_t>(zu::GetU32LE(&entry[2 + 8]));
    const uint16_t count = static_cast<uint16_t>(zu::GetU32LE(&entry[2 + 12]));
    s.Send(36, std::string(9, '\0') + U16(item) + U16(count) + U8(0));
    return true;
  }
  return false;
}

bool RankQuery(Session &s, Request &r) {
  if (r.sub != 19)
    return false;
  // Channel 1: the wound medicine second in line.
  s.Send(181, U8(32) + U8(1) + U16(kClaimHerb) + U8(2));
  return true;
}

std::string CardOffer(int32_t seller, int32_t price, const std::string &name, uint8_t kind) {
  std::string o = I32(seller) + U16(100) + U16(30) + I32(price) + U16(0) + U16(0) + U16(0) + U8(0);
  o += U8(static_cast<int>(name.size())) + name + std::string(16 - name.size(), '\0');
  return o + U8(kind);
}

void OfferCards(Session &s) {
  if (s.account != "vault")
    return;
  s.Send(169, U8(105) + CardOffer(20002, 300, "青衫客", 0) + CardOffer(20003, 450, "药师", 1));
}

// The portable bank (便利钱庄): the client opens its menu by itself, and its
// lines go out as the clerk's bank requests, which the bank here answers.
constexpr uint16_t kPortableBank = 48012, kPortableLogistics = 58519, kPortableEscort = 58518;

void GivePortableBank(Session &s) {
  if (s.account != "vault")
    return;
  s.Send(36, std::string(9, '\0') + U16(kPortableBank) + U16(0) + U8(0) + U16(kPortableLogistics) + U16(0) + U8(0) +
                 U16(kPortableEscort) + U16(0) + U8(0));
}

} // namespace

// 11 (asked by own_items.cpp): item id, value, quality.
bool PortableServiceUsed(Session &s, Request &r) {
  const uint16_t id = Word(r, 1);
  if (r.bytes.size() < 6 || (id != kPortableLogistics && id != kPortableEscort))
    return false;
  s.Log("portable service opened: item " + std::to_string(id));
  return true;
}

namespace {

constexpr uint16_t kCardTradedNotice = 296;

struct CardOffers {
  // Seller id and price of the offers still standing.
  std::vector<std::pair<int32_t, int32_t>> open = {{20002, 300}, {20003, 450}};
};

void BuyCard(Session &s, Request &r) {
  if (r.bytes.size() < 6)
    return;
  const auto seller = static_cast<int32_t>(zu::GetU32LE(&r.bytes[2]));
  CardOffers &c = s.State<CardOffers>();
  const auto offer = std::find_if(c.open.begin(), c.open.end(), [&](const auto &o) { return o.first == seller; });
  int64_t &money = s.State<SampleMoney>().money;
  if (offer == c.open.end() || offer->second > money)
    return;
  money -= offer->second;
  c.open.erase(offer);
  // The money (attribute 60), then the notice.
  s.Send(123, U8(0x3c) + zu::Int5ToStr(static_cast<int32_t>(money)));
  s.Send(93, U8(5) + U16(kCardTradedNotice) + U8(0));
}

bool CardRequest(Session &s, Request &r) {
  if (r.sub < 59 || r.sub > 67)
    return false;
  s.Log("card request " + std::to_string(r.sub));
  if (r.sub == 61 || r.sub == 67)
    BuyCard(s, r);
  return true;
}

} // namespace

DEVGATE_FEATURE(BankClaims) {
  OnRequest(113, StoreFee);
  OnRequest(193, ClaimBagRequest);
  OnRequest(148, RankQuery);
  OnRequest(155, CardRequest);
  OnFirstSceneReady(OfferCards);
  OnFirstSceneReady(GivePortableBank);
}

} // namespace devgate
