/*
 * Stores school records in a slot table keyed by school id, preloads a fixed set and updates them
 * from server messages. Lookups go from id to slot to record, and a null record means the school
 * is not registered. The officers of special schools live apart, in an array indexed by what
 * SchoolIndexOf gives for a school id. Player records carry the school id on their side, so naming
 * an office holder or removing a school also goes through zu_PlayerManager, which may be absent.
 */
#include "world/registries/tzu_factionmanager.h"

#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/zu_npctable.h"
#include "data/tfilelog.h"
#include "net/zu_texttables.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_take.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<Tzu_FactionManager> zu_FactionManager;

namespace {
// Head id 4 bytes, school id 2, name field 9 (a length byte and 8 of text), eight office ids 32:
// 47 together.
constexpr std::size_t kFactionRecord = 47;
// Entry i names the school of specialFlags[i]. Both arrays have twelve entries, so a further
// school needs a larger array in the header too.
constexpr std::array<uint16_t, 12> kSpecialFlagSchools{10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36, 101};
} // namespace

int32_t Tzu_Faction::GetMemberRank(int32_t roleId) const {
  for (const auto &m : memberRanks)
    if (m.roleId == roleId)
      return m.rank;
  return -1;
}

Tzu_FactionManager::Tzu_FactionManager() {
  for (int32_t id = 1; id <= 42; ++id) {
    auto f = std::make_unique<Tzu_Faction>(static_cast<uint16_t>(id));
    // School 10 takes name 0 and school 37 name 27; the others start with an empty name.
    if (id >= 10 && id <= 37)
      f->name = SchoolNames[id - 10];
    records[static_cast<std::size_t>(id - 1)] = std::move(f);
  }
  // The records were stored directly in slots 0..41, so the table's bookkeeping has to be set by
  // hand to match.
  top = liveCount = 42;
  for (std::size_t i = 0; i < kSpecialFlagSchools.size(); ++i)
    specialFlags[i].schoolId = kSpecialFlagSchools[i];
}

Tzu_FactionManager::~Tzu_FactionManager() = default;

int32_t Tzu_FactionManager::IndexOfFaction(int32_t schoolId) const { return IndexOfKey(schoolId); }

Tzu_Faction *Tzu_FactionManager::GetFaction(int32_t index) const { return At(index); }

Tzu_Faction *Tzu_FactionManager::FindFaction(int32_t schoolId) const { return GetFaction(IndexOfFaction(schoolId)); }

std::string Tzu_FactionManager::NameOf(int32_t schoolId) const {
  const Tzu_Faction *f = FindFaction(schoolId);
  return f ? f->name : std::string();
}

int32_t Tzu_FactionManager::AddFaction(int32_t schoolId) {
  return HeldOrPlaceKey(schoolId, {"schools", "school", "school"});
}

void Tzu_FactionManager::SetFaction(int32_t headRoleId, int32_t schoolId, const std::string &name) {
  Tzu_Faction *f = GetFaction(AddFaction(schoolId));
  f->schoolId = static_cast<uint16_t>(schoolId);
  f->name = name.substr(0, 20);
  f->head = headRoleId;
}

// -1 means not registered, while 0 is a registered school without a known head.
int32_t Tzu_FactionManager::GetFactionHead(int32_t schoolId) const {
  const Tzu_Faction *f = FindFaction(schoolId);
  return f ? f->head : -1;
}

bool Tzu_FactionManager::IsFactionHead(int32_t schoolId, int32_t roleId) const {
  const Tzu_Faction *f = FindFaction(schoolId);
  return f && f->head == roleId;
}

bool Tzu_FactionManager::IsFactionOfficer(int32_t schoolId, int32_t roleId, int32_t office) const {
  const Tzu_Faction *f = FindFaction(schoolId);
  if (!f || office < 1 || office > 4)
    return false;
  return f->offices[office][0] == roleId || f->offices[office][1] == roleId;
}

void Tzu_FactionManager::SetOfficeHolder(int32_t slot, int32_t roleId) {
  if (slot < 1 || slot > 8)
    return;
  const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
  // An unknown role is treated as school 0, an id the constructor does not register.
  Tzu_Faction *f = FindFaction(p ? p->schoolId : 0);
  if (!f)
    return;
  // Odd slots are the first place of an office, even ones the second: slot 5 gives office 3, place
  // 0, and slot 8 gives office 4, place 1.
  f->offices[(slot + 1) / 2][static_cast<std::size_t>((slot - 1) % 2)] = roleId;
}

void Tzu_FactionManager::ClearFactionHead(int32_t schoolId) {
  if (Tzu_Faction *f = FindFaction(schoolId))
    f->head = 0;
}

void Tzu_FactionManager::RemoveFaction(int32_t schoolId) {
  Release(IndexOfFaction(schoolId));
  if (zu_PlayerManager)
    zu_PlayerManager->ClearFaction(0, schoolId);
}

void Tzu_FactionManager::ReadFactions(int32_t count, const std::string &payload) {
  // The sign is tested before the cast to unsigned. Three records need 141 bytes; a longer payload
  // is accepted.
  if (count < 0 || static_cast<std::size_t>(count) * kFactionRecord > payload.size()) {
    WriteErrorLog(Format("school list of %d records in %d bytes dropped", count, static_cast<int32_t>(payload.size())));
    return;
  }
  TPayloadTake take(payload);
  for (int32_t n = 0; n < count; ++n) {
    // The head comes before the id on the wire, so it is held until the record is found.
    const int32_t head = take.I32();
    const uint16_t id = take.U16();
    const std::string name = take.ShortField(8);
    Tzu_Faction *f = GetFaction(AddFaction(id));
    f->head = head;
    f->name = name;
    for (int32_t office = 1; office <= 4; ++office)
      for (std::size_t k = 0; k < 2; ++k)
        f->offices[office][k] = take.I32();
  }
  if (zu_ManManager)
    zu_ManManager->RefreshSchoolNames();
}

void Tzu_FactionManager::ReadSpecialOfficers(const std::string &payload) {
  TPayloadTake take(payload);
  const uint8_t n = take.U8();
  for (uint8_t e = 0; e < n; ++e) {
    const uint8_t school = take.U8();
    const uint8_t k = take.U8();
    // Such an entry carries a single role id instead of a list, and it ends the message.
    if (school > 100) {
      const int32_t holder = take.I32();
      if (zu_PlayerManager)
        zu_PlayerManager->founderTitleHolder = holder;
      return;
    }
    const int slot = SchoolIndexOf(school);
    if (slot == 0)
      return;
    // The places run 1..7, so a larger count is refused before any of its ids is stored; earlier
    // entries stay stored.
    if (k > 7)
      throw ERangeError("more than seven special officers");
    for (int32_t j = 1; j <= k; ++j)
      specialOfficers[slot][j] = take.I32();
  }
}

std::string Tzu_FactionManager::GetSpecialTitle(int32_t roleId, uint8_t shape) const {
  if (roleId < 0)
    throw ERangeError("negative role id");
  // Unfilled places hold 0, so role 0 would otherwise match one of them.
  if (roleId == 0 || (WorldLinks().contestListed && WorldLinks().contestListed(roleId)))
    return {};
  for (int32_t slot = 1; slot <= 17; ++slot)
    for (int32_t j = 1; j <= 7; ++j)
      if (specialOfficers[slot][j] == roleId) {
        // Only the slot is known here. The lowest school id that maps to it is searched for,
        // because the title is asked by school id.
        int32_t school = 0;
        for (int32_t id = 1; id <= 255 && school == 0; ++id)
          if (SchoolIndexOf(id) == slot)
            school = id;
        return SpecialSchoolTitle(school, j, (shape & 0x80) != 0);
      }
  return {};
}

bool Tzu_FactionManager::IsSpecialHead(int32_t schoolId, int32_t roleId) const {
  const int slot = SchoolIndexOf(schoolId);
  // Place 1 is the head, and slot 0 means the school is not a special one.
  return slot != 0 && specialOfficers[slot][1] == roleId;
}

bool Tzu_FactionManager::IsSchoolHolder(int32_t schoolId, int32_t roleId, int32_t rank) const {
  (void)rank;
  const int slot = SchoolIndexOf(schoolId);
  if (slot == 0 || roleId == 0)
    return false;
  for (int32_t j = 1; j <= 7; ++j)
    if (specialOfficers[slot][j] == roleId)
      return true;
  return false;
}

} // namespace zu
