// The own pet, for the accounts whose name starts with "pet": the pet shop
// sells a pet (151/7/1/code answered with the purchase result, the bought
// pet's record and its following); the care requests are answered with
// their results; and the known player 20002 plays the other side of a pet
// trade: asked with 151/21 it opens the trade (183/27), offers 500 taels
// and a medicine for the own pet, confirms when the own side confirms, and
// completes the trade, after which the handed-over pet leaves (183/15).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kPetPartner = 20002;
constexpr uint16_t kPartnerMedicine = 20003;

bool PetAccount(const Session &s) { return s.account.rfind("pet", 0) == 0; }

struct PetState {
  uint16_t species = 0;
  std::string name = "小宝";
  int64_t money = 20000;
  bool trading = false;
};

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
  zu::PutI32LE(r, 120);                            // growth
  for (int v : {70, 30, 12, 40, 38, 15, 80, 0, 3}) // satiety .. growth points
    r += static_cast<char>(v);
  zu::PutI32LE(r, 0);  // boarding time
  zu::PutI32LE(r, 90); // skill points
  for (int k = 0; k < 6; ++k)
    zu::PutI32LE(r, 0);
  zu::PutI32LE(r, 0);
  return r;
}

std::string TradeOpening(const Session &s, const PetState &p) {
  std::string r = Sub(27);
  zu::PutI32LE(r, s.roleId);
  zu::PutI32LE(r, kPetPartner);
  r += static_cast<char>(60);
  zu::PutI32LE(r, 120);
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
  case 21: // a pet trade asked for
    if (r.bytes.size() < 6 || static_cast<int32_t>(zu::GetU32LE(r.bytes.data() + 2)) != kPetPartner)
      return false;
    p.trading = true;
    s.Send(183, TradeOpening(s, p));
    return true;
  case 22: // the own side's answer
    if (!p.trading)
      return false;
    if (byte(2) == 1) {
      std::string confirmed = Sub(31) + '\1';
      zu::PutI32LE(confirmed, kPetPartner);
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
    s.Send(183, Money(kPetPartner, 500));
    s.Send(183, Offer(kPetPartner, kPartnerMedicine, 2, 0));
    return true;
  case 25:
    s.Log("pet window");
    return true;
  case 28:
  case 29:
    s.Log(std::string(r.sub == 28 ? "to pet " : "from pet ") + std::to_string(r.bytes.size() - 2) + " bytes");
    return true;
  case 31:
  case 32:
    s.Log(std::string(r.sub == 31 ? "pet deposit" : "pet withdrawal"));
    return true;
  default:
    return false;
  }
}

} // namespace

DEVGATE_FEATURE(Pets) { OnRequest(151, PetRequest); }

} // namespace devgate
