// The JPEG entry decoder against libjpeg-turbo alone on the same bytes: a
// whole 800 x 600 information picture and the 64 x 64 tiles of a ground.
#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <string>
#include <vector>

#include "frame_copy.h"
#include "res/tijl_jpgtobmp.h"
#include "support/res_builders.h"

namespace {

uint32_t Pattern(int32_t x, int32_t y) {
  return (static_cast<uint32_t>(x * 3 & 255) << 16) | (static_cast<uint32_t>(y * 5 & 255) << 8) |
         static_cast<uint32_t>((x ^ y) & 255);
}

const std::string &Picture() {
  static const std::string jpeg = zu::test::BuildJpeg(800, 600, false, Pattern, 85);
  return jpeg;
}

void BM_PlainLibjpegWhole(benchmark::State &state) {
  const std::string &jpeg = Picture();
  std::vector<uint8_t> out(800 * 600 * 3);
  for (auto _ : state) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(jpeg.data()), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = out.data() + 2400 * cinfo.output_scanline;
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 800 * 600 * 3);
}
BENCHMARK(BM_PlainLibjpegWhole);

void BM_EntryDecoderWhole(benchmark::State &state) {
  const std::string &jpeg = Picture();
  zu::TIJL_JpgToBmp d;
  d.OpenBytes(std::vector<uint8_t>(jpeg.begin(), jpeg.end()));
  std::vector<uint8_t> out(800 * 600 * 3);
  for (auto _ : state) {
    d.DecodeRegion(out.data(), zu::TRect{0, 0, 800, 600});
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 800 * 600 * 3);
}
BENCHMARK(BM_EntryDecoderWhole);

// One 64 x 64 tile from the middle of a freshly opened picture (its band of
// rows and the ones below are decoded with it).
void BM_EntryDecoderFirstTile(benchmark::State &state) {
  const std::string &jpeg = Picture();
  zu::TIJL_JpgToBmp d;
  std::vector<uint8_t> out(64 * 64 * 3);
  for (auto _ : state) {
    d.OpenBytes(std::vector<uint8_t>(jpeg.begin(), jpeg.end()));
    d.DecodeRegion(out.data(), zu::TRect{384, 256, 448, 320});
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 64 * 64 * 3);
}
BENCHMARK(BM_EntryDecoderFirstTile);

} // namespace

namespace {

const std::string &Ground() {
  static const std::string jpeg = zu::test::BuildJpeg(1600, 1200, false, Pattern, 85);
  return jpeg;
}

// Entering a map: the 14 x 10 tiles of a view in the middle of a 1600 x 1200
// ground, columns outermost, on a freshly opened picture.
void BM_GroundViewTiles(benchmark::State &state) {
  const std::string &jpeg = Ground();
  std::vector<uint8_t> tile(64 * 64 * 3);
  zu::TIJL_JpgToBmp d;
  for (auto _ : state) {
    d.OpenBytes(std::vector<uint8_t>(jpeg.begin(), jpeg.end()));
    for (int c = 5; c < 19; ++c)
      for (int r = 6; r < 16; ++r)
        d.DecodeRegion(tile.data(), zu::TRect{64 * c, 64 * r, 64 * c + 64, 64 * r + 64});
    benchmark::DoNotOptimize(tile.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 140);
}
BENCHMARK(BM_GroundViewTiles)->Unit(benchmark::kMillisecond);

} // namespace
