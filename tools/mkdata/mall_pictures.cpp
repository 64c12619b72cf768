#include "mkdata/mall_pictures.h"

#include "mkdata/pictures.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

constexpr uint16_t kMallWood = RGB565(92, 40, 24);
constexpr uint16_t kMallGold = RGB565(214, 170, 70);
constexpr uint16_t kMallPanel = RGB565(40, 22, 16);
constexpr uint16_t kMallPaper = RGB565(70, 44, 30);

std::string Background() {
  TDirectDrawSurface s(800, 600);
  FramedBox(s, 0, 0, 800, 600, kMallGold, kMallWood);
  FramedBox(s, 6, 6, 788, 588, RGB565(150, 110, 50), kMallWood);
  DrawText(s, 352, 26, "百宝商城", kMallGold);
  FramedBox(s, 18, 110, 244, 296, kMallGold, kMallPanel);  // the player panel and the total
  FramedBox(s, 18, 410, 244, 176, kMallGold, kMallPanel);  // the cart
  FramedBox(s, 300, 108, 360, 458, kMallGold, kMallPanel); // tabs' page
  FramedBox(s, 20, 24, 110, 80, kMallGold, kMallPaper);    // the portrait's frame
  return SurfacePicture(s);
}

std::string Plain(int32_t w, int32_t h, uint16_t edge, uint16_t face, const char *label) {
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, edge, face);
  if (label)
    DrawText(s, 6, 4, label, kMallGold);
  return SurfacePicture(s);
}

// A strip of `frames` frames (normal, pressed) of one size.
std::string MallStrip(int32_t w, int32_t h, int32_t frames, const char *label, uint16_t face) {
  TDirectDrawSurface s(w * frames, h);
  for (int32_t f = 0; f < frames; ++f) {
    FramedBox(s, w * f, 0, w, h, kMallGold, f == 1 ? RGB565(230, 160, 40) : face);
    DrawCaption(s, Bounds(w * f, 0, w, h), label, 0xFFFF);
  }
  return SurfacePicture(s);
}

// The clerk stands right of the catalogue; the picture's left part is
// transparent over the catalogue's last column.
std::string Clerk() {
  TDirectDrawSurface s(180, 200);
  s.Fill(0);
  FramedBox(s, 62, 10, 114, 186, kMallGold, RGB565(60, 90, 120));
  // A shop girl: hair in two buns, a round face, a red jacket over a long
  // skirt, her hands folded.
  const auto disc = [&s](int32_t cx, int32_t cy, int32_t r, uint16_t c) {
    for (int32_t y = -r; y <= r; ++y)
      for (int32_t x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r)
          s.FillRect(Rect(cx + x, cy + y, cx + x + 1, cy + y + 1), c);
  };
  const uint16_t hair = RGB565(30, 24, 22), skin = RGB565(240, 206, 170), jacket = RGB565(190, 50, 50);
  s.FillRect(Rect(92, 120, 146, 190), RGB565(230, 210, 160)); // skirt
  s.FillRect(Rect(96, 72, 142, 124), jacket);
  s.FillRect(Rect(86, 76, 96, 116), jacket); // sleeves
  s.FillRect(Rect(142, 76, 152, 116), jacket);
  disc(119, 112, 8, skin); // folded hands
  disc(119, 52, 18, skin);
  s.FillRect(Rect(101, 34, 137, 44), hair);
  disc(101, 36, 8, hair);
  disc(137, 36, 8, hair);
  disc(112, 54, 2, hair); // eyes
  disc(126, 54, 2, hair);
  s.FillRect(Rect(115, 62, 123, 64), RGB565(200, 70, 70));
  DrawText(s, 103, 166, "掌柜", kMallGold);
  return SurfacePicture(s);
}

} // namespace

std::vector<test::MrgEntry> MallPictureEntries() {
  std::vector<test::MrgEntry> p = {
      {"HobF001", Background()},
      // The bulletin's seven bars cover it from 12 pixels down: a caption
      // at its top would show only its upper half.
      {"HobF002", Plain(346, 360, kMallGold, kMallPaper, nullptr)},
      // The hot panel holds the three promoted items' cells, 40 pixels each
      // from 57 pixels down and 50 apart: the third ends 197 pixels down.
      {"HobF003", Plain(120, 200, kMallGold, kMallPaper, "热卖")},
      {"HobF004", Plain(331, 43, kMallGold, RGB565(110, 60, 30), nullptr)},
      {"HobSman", Clerk()},
      {"HobB001", MallStrip(102, 28, 2, "全部购买", RGB565(40, 120, 60))},
      {"HobB002", MallStrip(102, 28, 2, "清空", RGB565(120, 50, 40))},
      {"HobB008", MallStrip(86, 18, 2, "购买", RGB565(40, 90, 140))},
      {"HobB009U", MallStrip(20, 18, 2, "^", kMallWood)},
      {"HobB009D", MallStrip(20, 18, 2, "v", kMallWood)},
      {"HobB010L", MallStrip(20, 18, 2, "<", kMallWood)},
      {"HobB010R", MallStrip(20, 18, 2, ">", kMallWood)},
      {"Scr003", Plain(28, 16, kMallGold, RGB565(200, 150, 60), nullptr)},
  };
  // Page 0 is the bulletin, pages 1..4 the catalogue's brackets (the sample
  // gateway sends the first two).
  const char *tabs[5] = {"公告", "热卖", "道具", "珍品", "礼包"};
  for (int32_t i = 0; i < 5; ++i)
    p.push_back({"HobB00" + std::to_string(i + 3), MallStrip(74, 23, 2, tabs[i], RGB565(90, 60, 30))});
  return p;
}

// The mall cuts an entry's text into lines of 38 bytes and writes them from
// 20 pixels into its 316-pixel hint window, 8 pixels a byte: a full line
// would run past the window's right edge. So each line here is written on
// a row of its own (a row with an empty number continues the entry), none
// longer than 36 bytes, as the game's editors keep theirs.
std::string MallBulletinFile() {
  return "商城公告\r\n"
         "公告项目\r\n"
         "1\t商城开张\t本商城今日开张，新手赠品免费领取，\r\n"
         "\t\t欢迎各位少侠光临选购。\r\n"
         "\t\t每人每次最多可购买五十件物品。\r\n"
         "2\t药品特价\t大还丹限时特价，数量有限，售完为止。\r\n"
         "3\t使用说明\t点选物品下方的购买按钮，输入数量后\r\n"
         "\t\t加入购物车，再按全部购买即可。\r\n";
}

} // namespace zu::mkdata
