#include "features/social/trav_itemform.h"

#include "base/le.h"

namespace zu {

std::unique_ptr<TRav_ItemForm> Rav_ItemForm;

void TRav_ItemForm::SetAmounts(const std::string &data) {
  for (std::size_t i = 0; i < Amounts.size() && (i + 1) * 4 <= data.size(); ++i)
    Amounts[i] = static_cast<int32_t>(GetU32LE(data.data() + i * 4));
}

void TRav_ItemForm::ShowStock(const std::string &data) {
  // TODO(TRav_ItemForm.ShowStock): the role's items refreshed for layouts 1,
  // 3 and 4, the list ranges and the focus.
  SetAmounts(data);
}

} // namespace zu
