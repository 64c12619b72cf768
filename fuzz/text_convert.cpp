// Every text conversion on arbitrary bytes: the GB/Big5 tables, the code
// pages with the simplified/traditional mapping, and the glyph walk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "own_data_folder.h"
#include "platform/codepage.h"
#include "text/charset.h"
#include "text/tgbbig5convert.h"
#include "text/zu_tpu_chin.h"

using namespace zu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The client converts lines and names, never pages: longer inputs only
  // repeat what shorter ones reach, at a far higher cost.
  if (size > 160)
    return 0;
  std::string_view text(reinterpret_cast<const char *>(data), size);
  std::string big5 = GbToBig5Text(text, true);
  if (big5.size() != text.size() && text.find('\0') == std::string_view::npos)
    __builtin_trap(); // a converted text keeps its length
  Big5ToGbText(text);
  TGBBIG5Convert::GbToBig5(text);
  TGBBIG5Convert::Big5ToGb(text);
  GbkToUtf8(text);
  Utf8ToGbk(text);
  MapChineseForm(text, ChineseForm::Traditional);
  for (std::size_t i = 0; i + 1 < size; ++i)
    Tzu_Chinese::GlyphIndex(data[i], data[i + 1]);
  if (size >= 2)
    HexToInt(std::string_view(text.data(), std::min<std::size_t>(size, 7)));
  return 0;
}
