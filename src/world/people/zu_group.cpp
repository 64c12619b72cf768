/*
 * Mirrors teams as groups and works out where their members should stand. A slot table owns the
 * groups; a group holds plain pointers to its leader and members, and they point back through
 * Team, so joining, leaving and freeing must keep both sides in step. A step of the leader becomes
 * one point per member, taken from the formation tables and handed to the message sender, while
 * the members' own coordinates stay untouched. Stopping and changing scene use a few fixed points
 * around the leader instead. The table can also be filled from the party list.
 */
#include "world/people/zu_group.h"

#include <algorithm>

#include "base/errors.h"
#include "data/tfilelog.h"
#include "net/requests/zu_msgsender.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_partymanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<Tzu_GroupManager> zu_GroupManager;

namespace {

// Signed bytes are enough because the largest offset in the tables is 105; a value beyond 127
// would need a wider type.
struct TOffset {
  int8_t dx, dy;
};
using TFormationRow = std::array<TOffset, 8>;

// Rows n.m in order 1.1, 2.1, 2.2, 3.1 ... 6.6; columns the leader's facing.
constexpr std::array<TFormationRow, 21> kFormation16 = {{
    {{{0, 45}, {34, 34}, {45, 0}, {34, -34}, {0, -45}, {-34, -34}, {-45, 0}, {-34, 34}}},
    {{{-22, 38}, {15, 35}, {37, 23}, {42, -15}, {22, -38}, {-15, -35}, {-30, -18}, {-42, 15}}},
    {{{22, 38}, {42, 15}, {30, -18}, {15, -23}, {-22, -38}, {-42, -15}, {-38, 22}, {-15, 35}}},
    {{{-38, 38}, {7, 45}, {44, 24}, {45, -7}, {38, -38}, {-7, -45}, {-33, -19}, {-45, 7}}},
    {{{0, 38}, {30, 30}, {38, -3}, {30, -30}, {0, -38}, {-30, -30}, {-38, -3}, {-30, 30}}},
    {{{38, 38}, {45, 7}, {33, -19}, {7, -45}, {-38, -38}, {-45, -7}, {-38, 24}, {-7, 45}}},
    {{{-22, 38}, {15, 35}, {38, 22}, {42, -15}, {-22, -38}, {-42, -15}, {-38, 22}, {-42, 15}}},
    {{{22, 38}, {42, 15}, {30, -18}, {15, -35}, {22, -38}, {-15, -35}, {-30, -18}, {-15, 35}}},
    {{{-22, 75}, {44, 60}, {73, 25}, {70, -40}, {-22, -75}, {-70, -40}, {-71, 25}, {-70, 40}}},
    {{{22, 75}, {70, 40}, {64, -16}, {44, -60}, {22, -75}, {-44, -60}, {-71, -15}, {-44, 60}}},
    {{{-22, 38}, {15, 35}, {38, 22}, {42, -16}, {22, -38}, {-15, -35}, {-30, -18}, {-42, 15}}},
    {{{22, 38}, {42, 15}, {30, -18}, {15, -35}, {-22, -38}, {-42, -15}, {-38, 22}, {-15, 35}}},
    {{{-38, 75}, {36, 74}, {75, 27}, {75, -33}, {38, -75}, {-36, -74}, {-67, -17}, {-75, 33}}},
    {{{0, 75}, {58, 56}, {74, 0}, {59, -55}, {0, -75}, {-59, -55}, {-74, 0}, {-59, 55}}},
    {{{38, 75}, {75, 33}, {68, -16}, {36, -74}, {-38, -75}, {-75, -33}, {-75, 27}, {-36, 74}}},
    {{{-38, 38}, {7, 45}, {41, 25}, {45, -7}, {38, -38}, {-7, -45}, {-33, -23}, {-45, 7}}},
    {{{0, 38}, {30, 30}, {38, -3}, {30, -30}, {0, -38}, {-30, -30}, {-38, -3}, {-30, 30}}},
    {{{38, 38}, {45, 7}, {33, -19}, {7, -45}, {-38, -38}, {-45, -7}, {-41, 25}, {-7, 45}}},
    {{{-38, 75}, {37, 75}, {76, 21}, {75, -38}, {38, -75}, {-38, -75}, {-74, -22}, {-75, 38}}},
    {{{0, 75}, {60, 60}, {74, -6}, {60, -60}, {0, -78}, {-60, -60}, {-74, -6}, {-60, 60}}},
    {{{38, 75}, {74, 38}, {74, -22}, {38, -75}, {-38, -75}, {-75, -38}, {-76, 22}, {-38, 75}}},
}};

// Same row and column order as the table above, with distances about a third larger: a single
// member stands 60 away instead of 45.
constexpr std::array<TFormationRow, 21> kFormation20 = {{
    {{{0, 60}, {45, 45}, {60, 0}, {45, -45}, {0, -60}, {-45, -45}, {-60, 0}, {-45, 45}}},
    {{{-30, 50}, {20, 46}, {50, 30}, {56, -20}, {30, -50}, {-20, -46}, {-40, -24}, {-56, 20}}},
    {{{30, 50}, {56, 20}, {40, -24}, {20, -46}, {-30, -50}, {-56, -20}, {-50, 30}, {-20, 46}}},
    {{{-50, 50}, {10, 60}, {55, 33}, {60, -10}, {50, -50}, {-10, -60}, {-44, -26}, {-60, 10}}},
    {{{0, 50}, {40, 40}, {50, -4}, {40, -40}, {0, -50}, {-40, -40}, {-50, -4}, {-40, 40}}},
    {{{50, 50}, {60, 10}, {44, -26}, {10, -60}, {-50, -50}, {-60, -10}, {-55, 33}, {-10, 60}}},
    {{{-30, 50}, {20, 46}, {50, 30}, {56, -20}, {-30, -50}, {-56, -20}, {-50, 30}, {-56, 20}}},
    {{{30, 50}, {56, 20}, {40, -24}, {20, -46}, {30, -50}, {-20, -46}, {-40, -24}, {-20, 46}}},
    {{{-30, 100}, {58, 80}, {95, 33}, {94, -54}, {-30, -100}, {-94, -54}, {-95, 33}, {-94, 54}}},
    {{{30, 100}, {94, 54}, {85, -21}, {58, -80}, {30, -100}, {-58, -80}, {-85, -21}, {-58, 80}}},
    {{{-30, 50}, {20, 46}, {50, 30}, {56, -20}, {30, -50}, {-20, -46}, {-40, -24}, {-56, 20}}},
    {{{30, 50}, {56, 20}, {40, -24}, {20, -46}, {-30, -50}, {-56, -20}, {-50, 30}, {-20, 46}}},
    {{{-50, 100}, {48, 94}, {100, 36}, {98, -44}, {50, -100}, {-48, -94}, {-89, -23}, {-98, 44}}},
    {{{0, 100}, {78, 74}, {95, -1}, {78, -74}, {0, -100}, {-78, -74}, {-95, -1}, {-78, 74}}},
    {{{50, 100}, {98, 44}, {89, -23}, {48, -94}, {-50, -100}, {-98, -44}, {-100, 36}, {-48, 94}}},
    {{{-50, 50}, {10, 60}, {55, 33}, {60, -10}, {50, -50}, {-10, -60}, {-44, -26}, {-60, 10}}},
    {{{0, 50}, {40, 40}, {50, -4}, {40, -40}, {0, -50}, {-40, -40}, {-50, -4}, {-40, 40}}},
    {{{50, 50}, {60, 10}, {44, -26}, {10, -60}, {-50, -50}, {-60, -10}, {-55, 33}, {-10, 60}}},
    {{{-50, 100}, {50, 100}, {105, 29}, {100, -50}, {50, -100}, {-50, -100}, {-94, -30}, {-100, 50}}},
    {{{0, 100}, {80, 80}, {100, -8}, {80, -80}, {0, -100}, {-80, -80}, {-100, -8}, {-80, 80}}},
    {{{50, 100}, {100, 50}, {94, -30}, {50, -100}, {-50, -100}, {-100, -50}, {-105, 29}, {-50, 100}}},
}};

// The stand points of members 1..6 around the leader's point.
constexpr std::array<TOffset, 6> kStand = {{{8, 0}, {-8, 0}, {4, 6}, {-4, -6}, {-4, 6}, {4, -6}}};

bool IsOwn(const Tzu_Man *man) { return man && zu_ManManager && zu_ManManager->OwnMan == man; }

// A formation place left of or above the map's origin is moved onto it.
uint16_t Clamped(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

} // namespace

// ---- Tzu_Group -----------------------------------------------------------

Tzu_Group::Tzu_Group(int32_t key, const std::string &name) : Name(name), Key(key) {
  if (zu_ManManager) {
    int32_t slot = zu_ManManager->IndexOfId(key);
    if (slot < 0)
      slot = zu_ManManager->AddMan(key);
    Leader = zu_ManManager->GetMan(slot);
  }
  if (Leader) {
    // Must come before Team is overwritten, since the old group is found through it.
    TakeFromOtherGroup(Leader);
    Leader->Team = this;
    Leader->IsTeamLeader = 1;
    Leader->TeamTargetId = key;
  }
}

Tzu_Group::~Tzu_Group() {
  // A character that has since joined another group points there, and its flags belong to that
  // group, so it is left alone.
  if (Leader && Leader->Team == this) {
    Leader->TeamTargetId = 0;
    Leader->IsTeamLeader = 0;
    Leader->Team = nullptr;
  }
  for (int32_t i = 0; i < Count; ++i)
    if (Tzu_Man *m = Members[static_cast<size_t>(i)]; m && m->Team == this)
      m->Team = nullptr;
}

void Tzu_Group::FormationOffset(bool cells16, int32_t n, int32_t m, int32_t d, int32_t &dx, int32_t &dy) {
  // Throws instead of reading beyond the table: n and m count from 1, d from 0.
  if (n < 1 || n > kMaxMembers || m < 1 || m > n || d < 0 || d > 7)
    throw ERangeError("formation place outside the table");
  // The rows for n members follow those of the smaller groups, which number 1 + 2 + ... + (n - 1)
  // = n(n - 1) / 2. For n = 4 and m = 2 the index is 6 + 1 = 7, the eighth row; at d = 0 in the
  // 16-pixel table it holds (22, 38).
  const TOffset o =
      (cells16 ? kFormation16 : kFormation20)[static_cast<size_t>(n * (n - 1) / 2 + m - 1)][static_cast<size_t>(d)];
  dx = o.dx;
  dy = o.dy;
}

// A null character, a full group and a character already listed leave the group as it was.
// Together with the gap closing in Forget and RemoveMember this keeps the entries below Count
// non-null, which the movement methods count on when they read RoleId without a test.
void Tzu_Group::AddMember(Tzu_Man *man) {
  if (!man || Count >= kMaxMembers)
    return;
  for (int32_t i = 0; i < Count; ++i)
    if (Members[static_cast<size_t>(i)] == man)
      return;
  TakeFromOtherGroup(man);
  Members[static_cast<size_t>(Count)] = man;
  ++Count;
  man->Team = this;
  man->TeamTargetId = Key;
  if (IsOwn(man) && zu_GroupManager)
    zu_GroupManager->OwnGroup = this;
}

void Tzu_Group::TakeFromOtherGroup(Tzu_Man *man) {
  // A character is in one group at a time: only the group its Team names is
  // told when it goes, so any other group would keep a dangling pointer.
  if (!man->Team || man->Team == this)
    return;
  // Tested before Forget, which clears the old group's Leader. The old group itself stays in its
  // slot without a leader, and Team is left for the caller to overwrite.
  if (man->Team->Leader == man)
    man->IsTeamLeader = 0;
  man->Team->Forget(man);
}

// Compares addresses and never reads through man, so it also works while the character is being
// destroyed. Team on the character is not cleared here.
void Tzu_Group::Forget(const Tzu_Man *man) {
  if (Leader == man)
    Leader = nullptr;
  for (int32_t i = 0; i < Count; ++i) {
    if (Members[static_cast<size_t>(i)] != man)
      continue;
    // Closes the gap: A, B, C without B becomes A, C and a null. The later members move up a place
    // and so take other formation points.
    for (int32_t j = i; j + 1 < Count; ++j)
      Members[static_cast<size_t>(j)] = Members[static_cast<size_t>(j + 1)];
    --Count;
    Members[static_cast<size_t>(Count)] = nullptr;
    break;
  }
}

// Unlike Forget it writes to the departing character, which must still be alive. The member list
// is handled first, then the leader, because removing the leader ends the group.
void Tzu_Group::RemoveMember(int32_t roleId) {
  for (int32_t i = 0; i < Count; ++i) {
    Tzu_Man *m = Members[static_cast<size_t>(i)];
    if (!m || m->RoleId != roleId)
      continue;
    m->Team = nullptr;
    m->TeamTargetId = 0;
    for (int32_t j = i; j + 1 < Count; ++j)
      Members[static_cast<size_t>(j)] = Members[static_cast<size_t>(j + 1)];
    --Count;
    Members[static_cast<size_t>(Count)] = nullptr;
    break;
  }
  if (Leader && Leader->RoleId == roleId) {
    // The leader leaves: the whole group goes (this object with it).
    if (zu_GroupManager)
      zu_GroupManager->RemoveGroup(Key);
    // RemoveGroup has destroyed this object if the group was in the manager's table, so nothing of
    // it may be read after the call.
    return;
  }
  if (zu_GroupManager && zu_ManManager && zu_ManManager->OwnMan && zu_ManManager->OwnMan->RoleId == roleId)
    zu_GroupManager->OwnGroup = nullptr;
}

void Tzu_Group::MoveInFormation(int32_t x, int32_t y) {
  if (!Leader)
    return;
  // The places are computed from the leader's DestX, DestY and Facing as they stand after this
  // call, so it has to come first.
  Leader->WalkTo(x, y);
  if (zu_MapCtrl)
    zu_MapCtrl->BuildWalkGridAroundOwn();
  const int32_t n = Count;
  if (n < 1 || n > kMaxMembers)
    return;
  const bool cells16 = WorldSceneKind() == 0;
  std::vector<Tzu_MoveEntry> records;
  for (int32_t m = 1; m <= n; ++m) {
    int32_t dx = 0, dy = 0;
    FormationOffset(cells16, n, m, Leader->Facing, dx, dy);
    // Near the map's edge a place can fall outside: a leader bound for x = 10 with an offset of
    // -22 gives -12, which becomes 0.
    uint16_t tx = Clamped(Leader->DestX + dx), ty = Clamped(Leader->DestY + dy);
    if (zu_MapCtrl)
      zu_MapCtrl->ReserveFreeCell(tx, ty, 50);
    records.push_back({Members[static_cast<size_t>(m - 1)]->RoleId, tx, ty});
  }
  if (zu_MsgSender)
    zu_MsgSender->SendTeamPositions(records);
}

// Differs from MoveInFormation in using the 20-pixel table throughout, in not rebuilding the walk
// grid, and in looking for a reachable diamond with the leader's destination as the reference.
void Tzu_Group::MoveInFormationOnBuildingMap(int32_t x, int32_t y) {
  if (!Leader)
    return;
  Leader->WalkTo(x, y);
  const int32_t lx = Leader->DestX, ly = Leader->DestY;
  if (lx < 0 || lx > 65535 || ly < 0 || ly > 65535)
    throw ERangeError("leader's destination outside 0..65535");
  const int32_t n = Count;
  if (n < 1 || n > kMaxMembers)
    return;
  std::vector<Tzu_MoveEntry> records;
  for (int32_t m = 1; m <= n; ++m) {
    int32_t dx = 0, dy = 0;
    FormationOffset(false, n, m, Leader->Facing, dx, dy);
    int32_t tx = Clamped(lx + dx), ty = Clamped(ly + dy);
    // The point may move next to a reachable cell; the answer is not used.
    if (zu_MapCtrl)
      (void)zu_MapCtrl->FindNearReachableDiamond(tx, ty, lx, ly);
    records.push_back({Members[static_cast<size_t>(m - 1)]->RoleId, Clamped(tx), Clamped(ty)});
  }
  if (zu_MsgSender)
    zu_MsgSender->SendTeamPositions(records);
}

// Member 1 takes the first point and so on, so two members end up 8 to either side of (x, y). At x
// = 3 the second gets 3 - 8 = -5, which is handed on as 0.
std::vector<Tzu_MoveEntry> Tzu_Group::StandRecords(uint16_t x, uint16_t y) const {
  std::vector<Tzu_MoveEntry> records;
  for (int32_t m = 0; m < Count && m < kMaxMembers; ++m) {
    const TOffset o = kStand[static_cast<size_t>(m)];
    records.push_back({Members[static_cast<size_t>(m)]->RoleId, Clamped(x + o.dx), Clamped(y + o.dy)});
  }
  return records;
}

void Tzu_Group::SendMembersStand(uint16_t x, uint16_t y, uint8_t facing) {
  if (Count == 0 || !zu_MsgSender)
    return;
  zu_MsgSender->SendStandWithFollowers(x, y, facing, StandRecords(x, y));
}

void Tzu_Group::SendMembersToScene(uint16_t scene, uint16_t x, uint16_t y, uint8_t facing) {
  if (Count == 0 || !zu_MsgSender)
    return;
  zu_MsgSender->SendTeamWalk(scene, facing, StandRecords(x, y));
}

// ---- Tzu_GroupManager ----------------------------------------------------

Tzu_GroupManager::~Tzu_GroupManager() { Clear(); }

// Count equal to UsedSlots means the used part has no holes, so the next slot is appended without
// a search. Otherwise a removed group has left a hole, and the first one is taken.
int32_t Tzu_GroupManager::FindFreeSlot() const {
  if (Count == UsedSlots)
    return UsedSlots < kSlots ? UsedSlots : -1;
  for (int32_t i = 0; i < UsedSlots; ++i)
    if (!Slots[static_cast<size_t>(i)])
      return i;
  return -1;
}

Tzu_Group *Tzu_GroupManager::GetGroup(int32_t index) const {
  if (index < 0 || index >= UsedSlots)
    return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

int32_t Tzu_GroupManager::AddGroup(int32_t key, const std::string &name) {
  const int32_t s = FindFreeSlot();
  if (s < 0) {
    WriteTraceLog("Tzu_GroupManager.AddGroup(full)! key=" + std::to_string(key));
    return -1;
  }
  if (s == UsedSlots)
    ++UsedSlots;
  ++Count;
  Slots[static_cast<size_t>(s)] = std::make_unique<Tzu_Group>(key, name);
  if (zu_ManManager && zu_ManManager->OwnMan && zu_ManManager->OwnMan->RoleId == key)
    OwnGroup = Slots[static_cast<size_t>(s)].get();
  return s;
}

// Gives -1 when there is no group with this key or it already has six members.
int32_t Tzu_GroupManager::AddMemberByKey(int32_t key, Tzu_Man *man) {
  const int32_t s = IndexOfKey(key);
  if (s < 0)
    return -1;
  Tzu_Group *g = Slots[static_cast<size_t>(s)].get();
  if (g->Count >= Tzu_Group::kMaxMembers)
    return -1;
  g->AddMember(man);
  if (IsOwn(man))
    OwnGroup = g;
  return s;
}

// UsedSlots does not shrink; the slot becomes a hole for FindFreeSlot to hand out again.
void Tzu_GroupManager::RemoveGroup(int32_t key) {
  const int32_t s = IndexOfKey(key);
  if (s < 0)
    return;
  --Count;
  if (OwnGroup == Slots[static_cast<size_t>(s)].get())
    OwnGroup = nullptr;
  // Taken out of its slot first: its members may reach the manager while it
  // goes.
  std::unique_ptr<Tzu_Group> g = std::move(Slots[static_cast<size_t>(s)]);
  g.reset();
}

Tzu_Group *Tzu_GroupManager::FindGroup(int32_t key) const {
  const int32_t s = IndexOfKey(key);
  return s < 0 ? nullptr : Slots[static_cast<size_t>(s)].get();
}

int32_t Tzu_GroupManager::IndexOfKey(int32_t key) const {
  for (int32_t i = 0; i < UsedSlots; ++i)
    if (const Tzu_Group *g = Slots[static_cast<size_t>(i)].get(); g && g->Key == key)
      return i;
  return -1;
}

// Makes a group on meeting the first character of a party, leader or not; later ones join by the
// leader's key. It adds to the table without emptying it.
void Tzu_GroupManager::RebuildFromParties() {
  if (zu_ManManager && zu_PartyManager) {
    std::vector<bool> seen(static_cast<size_t>(Tzu_PartyManager::kSlots), false);
    // usedCount is read anew on each pass because a new group may add its leader's character to
    // the list.
    for (int32_t i = 0; i < zu_ManManager->usedCount; ++i) {
      Tzu_Man *man = zu_ManManager->GetMan(i);
      if (!man || !man->Player || man->Player->partyId == 0)
        continue;
      const int32_t b = zu_PartyManager->IndexOfParty(man->Player->partyId);
      const Tzu_Party *party = zu_PartyManager->GetParty(b);
      // A party whose leader is not known has no group to build.
      if (!party || !party->leader)
        continue;
      const int32_t leaderId = party->leader->roleId;
      if (!seen.at(static_cast<size_t>(b))) {
        // Marked even when AddGroup finds no slot: the party's other characters then look up a
        // missing key in AddMemberByKey and are skipped.
        seen.at(static_cast<size_t>(b)) = true;
        const int32_t s = AddGroup(leaderId, party->name);
        if (Tzu_Group *g = GetGroup(s); g && man->RoleId != leaderId)
          g->AddMember(man);
      } else if (man->RoleId != leaderId) {
        AddMemberByKey(leaderId, man);
      }
    }
  }
  // Taken from Team at the end, so it becomes null when the own character is in no group, whatever
  // it held before.
  OwnGroup = zu_ManManager && zu_ManManager->OwnMan ? zu_ManManager->OwnMan->Team : nullptr;
}

// UsedSlots is reset after the loop it bounds. A group leaves its slot before it is destroyed, so
// code reached from its destructor finds the slot empty.
void Tzu_GroupManager::Clear() {
  OwnGroup = nullptr;
  for (int32_t i = 0; i < UsedSlots; ++i) {
    std::unique_ptr<Tzu_Group> g = std::move(Slots[static_cast<size_t>(i)]);
    g.reset();
  }
  Count = 0;
  UsedSlots = 0;
}

} // namespace zu
