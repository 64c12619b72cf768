// What the items and the HUD read of the martial-art tables, which the
// growth feature loads and keeps: an art's name, class and attribute
// record, and the moves of the arts the player created. The feature
// installs the hooks at start-up (install_hud_item_tables.cpp); while they
// are missing the answers are those of tables not loaded yet.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zu {

struct ArtLookupHooks {
  std::function<bool()> loaded; // the tables exist
  std::function<std::string(int32_t artId)> name;
  std::function<uint8_t(int32_t artId)> artClass;
  // The art's attribute record, -1 for none.
  std::function<int32_t(int32_t artId)> attrIndex;
  // The base-art categories of an attribute record; none beyond the table.
  std::function<std::optional<std::array<uint8_t, 3>>(int32_t index)> attrCategories;
  // The four light moves of a created art (only the first of the table's
  // capacity are looked at); none for an art not found.
  std::function<std::optional<std::array<uint8_t, 4>>(int32_t artId)> createdArtMoves;
};

ArtLookupHooks &ArtLookup();

bool ArtTablesLoaded();
// The art's name, or the fallback while the tables are missing.
std::string ArtNameOr(int32_t artId, const std::string &fallback);
// 0 and -1 while the tables are missing.
uint8_t ArtClassOf(int32_t artId);
int32_t ArtAttrIndexOf(int32_t artId);
std::optional<std::array<uint8_t, 3>> ArtAttrCategories(int32_t index);
std::optional<std::array<uint8_t, 4>> CreatedArtMoves(int32_t artId);

} // namespace zu
