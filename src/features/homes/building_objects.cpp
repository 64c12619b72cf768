/*
 * Turns the picture table and the kind catalogue into lookups and writes the same formats back.
 * The two loaders work on local data and replace the members only at the end, so a refused file
 * leaves the earlier contents in place. Catalogue entries stay in their stored form: LoadCatalogue
 * only works out where each one starts, and ReadKindEntry decodes one at each call. The Encode
 * functions mirror the readers field by field, so a change of layout has to be made on both sides.
 */
#include "features/homes/building_objects.h"

#include "base/error_log.h"
#include "base/le.h"
#include "platform/files.h"
#include "res/zu_file.h"

namespace zu {

namespace {

bool IsLiftedHomePicture(uint16_t id) {
  return id == 113 || id == 114 || id == 201 || id == 207 || id == 212 || id == 213 || id == 219;
}

} // namespace

bool TPkbTables::LoadFiles(const TPkbFile &table, const TPkbFile &catalogue, bool home) {
  std::string bytes, error;
  // Captures error by reference to see the text a loader leaves there; an error still empty means
  // the file itself could not be read.
  const auto refused = [&error](const TPkbFile &file) {
    LogError(std::string(file.name) + " refused: " + (error.empty() ? std::string("unreadable") : error));
    return false;
  };
  if (!ReadWholeFile(DataRoot + table.path, bytes) || !LoadObjectTable(bytes, home, error))
    return refused(table);
  // The whole records before it still hold; the part of one after them is
  // the trace of a file cut short, which would otherwise go unseen.
  if (const std::size_t tail = bytes.size() % kRecordBytes; tail != 0)
    LogError(std::string(table.name) + ": its last " + std::to_string(tail) +
             " bytes are no whole record and are left out");
  // This read reuses bytes, so the tail check on the picture table has to come before it. If the
  // catalogue is refused, the new picture table stays loaded.
  if (!ReadWholeFile(DataRoot + catalogue.path, bytes) || !LoadCatalogue(bytes, error))
    return refused(catalogue);
  return true;
}

bool TPkbTables::LoadObjectTable(const std::string &bytes, bool home, std::string &error) {
  // The division drops a partial record: 1000 bytes give 111 records, and the last byte is
  // ignored.
  const std::size_t count = bytes.size() / kRecordBytes;
  if (count > static_cast<std::size_t>(kMaxRecords)) {
    error = "more than 2001 picture records";
    return false;
  }
  // Records of nothing but zeros name no picture and say nothing of any:
  // the table of a zeroed file, which would leave every piece unanchored.
  if (count > 0 && bytes.find_first_not_of('\0') == std::string::npos) {
    error = "its " + std::to_string(count) + " records hold nothing but zeros";
    return false;
  }
  // All 2001 records exist whatever the count, so record 0 is there even for an empty table and
  // ObjectOf can fall back on it.
  std::vector<TPkbObjectRec> records(kMaxRecords);
  // One slot for each possible 16-bit id lets ObjectOf index without a range check.
  auto index = std::make_unique<std::array<uint16_t, 65536>>();
  index->fill(0);
  ByteReader r(bytes);
  for (std::size_t i = 0; i < count; ++i) {
    TPkbObjectRec &rec = records[i];
    rec.PictureId = r.u16();
    rec.AnchorMode = r.u8();
    rec.FrameCount = r.u8();
    rec.DepthLift = r.u8();
    rec.Reserved = r.u32();
    // A later record of the same picture wins.
    (*index)[rec.PictureId] = static_cast<uint16_t>(i);
    if (home && IsLiftedHomePicture(rec.PictureId)) {
      // 239 + 16 is 255, the most a byte holds; 240 would wrap to 0.
      if (rec.DepthLift > 239) {
        error = "picture " + std::to_string(rec.PictureId) + " is lifted beyond a byte";
        return false;
      }
      rec.DepthLift = static_cast<uint8_t>(rec.DepthLift + 16);
    }
  }
  records_ = std::move(records);
  index_ = std::move(index);
  recordCount_ = static_cast<int32_t>(count);
  return true;
}

bool TPkbTables::LoadCatalogue(const std::string &bytes, std::string &error) {
  ByteReader r(bytes);
  const uint16_t n = r.u16();
  if (!r.ok()) {
    error = "catalogue without a count";
    return false;
  }
  if (n > kMaxKinds) {
    error = "more than 1000 kinds";
    return false;
  }
  // No kinds in a file longer than its count: a zeroed catalogue, which
  // would leave every piece without parts.
  if (n == 0 && bytes.size() > 2) {
    error = "no kinds in a file of " + std::to_string(bytes.size()) + " bytes";
    return false;
  }
  std::vector<uint32_t> offsets(static_cast<std::size_t>(n) + 1);
  // The entries follow the 2-byte count and one 4-byte size per kind. With two kinds of 33 and 44
  // bytes the offsets are 10, 43 and 87. The sum is 64 bits wide so that large sizes cannot wrap
  // past the check below.
  uint64_t at = 2 + 4ull * n;
  // Runs one step past the last kind, so the final offset marks the end of the last entry and
  // ReadKindEntry can always use kind + 1.
  for (uint32_t k = 0; k <= n; ++k) {
    if (at > bytes.size()) {
      error = "kind " + std::to_string(k) + " starts beyond the file";
      return false;
    }
    offsets[k] = static_cast<uint32_t>(at);
    if (k < n)
      at += r.u32();
  }
  if (!r.ok()) {
    error = "catalogue cut short in its sizes";
    return false;
  }
  catalogue_ = bytes;
  offsets_ = std::move(offsets);
  kindCount_ = n;
  return true;
}

bool TPkbTables::ReadKindEntry(int32_t kind, bool home, TPkbKindEntry &out) const {
  if (catalogue_.empty() || kind < 0 || kind >= kindCount_)
    return false;
  const uint32_t start = offsets_[static_cast<std::size_t>(kind)];
  const uint32_t end = offsets_[static_cast<std::size_t>(kind) + 1];
  // The reader sees this entry's bytes alone, so a wrong part count cannot run on into the next
  // kind.
  ByteReader r(std::string_view(catalogue_).substr(start, end - start));
  TPkbKindEntry e;
  e.PlacementFlag = static_cast<uint8_t>(r.u8() ^ kPkbMasks.Flag);
  e.Name = r.fixedText(20);
  e.ValueA = r.u32() ^ kPkbMasks.ValueA;
  e.ValueB = r.u32() ^ kPkbMasks.ValueB;
  e.FootX = static_cast<uint8_t>(r.u8() ^ kPkbMasks.FootX);
  e.FootY = static_cast<uint8_t>(r.u8() ^ kPkbMasks.FootY);
  e.Reserved = r.u8();
  const uint8_t parts = r.u8();
  // The part count is checked before the resize and the loop that rely on it.
  if (!r.ok() || parts > kMaxParts)
    return false;
  e.Parts.resize(parts);
  for (TPkbKindPart &p : e.Parts) {
    p.PictureId = r.u16();
    p.OffsetX = r.i32();
    p.OffsetY = r.i32();
    p.Reserved = r.u8();
    // The second test must be an else: two separate ifs would turn 443 into 444 and straight back.
    if (home && p.PictureId == 443)
      p.PictureId = 444;
    else if (home && p.PictureId == 444)
      p.PictureId = 443;
  }
  if (!r.ok())
    return false;
  out = std::move(e);
  return true;
}

// The reference points into records_, so it must not be kept across a successful LoadObjectTable,
// which replaces the vector.
const TPkbObjectRec &TPkbTables::ObjectOf(uint16_t pictureId) const { return records_[(*index_)[pictureId]]; }

// XOR with the same mask both hides and restores a field, but ReadKindEntry undoes only kPkbMasks.
// The name is cut or padded to 20 bytes to keep later fields in place. The part count is stored in
// one byte without a check, and an entry read with home set is written with its pictures still
// swapped.
std::string EncodePkbKindEntry(const TPkbKindEntry &e, const TPkbMasks &m) {
  std::string s;
  PutU8(s, static_cast<uint8_t>(e.PlacementFlag ^ m.Flag));
  std::string name = e.Name.substr(0, 20);
  name.resize(20, '\0');
  s += name;
  PutU32LE(s, e.ValueA ^ m.ValueA);
  PutU32LE(s, e.ValueB ^ m.ValueB);
  PutU8(s, static_cast<uint8_t>(e.FootX ^ m.FootX));
  PutU8(s, static_cast<uint8_t>(e.FootY ^ m.FootY));
  PutU8(s, e.Reserved);
  PutU8(s, static_cast<uint8_t>(e.Parts.size()));
  for (const TPkbKindPart &p : e.Parts) {
    PutU16LE(s, p.PictureId);
    PutI32LE(s, p.OffsetX);
    PutI32LE(s, p.OffsetY);
    PutU8(s, p.Reserved);
  }
  return s;
}

// All sizes go before the first entry, hence the two loops. The count is not checked here;
// LoadCatalogue refuses more than 1000.
std::string EncodePkbCatalogue(const std::vector<std::string> &entries) {
  std::string s;
  PutU16LE(s, static_cast<uint16_t>(entries.size()));
  for (const std::string &e : entries)
    PutU32LE(s, static_cast<uint32_t>(e.size()));
  for (const std::string &e : entries)
    s += e;
  return s;
}

// DepthLift is written as it stands, so a record taken from a table loaded with home set carries
// its lift along.
std::string EncodePkbObjectRec(const TPkbObjectRec &rec) {
  std::string s;
  PutU16LE(s, rec.PictureId);
  PutU8(s, rec.AnchorMode);
  PutU8(s, rec.FrameCount);
  PutU8(s, rec.DepthLift);
  PutU32LE(s, rec.Reserved);
  return s;
}

} // namespace zu
