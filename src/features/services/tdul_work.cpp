// The gathering work zones: the zone tables, the zone of a map point, the
// zone states the server reports, the work kind of a held item and the
// energy rule.
#include "features/services/tdul_work.h"

#include "gui/manager/tzu_cursor.h"
#include "scene/tdul_draw.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

// Turns a click on the map, a held item or a server report into the numbers the gathering cycle
// works with. The constructor copies the constant rectangles into arrays counted from 1, and
// FindWorkZone searches the few rows that belong to the own scene. The zone states are kept apart
// from that search: SetZoneState writes them, ZoneState reads them, and a worked-out zone is still
// found by its rectangle. StartWork first asks ToolKind what the item does, then for gathering and
// sowing HasEnergy, and then FindWorkZone for the place, which it stores in WorkZone for the later
// steps.
std::unique_ptr<TDul_Work> Dul_Work;

// The lines are string literals, so the caller must not free them. Kinds without a line give a
// null pointer rather than an empty text, so the result has to be tested before it is shown.
const char *GatherFailureLine(uint8_t workKind) {
  switch (workKind) {
  case 1:
    return "好硬的木头,手都长水泡了...";
  case 2:
    return "鱼都不吃饵,等到快睡着...";
  case 3:
    return "好难挖,手都长水泡了...";
  default:
    return nullptr;
  }
}

namespace {

// Zone rectangles 1.. of each kind; {0, 0, 0, 0} never matches. Tree zone
// 53's right edge of 90244 is the zone's own value.
const TWorkRect kTreeRects[57] = {{7500, 2731, 8120, 3248},
                                  {5125, 5020, 5670, 5580},
                                  {10783, 2297, 11353, 2878},
                                  {4935, 1348, 5601, 1738},
                                  {8921, 7643, 9600, 8167},
                                  {4517, 6646, 5050, 7179},
                                  {7591, 8406, 8208, 8883},
                                  {10652, 6293, 11264, 6729},
                                  {2625, 1344, 3296, 1692},
                                  {1674, 4205, 2210, 4860},
                                  {7751, 2107, 8431, 2592},
                                  {1737, 3364, 2407, 3860},
                                  {6582, 8176, 7171, 8763},
                                  {10729, 6492, 11117, 7105},
                                  {3337, 4677, 3961, 5236},
                                  {4082, 987, 4603, 1400},
                                  {3059, 1913, 3579, 2352},
                                  {81, 4313, 693, 4798},
                                  {10501, 6468, 11026, 6968},
                                  {8973, 626, 9658, 1295},
                                  {9796, 1094, 10517, 1695},
                                  {0, 0, 0, 0},
                                  {2827, 7185, 3575, 7844},
                                  {7208, 7201, 7976, 7695},
                                  {11252, 8226, 11828, 8802},
                                  {7946, 1012, 8665, 1696},
                                  {6934, 1977, 7924, 3120},
                                  {2280, 6145, 3499, 7450},
                                  {0, 0, 0, 0},
                                  {0, 0, 0, 0},
                                  {8876, 7243, 9980, 8491},
                                  {10618, 18, 11525, 966},
                                  {0, 0, 0, 0},
                                  {0, 0, 0, 0},
                                  {0, 0, 0, 0},
                                  {1157, 1487, 2297, 2303},
                                  {8110, 3500, 9070, 4268},
                                  {0, 0, 0, 0},
                                  {0, 0, 0, 0},
                                  {0, 0, 0, 0},
                                  {103, 24, 1332, 964},
                                  {9600, 8112, 10272, 8976},
                                  {11088, 1920, 12192, 2496},
                                  {7776, 4656, 8400, 5328},
                                  {576, 2352, 1392, 3024},
                                  {7296, 2640, 7968, 3264},
                                  {7728, 7680, 8592, 8688},
                                  {3360, 7680, 4224, 8592},
                                  {5616, 336, 6240, 960},
                                  {2592, 2400, 3312, 3216},
                                  {9552, 432, 10224, 912},
                                  {12144, 3552, 12672, 4032},
                                  {8112, 3504, 90244, 4224},
                                  {6624, 7440, 7152, 8016},
                                  {3792, 336, 4464, 816},
                                  {5280, 8544, 5856, 9024},
                                  {547, 587, 969, 939}};

// The row's position is the zone number less one: the first row is water zone 1, the last is 53.
// FindWorkZone computes its range from the scene and the server names zones by the same numbers,
// so an empty row must stay as a placeholder. Taking one out would shift each later zone to a
// wrong number.
const TWorkRect kWaterRects[53] = {{6322, 4162, 7176, 4692},
                                   {3489, 4937, 4432, 5403},
                                   {9991, 8298, 10598, 8689},
                                   {7052, 7637, 7622, 8158},
                                   {4353, 750, 5131, 1356},
                                   {388, 7252, 1115, 7679},
                                   {7469, 6464, 7964, 6945},
                                   {12102, 6063, 12754, 6544},
                                   {6773, 85, 7226, 442},
                                   {5034, 4592, 5614, 5122},
                                   {3833, 3533, 8596, 4141},
                                   {1176, 5956, 1675, 6480},
                                   {5670, 6912, 6287, 7415},
                                   {9064, 8366, 9676, 8785},
                                   {2746, 5276, 3287, 5736},
                                   {4972, 726, 5543, 1096},
                                   {2105, 2347, 2723, 2799},
                                   {1306, 5187, 1807, 5594},
                                   {10641, 4298, 11239, 4733},
                                   {7672, 1413, 8267, 1795},
                                   {8414, 3336, 9223, 3898},
                                   {0, 0, 0, 0},
                                   {3154, 6906, 3688, 7221},
                                   {0, 0, 0, 0},
                                   {11012, 7746, 11588, 8178},
                                   {10189, 413, 11459, 1409},
                                   {4714, 4109, 5497, 4620},
                                   {3673, 5625, 4330, 6243},
                                   {0, 0, 0, 0},
                                   {0, 0, 0, 0},
                                   {7489, 8067, 8209, 8499},
                                   {8772, 2640, 9580, 3157},
                                   {0, 0, 0, 0},
                                   {0, 0, 0, 0},
                                   {0, 0, 0, 0},
                                   {624, 4326, 1296, 4806},
                                   {8545, 5758, 9313, 6238},
                                   {0, 0, 0, 0},
                                   {0, 0, 0, 0},
                                   {0, 0, 0, 0},
                                   {0, 0, 0, 0},
                                   {3936, 8880, 4416, 9312},
                                   {7536, 4416, 8016, 4896},
                                   {192, 480, 1008, 768},
                                   {10992, 480, 12192, 1200},
                                   {7056, 3072, 7488, 3648},
                                   {9072, 7296, 9648, 7728},
                                   {576, 3840, 1152, 4272},
                                   {8208, 4032, 8640, 4416},
                                   {12000, 0, 12384, 240},
                                   {9120, 4848, 9456, 5088},
                                   {8784, 7776, 9120, 8064},
                                   {4992, 192, 5376, 528}};

// Rows may overlap or repeat, because the scene selects which of them are searched. Mine zones 41
// and 51 hold the same rectangle: scene 9122 searches 41 to 45 and scene 9140 searches 51 to 55,
// so each finds its own number.
const TWorkRect kMineRects[60] = {{7240, 1109, 7725, 1496},
                                  {7429, 6376, 8016, 6969},
                                  {573, 17, 1149, 466},
                                  {11170, 3107, 11776, 3516},
                                  {3542, 8389, 4016, 8800},
                                  {1397, 8650, 1923, 9001},
                                  {5329, 7158, 5723, 7449},
                                  {12017, 6588, 12531, 6986},
                                  {7862, 42, 8466, 439},
                                  {2803, 2898, 3297, 3260},
                                  {8869, 2045, 9366, 2464},
                                  {48, 6514, 508, 6899},
                                  {3546, 8401, 3972, 8759},
                                  {6911, 6190, 7446, 6559},
                                  {1975, 1536, 2504, 1924},
                                  {1919, 1742, 2399, 2095},
                                  {4476, 2769, 4936, 3080},
                                  {3012, 4282, 3308, 4673},
                                  {8193, 6907, 8790, 7339},
                                  {1906, 1722, 2394, 2093},
                                  {11715, 3417, 12350, 3775},
                                  {4049, 543, 4642, 865},
                                  {1689, 7684, 2504, 8224},
                                  {8910, 7763, 9460, 8096},
                                  {11828, 7746, 12588, 8178},
                                  {8000, 250, 8500, 760},
                                  {2526, 4568, 3252, 5106},
                                  {6921, 4843, 7435, 5278},
                                  {0, 0, 0, 0},
                                  {0, 0, 0, 0},
                                  {3104, 8732, 3600, 9072},
                                  {10896, 7100, 11471, 7431},
                                  {8590, 1762, 9395, 2279},
                                  {0, 0, 0, 0},
                                  {0, 0, 0, 0},
                                  {2586, 4606, 3258, 5134},
                                  {11323, 2691, 11947, 3363},
                                  {0, 0, 0, 0},
                                  {0, 0, 0, 0},
                                  {0, 0, 0, 0},
                                  {240, 380, 1211, 704},
                                  {8256, 7104, 8880, 7392},
                                  {4416, 240, 5184, 720},
                                  {11472, 48, 12384, 384},
                                  {6672, 2304, 7248, 2688},
                                  {8496, 2736, 8928, 3455},
                                  {5856, 7776, 6576, 8208},
                                  {4396, 8448, 4896, 8832},
                                  {3168, 608, 3792, 4992},
                                  {6240, 1584, 6720, 2016},
                                  {240, 380, 1211, 704},
                                  {8256, 2016, 8784, 2352},
                                  {11664, 3936, 12336, 4416},
                                  {10176, 5280, 10560, 5616},
                                  {5232, 7728, 5664, 8016},
                                  {2400, 144, 2976, 480},
                                  {1920, 9120, 2400, 9456},
                                  {245, 380, 1211, 704},
                                  {48, 96, 480, 384},
                                  {118, 125, 435, 299}};

// The size is also the test for a valid kind. An unknown kind gives 0, and since no zone is both
// at least 1 and at most 0, the range checks in SetZoneState and ZoneState reject it. That is why
// their last branch, taken for anything but 1 and 2, is reached for mines alone.
int32_t TableSize(int32_t kind) {
  switch (kind) {
  case 1:
    return TDul_Work::kTreeZones;
  case 2:
    return TDul_Work::kWaterZones;
  case 3:
    return TDul_Work::kMineZones;
  default:
    return 0;
  }
}

} // namespace

// The constant tables count from 0 and the members from 1, hence the z - 1. The states are not
// filled here: they start at 0, so ZoneState gives 0 for a zone until the server reports it.
TDul_Work::TDul_Work() {
  for (int32_t z = 1; z <= kTreeZones; ++z)
    TreeZones[z] = kTreeRects[z - 1];
  for (int32_t z = 1; z <= kWaterZones; ++z)
    WaterZones[z] = kWaterRects[z - 1];
  for (int32_t z = 1; z <= kMineZones; ++z)
    MineZones[z] = kMineRects[z - 1];
}

// Picks a run of consecutive zone numbers from the scene, then returns the first one whose
// rectangle holds the point. The order of the tests below matters, as later ones overwrite the
// start or the length set by earlier ones.
int32_t TDul_Work::FindWorkZone(int32_t mapX, int32_t mapY, int32_t kind) const {
  // Farm plots have no rectangles here, so the map point is ignored for this kind.
  if (kind == 4) {
    // The automatic work keeps its plot; otherwise the plot under the mouse.
    int32_t plot = -1;
    // The automatic work comes first, so moving the mouse over another plot does not change the
    // one it works on.
    if (zu_Role && zu_Role->AutoWorkType != 0)
      plot = zu_Role->AutoWorkSpotEntry;
    else if (Dul_Draw)
      plot = Dul_Draw->HitEntry;
    // Both sources may hold a number that is no plot, and the result is later used as an index
    // into Plots, so anything outside 1 to 20 becomes -1.
    return plot >= 1 && plot <= kPlots ? plot : -1;
  }
  const int32_t size = TableSize(kind);
  if (size == 0)
    return -1;
  // Without an own character the scene counts as 0. The range then runs from -4 to 0, the loop
  // skips all of it and the answer is -1.
  const Tzu_Man *own = Tzu_Role::OwnMan();
  const int32_t s = own ? own->Scene : 0;
  // Each thousand of scene numbers owns five zones. The division drops the remainder first, so
  // scene 3210 gives 3 * 5 - 4 = 11 and zones 11 to 15 are searched.
  int32_t first = s / 1000 * 5 - 4, count = 5;
  // The rule above gives 41 for the whole range 9000 to 9999, so scenes there with other zones
  // need their own start. The length stays 5: scene 9000 searches 42 to 46.
  if (s == 9122 || s == 9123)
    first = 41;
  else if (s == 9000)
    first = 42;
  else if (s == 9140)
    first = 51;
  else if (s == 9141)
    first = 58;
  // These scenes share a longer run of eight, zones 43 to 50, so the length changes together with
  // the start.
  if (s == 9151 || s == 9851 || s == 9852) {
    first = 43;
    count = 8;
  }
  // Ten zones, 50 to 59. The tree table ends at 57 and the water table at 53, so for those kinds
  // the end of the run is skipped in the loop.
  if (s == 9350 || s == 9351 || s == 9352) {
    first = 50;
    count = 10;
  }
  // One kind in each of these scenes uses the last row of its table instead of the run from 41.
  // This must follow the general choice, which has already set 41. The length is still 5, but of
  // tree zones 57 to 61 only 57 exists, and likewise only mine zone 60.
  if (s == 9122 && kind == 1)
    first = 57;
  else if (s == 9123 && kind == 3)
    first = 60;
  for (int32_t z = first; z < first + count; ++z) {
    // Skipping rather than stopping matters, since a run can begin below 1 as well as pass the end
    // of the table. It also keeps the index inside the arrays, which start at 1.
    if (z < 1 || z > size)
      continue;
    const TWorkRect &r = kind == 1 ? TreeZones[z] : kind == 2 ? WaterZones[z] : MineZones[z];
    // Where rectangles overlap, the lowest number in the run wins. The mine point (300, 400) gives
    // 58 in scene 9141, which starts there, but 51 in scene 9350, whose run reaches 51 first.
    if (r.Contains(mapX, mapY))
      return z;
  }
  // StartWork sends no request on -1, except that fishing from the deck at sea replaces it with
  // zone 0.
  return -1;
}

// Clears the pick in the three objects that show it, each tested by itself because any may be
// absent. The clocks, WorkKind and WorkZone are left alone; StopWork and FinishFarmWork reset what
// they need after calling this. WorkTick takes any cursor shape but 22 as the end of the work.
void TDul_Work::EndWorkPick() {
  if (zu_Cursor)
    zu_Cursor->SetShape(0);
  if (zu_Role)
    zu_Role->WorkPhase = 0;
  if (Dul_Draw)
    Dul_Draw->WorkPickMode = 0;
}

// Any value other than 0 is stored as 1, so a report of 5 reads back as 1 and the amount is not
// kept.
void TDul_Work::SetZoneState(uint8_t kind, uint8_t zone, uint16_t value) {
  // The zone number comes from the server: one outside its table changes
  // nothing.
  const uint8_t state = value != 0 ? 1 : 0;
  if (zone >= 1 && zone <= TableSize(kind)) {
    if (kind == 1)
      TreeStates[zone] = state;
    else if (kind == 2)
      WaterStates[zone] = state;
    else
      MineStates[zone] = state;
  }
  // This stands outside the range check, so the value alone decides: a 0 ends the pick whatever
  // kind and zone came with it, also when that zone is not the one in WorkZone.
  if (value == 0)
    EndWorkPick();
}

// A result of 0 has two meanings, a zone worked out and a zone that does not exist, so a caller
// who must tell them apart has to check the number first.
uint8_t TDul_Work::ZoneState(int32_t kind, int32_t zone) const {
  if (zone < 1 || zone > TableSize(kind))
    return 0;
  return kind == 1 ? TreeStates[zone] : kind == 2 ? WaterStates[zone] : MineStates[zone];
}

// The numbers for chopping, fishing and mining equal the ground kinds, so StartWork can compare
// tool and ground directly. Sowing and tilling both need ground kind 4. An item that does no work
// gives 0, on which StartWork gives up before anything is sent.
uint8_t TDul_Work::ToolKind(uint16_t id) {
  switch (id) {
  case 45010:
  case 45023:
  case 45035:
  case 45039:
  case 45403:
  case 45423:
    return 1;
  case 45001:
  case 45002:
  case 45018:
  case 45033:
  case 45037:
  case 45405:
  case 45425:
    return 2;
  case 45007:
  case 45021:
  case 45034:
  case 45038:
  case 45401:
  case 45421:
    return 3;
  // Tilling must stay one above the farm ground kind, because FarmWorkTick accepts a tool when its
  // kind equals GroundKind + 1, that is 4 + 1 = 5.
  case 45014:
  case 45026:
  case 45036:
  case 45040:
  case 45214:
  case 45269:
  case 45321:
  case 45408:
  case 45428:
    return 5;
  // The ids listed above are settled first, so a listed tool is not asked about as a seed.
  default:
    // The seeds are the reusable work items.
    return Tzu_Role::IsReusableWorkItem(id) ? 4 : 0;
  }
}

// StartWork asks this before gathering and sowing, and WorkTick before each gathering step.
// Tilling does not pass through it.
bool TDul_Work::HasEnergy() {
  if (!zu_Role)
    return false;
  // The same two attributes lower the bound as in the crafting spirit test.
  const int32_t bound = 30 - (zu_Role->Insight + zu_Role->Fortune) / 8;
  // The two attributes are added before the division, so 4 and 4 already lower the bound by one.
  // With 40 and 40 it is 30 - 80 / 8 = 20, and a Jing of exactly 20 is enough. A sum of 240 brings
  // the bound down to 0.
  return zu_Role->Jing >= bound;
}

// Tests who sowed the plot, not what stands on it. FinishFarmWork and SetPlotState clear the seed
// without touching OwnerId, so SeedId is the field to read for a growing plant.
bool TDul_Work::PlotInUse(int32_t plot) const {
  // Lets a caller pass the -1 of FindWorkZone straight in, and guards the index, since Plots runs
  // from 1 to 20.
  if (plot < 1 || plot > kPlots)
    return false;
  return Plots[plot].OwnerId != 0;
}

} // namespace zu
