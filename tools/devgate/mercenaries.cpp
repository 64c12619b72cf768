// The sample town's mercenary merchant, for every account, answering as the
// server does: a hire (151/1, kind position and name) charges the kind's
// price to the own money and adds a mercenary of that kind to the account's
// four slots: the updated list (183/7), then the result with the money left
// (183/1, result 1); too little money, four mercenaries already, an unknown
// kind or no name are refused (result 2) with the money as it is. The
// take-back list (151/3) is answered with the hired mercenaries (183/3);
// taking one back (151/4) makes it the selected one (183/4); dismissing the
// selected one (151/5) empties its slot, the later ones moving up (183/5);
// and the action mode (151/6) is set on the selected one (183/6). Without a
// selected mercenary the last two are refused (result 2).
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"
#include "text/gbk_cut.h"

namespace devgate {

namespace {

struct HiredMercenary {
  uint8_t position = 0;
  std::string name;
  uint8_t mode = 0;
};

struct MercenaryKeeping {
  std::vector<HiredMercenary> hired;
  uint8_t selected = 0; // 1..4, 0 none
};

// Price, level, experience and qi of the ten kinds, by position.
struct MercenaryKindValues {
  int32_t price;
  uint8_t level;
  int32_t experience, qi;
};
constexpr MercenaryKindValues kMercenaryKinds[10] = {
    {3000, 2, 48, 200},       {5000, 4, 320, 300},     {6000, 5, 600, 350},     {7000, 7, 1568, 450},
    {8000, 10, 4400, 600},    {10000, 12, 7488, 700},  {13000, 16, 17408, 900}, {14000, 18, 24624, 1000},
    {20000, 25, 65000, 1350}, {21000, 27, 81648, 1450}};

constexpr uint8_t kDone = 1, kRefused = 2;

// Count, then per mercenary: position, name length, name, level,
// experience, qi, max qi (32-bit each) and action mode.
std::string MercenaryList(uint8_t sub, const MercenaryKeeping &k) {
  std::string p = U8(sub) + U8(static_cast<uint8_t>(k.hired.size()));
  for (const HiredMercenary &m : k.hired) {
    const MercenaryKindValues &v = kMercenaryKinds[m.position - 1];
    p += U8(m.position) + U8(static_cast<uint8_t>(m.name.size())) + m.name + U8(v.level);
    zu::PutI32LE(p, v.experience);
    zu::PutI32LE(p, v.qi);
    zu::PutI32LE(p, v.qi);
    p += U8(m.mode);
  }
  return p;
}

void Hire(Session &s, Request &r, MercenaryKeeping &k) {
  int64_t &money = s.State<SampleMoney>().money;
  const uint8_t position = Byte(r, 2);
  // The server keeps ten bytes of the name, cut on a character's edge.
  const std::string name = r.bytes.size() > 3 ? zu::CutGbkText(r.bytes.substr(3), 10) : std::string();
  const bool known = position >= 1 && position <= 10 && !name.empty() && k.hired.size() < 4;
  if (!known || money < kMercenaryKinds[position - 1].price) {
    s.Log(known ? "mercenary: hire refused, money short" : "mercenary: hire refused");
    s.Send(183, U8(1) + U8(kRefused) + I32(static_cast<int32_t>(money)));
    return;
  }
  money -= kMercenaryKinds[position - 1].price;
  k.hired.push_back({position, name, 0});
  s.Log("mercenary: hired kind " + std::to_string(position) + " named " + std::to_string(name.size()) +
        " bytes, money " + std::to_string(money));
  s.Send(183, MercenaryList(7, k));
  s.Send(183, U8(1) + U8(kDone) + I32(static_cast<int32_t>(money)));
}

void Dismiss(Session &s, uint8_t slot, MercenaryKeeping &k) {
  if (slot < 1 || slot > k.hired.size()) {
    s.Log("mercenary: dismissal of slot " + std::to_string(slot) + " refused");
    s.Send(183, U8(5) + U8(kRefused) + U8(slot));
    return;
  }
  k.hired.erase(k.hired.begin() + (slot - 1));
  if (k.selected == slot)
    k.selected = 0;
  else if (k.selected > slot)
    --k.selected;
  s.Log("mercenary: dismiss slot " + std::to_string(slot));
  s.Send(183, U8(5) + U8(kDone) + U8(slot));
}

bool MercenaryRequest(Session &s, Request &r) {
  if (r.sub != 1 && (r.sub < 3 || r.sub > 6))
    return false;
  MercenaryKeeping &k = s.State<MercenaryKeeping>();
  switch (r.sub) {
  case 1:
    Hire(s, r, k);
    return true;
  case 3:
    s.Log("mercenary: list of " + std::to_string(k.hired.size()));
    s.Send(183, MercenaryList(3, k));
    return true;
  case 4: {
    const uint8_t slot = Byte(r, 2);
    s.Log("mercenary: take back " + std::to_string(slot));
    if (slot >= 1 && slot <= k.hired.size()) {
      k.selected = slot;
      s.Send(183, U8(4) + U8(slot));
    }
    return true;
  }
  case 5:
    Dismiss(s, Byte(r, 2), k);
    return true;
  default: {
    const uint8_t mode = Byte(r, 2);
    const bool done = mode < 8 && k.selected >= 1 && k.selected <= k.hired.size();
    if (done)
      k.hired[k.selected - 1].mode = mode;
    s.Log("mercenary: action mode " + std::to_string(mode) + (done ? "" : " refused"));
    s.Send(183, U8(6) + U8(done ? kDone : kRefused) + U8(mode));
    return true;
  }
  }
}

} // namespace

DEVGATE_FEATURE(Mercenaries) { OnRequest(151, MercenaryRequest); }

} // namespace devgate
