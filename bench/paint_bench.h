// What the paint benchmarks share: a scratch data folder that stands as the
// data root while the benchmark runs, the picture database over the menu
// package written there, the synthetic fonts with their glyph caches and the
// text renderer, an 800 x 600 back surface as the widgets' target, the window
// manager and the frame clock. A benchmark derives from it, writes its
// pictures (or takes the sample data's own pictures and fonts instead),
// starts drawing and builds its windows; its own destructor frees the
// windows first, this one the rest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "platform/surface.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "sample_data.h"
#include "support/res_builders.h"
#include "text/font_fixture.h"
#include "text/zu_tpu_chin.h"

namespace bench_paint {

// A synthetic 16-bit picture of w x h with a pixel pattern no colour key hides.
inline std::string Picture(int32_t w, int32_t h) {
  return zu::test::BuildPicture16(
      w, h, zu::test::MakePixels(w, h, [](int x, int y) { return static_cast<uint16_t>(0x1000 + 64 * y + x) | 1; }));
}

class PaintBench {
public:
  // The scratch folder (named after `tag`) with its "pic" folder becomes the
  // data root.
  explicit PaintBench(const std::string &tag) {
    dir_ = std::filesystem::temp_directory_path() / ("lanyu_" + tag + "_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_ / "pic");
    savedRoot_ = zu::DataRoot;
    zu::DataRoot = dir_.string() + "/";
  }
  ~PaintBench() {
    zu::zu_MenuHandler.reset();
    zu::SetGuiTarget(nullptr);
    zu::TextRenderer.reset();
    zu::FreeGlyphCacheSurfaces();
    zu::FreeFontFiles();
    zu::zu_CachePicDB.reset();
    zu::DataRoot = savedRoot_;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  PaintBench(const PaintBench &) = delete;
  PaintBench &operator=(const PaintBench &) = delete;

  // Writes the menu package with these pictures and opens the picture
  // database over it, with room for every picture.
  void OpenMenuPictures(std::vector<zu::test::MrgEntry> pictures) {
    zu::test::WriteMrgPackage(zu::DataRoot + "pic/menu.mrg", std::move(pictures));
    zu::zu_CachePicDB = std::make_unique<zu::Tzu_CachePicDB>(zu::DataRoot + "pic\\menu.mrg");
    zu::zu_CachePicDB->SurfaceBudget = 1 << 24;
  }
  // The sample data (bench/sample_data.h) becomes the data root, so that
  // the client's files are read from it as the client reads them, and the
  // fonts StartDrawing loads are the sample's. False when the build did not
  // write the sample.
  bool UseSampleData() {
    const std::string sample = bench_sample::SampleFolder();
    if (sample.empty())
      return false;
    zu::DataRoot = sample;
    sampleFonts_ = true;
    return true;
  }
  // The same, with the picture database over the sample's own packages.
  bool OpenSamplePictures() {
    if (!UseSampleData())
      return false;
    zu::zu_CachePicDB = std::make_unique<zu::Tzu_CachePicDB>(zu::DataRoot + "pic\\menu.mrg");
    zu::zu_CachePicDB->SurfaceBudget = 1 << 24;
    return true;
  }
  // The fonts (the sample's, else small synthetic ones) and the text
  // renderer, the back surface as the widgets' target, the window manager
  // and the frame clock.
  void StartDrawing() {
    if (sampleFonts_) {
      zu::LoadFontFilesFrom(zu::DataRoot);
    } else {
      fonts_.writeSet(false);
      zu::LoadFontFilesFrom(fonts_.root());
    }
    zu::CreateGlyphCacheSurfaces(2);
    zu::TextRenderer = std::make_unique<zu::Tzu_Chinese>();
    back_.SetSize(800, 600);
    zu::SetGuiTarget(&back_);
    zu::zu_NowTime = 432000;
    zu::zu_MenuHandler = std::make_unique<zu::Tzu_MenuHandler>();
  }

  zu::TDirectDrawSurface &Back() { return back_; }

private:
  std::filesystem::path dir_;
  std::string savedRoot_;
  zu::testing::FontFolder fonts_;
  bool sampleFonts_ = false;
  zu::TDirectDrawSurface back_;
};

} // namespace bench_paint
