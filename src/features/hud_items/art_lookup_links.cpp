// The growth feature's martial-art tables, as the items and the HUD read them.
#include <algorithm>

#include "data/tables/art_lookup.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/hud_items/hud_item_links.h"

namespace zu {

void RegisterArtLookup() {
  ArtLookupHooks &h = ArtLookup();
  h.loaded = [] { return QI_KFManager != nullptr; };
  h.name = [](int32_t artId) { return QI_KFManager->GetSkillName(artId); };
  h.artClass = [](int32_t artId) { return QI_KFManager->GetSkillClass(artId); };
  h.attrIndex = [](int32_t artId) { return QI_KFManager->FindSkillAttrIndex(artId); };
  h.attrCategories = [](int32_t index) -> std::optional<std::array<uint8_t, 3>> {
    if (index < 0 || static_cast<size_t>(index) >= QI_KFManager->Attrs.size())
      return std::nullopt;
    const auto &c = QI_KFManager->Attrs[static_cast<size_t>(index)].categories;
    return std::array<uint8_t, 3>{c[0], c[1], c[2]};
  };
  h.createdArtMoves = [](int32_t artId) -> std::optional<std::array<uint8_t, 4>> {
    // The scan stops at the table's capacity whatever count the server gave.
    const auto &arts = QI_KFManager->SelfCreatedArts;
    const size_t n = std::min<size_t>(arts.size(), TQI_KFManager::kSelfCreatedCapacity);
    for (size_t i = 0; i < n; ++i)
      if (arts[i].artId == artId)
        return arts[i].moves;
    return std::nullopt;
  };
}

} // namespace zu
