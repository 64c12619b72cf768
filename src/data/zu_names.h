// Small rules for names shown on the screen: the placeholder that stands in
// for a character the font cannot show, and the cut of a server's name put
// in front of a player's across servers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zu {

// The two placeholder bytes for an undisplayable double-byte pair (a lead
// byte 0 gives the placeholder of a single byte in the second place).
std::string PlaceholderPair(uint8_t lead, uint8_t trail);
// The first 6 bytes of a name, 5 with the edition's short names.
std::string TruncateName(std::string_view text, bool shortNames);

} // namespace zu
