// The amusement slot machine: a ring of 22 prize cells around a spin
// button. The player first picks the prizes of the ring from three groups
// (TVex_Laba_Select2), then spins it (TVex_Laba); the server names the
// prize, the highlight runs round the ring until it stops on a cell holding
// that prize, and the player takes it, or stakes it on big or small for a
// doubled multiplier.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/checked_array.h"
#include "features/lottery/tprizegroupform.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

// The own character's 22 slot-machine prize codes, cell 1 to cell 22 in
// ring order; written only by the prize-group confirmation. Codes 1..3 are
// amusement coins, 4 and 58181 memory books; others are item codes.
extern CheckedArray<uint16_t, 1, 22> LabaPrizeSlots;

// A spinning reel or running light slows down as it runs: the step interval
// `elapsed` ms after its start. The slot machines and the box board share it.
uint32_t LabaStepInterval(uint32_t elapsed);

class TVex_Laba : public Tzu_Form {
public:
  enum : uint8_t { kIdle = 0, kSpinning = 1, kStopped = 2, kGamble = 3 };
  static constexpr int32_t kCells = 22, kCellSize = 60;

  TVex_Laba();
  ~TVex_Laba() override;

  Tzu_Button *SpinButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  uint8_t Position = 1; // the cell under the highlight, 1..22
  uint8_t Choice = 0;   // 0 none, 1 big, 2 small
  uint8_t Marker = 1;   // 1 or 2
  uint8_t State = kIdle;
  uint8_t Target = 0; // the cell the reel stops on, 0 none
  uint8_t GambleResult = 0;
  // Doubled by a won gamble; it stays at 255 rather than wrapping round.
  uint8_t Multiplier = 1;
  uint32_t LastStepTime = 0, StartTime = 0;
  // While 0 the machine does not draw itself (a question stands in front).
  uint8_t RenderFlag = 1;

  // The screen position of a cell's top-left corner (cells 1..22).
  static TPoint CellPosition(int32_t cell);
  // The picture name of a prize code.
  static std::string CellPicture(uint16_t code);
  // The text of a prize code under the mouse.
  static std::string PrizeTip(uint16_t code);
  // The prize text of the stopped reel.
  static std::string PrizeText(uint16_t code);

  // 50/96 with result 1: created when missing and registered, then shown.
  static void Open();
  void ShowModal();
  void Spin();
  // Sends the leave request and frees the window.
  static void Close();
  // 50/97: the prize the server drew; the reel runs to the first cell that
  // holds it.
  void StartSpin(uint16_t code);
  // 50/98: the gamble's result.
  void StartGamble(uint8_t result);
  // The spinning and gamble steps at the frame's clock.
  void Step();
  uint16_t TargetCode() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void DrawStrip(int32_t picture, int32_t frame, int32_t x, int32_t y);
  int32_t background_ = -1, highlight_ = -1, marker_ = -1;
  // "LabaB8", then take, small and big.
  std::array<int32_t, 4> pictures_{};
  std::array<int32_t, kCells> cellPictures_{};
};

extern TVex_Laba *Vex_Laba;

class TVex_Laba_Select2 : public TPrizeGroupForm<3> {
public:
  static constexpr int32_t kVisibleRows = 14;

  // The three groups' codes in table order and their numbers of picks.
  static const std::array<std::vector<uint16_t>, 3> &GroupCodes();
  static constexpr std::array<int32_t, 3> kPicks = {1, 3, 5};

  TVex_Laba_Select2();
  ~TVex_Laba_Select2() override;

  // Creates the window when missing and registers it.
  static void Create();
  void FillPrizeLists();
  void Confirm() override;
  static void Close();

  void Paint() override;

protected:
  int32_t PickLimit(int32_t group) const override { return kPicks.at(static_cast<std::size_t>(group)); }
  std::string GroupFullText(int32_t group) const override;
};

extern TVex_Laba_Select2 *Vex_Laba_Select2;

// The openers of the prize-group window: NPC command 160 and the token
// NPC's click.
void OpenLabaPrizeGroups();
void OpenLabaPrizeGroupsWithToken();

} // namespace zu
