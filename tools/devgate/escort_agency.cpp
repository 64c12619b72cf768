// The account "courier" at the sample town's escort agency and post office,
// and the "vault" through its portable escort agency (consigning and
// collecting only), as the server would answer them: consigned goods (61) are taken from the
// bags (26/14) and, when consigned to the player himself, wait at the
// agency with the goods of others (62 → 73); collected rows (63) come back
// into the bags (75); jobs are listed (64 → 77, 59 → 77/1), taken (67 → 76
// with the job item) and paid on delivery (65, 60 → 72).
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

struct CourierGoods {
  std::string sender;
  uint16_t item = 0, value = 0;
  uint8_t quality = 0;
};

struct CourierAgency {
  std::vector<CourierGoods> waiting;
  bool listed = false;
  // The role's totals, from the role record of the world entry on: the
  // client tells the gain of a delivery from the totals it is paid with.
  int32_t jianghu = 0, fame = 0;
  // The pay of the parcel job and of the letter taken, as the job list
  // offered it: the delivery pays what the player chose.
  int32_t parcelPay = 800, letterPay = 300;
};

// Where the role record carries the two totals.
constexpr std::size_t kRoleFameAt = 91, kRoleJianghuAt = 156;

constexpr uint16_t kCourierParcel = 47001, kCourierLetter = 47073, kCourierMedicine = 20001;

CourierAgency &Agency(Session &s) {
  CourierAgency &a = s.State<CourierAgency>();
  if (!a.listed) {
    // Other players' parcels fill more than one page of the goods list.
    const char *const senders[] = {"青衫客", "药师", "阿飞"};
    for (int i = 0; i < 16; ++i)
      a.waiting.push_back({senders[i % 3], kCourierMedicine, static_cast<uint16_t>(1 + i % 4), 0});
    a.listed = true;
  }
  return a;
}

// The accounts the agency serves: the courier at its counter, and the
// "vault" through the portable escort agency (随身镖局) in its bag, whose
// lines send the counter's consign, goods-list and collect requests.
bool AgencyAccount(const Session &s) { return Starts(s, "courier") || s.account == "vault"; }

// 61: name length, name, item id, value, quality, units.
bool CourierConsign(Session &s, Request &r) {
  if (!AgencyAccount(s))
    return false;
  const std::size_t n = Byte(r, 1);
  if (r.bytes.size() < 8 + n)
    return true;
  const std::string name = r.bytes.substr(2, n);
  const uint16_t item = Word(r, 2 + n), value = Word(r, 4 + n);
  const uint8_t quality = Byte(r, 6 + n), units = Byte(r, 7 + n);
  if (units == 0)
    return true;
  if (name == s.roleName)
    for (int i = 0; i < units; ++i)
      Agency(s).waiting.push_back({s.roleName, item, value, quality});
  s.Send(26, U8(14) + U8(units) + ItemRecord(item, value, quality));
  return true;
}

bool CourierGoodsList(Session &s, Request &) {
  if (!AgencyAccount(s))
    return false;
  std::string p;
  for (const CourierGoods &g : Agency(s).waiting)
    p += U8(static_cast<uint8_t>(g.sender.size())) + g.sender + ItemRecord(g.item, g.value, g.quality);
  s.Send(73, p);
  return true;
}

// 63: the check byte, then the chosen rows counted from 1.
bool CourierCollect(Session &s, Request &r) {
  if (!AgencyAccount(s))
    return false;
  std::vector<CourierGoods> &waiting = Agency(s).waiting;
  std::string p;
  std::vector<bool> taken(waiting.size(), false);
  for (std::size_t at = 2; at < r.bytes.size(); ++at) {
    const std::size_t row = Byte(r, at);
    if (row >= 1 && row <= waiting.size() && !taken[row - 1]) {
      taken[row - 1] = true;
      const CourierGoods &g = waiting[row - 1];
      p += ItemRecord(g.item, g.value, g.quality);
    }
  }
  std::vector<CourierGoods> left;
  for (std::size_t i = 0; i < waiting.size(); ++i)
    if (!taken[i])
      left.push_back(waiting[i]);
  waiting = left;
  s.Send(75, p);
  return true;
}

bool CourierJobs(Session &s, Request &r) {
  if (!Starts(s, "courier"))
    return false;
  s.Send(77, U8(Byte(r, 1)) + LeI32(800) + LeI32(1000) + LeI32(1500));
  return true;
}

bool CourierPostJobs(Session &s, Request &) {
  if (!Starts(s, "courier"))
    return false;
  s.Send(77, U8(1) + LeI32(300) + LeI32(600));
  return true;
}

// 67: job kind, reward, sequence number, check byte.
bool CourierTakeJob(Session &s, Request &r) {
  if (!Starts(s, "courier"))
    return false;
  const bool letter = Byte(r, 1) == 1;
  const uint16_t item = letter ? kCourierLetter : kCourierParcel;
  if (r.bytes.size() >= 6)
    (letter ? Agency(s).letterPay : Agency(s).parcelPay) = static_cast<int32_t>(zu::GetU32LE(r.bytes.data() + 2));
  s.Send(76, ItemRecord(item, 0, 0) + LeI32(static_cast<int32_t>(s.State<SampleMoney>().money)));
  return true;
}

// 65 and 60: the job item handed in is paid.
bool CourierDeliver(Session &s, Request &r) {
  if (!Starts(s, "courier"))
    return false;
  CourierAgency &a = Agency(s);
  int64_t &money = s.State<SampleMoney>().money;
  money += r.id == 65 ? a.parcelPay : a.letterPay;
  a.jianghu += 20;
  a.fame += 5;
  s.Send(72, LeI32(static_cast<int32_t>(money)) + LeI32(a.jianghu) + LeI32(a.fame));
  return true;
}

void CourierRoleTotals(Session &s, std::string &block) {
  if (!Starts(s, "courier") || block.size() < kRoleJianghuAt + 4)
    return;
  CourierAgency &a = s.State<CourierAgency>();
  a.fame = static_cast<int32_t>(zu::GetU32LE(block.data() + kRoleFameAt));
  a.jianghu = static_cast<int32_t>(zu::GetU32LE(block.data() + kRoleJianghuAt));
}

// The courier enters with two more wound medicines of one value, collected
// at the agency before: the units of his first consignment.
void CourierEnters(Session &s) {
  if (Starts(s, "courier"))
    s.Send(75, ItemRecord(kCourierMedicine, 5, 0) + ItemRecord(kCourierMedicine, 5, 0));
}

} // namespace

DEVGATE_FEATURE(EscortAgencyAndPostOffice) {
  OnRequest(61, CourierConsign);
  OnRequest(62, CourierGoodsList);
  OnRequest(63, CourierCollect);
  OnRequest(64, CourierJobs);
  OnRequest(59, CourierPostJobs);
  OnRequest(67, CourierTakeJob);
  OnRequest(65, CourierDeliver);
  OnRequest(60, CourierDeliver);
  OnFirstSceneReady(CourierEnters);
  OnRoleBlock(CourierRoleTotals);
}

} // namespace devgate
