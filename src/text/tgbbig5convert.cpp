#include "text/tgbbig5convert.h"

#include "platform/codepage.h"
#include "text/charset.h"

namespace zu {

namespace {

// The system calls read their text as zero-terminated: a 0 byte (an item
// link, say) ends it.
std::string_view UpToZero(std::string_view text) {
  std::size_t end = text.find('\0');
  return end == std::string_view::npos ? text : text.substr(0, end);
}

// One character of GBK text to Big5, or "" when Big5 lacks it.
std::string OneToBig5(std::string_view gbk) {
  bool lost = false;
  std::string big5 = WideToMultiByte(CP_BIG5, MultiByteToWide(CP_GBK, gbk), '?', &lost);
  return lost ? std::string() : big5;
}

// The Big5 code the table gives a GB2312 character, or "" when it gives
// none that Big5 itself holds (blanks, or a code of the Hong Kong supplement).
std::string TableBig5(std::string_view gbk) {
  if (gbk.size() != 2 || !IsGbPair(gbk))
    return {};
  uint16_t code = GbToBig5Code(static_cast<uint8_t>(gbk[0]), static_cast<uint8_t>(gbk[1]));
  if (code == kNoCounterpart || (code >> 8) < 0xA1)
    return {};
  std::string pair = CodeToPair(code);
  return OneToBig5(ConvertCodePage(pair, CP_BIG5, CP_GBK)).empty() ? std::string() : pair;
}

// A character whose traditional form Big5 lacks (为 -> 爲, where Big5 holds
// 為): the form the table gives the character, or the one it gives its
// simplified form (爲 typed as such), else the character itself, else the
// plain conversion of the traditional form (the system's default character).
std::string FallBackToBig5(std::string_view gbk, std::string_view form) {
  std::string big5 = TableBig5(gbk);
  if (big5.empty())
    big5 = TableBig5(MapChineseForm(gbk, ChineseForm::Simplified));
  if (big5.empty())
    big5 = OneToBig5(gbk);
  return big5.empty() ? ConvertCodePage(form, CP_GBK, CP_BIG5) : big5;
}

std::size_t CharLength(std::string_view gbk, std::size_t i) {
  return static_cast<unsigned char>(gbk[i]) >= 0x81 && i + 1 < gbk.size() ? 2 : 1;
}

std::size_t CharCount(std::string_view gbk) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < gbk.size(); i += CharLength(gbk, i))
    ++n;
  return n;
}

} // namespace

std::string TGBBIG5Convert::Big5ToGb(std::string_view text) {
  std::string gbk = ConvertCodePage(UpToZero(text), CP_BIG5, CP_GBK);
  return MapChineseForm(gbk, ChineseForm::Simplified);
}

std::string TGBBIG5Convert::GbToBig5(std::string_view text) {
  std::string_view source = UpToZero(text);
  std::string traditional = MapChineseForm(source, ChineseForm::Traditional);
  bool lost = false;
  std::string big5 = WideToMultiByte(CP_BIG5, MultiByteToWide(CP_GBK, traditional), '?', &lost);
  if (!lost)
    return big5;
  // Some traditional forms are variants that GBK holds and Big5 does not
  // (爲, 衆, 羣): those characters fall back one by one. The mapping keeps
  // the number of characters, so the two texts walk side by side; should it
  // ever not, each character is mapped alone.
  std::string out;
  std::size_t i = 0;
  std::size_t j = 0;
  bool aligned = CharCount(source) == CharCount(traditional);
  while (i < source.size()) {
    std::string_view one = source.substr(i, CharLength(source, i));
    std::string form;
    if (aligned) {
      form = traditional.substr(j, CharLength(traditional, j));
      j += form.size();
    } else {
      form = MapChineseForm(one, ChineseForm::Traditional);
    }
    std::string converted = OneToBig5(form);
    out += converted.empty() ? FallBackToBig5(one, form) : converted;
    i += one.size();
  }
  return out;
}

} // namespace zu
