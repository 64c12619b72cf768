// The building-object files shared by the home furniture layer and the
// headquarters layer: the object picture table (9-byte records: how each
// picture is anchored, animated and depth-sorted) and the kind catalogue
// (per kind its placement flag, footprint and the pictures it is made of).
// Both files come from the data folder; everything in them is checked
// before it is kept, and a file that breaks a limit is refused whole.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zu {

struct TPkbObjectRec {
  uint16_t PictureId = 0;
  uint8_t AnchorMode = 0;
  uint8_t FrameCount = 0;
  uint8_t DepthLift = 0;
  uint32_t Reserved = 0;
};

struct TPkbKindPart {
  uint16_t PictureId = 0;
  int32_t OffsetX = 0, OffsetY = 0;
  uint8_t Reserved = 0;
};

struct TPkbKindEntry {
  uint8_t PlacementFlag = 0;
  std::string Name; // up to 20 bytes, cut at the first zero
  uint32_t ValueA = 0, ValueB = 0;
  uint8_t FootX = 0, FootY = 0;
  uint8_t Reserved = 0;
  std::vector<TPkbKindPart> Parts; // at most kMaxParts
};

// The XOR masks of the catalogue's five masked fields. The data files are
// written with these values by the sample-data generator and read with them
// here; a data set made with other masks changes only this setting.
struct TPkbMasks {
  uint8_t Flag = 0x5A;
  uint32_t ValueA = 0x3C1F6B27u;
  uint32_t ValueB = 0x71D24E93u;
  uint8_t FootX = 0xA6;
  uint8_t FootY = 0x3D;
};
inline constexpr TPkbMasks kPkbMasks{};

// A file of a layer: its path below the data folder and the name a refusal
// is logged under.
struct TPkbFile {
  const char *path;
  const char *name;
};

class TPkbTables {
public:
  static constexpr int32_t kMaxRecords = 2001;
  static constexpr int32_t kMaxKinds = 1000;
  static constexpr int32_t kMaxParts = 51;
  static constexpr int32_t kRecordBytes = 9;
  static constexpr int32_t kEntryHead = 33;
  static constexpr int32_t kPartBytes = 11;

  // The picture table from the file's bytes. False (and nothing kept) for a
  // file of more than 2001 records, of records that are all zeros or with a
  // lifted id whose lift would leave a byte; `home` applies the home layer's lift of 16 for its seven lifted
  // pictures.
  bool LoadObjectTable(const std::string &bytes, bool home, std::string &error);
  // The catalogue from the file's bytes: its entry offsets are checked to lie
  // inside the file. False (and no catalogue) for more than 1000 entries or
  // offsets outside the file.
  bool LoadCatalogue(const std::string &bytes, std::string &error);
  // The picture table and then the catalogue from their files; a file that
  // cannot be read or breaks its limits is refused with a log line, and
  // nothing after it is read; a table's bytes after its last whole record
  // are left out with a log line. False when a file was refused.
  bool LoadFiles(const TPkbFile &table, const TPkbFile &catalogue, bool home);
  // Reads kind's entry with the masks removed; `home` swaps the pictures 443
  // and 444. False for a kind above the catalogue's count or an entry that
  // does not fit (more than 51 parts, cut short); `out` is then untouched.
  bool ReadKindEntry(int32_t kind, bool home, TPkbKindEntry &out) const;

  // The record of a picture id (record 0 for an id the table lacks).
  const TPkbObjectRec &ObjectOf(uint16_t pictureId) const;
  int32_t RecordCount() const { return recordCount_; }
  int32_t KindCount() const { return catalogue_.empty() ? 0 : kindCount_; }
  bool HasCatalogue() const { return !catalogue_.empty(); }

private:
  std::vector<TPkbObjectRec> records_ = std::vector<TPkbObjectRec>(kMaxRecords);
  std::unique_ptr<std::array<uint16_t, 65536>> index_ = std::make_unique<std::array<uint16_t, 65536>>();
  int32_t recordCount_ = 0;
  std::string catalogue_;
  int32_t kindCount_ = 0;
  std::vector<uint32_t> offsets_;
};

// Makes kind's catalogue entry a layer's current kind: its placement flag,
// footprint and parts. False, and all of them cleared, when the layer has
// no catalogue or the catalogue lacks the kind.
template <class Layer> bool TakeKindEntry(Layer &layer, uint16_t kind, bool home) {
  TPkbKindEntry e;
  if (!layer.PkbLoaded || !layer.Pkb.ReadKindEntry(kind, home, e)) {
    layer.PlacementFlag = layer.FootX = layer.FootY = 0;
    layer.Parts.clear();
    return false;
  }
  layer.PlacementFlag = e.PlacementFlag;
  layer.FootX = e.FootX;
  layer.FootY = e.FootY;
  layer.Parts = std::move(e.Parts);
  return true;
}

// The bytes of one catalogue entry as the data files store it (masks on),
// for the generator of the sample data and the tests.
std::string EncodePkbKindEntry(const TPkbKindEntry &entry, const TPkbMasks &masks = kPkbMasks);
// A whole catalogue from its entries, entry 0 first.
std::string EncodePkbCatalogue(const std::vector<std::string> &entries);
// One 9-byte picture record.
std::string EncodePkbObjectRec(const TPkbObjectRec &rec);

} // namespace zu
