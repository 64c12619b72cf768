/*
 * Answers from one shared set of hooks, testing on each call that the tables are loaded and the
 * wanted hook is set, and otherwise giving a neutral answer.
 */
#include "data/tables/art_lookup.h"

namespace zu {

// Created on first use, so hooks can be installed whatever the order of start-up.
ArtLookupHooks &ArtLookup() {
  static ArtLookupHooks hooks;
  return hooks;
}

// Calling an empty std::function throws, hence the test before the call.
bool ArtTablesLoaded() { return ArtLookup().loaded && ArtLookup().loaded(); }

std::string ArtNameOr(int32_t artId, const std::string &fallback) {
  return ArtTablesLoaded() && ArtLookup().name ? ArtLookup().name(artId) : fallback;
}

uint8_t ArtClassOf(int32_t artId) {
  return ArtTablesLoaded() && ArtLookup().artClass ? ArtLookup().artClass(artId) : 0;
}

int32_t ArtAttrIndexOf(int32_t artId) {
  return ArtTablesLoaded() && ArtLookup().attrIndex ? ArtLookup().attrIndex(artId) : -1;
}

std::optional<std::array<uint8_t, 3>> ArtAttrCategories(int32_t index) {
  if (!ArtTablesLoaded() || !ArtLookup().attrCategories)
    return std::nullopt;
  return ArtLookup().attrCategories(index);
}

std::optional<std::array<uint8_t, 4>> CreatedArtMoves(int32_t artId) {
  if (!ArtTablesLoaded() || !ArtLookup().createdArtMoves)
    return std::nullopt;
  return ArtLookup().createdArtMoves(artId);
}

} // namespace zu
