// Arbitrary bytes as a package: opening either fails with the client's error
// or yields a reader whose every name, size, seek and read stays inside the
// entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/errors.h"
#include "res/zu_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::unique_ptr<zu::Tzu_MrgFile> f;
  try {
    f = zu::Tzu_MrgFile::FromBytes(std::string(reinterpret_cast<const char *>(data), size));
  } catch (const zu::Exception &) {
    return 0;
  }
  std::vector<uint8_t> buf(64);
  for (int32_t i = -1; i <= f->Count && i < 200; ++i) {
    const std::string name = f->NameOf(i);
    const int32_t found = f->IndexOf(name);
    if (!name.empty() && found != i)
      __builtin_trap();
    const int32_t entrySize = f->GetSize(i);
    const std::vector<uint8_t> whole = f->ReadEntry(i);
    if (entrySize >= 0 && whole.size() != static_cast<size_t>(entrySize))
      __builtin_trap();
    f->Seek(i, 3);
    const int32_t n = f->Read(i, buf.data(), 64);
    if (n < 0 || n > 64 || (entrySize >= 0 && n > entrySize))
      __builtin_trap();
    (void)f->ReadAt(i, buf.data(), 64, -5);
    (void)f->GetPosition(i);
  }
  return 0;
}
