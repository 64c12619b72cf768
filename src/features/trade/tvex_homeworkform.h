// The home layout windows: the layout window with the furniture groups in
// store (place, delete, move, undo, grid, finish, cancel) and the furniture
// store window with the total and remaining counts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class TVEX_ListBox5;
class TVEX_ListBox6;

class TVEX_HomeWorkForm : public Tzu_Form {
public:
  TVEX_HomeWorkForm();
  ~TVEX_HomeWorkForm() override;

  // The window's mode: 0 place from store, 1 delete, 2 move (pick up),
  // 3 move (put down); the list previews only while it is below 2.
  uint8_t State = 0;
  int32_t PageNumber = 0; // 10 rows a page
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr;
  std::array<Tzu_Button *, 5> TextButtons{}; // finish, undo, delete, move, grid
  TVEX_ListBox5 *List = nullptr;
  struct TLockedPiece {
    int16_t Kind = 0;
    int32_t X = 0, Y = 0;
  };
  int32_t LockedCount = 0;
  std::array<TLockedPiece, 120> Locked{};

  // The list's pick of a row (group index = page x 10 + row).
  void PreviewFurniture(int32_t index) { SelectGroup(index); }
  void SelectGroup(int32_t group);
  // Group number 1..22 and the pieces of it the server keeps unplaced.
  void AddStoreCount(int32_t group, int32_t count);
  void ClearLocked() { LockedCount = 0; }
  void AddLockedPiece(int32_t kind, int32_t x, int32_t y);
  bool IsDeletable(int32_t kind, int32_t x, int32_t y) const;
  // False when the kind's group has none left in store.
  bool TakeFromStore(int32_t kind);
  void ReturnToStore(int32_t kind);
  void Refresh();

  void AskFinish();
  void FinishLayout();
  void CancelLayout();
  void ScrollPage(int32_t delta);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void EndLayout();
};

class TVEX_HomeStoreForm : public Tzu_Form {
public:
  TVEX_HomeStoreForm();
  ~TVEX_HomeStoreForm() override;

  int32_t PageNumber = 0; // 10 rows a page
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr;
  TVEX_ListBox6 *List = nullptr;
  struct TStoreEntry {
    int32_t FirstKind = 0; // 0 = empty
    int32_t Count = 0;
    int32_t Placed = 0;
  };
  std::array<TStoreEntry, 77> Entries{};

  void AddEntry(int32_t firstKind, int32_t count);
  void Refresh();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern TVEX_HomeWorkForm *VEX_HomeWorkForm;
extern TVEX_HomeStoreForm *VEX_HomeStoreForm;

// Message 187 sub-code 1, result 1: the layout starts with the server's
// store counts (group number, count) and the pieces that still hold items
// (record slot 1..120, cell x, cell y).
struct THomeStoreCount {
  uint8_t Group = 0;
  uint16_t Count = 0;
};
struct THomeLockedSlot {
  uint8_t Slot = 0, X = 0, Y = 0;
};
void StartHomeLayout(const std::vector<THomeStoreCount> &store, const std::vector<THomeLockedSlot> &locked);
// Message 187 sub-code 2: the server's answer to a finished layout.
void ApplyHomeLayoutResult(uint8_t result);
// Message 187 sub-code 4: the furniture store window (group first kind,
// count pairs), filled only when the window is created.
void OpenHomeStore(const std::vector<std::pair<uint8_t, uint16_t>> &entries);

} // namespace zu
