// The labels of a window whose pages share one frame: each label belongs to
// one page, and the value label of a row is found by the row's caption.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class TPagedLabels {
public:
  explicit TPagedLabels(int32_t pages) : pages_(static_cast<std::size_t>(pages)) {}

  // A one-line label of `owner` on `page`, 15 pixels high, on no background.
  Tzu_FixedLabel *Add(Tzu_Form *owner, int32_t page, int32_t x, int32_t y, int32_t width, const std::string &caption,
                      uint16_t colour, uint8_t align) {
    auto *l = new Tzu_FixedLabel(owner);
    l->SetBounds(x, y, width, 15);
    l->SetFontColor(colour);
    l->SetBackColor(0);
    l->SetAlignment(align);
    l->SetCaption(caption);
    pages_.at(static_cast<std::size_t>(page)).push_back(l);
    return l;
  }
  // A caption and its empty value label, remembered under the caption.
  Tzu_FixedLabel *AddRow(Tzu_Form *owner, int32_t page, int32_t x, int32_t y, int32_t width, const std::string &caption,
                         uint16_t captionColour, int32_t valueX, int32_t valueY, int32_t valueWidth,
                         uint16_t valueColour, uint8_t align) {
    Add(owner, page, x, y, width, caption, captionColour, 0);
    Tzu_FixedLabel *v = Add(owner, page, valueX, valueY, valueWidth, "", valueColour, align);
    values_.emplace_back(caption, v);
    return v;
  }
  // The value label of a caption (null when there is none).
  Tzu_FixedLabel *Value(const std::string &caption) const {
    for (const auto &[c, l] : values_)
      if (c == caption)
        return l;
    return nullptr;
  }
  const std::vector<Tzu_FixedLabel *> &Page(int32_t page) const { return pages_.at(static_cast<std::size_t>(page)); }
  int32_t Pages() const { return static_cast<int32_t>(pages_.size()); }

private:
  std::vector<std::vector<Tzu_FixedLabel *>> pages_;
  std::vector<std::pair<std::string, Tzu_FixedLabel *>> values_;
};

} // namespace zu
