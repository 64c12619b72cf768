// What the self-made-art windows share: the drop-down list of the creation
// window and of the light stage's sound choice, and the little-endian byte
// codec their requests and the placed map objects use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

// Little-endian conversions, low byte first. Reading from a string shorter
// than the value raises ERangeError.
uint16_t WugonBytesToWord(const std::string &bytes);
int32_t WugonBytesToInt32(const std::string &bytes);
std::string WugonWordToBytes(uint16_t value);
std::string WugonInt32ToBytes(int32_t value);

// The drop-down list: list mode 1 serves the creation window, list mode 2
// the sound choice of the light stage. A click on a visible row reports the
// row's index in the whole list.
class TRav_WugonPop : public TRav_PopForm {
public:
  explicit TRav_WugonPop(uint8_t listMode);

  uint8_t ListMode = 1;
  std::vector<std::string> Rows;
  // Answers a clicked row (index in the whole list); the owner sets it.
  std::function<void(int32_t row)> OnSelect;

  // The row under a point of the screen, -1 outside the rows.
  int32_t RowAt(int32_t x, int32_t y) const;

  void CreateScrollControls() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t background_ = -1;
};

} // namespace zu
