// The attribute window of a character in a special (merchant) form: four
// pages in the frame of the attribute window (basics, attributes with the
// organisation, training points, and the trading skills with one status
// line), the portrait and the body figure with its wandering marker. It
// only reads the own character.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/growth/paged_labels.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_FixedLabel;
class Tzu_RandomPath;

class Tzu_InfoForm2 : public Tzu_Form {
public:
  static constexpr int32_t kPages = 4;

  Tzu_InfoForm2();
  ~Tzu_InfoForm2() override;

  // Nothing sets them, so the two resistance statuses never show here.
  std::string GeneralPoisonText, ItemPoisonText;

  int32_t Page = 0; // 0..3; kept over closing and opening
  int32_t LastPage = 3;
  std::vector<int32_t> StatusList;
  std::unique_ptr<Tzu_RandomPath> WanderPath;

  Tzu_Button *PrevButton = nullptr, *NextButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_FixedLabel *NameLabel = nullptr;
  Tzu_FixedLabel *StatusLine = nullptr;

  void Refresh();
  void PrevPage();
  void NextPage();
  void ShowPage();

  const std::vector<Tzu_FixedLabel *> &PageLabels(int32_t page) const { return labels_.Page(page); }
  // The value label of a caption (null when there is none); the rows of
  // page 3 by their names.
  Tzu_FixedLabel *Value(const std::string &caption) const;
  struct SkillRow {
    Tzu_FixedLabel *level = nullptr, *value = nullptr;
  };
  std::array<SkillRow, 3> SkillRows{};

  // Showing the frame shows every child; the window then hides again what
  // belongs to the other pages.
  void SetVisible(bool visible) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  Tzu_FixedLabel *AddLabel(int32_t page, int32_t x, int32_t y, int32_t width, const std::string &caption,
                           uint16_t colour, uint8_t align = 0);
  Tzu_FixedLabel *AddRow(int32_t page, int32_t x, int32_t y, int32_t width, const std::string &caption, int32_t valueX,
                         int32_t valueY, int32_t valueWidth, uint8_t align = 0);

  TPagedLabels<kPages> labels_;
};

extern std::unique_ptr<Tzu_InfoForm2> zu_InfoForm2;

} // namespace zu
