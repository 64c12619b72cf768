#include "features/trade/tdul_kbuildingnpc.h"

#include "features/trade/tdul_kdraw.h"

#include <algorithm>

#include "base/errors.h"
#include "battle/tro.h"
#include "hud/tzu_noteform.h"
#include "net/zu_msgsender.h"
#include "world/zu_man.h"

namespace zu {

std::unique_ptr<TDul_KBuildingNPC> Dul_KBuildingNPC;

TDul_KBuildingNPC &GetKBuildingNPC() {
  if (!Dul_KBuildingNPC)
    Dul_KBuildingNPC = std::make_unique<TDul_KBuildingNPC>();
  return *Dul_KBuildingNPC;
}

void TDul_KBuildingNPC::ClearCurrentFloor() {
  Objects.clear();
  FixedStructuresAdded = false;
  FloorCounts.fill(0);
  Floors[static_cast<std::size_t>(CurrentFloor())].fill(TFurnitureRec{});
  Display.fill(TFurnitureRec{});
  DisplayCount = 0;
}

void TDul_KBuildingNPC::PlaceObject(uint8_t kind, uint8_t x, uint8_t y) {
  Objects.push_back({kind, x, y});
  const int32_t floor = CurrentFloor();
  Table &records = Floors[static_cast<std::size_t>(floor)];
  for (int32_t slot = 0; slot < kRecords; ++slot) {
    TFurnitureRec &r = records[static_cast<std::size_t>(slot)];
    if (r.Kind != 0)
      continue;
    r = TFurnitureRec{};
    r.ItemCode = ItemCodeOfKind(kind);
    r.Kind = kind;
    r.X = x;
    r.Y = y;
    r.HeightClass = HeightOfKind(kind);
    // The footprint and draw layer come from the kind's catalogue entry;
    // without the catalogue an object covers its own cell and blocks it.
    r.Layer = 1;
    r.FootX = r.FootY = 1;
    if (Dul_KDraw && Dul_KDraw->PkbLoaded) {
      Dul_KDraw->SelectObjectKind(kind);
      if (Dul_KDraw->FootX > 0 && Dul_KDraw->FootY > 0) {
        r.FootX = Dul_KDraw->FootX;
        r.FootY = Dul_KDraw->FootY;
        r.Layer = Dul_KDraw->LayerOfFlag();
      }
    }
    TFurnitureRec shown = r;
    if (kind == 93 || kind == 95 || kind == 97 || kind == 161 || kind == 162) {
      shown.FootX = 3;
      shown.FootY = 2;
    } else if (kind == 96 || kind == 160) {
      shown.FootX = shown.FootY = 2;
    } else if (kind == 94) {
      shown.FootX = shown.FootY = 1;
    }
    Display[static_cast<std::size_t>(slot)] = shown;
    FloorCounts[static_cast<std::size_t>(floor)] = std::max(FloorCounts[static_cast<std::size_t>(floor)], slot + 1);
    DisplayCount = std::max(DisplayCount, slot + 1);
    return;
  }
}

void TDul_KBuildingNPC::SetObjectState(int32_t slot, uint8_t state) {
  if (slot < 0 || slot >= kRecords)
    throw ERangeError("building object " + std::to_string(slot));
  Display[static_cast<std::size_t>(slot)].State = state;
  Floors[static_cast<std::size_t>(CurrentFloor())][static_cast<std::size_t>(slot)].State = state;
}

void TDul_KBuildingNPC::LoadFloor(int32_t floor) {
  if (floor < 0 || floor >= kFloors)
    throw ERangeError("headquarters floor " + std::to_string(floor));
  Display = Floors[static_cast<std::size_t>(floor)];
  DisplayCount = FloorCounts[static_cast<std::size_t>(floor)];
}

int32_t TDul_KBuildingNPC::CurrentFloor() {
  int32_t floor = 0;
  if (RO_Fight) {
    const TRO_Fight &f = *RO_Fight;
    const int32_t map = f.BattleMap;
    if (f.WarKind == 11 || f.WarKind == 13 || f.WarKind == 15 || (f.WarKind == 12 && map >= 9601 && map <= 9603))
      floor = 2 * (map % 100);
  } else if (const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr) {
    if (own->Scene / 100 == 96)
      floor = 2 * (own->Scene % 100);
    else if (own->Scene / 100 == 97)
      floor = 2 * (own->Scene % 100) + 1;
  }
  // Floor numbers stay below 28; a scene beyond that shows floor 0.
  return floor >= 0 && floor < kFloors ? floor : 0;
}

uint16_t TDul_KBuildingNPC::ItemCodeOfKind(int32_t kind) {
  struct Span {
    int32_t first, last;
    uint16_t code;
    bool counting; // the code rises with the kind
  };
  static constexpr Span kSpans[] = {
      {1, 1, 45001, false},     {2, 2, 45002, false},     {3, 3, 45004, false},     {4, 5, 45005, false},
      {6, 8, 45012, false},     {12, 12, 45006, false},   {13, 13, 45007, false},   {14, 25, 45008, false},
      {26, 28, 45009, false},   {29, 30, 45005, false},   {31, 32, 45006, false},   {33, 34, 45003, false},
      {35, 35, 45004, false},   {36, 37, 45015, false},   {38, 39, 45012, false},   {40, 41, 45016, false},
      {42, 43, 45010, false},   {44, 45, 45011, false},   {46, 49, 45005, false},   {50, 58, 45012, false},
      {59, 62, 45013, false},   {63, 64, 45014, false},   {65, 65, 45015, false},   {66, 66, 45016, false},
      {67, 67, 45015, false},   {68, 71, 45016, false},   {72, 72, 45017, false},   {73, 74, 45018, false},
      {75, 76, 45019, false},   {77, 78, 45020, false},   {79, 79, 46001, false},   {80, 80, 45017, false},
      {85, 85, 46002, false},   {87, 87, 46003, false},   {91, 91, 45012, false},   {92, 92, 45015, false},
      {93, 97, 44003, true},    {98, 98, 45028, false},   {99, 99, 45029, false},   {100, 100, 45025, false},
      {101, 101, 45026, false}, {102, 102, 45027, false}, {103, 103, 45023, false}, {104, 104, 45024, false},
      {155, 155, 45028, false}, {156, 156, 45029, false}, {160, 162, 41391, true},
  };
  for (const Span &s : kSpans)
    if (kind >= s.first && kind <= s.last)
      return static_cast<uint16_t>(s.counting ? s.code + (kind - s.first) : s.code);
  return 0;
}

int32_t TDul_KBuildingNPC::HeightOfKind(int32_t kind) {
  switch (kind) {
  case 1:
  case 2:
    return 6;
  case 12:
    return 9;
  case 13:
    return 12;
  case 36:
  case 37:
  case 42:
  case 43:
    return 5;
  case 75:
  case 76:
    return 11;
  case 77:
  case 78:
    return 15;
  case 93:
  case 95:
  case 97:
  case 161:
  case 162:
    return 7;
  case 94:
  case 96:
  case 160:
    return 8;
  default:
    return kind >= 79 && kind <= 86 ? 1 : 0;
  }
}

void TDul_KBuildingNPC::AddFixedStructures() {
  // TODO(TDul_KBuildingNPC.AddFixedStructures): the structures of scenes
  // 9601..9613, their floors and the siege scenes.
  FixedStructuresAdded = true;
}

void TDul_KBuildingNPC::RebuildCurrentFloor() {
  // TODO(TDul_KBuildingNPC.RebuildCurrentFloor): the placement grid cleared
  // and every stored object placed again.
  ++FloorRebuilds;
}

void RequestHeadquartersLayoutEdit() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  const int32_t scene = own ? own->Scene : 0;
  if (scene / 100 != 96 && scene / 100 != 97) {
    SystemNote("在总坛内才能布置");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendCategory147Command(4, scene, std::string());
}

} // namespace zu
