// The clan battle's NPC windows: the fighter hire window (twenty famous
// fighters on three pages, hired for war gold) and the war-gold shop (eight
// items). The role-play fight's selection window is built the same way and
// shares the paging, list and figure helpers declared here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

struct Famous_NpcMartial {
  const char *Name;
  const char *MartialArt;
  const char *Range1;
  const char *Range2;
  int32_t HitPoints;
  uint8_t Price; // war gold
  uint16_t FigureId;
  uint16_t Further;
  uint16_t Zero;
};

// Fighter n (1..20); hired as NPC 57999 + n.
const Famous_NpcMartial &FamousFighter(int32_t n);

struct TFamousShopItem {
  int32_t ItemId;
  uint16_t Price;
};
extern const std::array<TFamousShopItem, 8> FamousShopItems;

namespace famous {
// The pictures and buttons both fighter-picking windows share: the frame at
// (100, 60), the paging arrows, confirm and cancel, and the figure clock.
struct TPickWindowParts {
  int32_t background = -1, up = -1, down = -1;
  Tzu_Button *confirm = nullptr, *cancel = nullptr;
};
TPickWindowParts BuildPickWindow(Tzu_Form &w, std::function<void()> onConfirm, std::function<void()> onCancel);
// The 150 ms figure animation through frames 0..6.
void StepFigure(uint32_t &stepTime, int32_t &frame);
// The fighter's figure at (525, 300) of the screen.
void DrawFigure(int32_t figureId, int32_t frame);
// The paging arrows at (640, 140) and (640, 380).
void DrawArrows(int32_t upPicture, int32_t downPicture);
bool OnUpArrow(int32_t x, int32_t y);
bool OnDownArrow(int32_t x, int32_t y);
// Row i's hit area: (left+80, top+80+25i)-(left+80+16 len, top+96+25i).
bool OnRow(const Tzu_GrBasic &w, int32_t i, const std::string &name, int32_t x, int32_t y);
} // namespace famous

class Tvex_FamousSelNpc : public Tzu_Form {
public:
  Tvex_FamousSelNpc();
  ~Tvex_FamousSelNpc() override;

  Tzu_Button *ConfirmButton = nullptr, *CancelButton = nullptr;
  uint32_t StepTime = 0, CreateTime = 0;
  uint8_t UpFrame = 0, DownFrame = 0;
  uint8_t Page = 1, Selected = 1;
  int32_t Frame = 0;

  // The NPC menu's entry 3: created when absent, registered and shown.
  static void Open();
  void ShowModal();
  void Confirm();
  static void CloseAndFree();
  // Fighters on page p: 9 on pages 1 and 2, 2 on page 3.
  static int32_t RowsOnPage(uint8_t page) { return page == 3 ? 2 : 9; }

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t background_ = -1, up_ = -1, down_ = -1;
};

class Tvex_Famous_BuyItem : public Tzu_Form {
public:
  Tvex_Famous_BuyItem();
  ~Tvex_Famous_BuyItem() override;

  Tzu_Button *BuyButton = nullptr, *CloseButton = nullptr;
  std::array<std::string, 8> Names;
  int32_t Selected = -1; // 1..8
  int32_t HoverItem = -1;

  // The NPC menu's entry 2.
  static void Open();
  void ShowModal();
  void Buy();
  static void CloseAndFree();
  // The item (1..8) whose name lies under (x, y), or -1.
  int32_t ItemAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t background_ = -1;
};

// Message 50 sub-code 39 charged the war gold: a bought item waiting for
// it goes on the first free shortcut slot.
void FamousWarGoldCharged();

extern Tvex_FamousSelNpc *vex_FamousSelNpc;
extern Tvex_Famous_BuyItem *vex_Famous_BuyItem;

} // namespace zu
