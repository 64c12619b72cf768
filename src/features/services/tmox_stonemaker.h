// The crystal refining furnace: two crystals and an optional third item
// dragged from a bag view into three slots, a five-second fire-and-smoke
// animation, then the three item ids reported to the server, which decides
// the refined result.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/gui_types.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Mem8bit;
class TRav_Grid;

class Tmox_StoneMaker : public Tzu_Form {
public:
  static constexpr int32_t kCursorSlot = 15;
  static constexpr uint32_t kRefineMs = 5000;
  static constexpr uint32_t kFrameMs = 60;
  static constexpr int32_t kFireFrames = 10, kFireWidth = 120, kFireHeight = 92;
  static constexpr int32_t kSmokeFrames = 14, kSmokeWidth = 320, kSmokeHeight = 240;

  Tmox_StoneMaker();
  ~Tmox_StoneMaker() override;

  Tzu_Button *RefineButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  TRav_Grid *BagGrid = nullptr;
  TRav_Grid *FirstSlot = nullptr;
  TRav_Grid *SecondSlot = nullptr;
  TRav_Grid *ThirdSlot = nullptr;
  std::array<uint16_t, 3> SlotItems{};
  std::array<uint16_t, 3> SlotQualities{};
  uint8_t FireFrame = 0;
  uint8_t SmokeFrame = 0;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 2> Sprites; // fire, smoke
  TRect FireRect{}, SmokeRect{};
  uint32_t FrameTime = 0;
  uint32_t RefineStart = 0; // 0 while idle

  void ShowModal();
  // Closing while the furnace refines first finishes the refine: the
  // server already took the start and waits for the three ids.
  void CloseAndFree();
  void Refine();
  // Fills the bag view again from the own bags, as the server reports new
  // inventory, leaving out what stands in the slots.
  void RefreshBag();
  void Animate();

  // Drop handlers of the three slots: true lets the item move in.
  bool AcceptFirst(uint16_t itemId, uint16_t quality);
  bool AcceptSecond(uint16_t itemId, uint16_t quality);
  bool AcceptThird(uint16_t itemId, uint16_t quality);
  // Drop handler of the bag view: items only leave it; a slot's item comes
  // back by a right click, so a drop there is refused without a word.
  static bool RefuseDrop(uint16_t itemId, uint16_t value, uint8_t quality);
  // Right-click handlers: the slot's item goes back to the bag view.
  void ReturnFirst() { ReturnSlot(0); }
  void ReturnSecond() { ReturnSlot(1); }
  void ReturnThird() { ReturnSlot(2); }

  // Whether slot 0..2 takes the item.
  static bool SlotAccepts(int32_t slot, uint16_t itemId);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  bool AcceptSlot(int32_t slot, uint16_t itemId, uint16_t quality);
  void ReturnSlot(int32_t slot);
  TRav_Grid *SlotGrid(int32_t slot) const;
  // The result request, the cursor back, the slots emptied.
  void FinishRefine();
};

extern Tmox_StoneMaker *mox_StoneMaker;

// Using the refining furnace item: the window, created and registered when
// missing, shown modally.
void OpenStoneMaker();

} // namespace zu
