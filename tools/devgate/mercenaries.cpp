// The sample town's mercenary merchant, for every account: a hire (151/1,
// kind position and name) adds a mercenary of that kind to the account's
// four slots and answers with the updated list (183/7); the take-back list
// (151/3) is answered with the hired mercenaries (183/3); taking one back
// (151/4), dismissing (151/5) and the action mode (151/6) are written down.
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

struct HiredMercenary {
  uint8_t position = 0;
  std::string name;
};

struct MercenaryKeeping {
  std::vector<HiredMercenary> hired;
};

// Level, experience and qi of the ten kinds, by position.
struct MercenaryKindValues {
  uint8_t level;
  int32_t experience, qi;
};
constexpr MercenaryKindValues kMercenaryKinds[10] = {
    {2, 48, 200},    {4, 320, 300},    {5, 600, 350},     {7, 1568, 450},    {10, 4400, 600},
    {12, 7488, 700}, {16, 17408, 900}, {18, 24624, 1000}, {25, 65000, 1350}, {27, 81648, 1450}};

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
    p += U8(0);
  }
  return p;
}

bool MercenaryRequest(Session &s, Request &r) {
  if (r.sub != 1 && (r.sub < 3 || r.sub > 6))
    return false;
  MercenaryKeeping &k = s.State<MercenaryKeeping>();
  switch (r.sub) {
  case 1: {
    const uint8_t position = Byte(r, 2);
    const std::string name = r.bytes.size() > 3 ? r.bytes.substr(3, 10) : std::string();
    if (position < 1 || position > 10 || name.empty() || k.hired.size() >= 4) {
      s.Log("mercenary: hire refused");
      return true;
    }
    k.hired.push_back({position, name});
    s.Log("mercenary: hired kind " + std::to_string(position) + " named " + std::to_string(name.size()) + " bytes");
    s.Send(183, MercenaryList(7, k));
    return true;
  }
  case 3:
    s.Log("mercenary: list of " + std::to_string(k.hired.size()));
    s.Send(183, MercenaryList(3, k));
    return true;
  case 4:
    s.Log("mercenary: take back " + std::to_string(Byte(r, 2)));
    return true;
  case 5:
    s.Log("mercenary: dismiss slot " + std::to_string(Byte(r, 2)));
    return true;
  default:
    s.Log("mercenary: action mode " + std::to_string(Byte(r, 2)));
    return true;
  }
}

} // namespace

DEVGATE_FEATURE(Mercenaries) { OnRequest(151, MercenaryRequest); }

} // namespace devgate
