/*
 * Turns a byte pair that cannot be shown into two ASCII characters and cuts names to a byte count.
 */
#include "data/zu_names.h"

namespace zu {

namespace {

constexpr const char kPlaceholderRow[] = "!#$%&()\\+<=>?/[]{";

} // namespace

std::string PlaceholderPair(uint8_t lead, uint8_t trail) {
  char first;
  if (lead < 160)
    first = '$';
  else if (lead <= 165)
    first = kPlaceholderRow[0];
  else if (lead <= 245)
    first = kPlaceholderRow[(lead - 166) / 5 + 1];
  else
    first = '}';
  // Trail 64 gives (64 - 16) / 15 + 1 = 4, '&'; 255 gives 16, the last character.
  char second = trail <= 15 ? kPlaceholderRow[0] : kPlaceholderRow[(trail - 16) / 15 + 1];
  return std::string{first, second};
}

std::string TruncateName(std::string_view text, bool shortNames) {
  std::size_t n = shortNames ? 5 : 6;
  return std::string(text.substr(0, n));
}

} // namespace zu
