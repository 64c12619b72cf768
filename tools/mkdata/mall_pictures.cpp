#include "mkdata/mall_pictures.h"

#include "mkdata/pictures.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

constexpr uint16_t kWood = RGB565(92, 40, 24);
constexpr uint16_t kGold = RGB565(214, 170, 70);
constexpr uint16_t kPanel = RGB565(40, 22, 16);
constexpr uint16_t kPaper = RGB565(70, 44, 30);

constexpr auto Picture = &SurfacePicture;
constexpr auto Box = &FramedBox;

std::string Background() {
  TDirectDrawSurface s(800, 600);
  Box(s, 0, 0, 800, 600, kGold, kWood);
  Box(s, 6, 6, 788, 588, RGB565(150, 110, 50), kWood);
  s.TextOut(360, 30, "ITEM MALL", kGold);
  Box(s, 18, 110, 244, 296, kGold, kPanel);  // the player panel and the total
  Box(s, 18, 410, 244, 176, kGold, kPanel);  // the cart
  Box(s, 300, 108, 360, 458, kGold, kPanel); // tabs' page
  Box(s, 20, 24, 110, 80, kGold, kPaper);    // the portrait's frame
  return Picture(s);
}

std::string Plain(int32_t w, int32_t h, uint16_t edge, uint16_t face, const char *label) {
  TDirectDrawSurface s(w, h);
  Box(s, 0, 0, w, h, edge, face);
  if (label)
    s.TextOut(6, 6, label, kGold);
  return Picture(s);
}

// A strip of `frames` frames (normal, pressed) of one size.
std::string Strip(int32_t w, int32_t h, int32_t frames, const char *label, uint16_t face) {
  TDirectDrawSurface s(w * frames, h);
  for (int32_t f = 0; f < frames; ++f) {
    Box(s, w * f, 0, w, h, kGold, f == 1 ? RGB565(230, 160, 40) : face);
    s.TextOut(w * f + 4, h / 2 - 4, label, 0xFFFF);
  }
  return Picture(s);
}

// The clerk stands right of the catalogue; the picture's left part is
// transparent over the catalogue's last column.
std::string Clerk() {
  TDirectDrawSurface s(180, 200);
  s.Fill(0);
  Box(s, 62, 10, 114, 186, kGold, RGB565(60, 90, 120));
  s.TextOut(72, 20, "CLERK", kGold);
  return Picture(s);
}

} // namespace

std::vector<test::MrgEntry> MallPictureEntries() {
  std::vector<test::MrgEntry> p = {
      {"HobF001", Background()},
      {"HobF002", Plain(346, 360, kGold, kPaper, "NEWS")},
      {"HobF003", Plain(120, 190, kGold, kPaper, "HOT")},
      {"HobF004", Plain(331, 43, kGold, RGB565(110, 60, 30), nullptr)},
      {"HobSman", Clerk()},
      {"HobB001", Strip(102, 28, 2, "BUY ALL", RGB565(40, 120, 60))},
      {"HobB002", Strip(102, 28, 2, "CLEAR", RGB565(120, 50, 40))},
      {"HobB008", Strip(86, 18, 2, "BUY", RGB565(40, 90, 140))},
      {"HobB009U", Strip(20, 18, 2, "^", kWood)},
      {"HobB009D", Strip(20, 18, 2, "v", kWood)},
      {"HobB010L", Strip(20, 18, 2, "<", kWood)},
      {"HobB010R", Strip(20, 18, 2, ">", kWood)},
      {"Scr003", Plain(28, 16, kGold, RGB565(200, 150, 60), nullptr)},
  };
  const char *tabs[5] = {"NEWS", "SHOP 1", "SHOP 2", "SHOP 3", "SHOP 4"};
  for (int32_t i = 0; i < 5; ++i)
    p.push_back({"HobB00" + std::to_string(i + 3), Strip(74, 23, 2, tabs[i], RGB565(90, 60, 30))});
  return p;
}

std::string MallBulletinFile() {
  return "商城公告\r\n"
         "公告项目\r\n"
         "1\t商城开张\t本商城今日开张，新手赠品免费领取，欢迎各位少侠光临选购。\r\n"
         "\t\t每人每次最多可购买五十件物品。\r\n"
         "2\t药品特价\t大还丹限时特价，数量有限，售完为止。\r\n"
         "3\t使用说明\t点选物品下方的购买按钮，输入数量后加入购物车，再按全部购买即可。\r\n";
}

} // namespace zu::mkdata
