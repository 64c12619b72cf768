#include "mkdata/book_items.h"

#include <vector>

#include "mkdata/martial_arts.h"

namespace zu::mkdata {

namespace {

// Name, id, kind, category, byte 172, durability, storage class, price,
// weight, icon and description: all of them bag-3 goods (20) but the
// binding book, a bag-3 tool (35).
std::vector<ItemRecordFields> BuildBookItems() {
  std::vector<ItemRecordFields> items = {
      {"装订书册", 48024, 35, 0, 0, 0, 2, 200, 1, 45010, "将残章装订成秘本或宝典"},
      {"长拳秘本", 57001, 20, 0, 0, 0, 2, 500, 1, 30001, "长拳的秘本"},
      {"长拳宝典", 57701, 20, 0, 0, 0, 2, 900, 1, 30001, "长拳的宝典"},
      {"玄铁", 44170, 20, 0, 0, 0, 2, 120, 1, 30001, "打造兵器用的玄铁"},
  };
  // The raised weapons the weapon smith makes, one of each class (claw,
  // blade, spear, sword, whip, staff): bag-1 weapons.
  const char *const raised[] = {"养成爪", "养成刀", "养成枪", "养成剑", "养成鞭", "养成棍"};
  for (uint16_t k = 0; k < 6; ++k)
    items.push_back(
        {raised[k], static_cast<uint16_t>(15901 + k), 1, 6, 0, 250, 1, 8000, 6, 10003, "兵器铺打造的养成武器"});
  for (uint16_t id = 56001; id <= 56020; ++id)
    items.push_back({"武学残章", id, 20, 0, 0, 0, 2, 10, 1, 30001, "一页武学残章"});
  // The fragments and the books are practised as books of their art, whose
  // name the refusals give: without it a right click on a fragment said
  // only "等级不足".
  for (ItemRecordFields &f : items)
    if (f.id == 57001 || f.id == 57701 || (f.id >= 56001 && f.id <= 56020))
      f.art = static_cast<uint16_t>(kSampleBookArt);
  return items;
}

} // namespace

std::span<const ItemRecordFields> BookItemFields() {
  static const std::vector<ItemRecordFields> kFields = BuildBookItems();
  return kFields;
}

} // namespace zu::mkdata
