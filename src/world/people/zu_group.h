// Team movement groups: every team whose characters are on the map is
// mirrored as a group of its leader's character and up to six members. A
// character reaches its group at once; the own character, when it leads,
// carries its members along in formation on each step, and sends them to
// fixed points around it when it stops or changes scene. The members'
// characters are moved by the server's movement messages, never here. A
// character's team key is its group's Key, read while its Team is set.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/tobject.h"

namespace zu {

class Tzu_Man;
struct Tzu_MoveEntry;

class Tzu_Group : public TObject {
public:
  static constexpr int32_t kMaxMembers = 6;

  // The group of the leader with role id key; the leader's character is
  // created when it is not on the map.
  Tzu_Group(int32_t key, const std::string &name);
  ~Tzu_Group() override;
  Tzu_Group(const Tzu_Group &) = delete;
  Tzu_Group &operator=(const Tzu_Group &) = delete;

  void AddMember(Tzu_Man *man);
  // A character that is freed leaves the group without touching it again.
  void Forget(const Tzu_Man *man);
  void RemoveMember(int32_t roleId);
  // The leader's step to (x, y) with the members' places in formation
  // (scene kinds 0 and 1), and the same on the building maps (6 and 8).
  void MoveInFormation(int32_t x, int32_t y);
  void MoveInFormationOnBuildingMap(int32_t x, int32_t y);
  // The members' points around the leader's stand point, and around the
  // arrival point of a scene change.
  void SendMembersStand(uint16_t x, uint16_t y, uint8_t facing);
  void SendMembersToScene(uint16_t scene, uint16_t x, uint16_t y, uint8_t facing);

  // The formation offset of member m (1..n) of n members at the leader's
  // facing d, from the table of 16-pixel maps or of 20-pixel ones.
  static void FormationOffset(bool cells16, int32_t n, int32_t m, int32_t d, int32_t &dx, int32_t &dy);

  std::string Name;
  int32_t Key = 0;
  Tzu_Man *Leader = nullptr;
  int32_t Count = 0;
  std::array<Tzu_Man *, kMaxMembers> Members{};

private:
  void TakeFromOtherGroup(Tzu_Man *man);
  std::vector<Tzu_MoveEntry> StandRecords(uint16_t x, uint16_t y) const;
};

class Tzu_GroupManager {
public:
  static constexpr int32_t kSlots = 2800;

  Tzu_GroupManager() = default;
  ~Tzu_GroupManager();
  Tzu_GroupManager(const Tzu_GroupManager &) = delete;
  Tzu_GroupManager &operator=(const Tzu_GroupManager &) = delete;

  int32_t FindFreeSlot() const;
  Tzu_Group *GetGroup(int32_t index) const;
  // The slot of a new group; -1 (nothing made) when every slot is taken.
  int32_t AddGroup(int32_t key, const std::string &name);
  int32_t AddMemberByKey(int32_t key, Tzu_Man *man);
  void RemoveGroup(int32_t key);
  Tzu_Group *FindGroup(int32_t key) const;
  int32_t IndexOfKey(int32_t key) const;
  void RebuildFromParties();
  void Clear();

  int32_t Count = 0;
  std::array<std::unique_ptr<Tzu_Group>, kSlots> Slots;
  int32_t UsedSlots = 0;
  Tzu_Group *OwnGroup = nullptr;
};

extern std::unique_ptr<Tzu_GroupManager> zu_GroupManager;

} // namespace zu
