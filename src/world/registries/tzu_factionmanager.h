// The schools (sects) the server has told about: their heads and office
// holders, and the officers of the special schools whose titles the name
// plates show.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/checked_array.h"
#include "world/registries/zu_slottable.h"

namespace zu {

class Tzu_Faction {
public:
  explicit Tzu_Faction(uint16_t id) : schoolId(id) {}

  // The rank of the first member-rank pair holding the role, -1 when none.
  int32_t GetMemberRank(int32_t roleId) const;

  uint16_t schoolId = 0;
  std::string name; // 20
  int32_t head = 0;
  // Offices 1..4, two role-id slots each.
  CheckedArray<std::array<int32_t, 2>, 1, 4> offices{};
  struct TMemberRank {
    int32_t roleId = 0;
    int32_t rank = 0;
  };
  CheckedArray<TMemberRank, 1, 5> memberRanks{};
};

class Tzu_FactionManager : public TKeyedSlotTable<Tzu_Faction, 700, &Tzu_Faction::schoolId> {
public:
  // Makes the schools 1..42; schools 10..37 take their names from the school
  // name list.
  Tzu_FactionManager();
  ~Tzu_FactionManager();
  Tzu_FactionManager(const Tzu_FactionManager &) = delete;
  Tzu_FactionManager &operator=(const Tzu_FactionManager &) = delete;

  int32_t IndexOfFaction(int32_t schoolId) const;
  Tzu_Faction *GetFaction(int32_t index) const;
  Tzu_Faction *FindFaction(int32_t schoolId) const;
  // The slot of the school's record; a school already held is reused (a
  // repeated list never piles up duplicates). A 701st school raises
  // ERangeError (logged).
  int32_t AddFaction(int32_t schoolId);
  void SetFaction(int32_t headRoleId, int32_t schoolId, const std::string &name);
  // The head's role id, -1 for a school that is not registered.
  int32_t GetFactionHead(int32_t schoolId) const;
  bool IsFactionHead(int32_t schoolId, int32_t roleId) const;
  bool IsFactionOfficer(int32_t schoolId, int32_t roleId, int32_t office) const;
  // Slot 1..8 (two per office) of the school of the role's known record.
  void SetOfficeHolder(int32_t slot, int32_t roleId);
  void ClearFactionHead(int32_t schoolId);
  // Frees the school; no known player keeps it.
  void RemoveFaction(int32_t schoolId);
  // Message 67: count records of 47 bytes. The count is checked against the
  // payload before anything is read; a mismatch drops the message.
  void ReadFactions(int32_t count, const std::string &payload);
  // Message 47 sub-code 5 (the payload after the sub-code byte).
  void ReadSpecialOfficers(const std::string &payload);
  // The special-school title of the role, empty when none.
  std::string GetSpecialTitle(int32_t roleId, uint8_t shape) const;
  bool IsSpecialHead(int32_t schoolId, int32_t roleId) const;
  // Whether the special slot of the school lists the role among its office
  // holders; every rank asks the same (the slot keeps no rank per holder
  // that the events could test apart). Role id 0 is an empty place.
  bool IsSchoolHolder(int32_t schoolId, int32_t roleId, int32_t rank) const;
  // The school's name, empty when the school is not registered.
  std::string NameOf(int32_t schoolId) const;

  // Slots 1..17 of the special schools, ids 1..7 in title order.
  CheckedArray<CheckedArray<int32_t, 1, 7>, 1, 17> specialOfficers{};
  uint8_t schoolEventFlag = 0;
  struct TSpecialFlag {
    uint16_t schoolId = 0;
    uint8_t open = 0;
  };
  std::array<TSpecialFlag, 12> specialFlags{};
  uint8_t schoolJoined = 0;
  uint8_t secondFlag = 0;
  // The third byte of the own school membership state (message 191).
  uint8_t thirdFlag = 0;
};

extern std::unique_ptr<Tzu_FactionManager> zu_FactionManager;

} // namespace zu
