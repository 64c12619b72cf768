// Arbitrary bytes as a package: opening either fails with the client's error
// or yields a reader whose names, sizes and whole-entry reads stay inside the
// entry; a plain read may run on into the file after the entry, and past the
// file's end it raises the read error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/errors.h"
#include "own_data_folder.h"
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
    try {
      const int32_t n = f->Read(i, buf.data(), 64);
      if (n < 0 || n > 64)
        __builtin_trap();
    } catch (const zu::EInOutError &) {
    }
    try {
      (void)f->ReadAt(i, buf.data(), 64, -5);
    } catch (const zu::EInOutError &) {
    }
    (void)f->GetPosition(i);
  }
  return 0;
}
