// The headquarters donations and the storing windows. Accounts starting
// with "hqdonor" find building materials in the fourth bag and medicines in
// the third when they enter the world, then the headquarters store amounts
// (180/4) open the donation window. A donation of laid materials (147/2) or
// of a typed count (147/14) raises the amounts, which come back as 180/4;
// the medicine box answers its contents query (152/151 → 184/151) and a
// store of medicines (152/152); a school item deposit (161/17) is written
// to the transcript. For any member, the command menu's 组织情报 (140) is
// answered with the same amounts.
#include <array>
#include <cstdint>
#include <string>

#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

bool HqDonor(const Session &s) { return Starts(s, "hqdonor"); }

struct HqStore {
  std::array<uint32_t, 4> amounts{1200, 800, 450, 90};
};

std::string HqAmounts(Session &s) {
  std::string p = "\x04";
  for (uint32_t a : s.State<HqStore>().amounts)
    p += U32(a);
  return p;
}

// The server's value of one unit: what the client shows as the donation.
void HqCredit(Session &s, uint16_t id, uint32_t n) {
  HqStore &store = s.State<HqStore>();
  if (id >= 44151 && id <= 44156)
    store.amounts[0] += n * (id == 44152 ? 30 : 1);
  else if (id >= 44001 && id <= 44007)
    store.amounts[1] += n * (id == 44001 ? 60 : 1);
  else if (id >= 44008 && id <= 44021)
    store.amounts[2] += n * (id == 44008 ? 60 : 1);
  else if (id == 44168 || (id >= 44157 && id <= 44161))
    store.amounts[3] += n * (id == 44168 ? 300 : 10);
}

void HqEnter(Session &s) {
  if (!HqDonor(s))
    return;
  // Message 36: nine bytes, then 5-byte items (id, count, quality).
  std::string items(9, '\0');
  auto add = [&items](uint16_t id, uint16_t count) {
    items += std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), static_cast<char>(count & 0xFF),
                         static_cast<char>(count >> 8), '\0'};
  };
  for (uint16_t id : {44152, 44152, 44001, 44008, 44168, 44168, 44168})
    add(id, 1);
  add(55004, 1);
  add(55004, 1);
  add(40805, 1);
  s.Send(36, items);
  s.SendAfter(1200, 180, HqAmounts(s));
}

bool HqDonation(Session &s, Request &r) {
  if (!HqDonor(s))
    return false;
  if (r.sub == 2) {
    const std::size_t records = r.bytes.size() >= 2 ? (r.bytes.size() - 2) / 5 : 0;
    for (std::size_t i = 0; i < records; ++i)
      HqCredit(s, Word(r, 2 + 5 * i), 1);
    s.Log("hq: donated " + std::to_string(records) + " laid");
  } else if (r.sub == 14) {
    const uint16_t id = Word(r, 2);
    const uint8_t n = Byte(r, 7);
    HqCredit(s, id, n);
    s.Log("hq: donated " + std::to_string(n) + " of " + std::to_string(id));
  } else {
    return false;
  }
  s.Send(180, HqAmounts(s));
  return true;
}

bool HqMedicineBox(Session &s, Request &r) {
  if (!HqDonor(s))
    return false;
  if (r.sub == 151) {
    s.Send(184, std::string("\x97\x21\x4E\x02\x00", 5));
    return true;
  }
  if (r.sub == 152) {
    std::string line = "hq: medicine stored";
    for (std::size_t at = 2; at + 4 <= r.bytes.size(); at += 4)
      line += " " + std::to_string(Word(r, at)) + "x" + std::to_string(Word(r, at + 2));
    s.Log(line);
    return true;
  }
  return false;
}

bool HqSchoolDeposit(Session &s, Request &r) {
  if (!HqDonor(s) || r.sub != 17)
    return false;
  s.Log("hq: school deposit " + std::to_string(Word(r, 2)) + "x" + std::to_string(Word(r, 7)));
  return true;
}

// The command menu's 组织情报 (request 140, sent for a member only) asks for
// the headquarters' store amounts, which open the same window (180/4).
bool HqStoreAmounts(Session &s, Request &) {
  s.Log("hq: store amounts asked");
  s.Send(180, HqAmounts(s));
  return true;
}

} // namespace

DEVGATE_FEATURE(HqDonations) {
  OnRequest(140, HqStoreAmounts);
  OnFirstSceneReady(HqEnter);
  OnRequest(147, HqDonation);
  OnRequest(152, HqMedicineBox);
  OnRequest(161, HqSchoolDeposit);
}

} // namespace devgate
