// The ticket slot machine: three reels, nine prize symbols, a lever. A pull
// pays (a slot ticket used from the bag, or the event's request), the server
// names the won item, and the reels spin and stop on a line of three of that
// prize, or on three different symbols for a prize shown without a line.
// Nine event variants have fixed titles, tickets and prize tables; in ticket
// mode (variant 10) a ticket item brings its own nine prizes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_PlainPic;

class TRav_Laba : public Tzu_Form {
public:
  static constexpr uint8_t kTicketMode = 10;

  struct TPrize {
    uint16_t Code = 0;
    uint16_t Second = 0;
    uint8_t Quality = 0;
    std::string Name;
  };
  struct TReel {
    std::array<uint8_t, 9> Order{}; // the symbols in reel order
    uint8_t Offset = 5;             // 0..120 pixels
    uint8_t Interval = 40;
    uint32_t Time = 0;
    uint16_t SymbolCount = 1;
    uint8_t Index = 0;
    uint16_t StopCount = 0; // 45 + the stop symbol's position 1..9
    uint8_t Step = 5;
    bool Stopped = false;
  };

  TRav_Laba();
  ~TRav_Laba() override;

  uint8_t Variant = 0;
  uint16_t TicketItem = 0;
  std::string Title, StateText, WonName;
  std::array<TPrize, 9> Prizes{};
  std::array<TReel, 3> Reels{};
  uint8_t LeverFrame = 0, ReturnCountdown = 4;
  uint32_t LeverTime = 0;
  bool Ready = true, LeverDone = false, Spinning = false, ResultShown = false;
  uint16_t BonusItem = 0, TicketResult = 0, RememberedSymbolItem = 0;
  int32_t HoveredPrize = -1;
  Tzu_Button *CloseButton = nullptr;
  uint16_t NoLineItem = 0; // ticket mode
  // The prizes' 120 x 120 pictures, loaded with the reels.
  std::array<std::unique_ptr<Tzu_PlainPic>, 9> PrizePictures;

  // Opens (creating and registering when missing) with a variant 1..9 or a
  // ticket item code.
  static void Open(uint16_t value);
  void OpenVariant(uint16_t value);
  void SetTicket(uint16_t item, const std::string &title);
  void LoadPrizes();
  void ShuffleReels();
  void ShowResult(uint16_t itemCode);
  void SetBonusItem(uint16_t itemCode) { BonusItem = itemCode; }
  bool IsNoLinePrize(uint16_t itemCode) const;
  // The 1-based place of the symbol showing `itemCode` in a reel, 0 when no
  // symbol shows it.
  uint8_t StopIndex(const TReel &reel, uint16_t itemCode) const;
  void TickReels();
  static uint8_t SetReelSpeed(uint16_t symbolCount);
  void PrepareNextDraw();
  static void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void DrawReels();
  void StepLever();
  void AddWonItem(uint16_t code, bool announce);
  int32_t background_ = -1, lever_ = -1;
  bool bonusMachine_ = false;
};

extern TRav_Laba *Rav_Laba;

} // namespace zu
