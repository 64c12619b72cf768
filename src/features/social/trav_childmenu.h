// The own child's window. One instance shows one of nine pages, chosen when
// it is created: 1 status, 2 skills (with the kept resources and the picked
// items), 3 equipment, 4 selling, 5 placing own items on the child, 6 taking
// the child's items, 7 the resources the child keeps, 8 what it picks up in
// battle, 9 the player's own raw-material filter.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_RandomPath;
class TRav_Grid;
class TRav_ScrollBar;

// The twelve child command names, shared with the child command menu.
extern const std::array<const char *, 12> ChildCommandNames;
// The ids of pages 7 (keep) and 9 (filter) by tab 1..4: shown ids, the
// filter's own shown ids where they differ, and the filter's hidden ids.
struct TChildResourceTab {
  const char *Label;
  std::vector<uint16_t> KeepIds, FilterIds, HiddenIds;
};
const std::array<TChildResourceTab, 4> &ChildKeepResourceTable();
extern const std::array<uint16_t, 90> ChildPickUpTable;

class TRav_ChildMenu : public Tzu_Form {
public:
  explicit TRav_ChildMenu(uint8_t page);
  ~TRav_ChildMenu() override;

  uint8_t Page = 1;
  uint16_t CurrentTab = 1;
  Tzu_CloseButton *CloseButton = nullptr;
  int32_t Background = -1, Portrait = -1, MapPicture = -1, MarkerPicture = -1, TitlePicture = -1, CheckPicture = -1,
          StripPicture = -1;
  std::array<int32_t, 4> CornerPictures{-1, -1, -1, -1};
  std::unique_ptr<Tzu_RandomPath> Path;
  TRav_Grid *SourceGrid = nullptr;
  TRav_Grid *ListGrid = nullptr;
  std::array<TRav_Grid *, 8> EquipCells{};
  Tzu_Button *OkButton = nullptr;
  Tzu_Button *ResetButton = nullptr;
  Tzu_Button *LeftArrow = nullptr;
  Tzu_Button *RightArrow = nullptr;
  uint8_t View = 1;
  TRav_ScrollBar *ListBar = nullptr;
  std::vector<std::string> Names;
  std::array<std::vector<uint16_t>, 4> Ids;
  std::array<std::vector<uint8_t>, 4> Marks;
  uint8_t MarkedCount = 0;
  uint8_t EquipPage = 0, EquipCell = 0;
  std::string SexText, BirthdayText, GuardianText, EntriesText, LoadText;
  uint32_t LastEquipTime = 0;
  bool EquipSent = false;
  int32_t LoadAtOpen = 0, EntriesAtOpen = 0;
  struct TPendingMove {
    uint16_t ItemId = 0, Value = 0;
    uint8_t Quality = 0;
    int32_t Page = 0, Cell = 0;
  } Pending;
  int32_t Available = 0, BackCount = 0;
  uint8_t MoveDone = 0;
  std::vector<std::string> KeptNames, PickedNames;

  // Fills the page's texts; focused and modal.
  void ShowPage();
  void Close();

  // Load capacity: 300 with item 58413 of quality 200, else 200 with 58415
  // of quality 200, else 50.
  static int32_t LoadCapacity();
  static int32_t ChildEntryLimit();
  // Equipment slot 1..9 (without 5) to its cell 0..7.
  static int32_t CellOfSlot(int32_t slot);

  // Page 3.
  void EquipFromBag(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality);
  void UnequipSlot(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality);
  void ApplyEquip(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality);
  void ApplyUnequip(int32_t cell);
  // Page 2.
  void NextView();
  void PreviousView();

  // Pages 4..6.
  bool IsUnstorable(uint16_t itemId) const;
  void MoveToSellList(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality);
  void MoveBackFromSellList(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality);
  void ConfirmSale();
  void MoveToTransferList(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality);
  void OnMoveCount(bool ok, int32_t count);
  void MoveBackFromTransferList(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality);
  void OnMoveBackCount(bool ok, int32_t count);
  bool WouldOverload(int32_t extraWeight) const;
  int32_t CountInSourceGrid(uint16_t itemId, uint8_t quality) const;
  int32_t CountInTransferList(uint16_t itemId, uint8_t quality) const;
  int32_t CountOnThirdBagPage(uint16_t itemId) const;
  int32_t SourceGridWeight() const;
  int32_t CountListed() const;
  void ConfirmTransfer();
  void CancelTransfer();

  // Pages 7..9.
  void FillResourceTab();
  void FillPickList();
  void ClickRow(int32_t entry);
  void CountResourceMarks();
  void CountPickMarks();
  void ConfirmKeepList();
  void ConfirmPickList();
  void ConfirmOwnFilter();
  void ClearTab();
  void ClearPickList();
  void SelectTab(uint16_t tab);
  void OnItemNameEntered(bool ok, const std::string &name);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void BuildStatusPages();
  void BuildEquipPage();
  void BuildTransferPages();
  void BuildListPages();
  void DrawPageTexts(Tzu_MenuHandler *handler);
  void MoveIntoList(int32_t count);
  void MoveBackIntoSource(int32_t count);
  void SendBlock(int32_t modeSub, int32_t listSub, const std::vector<uint16_t> &ids);
  bool closed_ = false;
};

// Open while the global is set.
extern TRav_ChildMenu *Rav_ChildMenu;

// Creates, registers and shows a window on the page unless one is open.
void OpenChildMenu(uint8_t page);

} // namespace zu
