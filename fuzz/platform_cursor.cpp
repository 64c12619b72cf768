// Feeds arbitrary bytes to the cursor-file parser (.cur and .ani): it must
// refuse or accept without reading outside the data, and an accepted file
// must be consistent.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "own_data_folder.h"
#include "platform/cursor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zu::TCursorFile file;
  if (!zu::ParseCursorFile(std::string_view(reinterpret_cast<const char *>(data), size), file))
    return 0;
  if (file.frames.empty() || file.steps.empty())
    __builtin_trap();
  for (const zu::TCursorImage &img : file.frames) {
    if (img.width <= 0 || img.height <= 0 || img.pixels.size() != static_cast<size_t>(img.width) * img.height)
      __builtin_trap();
    if (img.hotX < 0 || img.hotX >= img.width || img.hotY < 0 || img.hotY >= img.height)
      __builtin_trap();
  }
  for (const auto &step : file.steps)
    if (step.frame >= file.frames.size())
      __builtin_trap();
  return 0;
}
