#include "features/growth/tqi_kfmanager.h"

#include <cstring>

#include "base/le.h"
#include "shell/zu_datafile.h"

namespace zu {

std::unique_ptr<TQI_KFManager> QI_KFManager;

namespace {

constexpr std::size_t kAtrSize = 77;

float FloatAt(const char *p) {
  const uint32_t bits = GetU32LE(p);
  float f = 0;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

int32_t DigitCount(int32_t id) {
  int32_t n = 1;
  for (int64_t v = id < 0 ? -static_cast<int64_t>(id) : id; v >= 10; v /= 10)
    ++n;
  return n;
}

} // namespace

void TQI_KFManager::LoadAttrTable(const std::string &root) {
  Attrs.clear();
  if (const auto bytes = ReadDataFile(root, "dat\\KFAtr.dat"))
    ReadAttrTable(*bytes);
}

bool TQI_KFManager::ReadAttrTable(const std::string &bytes) {
  Attrs.clear();
  if (bytes.size() < 2)
    return false;
  const std::size_t count = GetU16LE(bytes.data());
  if (bytes.size() < 2 + count * kAtrSize)
    return false;
  Attrs.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char *r = bytes.data() + 2 + i * kAtrSize;
    TKFAtrRec &a = Attrs[i];
    a.artId = static_cast<int32_t>(GetU32LE(r));
    a.aiByte = static_cast<uint8_t>(r[4]);
    for (int k = 0; k < 3; ++k)
      a.categories[k] = static_cast<uint8_t>(r[7 + k]);
    a.powerA = FloatAt(r + 28);
    a.powerB = FloatAt(r + 32);
    a.powerC = FloatAt(r + 36);
    a.commandValue = static_cast<int16_t>(GetU16LE(r + 64));
    a.type = static_cast<uint8_t>(r[72]);
    a.klass = static_cast<uint8_t>(r[73]);
    a.group = static_cast<uint8_t>(r[76]);
  }
  return true;
}

int32_t TQI_KFManager::FindSkillAttrIndex(int32_t id) const {
  const int32_t digits = DigitCount(id);
  if (id < 0 || (digits != 4 && digits != 6))
    return -1;
  const int32_t key = id < 10000 ? id : id / 100;
  for (std::size_t i = 0; i < Attrs.size(); ++i)
    if (Attrs[i].artId == key)
      return static_cast<int32_t>(i);
  return -1;
}

} // namespace zu
