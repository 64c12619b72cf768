#include "text/typed_text.h"

#include <cstdint>

#include "text/charset.h"
#include "text/tgbbig5convert.h"

namespace zu {

TextCode ServerTextCode(TypedTextForm form) { return form == TypedTextForm::Big5 ? TextCode::Big5 : TextCode::Gbk; }

std::string TypedTextToServer(std::string_view typed, TypedTextForm form) {
  return ServerTextCode(form) == TextCode::Big5 ? Big5FormOf(typed, TextCode::Gbk) : std::string(typed);
}

std::string ServerTextToShown(std::string_view fromServer, TypedTextForm form) {
  return GbkFormOf(fromServer, ServerTextCode(form));
}

std::string Big5FormOf(std::string_view text, TextCode code) {
  return code == TextCode::Big5 ? std::string(text) : GbToBig5Text(text, true);
}

std::string GbkFormOf(std::string_view text, TextCode code) {
  return code == TextCode::Gbk ? std::string(text) : Big5ToGbText(text);
}

namespace {

// A lead byte 0x81..0xFE and a trail byte 0x40..0xFE other than 0x7F.
bool IsGbkChar(std::string_view pair) {
  if (pair.size() != 2)
    return false;
  const auto lead = static_cast<uint8_t>(pair[0]), trail = static_cast<uint8_t>(pair[1]);
  return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

} // namespace

std::string EditorFormOfTypedChar(std::string_view typed) {
  if (!IsGbkChar(typed) || IsGbPair(typed))
    return std::string(typed);
  // The full converter knows the character's Big5 code (its traditional
  // form), the table the GB2312 character of that code.
  const std::string big5 = TGBBIG5Convert::GbToBig5(typed);
  if (big5.size() != 2 || !IsBig5Pair(big5))
    return {};
  const std::string gb = Big5ToGbText(big5);
  return IsGbPair(gb) ? gb : std::string();
}

} // namespace zu
