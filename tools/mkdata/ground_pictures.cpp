#include "mkdata/ground_pictures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "mkdata/inventory_pictures.h"
#include "mkdata/item_icons.h"
#include "mkdata/sample.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

std::string GroundPictureName(uint16_t itemId) {
  char name[8];
  std::snprintf(name, sizeof name, "g%04x", static_cast<unsigned>(itemId));
  return name;
}

// Every item record names its map picture, so every item gets one: a piece
// dropped on the map was shown only by its name while Ctrl was held, and
// could hardly be found again to pick it up. The picture is the bag's icon
// of the item, drawn once per icon number.
bool WriteGroundPictures(const std::string &clientFolder, const std::vector<ItemRecordFields> &items,
                         const std::vector<ItemRecordFields> &ownIcons, std::string &error) {
  const std::span<const uint16_t> sampleIcons = SampleItemIconNumbers();
  std::map<uint16_t, std::string> icons;
  const auto iconPicture = [&](uint16_t icon) -> const std::string * {
    if (auto it = icons.find(icon); it != icons.end())
      return &it->second;
    std::string picture;
    if (std::find(sampleIcons.begin(), sampleIcons.end(), icon) != sampleIcons.end())
      picture = SampleItemIcon(icon);
    else if (auto own = std::find_if(ownIcons.begin(), ownIcons.end(),
                                     [icon](const ItemRecordFields &f) { return f.id == icon; });
             own != ownIcons.end())
      picture = ItemIconOf(*own);
    else
      return nullptr;
    return &icons.emplace(icon, std::move(picture)).first->second;
  };
  std::vector<test::MrgEntry> entries;
  std::set<uint16_t> written;
  for (const ItemRecordFields &f : items)
    if (written.insert(f.id).second)
      if (const std::string *picture = iconPicture(f.icon))
        entries.push_back({GroundPictureName(f.id), *picture});
  if (!WritePackage((fs::path(clientFolder) / "pic" / "add.mrg").string(), entries)) {
    error = "cannot write the ground pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
