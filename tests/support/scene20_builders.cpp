/*
 * Serialises scene descriptions and overlay records into binary records, field by field in a fixed
 * order. Both builders use PutShort for text, which gives each text field a constant width. Counts
 * come before the data they describe, and cell masks and area cells follow with lengths derived
 * from their dimensions.
 */
#include "support/scene20_builders.h"

#include <algorithm>

#include "base/le.h"

namespace zu::test {

namespace {

// Writes a length byte, the text cut to the capacity, and zeros up to it, so the field takes
// capacity + 1 bytes: 51 for a capacity of 50. The capacity must not exceed 255.
void PutShort(std::string &out, const std::string &s, size_t capacity) {
  const size_t n = std::min(s.size(), capacity);
  out += static_cast<char>(n);
  out += s.substr(0, n);
  out.append(capacity - n, '\0');
}

} // namespace

std::string BuildSceneRecord(const SceneRecordSpec &spec) {
  std::string out;
  PutShort(out, spec.ground, 50);
  PutU16LE(out, spec.width);
  PutU16LE(out, spec.height);
  PutU16LE(out, spec.rows);
  PutU16LE(out, spec.cols);
  // There is one byte more than the full eights, even when the columns divide evenly: 10 columns
  // take 2 bytes, 16 take 3.
  const size_t rowBytes = spec.cols / 8 + 1;
  std::string bits(static_cast<size_t>(spec.rows) * rowBytes, '\0');
  // Cells outside the grid are skipped and repeated cells do no harm. The lowest bit is the
  // leftmost column: with 16 columns, cell (1, 10) sets bit 2 of byte 1 * 3 + 1 = 4.
  for (const auto &[r, c] : spec.blocked)
    if (r >= 0 && r < spec.rows && c >= 0 && c < spec.cols)
      bits[static_cast<size_t>(r) * rowBytes + static_cast<size_t>(c / 8)] |= static_cast<char>(1 << (c % 8));
  out += bits;
  // All four counts precede the first element, as the elements then follow with no mark between
  // groups.
  for (const auto &g : spec.groups)
    PutU16LE(out, static_cast<uint16_t>(g.size()));
  for (const auto &g : spec.groups)
    for (const SceneElementSpec &e : g) {
      PutU16LE(out, e.interval);
      PutShort(out, e.picture, 50);
      PutU16LE(out, e.width);
      PutU16LE(out, e.frameHeight);
      PutU16LE(out, e.x);
      PutU16LE(out, e.y);
      PutU16LE(out, 0);
      PutU16LE(out, static_cast<uint16_t>(e.depthRow));
      out += static_cast<char>(e.kind);
      out += static_cast<char>(e.frameCount);
      out += static_cast<char>(e.maskCols);
      out += static_cast<char>(e.maskRows);
      // Every mask cell is set to 1. An element takes 69 bytes plus its mask, so 70 with a mask of
      // one cell.
      out.append(static_cast<size_t>(e.maskCols) * e.maskRows, '\x01');
    }
  out += '\0';
  // The count is a single byte, so at most 255 areas fit.
  out += static_cast<char>(spec.areas.size());
  for (const SceneAreaSpec &a : spec.areas) {
    PutU16LE(out, static_cast<uint16_t>(a.x1));
    PutU16LE(out, static_cast<uint16_t>(a.y1));
    PutU16LE(out, static_cast<uint16_t>(a.x2));
    PutU16LE(out, static_cast<uint16_t>(a.y2));
    out += static_cast<char>(a.side);
    // Four bytes for each of the side * side cells: side 3 gives 36 bytes.
    out.append(static_cast<size_t>(a.side) * a.side * 4, static_cast<char>(a.fill));
  }
  return out;
}

std::string BuildOverlayFile(const std::vector<OverlaySpec> &records) {
  std::string out;
  PutI32LE(out, static_cast<int32_t>(records.size()));
  for (const OverlaySpec &r : records) {
    // Each record comes to 283 bytes because its texts are padded; two records make a file of 4 +
    // 566 = 570 bytes.
    std::string rec;
    PutI32LE(rec, r.id);
    rec += static_cast<char>(r.enabled);
    PutShort(rec, r.package, 50);
    PutShort(rec, r.picture, 50);
    rec += static_cast<char>(r.kind);
    rec.append(6, '\0');
    PutU16LE(rec, r.firstFrame);
    PutU16LE(rec, r.frameTime);
    rec += static_cast<char>(r.sizeSource);
    PutI32LE(rec, r.frameWidth);
    PutI32LE(rec, r.frameHeight);
    rec += static_cast<char>(r.anchor);
    PutI32LE(rec, r.anchorX);
    PutI32LE(rec, r.anchorY);
    rec += static_cast<char>(r.battleAnchor);
    PutI32LE(rec, r.battleX);
    PutI32LE(rec, r.battleY);
    rec += static_cast<char>(r.mapAnchor);
    PutI32LE(rec, r.mapX);
    PutI32LE(rec, r.mapY);
    PutShort(rec, r.name, 128);
    out += rec;
  }
  return out;
}

} // namespace zu::test
