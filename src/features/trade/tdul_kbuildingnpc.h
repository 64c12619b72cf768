// The headquarters building layer's object records: the 27 floors of 1500
// records (floor 2 x (scene mod 100) for 96xx scenes, one more for 97xx),
// the display table the map shows, the working table of layout editing and
// its undo snapshot, and one click target per usable kind.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/zero_pages.h"
#include "data/session/holy_beasts.h"
#include "features/trade/tdul_npcmodule.h"
#include "world/map/tfurniturerec.h"

namespace zu {

class TDul_KBuildingNPC {
public:
  static constexpr int32_t kRecords = 1500;
  static constexpr int32_t kWorkingLimit = 1400;
  static constexpr int32_t kFloors = 28;
  using Table = std::array<TFurnitureRec, kRecords>;

  // Made zeroed by the system: the floors a session never visits are never
  // written and take no memory.
  std::vector<Table, ZeroPagesAllocator<Table>> Floors = std::vector<Table, ZeroPagesAllocator<Table>>(kFloors);
  std::array<int32_t, kFloors> FloorCounts{};
  Table Display{};
  int32_t DisplayCount = 0;
  Table Working{}, Snapshot{};
  int32_t WorkingCount = 0, SnapshotCount = 0;
  // The owned counts of the three kind lists at the snapshot, so that undo
  // gives a placed object back to the list.
  std::vector<int16_t> SnapshotOwned;

  // The current floor's kinds and the display table's are cleared and all
  // floor counts are zeroed.
  void ClearCurrentFloor();
  // Places one object of the server's layout through the layer.
  void PlaceObject(uint8_t kind, uint8_t x, uint8_t y);
  // The first free slot of the current floor (and the same slot of the
  // display table) takes the record; -1 when the floor is full.
  int32_t AddFloorRecord(int32_t kind, int32_t x, int32_t y, uint8_t layer, int32_t footX, int32_t footY);
  // The first free of the working table's first 1400 slots; -1 (with the
  // system line) when they are all taken.
  int32_t AddWorkingRecord(int32_t kind, int32_t x, int32_t y, uint8_t layer, int32_t footX, int32_t footY);
  void RemoveWorkingRecord(int32_t slot);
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
  static bool IsGuardianBeast(int32_t kind) { return (kind >= 93 && kind <= 97) || (kind >= 160 && kind <= 162); }
  // The guardian beast's record of a beast kind: the holy beast of the
  // headquarters whose altar it stands in (the beasts of the altars 9606 to
  // 9613 in order: 93, 94, 95, 97, 96, 160, 161, 162), as message 169
  // reports it; null for another kind.
  static const THolyBeast *GuardianBeastRecord(int32_t kind);
  // The kind of a record slot of the current floor (0 for a slot outside).
  int32_t KindAtSlot(int32_t slot) const;
  Table &CurrentTable() { return Floors[static_cast<std::size_t>(CurrentFloor())]; }
  // The record the map shows at a slot: the siege floor's during a siege
  // battle, else the current floor's.
  const TFurnitureRec &ShownRecord(int32_t slot) const;

  void AddFixedStructures();
  // Clears the layer and draws the current floor's records again, counting
  // them; the fixed structures follow unless the floor's last record is a
  // guardian beast; then the walk grid.
  void LoadFloorIntoLayer();
  void LoadWorkingIntoLayer();
  // The working table from the current floor, every object placed again.
  void StageCurrentFloor();
  void PlaceStagedPiece(int32_t kind, int32_t x, int32_t y);
  void TakeSnapshot();
  void RestoreSnapshot();

  // The click targets of the sixteen usable kinds, one per kind.
  std::vector<std::unique_ptr<TDul_NPCModule>> Modules = MakeHqModules();
  // The target of a usable kind; nullptr for any other kind.
  TDul_NPCModule *ModuleOfKind(int32_t kind);
};

// Created on first use.
TDul_KBuildingNPC &GetKBuildingNPC();
extern std::unique_ptr<TDul_KBuildingNPC> Dul_KBuildingNPC;

// In a headquarters scene (96xx or 97xx) asks the server to edit the layout
// (request 147/4 with the scene number); elsewhere says "在总坛内才能布置".
void RequestHeadquartersLayoutEdit();
// Enters a headquarters scene: the floor is set up from the remembered
// records, the own character stands on a free cell and the view takes the
// scene's size.
void EnterHeadquartersScene(int32_t scene);
// Message 180 sub-code 8: the current floor's layout (kind, x, y triples).
void ApplyHeadquartersLayout(const std::vector<std::array<uint8_t, 3>> &objects);

} // namespace zu
