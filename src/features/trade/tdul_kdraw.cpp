/*
 * Holds the working state of the headquarters layer: the selected object kind with its parts, the
 * entries the floor draws, and the cells that block walking. SetupHeadquartersFloor chooses the
 * rectangles and map elements of a scene, loads them and then has the object records lay the floor
 * out. Placing depends on shared fields: SelectObjectKind must run before AddFloorPiece,
 * AddWorkingPiece or AddKindParts, which take kind, parts and footprint from the layer and not
 * from arguments. A piece gets its record slot first and its draw entries second, joined by that
 * slot. The walk grid is made anew from the scene's cells plus the records' footprints.
 */
#include "features/trade/tdul_kdraw.h"

#include <algorithm>
#include <random>

#include "battle/engine/tro_timers.h"
#include "battle/tro.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tkdul_cachepic.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "res/zu_mem8bit.h"
#include "scene/tqi_scenehandle.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"

namespace zu {

std::unique_ptr<TDul_KDraw> Dul_KDraw;

namespace {

// One row of an altar scene's walkable area: cells first..last at y.
struct HqAltarRow {
  // Both ends are inclusive, so {74, 148, 87} stands for 75 cells. A byte is enough because the
  // largest coordinate in the tables is 166.
  uint8_t first, last, y;
};

constexpr HqAltarRow kAltarRows9606[] = {
    {74, 148, 87},  {74, 149, 88},  {74, 150, 89},   {74, 151, 90},   {74, 152, 91},   {74, 153, 92},
    {74, 154, 93},  {74, 155, 94},  {74, 156, 95},   {74, 157, 96},   {74, 158, 97},   {74, 159, 98},
    {74, 160, 99},  {74, 161, 100}, {74, 162, 101},  {74, 163, 102},  {74, 164, 103},  {74, 165, 104},
    {74, 166, 105}, {74, 166, 106}, {74, 165, 107},  {74, 164, 108},  {74, 163, 109},  {74, 162, 110},
    {74, 161, 111}, {74, 160, 112}, {74, 159, 113},  {74, 158, 114},  {74, 157, 115},  {74, 156, 116},
    {74, 155, 117}, {74, 154, 118}, {105, 153, 119}, {107, 152, 120}, {109, 151, 121}, {110, 150, 122}};
constexpr HqAltarRow kAltarRows9607[] = {
    {75, 85, 89},   {75, 112, 90},  {75, 124, 91},  {75, 124, 92},  {75, 140, 93},  {75, 141, 94},  {75, 142, 95},
    {75, 157, 96},  {75, 158, 97},  {75, 159, 98},  {75, 160, 99},  {75, 161, 100}, {75, 162, 101}, {75, 163, 102},
    {75, 164, 103}, {75, 165, 104}, {75, 166, 105}, {75, 166, 106}, {75, 165, 107}, {75, 164, 108}, {75, 163, 109},
    {75, 162, 110}, {75, 161, 111}, {75, 160, 112}, {75, 159, 113}, {75, 158, 114}, {75, 157, 115}, {75, 156, 116},
    {75, 155, 117}, {75, 154, 118}, {75, 153, 119}, {75, 152, 120}};
// The rows for y 88 to 91 and 123 to 125 follow the main block out of order. That is harmless,
// because each row is opened on its own and before any block is closed.
constexpr HqAltarRow kAltarRows9608_9612[] = {
    {77, 153, 92},  {77, 154, 93},  {77, 155, 94},  {77, 156, 95},  {77, 157, 96},  {77, 158, 97},  {77, 159, 98},
    {77, 160, 99},  {77, 161, 100}, {77, 162, 101}, {77, 163, 102}, {77, 164, 103}, {77, 165, 104}, {77, 166, 105},
    {77, 166, 106}, {77, 165, 107}, {77, 164, 108}, {77, 163, 109}, {77, 162, 110}, {77, 161, 111}, {77, 160, 112},
    {77, 159, 113}, {77, 158, 114}, {77, 157, 115}, {77, 156, 116}, {77, 155, 117}, {77, 154, 118}, {77, 153, 119},
    {77, 152, 120}, {77, 151, 121}, {77, 150, 122}, {86, 94, 88},   {85, 95, 89},   {85, 96, 90},   {85, 97, 91},
    {89, 111, 123}, {91, 110, 124}, {96, 109, 125}};
constexpr HqAltarRow kAltarRows9609_9613[] = {
    {77, 84, 89},   {77, 94, 90},   {77, 98, 91},   {77, 100, 92},  {77, 151, 93},  {77, 153, 94},  {77, 156, 95},
    {77, 157, 96},  {77, 158, 97},  {77, 159, 98},  {77, 160, 99},  {77, 161, 100}, {77, 162, 101}, {77, 163, 102},
    {77, 164, 103}, {77, 165, 104}, {77, 166, 105}, {77, 166, 106}, {77, 165, 107}, {77, 164, 108}, {77, 163, 109},
    {77, 162, 110}, {77, 161, 111}, {77, 160, 112}, {77, 159, 113}, {77, 158, 114}, {77, 157, 115}, {77, 156, 116}};
constexpr HqAltarRow kAltarRows9610_9611[] = {
    {74, 83, 89},   {74, 86, 90},   {74, 95, 91},   {74, 128, 92},  {74, 129, 93},  {74, 133, 94},  {74, 141, 95},
    {74, 157, 96},  {74, 158, 97},  {74, 158, 98},  {74, 160, 99},  {74, 161, 100}, {74, 162, 101}, {74, 163, 102},
    {74, 164, 103}, {74, 165, 104}, {74, 166, 105}, {74, 166, 106}, {74, 165, 107}, {74, 164, 108}, {74, 163, 109},
    {74, 162, 110}, {74, 161, 111}, {74, 160, 112}, {74, 159, 113}, {74, 158, 114}, {74, 157, 115}, {74, 156, 116}};

// A view of one of the constant tables above; they have static storage, so the pointer stays
// valid.
struct HqRowSet {
  const HqAltarRow *rows;
  std::size_t count;
};

// N is deduced from the array, so a row added to a table is counted without touching a second
// number.
template <std::size_t N> HqRowSet HqRows(const HqAltarRow (&rows)[N]) { return {rows, N}; }

HqRowSet HqAltarRowsOf(int32_t scene) {
  switch (scene) {
  case 9606:
    return HqRows(kAltarRows9606);
  case 9607:
    return HqRows(kAltarRows9607);
  case 9608:
  case 9612:
    return HqRows(kAltarRows9608_9612);
  case 9609:
  case 9613:
    return HqRows(kAltarRows9609_9613);
  case 9610:
  case 9611:
    return HqRows(kAltarRows9610_9611);
  default:
    // No rows for other scenes: the loop in MarkAltarWalkArea then runs zero times, which lets
    // MarkSceneCells call it for any scene.
    return {nullptr, 0};
  }
}

// Names and kinds are matched by index: entry 2 here belongs to {12, 1} in kHqCourtyardKinds.
// Insert, remove or reorder in both tables together; a name left out at the end would be a null
// pointer.
const char *const kHqCourtyardNames[TDul_KDraw::kCourtyardEntries] = {
    "石墙", "木墙", "木制箭塔", "石制箭塔", "木制城门", "石制城门", "幡", "武器架", "木箭坑", "火龙阵", "落石海"};
const char *const kHqHallNames[TDul_KDraw::kHallNamed] = {
    "万岳字画", "苍松字画", "枫红字画", "万花朝宗毯", "格子地毯", "龙凤呈祥毯", "虎皮地毯", "棕熊皮地毯", "黑熊皮地毯",
    "长形屏风", "横形屏风", "单人床",   "双人床",     "矮几",     "茶几",       "长桌",     "大理石长桌", "圆桌",
    "方桌",     "竹制方桌", "圆椅",     "方椅",       "石制长椅", "木制长椅",   "太师椅",   "龙椅",       "无锁柜子",
    "有锁柜子", "幡",       "旗帜",     "落地花瓶",   "落地烛",   "威风八面",   "气震山河"};
const char *const kHqAltarNames[TDul_KDraw::kAltarEntries] = {"石墙",   "木柱",   "箭塔", "火箭塔", "冰箭塔",
                                                              "毒气柱", "喷火柱", "石门", "石柱"};

// Each pair is the base kind and its number of consecutive variants: {42, 2} covers kinds 42 and
// 43.
constexpr uint16_t kHqCourtyardKinds[][2] = {{1, 1},  {2, 1},  {12, 1}, {13, 1}, {76, 1}, {78, 1},
                                             {42, 2}, {36, 2}, {79, 1}, {85, 1}, {87, 1}};
// Row order matters, because BaseKindOf takes the first range that fits. Kind 4 lies in both {4,
// 2} and {3, 2}, and kind 73 in both {73, 2} and {72, 2}; the earlier row wins, so each is its own
// base.
constexpr uint16_t kHqHallKinds[][2] = {{4, 2},  {29, 2}, {31, 2}, {26, 1}, {27, 1}, {28, 1}, {14, 4}, {18, 4}, {22, 4},
                                        {38, 2}, {40, 2}, {33, 2}, {3, 2},  {65, 1}, {91, 1}, {68, 2}, {70, 2}, {66, 1},
                                        {91, 1}, {67, 1}, {50, 1}, {51, 4}, {59, 2}, {61, 2}, {55, 4}, {63, 2}, {73, 2},
                                        {72, 2}, {42, 2}, {44, 2}, {92, 1}, {8, 1},  {46, 2}, {48, 2}};
constexpr uint16_t kHqAltarKinds[][2] = {{98, 2},  {99, 2},  {100, 1}, {101, 1}, {102, 1},
                                         {103, 1}, {104, 1}, {78, 1},  {1, 1}};

} // namespace

TDul_KDraw::TDul_KDraw() : TKDrawLayer(1025) {
  // -1 stands for no record, as 0 is a valid slot.
  HitList.fill(-1);
  for (std::size_t i = 0; i < Courtyard.size(); ++i)
    Courtyard[i] = {kHqCourtyardKinds[i][0], kHqCourtyardKinds[i][1], 0};
  // Hall has 42 entries but 34 are filled; the other eight keep kind 0, and CurrentList leaves
  // them out of the length it reports.
  for (std::size_t i = 0; i < static_cast<std::size_t>(kHallNamed); ++i)
    Hall[i] = {kHqHallKinds[i][0], kHqHallKinds[i][1], 0};
  for (std::size_t i = 0; i < Altar.size(); ++i)
    Altar[i] = {kHqAltarKinds[i][0], kHqAltarKinds[i][1], 0};
  if (FileExists(DataRoot + "Pic\\Dul_Kbjs.pkb"))
    LoadPkbFiles();
  if (!KDul_CachePic)
    KDul_CachePic = std::make_unique<TKDul_CachePic>();
  GetKBuildingNPC();
  // The cell markers keep colour 0 clear.
  MarkStrip = LoadMrgPicture8("pic\\KComMrg.Mrg", "Mark12");
  // The strip is null when the picture could not be loaded.
  if (MarkStrip) {
    MarkStrip->SetTransparent(true);
    MarkStrip->SetColorKey(0);
  }
}

const Tzu_Mem8bit *TDul_KDraw::EffectPicture(int32_t index) {
  if (index < 0 || index >= kEffectPictures)
    return nullptr;
  const auto i = static_cast<std::size_t>(index);
  if (!EffectPictureRead[i]) {
    // Set before the load, so a picture the package lacks is tried once and not again on each
    // frame. Index 0 reads "7" and index 32 reads "39".
    EffectPictureRead[i] = true;
    EffectPictures[i] = LoadMrgPicture8("pic\\Tenth.mrg", std::to_string(7 + index));
  }
  return EffectPictures[i].get();
}

TDul_KDraw::~TDul_KDraw() {
  // The records and the cache live with the layer.
  Dul_KBuildingNPC.reset();
  KDul_CachePic.reset();
}

void TDul_KDraw::LoadPkbFiles() {
  PkbLoaded = Pkb.LoadFiles({"Pic\\Dul_Kbjs.pkb", "dul_Kbjs.pkb"}, {"pic\\dul_Kcbs.pkb", "dul_Kcbs.pkb"}, false);
}

bool TDul_KDraw::ReadKindEntry(uint16_t kind) {
  if (!TakeKindEntry(*this, kind, false))
    return false;
  // The flag decides the draw layer through LayerOfFlag: 1 gives layer 1, which blocks walking,
  // and 7 gives layer 0, which does not. Kinds outside these ranges keep the flag that
  // TakeKindEntry left.
  if ((kind >= 98 && kind <= 104) || (kind >= 109 && kind <= 159))
    PlacementFlag = 1;
  else if (kind >= 105 && kind <= 108)
    PlacementFlag = 7;
  return true;
}

// ---- the kind lists ----

int32_t TDul_KDraw::ListOfScene(int32_t scene) {
  // The battle test comes first, so a siege uses the courtyard list whatever scene the own
  // character is in.
  if (InSiegeBattle() || (scene >= 9601 && scene <= 9605))
    return 0;
  if (scene / 100 == 97)
    return 1;
  if (IsAltarScene(scene))
    return 2;
  return -1;
}

// The pointer leads into the member array, so a change made through it changes the list itself.
// Outside the headquarters the length is 0 along with the null, and loops over the list need no
// separate check.
TDulKindEntry *TDul_KDraw::CurrentList(int32_t &length) {
  switch (ListOfScene(CurrentScene())) {
  case 0:
    length = kCourtyardEntries;
    return Courtyard.data();
  case 1:
    length = kHallNamed;
    return Hall.data();
  case 2:
    length = kAltarEntries;
    return Altar.data();
  default:
    length = 0;
    return nullptr;
  }
}

const char *TDul_KDraw::EntryName(int32_t list, int32_t index) {
  if (list == 0 && index >= 0 && index < kCourtyardEntries)
    return kHqCourtyardNames[index];
  if (list == 1 && index >= 0 && index < kHallNamed)
    return kHqHallNames[index];
  if (list == 2 && index >= 0 && index < kAltarEntries)
    return kHqAltarNames[index];
  return "";
}

int32_t TDul_KDraw::BaseKindOf(int32_t kind) {
  const int32_t list = ListOfScene(CurrentScene());
  // The variants a list counts as another entry's.
  if (list == 0 || list == 1) {
    // These turned forms do not follow their base kind in number, so the range search below could
    // not find them: 35 belongs to 3 and 80 to 72.
    if (kind == 35)
      kind = 3;
    else if (kind == 80)
      kind = 72;
  } else if (list == 2) {
    // Kind 100 has its own row in the altar list, yet it reports no base here; FindListEntryOfKind
    // handles it before calling this.
    if (kind == 100)
      return 0;
    if (kind == 155)
      kind = 98;
    else if (kind == 156)
      kind = 99;
  }
  int32_t n = 0;
  const TDulKindEntry *entries = CurrentList(n);
  // Kind 53 in the hall falls in {51, 4} and gives 51. The max lets an entry with 0 variants still
  // cover its own kind.
  for (int32_t i = 0; i < n; ++i)
    if (kind >= entries[i].Kind && kind < entries[i].Kind + std::max<int32_t>(1, entries[i].Variants))
      return entries[i].Kind;
  return 0;
}

// Expects a base kind: in the hall 51 gives 4, but its variant 52 gives 0.
int32_t TDul_KDraw::VariantCountOfKind(int32_t kind) {
  int32_t n = 0;
  const TDulKindEntry *entries = CurrentList(n);
  for (int32_t i = 0; i < n; ++i)
    if (entries[i].Kind == kind)
      return entries[i].Variants;
  return 0;
}

TDulKindEntry *TDul_KDraw::FindListEntryOfKind(int32_t kind) {
  // An unknown kind has base 0, which matches nothing because no listed entry has kind 0. This
  // relies on CurrentList stopping at the hall's 34 filled entries, since the empty ones behind
  // them would match.
  const int32_t base = kind == 100 && ListOfScene(CurrentScene()) == 2 ? 100 : BaseKindOf(kind);
  int32_t n = 0;
  TDulKindEntry *entries = CurrentList(n);
  for (int32_t i = 0; i < n; ++i)
    if (entries[i].Kind == base)
      return &entries[i];
  return nullptr;
}

void TDul_KDraw::SelectObjectKind(int32_t kind) {
  if (kind <= 0 || kind > 162) {
    CurrentKind = EntryKind = 0;
    Variant = 0;
    PlacementFlag = FootX = FootY = 0;
    Parts.clear();
    return;
  }
  CurrentKind = static_cast<uint16_t>(kind);
  // The entry depends on the current scene. A kind missing from that scene's list is still
  // selected and read from the catalogue, with EntryKind and Variant 0.
  const TDulKindEntry *entry = FindListEntryOfKind(kind);
  EntryKind = entry ? entry->Kind : 0;
  // The distance from the base kind, which need not be below Variants: 35 gives 32 and 80 gives 8.
  Variant = entry ? static_cast<uint8_t>(std::max(0, kind - entry->Kind)) : 0;
  ReadKindEntry(static_cast<uint16_t>(kind));
}

void TDul_KDraw::RotateCurrentKind() {
  const TDulKindEntry *entry = FindListEntryOfKind(CurrentKind);
  if (!entry || entry->Variants < 2)
    return;
  int32_t variant = 0;
  // Most kinds step through consecutive numbers and wrap: 54 has variant 3 of 4, so (3 + 1) % 4
  // leads back to 51. The cases name kinds whose turned form lies elsewhere: 3 + 32 is 35, 72 + 8
  // is 80, and 35 and 80 return to their base with 0.
  switch (CurrentKind) {
  case 3:
    variant = 32;
    break;
  case 35:
  case 80:
    variant = 0;
    break;
  case 72:
    variant = 8;
    break;
  case 98:
  case 99:
    variant = 57;
    break;
  default:
    variant = (Variant + 1) % entry->Variants;
    break;
  }
  const int32_t base = entry->Kind;
  SelectObjectKind(base + variant);
}

// ---- the floor ----

int32_t TDul_KDraw::CurrentScene() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (own)
    return own->Scene;
  return zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
}

// A true result also means that RO_Fight exists. War kind 12 counts on maps 9601 to 9603 alone.
bool TDul_KDraw::InSiegeBattle() {
  if (!RO_Fight)
    return false;
  const int32_t k = RO_Fight->WarKind, map = RO_Fight->BattleMap;
  return k == 11 || k == 13 || k == 15 || (k == 12 && map >= 9601 && map <= 9603);
}

bool TDul_KDraw::AltarXAllowed(int32_t scene, int32_t x) {
  switch (scene) {
  case 9606:
    return x < 149;
  case 9607:
    return x < 153;
  case 9608:
  case 9612:
    return x < 151;
  case 9609:
  case 9613:
    return x < 152;
  case 9610:
  case 9611:
    return x <= 146;
  default:
    return true;
  }
}

void TDul_KDraw::SetupHeadquartersFloor(int32_t scene) {
  const TCellRect none{};
  const TCellRect courtPlace{21, 45, 86, 84}, courtWalk{20, 45, 93, 84};
  std::string elements;
  // Cleared first so that a scene without rectangles, such as an altar, does not keep those of the
  // scene before.
  HallRectA = HallRectB = PlaceRect = WalkRect = none;
  if (InSiegeBattle()) {
    elements = "1234";
    PlaceRect = courtPlace;
    WalkRect = courtWalk;
  } else if (scene / 100 == 96) {
    if (scene >= 9601 && scene <= 9605) {
      elements = "1234";
      PlaceRect = courtPlace;
      WalkRect = courtWalk;
    } else if (IsAltarScene(scene)) {
      // An altar's map element is named by its own scene number, such as "9606".
      elements = std::to_string(scene);
    }
  } else if (scene / 100 == 97) {
    elements = "1235";
    HallRectA = {49, 44, 72, 54};
    HallRectB = {45, 46, 55, 71};
    PlaceRect = {62, 60, 77, 81};
    WalkRect = {62, 60, 79, 81};
  }
  // If there is nothing to load or the load fails, the map sizes keep their earlier values.
  if (QI_SceneHandle && !elements.empty() && QI_SceneHandle->LoadScene(elements)) {
    // A cell is 48 by 16 pixels, counted in whole blocks of 96 by 32. Dividing first drops a
    // partial block: a width of 1000 gives 10 blocks, so 20 cells and gx 960.
    MapCellsX = QI_SceneHandle->SceneWidth / 96 * 2;
    MapCellsY = QI_SceneHandle->SceneHeight / 32 * 2;
    gx = QI_SceneHandle->SceneWidth / 96 * 96;
    gy = QI_SceneHandle->SceneHeight / 32 * 32;
  }
  // Comes last because laying out the floor also rebuilds the walk grid, which reads WalkRect. It
  // runs even when no map was loaded.
  GetKBuildingNPC().LoadFloorIntoLayer();
}

// ---- the draw lists and the wall grid ----

void TDul_KDraw::ClearWallGrid() {
  // Emptied, not filled: the grid is made again by the next wall placed.
  WallGrid.clear();
  // Clearing alone keeps the capacity; this asks for the memory of the 270000 cells to be given
  // back.
  WallGrid.shrink_to_fit();
}

void TDul_KDraw::AddDrawEntry(uint16_t picture, int32_t x, int32_t y, int32_t list, int16_t slot) {
  if (x < 0 || x >= 300 || y < 0 || y >= 300)
    return;
  const bool added = AddSortedEntry(picture, x, y, list, slot, [picture] {
    // Pictures numbered above 1000 are not looked up in the cache and count as width 0, as does
    // every picture while there is no cache.
    return KDul_CachePic && picture <= 1000 ? KDul_CachePic->Picture(KDul_CachePic->GetSlot(picture)).Width : 0;
  });
  // Pictures 1 to 6 are the walls that HqWallPicture hands out. An entry that was not added must
  // not reach the grid, or neighbours would join to a wall that is not drawn. The list must be 0
  // to 2, the grid's three layers.
  if (added && picture >= 1 && picture <= 6) {
    TWallCell &w = WallAt(list, x, y);
    w.Picture = picture;
    w.Slot = slot;
  }
}

namespace {

// The wall's random picture (1..3 stone, 4..6 wood): from a generator of
// the layer's own, so that the protocol's generator does not move.
uint16_t HqWallPicture(int32_t kind) {
  // The fixed seed gives the same sequence in each run, but it moves on with every wall, so laying
  // out the same floor again can give a wall another picture of its material.
  static std::mt19937 walls(96);
  const uint16_t first = kind == 1 ? 1 : 4;
  return static_cast<uint16_t>(first + walls() % 3);
}

} // namespace

void TDul_KDraw::AddKindParts(int32_t x, int32_t y, int32_t slot) {
  const int32_t list = LayerOfFlag();
  // Walls take one random picture at the cell itself and ignore Parts.
  if (CurrentKind == 1 || CurrentKind == 2) {
    AddDrawEntry(HqWallPicture(CurrentKind), x, y, list, static_cast<int16_t>(slot));
    return;
  }
  for (const TPkbKindPart &p : Parts) {
    // Added in 64 bits so that the sum cannot overflow before the range check. A part that falls
    // off the 300 by 300 grid is dropped while the others are still drawn.
    const int64_t px = int64_t{x} + p.OffsetX, py = int64_t{y} + p.OffsetY;
    if (px >= 0 && px < 300 && py >= 0 && py < 300)
      AddDrawEntry(p.PictureId, static_cast<int32_t>(px), static_cast<int32_t>(py), list, static_cast<int16_t>(slot));
  }
}

void TDul_KDraw::AddFloorPiece(int32_t x, int32_t y) {
  if (x < 0 || x >= 300 || y < 0 || y >= 300 || CurrentKind == 0)
    return;
  const int32_t slot = GetKBuildingNPC().AddFloorRecord(CurrentKind, x, y, LayerOfFlag(), FootX, FootY);
  // A full floor gives -1, and then nothing is drawn, so no draw entry exists without a record.
  if (slot >= 0)
    AddKindParts(x, y, slot);
}

void TDul_KDraw::AddWorkingPiece(int32_t x, int32_t y) {
  if (x < 0 || x >= 300 || y < 0 || y >= 300 || CurrentKind == 0)
    return;
  // The same steps as AddFloorPiece for the table being edited, which fills up at 1400 records
  // instead of 1500.
  const int32_t slot = GetKBuildingNPC().AddWorkingRecord(CurrentKind, x, y, LayerOfFlag(), FootX, FootY);
  if (slot >= 0)
    AddKindParts(x, y, slot);
}

// ---- the walk grid ----

void TDul_KDraw::SetCells(int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint8_t on) {
  // Both ends are inclusive and clipped to the grid: -5 to 2 sets 0 to 2. A start beyond the end
  // sets nothing.
  for (int32_t x = std::max(0, x0); x <= std::min(299, x1); ++x)
    for (int32_t y = std::max(0, y0); y <= std::min(299, y1); ++y)
      SetCellBlocked(x, y, on);
}

void TDul_KDraw::OpenRect(const TCellRect &r) { SetCells(r.Left, r.Right, r.Top, r.Bottom, 0); }

void TDul_KDraw::MarkRecordFootprints(const TFurnitureRec *records, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const TFurnitureRec &r = records[i];
    // Empty slots can lie between used ones, so they are skipped and do not end the loop.
    if (r.Kind == 0 || r.Layer != 1)
      continue;
    // The record's cell is the footprint's corner with the highest x and y: X 50 with FootX 4
    // blocks 47 to 50. A foot of 0 blocks nothing.
    SetCells(r.X - r.FootX + 1, r.X, r.Y - r.FootY + 1, r.Y, 1);
    // The gates' passages stay open.
    if (r.Kind == 76)
      SetCells(r.X, r.X, r.Y - 2, r.Y - 2, 0);
    else if (r.Kind == 78)
      SetCells(r.X - 3, r.X, r.Y - 2, r.Y - 2, 0);
  }
}

void TDul_KDraw::MarkAltarWalkArea(int32_t scene) {
  const HqRowSet set = HqAltarRowsOf(scene);
  // The rows are opened before the switch closes blocks inside them. In 9610 the row at y 100
  // opens 74 to 161, then 82 to 88 is closed, leaving 74 to 81 and 89 to 161. In the other order
  // the blocks would be walkable.
  for (std::size_t i = 0; i < set.count; ++i)
    SetCells(set.rows[i].first, set.rows[i].last, set.rows[i].y, set.rows[i].y, 0);
  switch (scene) {
  case 9606:
    SetCells(81, 88, 100, 106, 1);
    SetCells(77, 78, 98, 99, 1);
    SetCells(77, 78, 106, 107, 1);
    SetCells(92, 92, 92, 92, 1);
    SetCells(94, 94, 92, 92, 1);
    SetCells(96, 96, 92, 92, 1);
    break;
  case 9607:
    SetCells(75, 108, 119, 119, 1);
    SetCells(75, 132, 120, 120, 1);
    SetCells(82, 88, 99, 107, 1);
    break;
  case 9608:
  case 9612:
    SetCells(86, 94, 104, 113, 1);
    SetCells(88, 88, 93, 93, 1);
    SetCells(119, 119, 93, 93, 1);
    break;
  case 9609:
  case 9613:
    SetCells(81, 88, 99, 106, 1);
    SetCells(85, 88, 97, 98, 1);
    SetCells(86, 88, 107, 109, 1);
    SetCells(86, 87, 110, 111, 1);
    SetCells(105, 109, 115, 115, 1);
    SetCells(105, 110, 116, 116, 1);
    break;
  case 9610:
  case 9611:
    SetCells(82, 88, 100, 108, 1);
    break;
  default:
    break;
  }
}

void TDul_KDraw::MarkAltarExtraCells(int32_t scene) {
  switch (scene) {
  case 9606:
    SetCells(68, 73, 99, 101, 0);
    SetCells(71, 73, 102, 102, 0);
    // Closes two cells that the first call here has just opened, so it has to stay after it.
    SetCells(68, 69, 101, 101, 1);
    break;
  case 9607:
    SetCells(68, 74, 100, 103, 0);
    SetCells(71, 74, 104, 104, 0);
    SetCells(68, 70, 103, 103, 1);
    break;
  case 9608:
  case 9612:
    // A stepped path leading left from the rows, which begin at x 77. Neighbouring columns share
    // at least one y, so the path stays connected down to x 64.
    SetCells(75, 76, 99, 102, 0);
    SetCells(73, 74, 99, 101, 0);
    SetCells(71, 72, 98, 100, 0);
    SetCells(69, 70, 97, 99, 0);
    SetCells(68, 68, 97, 98, 0);
    SetCells(66, 67, 96, 97, 0);
    SetCells(65, 65, 95, 97, 0);
    SetCells(64, 64, 94, 96, 0);
    break;
  case 9609:
  case 9613:
    SetCells(67, 76, 101, 106, 0);
    break;
  case 9610:
  case 9611:
    SetCells(70, 73, 101, 104, 0);
    SetCells(69, 69, 100, 103, 0);
    break;
  default:
    break;
  }
}

void TDul_KDraw::MarkSceneCells(int32_t scene) {
  // Everything starts blocked and the later steps open cells, so whatever no table or rectangle
  // names stays closed. It also wipes earlier footprints, which is why callers mark records
  // afterwards.
  Fill(0xFF);
  if (!IsAltarScene(scene))
    OpenRect(WalkRect);
  MarkAltarWalkArea(scene);
  // Tests for any battle, which is wider than InSiegeBattle: the extra cells stay closed in every
  // kind of fight.
  if (!RO_Fight)
    MarkAltarExtraCells(scene);
}

void TDul_KDraw::RebuildWalkGrid() {
  // In a siege the battle's map decides the cells, not the scene the own character is in.
  MarkSceneCells(InSiegeBattle() && RO_Fight ? RO_Fight->BattleMap : CurrentScene());
  const TDul_KBuildingNPC &b = GetKBuildingNPC();
  const auto &floor = b.Floors[static_cast<std::size_t>(TDul_KBuildingNPC::CurrentFloor())];
  // All 1500 slots are passed, not the floor's count, because removed objects can leave gaps
  // before the last used slot.
  MarkRecordFootprints(floor.data(), TDul_KBuildingNPC::kRecords);
}

void TDul_KDraw::RebuildEditGrid() {
  const int32_t scene = CurrentScene();
  MarkSceneCells(scene);
  // Takes the footprints from the working table, so the grid follows the unsaved layout while the
  // floor's own records stay as they are.
  MarkRecordFootprints(GetKBuildingNPC().Working.data(), TDul_KBuildingNPC::kRecords);
  // In these two scenes a block of 4 by 4 cells is closed for editing; RebuildWalkGrid does not
  // close it.
  if (scene == 9603 || scene == 9604)
    SetCells(30, 33, 62, 65, 1);
}

} // namespace zu
