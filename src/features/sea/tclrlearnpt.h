// The learning-point conversion that item 48035 starts: a short-lived holder
// counts the conversion items in the bags and asks the player to confirm; a
// yes uses up the item and sends the conversion request. The question is
// answered after the holder is gone, so what the answer needs (the item to
// use up) is kept outside it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gui/widgets/tzu_form.h"

namespace zu {

class TClrLearnPt : public Tzu_Form {
public:
  static constexpr std::array<uint16_t, 3> kConversionItems = {58182, 58265, 63524};

  // The used conversion item (id, value, quality) that a yes uses up.
  struct TPending {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Quality = 0;
    bool Waiting = false;
  };

  std::array<int32_t, 3> Counters{};
  uint8_t Confirmed = 0;

  // Creates the holder and asks, unless one exists. The used item waits for
  // the answer outside the holder.
  static void Open(uint16_t itemId, uint16_t value, uint8_t quality);
  void Ask();
  // The answer to "确定要转换?": yes uses up the item and sends 165/1.
  static void AnswerConfirm(bool ok);
  static void Close();
};

extern std::unique_ptr<TClrLearnPt> ClrLearnPt;

} // namespace zu
