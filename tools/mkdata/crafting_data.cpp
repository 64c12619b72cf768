#include "mkdata/crafting_data.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "mkdata/pictures.h"
#include "mkdata/sample.h"

namespace zu::mkdata {

namespace {

// Name, id, kind, category, byte 172, durability, storage class, price,
// weight, icon and description: the kit is a bag-3 tool (kind 35), the
// materials bag-3 goods (20), the caps worn on the head (4).
const ItemRecordFields kCraftingItems[] = {
    {"针线包", 45006, '#', 0, 0, 50, 2, 60, 1, 45010, "裁缝用的针线，可缝制帽子衣物"},
    {"丝线", 44007, 20, 0, 0, 0, 2, 8, 1, 30001, "缝制衣物用的丝线"},
    {"布料", 44156, 20, 0, 0, 0, 2, 10, 1, 30001, "缝制衣物用的布料"},
    {"布帽", 25001, 4, 4, 0, 60, 1, 40, 1, 13001, "亲手缝制的布帽"},
    {"毡帽", 25002, 4, 4, 0, 80, 1, 90, 1, 13001, "厚实的毡帽"},
    {"锦帽", 25003, 4, 4, 0, 100, 1, 200, 1, 13001, "锦缎缝制的帽子"},
};

} // namespace

std::span<const ItemRecordFields> CraftingItemFields() { return kCraftingItems; }

bool WriteCraftingPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> p;
  for (const char *name : {"ato001", "ato001s"})
    p.push_back({name, Button(48, 20, "自动")});
  if (!WritePackage((std::filesystem::path(clientFolder) / "pic" / "menu6.mrg").string(), std::move(p))) {
    error = "cannot write the crafting window's pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
