// The plots of land and the houses on them: the compiled-in plot and
// house-type tables, the plots of the village or town the player is in as
// the server reports them, the own plots, the house the player stands in and
// the plot last clicked. It turns plot clicks into questions and menus, draws
// the texts that hang over the plots, maps plots to their house scenes and
// back, and carries the mode bytes and selections the house windows hand to
// each other.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace zu {

// One plot: a row of the plot table or a plot the server reported.
struct Rmox_EmptySpace {
  uint16_t scene = 0;
  uint32_t ownerId = 0;
  uint32_t tenantId = 0; // while set, the tenant keeps the house
  uint8_t plotNumber = 0;
  std::string address; // plot table only
  uint32_t landPrice = 0;
  TRect clickArea{};     // map pixels, plot table only
  uint8_t houseType = 0; // 0 a bare plot, 1..20 the house-type table
  std::array<uint16_t, 2> houseScenes{};
  uint8_t groundDoor = 0, upperDoor = 0; // 1 open, 2 closed
  uint8_t signboardKind = 0;
  std::string signboardText; // at most 16 bytes
  uint8_t instalmentsLeft = 0;
  uint32_t landTax = 0;
  int32_t plotX = 0, plotY = 0;
  std::string ownerName;
  int32_t signboardX = 0, signboardY = 0;
};

// A row of the house-type table.
struct Rmox_HomeStyle {
  const char *name;
  uint8_t type;
  uint8_t floors;
  uint32_t downPayment, totalPrice, houseTax, loanAmount;
};

constexpr int kPlotTableRows = 384;
constexpr int kMaxPlotList = 255;
constexpr int kOwnPlotSlots = 6;

// The plot table, rows 1..384 (row 0 is empty).
const Rmox_EmptySpace &PlotTableRow(int row);
// The house type 1..20; nullptr for any other value.
const Rmox_HomeStyle *HomeStyleOf(int32_t type);
// Layout class and orientation of a house type 1..20 (0 for other values).
int32_t HouseLayoutClass(int32_t type);
int32_t HouseOrientation(int32_t type);
// The door point of a plot: village table when `village`, else town; false
// for a plot number outside the table.
bool DoorPoint(bool village, int32_t plotNumber, TPoint &out);
// 23xxx or 24xxx: the village or town scene and plot of a house scene; false
// for other scenes or a plot outside the map's plots.
bool PlotOfHouseScene(int32_t houseScene, uint16_t &plotScene, uint8_t &plotNumber);
// The plot table's address of a plot, empty when the table has none.
std::string PlotAddress(uint16_t scene, uint8_t plotNumber);
// The number of plots of a village (23) or town (22) map, 0 for others.
int32_t PlotsOfScene(int32_t scene);

// The 30-byte plot entry of the plot-list messages, decoded.
struct TPlotEntry {
  uint32_t ownerId = 0, tenantId = 0;
  uint8_t plotNumber = 0, houseType = 0, groundDoor = 0, upperDoor = 0, signboardKind = 0;
  std::string signboardText;
};
constexpr std::size_t kPlotEntryBytes = 30;
// Decodes the entry at `at`; a plot number outside the scene's plots, a house
// type above 20 or a signboard length above 16 raise ERangeError.
TPlotEntry ReadPlotEntry(const std::string &p, std::size_t at, uint16_t scene);

class Tmox_homeHandle {
public:
  Tmox_homeHandle();

  // ---- the plots of the current map ----
  std::vector<Rmox_EmptySpace> Plots;
  std::string RawEntries; // the entries as the last plot list delivered them
  uint16_t PlotsScene = 0;
  std::array<Rmox_EmptySpace, kOwnPlotSlots> OwnPlots{};

  // ---- the current house ----
  uint8_t CurrentIndex = 0;
  uint16_t CurrentScene = 0; // the plot's village or town scene
  uint8_t CurrentPlot = 0;
  uint32_t CurrentOwner = 0, CurrentTenant = 0;
  uint8_t CurrentType = 0;
  uint8_t CurrentGroundDoor = 0, CurrentUpperDoor = 0;
  uint8_t CurrentSignboardKind = 0;
  std::string CurrentSignboardText;
  std::string TypeName;
  uint8_t Floors = 0;
  uint32_t TotalPrice = 0, HouseTax = 0, LoanAmount = 0;
  std::string Address;
  // Set by the house layout (187/3). A loan payment result (188/14) reports
  // it too, but the bytes of that message are given nowhere, so it is logged
  // and dropped with the other house results whose fields are not known.
  uint8_t InstalmentsLeft = 0;

  // ---- the clicked plot ----
  int32_t ClickedRow = 0; // 1..384, 0 none
  uint8_t ClickedPlot = 0;
  uint16_t ClickedScene = 0;
  uint32_t ClickedOwner = 0;
  bool ClickedHasHouse = false;
  bool ClickUsed = false;

  // ---- the exit of the current house ----
  int32_t DoorX = 0, DoorY = 0;
  int32_t ExitLayoutClass = 0, ExitOrientation = 0;

  // ---- the door under the mouse, for one frame ----
  bool HoveredDoor = false;
  uint16_t HoveredScene = 0;
  bool TownMap = false;

  // ---- what the house windows hand to each other ----
  uint8_t InputMode = 0;
  uint8_t QuestionMode = 0;
  uint8_t MenuMode = 0;
  uint8_t FurnitureAuthChoice = 0; // 1 authorise names, 2 cancel names
  uint8_t TradeKind = 0;           // 0 rent, 1 sale
  // The signboard chosen in the signboard menu, 0..5, 6 none; the signboard
  // text input sends it as its kind (plus one).
  uint8_t SelectedSignboard = 0;
  std::array<uint8_t, 2> ImageContext{};
  bool HouseListPending = false;
  uint8_t SelectedFurnitureSlot = 0; // slot + 1, 0 none
  uint8_t FurnitureGroup = 0;
  uint32_t RenterId = 0, RentPrice = 0, BuyerId = 0, SalePrice = 0;
  // The buying stall's selection.
  std::string BuyName;
  uint16_t BuyItemId = 0;
  int32_t BuyCount = 0, BuyTotal = 0;
  uint8_t BuySlot = 0;
  // The selling stall's selection and its number of goods.
  uint16_t SellItemId = 0, SellValue = 0;
  uint8_t SellQuality = 0;
  std::string SellName;
  uint8_t SellSlot = 0;
  int32_t GoodsCount = 0;
  bool KeeperViewOpen = false;
  bool GameBoard = false;

  void Reset();

  // ---- plots and house scenes ----
  void PlotClick(int32_t x, int32_t y);
  void HandlePlotClick();
  void AskBuyPlot();
  void OpenHousePurchase();
  bool FindClickedPlot();
  void SelectPlotOfScene();
  void SetPlotOfHouseScene(uint16_t houseScene);
  void PrepareHouseExit(uint16_t houseScene);
  static uint16_t HouseSceneOfPlot(uint16_t plotScene, uint8_t plotNumber);
  uint8_t GetUpperDoorState(uint16_t houseScene) const;
  bool HasHouseAtScene(uint16_t houseScene) const;
  bool HasMaxPlots() const;
  static bool IsOwnRoleId(uint32_t id);
  // True when the own character keeps the current house: its owner while no
  // tenant is set, else its tenant.
  bool IsKeeper() const;
  void OpenFurnitureMenu(int32_t slot);
  void UpdatePlotPositions();
  void UpdateSignboardPositions();

  // ---- the server's plot messages ----
  // A whole plot list (scene, then 30-byte entries): replaces the list.
  void ApplyPlotList(const std::string &p);
  // One entry: inserts, replaces or, with owner 0, removes that plot.
  void ApplyPlotUpdate(const std::string &p);
  // The door result of the current floor.
  void ApplyDoor(uint8_t result);
  // The own plots (4-byte entries, at most 6).
  void ApplyOwnPlots(const std::string &p);

  // ---- drawing, every frame ----
  // Where the plot texts go: (large font, x, y, colour, wrap width, line
  // height, text). Unset, they are written onto the scene picture.
  using TextWriter = std::function<void(bool, int32_t, int32_t, uint16_t, int32_t, int32_t, const std::string &)>;
  static TextWriter TextOut;
  void DrawSoldPlots();
  void DrawSignboards();
  void DrawHoveredPlate();

  // The plot record of the current map with this scene and number, or
  // nullptr.
  Rmox_EmptySpace *FindPlot(uint16_t scene, uint8_t plotNumber);
};

extern std::unique_ptr<Tmox_homeHandle> mox_homeHandle;

} // namespace zu
