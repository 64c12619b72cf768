// The own character record: creation, the vitals refill, the ids kept in the
// own player record and the drop position.
#include "world/role/zu_role.h"

#include <algorithm>

#include "base/battle_clock.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "data/tables/zu_effecttable.h"
#include "res/zu_mem8bit.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

std::unique_ptr<Tzu_Role> zu_Role;

Tzu_Role::Tzu_Role()
    : LoadFactorA(100000.0f), LoadFactorB(100000.0f), TimerA(std::make_unique<JTime>()),
      TimerB(std::make_unique<JTime>()), TimerC(std::make_unique<JTime>()),
      SyncInfo(std::make_unique<TRole_SyncInfo>()), TimerD(std::make_unique<JTime>()) {
  RequestTag = 1;
  SyncInfo->Reset();
}

Tzu_Role::~Tzu_Role() {
  TimerD.reset();
  TimerA.reset();
  TimerB.reset();
  PillTimer1On = 0;
  TimerC.reset();
  SyncInfo.reset();
}

// Slot 0 of the character manager is the own character; before the manager exists the answer is
// null, which callers must check.
Tzu_Man *Tzu_Role::OwnMan() { return zu_ManManager ? zu_ManManager->GetMan(0) : nullptr; }
int32_t Tzu_Role::OwnManId() {
  const Tzu_Man *own = OwnMan();
  return own ? own->RoleId : 0;
}
// Reads the role record itself, so it can answer while no own character stands on the map, unlike
// OwnManId.
int32_t Tzu_Role::OwnId() { return zu_Role ? zu_Role->RoleId : 0; }

namespace {
// The player record is reached through the map character. While either is absent, the id getters
// below return 0 and the setters drop the new id without a sign.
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

// Ids above 32767 come back negative: a stored 40000 reads as -25536, though the record keeps the
// unsigned value.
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

// Random(20) yields 0..19, so the shift is -10..+9. At x = 5 a draw of 2 gives -3, which the clamp
// raises to 0; unclamped, the cast to 16 bits would wrap it to 65533.
std::pair<uint16_t, uint16_t> Tzu_Role::GetDropPosition() const {
  const Tzu_Man *own = OwnMan();
  const int32_t x = own ? own->GetX() : 0;
  const int32_t y = own ? own->GetY() : 0;
  // A character standing at the map's edge drops onto the edge itself.
  auto moved = [](int32_t v) { return static_cast<uint16_t>(std::clamp(v + Random(20) - 10, 0, 65535)); };
  const uint16_t dx = moved(x);
  const uint16_t dy = moved(y);
  return {dx, dy};
}

// The belt pouch, medicine chest and stall stock keep their contents. The counters are stored
// apart from the entries, so they have to be zeroed together with the bags.
void Tzu_Role::ClearItems() {
  for (auto &bag : Bags)
    bag.fill(TRoleItemEntry{});
  TotalItems = 0;
  ItemCount.fill(0);
  UsedCount.fill(0);
  Shortcut.fill(TShortcutSlot{});
  Worn.fill(TRoleEquipSlot{});
}

std::array<uint8_t, kWorkFieldBytes> SaveRoleWorkFields(const Tzu_Role &r) {
  std::array<uint8_t, kWorkFieldBytes> f{};
  f[0] = r.AutoWorkType;
  // Writes the low byte first, as the GetU16LE and GetU32LE reads of the restore expect: an
  // AutoWorkX of 300 (0x012C) puts 0x2C in f[1] and 0x01 in f[2].
  auto put = [&f](std::size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      f[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(1, r.AutoWorkX, 2);
  put(3, r.AutoWorkY, 2);
  f[5] = r.AutoWorkSpotKind;
  put(6, static_cast<uint32_t>(r.AutoWorkSpotEntry), 4);
  f[10] = r.WorkState;
  put(11, r.AutoWorkMaterialId, 2);
  return f;
}

// Offsets and widths must mirror SaveRoleWorkFields exactly. A spot entry of -1 travels as four
// 0xFF bytes and the cast turns it back into -1.
void RestoreRoleWorkFields(Tzu_Role &r, const std::array<uint8_t, kWorkFieldBytes> &f) {
  r.AutoWorkType = f[0];
  r.AutoWorkX = GetU16LE(&f[1]);
  r.AutoWorkY = GetU16LE(&f[3]);
  r.AutoWorkSpotKind = f[5];
  r.AutoWorkSpotEntry = static_cast<int32_t>(GetU32LE(&f[6]));
  r.WorkState = f[10];
  r.AutoWorkMaterialId = GetU16LE(&f[11]);
}

} // namespace zu
