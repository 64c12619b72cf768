/*
 * Keeps ninety named layouts of 1500 objects each in two flat arrays and moves them to and from
 * one file of fixed size. Load sets the defaults, reads the whole file and hands it to Parse; Save
 * writes what Serialize builds. Parse and Serialize must agree on the layout byte for byte: first
 * all names, then all objects. Name and Object throw on a bad index, while SetName ignores it.
 */
#include "features/trade/tdul_altarpresets.h"

#include <algorithm>

#include "base/error_log.h"
#include "base/errors.h"
#include "base/le.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "text/charset.h"

namespace zu {

namespace {

std::string AltarPresetsPath() { return DataRoot + "prlfile\\Altar.dat"; }

// Slots of one altar lie side by side: altar 2, slot 3 is 2 * 10 + 3 = 23.
std::size_t AltarPresetIndex(int32_t altar, int32_t slot) {
  if (altar < 0 || altar >= TDul_AltarPresets::kAltars || slot < 0 || slot >= TDul_AltarPresets::kSlots)
    throw ERangeError("altar preset " + std::to_string(altar) + "/" + std::to_string(slot));
  return static_cast<std::size_t>(altar * TDul_AltarPresets::kSlots + slot);
}

} // namespace

void TDul_AltarPresets::SetDefaults() {
  // Names are kept in the file's Big5, as every saved one is, so that an
  // empty slot reads as clearing the layout wherever the name is shown.
  names_.fill(GbToBig5Text("清除总坛布置", true));
  std::fill(objects_.begin(), objects_.end(), TPresetObject{});
}

int32_t TDul_AltarPresets::AltarOfScene(int32_t scene) {
  return scene >= 9606 && scene < 9606 + kAltars ? scene - 9606 : -1;
}

bool TDul_AltarPresets::Parse(const std::string &bytes, std::string &error) {
  // The names take 90 * 33 = 2970 bytes and the objects 90 * 1500 * 6 = 810000, so only 812970
  // bytes pass. The reads below rely on this and do no bounds checks of their own.
  if (bytes.size() != kFileBytes) {
    error = "size " + std::to_string(bytes.size());
    return false;
  }
  std::array<std::string, kAltars * kSlots> names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::size_t at = i * (kNameBytes + 1);
    const std::size_t len = static_cast<uint8_t>(bytes[at]);
    if (len > static_cast<std::size_t>(kNameBytes)) {
      error = "name " + std::to_string(i) + " of " + std::to_string(len) + " bytes";
      return false;
    }
    names[i] = bytes.substr(at + 1, len);
  }
  std::vector<TPresetObject> objects(objects_.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Object 1500, the first of slot 1, starts at 2970 + 9000 = 11970.
    const char *p = bytes.data() + kNamesBytes + 6 * i;
    TPresetObject o{static_cast<int16_t>(GetU16LE(p)), static_cast<int16_t>(GetU16LE(p + 2)),
                    static_cast<int16_t>(GetU16LE(p + 4))};
    // The cell is checked only for a real object; an empty one may carry any x and y.
    if (o.Kind < 0 || o.Kind > 162 || (o.Kind != 0 && (o.X < 0 || o.X >= 300 || o.Y < 0 || o.Y >= 300))) {
      error = "object " + std::to_string(i) + " of kind " + std::to_string(o.Kind);
      return false;
    }
    objects[i] = o;
  }
  // Both arrays are replaced only after every name and object has passed, so a refused file leaves
  // the presets as they were.
  names_ = std::move(names);
  objects_ = std::move(objects);
  return true;
}

std::string TDul_AltarPresets::Serialize() const {
  std::string s;
  s.reserve(kFileBytes);
  for (const std::string &name : names_) {
    PutU8(s, static_cast<uint8_t>(name.size()));
    s += name;
    // Padding keeps each name at 33 bytes with its length. The subtraction is unsigned and needs
    // names of at most 32 bytes, a limit that SetName and Parse enforce.
    s.append(static_cast<std::size_t>(kNameBytes) - name.size(), '\0');
  }
  for (const TPresetObject &o : objects_) {
    PutU16LE(s, static_cast<uint16_t>(o.Kind));
    PutU16LE(s, static_cast<uint16_t>(o.X));
    PutU16LE(s, static_cast<uint16_t>(o.Y));
  }
  return s;
}

bool TDul_AltarPresets::Load() {
  SetDefaults();
  std::string bytes;
  if (!FileExists(AltarPresetsPath()))
    return true;
  std::string error;
  if (!ReadWholeFile(AltarPresetsPath(), bytes) || !Parse(bytes, error)) {
    // `error` is still empty when the read itself failed, because Parse did not run then.
    LogError("Altar.dat refused: " + (error.empty() ? std::string("unreadable") : error));
    SetDefaults();
    return false;
  }
  return true;
}

bool TDul_AltarPresets::Save() const {
  ForceDirectories(DataRoot + "prlfile");
  if (WriteWholeFile(AltarPresetsPath(), Serialize()))
    return true;
  LogError("Altar.dat cannot be written");
  return false;
}

void TDul_AltarPresets::SetName(int32_t altar, int32_t slot, const std::string &name) {
  if (altar < 0 || altar >= kAltars || slot < 0 || slot >= kSlots)
    return;
  names_[AltarPresetIndex(altar, slot)] = name.substr(0, kNameBytes);
}

const std::string &TDul_AltarPresets::Name(int32_t altar, int32_t slot) const {
  return names_[AltarPresetIndex(altar, slot)];
}

TDul_AltarPresets::TPresetObject &TDul_AltarPresets::Object(int32_t altar, int32_t slot, int32_t index) {
  if (index < 0 || index >= kObjects)
    throw ERangeError("altar preset object " + std::to_string(index));
  // Altar 1, slot 2, object 5 is (10 + 2) * 1500 + 5 = 18005.
  return objects_[AltarPresetIndex(altar, slot) * kObjects + static_cast<std::size_t>(index)];
}

const TDul_AltarPresets::TPresetObject &TDul_AltarPresets::Object(int32_t altar, int32_t slot, int32_t index) const {
  // The cast is sound because the other overload only computes an index and changes nothing.
  return const_cast<TDul_AltarPresets *>(this)->Object(altar, slot, index);
}

} // namespace zu
