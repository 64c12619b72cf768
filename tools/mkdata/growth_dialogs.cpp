#include "mkdata/growth_dialogs.h"

#include "mkdata/pictures.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

constexpr uint16_t kFace = RGB565(226, 210, 170), kEdge = RGB565(90, 60, 30), kInk = RGB565(60, 36, 16);

// A parchment window with a title and captions at given places.
std::string CaptionedPanel(int32_t w, int32_t h, const std::string &title,
                           const std::vector<std::pair<TPoint, std::string>> &captions) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, kEdge, kFace);
  DrawCaption(s, Rect(0, 6, w, 30), title, kInk);
  for (const auto &[at, text] : captions)
    DrawText(s, at.X, at.Y, text, kInk);
  return SurfacePicture(s);
}

// The check box: the empty box, then the ticked one.
std::string CheckBox() {
  TDirectDrawSurface s(23, 12);
  s.Fill(0);
  FramedBox(s, 0, 0, 11, 12, 0xFFFF, RGB565(30, 30, 30));
  FramedBox(s, 11, 0, 12, 12, 0xFFFF, RGB565(30, 30, 30));
  s.FillRect({14, 3, 20, 9}, RGB565(250, 220, 40));
  return SurfacePicture(s);
}

} // namespace

std::vector<std::pair<std::string, std::string>> GrowthDialogPictures() {
  std::vector<std::pair<std::string, std::string>> p;
  const char *rows[8] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨", "剩余点数"};
  std::vector<std::pair<TPoint, std::string>> rebirth;
  for (int32_t r = 0; r < 8; ++r)
    rebirth.push_back({{70, 68 + 34 * r}, rows[r]});
  p.emplace_back("bne001", CaptionedPanel(411, 390, "属性分配", rebirth));
  for (const char *name : {"skl001", "skl001s"})
    p.emplace_back(name, CaptionedPanel(400, 345, "删除技能", {}));
  for (const char *name : {"skl002", "skl002s"})
    p.emplace_back(name, Button(80, 20, "生活技能"));
  for (const char *name : {"Skl003", "Skl003s"})
    p.emplace_back(name, Button(80, 20, "武功"));
  for (const char *name : {"Skl004", "Skl004s"})
    p.emplace_back(name, Button(48, 20, "确定"));
  p.emplace_back("Skl007", CheckBox());
  // Every window on this sheet (the prize groups, the prize exchange, the
  // art settings, the clan battle's match list, the notices) writes dark
  // rows and blue captions on it: light paper. The prize windows and the
  // art settings stand at (150, 60), where the chat window's white system
  // line (y 74 to 90) crosses the sheet's rows 14 to 30: a dark title band
  // down to row 34 keeps that line legible, and the orange titles these
  // windows write at row 12 (the clan battle's at 10) read on it as well;
  // every dark text of these windows starts lower (row 40 and below).
  p.emplace_back("ash005", Paper(600, 400, 34));
  // The change of looks: each caption stands centred over its row of
  // controls (the arrows and the slider of the head from x 62 to 185 at y
  // 287, of the body from x 223 to 346 at y 318), below the portrait
  // (from (65, 142), 120 high) and the body's preview (feet at y 238).
  p.emplace_back("cfc001", CaptionedPanel(410, 476, "易容", {{{112, 268}, "头像"}, {{273, 299}, "造型"}}));
  p.emplace_back("lottery2", Button(11, 11, "+"));
  return p;
}

} // namespace zu::mkdata
