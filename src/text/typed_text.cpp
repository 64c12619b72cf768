#include "text/typed_text.h"

#include "text/charset.h"
#include "text/textmode.h"

namespace zu {

TextCode ServerTextCode(TypedTextForm form) {
  return form == TypedTextForm::Big5WhenSimplified && IsSimplifiedText(false) ? TextCode::Big5 : TextCode::Gbk;
}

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

} // namespace zu
