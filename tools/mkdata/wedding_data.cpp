#include "mkdata/wedding_data.h"

#include "mkdata/pictures.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

// The item cells of a window: sunken 36 x 36 wells.
std::vector<TRect> Wells(int32_t x, int32_t y, int32_t columns, int32_t rows) {
  std::vector<TRect> r;
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t c = 0; c < columns; ++c)
      r.push_back({x + 40 * c, y + 40 * row, x + 40 * c + 36, y + 40 * row + 36});
  return r;
}

struct Words {
  int32_t x, y;
  const char *text;
};

// A framed window with a title bar and fixed captions; the client draws
// the values beside them.
std::string CaptionedWindow(int32_t w, int32_t h, const std::string &title, std::initializer_list<Words> words) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, RGB565(200, 150, 90), RGB565(70, 24, 24));
  FramedBox(s, 4, 4, w - 8, 22, RGB565(200, 150, 90), RGB565(150, 40, 30));
  DrawText(s, w / 2 - 8 * static_cast<int32_t>(title.size()) / 2, 8, title, RGB565(250, 230, 180));
  for (const Words &t : words)
    DrawText(s, t.x, t.y, t.text, RGB565(240, 200, 120), 14);
  return SurfacePicture(s);
}

// A caption the simplified text mode lays over a window (the sky-lantern
// window's 许愿 and 愿望): its words on a plate as high as the picture, so
// that no stroke stands off the plate.
std::string CaptionPlate(int32_t w, int32_t h, const std::string &text) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, RGB565(160, 110, 30), RGB565(250, 200, 40));
  DrawCaption(s, TRect{2, 1, w - 2, h - 1}, text, RGB565(60, 20, 0));
  return SurfacePicture(s);
}

} // namespace

std::vector<std::pair<std::string, std::string>> WeddingPictures() {
  std::vector<std::pair<std::string, std::string>> p;
  auto both = [&p](const std::string &name, const std::string &bytes) {
    p.emplace_back(name, bytes);
    p.emplace_back(name + "s", bytes);
  };
  p.emplace_back("mag008", Panel(352, 255, "求婚"));
  both("mag002",
       CaptionedWindow(739, 370, "婚礼礼堂预约表",
                       {{70, 128, "子"}, {70, 170, "卯"}, {70, 212, "午"}, {70, 254, "酉"}, {40, 99, "日期"}}));
  std::vector<TRect> giftWells = Wells(70, 184, 5, 4);
  for (const TRect &r : Wells(94, 103, 1, 1))
    giftWells.push_back(r);
  giftWells.push_back({162, 103, 198, 139});
  giftWells.push_back({230, 103, 266, 139});
  // The window's bounds reach past what it shows: the panel holds the three
  // gift slots under the title, the tabs (from (68, 160)), the bag's cells,
  // the bag's scroll bar at (271, 180), 26 x 166, and 确定 and 取消 (to 383).
  {
    InsetLayout gifts{.panel = Rect(56, 74, 310, 398), .title = "婚礼抽奖礼品"};
    gifts.wells = giftWells;
    gifts.track = Bounds(271, 180, 26, 166);
    both("mag001", InsetPanel(567, 448, gifts));
  }
  both("mag011", CaptionedWindow(504, 261, "喜帖",
                                 {{43, 70, "新人"},
                                  {245, 93, "月"},
                                  {292, 93, "日"},
                                  {342, 93, "时至"},
                                  {409, 93, "时"},
                                  {43, 112, "地点"},
                                  {43, 200, "抽奖礼品"}}));
  // The flower window, its buttons and the phrase list.
  both("lvr001", Panel(613, 237, "送花", {{30, 90, 570, 190}}));
  both("lvr002", Button(90, 25, "点选玩家"));
  both("lvr003", Button(90, 25, "输入姓名"));
  p.emplace_back("lvr004", Button(13, 13, "^"));
  p.emplace_back("lvr005", Button(13, 13, "v"));
  p.emplace_back("lvr006", Button(16, 20, "v"));
  p.emplace_back("lvr007", DropDownPanel(452, 95));
  p.emplace_back("lvr008", Button(12, 12, "^"));
  p.emplace_back("lvr009", Button(12, 12, "v"));
  // The sky-lantern window (its close box lies right of its 400-pixel
  // bounds), its sample lists and the two simplified overlays.
  both("tnd001", Panel(630, 260, "天灯", {{237, 66, 337, 92}, {31, 119, 601, 199}}));
  p.emplace_back("tnd001s1", CaptionPlate(80, 20, "许愿"));
  p.emplace_back("tnd001s2", CaptionPlate(90, 20, "愿望"));
  p.emplace_back("tnd002", Button(13, 12, "^"));
  p.emplace_back("tnd003", Button(13, 12, "v"));
  p.emplace_back("tnd004", Button(16, 18, "v"));
  p.emplace_back("tnd005", DropDownPanel(86, 107));
  p.emplace_back("tnd006", DropDownPanel(474, 107));
  // The tournament prizes: the 6 x 3 grid and the three places.
  std::vector<TRect> prizeWells = Wells(128, 91, 6, 3);
  for (const TRect &r : Wells(118, 275, 3, 1))
    prizeWells.push_back(r);
  // The window's bounds reach past what it shows: the panel holds the grid
  // (from (128, 91)), its thumb's track between the arrows at (373, 91) and
  // (373, 192), the three places at (118, 275) and 确定 and 取消 (to 367).
  prizeWells.push_back(Rect(367, 89, 395, 212));
  both("gif001", InsetPanel(511, 413, {.panel = Rect(90, 60, 425, 380), .title = "比赛奖品", .wells = prizeWells}));
  p.emplace_back("gif002", Button(97, 30, "确定"));
  p.emplace_back("gif003", Button(97, 30, "取消"));
  p.emplace_back("gif004", Button(16, 18, "^"));
  p.emplace_back("gif005", Button(16, 18, "v"));
  return p;
}

std::vector<ItemRecordFields> WeddingItemFields() {
  // name, id, kind, category, byte 172, durability, storage class, price,
  // weight, icon, description
  return {
      {"玫瑰花", 40304, 30, 0, 0, 0, 0, 50, 1, 40001, "送给心上人的玫瑰"},
      {"百合花", 40305, 30, 0, 0, 0, 0, 80, 1, 40001, "送给心上人的百合"},
      {"牡丹花", 40306, 30, 0, 0, 0, 0, 120, 1, 40001, "送给心上人的牡丹"},
      {"喜帖", 40386, 30, 0, 0, 0, 0, 0, 1, 40001, "婚礼的请帖"},
      {"红天灯", 40497, 30, 0, 0, 0, 0, 60, 1, 40001, "写上心愿放飞的天灯"},
      {"黄天灯", 40498, 30, 0, 0, 0, 0, 60, 1, 40001, "写上心愿放飞的天灯"},
      {"彩天灯", 40499, 30, 0, 0, 0, 0, 90, 1, 40001, "写上心愿放飞的天灯"},
  };
}

} // namespace zu::mkdata
