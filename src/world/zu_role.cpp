// The own character record: creation, the vitals refill, the ids kept in the
// own player record and the drop position.
#include "world/zu_role.h"

#include <algorithm>

#include "base/pascal_random.h"
#include "battle/engine/tro_timers.h"
#include "res/zu_mem8bit.h"
#include "shell/zu_effecttable.h"
#include "world/tzu_playermanager.h"
#include "world/zu_man.h"

namespace zu {

std::unique_ptr<Tzu_Role> zu_Role;

Tzu_Role::Tzu_Role()
    : LoadFactorA(100000.0f), LoadFactorB(100000.0f), TimerA(std::make_unique<JTime>()),
      TimerB(std::make_unique<JTime>()), TimerC(std::make_unique<JTime>()),
      SyncInfo(std::make_unique<TRole_SyncInfo>()), TimerD(std::make_unique<JTime>()) {
  RequestTag = 1;
  SyncInfo->Reset();
}

// Defined here because the header only forward-declares JTime, TRole_SyncInfo and Tzu_Mem8bit, and
// a unique_ptr needs the complete type to delete its object.
Tzu_Role::~Tzu_Role() {
  TimerD.reset();
  TimerA.reset();
  TimerB.reset();
  PillTimer1On = 0;
  TimerC.reset();
  SyncInfo.reset();
}

// Nil both before the manager exists and while its used count is 0, so callers must check the
// result.
Tzu_Man *Tzu_Role::OwnMan() { return zu_ManManager ? zu_ManManager->GetMan(0) : nullptr; }

namespace {
// Nil when either the own character or its player record is absent; the id getters below then
// return 0 and the setters drop the value.
Tzu_Player *OwnPlayer() {
  Tzu_Man *own = Tzu_Role::OwnMan();
  return own ? own->Player : nullptr;
}
} // namespace

void Tzu_Role::RefillAll() {
  Shen = ShenMax;
  Qi = QiMax;
  Jing = JingMax;
  Neili = NeiliMax;
  for (long i = 0; i <= 27; ++i)
    if (i != 17)
      Conditions[i] = 0;
}

std::string Tzu_Role::GetName() const {
  const Tzu_Man *own = OwnMan();
  return own ? own->GetName() : std::string();
}

uint16_t Tzu_Role::GetFactionId() const {
  const Tzu_Player *p = OwnPlayer();
  return p ? p->schoolId : 0;
}

// The signed result turns ids above 32767 negative: 40000 comes back as -25536.
int16_t Tzu_Role::GetOrgId() const {
  const Tzu_Player *p = OwnPlayer();
  return p ? static_cast<int16_t>(p->orgId) : 0;
}

int16_t Tzu_Role::GetPartyId() const {
  const Tzu_Player *p = OwnPlayer();
  return p ? static_cast<int16_t>(p->partyId) : 0;
}

void Tzu_Role::SetFactionId(uint16_t id) {
  if (Tzu_Player *p = OwnPlayer())
    p->schoolId = id;
}

void Tzu_Role::SetOrgId(uint16_t id) {
  if (Tzu_Player *p = OwnPlayer())
    p->orgId = id;
}

void Tzu_Role::SetPartyId(uint16_t id) {
  if (Tzu_Player *p = OwnPlayer())
    p->partyId = id;
}

// Without an own character the base is 0,0, so each result lies in 0..9.
std::pair<uint16_t, uint16_t> Tzu_Role::GetDropPosition() const {
  const Tzu_Man *own = OwnMan();
  const int32_t x = own ? own->GetX() : 0;
  const int32_t y = own ? own->GetY() : 0;
  // A character standing at the map's edge drops onto the edge itself.
  auto moved = [](int32_t v) { return static_cast<uint16_t>(std::clamp(v + Random(20) - 10, 0, 65535)); };
  // Clamping comes before the narrowing: x = 4 with a roll of 0 gives -6 and becomes 0, where a
  // bare cast would wrap to 65530. x takes the first roll, y the second.
  const uint16_t dx = moved(x);
  const uint16_t dy = moved(y);
  return {dx, dy};
}

// The counters must fall together with the bags, since SortBags takes its scan length from
// UsedCount. The belt pouch is not touched.
void Tzu_Role::ClearItems() {
  for (auto &bag : Bags)
    bag.fill(TRoleItemEntry{});
  TotalItems = 0;
  ItemCount.fill(0);
  UsedCount.fill(0);
  Shortcut.fill(TShortcutSlot{});
  Worn.fill(TRoleEquipSlot{});
}

// Packs the work fields into 11 bytes, low byte first: AutoWorkX 0x1234 gives f[1] = 0x34 and f[2]
// = 0x12. RestoreRoleWorkFields reads the same positions, so a change of layout has to be made in
// both.
std::array<uint8_t, 11> SaveRoleWorkFields(const Tzu_Role &r) {
  std::array<uint8_t, 11> f{};
  f[0] = r.AutoWorkType;
  f[1] = static_cast<uint8_t>(r.AutoWorkX);
  f[2] = static_cast<uint8_t>(r.AutoWorkX >> 8);
  f[3] = static_cast<uint8_t>(r.AutoWorkY);
  f[4] = static_cast<uint8_t>(r.AutoWorkY >> 8);
  f[5] = r.AutoWorkSpotKind;
  // Shifted as unsigned so that a negative entry keeps its bit pattern: -1 is stored as four 255
  // bytes and restored as -1.
  const auto entry = static_cast<uint32_t>(r.AutoWorkSpotEntry);
  for (int i = 0; i < 4; ++i)
    f[static_cast<std::size_t>(6 + i)] = static_cast<uint8_t>(entry >> (8 * i));
  f[10] = r.WorkPhase;
  return f;
}

void RestoreRoleWorkFields(Tzu_Role &r, const std::array<uint8_t, 11> &f) {
  r.AutoWorkType = f[0];
  r.AutoWorkX = static_cast<uint16_t>(f[1] | (f[2] << 8));
  r.AutoWorkY = static_cast<uint16_t>(f[3] | (f[4] << 8));
  r.AutoWorkSpotKind = f[5];
  uint32_t entry = 0;
  // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a top byte of 128
  // or more would shift into the sign bit.
  for (int i = 0; i < 4; ++i)
    entry |= static_cast<uint32_t>(f[static_cast<std::size_t>(6 + i)]) << (8 * i);
  r.AutoWorkSpotEntry = static_cast<int32_t>(entry);
  r.WorkPhase = f[10];
}

} // namespace zu
