// The event pack's side of the trigger objects: the NPC and hunter lists the
// managers build their characters from, the objects under a point, the
// server's extra object and the hunter check.
#include <algorithm>

#include "base/le.h"
#include "data/tfilelog.h"
#include "scene/tdul_draw.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"
#include "scene/tqi_scenehandle.h"
#include "scene/zu_scene.h"
#include "world/npcs/zu_npc.h"
#include "world/role/zu_role.h"

namespace zu {

// Walks the slots in ascending order and packs the accepted objects at the front of both lists,
// whatever gaps lie between used slots. The walk ends early as soon as either list is full, so
// later objects of the other kind are left out too. Without an object array both counts become 0.
// Only NpcList is reset first, so hunter entries from HunterCount on may hold older data and must
// not be read.
void TDul_EventPack::BuildObjectLists() {
  std::fill(NpcList.begin(), NpcList.end(), RDul_NpcEntry{});
  int32_t npc = 0, hunter = 0;
  if (Dul_objArray)
    for (int32_t i = 0; i < TDul_objArray::kSlots; ++i)
      if (!AddObjectToLists(i, npc, hunter, npc, hunter))
        break;
  NpcCount = npc;
  HunterCount = hunter;
}

// Writes one object into the NPC or the hunter list and returns false only when the caller should
// stop. Positions come in by value and counts go out by reference, so the caller may pass the same
// variable for both. A count changes only when an entry is accepted: with npcPos 4 a fitting NPC
// gives npcCount 5, while a skipped object leaves it alone.
bool TDul_EventPack::AddObjectToLists(int32_t objectIndex, int32_t npcPos, int32_t hunterPos, int32_t &npcCount,
                                      int32_t &hunterCount) {
  if (!Dul_objArray)
    return false;
  const TDul_Object &o = Dul_objArray->Item(objectIndex);
  // Number -1 marks a slot with nothing to list; returning true lets the walk go on past it.
  if (o.Number == -1)
    return true;
  const bool unplaced = o.X == -1;
  if (o.objType == 2) {
    // A position outside the list makes at() throw, so callers have to keep it below the list's
    // size. BuildObjectLists does so by stopping at the first false.
    RDul_NpcEntry &e = NpcList.at(static_cast<size_t>(npcPos));
    e = RDul_NpcEntry{};
    e.Slot = static_cast<uint16_t>(o.Slot);
    e.Number = static_cast<uint16_t>(o.Number);
    e.Name = o.Name.substr(0, 20);
    e.X = o.X;
    e.Y = o.Y;
    e.Style = o.Style;
    // An NPC whose X is -1 gets neither Flag nor Style2, whatever the object says; its other
    // fields are still copied.
    e.Flag = unplaced ? 0 : (o.Flag ? 1 : 0);
    e.Style2 = unplaced ? 0 : o.Style2;
    e.X2 = o.X2;
    e.Y2 = o.Y2;
    e.Window1 = o.Window1;
    e.Window2 = o.Window2;
    // An NPC whose first event only talks keeps its lines' text ids.
    if (!o.Events.empty() && o.Events[0] >= 0 && o.Events[0] < EventTable.Count) {
      const TDul_Event &first = EventTable.Item(o.Events[0]);
      // Only an event with no status, no conditions and exactly one effect qualifies, and both the
      // event and the effect index are range-checked before their tables are read. Negative ids in
      // the effect's list leave the entry's default in place.
      if (!first.Status && first.Conditions.empty() && first.Effects.size() == 1 && first.Effects[0] >= 0 &&
          first.Effects[0] < EffectTable.Count) {
        const TDul_Effect &talk = EffectTable.Item(first.Effects[0]);
        if (talk.Kind == 1)
          for (size_t i = 0; i < e.TalkValues.size() && i < talk.IntList1.size(); ++i)
            if (talk.IntList1[i] >= 0)
              e.TalkValues[i] = talk.IntList1[i];
      }
    }
    // The last entry is written but not counted: the list is full.
    if (npcPos + 1 >= static_cast<int32_t>(NpcList.size()))
      return false;
    npcCount = npcPos + 1;
    return true;
  }
  if (o.objType == 3) {
    RDul_HunterEntry &e = HunterList.at(static_cast<size_t>(hunterPos));
    e.Slot = static_cast<uint16_t>(o.Slot);
    e.Number = static_cast<uint16_t>(o.Number);
    e.Name = o.Name.substr(0, 20);
    e.X = o.X;
    e.Y = o.Y;
    e.Style = o.Style;
    e.Flag = o.Flag ? 1 : 0;
    e.Window1 = o.Window1;
    e.Window2 = o.Window2;
    // Same rule as for NPCs: the last place is filled but not counted, so HunterCount never
    // exceeds the list's size minus one.
    if (hunterPos + 1 >= static_cast<int32_t>(HunterList.size()))
      return false;
    hunterCount = hunterPos + 1;
    return true;
  }
  return true;
}

// Answers two questions about two separate points: the result tells whether a type 0 object lies
// under the test point on a walkable cell (1, otherwise 255), and out receives the slots of all
// used objects under the list point. Entries are appended, so the caller clears out beforehand if
// it wants only new ones.
uint8_t TDul_EventPack::FindObjectsAt(int32_t listX, int32_t listY, int32_t testX, int32_t testY,
                                      std::vector<int32_t> &out) const {
  uint8_t result = 255;
  if (!Dul_objArray)
    return result;
  const auto &items = Dul_objArray->Items;
  bool walkable = false;
  if (!ObjectsInSceneCells) {
    const int32_t scene = zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
    // In scenes 9800 to 9899 a role on a boat is checked with undivided coordinates; otherwise
    // cells are 16 units wide, so the point 100, 50 falls in cell 6, 3.
    if (scene / 100 == 98 && zu_Role && zu_Role->OnBoat != 0)
      walkable = Dul_Draw && !Dul_Draw->IsShipBlocked(testX, testY);
    else
      walkable = Dul_Draw && !Dul_Draw->IsCellBlocked(testX / 16, testY / 16);
  } else {
    // Scene cells are 20 units wide and the row is passed first: the point 100, 50 is asked for as
    // 2, 5.
    walkable = QI_SceneHandle && !QI_SceneHandle->IsCellBlocked(testY / 20, testX / 20);
  }
  const std::vector<int32_t> &used = Dul_objArray->UsedSlots();
  if (walkable)
    for (const int32_t i : used)
      if (const TDul_Object &o = items[static_cast<size_t>(i)]; o.objType == 0 && o.HitTest(testX, testY)) {
        result = 1;
        break;
      }
  // This pass ignores walkability and object type, so blocked objects are listed even when the
  // result stays 255.
  for (const int32_t i : used)
    if (items[static_cast<size_t>(i)].HitTest(listX, listY))
      out.push_back(i);
  return result;
}

bool TDul_EventPack::IsHunterAllowed(int32_t objectIndex) const {
  return Dul_objArray && Dul_objArray->Item(objectIndex).HunterAllowed();
}

// Reads the whole packet into locals, checks it, and only then fills ServerObject, copies it into
// a free slot and hands that slot to the NPC manager. A short packet or an event index beyond the
// table is logged and changes nothing.
void TDul_EventPack::AddServerObject(uint8_t subCode, const std::string &payload) {
  if (subCode != 41 || !Dul_objArray)
    return;
  ByteReader r(payload);
  r.u16();
  TDul_Object &s = *Dul_objArray->ServerObject;
  const uint16_t number = r.u16();
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  const uint8_t style = r.u8();
  r.u16(); // the slot is the free one actually used
  const uint8_t nameLength = r.u8();
  const std::string name = r.bytes(nameLength);
  const uint8_t n = r.u8();
  std::vector<int32_t> events(n);
  for (int32_t &e : events)
    e = r.u16();
  // One check after the last read covers all fields, so nothing read above may be used before it.
  if (!r.ok()) {
    WriteTraceLog("TDul_EventPack.AddServerObject(short)! length=" + std::to_string(payload.size()));
    return;
  }
  for (int32_t e : events)
    if (e >= TDul_EventTable::kCapacity) {
      WriteTraceLog("TDul_EventPack.AddServerObject(event)! event=" + std::to_string(e));
      return;
    }
  // Fields the packet does not carry keep what ServerObject already held.
  s.objType = 2;
  s.Number = number;
  s.X = x;
  s.Y = y;
  s.Style = style;
  s.Name = name.substr(0, 20);
  s.Events = std::move(events);
  const int32_t slot = Dul_objArray->FindFreeSlot();
  // The slot is also the object's place in the NPC list.
  if (slot < 0 || slot >= static_cast<int32_t>(NpcList.size()) || Dul_objArray->Count + 1 > TDul_objArray::kSlots) {
    WriteTraceLog("TDul_EventPack.AddServerObject(full)! slot=" + std::to_string(slot));
    return;
  }
  s.Slot = slot;
  Dul_objArray->Item(slot).Assign(s);
  ++Dul_objArray->Count;
  int32_t npcCount = 0, hunterCount = 0;
  AddObjectToLists(slot, slot, slot, npcCount, hunterCount);
  Dul_objArray->Count = npcCount;
  if (zu_NPCManager)
    zu_NPCManager->AddFromEventPack(slot);
}

} // namespace zu
