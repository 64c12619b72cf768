// The headquarters layout windows: the object list of layout mode (place,
// delete, move, undo, grid, finish, cancel; in the altar scenes the saved
// layout presets instead of undo and move), the object store window with
// the owned and placed counts, and the storage choice menu of a cabinet.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/trade/tdul_altarpresets.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class TDul_ListBox5;
class TDul_ListBox6;
class TDul_ListBox7;

class TDul_ZoneWorkForm : public Tzu_Form {
public:
  static constexpr int32_t kBalances = 62; // 11 courtyard, 42 hall, 9 altar entries

  // Builds the window for the current scene and reads the altar presets.
  TDul_ZoneWorkForm();
  ~TDul_ZoneWorkForm() override;

  // The edit mode: 0 placing, 1 deleting, 2 picking up, 3 an object picked
  // up, 4 saving a preset, 5 loading one; the list previews only below 2.
  uint8_t State = 0;
  int32_t PageNumber = 0; // 10 rows a page
  bool AltarScene = false;
  int32_t ChosenSlot = -1;
  std::array<int16_t, kBalances> Balance{};
  TDul_AltarPresets Presets;
  TDul_ListBox5 *List = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr;
  std::array<Tzu_Button *, 5> TextButtons{}; // finish, undo/save, delete, move/load, grid

  // The list's pick of a row (absolute).
  void PreviewObject(int32_t index) {
    PreviewedRow = index;
    SelectRow(index);
  }
  int32_t PreviewedRow = -1;
  void SelectRow(int32_t row);
  // Kind 75 counts as 76, 77 as 78; every entry of the kind in all three
  // lists takes the count.
  void SetOwnedCount(int32_t kind, int32_t count);
  // False when the current scene's list has none of the kind left.
  bool TakeFromStore(int32_t kind);
  void ReturnToStore(int32_t kind);
  void Refresh();
  void ScrollUp();
  void ScrollDown();
  void FinishLayout();
  void CancelLayout();
  // The save (true) or load dialogue of the altar presets.
  void OpenPresetDialog(bool save);
  void ChoosePresetSlot(int32_t slot);
  void ApplyPresetChoice();
  // The balance of each entry when the chosen preset replaced the layout.
  void ComputeMaterialBalance();
  void ShowMaterialBalance();
  // The name an altar scene's presets are saved under.
  static const char *AltarName(int32_t scene);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void EndLayout();
};

class TDul_ZoneStoreForm : public Tzu_Form {
public:
  static constexpr int32_t kRows = 71;

  TDul_ZoneStoreForm();
  ~TDul_ZoneStoreForm() override;

  int32_t PageNumber = 0; // 10 rows a page
  struct TStoreEntry {
    int32_t Kind = 0; // 0 = free
    int32_t Owned = 0, Placed = 0;
  };
  std::array<TStoreEntry, kRows> Entries{};
  TDul_ListBox6 *List = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr;

  // Fills the first free entry; nothing once all 71 are used.
  void AddEntry(int32_t kind, int32_t owned, int32_t placed);
  // The object's name from the altar, courtyard and hall lists; "" hides
  // the entry.
  static std::string ObjectNameOfKind(int32_t kind);
  void Refresh();
  void ScrollUp() { PageNumber = PageNumber > 0 ? PageNumber - 1 : 0; }
  void ScrollDown() { ++PageNumber; }
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class TDul_BoxSelectMenu : public Tzu_Form {
public:
  // At the mouse position: "储存物品", "领取物品", "取消".
  explicit TDul_BoxSelectMenu(int32_t x = 0, int32_t y = 0);
  ~TDul_BoxSelectMenu() override;

  TDul_ListBox7 *List = nullptr;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern TDul_ZoneWorkForm *Dul_ZoneWorkForm;
extern TDul_ZoneStoreForm *Dul_ZoneStoreForm;
extern TDul_BoxSelectMenu *Dul_BoxSelectMenu;

// Message 180 sub-code 5, mode 1: layout mode starts with the owned counts
// (kind, count pairs).
void StartHeadquartersLayout(const std::vector<std::pair<uint8_t, uint16_t>> &owned);
// Message 180 sub-code 7: the object store of a scene (kind, owned, placed).
void OpenHeadquartersStore(uint16_t scene, const std::vector<std::array<uint16_t, 3>> &entries);
// Message 180 sub-code 9 with a result other than 1: the storage choice
// menu at the mouse.
void OpenHeadquartersBoxMenu();

} // namespace zu
