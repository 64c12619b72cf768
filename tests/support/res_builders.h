// Builders of resource files in memory: packages, 16-bit, plain and 8-bit
// pictures, LZSS blocks, sounds. Used by tests, benchmarks, fuzz seeds and the
// sample-data generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu::test {

struct MrgEntry {
  std::string name;
  std::string data;
};

// How a package stores entries whose bytes are the same.
enum class SameBytes { Copied, Shared };

// A package with the entries stored in the order the reader expects. With
// SameBytes::Shared an entry whose bytes an earlier entry holds points at
// that entry's bytes instead of a copy of its own (the reader takes each
// record's offset and size as they come, so two records may name one span).
std::string BuildMrgPackage(std::vector<MrgEntry> entries, SameBytes same = SameBytes::Copied);
// Writes a package file (creating its folder); false when writing failed.
bool WriteMrgPackage(const std::string &path, std::vector<MrgEntry> entries, SameBytes same = SameBytes::Copied);
// Writes raw bytes to a file (creating its folder).
bool WriteFileBytes(const std::string &path, const std::string &bytes);

// 16-bit picture entry of the picture packages: width, height, byte size, pixels.
std::string BuildPicture16(int32_t width, int32_t height, const std::vector<uint16_t> &pixels);
// Plain picture entry: width, height, pixels.
std::string BuildPlainPicture(int32_t width, int32_t height, const std::vector<uint16_t> &pixels);
// 8-bit paletted entry with run-length coded rows (runs of three or more
// become runs, the rest of a row a raw tail).
std::string BuildPicture8(int32_t width, int32_t height, int32_t frameWidth, int32_t frameHeight,
                          const std::vector<uint16_t> &palette, const std::vector<uint8_t> &indexes);
// An LZSS block of literals only (flag 0xFF before every eight bytes), with
// or without the head.
std::string LzssEncodeLiterals(const std::string &data, bool withHead);

// A baseline JPEG of w x h; colour(x, y) gives 0xRRGGBB. Grey pictures take
// the green byte.
std::string BuildJpeg(int32_t width, int32_t height, bool grey, uint32_t (*colour)(int32_t x, int32_t y),
                      int quality = 95);

// A RIFF/WAVE file of 16-bit mono PCM at 22050 Hz around the sample bytes;
// its data chunk claims `claimedData` bytes where that is not 0.
std::string BuildWave(const std::string &samples, uint32_t claimedData = 0);

// Pixels w x h, value f(x, y).
template <typename F> std::vector<uint16_t> MakePixels(int32_t w, int32_t h, F f) {
  std::vector<uint16_t> v(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      v[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = static_cast<uint16_t>(f(x, y));
  return v;
}

} // namespace zu::test
