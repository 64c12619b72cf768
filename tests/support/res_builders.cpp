/*
 * Turns test data into the byte layouts of packages, pictures, compressed blocks, JPEGs and
 * sounds, and writes them to disk. The builders return their bytes in a string and share no state,
 * so they can be called in any order. Length fields that stand before their data are computed
 * first, or the data goes into a string of its own that is appended once its size is known.
 * Packages go through WriteMrgPackage, which builds the bytes and passes them to WriteFileBytes.
 */
#include "support/res_builders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unordered_map>

#include <jpeglib.h>

#include "base/le.h"
#include "res/lzss.h"
#include "res/zu_file.h"

namespace zu::test {

// The result is two counts, a 13-byte record for each entry, the names ended by CR LF, then the
// data. Sizes and offsets are 32-bit signed, so the whole package must stay below 2 GiB.
std::string BuildMrgPackage(std::vector<MrgEntry> entries, SameBytes same) {
  // The sort is stable, so entries whose names compare equal keep the caller's order. Names,
  // records and data all follow this one order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const MrgEntry &a, const MrgEntry &b) { return MrgCompareNames(a.name, b.name) < 0; });
  std::string names;
  for (const MrgEntry &e : entries)
    names += e.name + "\r\n";
  const auto n = static_cast<int32_t>(entries.size());
  const auto l = static_cast<int32_t>(names.size());
  // Start of the data area: 8 bytes of counts, 13 per record and the name block. Entries "a" and
  // "b" give 8 + 26 + 6 = 40.
  const int32_t d = 8 + 13 * n + l;
  // Each entry's offset in the data area, -1 for one whose bytes an earlier
  // entry already stores.
  std::vector<int32_t> offsets(entries.size(), -1);
  // Marks the entries that bring their own bytes. The offsets can't tell this, as a shared entry
  // gets a valid offset too.
  std::vector<bool> stored(entries.size(), false);
  // The keys are views into the entries' strings, so the entries must not be moved or changed once
  // this map is filled.
  std::unordered_map<std::string_view, int32_t> firstOffset;
  int32_t offset = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string &data = entries[i].data;
    if (same == SameBytes::Shared) {
      // Inserts only when the bytes are new; otherwise it yields the offset of the first entry
      // that holds them. Only stored entries move the running offset on.
      const auto [at, fresh] = firstOffset.try_emplace(data, offset);
      if (!fresh) {
        offsets[i] = at->second;
        continue;
      }
    }
    offsets[i] = offset;
    stored[i] = true;
    offset += static_cast<int32_t>(data.size());
  }
  // Sized once: a package of the sample data holds tens of megabytes, and
  // growing the string by doubling copied it over and over.
  std::string out;
  out.reserve(static_cast<std::size_t>(d) + static_cast<std::size_t>(offset));
  PutI32LE(out, n);
  PutI32LE(out, l);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    PutI32LE(out, static_cast<int32_t>(entries[i].data.size()));
    PutI32LE(out, offsets[i]);
    // The same position counted from the start of the package instead of the data area: offset 10
    // with d = 40 gives 50.
    PutI32LE(out, d + offsets[i]);
    PutU8(out, 0);
  }
  out += names;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (stored[i])
      out += entries[i].data;
  return out;
}

bool WriteFileBytes(const std::string &path, const std::string &bytes) {
  std::error_code ec;
  const std::filesystem::path p(path);
  // The error code only keeps this from throwing; if the folder can't be made, the open below
  // fails and gives false.
  if (p.has_parent_path())
    std::filesystem::create_directories(p.parent_path(), ec);
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (!f)
    return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close comes first in the expression, so the file is closed after a short write too, and an
  // error that shows only when buffered bytes are flushed still counts as a failure.
  return std::fclose(f) == 0 && ok;
}

bool WriteMrgPackage(const std::string &path, std::vector<MrgEntry> entries, SameBytes same) {
  return WriteFileBytes(path, BuildMrgPackage(std::move(entries), same));
}

std::string BuildPicture16(int32_t width, int32_t height, const std::vector<uint16_t> &pixels) {
  std::string out;
  out.reserve(12 + 2 * pixels.size());
  PutI32LE(out, width);
  PutI32LE(out, height);
  // The byte size comes from the dimensions, not from the vector, so the caller must pass exactly
  // width * height pixels.
  PutI32LE(out, 2 * width * height);
  for (uint16_t p : pixels)
    PutU16LE(out, p);
  return out;
}

std::string BuildPlainPicture(int32_t width, int32_t height, const std::vector<uint16_t> &pixels) {
  std::string out;
  out.reserve(8 + 2 * pixels.size());
  PutI32LE(out, width);
  PutI32LE(out, height);
  for (uint16_t p : pixels)
    PutU16LE(out, p);
  return out;
}

// Rows are coded one by one, so no run crosses into the next row. The index vector must hold at
// least width * height bytes.
std::string BuildPicture8(int32_t width, int32_t height, int32_t frameWidth, int32_t frameHeight,
                          const std::vector<uint16_t> &palette, const std::vector<uint8_t> &indexes) {
  std::string packed;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t *row = indexes.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    int32_t x = 0;
    while (x < width) {
      int32_t run = 1;
      // A run stops at 255 because its length is one byte; 300 equal pixels become runs of 255 and
      // 45.
      while (x + run < width && run < 255 && row[x + run] == row[x])
        ++run;
      // A shorter run is still coded as one when it ends the row. For the row 5 5 5 5 1 2 the
      // output is 4 5, then 0 1 2.
      if (run >= 3 || x + run == width) {
        PutU8(packed, static_cast<uint8_t>(run));
        PutU8(packed, row[x]);
        x += run;
      } else {
        // Length 0 can't be a run, so it marks the raw rest of the row. Later runs in that row are
        // no longer looked for.
        PutU8(packed, 0);
        packed.append(reinterpret_cast<const char *>(row + x), static_cast<size_t>(width - x));
        x = width;
      }
    }
  }
  std::string out;
  PutI32LE(out, width);
  PutI32LE(out, height);
  PutI32LE(out, frameWidth);
  PutI32LE(out, frameHeight);
  PutI32LE(out, static_cast<int32_t>(2 * palette.size()));
  for (uint16_t c : palette)
    PutU16LE(out, c);
  PutI32LE(out, static_cast<int32_t>(packed.size()));
  return out + packed;
}

std::string LzssEncodeLiterals(const std::string &data, bool withHead) {
  std::string out;
  if (withHead) {
    PutU32LE(out, LZSS_MAGIC);
    PutI32LE(out, static_cast<int32_t>(data.size()));
  }
  for (size_t i = 0; i < data.size(); i += 8) {
    const size_t n = std::min<size_t>(8, data.size() - i);
    // A last group of fewer than eight bytes gets the full flag too, so the end has to be told
    // from the block's length. Ten bytes become 12: flag, eight, flag, two.
    PutU8(out, 0xFF);
    out += data.substr(i, n);
  }
  return out;
}

std::string BuildJpeg(int32_t width, int32_t height, bool grey, uint32_t (*colour)(int32_t x, int32_t y), int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The error handler must be set before the compressor is created. The standard one ends the
  // process on a fatal error, so there is no failure result here.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char *mem = nullptr;
  unsigned long size = 0;
  // With a null buffer the library allocates the memory itself; the pointer and size are final
  // only after jpeg_finish_compress.
  jpeg_mem_dest(&cinfo, &mem, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = grey ? 1 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that must already be set; they also reset
  // the quality, which is why it is set afterwards.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // Sized for three channels; a grey picture uses only the first width bytes.
  std::vector<uint8_t> row(3 * static_cast<size_t>(width));
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t c = colour(x, y);
      if (grey) {
        row[static_cast<size_t>(x)] = static_cast<uint8_t>(c >> 8);
      } else {
        row[3 * static_cast<size_t>(x)] = static_cast<uint8_t>(c >> 16);
        row[3 * static_cast<size_t>(x) + 1] = static_cast<uint8_t>(c >> 8);
        row[3 * static_cast<size_t>(x) + 2] = static_cast<uint8_t>(c);
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  // Copies the bytes out before the buffer, which belongs to the caller, is freed below.
  std::string out(reinterpret_cast<const char *>(mem), size);
  jpeg_destroy_compress(&cinfo);
  std::free(mem);
  return out;
}

std::string BuildWave(const std::string &samples, uint32_t claimedData) {
  constexpr uint32_t kRate = 22050;
  std::string fmt;
  PutU16LE(fmt, 1); // PCM
  PutU16LE(fmt, 1); // mono
  PutU32LE(fmt, kRate);
  // Bytes per second: 22050 samples of two bytes, 44100.
  PutU32LE(fmt, kRate * 2);
  PutU16LE(fmt, 2);
  PutU16LE(fmt, 16);
  std::string body = "WAVEfmt ";
  PutU32LE(body, static_cast<uint32_t>(fmt.size()));
  body += fmt + "data";
  PutU32LE(body, claimedData ? claimedData : static_cast<uint32_t>(samples.size()));
  body += samples;
  std::string riff = "RIFF";
  // Counts the bytes really present, 36 plus the samples, even when the data chunk claims another
  // size.
  PutU32LE(riff, static_cast<uint32_t>(body.size()));
  return riff + body;
}

} // namespace zu::test
