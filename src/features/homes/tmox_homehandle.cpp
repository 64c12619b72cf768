/*
 * Keeps the state of building plots and houses: a fixed table of all plots and house kinds, and
 * the list Plots with the sold plots of one scene. ApplyPlotList replaces that list and
 * ApplyPlotUpdate changes one record; both then recompute the positions the drawing methods need.
 * A map click is looked up in the fixed table first and in Plots second, and a plot without a
 * record counts as unsold. SelectPlotOfScene copies the record of the house the player stands in
 * to the Current fields, so it has to run before IsKeeper or a window reads them. House scenes and
 * plots convert into each other by arithmetic: odd scenes are ground floors and the next even
 * number is the upper floor.
 */
#include "features/homes/tmox_homehandle.h"

#include "features/homes/tvex_kbuildingnpc.h"

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "features/homes/tmox_housedialogs.h"
#include "features/homes/tmox_pickupform.h"
#include "features/pets/tty_mercenaryform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "net/requests/zu_msgsender.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tmox_homeHandle> mox_homeHandle;
// When set, this receives the plot texts in place of the text renderer.
Tmox_homeHandle::TextWriter Tmox_homeHandle::TextOut;

namespace {

// Indexed by the last three digits of the scene, so 21000 is the first village and 22000 the first
// town.
const char *const kVillageNames[10] = {"百花村", "雁阳村", "绿柳村", "剑芫村", "怀湘村",
                                       "天禄村", "梅村",   "欣合村", "沁扬村", "青郎村"};
const char *const kTownNames[7] = {"大理镇", "京城小镇", "西夏镇", "扬州小镇", "艋□小镇", "打狗小镇", "莞香镇"};

// All villages share one set of areas and all towns another, indexed by plot number minus 1. The
// areas are in map coordinates, and the door tables below must keep the same order and length.
constexpr TRect kVillageAreas[23] = {
    {2900, 120, 3060, 180},   {870, 120, 1030, 180},    {1300, 260, 1460, 320},   {1740, 400, 1900, 460},
    {2180, 545, 2340, 605},   {2905, 793, 3065, 853},   {440, 640, 600, 700},     {890, 783, 1050, 843},
    {2190, 1210, 2350, 1290}, {2595, 1355, 2755, 1415}, {3020, 1500, 3180, 1560}, {1110, 1570, 1290, 1630},
    {1545, 1705, 1705, 1785}, {1980, 1855, 2140, 1920}, {2400, 2000, 2565, 2060}, {2840, 2140, 3020, 2205},
    {530, 2010, 710, 2070},   {985, 2165, 1170, 2230},  {2565, 440, 2725, 520},   {1560, 770, 1780, 825},
    {1150, 885, 1330, 970},   {560, 1090, 760, 1170},   {140, 1250, 340, 1310}};
constexpr TRect kTownAreas[22] = {
    {2115, 199, 2315, 259},   {2565, 327, 2743, 407},   {2993, 481, 3170, 560},   {1570, 717, 1732, 777},
    {2000, 860, 2180, 920},   {2448, 990, 2608, 1070},  {2867, 1144, 3030, 1205}, {300, 1000, 480, 1060},
    {747, 1148, 947, 1208},   {1172, 1280, 1332, 1355}, {1330, 1995, 1510, 2067}, {1750, 2135, 1930, 2210},
    {898, 212, 1078, 280},    {460, 350, 640, 430},     {20, 500, 220, 580},      {1960, 1252, 2140, 1333},
    {1515, 1405, 1710, 1485}, {860, 1640, 1040, 1700},  {440, 1780, 600, 1858},   {20, 1928, 180, 2007},
    {2488, 1852, 2668, 1933}, {2065, 2000, 2245, 2080}};
// The door of a plot may lie well outside its click area, so it can't be derived from the area.
// Signboards are placed relative to these points too.
constexpr TPoint kVillageDoors[23] = {{3058, 311},  {960, 311},   {1436, 443},  {1876, 585},  {2280, 731},  {3056, 985},
                                      {214, 689},   {656, 843},   {1974, 1269}, {2374, 1409}, {2806, 1561}, {910, 1619},
                                      {1336, 1765}, {1776, 1905}, {2202, 2061}, {2624, 2207}, {316, 2085},  {756, 2225},
                                      {2894, 521},  {1960, 813},  {1540, 965},  {936, 1185},  {496, 1325}};
constexpr TPoint kTownDoors[22] = {{2274, 385},  {2716, 525}, {3156, 645},  {1736, 885},  {2176, 1025}, {2596, 1165},
                                   {3036, 1325}, {116, 1047}, {536, 1185},  {934, 1325},  {1516, 2185}, {1936, 2320},
                                   {1256, 287},  {836, 447},  {396, 567},   {2356, 1347}, {1896, 1485}, {1256, 1705},
                                   {856, 1827},  {396, 1985}, {2876, 1925}, {2456, 2069}};

// The type is left 0 in these four kinds; HomeStyles sets it in the copy it makes for each type.
constexpr Rmox_HomeStyle kVillageBig{"村庄大房子", 0, 2, 4000000, 9000000, 20000, 1000000};
constexpr Rmox_HomeStyle kVillageSmall{"村庄小房子", 0, 1, 3600000, 6000000, 12500, 500000};
constexpr Rmox_HomeStyle kTownBig{"城镇大房子", 0, 2, 6000000, 20000000, 40000, 2600000};
constexpr Rmox_HomeStyle kTownSmall{"城镇小房子", 0, 1, 5000000, 12000000, 25000, 1400000};

// Which of the four kinds each type 1..20 is: 0 village big, 1 village
// small, 2 town big, 3 town small.
constexpr uint8_t kTypeKind[21] = {0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 2, 2, 3, 3};

// Spreads the four kinds over types 1..20, once, at the first call. Entry 0 stays a default style,
// so a type is its own index.
const std::array<Rmox_HomeStyle, 21> &HomeStyles() {
  static const std::array<Rmox_HomeStyle, 21> styles = [] {
    std::array<Rmox_HomeStyle, 21> s{};
    const Rmox_HomeStyle *kinds[4] = {&kVillageBig, &kVillageSmall, &kTownBig, &kTownSmall};
    for (int t = 1; t <= 20; ++t) {
      s[static_cast<std::size_t>(t)] = *kinds[kTypeKind[t]];
      s[static_cast<std::size_t>(t)].type = static_cast<uint8_t>(t);
    }
    return s;
  }();
  return styles;
}

// Built at the first call: ten villages of 23 plots and seven towns of 22 make 384 rows. Row 0 is
// a blank filler, so real rows count from 1 and ClickedRow 0 can mean no row.
const std::vector<Rmox_EmptySpace> &PlotTable() {
  static const std::vector<Rmox_EmptySpace> table = [] {
    std::vector<Rmox_EmptySpace> rows(1);
    rows.reserve(kPlotTableRows + 1);
    auto addMap = [&rows](uint16_t scene) {
      const bool village = scene / 1000 == 21;
      const int32_t index = scene % 1000;
      const int32_t plots = village ? 23 : 22;
      for (int32_t p = 1; p <= plots; ++p) {
        Rmox_EmptySpace r;
        r.scene = scene;
        r.plotNumber = static_cast<uint8_t>(p);
        r.address = std::string(village ? kVillageNames[index] : kTownNames[index]) + IntToStr(p) + "号";
        r.landPrice = village ? 1000000 : 3000000;
        r.landTax = village ? 800000 : 1600000;
        r.clickArea = village ? kVillageAreas[p - 1] : kTownAreas[p - 1];
        rows.push_back(std::move(r));
      }
    };
    // The scenes are not in numeric order, and row numbers follow this order: 21000 to 21007 take
    // rows 1..184, 22000 starts at row 185 and 21008 at row 273. Moving a call renumbers the rows
    // after it.
    for (uint16_t s = 21000; s <= 21007; ++s)
      addMap(s);
    for (uint16_t s = 22000; s <= 22003; ++s)
      addMap(s);
    addMap(21008);
    addMap(21009);
    for (uint16_t s = 22004; s <= 22006; ++s)
      addMap(s);
    return rows;
  }();
  return table;
}

// Gives the first type of an orientation group, as HouseOrientation splits them: village types
// start at 1 and 7, town types at 12 and 17. The plot number decides which group is offered.
int32_t FirstOfferedType(const Rmox_EmptySpace &row) {
  if (row.scene / 1000 == 21)
    return row.plotNumber <= 18 ? 1 : 7;
  return row.plotNumber <= 12 ? 12 : 17;
}

uint16_t CurrentSceneNo() { return zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0; }

// The plot texts go onto the scene picture, over the map and under the
// windows.
void PlotText(bool large, int32_t x, int32_t y, uint16_t colour, int32_t width, int32_t lineHeight,
              const std::string &text) {
  if (Tmox_homeHandle::TextOut)
    return Tmox_homeHandle::TextOut(large, x, y, colour, width, lineHeight, text);
  // Without a renderer or a scene picture the text is dropped silently.
  if (!TextRenderer || !ScenePicture)
    return;
  if (large)
    TextRenderer->DrawTextLargeToPicture(x, y, 0, colour, 0, width, lineHeight, text, *ScenePicture, true);
  else
    TextRenderer->DrawTextToPicture(x, y, 0, colour, 0, width, lineHeight, text, *ScenePicture, true);
}

} // namespace

// Row 0 throws as well, although the table has a filler there, so a ClickedRow of 0 must be tested
// before the call.
const Rmox_EmptySpace &PlotTableRow(int row) {
  const auto &t = PlotTable();
  if (row < 1 || row > kPlotTableRows)
    throw ERangeError("plot table row " + std::to_string(row));
  return t[static_cast<std::size_t>(row)];
}

// Null for type 0, which marks a plot without a house, and for types above 20; callers have to
// test it.
const Rmox_HomeStyle *HomeStyleOf(int32_t type) {
  if (type < 1 || type > 20)
    return nullptr;
  return &HomeStyles()[static_cast<std::size_t>(type)];
}

// Goes from type to kind to class: type 14 is kind 3, a small town house, and gives class 7. 0
// stands for no valid house type.
int32_t HouseLayoutClass(int32_t type) {
  if (type < 1 || type > 20)
    return 0;
  static constexpr int32_t kClass[4] = {1, 4, 5, 7};
  return kClass[kTypeKind[type]];
}

int32_t HouseOrientation(int32_t type) {
  if (type < 1 || type > 20)
    return 0;
  return (type <= 6 || (type >= 12 && type <= 16)) ? 1 : 2;
}

// On false `out` is left untouched.
bool DoorPoint(bool village, int32_t plotNumber, TPoint &out) {
  const int32_t n = village ? 23 : 22;
  if (plotNumber < 1 || plotNumber > n)
    return false;
  out = village ? kVillageDoors[plotNumber - 1] : kTownDoors[plotNumber - 1];
  return true;
}

// Doubles as the test for a scene with plots: 0 means neither village nor town.
int32_t PlotsOfScene(int32_t scene) {
  if (scene >= 21000 && scene <= 21009)
    return 23;
  if (scene >= 22000 && scene <= 22006)
    return 22;
  return 0;
}

// The reverse of HouseSceneOfPlot. Scene 23345 gives h = 3345 and k = 3, so plot scene 21000 + 3 =
// 21003 and plot (45 + 1) / 2 = 23; the upper floor 23346 rounds down to the same plot. Scene
// 23300 gives plot 0 and is refused. The outputs are written only on success.
bool PlotOfHouseScene(int32_t houseScene, uint16_t &plotScene, uint8_t &plotNumber) {
  const int32_t h = houseScene % 20000;
  const int32_t k = h / 1000;
  if (houseScene / 10000 != 2 || (k != 3 && k != 4))
    return false;
  const int32_t scene = (k == 3 ? 21000 : 22000) + (h % 1000) / 100;
  const int32_t plot = ((houseScene % 100) + 1) / 2;
  if (plot < 1 || plot > PlotsOfScene(scene))
    return false;
  plotScene = static_cast<uint16_t>(scene);
  plotNumber = static_cast<uint8_t>(plot);
  return true;
}

// An empty string means there is no such plot; SelectPlotOfScene relies on that to keep its old
// address.
std::string PlotAddress(uint16_t scene, uint8_t plotNumber) {
  const auto &t = PlotTable();
  for (std::size_t i = 1; i < t.size(); ++i)
    if (t[i].scene == scene && t[i].plotNumber == plotNumber)
      return t[i].address;
  return {};
}

// Reads one fixed-size entry: two 32-bit ids, six single bytes, then up to 16 bytes of signboard
// text from byte 14. All checks throw before a caller gets the entry, so callers can index the
// plot and style tables with its values.
TPlotEntry ReadPlotEntry(const std::string &p, std::size_t at, uint16_t scene) {
  // The offset is compared first because the subtraction is unsigned and would wrap to a huge
  // number.
  if (at > p.size() || p.size() - at < kPlotEntryBytes)
    throw ERangeError("plot entry cut short");
  const char *b = p.data() + at;
  TPlotEntry e;
  e.ownerId = GetU32LE(b);
  e.tenantId = GetU32LE(b + 4);
  e.plotNumber = static_cast<uint8_t>(b[8]);
  e.houseType = static_cast<uint8_t>(b[9]);
  e.groundDoor = static_cast<uint8_t>(b[10]);
  e.upperDoor = static_cast<uint8_t>(b[11]);
  e.signboardKind = static_cast<uint8_t>(b[12]);
  const uint8_t len = static_cast<uint8_t>(b[13]);
  if (e.plotNumber < 1 || e.plotNumber > PlotsOfScene(scene))
    throw ERangeError("plot number " + std::to_string(e.plotNumber) + " of scene " + std::to_string(scene));
  if (e.houseType > 20)
    throw ERangeError("house type " + std::to_string(e.houseType));
  // Keeps the text inside its 16-byte field, since the length comes from the data itself.
  if (len > 16)
    throw ERangeError("signboard of " + std::to_string(len) + " bytes");
  e.signboardText.assign(b + 14, len);
  return e;
}

Tmox_homeHandle::Tmox_homeHandle() { Reset(); }

// Forgets the last clicked plot; the plot list and the Current fields stay as they are.
void Tmox_homeHandle::Reset() {
  ClickedRow = 0;
  ClickedPlot = 0;
  ClickedOwner = 0;
  ClickedHasHouse = false;
}

// A role id of 0 matches nothing. Without that test a plot with owner or tenant 0 would count as
// one's own while the role has no id yet.
bool Tmox_homeHandle::IsOwnRoleId(uint32_t id) {
  return zu_Role && zu_Role->RoleId != 0 && static_cast<uint32_t>(zu_Role->RoleId) == id;
}

// The tenant takes the owner's place: once a house is let, its owner is no longer the keeper.
bool Tmox_homeHandle::IsKeeper() const {
  return (CurrentTenant == 0 && IsOwnRoleId(CurrentOwner)) || (CurrentTenant != 0 && IsOwnRoleId(CurrentTenant));
}

// The pointer goes into Plots, so it is good only until the list is replaced, grows or loses a
// record.
Rmox_EmptySpace *Tmox_homeHandle::FindPlot(uint16_t scene, uint8_t plotNumber) {
  for (Rmox_EmptySpace &r : Plots)
    if (r.scene == scene && r.plotNumber == plotNumber)
      return &r;
  return nullptr;
}

// Expects map coordinates, like the table's areas, not positions on the screen. ClickUsed is set
// on a hit and left alone on a miss; the first matching row wins.
void Tmox_homeHandle::PlotClick(int32_t x, int32_t y) {
  ClickedRow = 0;
  ClickedPlot = 0;
  ClickedScene = 0;
  const uint16_t scene = CurrentSceneNo();
  for (int row = 1; row <= kPlotTableRows; ++row) {
    const Rmox_EmptySpace &r = PlotTableRow(row);
    if (r.scene == scene && r.clickArea.Contains(x, y)) {
      ClickedRow = row;
      ClickedPlot = r.plotNumber;
      ClickedScene = r.scene;
      ClickUsed = true;
      break;
    }
  }
  if (ClickedRow != 0)
    HandlePlotClick();
}

// False means the plot has no record and so no owner; the clicked owner and house flag then keep
// their earlier values.
bool Tmox_homeHandle::FindClickedPlot() {
  const Rmox_EmptySpace *r = FindPlot(ClickedScene, ClickedPlot);
  if (!r)
    return false;
  ClickedOwner = r->ownerId;
  ClickedHasHouse = r->houseType != 0;
  return true;
}

// Four outcomes: a plot without a record is offered for sale, one with a house is ignored here, an
// own empty plot opens its menu, and another's empty plot gives a note.
void Tmox_homeHandle::HandlePlotClick() {
  if (!FindClickedPlot()) {
    // Asks for a fresh list as well, but the question opens at once and doesn't wait for the
    // answer.
    if (zu_MsgSender)
      zu_MsgSender->SendHouseListRequest();
    AskBuyPlot();
    return;
  }
  if (ClickedHasHouse)
    return;
  if (IsOwnRoleId(ClickedOwner)) {
    MenuMode = 5;
    OpenPlotMenu();
  } else {
    SystemNote("此空地不属于你的");
  }
}

void Tmox_homeHandle::AskBuyPlot() {
  QuestionMode = 0;
  OpenHouseQuestion();
}

// The form is created and registered once, then reused. Page and picture are set before Open so
// that it starts on a house that fits the clicked plot; without a clicked row they keep their last
// values.
void Tmox_homeHandle::OpenHousePurchase() {
  if (!ty_MercenaryForm) {
    ty_MercenaryForm = new Tty_MercenaryForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(ty_MercenaryForm);
  }
  if (ClickedRow != 0) {
    const int32_t t = FirstOfferedType(PlotTableRow(ClickedRow));
    const int32_t row = t <= 7 ? 0 : t <= 14 ? 1 : 2;
    const int32_t first = row == 0 ? 1 : row == 1 ? 8 : 15;
    ty_MercenaryForm->CurrentPage = t;
    // The same sheet of seven pictures a row as in the house window, given here as edges. Type 12
    // is in row 1, whose first type is 8, so its cell runs from (680, 113) to (850, 226).
    ty_MercenaryForm->HouseCell = Rect(170 * (t - first), 113 * row, 170 * (t - first + 1), 113 * (row + 1));
  }
  ty_MercenaryForm->Open(6);
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
}

// Finds the record by either floor's scene. If none matches, the Current fields keep the values of
// the last house.
void Tmox_homeHandle::SelectPlotOfScene() {
  const uint16_t scene = CurrentSceneNo();
  for (std::size_t i = 0; i < Plots.size(); ++i) {
    Rmox_EmptySpace &r = Plots[i];
    if (r.houseScenes[0] != scene && r.houseScenes[1] != scene)
      continue;
    CurrentIndex = static_cast<uint8_t>(i);
    CurrentScene = r.scene;
    CurrentPlot = r.plotNumber;
    CurrentOwner = r.ownerId;
    CurrentTenant = r.tenantId;
    CurrentType = r.houseType;
    // This line copies the other way from its neighbours: plot entries carry no instalment count,
    // so the record takes the handle's.
    r.instalmentsLeft = InstalmentsLeft;
    CurrentGroundDoor = r.groundDoor;
    CurrentUpperDoor = r.upperDoor;
    CurrentSignboardKind = r.signboardKind;
    CurrentSignboardText = r.signboardText;
    break;
  }
  // Type 0 has no style, so an empty plot leaves the name and prices unchanged.
  if (const Rmox_HomeStyle *s = HomeStyleOf(CurrentType)) {
    TypeName = s->name;
    Floors = s->floors;
    TotalPrice = s->totalPrice;
    HouseTax = s->houseTax;
    LoanAmount = s->loanAmount;
  }
  const std::string a = PlotAddress(CurrentScene, CurrentPlot);
  if (!a.empty())
    Address = a;
}

// Sets just the scene and plot number, from arithmetic alone, so it works before any plot list has
// come. Owner, tenant and doors still need SelectPlotOfScene.
void Tmox_homeHandle::SetPlotOfHouseScene(uint16_t houseScene) {
  uint16_t scene = 0;
  uint8_t plot = 0;
  if (PlotOfHouseScene(houseScene, scene, plot)) {
    CurrentScene = scene;
    CurrentPlot = plot;
  }
}

// Prepares the way out to the village or town. Even scenes are upper floors, which have no way out
// to the street, so they return at once.
void Tmox_homeHandle::PrepareHouseExit(uint16_t houseScene) {
  if (houseScene % 2 == 0)
    return;
  uint16_t scene = 0;
  uint8_t plot = 0;
  if (!PlotOfHouseScene(houseScene, scene, plot))
    return;
  // The layout needs a record with a house in the list; the door below comes from the fixed table
  // and is found without one.
  if (const Rmox_EmptySpace *r = FindPlot(scene, plot); r && r->houseType != 0) {
    ExitLayoutClass = HouseLayoutClass(r->houseType);
    ExitOrientation = HouseOrientation(r->houseType);
  }
  TPoint door;
  if (DoorPoint((scene / 1000) % 2 == 1, plot, door)) {
    DoorX = door.X;
    DoorY = door.Y;
  }
}

// Ground floor scene of a plot: plot 23 of 21003 gives 23000 + 300 + 45 = 23345. A plot number of
// 0 or above 23 is taken as 1. For a scene that is neither village nor town just 2 * p - 1 comes
// back, which PlotOfHouseScene refuses.
uint16_t Tmox_homeHandle::HouseSceneOfPlot(uint16_t plotScene, uint8_t plotNumber) {
  const int32_t p = (plotNumber == 0 || plotNumber > 23) ? 1 : plotNumber;
  const int32_t m = plotScene % 20000;
  if (m >= 1000 && m <= 1999)
    return static_cast<uint16_t>(23000 + 100 * (m - 1000) + 2 * p - 1);
  if (m >= 2000 && m <= 2999)
    return static_cast<uint16_t>(24000 + 100 * (m - 2000) + 2 * p - 1);
  return static_cast<uint16_t>(2 * p - 1);
}

// Looks up by the ground floor scene, although it tells of the upper door; an upper floor scene
// finds nothing and gives 0.
uint8_t Tmox_homeHandle::GetUpperDoorState(uint16_t houseScene) const {
  for (const Rmox_EmptySpace &r : Plots)
    if (r.houseScenes[0] == houseScene)
      return r.upperDoor;
  return 0;
}

bool Tmox_homeHandle::HasHouseAtScene(uint16_t houseScene) const {
  for (const Rmox_EmptySpace &r : Plots)
    if (r.houseScenes[0] == houseScene && r.houseType != 0)
      return true;
  return false;
}

// Counts the filled slots of OwnPlots, with or without a house; a plot number of 0 marks a free
// slot.
bool Tmox_homeHandle::HasMaxPlots() const {
  int n = 0;
  for (const Rmox_EmptySpace &r : OwnPlots)
    n += r.plotNumber != 0 ? 1 : 0;
  return n >= 3;
}

// Takes a 0-based slot but stores it 1-based. Without the furniture records the kind is 0 and
// nothing opens, though the slot is already stored.
void Tmox_homeHandle::OpenFurnitureMenu(int32_t slot) {
  if (slot < 0 || slot >= 120)
    throw ERangeError("furniture slot " + std::to_string(slot));
  const int32_t kind = VEX_KBuildingNPC ? VEX_KBuildingNPC->Record(slot).Kind : 0;
  SelectedFurnitureSlot = static_cast<uint8_t>(slot + 1);
  // Kinds 1..72 form groups of four: kind 5 gives (5 + 3) / 4 = 2 and kind 72 gives 18. Kinds
  // 75..77 are groups of their own, 20..22.
  if (kind >= 1 && kind <= 72)
    FurnitureGroup = static_cast<uint8_t>((kind + 3) / 4);
  else if (kind == 73 || kind == 74)
    FurnitureGroup = 19;
  else if (kind >= 75 && kind <= 77)
    FurnitureGroup = static_cast<uint8_t>(kind - 55);
  else
    return; // an unknown kind opens nothing
  // Other groups have no menu; for them the call ends with the slot and group stored.
  if (FurnitureGroup >= 1 && FurnitureGroup <= 4) {
    MenuMode = 3;
    OpenPlotMenu();
  } else if (FurnitureGroup == 7 || FurnitureGroup == 8 || FurnitureGroup == 22) {
    InputMode = 6;
    OpenHouseInput();
  }
}

// Copies the corner of the plot's click area into its record. New records come without it, so this
// has to run after every change of the list.
void Tmox_homeHandle::UpdatePlotPositions() {
  for (Rmox_EmptySpace &r : Plots)
    for (int row = 1; row <= kPlotTableRows; ++row) {
      const Rmox_EmptySpace &t = PlotTableRow(row);
      if (t.scene == r.scene && t.plotNumber == r.plotNumber) {
        r.plotX = t.clickArea.Left;
        r.plotY = t.clickArea.Top;
        break;
      }
    }
}

// The board hangs 25 pixels right of the door point and 218 above it: plot 1 of a village, door
// (3058, 311), has its board at (3083, 93).
void Tmox_homeHandle::UpdateSignboardPositions() {
  for (Rmox_EmptySpace &r : Plots) {
    TPoint door;
    if (!DoorPoint(r.scene < 22000, r.plotNumber, door))
      throw ERangeError("plot number " + std::to_string(r.plotNumber));
    r.signboardX = door.X + 25;
    r.signboardY = door.Y - 218;
  }
}

namespace {

// Builds a whole new record, so whatever the entry doesn't carry, such as the positions and the
// owner's name, falls back to its default. Callers must run both position updates afterwards.
Rmox_EmptySpace RecordOfEntry(uint16_t scene, const TPlotEntry &e) {
  Rmox_EmptySpace r;
  r.scene = scene;
  r.ownerId = e.ownerId;
  r.tenantId = e.tenantId;
  r.plotNumber = e.plotNumber;
  r.houseType = e.houseType;
  r.groundDoor = e.groundDoor;
  r.upperDoor = e.upperDoor;
  r.signboardKind = e.signboardKind;
  r.signboardText = e.signboardText;
  r.houseScenes[0] = Tmox_homeHandle::HouseSceneOfPlot(scene, e.plotNumber);
  r.houseScenes[1] = static_cast<uint16_t>(r.houseScenes[0] + 1);
  return r;
}

} // namespace

void Tmox_homeHandle::ApplyPlotList(const std::string &p) {
  // Also keeps the unsigned size - 2 below from wrapping. Two bytes alone are a valid list and
  // leave Plots empty.
  if (p.size() < 2)
    throw ERangeError("plot list without a scene");
  const uint16_t scene = GetU16LE(p.data());
  if (PlotsOfScene(scene) == 0)
    throw ERangeError("plot list of scene " + std::to_string(scene));
  const std::size_t n = (p.size() - 2) / kPlotEntryBytes;
  if ((p.size() - 2) % kPlotEntryBytes != 0 || n > kMaxPlotList)
    throw ERangeError("plot list of " + std::to_string(p.size()) + " bytes");
  // Every entry is checked before the list changes: a bad list is dropped
  // whole.
  std::vector<Rmox_EmptySpace> plots;
  for (std::size_t i = 0; i < n; ++i)
    plots.push_back(RecordOfEntry(scene, ReadPlotEntry(p, 2 + i * kPlotEntryBytes, scene)));
  Plots = std::move(plots);
  PlotsScene = scene;
  RawEntries = p.substr(2);
  UpdatePlotPositions();
  UpdateSignboardPositions();
}

// The entry carries no scene of its own, so it is read against the scene of the last list, or the
// current one if no list has come.
void Tmox_homeHandle::ApplyPlotUpdate(const std::string &p) {
  const uint16_t scene = PlotsScene != 0 ? PlotsScene : CurrentSceneNo();
  if (PlotsOfScene(scene) == 0)
    throw ERangeError("plot update outside a village or town");
  const TPlotEntry e = ReadPlotEntry(p, 0, scene);
  Rmox_EmptySpace *r = FindPlot(scene, e.plotNumber);
  // Owner 0 means the plot is free again: its record goes, and a plot that had none needs nothing.
  // This keeps the rule that a plot without a record is unsold.
  if (e.ownerId == 0) {
    if (r)
      Plots.erase(Plots.begin() + (r - Plots.data()));
  } else if (r) {
    *r = RecordOfEntry(scene, e);
  } else {
    if (Plots.size() >= kMaxPlotList)
      throw ERangeError("plot list full");
    Plots.push_back(RecordOfEntry(scene, e));
  }
  UpdatePlotPositions();
  UpdateSignboardPositions();
}

// The floor follows from the current scene, but the record from CurrentScene and CurrentPlot, so
// these must already name this house. Results other than 1 and 2 are stored without a note.
void Tmox_homeHandle::ApplyDoor(uint8_t result) {
  const uint16_t scene = CurrentSceneNo();
  const bool ground = scene % 2 == 1;
  if (Rmox_EmptySpace *r = FindPlot(CurrentScene, CurrentPlot)) {
    if (ground)
      r->groundDoor = result;
    else
      r->upperDoor = result;
  }
  const std::string floor = ground ? "1楼" : "2楼";
  if (result == 1)
    SystemNote("你已经把" + floor + "房子的门打开");
  else if (result == 2)
    SystemNote("你已经把" + floor + "房子的门关闭");
  // Brings the Current door fields in line with the changed record.
  SelectPlotOfScene();
}

// Four bytes a plot: the scene as a 16-bit number, the plot number and the house type. The size is
// checked before the old slots are cleared, so a bad list changes nothing.
void Tmox_homeHandle::ApplyOwnPlots(const std::string &p) {
  const std::size_t n = p.size() / 4;
  if (p.size() % 4 != 0 || n > kOwnPlotSlots)
    throw ERangeError("own plot list of " + std::to_string(p.size()) + " bytes");
  OwnPlots = {};
  int32_t plots = 0, houses = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Rmox_EmptySpace &r = OwnPlots[i];
    r.scene = GetU16LE(p.data() + 4 * i);
    r.plotNumber = static_cast<uint8_t>(p[4 * i + 2]);
    r.houseType = static_cast<uint8_t>(p[4 * i + 3]);
    // Derived from the plot, like the address below; a free slot with plot number 0 is treated as
    // plot 1 here, so test plotNumber before using its scenes.
    r.houseScenes[0] = HouseSceneOfPlot(r.scene, r.plotNumber);
    r.houseScenes[1] = static_cast<uint16_t>(r.houseScenes[0] + 1);
    r.address = PlotAddress(r.scene, r.plotNumber);
    plots += r.plotNumber != 0 ? 1 : 0;
    houses += r.plotNumber != 0 && r.houseType != 0 ? 1 : 0;
  }
  // The menu opens just for a list that was asked for. The flag is cleared before either outcome,
  // so the next unasked list merely refreshes the slots.
  if (!HouseListPending)
    return;
  HouseListPending = false;
  if (houses == 0) {
    if (zu_CommandForm)
      zu_CommandForm->HousePickFlag = 0;
    SystemNote("目前你没有任何房子 无法使用此指令");
    return;
  }
  MenuMode = 4;
  OpenPlotMenu(plots, houses);
}

// Marks plots that have a record but no house yet. Subtracting the view's origin turns map into
// view coordinates: plotX 2900 with ViewX 2600 draws at 330.
void Tmox_homeHandle::DrawSoldPlots() {
  const int32_t vx = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, vy = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  for (const Rmox_EmptySpace &r : Plots)
    if (r.houseType == 0)
      PlotText(false, r.plotX + 30 - vx, r.plotY + 20 - vy, 0xFFFF, 168, 18, "此空地已售出");
}

void Tmox_homeHandle::DrawSignboards() {
  const int32_t vx = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, vy = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  for (const Rmox_EmptySpace &r : Plots)
    if (!r.signboardText.empty())
      PlotText(false, r.signboardX - vx, r.signboardY - vy, 0xFFE0, 16, 20, r.signboardText);
}

// Matches HoveredScene against the ground floor scene, so it needs a record in Plots; a plot
// without one shows no plate.
void Tmox_homeHandle::DrawHoveredPlate() {
  Rmox_EmptySpace *r = nullptr;
  for (Rmox_EmptySpace &p : Plots)
    if (p.houseScenes[0] == HoveredScene) {
      r = &p;
      break;
    }
  if (!r)
    return;
  std::string plate;
  // The owner's name is known only while the player manager has that player. Otherwise a house
  // says that its owner is away, and an empty plot gets an empty plate above its address.
  const Tzu_Player *player =
      zu_PlayerManager ? zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(static_cast<int32_t>(r->ownerId)))
                       : nullptr;
  if (player) {
    r->ownerName = player->GetName();
    plate = r->ownerName + (r->houseType == 0 ? "的空地" : "的家");
  } else {
    r->ownerName = r->houseType == 0 ? "" : "主人不在家";
    plate = r->ownerName;
  }
  const std::string address = PlotAddress(r->scene, r->plotNumber);
  const int32_t vx = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, vy = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  const int32_t x = r->plotX + 30 - vx;
  auto draw = [x](int32_t y, const std::string &text) { PlotText(true, x, y, 0xFFE0, 220, 18, text); };
  // Game masters also see the owner's id, 30 pixels above the plate.
  if (GameMasterFlag)
    draw(r->plotY - 60 - vy, IntToStr(static_cast<int64_t>(r->ownerId)));
  draw(r->plotY - 30 - vy, plate);
  draw(r->plotY - vy, address);
}

} // namespace zu
