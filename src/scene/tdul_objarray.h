// The trigger objects of the current map: walk-in areas, encounter areas,
// NPCs and roaming hunters, placed in slots 0..3199 as the map's object
// entry names them. One instance, the global Dul_objArray, created with the
// world; it owns the event pack (Dul_Event) that holds the map's script.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "scene/tdul_eventpack.h"

namespace zu {

class Tzu_MrgFile;

// One trigger object.
class TDul_Object {
public:
  void Assign(const TDul_Object &source);
  // Whether a map pixel point lies on the object.
  bool HitTest(int32_t x, int32_t y) const;
  // Whether a hunter may engage the own character.
  bool HunterAllowed() const;
  // Tries the object's events in order for the source.
  bool RunEvents(TDul_Source source) const;

  int32_t X = 0, Y = 0; // object units (48-pixel tiles or 20-pixel cells); X -1: not placed
  uint8_t Style = 1;
  int32_t Number = -1; // -1 marks a free slot
  std::string Name;    // at most 19 bytes
  int32_t Slot = -1;
  int32_t Reserved = -1;
  uint8_t objType = 0;           // 0 walk-in area, 1 encounter area, 2 NPC, 3 hunter
  int32_t Width = 0, Height = 0; // pixels
  uint8_t Style2 = 0;
  int32_t X2 = 0, Y2 = 0;
  std::array<uint8_t, 5> Window1{255, 255, 255, 255, 255};
  std::array<uint8_t, 5> Window2{255, 255, 255, 255, 255};
  std::vector<int32_t> Events;
  bool Flag = false;
  uint8_t Chance = 0;
  int32_t Extra = -1;
  uint8_t Check1Selector = 0, Check1Mode = 0;
  int32_t Check1Value = 0;
  uint8_t Check2Selector = 0, Check2Mode = 0;
  int32_t Check2Value = 0;
};

class TDul_objArray {
public:
  static constexpr int32_t kSlots = 3200;

  // Opens the object packages and creates the event pack into Dul_Event.
  TDul_objArray();
  // Frees the event pack with the objects.
  ~TDul_objArray();
  TDul_objArray(const TDul_objArray &) = delete;
  TDul_objArray &operator=(const TDul_objArray &) = delete;

  // Loads the map's objects and then its script. False when the map has no
  // objects or its entry is refused (the map then has none).
  bool LoadMap(int32_t mapNumber);
  // Reads an unpacked object entry; false (and no objects) when refused.
  bool ReadObjects(const std::vector<uint8_t> &body);
  void ClearAll();
  void ClearObject(int32_t index);
  int32_t FindFreeSlot() const;
  // Objects 0..3199; ERangeError outside. The writable one may change the
  // object, which the used slots below then find again.
  TDul_Object &Item(int32_t index) {
    ++changes_;
    return Items.at(Checked(index));
  }
  const TDul_Object &Item(int32_t index) const { return Items.at(Checked(index)); }
  // The slots holding an object (Number not -1), in slot order: the look-ups
  // that run every frame (the objects under the mouse and at the own
  // place) walk these instead of all 3200 slots.
  const std::vector<int32_t> &UsedSlots() const;

  int32_t Count = 0;
  std::unique_ptr<Tzu_MrgFile> NpcPackage2, NpcPackage3;
  std::vector<TDul_Object> Items;
  std::unique_ptr<TDul_Object> ServerObject;

private:
  static size_t Checked(int32_t index);
  // Names a package whose entry for a map is damaged in the error log, once
  // for each package and map.
  void ReportDamagedMap(const char *package, const std::string &map, const char *why);
  std::set<std::string> reportedMaps_;
  // Counts the changes to the slots; the used slots are listed again when
  // it moved since they were last listed.
  uint64_t changes_ = 0;
  mutable uint64_t usedListedAt_ = ~uint64_t{0};
  mutable std::vector<int32_t> usedSlots_;
};

extern std::unique_ptr<TDul_objArray> Dul_objArray;

// The low role ids of the game-master accounts, which the map events leave
// out (encounters, hunters).
extern int32_t EventExcludedIdLow, EventExcludedIdHigh;
bool IsEventExcludedRoleId(int32_t roleId);

} // namespace zu
