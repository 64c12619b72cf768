// The layout presets of the headquarters' altar scenes (9606..9614, nine
// altars of ten slots), kept across sessions in "prlfile\Altar.dat": the
// slots' names (a length byte and up to 32 bytes each) and their objects
// (1500 a slot: kind, cell x, cell y as signed 16-bit values; kind 0 empty).
// A file of another size, or with a longer name, a kind outside 0..162 or a
// cell outside the grid, is refused whole and the defaults stand.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zu {

class TDul_AltarPresets {
public:
  static constexpr int32_t kAltars = 9, kSlots = 10, kObjects = 1500, kNameBytes = 32;
  static constexpr std::size_t kNamesBytes = static_cast<std::size_t>(kAltars) * kSlots * (kNameBytes + 1);
  static constexpr std::size_t kFileBytes = kNamesBytes + static_cast<std::size_t>(kAltars) * kSlots * kObjects * 6;

  struct TPresetObject {
    int16_t Kind = 0, X = 0, Y = 0;
    bool operator==(const TPresetObject &) const = default;
  };

  TDul_AltarPresets() { SetDefaults(); }

  // Every name "清除总坛布置", every object empty.
  void SetDefaults();
  // The altar of a scene (9606 -> 0 .. 9614 -> 8), -1 for another scene.
  static int32_t AltarOfScene(int32_t scene);

  bool Parse(const std::string &bytes, std::string &error);
  std::string Serialize() const;
  // The file under the data root; a missing file gives the defaults, a bad
  // one is refused with a log line (the defaults stand). False when the file
  // exists but is refused.
  bool Load();
  // Rewrites the whole file; false (logged) when it cannot be written.
  bool Save() const;

  // A name is cut to 32 bytes; out-of-range altars or slots are ignored.
  void SetName(int32_t altar, int32_t slot, const std::string &name);
  const std::string &Name(int32_t altar, int32_t slot) const;
  TPresetObject &Object(int32_t altar, int32_t slot, int32_t index);
  const TPresetObject &Object(int32_t altar, int32_t slot, int32_t index) const;

private:
  std::array<std::string, kAltars * kSlots> names_;
  std::vector<TPresetObject> objects_ =
      std::vector<TPresetObject>(static_cast<std::size_t>(kAltars) * kSlots * kObjects);
};

} // namespace zu
