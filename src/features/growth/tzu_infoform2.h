// The attribute window of a character in a special (merchant) form: four
// pages in the frame of the attribute window (basics, attributes with the
// organisation, training points, and the trading skills with one status
// line), the portrait and the body figure with its wandering marker. It
// only reads the own character.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "features/growth/info_frame.h"

namespace zu {

class Tzu_FixedLabel;

// Nothing sets the two resistance texts, so their statuses never show here.
// Pages 0..3.
class Tzu_InfoForm2 : public TInfoFrame {
public:
  static constexpr int32_t kPages = 4;

  Tzu_InfoForm2();
  ~Tzu_InfoForm2() override;

  Tzu_FixedLabel *StatusLine = nullptr;

  void Refresh();

  // The rows of page 3 by their names.
  struct SkillRow {
    Tzu_FixedLabel *level = nullptr, *value = nullptr;
  };
  std::array<SkillRow, 3> SkillRows{};

  // Showing the frame shows every child; the window then hides again what
  // belongs to the other pages.
  void SetVisible(bool visible) override;
  void Paint() override;
};

extern std::unique_ptr<Tzu_InfoForm2> zu_InfoForm2;

} // namespace zu
