#include "mkdata/teaching_pictures.h"

#include <filesystem>
#include <vector>

#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

constexpr uint16_t kTeachEdge = RGB565(110, 80, 50);
constexpr uint16_t kTeachPaper = RGB565(70, 52, 36);
constexpr uint16_t kTeachWell = RGB565(36, 28, 20);
// The introduction and traits are written in dark blue: a light paper.
constexpr uint16_t kTeachNote = RGB565(214, 200, 160);

// The sheet the three windows draw on: no title of its own, as each window
// writes its own texts.
std::string TeachSheet() {
  TDirectDrawSurface s(750, 408);
  FramedBox(s, 0, 0, 750, 408, kTeachEdge, kTeachPaper);
  FramedBox(s, 4, 4, 742, 400, kTeachEdge, kTeachPaper);
  return SurfacePicture(s);
}

std::string TeachFrame(int32_t w, int32_t h, uint16_t face) {
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, kTeachEdge, face);
  return SurfacePicture(s);
}

std::string TeachLabel(const char *text) {
  TDirectDrawSurface s(60, 24);
  s.Fill(0);
  DrawText(s, 2, 4, text, RGB565(240, 220, 160), 14);
  return SurfacePicture(s);
}

} // namespace

bool WriteTeachingPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> entries = {
      {"teach01", TeachSheet()},
      {"teach02", TeachLabel("门派:")},
      {"teach02s", TeachLabel("")},
      {"teach04", TeachFrame(280, 95, kTeachNote)},
      {"teach03", Button(88, 20, "自身武功")},
      {"teach08", Button(88, 20, "基本武功")},
      {"seaf19", TeachFrame(130, 26, kTeachWell)},
      // The buttons of the teaching and conditions windows: confirm and
      // restore what was last sent.
      {"teach05", Button(74, 30, "确定")},
      {"teach06", Button(74, 30, "还原")},
  };
  return WriteSharedPictures((std::filesystem::path(clientFolder) / "pic" / "menu10.mrg").string(), std::move(entries),
                             error);
}

} // namespace zu::mkdata
