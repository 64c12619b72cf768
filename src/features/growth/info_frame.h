// The frame of the attribute windows (the character's and the special
// form's): the frame picture, the page arrows and the close button, the
// name, the wander path of the body figure's condition marker, and the
// labels of the pages, each on one page. Both windows show the basic page
// and the first attributes in the same places, with the same values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/growth/paged_labels.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_FixedLabel;
class Tzu_RandomPath;

class TInfoFrame : public Tzu_Form {
public:
  // The frame with its arrows, close button and name label, and no labels
  // yet on its `pages` pages.
  TInfoFrame(int32_t pages, int32_t lastPage);
  ~TInfoFrame() override;

  std::string GeneralPoisonText; // empty while no general resistance runs
  std::string ItemPoisonText;    // empty while no item resistance runs

  int32_t Page = 0; // kept over closing and opening
  int32_t LastPage = 0;
  std::vector<int32_t> StatusList;
  std::unique_ptr<Tzu_RandomPath> WanderPath;

  Tzu_Button *PrevButton = nullptr, *NextButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_FixedLabel *NameLabel = nullptr;

  // One page on or back, within 0..LastPage.
  virtual void PrevPage();
  virtual void NextPage();
  // Shows the labels of the current page and hides the others.
  virtual void ShowPage();

  // The labels of a page, for the tests and the painters.
  const std::vector<Tzu_FixedLabel *> &PageLabels(int32_t page) const { return labels_.Page(page); }
  // The value label of a caption (null when there is none).
  Tzu_FixedLabel *Value(const std::string &caption) const { return labels_.Value(caption); }

  void Render(Tzu_MenuHandler &handler) override;

protected:
  Tzu_FixedLabel *AddLabel(int32_t page, int32_t x, int32_t y, int32_t width, const std::string &caption,
                           uint16_t colour, uint8_t align = 0);
  // A yellow caption and its white value label.
  Tzu_FixedLabel *AddRow(int32_t page, int32_t x, int32_t y, int32_t width, const std::string &caption, int32_t valueX,
                         int32_t valueY, int32_t valueWidth, uint8_t align = 0);
  // The rows of page 0 and the first rows of page 1, the attributes up to
  // the fame.
  void AddSharedRows();
  // The name and the values of the shared rows, the organisation's texts
  // (kept while the organisation is not in the table), the jianghu
  // experience and the play coins, wherever the window shows them.
  void FillSharedValues();
  // A caption for a label the window may lack (nothing then).
  static void SetText(Tzu_FixedLabel *label, const std::string &text);
  // The arrows as the current page allows, then the page.
  void ShowArrowsAndPage();

private:
  TPagedLabels labels_;
};

} // namespace zu
