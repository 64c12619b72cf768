// The shipyard and harbour windows: the harbour menu of the shipyard and
// harbour people (and the list of ships offered for sale), the new-ship
// order, the choice of one of the own ships for an action, and the supplies
// a ship carries out to sea. The ship-building scene itself is in
// trav_buildship.h.
//   trav_mainselform.cpp     the harbour menu
//   trav_donewboat.cpp       the new-ship window
//   trav_selrebuildship.cpp  the ship choice window
//   trav_seasupply.cpp       the supply window
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/sea/rav_seaboat.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_AddButton;
class TRav_Editor;
class TRav_ScrollBar;

// The ship kind names 1..8 (index 0 empty); kind 7 is the ghost ship, 8 the
// exploding ship.
extern const std::array<const char *, 9> ShipKindNames;
// The eleven base skills 1..11 (index 0 empty); parts and ship kinds name a
// required skill by this index.
extern const std::array<const char *, 12> BaseSkillNames;
// The fewest sailors a ship of kind 1..8 sails with (index 0 unused).
extern const std::array<int32_t, 9> ShipMinSailors;

// What building a ship of one kind needs and what the ship is.
struct TShipBuildRequirement {
  int32_t Money; // x 10,000
  int32_t Material1, Count1, Material2, Count2, Material3, Count3;
  int32_t Fishing, Craftsman, Durability, Passengers;
};
extern const std::array<TShipBuildRequirement, 6> ShipBuildRequirements; // kinds 1..6

// The name of a ship kind; empty outside 1..8.
std::string ShipKindName(int32_t kind);
// The own character's level of base skill 1..11 (0 for another index).
int32_t OwnBaseSkillLevel(int32_t index);
// The own money, as the unsigned value it is.
uint32_t OwnMoney();

// ---- the harbour menu ----

// One ship of the sale list.
struct TRav_SaleRow {
  uint8_t ShipByte = 0;
  uint8_t Kind = 0;
  int32_t Price = 0;
  std::string Name; // GBK, as sent
};

class TRav_MainSelForm : public Tzu_Form {
public:
  TRav_MainSelForm(uint8_t kind, uint8_t harbourType);
  ~TRav_MainSelForm() override;

  uint8_t Kind = 0;        // 1 shipyard, 2 harbour services, 3 sale list
  uint8_t HarbourType = 0; // 1..5
  uint8_t RowPitch = 0;
  uint8_t RowTop = 0;
  uint16_t NormalColour = 0, HighlightFontColour = 0xFFFF, HighlightBackColour = 0x001F;
  Tzu_CloseButton *CloseButton = nullptr;
  TRav_ScrollBar *ScrollBar = nullptr; // kind 3 only
  std::vector<std::string> Entries;    // menu entries, or the rows' display texts
  std::vector<TRav_SaleRow> SaleRows;  // parallel to Entries on kind 3
  int32_t SelectedIndex = -1;
  uint8_t ViewedShipByte = 0;
  std::string ViewedShipName;
  std::vector<TShipPartRec> PartTable;

  // The harbour type of NPC command 63, 64 or 69 in a scene.
  static uint8_t HarbourTypeOfCommand(int32_t command, int32_t scene);
  void FillAndOpen(const std::string &payload);
  // Appends one sale row (its record); a malformed record adds nothing.
  void AddSaleRecord(const std::string &record);
  void RemoveSaleRecord(const std::string &data);
  std::string PartName(uint8_t code) const;
  static void CloseAndFree();
  void OnShipNameEntered(bool ok, const std::string &text);
  void OnBoughtShipNamed(bool ok, const std::string &text);
  // The display text of a sale row.
  static std::string SaleRowText(const TRav_SaleRow &row);
  // The entry (kinds 1, 2) or sale row (kind 3) index at a screen point, -1
  // when none; `click` applies the narrower click column of the sale list.
  int32_t IndexAt(int32_t x, int32_t y, bool click) const;
  int32_t FirstVisibleRow() const;
  int32_t VisibleRowCount() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void ActShipyard(const std::string &entry);
  void ActHarbour(const std::string &entry);
  void ActSaleRow(int32_t index);
  int32_t background_ = -1;
};

extern std::unique_ptr<TRav_MainSelForm> Rav_MainSelForm;
// The NPC commands' opener: creates, registers and opens the menu of kind
// `kind` and harbour type `harbourType` unless a menu is open.
void OpenHarbourMenu(uint8_t kind, uint8_t harbourType, const std::string &payload);

// ---- the new-ship window ----

class TRav_DoNewBoat : public Tzu_Form {
public:
  explicit TRav_DoNewBoat(uint8_t windowMode);
  ~TRav_DoNewBoat() override;

  struct Material {
    uint16_t ItemId = 0;
    std::string Name;
    uint8_t Count = 0;
  };
  struct Requirement {
    uint16_t Money = 0; // x 10,000
    std::array<Material, 3> Materials;
    uint8_t Fishing = 0, Craftsman = 0, Durability = 0, Passengers = 0;
  };

  uint8_t WindowMode = 1;
  int32_t ChosenRow = -1; // 1-based
  int8_t ShownKind = -1;
  uint8_t RowPitch = 26, RowTop = 90;
  int32_t KindPicture = -1;
  Tzu_CloseButton *CloseButton = nullptr;
  std::vector<std::string> KindNames;
  std::vector<int32_t> XOffsets;
  std::array<Requirement, 6> Requirements;

  void LoadKindRequirements();
  void FillAndOpen();
  bool MeetsRequirements();
  void OnNameEntered(bool ok, const std::string &text);
  static void CloseAndFree();
  int32_t RowAt(int32_t x, int32_t y) const; // 0-based, -1 none

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t background_ = -1;
};

extern std::unique_ptr<TRav_DoNewBoat> Rav_DoNewBoat;

// ---- the ship choice window ----

class TRav_SelReBuildShip : public Tzu_Form {
public:
  TRav_SelReBuildShip();
  ~TRav_SelReBuildShip() override;

  uint8_t WindowMode = 0; // 1..7
  int32_t SelectedRow = -1;
  std::string Title;
  std::vector<std::string> KindNames, ShipNames, ValueTexts;
  std::vector<int32_t> Kinds, ShipBytes, RepairCosts, DamagedFlags;
  Tzu_CloseButton *CloseButton = nullptr;

  // Parses the records of the mode; the first malformed record (a kind
  // outside 1..8, or fewer bytes than it claims) ends the list.
  void FillAndOpen(uint8_t mode, const std::string &payload);
  static void CloseAndFree();
  void OnSellAnswer(bool ok, int32_t tag);
  void OnPriceEntered(bool ok, int32_t number);
  int32_t RowAt(int32_t x, int32_t y) const; // 1-based, -1 none

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t background_ = -1;
};

extern std::unique_ptr<TRav_SelReBuildShip> Rav_SelReBuildShip;
// The message handler's opener: an open window is closed first.
void OpenShipChoice(uint8_t mode, const std::string &payload);

// ---- the supply window ----

// Unit prices of the supply items 1..7 (index 0 unused).
extern const std::array<uint16_t, 8> SupplyUnitPrices;

class TRav_SeaSupply : public Tzu_Form {
public:
  explicit TRav_SeaSupply(uint8_t mode);
  ~TRav_SeaSupply() override;

  uint8_t Mode = 0;     // 1..4
  uint8_t RowCount = 7; // 8 in mode 3
  std::array<TRav_Editor *, 9> Editors{};
  std::array<Tzu_AddButton *, 9> PlusButtons{}, MinusButtons{};
  std::array<int32_t, 9> BaseQuantity{}, Limit{}, OwnRemaining{};
  std::array<uint16_t, 9> PreviousQuantity{};
  int32_t AmmunitionRoom = 0;
  int32_t LastEditedRow = -1;
  uint8_t LastWarnedRow = 0;
  Tzu_Button *OkButton = nullptr, *ResetButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  // Fills the rows; a record with an item outside 1..8, or a short one, ends
  // the payload.
  void FillAndOpen(const std::string &payload);
  void ClampRow(int32_t row);
  void Increase(int32_t row);
  void Decrease(int32_t row);
  void ResetQuantities();
  void Confirm();
  void Finish();
  void OnNoSupplyAnswer(bool ok, int32_t tag);
  bool LacksSailors(int32_t count);
  static bool IsDigits(const std::string &text);
  static void CloseAndFree();
  // An editor of the window was clicked: the row edited before is clamped.
  void EditorClicked(int32_t row);
  int32_t Quantity(int32_t row) const;
  void SetQuantity(int32_t row, int32_t value);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void WarnOnce(int32_t row, const std::string &line);
  int32_t PanelQuantity(int32_t row) const;
  int32_t SumOtherAmmunition(int32_t row, int32_t last) const;
  void SetAmmunitionRoom();
  int32_t background_ = -1;
};

extern std::unique_ptr<TRav_SeaSupply> Rav_SeaSupply;
// The openers' step: an open supply window is closed, then one of the mode
// is created, registered and filled.
void OpenSeaSupply(uint8_t mode, const std::string &payload);

} // namespace zu
