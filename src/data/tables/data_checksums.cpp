#include "data/tables/data_checksums.h"

#include "base/le.h"
#include "platform/files.h"

namespace zu {

namespace {

std::string &ChecksumRoot() {
  static std::string root;
  return root;
}

} // namespace

const char *const kChecksumFiles[17] = {"pic\\EvtMrg2.Mrg", "pic\\NpcMrg2.Mrg",       "Dat\\NPc3.Dat",
                                        "Dat\\Item3.Dat",   "Dat\\Cmpnent.Dat",       "FightDat\\RandomTab.Dat",
                                        "rol\\beh.mrg",     "rol\\Lim.mrg",           "rol\\Rol.mrg",
                                        "rol\\Sce.mrg",     "rol\\Tlk.mrg",           "Dat\\NPc4.Dat",
                                        "Dat\\Item4.Dat",   "pic\\EvtMrg3.Mrg",       "pic\\NpcMrg3.Mrg",
                                        "Dat\\Effect.dat",  "Dat\\PlugIn_MoveMap.dat"};

void SetChecksumDataRoot(const std::string &root) { ChecksumRoot() = root; }

int32_t ChecksumBytes(std::string_view bytes, uint8_t mode) {
  // The sum wraps like a 32-bit register: a long file of one kind of byte
  // must not end the login with an overflow.
  uint32_t s = 0;
  if (mode > 2)
    return 0;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    uint32_t b = static_cast<uint8_t>(bytes[k]);
    uint32_t i = static_cast<uint32_t>(k % 8000) + 1; // numbered from 1 in each block
    switch (mode) {
    case 0:
      s += b & 0x0F;
      break;
    case 1:
      if (i % 2 == 1)
        s -= (b * 2) & 0xFF;
      else
        s += b;
      break;
    case 2:
      if (i % 3 == 0)
        s += b & 0x0F;
      else if (i % 3 == 1)
        s -= b & 0x0F;
      else
        s += (b * 2) & 0x0F;
      break;
    }
  }
  auto v = static_cast<int32_t>(s);
  return v < 0 ? static_cast<int32_t>(0u - s) : v;
}

int32_t FileChecksum(const std::string &path, uint8_t mode) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes))
    return 0; // a missing file counts as an empty one
  return ChecksumBytes(bytes, mode);
}

std::string DataFileChecksums(uint8_t mode) {
  std::string out;
  for (const char *f : kChecksumFiles)
    PutI32LE(out, FileChecksum(ChecksumRoot() + f, mode));
  return out;
}

} // namespace zu
