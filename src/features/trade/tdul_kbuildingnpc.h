// The headquarters building layer's object placement: the placed objects of
// the current floor and the scene's fixed structures.
// TODO(TDul_KBuildingNPC): the occupancy bitmap, the object pictures, the
// working table of layout editing and its snapshot; so far the placed objects
// as the server lays them out, the floors' records and the display table the
// siege battles read.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/trade/tdul_npcmodule.h"
#include "features/trade/tfurniturerec.h"

namespace zu {

struct THqObject {
  uint8_t Kind = 0;
  uint8_t X = 0, Y = 0; // cell
  bool operator==(const THqObject &) const = default;
};

class TDul_KBuildingNPC {
public:
  static constexpr int32_t kRecords = 1500;
  static constexpr int32_t kFloors = 28;
  using Table = std::array<TFurnitureRec, kRecords>;

  std::vector<THqObject> Objects;
  bool FixedStructuresAdded = false;
  int32_t FloorRebuilds = 0;
  // The floors 0..27 (2 x (scene mod 100) for 96xx scenes, one more for
  // 97xx) and the display table, what the map shows; a count each.
  std::vector<Table> Floors = std::vector<Table>(kFloors);
  std::array<int32_t, kFloors> FloorCounts{};
  Table Display{};
  int32_t DisplayCount = 0;

  void ClearCurrentFloor();
  // Also records the object in the current floor's first free slot and the
  // same slot of the display table.
  void PlaceObject(uint8_t kind, uint8_t x, uint8_t y);
  // The state byte of a record (slot below 1500) in the display table and
  // in the current floor's table; ERangeError for another slot.
  void SetObjectState(int32_t slot, uint8_t state);
  // Copies a floor's records and count into the display table; ERangeError
  // for a floor outside 0..27.
  void LoadFloor(int32_t floor);
  // The floor of the own scene, or during a siege battle of its battle map.
  static int32_t CurrentFloor();
  // The item code and height class of a kind 1..162 (0 for other kinds).
  static uint16_t ItemCodeOfKind(int32_t kind);
  static int32_t HeightOfKind(int32_t kind);
  void AddFixedStructures();
  void RebuildCurrentFloor();

  // The click targets of the sixteen usable kinds, one per kind.
  std::vector<std::unique_ptr<TDul_NPCModule>> Modules = MakeHqModules();
  // The target of a usable kind; nullptr for any other kind.
  TDul_NPCModule *ModuleOfKind(int32_t kind);
};

// Created on first use.
TDul_KBuildingNPC &GetKBuildingNPC();
extern std::unique_ptr<TDul_KBuildingNPC> Dul_KBuildingNPC;

} // namespace zu

namespace zu {

// In a headquarters scene (96xx or 97xx) asks the server to edit the layout
// (request 147/4 with the scene number); elsewhere says "在总坛内才能布置".
void RequestHeadquartersLayoutEdit();

} // namespace zu
