// The donation and storage window in its four layouts: 1 the headquarters
// store, 2 the personal bag, 3 the medicine box, 4 a second store.
// TODO(TRav_ItemForm): the lists, buttons and drawing; until then the window
// keeps its layout and amounts and is not shown.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/tzu_form.h"

namespace zu {

class TRav_ItemForm : public Tzu_Form {
public:
  explicit TRav_ItemForm(uint8_t layout) : Layout(layout) {}
  uint8_t Layout = 0;
  std::array<int32_t, 4> Amounts{};
  // Up to four 4-byte amounts from the data; a part amount is left out.
  void SetAmounts(const std::string &data);
  void ShowStock(const std::string &data);
};

extern std::unique_ptr<TRav_ItemForm> Rav_ItemForm;

} // namespace zu
