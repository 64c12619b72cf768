#include "text/tgbbig5convert.h"

#include "platform/codepage.h"

namespace zu {

namespace {

// The system calls read their text as zero-terminated: a 0 byte (an item
// link, say) ends it.
std::string_view UpToZero(std::string_view text) {
  std::size_t end = text.find('\0');
  return end == std::string_view::npos ? text : text.substr(0, end);
}

} // namespace

std::string TGBBIG5Convert::Big5ToGb(std::string_view text) {
  std::string gbk = ConvertCodePage(UpToZero(text), CP_BIG5, CP_GBK);
  return MapChineseForm(gbk, ChineseForm::Simplified);
}

std::string TGBBIG5Convert::GbToBig5(std::string_view text) {
  std::string traditional = MapChineseForm(UpToZero(text), ChineseForm::Traditional);
  return ConvertCodePage(traditional, CP_GBK, CP_BIG5);
}

} // namespace zu
