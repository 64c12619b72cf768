// The pet shark's care window and its attribute points window, and the
// three shark services of the NPC effects (adopt, care, enter the arena).
// The record they show is the stage controller's; the server alone changes
// it (message 172), the windows only send the player's actions (request
// 159 with a sub-code).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/kits/thob_widgets.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class THob_Ani;
class THob_Scroll;
class Tzu_Button;
struct TShark_PetInfo;

// The record the windows read; nil outside the world stage.
TShark_PetInfo *OwnShark();

// One shark item of the own bag 3 as the care window lists it.
struct TShark_ItemEntry {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Quality = 0;
  uint16_t Spare = 0;
  uint8_t State = 0; // 23 while in use
  int32_t BagIndex = 0;
};

class THob_SharkMenu : public Tzu_Form {
public:
  static constexpr int32_t kMaxItems = 100;
  static constexpr uint8_t kInUse = 23;

  THob_SharkMenu();
  ~THob_SharkMenu() override;

  // Train, Feed, Play, Points, Rename, Abandon.
  std::array<Tzu_Button *, 6> Actions{};
  Tzu_Button *CloseButton = nullptr;
  std::array<THob_ItemImage *, 12> Cells{}; // tags 1..12
  std::array<TShark_ItemEntry, kMaxItems> Items{};
  int32_t ItemCount = 0;
  // strength, speed, stamina, burst, training degree, satiety, points
  std::array<std::string, 7> Texts;
  std::unique_ptr<THob_Ani> FeedAni;
  int32_t FeedBack = -1;     // "HobSF1"
  int32_t SharkPicture = -1; // by colour
  std::unique_ptr<THob_Scroll> Scroll;
  int32_t Selected = -1; // list entry in use

  void Open();
  void Close();
  // Re-reads the seven texts from the record.
  void RefreshTexts();
  void RebuildItems();
  void FillCells();
  void UseItem(int32_t tag);
  // Message 172 sub-codes 38..40.
  void HandleItemResult(uint8_t sub, const std::string &payload);
  // The selected entry is no longer in use (a failure or a cancelled
  // points window).
  void ReleaseSelected();

  void Feed();
  void Train();
  void Play();
  void Points();
  void Rename();
  void Abandon();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class THob_SharkPoint : public Tzu_Form {
public:
  THob_SharkPoint();

  int32_t Remaining = 0;
  // strength, speed, stamina, burst, free points
  std::array<uint8_t, 5> Start{};
  std::array<uint8_t, 5> Working{};
  std::array<THob_AddButton *, 8> Buttons{}; // increase 0..3, decrease 4..7
  uint8_t Mode = 0;                          // 0 free points, 1 shark pill, 2 reset pill
  uint8_t Allowance = 0;
  Tzu_Button *CloseButton = nullptr;
  Tzu_Button *OKButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  std::string Title;
  int32_t TitleX = 0, TitleY = 0, TitleWidth = 0;
  std::string ItemText; // id u16, value u16, quality byte
  bool Sent = false;

  void Open(uint8_t mode, uint8_t allowance, const std::string &itemText);
  void Increase(int32_t row);
  void Decrease(int32_t row);
  void Confirm();
  void Cancel();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern std::unique_ptr<THob_SharkMenu> Hob_SharkMenu;
extern std::unique_ptr<THob_SharkPoint> Hob_SharkPoint;

// The windows, created and registered on first use.
THob_SharkMenu &SharkMenuWindow();
THob_SharkPoint &SharkPointWindow();
// NPC commands 146 (adopt), 147 (care) and 148 (the fish arena).
void RunSharkNpcCommand(int32_t command);
// At the end of the world stage.
void FreeSharkWindows();

} // namespace zu
