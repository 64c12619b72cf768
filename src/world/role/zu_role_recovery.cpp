// The recovery tick: between the server's authoritative values the client
// lowers hunger and thirst, lets the vitals recover toward their maxima and
// applies the qi losses of harmful conditions, once per server tick.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"
#include "world/zu_worldlinks.h"

namespace zu {

using namespace role_detail;

namespace {

// Nearest integer, halves to the even neighbour (the default rounding mode).
int64_t RoundEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

// Lowers a value toward 0 by a loss; `inclusive` empties it when the loss
// equals the value too.
void LoseQi(int32_t &qi, int64_t loss, bool inclusive) {
  if (loss > qi || (inclusive && loss >= qi))
    qi = 0;
  else
    qi = static_cast<int32_t>(qi - loss);
}

} // namespace

double Tzu_Role::SchoolFactor(uint16_t school) const {
  if (GetFactionId() == school && SchoolSkill >= 10)
    return 1.0 + (SchoolSkill / 10) / 100.0;
  return 1.0;
}

void Tzu_Role::RecoveryTick() {
  if (ThirstSuspended)
    Hydration = 100;
  bool fed = Satiety > 0 && Hydration > 0;
  if (CombatExp > 100 && RidingCart == 0) {
    const WorldLinkHooks &links = WorldLinks();
    const bool hungerHold = links.hungerHeld && links.hungerHeld();
    const bool thirstHold = links.thirstHeld && links.thirstHeld();
    if (!hungerHold)
      Satiety = static_cast<uint8_t>(Satiety > 4 ? Satiety - 4 : 0);
    if (!thirstHold)
      Hydration = static_cast<uint8_t>(Hydration > 4 ? Hydration - 4 : 0);
  }
  if (ThirstSuspended)
    Hydration = 100;
  if (FeedingSuspended) {
    Hydration = 100;
    Satiety = 100;
  }
  RefillUseCount = 0;

  for (long c : {2L, 3L, 5L, 8L, 9L})
    if (Conditions[c] != 0)
      fed = false;
  for (long c = 11; c <= 27; ++c)
    if (Conditions[c] != 0)
      fed = false;
  const int32_t slow = Conditions[7] != 0 ? 2 : 1;

  if (fed) {
    auto recover = [&](auto &value, int64_t maximum, uint16_t school) {
      if (maximum <= value)
        return;
      const int64_t gain = RoundEven(static_cast<double>(maximum) * 3 * SchoolFactor(school)) / (10 * slow);
      value = static_cast<std::remove_reference_t<decltype(value)>>(value + std::min<int64_t>(gain, maximum - value));
    };
    recover(Jing, JingMax, 26);
    recover(Qi, QiMax, 12);
    recover(Shen, ShenMax, 26);
    if (Conditions[4] == 0 && Conditions[9] == 0 && NeiliMax > Neili) {
      const int64_t gain = std::max<int64_t>(RoundEven(static_cast<double>(NeiliMax) * 3 * SchoolFactor(23)) / 10, 1);
      Neili = static_cast<int32_t>(Neili + std::min<int64_t>(gain, static_cast<int64_t>(NeiliMax) - Neili));
    }
  }

  if (Conditions[2] != 0)
    LoseQi(Qi, QiMax / 10, true);
  if (Conditions[5] != 0)
    LoseQi(Qi, -static_cast<int64_t>(Conditions[5]), false);
  for (long c = 11; c <= 27; ++c)
    if (c != 13 && c != 14 && c != 17 && c != 19)
      LoseQi(Qi, Conditions[c], false);
  if (Conditions[8] != 0)
    LoseQi(Qi, QiMax / 10, true);

  if (Conditions[9] != 0)
    Conditions[9] = static_cast<int16_t>(Conditions[9] < 20 ? 0 : Conditions[9] - 20);

  if (Conditions[14] != 0) {
    const int64_t divisor = AdvSkills[8].Level / 10 + 1 + Constitution / 8;
    const int64_t loss =
        std::max<int64_t>(static_cast<int64_t>(Conditions[14]) * -static_cast<int64_t>(Conditions[13]) / divisor, 1);
    LoseQi(Qi, loss, false);
  }

  if (OwnMan())
    UpdateConditionLooks();
  NoteRoleChanged();
}

} // namespace zu
