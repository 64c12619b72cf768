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

// The sheet the teaching windows draw on: dark, as the list texts are white
// and yellow, with a light band at the top left where the school, the names
// and the invitation are written in dark ink (the master's window: school
// label and name; the disciple's window: one line of names or invitation;
// the conditions window, whose texts are all bright, has none);
// no title of its own, as each window writes its own texts.
std::string TeachSheet(int32_t bandWidth, int32_t bandHeight) {
  TDirectDrawSurface s(750, 408);
  FramedBox(s, 0, 0, 750, 408, kTeachEdge, kTeachPaper);
  FramedBox(s, 4, 4, 742, 400, kTeachEdge, kTeachPaper);
  if (bandWidth > 0)
    FramedBox(s, 60, 42, bandWidth, bandHeight, kTeachEdge, kTeachNote);
  return SurfacePicture(s);
}

// The frame round each of the two lists, with a rule under the headings the
// windows write at its top.
std::string TeachListFrame() {
  TDirectDrawSurface s(306, 206);
  s.Fill(0);
  FramedBox(s, 0, 0, 306, 1, kTeachEdge, kTeachEdge);
  FramedBox(s, 0, 205, 306, 1, kTeachEdge, kTeachEdge);
  FramedBox(s, 0, 0, 1, 206, kTeachEdge, kTeachEdge);
  FramedBox(s, 305, 0, 1, 206, kTeachEdge, kTeachEdge);
  FramedBox(s, 4, 34, 276, 1, kTeachEdge, kTeachEdge);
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
  DrawText(s, 2, 4, text, RGB565(60, 40, 20), 14);
  return SurfacePicture(s);
}

} // namespace

bool WriteTeachingPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> entries = {
      {"teach09", TeachSheet(236, 64)},
      {"teach12", TeachSheet(334, 24)},
      {"teach13", TeachSheet(0, 0)},
      {"teach02", TeachLabel("门派:")},
      {"teach02s", TeachLabel("")},
      {"teach10", TeachFrame(280, 95, kTeachNote)},
      {"teach11", TeachListFrame()},
      {"teach03", Button(88, 20, "自身武功")},
      {"teach08", Button(88, 20, "基本武功")},
      // The conditions' entry wells: narrower than their editors, so that the
      // next column's labels, which start inside an editor's width, show.
      {"seaf19", TeachFrame(72, 26, kTeachWell)},
      // The buttons of the teaching and conditions windows: confirm and
      // restore what was last sent.
      {"teach05", Button(74, 30, "确定")},
      {"teach06", Button(74, 30, "还原")},
  };
  return WriteSharedPictures((std::filesystem::path(clientFolder) / "pic" / "menu10.mrg").string(), std::move(entries),
                             error);
}

} // namespace zu::mkdata
