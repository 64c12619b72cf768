// The headquarters building layer's object placement: the placed objects of
// the current floor and the scene's fixed structures.
// TODO(TDul_KBuildingNPC): the occupancy bitmap, the 1500 object records with
// their pictures and the floors; so far the placed objects as the server
// lays them out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zu {

struct THqObject {
  uint8_t Kind = 0;
  uint8_t X = 0, Y = 0; // cell
  bool operator==(const THqObject &) const = default;
};

class TDul_KBuildingNPC {
public:
  std::vector<THqObject> Objects;
  bool FixedStructuresAdded = false;
  int32_t FloorRebuilds = 0;

  void ClearCurrentFloor();
  void PlaceObject(uint8_t kind, uint8_t x, uint8_t y);
  void AddFixedStructures();
  void RebuildCurrentFloor();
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
