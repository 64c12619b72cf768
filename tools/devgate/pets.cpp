// The own pet, for the accounts whose name starts with "pet" or "courier"
// (whose pet's backpack is filled at the world entry): the pet shop
// sells a pet (151/7/1/code answered with the purchase result, the bought
// pet's record and its following); the care requests are answered with
// their results; and the known player 20002 plays the other side of a pet
// trade (as does the traveller, 20001): asked with 151/21 it opens the trade (183/27), offers 500 taels
// and a medicine for the own pet, confirms when the own side confirms, and
// completes the trade, after which the handed-over pet leaves (183/15).
// The pet backpack's moves (151/28 to the pet, 151/29 from it) come back as
// the pet's backpack (183/35). A life skill asked for at the pet keeper
// (151/27, the skill's number 1 to 6) is trained (183/33, kind 100 and up)
// and learnt a moment later (183/34, then the record with the skill's
// experience). An errand (151/30) starts at once (183/33) and ends a moment
// later (183/38): a sale of items from the backpack brings seven tenths of
// each piece's price into the pet's money; a delivery to one of the town's
// players (20001 to 20005) hands the pieces over, and they leave the
// backpack; the other errands come back without success. A "petkeeper"
// account has a pet boarded with the keeper twenty game days before the
// sample day (183/22 at the world entry, a boarding time in game quarters):
// asked for the boarded pets (151/9) the gateway sends them (183/12, which
// opens the list), and a claim (151/11, the slot) takes the fee of ten
// taels a day from the money (123, attribute 60) and reports the pet as no
// longer boarded (183/22 with boarding time 0).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"
#include "mkdata/sample_items.h"

namespace devgate {

namespace {

// The known players who play the other side of a pet trade: 青衫客 and the
// traveller (行者), who belongs to no party, so that a player can pick him.
constexpr int32_t kPetPartner = 20002, kPetPartner2 = 20001;
constexpr uint16_t kPartnerMedicine = 20003;

bool PetAccount(const Session &s) { return Starts(s, "pet") || Starts(s, "courier"); }

struct PetState {
  uint16_t species = 0;
  std::string name = "小宝";
  int64_t money = 20000;
  bool trading = false;
  int32_t partner = kPetPartner;
  // The pet's money and its backpack (records of item id, value, quality).
  int32_t petMoney = 0;
  std::vector<std::string> backpack;
  std::array<int32_t, 6> lifeSkills{};
};

// What a piece sold on an errand brings: seven tenths of its price in the
// sample item table (a half to the even neighbour), as the errand window
// foretells it; a piece the table does not know brings nothing.
int32_t SaleProceeds(const std::string &item) {
  const uint16_t id = static_cast<uint16_t>(static_cast<uint8_t>(item[0]) | static_cast<uint8_t>(item[1]) << 8);
  for (const zu::ItemRecordFields &f : zu::mkdata::kSampleItems)
    if (f.id == id) {
      const int32_t tenths = f.price * 7, whole = tenths / 10, rest = tenths % 10;
      return rest > 5 || (rest == 5 && whole % 2 != 0) ? whole + 1 : whole;
    }
  return 0;
}

std::string Sub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

// Sub-code 22: one record for pet slot 1.
std::string PetRecord(const PetState &p) {
  std::string r = Sub(22);
  r += '\1';
  r += '\0';
  zu::PutU16LE(r, p.species);
  r += static_cast<char>(p.name.size());
  r += p.name;
  r += static_cast<char>(60);                      // tameness
  zu::PutI32LE(r, 6000);                           // growth: enough to train
  for (int v : {70, 30, 12, 40, 38, 15, 80, 0, 3}) // satiety .. growth points
    r += static_cast<char>(v);
  zu::PutI32LE(r, 0);  // boarding time
  zu::PutI32LE(r, 90); // skill points
  for (int32_t exp : p.lifeSkills)
    zu::PutI32LE(r, exp);
  zu::PutI32LE(r, p.petMoney);
  return r;
}

// Sub-code 35: the pet's backpack, 15 bytes a cell.
std::string Backpack(const PetState &p) {
  std::string r = Sub(35);
  for (const std::string &item : p.backpack) {
    std::string cell = item;
    cell.resize(15, '\0');
    r += cell;
  }
  return r;
}

// The 5-byte item records of a request from byte `at` on.
std::vector<std::string> ItemRecords(const Request &r, std::size_t at) {
  std::vector<std::string> items;
  for (; at + 5 <= r.bytes.size(); at += 5)
    items.push_back(r.bytes.substr(at, 5));
  return items;
}

bool TakeFromBackpack(PetState &p, const std::string &item) {
  const auto it = std::find(p.backpack.begin(), p.backpack.end(), item);
  if (it == p.backpack.end())
    return false;
  p.backpack.erase(it);
  return true;
}

// Sub-code 33: an errand of the own pet starts (kinds 1 to 6, 100 and up
// training).
std::string ErrandStart(uint8_t kind) {
  std::string r = Sub(33);
  zu::PutI32LE(r, 0);
  r += static_cast<char>(kind);
  return r;
}

void TrainLifeSkill(Session &s, uint8_t skill) {
  s.Log("pet trains life skill " + std::to_string(skill));
  s.Send(183, ErrandStart(static_cast<uint8_t>(100 + skill)));
  s.After(2000, [skill](Session &t) {
    PetState &p = t.State<PetState>();
    p.lifeSkills[static_cast<std::size_t>(skill - 1)] = 1;
    t.Send(183, Sub(34) + '\1' + static_cast<char>(skill));
    t.Send(183, PetRecord(p));
    t.Log("pet learnt life skill " + std::to_string(skill));
  });
}

// The players of the sample town a pet can carry things to: those standing
// on the map for every session (people.cpp).
bool InTown(int32_t roleId) { return roleId >= 20001 && roleId <= 20005; }

// A delivery (kind 5): the pieces leave the pet's backpack for the player,
// and the outcome names them, as the client takes them out of its copy; a
// piece the pet does not carry stays out of it.
void Deliver(Session &s, int32_t to, const std::vector<std::string> &items) {
  PetState &p = s.State<PetState>();
  std::string outcome = Sub(38) + '\5';
  if (!InTown(to) || items.empty()) {
    s.Send(183, outcome + '\0');
    s.Log("pet errand 5 failed");
    return;
  }
  outcome += '\1';
  for (const std::string &item : items)
    if (TakeFromBackpack(p, item))
      outcome += item;
  s.Send(183, outcome);
  s.Log("pet delivered " + std::to_string(items.size()) + " items to " + std::to_string(to));
}

void RunErrand(Session &s, const Request &r) {
  const uint8_t kind = r.bytes.size() > 2 ? static_cast<uint8_t>(r.bytes[2]) : 0;
  if (kind < 1 || kind > 6)
    return;
  if (kind == 5) {
    // The receiver's role id, then the pieces.
    const int32_t to = r.bytes.size() >= 7 ? static_cast<int32_t>(zu::GetU32LE(r.bytes.data() + 3)) : 0;
    const std::vector<std::string> items = ItemRecords(r, 7);
    s.Log("pet errand 5 to " + std::to_string(to) + " with " + std::to_string(items.size()) + " items");
    s.Send(183, ErrandStart(kind));
    s.After(3000, [to, items](Session &t) { Deliver(t, to, items); });
    return;
  }
  const std::vector<std::string> items = kind <= 4 ? ItemRecords(r, 3) : std::vector<std::string>{};
  s.Log("pet errand " + std::to_string(kind) + " with " + std::to_string(items.size()) + " items");
  s.Send(183, ErrandStart(kind));
  s.After(3000, [kind, items](Session &t) {
    PetState &p = t.State<PetState>();
    std::string outcome = Sub(38) + static_cast<char>(kind);
    if (kind != 1 || items.empty()) {
      t.Send(183, outcome + '\0');
      t.Log("pet errand " + std::to_string(kind) + " failed");
      return;
    }
    for (const std::string &item : items) {
      TakeFromBackpack(p, item);
      p.petMoney += SaleProceeds(item);
    }
    outcome += '\1';
    zu::PutI32LE(outcome, p.petMoney);
    for (const std::string &item : items)
      outcome += item;
    t.Send(183, outcome);
    t.Log("pet sold " + std::to_string(items.size()) + " items, pet money " + std::to_string(p.petMoney));
  });
}

std::string TradeOpening(const Session &s, const PetState &p) {
  std::string r = Sub(27);
  zu::PutI32LE(r, s.roleId);
  zu::PutI32LE(r, p.partner);
  r += static_cast<char>(60);
  zu::PutI32LE(r, 6000); // the growth of the pet's record
  for (int v : {70, 30, 12, 40, 38, 15, 80, 0, 3})
    r += static_cast<char>(v);
  zu::PutU16LE(r, p.species);
  return r;
}

std::string Offer(int32_t roleId, uint16_t id, uint16_t value, uint8_t quality) {
  std::string r = Sub(28);
  zu::PutI32LE(r, roleId);
  r += '\1';
  zu::PutU16LE(r, id);
  zu::PutU16LE(r, value);
  r += static_cast<char>(quality);
  r += '\0';
  return r;
}

std::string Money(int32_t roleId, int32_t amount) {
  std::string r = Sub(29);
  zu::PutI32LE(r, roleId);
  zu::PutI32LE(r, amount);
  return r;
}

bool BoardingAccount(const Session &s) { return Starts(s, "petkeeper"); }

// The game clock the clock message brings (world.h), and
// the boarded pet's record: boarded twenty days (96 quarters each) before.
constexpr int32_t kBoardedDays = 20, kBoardingFeePerDay = 10;

struct BoardedPet {
  bool boarded = true;
  int32_t boardingTime = 0;
};

// Sub-code 12 or 22: the one boarded pet, 阿黄, in slot 1.
std::string BoardedRecord(uint8_t sub, const BoardedPet &b) {
  std::string r = Sub(sub);
  r += '\1';
  r += '\0';
  zu::PutU16LE(r, 52001);
  const std::string name = "阿黄";
  r += static_cast<char>(name.size());
  r += name;
  r += static_cast<char>(20);                      // tameness
  zu::PutI32LE(r, 7000);                           // growth
  for (int v : {60, 30, 12, 60, 60, 15, 10, 0, 3}) // satiety .. growth points
    r += static_cast<char>(v);
  zu::PutI32LE(r, b.boarded ? b.boardingTime : 0);
  zu::PutI32LE(r, 0); // skill points
  for (int i = 0; i < 6; ++i)
    zu::PutI32LE(r, 0);
  zu::PutI32LE(r, 0);
  return r;
}

void BoardAPet(Session &s) {
  if (!BoardingAccount(s))
    return;
  BoardedPet &b = s.State<BoardedPet>();
  b.boardingTime = std::max<int32_t>(0, kSampleGameClock - kBoardedDays * 96);
  s.Send(183, BoardedRecord(22, b));
}

// 151/9 and 151/11 (the slot) of a "petkeeper".
bool BoardingRequest(Session &s, Request &r) {
  if (!BoardingAccount(s) || (r.sub != 9 && r.sub != 11))
    return false;
  BoardedPet &b = s.State<BoardedPet>();
  if (r.sub == 9) {
    s.Log("pets: boarded pets asked");
    if (b.boarded)
      s.Send(183, BoardedRecord(12, b));
    return true;
  }
  if (r.bytes.size() < 3 || Byte(r, 2) != 1 || !b.boarded)
    return true;
  int64_t &money = s.State<SampleMoney>().money;
  money = std::max<int64_t>(0, money - kBoardedDays * kBoardingFeePerDay);
  b.boarded = false;
  s.Log("pets: boarded pet claimed from slot 1");
  s.Send(123, U8(60) + zu::Int5ToStr(static_cast<int32_t>(money)));
  s.Send(183, BoardedRecord(22, b));
  return true;
}

bool PetRequest(Session &s, Request &r) {
  if (!PetAccount(s) || r.bytes.size() < 2)
    return false;
  PetState &p = s.State<PetState>();
  const auto byte = [&r](std::size_t at) { return at < r.bytes.size() ? static_cast<uint8_t>(r.bytes[at]) : 0; };
  switch (r.sub) {
  case 7: // the pet shop
    if (byte(2) != 1)
      return false;
    p.species = static_cast<uint16_t>(52000 + byte(3));
    p.money -= 5000;
    s.Log("pet bought " + std::to_string(p.species));
    {
      std::string result = Sub(10) + '\1';
      zu::PutI32LE(result, static_cast<int32_t>(p.money));
      s.Send(183, result);
    }
    s.Send(183, PetRecord(p));
    s.Send(183, Sub(14));
    return true;
  case 8:
    p.name = r.bytes.substr(2);
    s.Log("pet renamed " + p.name);
    s.Send(183, PetRecord(p));
    s.Send(183, Sub(14));
    return true;
  case 13:
  case 14:
  case 15:
  case 16:
  case 17: {
    // Feeding, training, a gift, punishment and scolding: results 17..21.
    static const uint8_t kResult[] = {17, 18, 19, 20, 21};
    s.Send(183, Sub(kResult[r.sub - 13]) + '\1');
    return true;
  }
  case 21: { // a pet trade asked for
    const int32_t partner = r.bytes.size() < 6 ? 0 : static_cast<int32_t>(zu::GetU32LE(r.bytes.data() + 2));
    if (partner != kPetPartner && partner != kPetPartner2)
      return false;
    p.partner = partner;
    p.trading = true;
    s.Send(183, TradeOpening(s, p));
    return true;
  }
  case 22: // the own side's answer
    if (!p.trading)
      return false;
    if (byte(2) == 1) {
      std::string confirmed = Sub(31) + '\1';
      zu::PutI32LE(confirmed, p.partner);
      s.Send(183, confirmed);
      s.Send(183, Sub(30));
      s.Send(183, Sub(15) + '\1');
      p.trading = false;
      p.money += 500;
    } else if (byte(2) == 0) {
      std::string cancelled = Sub(31) + '\0';
      zu::PutI32LE(cancelled, s.roleId);
      s.Send(183, cancelled);
      p.trading = false;
    }
    return true;
  case 23: // offers: the own pet comes in, the partner answers with his
    if (!p.trading || byte(2) != 1 || r.bytes.size() < 9)
      return false;
    s.Send(183, Offer(s.roleId, zu::GetU16LE(r.bytes.data() + 3), zu::GetU16LE(r.bytes.data() + 5), byte(7)));
    s.Send(183, Money(p.partner, 500));
    s.Send(183, Offer(p.partner, kPartnerMedicine, 2, 0));
    return true;
  case 25:
    s.Log("pet window");
    return true;
  case 27: // a life skill to develop
    if (byte(2) < 1 || byte(2) > 6)
      return false;
    TrainLifeSkill(s, byte(2));
    return true;
  case 28:
  case 29:
    s.Log(std::string(r.sub == 28 ? "to pet " : "from pet ") + std::to_string(r.bytes.size() - 2) + " bytes");
    for (const std::string &item : ItemRecords(r, 2)) {
      if (r.sub == 29)
        TakeFromBackpack(p, item);
      else if (p.backpack.size() < 100)
        p.backpack.push_back(item);
    }
    s.Send(183, Backpack(p));
    return true;
  case 30:
    RunErrand(s, r);
    return true;
  case 31:
  case 32:
    s.Log(std::string(r.sub == 31 ? "pet deposit" : "pet withdrawal"));
    return true;
  default:
    return false;
  }
}

// A courier's pet backpack is filled before it has a pet (a pet food and
// the pet backpack): the pet it buys at the keeper carries them.
void CourierBackpack(Session &s) {
  if (!Starts(s, "courier"))
    return;
  PetState &p = s.State<PetState>();
  p.backpack = {ItemRecord(54001, 3), ItemRecord(58205, 1)};
  s.Send(183, Backpack(p));
  s.Log("courier's pet backpack sent");
}

} // namespace

DEVGATE_FEATURE(Pets) {
  OnRequest(151, BoardingRequest);
  OnRequest(151, PetRequest);
  OnWorldEntered(BoardAPet);
  OnFirstSceneReady(CourierBackpack);
}

} // namespace devgate
