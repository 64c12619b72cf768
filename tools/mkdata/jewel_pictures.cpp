#include "mkdata/jewel_pictures.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kJewellerEdge = RGB565(150, 110, 60);
constexpr uint16_t kJewellerFace = RGB565(58, 44, 36);
constexpr uint16_t kJewellerWell = RGB565(20, 16, 14);

// A dark wooden window with a title strip and sunken wells where the
// window's parts lie, and light paper plates where it writes dark labels.
// Dark tags carry light labels the same way as the wells.
std::string Window(int32_t w, int32_t h, const std::vector<TRect> &wells, const std::vector<TRect> &plates = {},
                   const std::vector<TRect> &darkTags = {}) {
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, kJewellerEdge, kJewellerFace);
  FramedBox(s, 4, 4, w - 8, h - 8, RGB565(110, 80, 50), kJewellerFace);
  FramedBox(s, 8, 30, w - 16, 2, kJewellerEdge, kJewellerEdge);
  for (const TRect &r : wells)
    FramedBox(s, r.Left, r.Top, r.Width(), r.Height(), kJewellerEdge, kJewellerWell);
  for (const TRect &r : plates)
    FramedBox(s, r.Left, r.Top, r.Width(), r.Height(), kJewellerEdge, RGB565(226, 210, 168));
  for (const TRect &r : darkTags)
    FramedBox(s, r.Left, r.Top, r.Width(), r.Height(), kJewellerEdge, kJewellerWell);
  return SurfacePicture(s);
}

// A dark well alone.
std::string Well(int32_t w, int32_t h) {
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, kJewellerEdge, kJewellerWell);
  return SurfacePicture(s);
}

// A button strip of two frames (normal, pressed) with a caption.
std::string Strip(int32_t w, int32_t h, const char *caption, uint16_t face) {
  TDirectDrawSurface s(2 * w, h);
  for (int32_t f = 0; f < 2; ++f) {
    FramedBox(s, w * f, 0, w, h, RGB565(30, 20, 10), f == 1 ? RGB565(240, 190, 60) : face);
    DrawCaption(s, Bounds(w * f, 0, w, h), caption, 0xFFFF);
  }
  return SurfacePicture(s);
}

// A round thing on a transparent ground with a label: the lucky ball, the
// back of the ball and the signs.
std::string Ball(int32_t d, uint16_t colour, const std::string &label) {
  TDirectDrawSurface s(d, d);
  s.Fill(0);
  const double r = d / 2.0 - 1;
  for (int32_t y = 0; y < d; ++y)
    for (int32_t x = 0; x < d; ++x) {
      const double dx = x - d / 2.0 + 0.5, dy = y - d / 2.0 + 0.5;
      const double q = (dx * dx + dy * dy) / (r * r);
      if (q <= 1.0) {
        const int shade = static_cast<int>(60 * (dx + dy) / (2 * r));
        const int rr = ((colour >> 11) & 31) * 8 - shade, gg = ((colour >> 5) & 63) * 4 - shade,
                  bb = (colour & 31) * 8 - shade;
        auto c = [](int v) { return static_cast<uint8_t>(v < 8 ? 8 : v > 255 ? 255 : v); };
        s.SetPixel(x, y, RGB565(c(rr), c(gg), c(bb)));
      }
    }
  DrawCaption(s, Bounds(0, 0, d, d), label, 0xFFFF);
  return SurfacePicture(s);
}

// The band across the top of the screen: red lacquer with gold rims.
std::string Band() {
  TDirectDrawSurface s(800, 101);
  for (int32_t y = 0; y < 101; ++y)
    s.FillRect({0, y, 800, y + 1}, RGB565(static_cast<uint8_t>(200 - y), 20, 24));
  s.FillRect({0, 0, 800, 4}, RGB565(240, 200, 60));
  s.FillRect({0, 97, 800, 101}, RGB565(240, 200, 60));
  DrawText(s, 20, 40, "生肖猜猜乐", RGB565(255, 230, 140));
  return SurfacePicture(s);
}

// The region map's frame: a border with a transparent middle.
std::string MapFrame() {
  TDirectDrawSurface s(800, 600);
  s.Fill(0);
  for (int32_t k = 0; k < 12; ++k) {
    const uint16_t c = k % 4 == 0 ? RGB565(240, 200, 90) : RGB565(90, 60, 30);
    s.FillRect({k, k, 800 - k, k + 1}, c);
    s.FillRect({k, 599 - k, 800 - k, 600 - k}, c);
    s.FillRect({k, k, k + 1, 600 - k}, c);
    s.FillRect({799 - k, k, 800 - k, 600 - k}, c);
  }
  return SurfacePicture(s);
}

// A region picture: old paper with a grid of roads and the places of the
// region marked and numbered, so that a mark can be checked by eye.
std::string RegionMap(int32_t w, int32_t h, int32_t region, const std::vector<TPoint> &places) {
  TDirectDrawSurface s(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; x += 1) {
      const int g = static_cast<int>(12 * std::sin(x / 37.0 + region) * std::cos(y / 29.0));
      s.SetPixel(
          x, y,
          RGB565(static_cast<uint8_t>(214 + g / 2), static_cast<uint8_t>(196 + g / 2), static_cast<uint8_t>(150 + g)));
    }
  for (int32_t x = 100; x < w; x += 200)
    s.FillRect({x, 0, x + 2, h}, RGB565(180, 150, 110));
  for (int32_t y = 100; y < h; y += 200)
    s.FillRect({0, y, w, y + 2}, RGB565(180, 150, 110));
  for (std::size_t i = 0; i < places.size(); ++i) {
    FramedBox(s, places[i].X - 3, places[i].Y - 3, 7, 7, RGB565(90, 50, 20), RGB565(200, 60, 40));
    s.TextOut(places[i].X + 6, places[i].Y - 4, std::to_string(i), RGB565(60, 30, 10));
  }
  static const char *const kRegions[4] = {"第一区", "第二区", "第三区", "第四区"};
  DrawText(s, w / 2 - 24, 16, kRegions[(region - 1) & 3], RGB565(60, 30, 10));
  return SurfacePicture(s);
}

} // namespace

bool WriteJewelPictures(const std::string &clientFolder, std::string &error) {
  const fs::path pic = fs::path(clientFolder) / "pic";
  std::vector<test::MrgEntry> windows = {
      // The strengthening window (402 x 500) and the other inlay modes (483 x 363).
      {"Suit001", Window(402, 500, {{85, 110, 317, 278}, {127, 350, 165, 388}, {232, 350, 270, 388}})},
      // Six windows share this upright pane (363 x 483): the inlay modes,
      // the necklace and weapon upgrades, the poison pairing, the feeding of
      // the holy beasts and the hero battle's shop. Their bounds say 483 x
      // 363, but their buttons stand at 385, the poison window is 362 x 482
      // and the shop draws the rows from 360 to 483, so the pane stands
      // upright and carries the buttons. The titles are orange and the level
      // texts white, which want the dark face; above the two slots a name tag
      // each: the left one light, as the upgrades write that slot's label in
      // pure blue, the right one dark for their green label. The list's well
      // is as large as the grounds the windows lay under their lists (204 x
      // 168 at (64, 131)), with the scroll bars beside it on the face: the
      // hero shop shows the pane's upper rows around a list that starts
      // higher, and a wider well would show as a strip beside its items.
      {"psn001", Window(363, 483, {{64, 131, 268, 299}, {110, 322, 148, 360}, {204, 322, 242, 360}},
                        {{108, 299, 186, 318}}, {{194, 299, 256, 318}})},
      {"famark24", Strip(70, 30, "确定", RGB565(60, 120, 60))},
      {"advskl01", Strip(70, 30, "取消", RGB565(130, 50, 40))},
      // The ground behind an item grid of the standard size (5 x 4 cells
      // of 40, 4 inside): a dark well as the panels' own wells, so that a
      // grid reads on it wherever a window puts its grid.
      {"market03", Well(204, 168)},
      {"itmcell", Window(38, 38, {})},
      // The zodiac choice window and its buttons. Its panel stands behind
      // many windows (the special settings, the fish arena's table, lists
      // of houses and factions ...), which write their texts on it in dark
      // letters: light paper with no window's title or wells.
      {"ash004", Paper(300, 400)},
      {"org007", Strip(48, 20, "确定", RGB565(60, 120, 60))},
      {"org008", Strip(48, 20, "取消", RGB565(130, 50, 40))},
      // The draw band, the ball and the twelve signs.
      {"Band", Band()},
      {"Ball_Luc", Ball(48, RGB565(240, 60, 40), "?")},
      {"Ball_Bac", Ball(48, RGB565(240, 200, 60), "")},
  };
  const char *const signs[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
  for (int32_t n = 1; n <= 12; ++n)
    windows.push_back({"Year_" + std::to_string(n), Ball(64, RGB565(200, 40, 40), signs[n - 1])});
  // The region maps: the frame and the four regions with their places.
  std::vector<test::MrgEntry> maps = {{"SMap001", MapFrame()}};
  const std::vector<std::vector<TPoint>> places = {
      {{40, 355},   {28, 259},  {311, 183},  {594, 280}, {310, 376}, {56, 83},   {879, 328}, {1102, 218},
       {1230, 230}, {760, 310}, {1322, 258}, {805, 330}, {70, 110},  {220, 270}, {255, 110}, {110, 170},
       {560, 215},  {365, 390}, {65, 310},   {450, 210}, {700, 300}, {75, 180},  {260, 255}, {760, 375}},
      {{24, 402},
       {6, 48},
       {518, 424},
       {592, 205},
       {470, 50},
       {46, 90},
       {777, 260},
       {415, 365},
       {143, 318},
       {300, 190},
       {660, 435},
       {385, 232},
       {13, 267},
       {182, 237},
       {133, 224},
       {464, 156},
       {239, 250},
       {510, 305},
       {16, 366}},
      {{787, 483}, {537, 350}, {272, 262}, {8, 298},    {253, 447}, {510, 153}, {214, 22},  {701, 207},
       {871, 133}, {762, 419}, {368, 580}, {293, 279},  {313, 362}, {227, 304}, {388, 468}, {60, 361},
       {118, 320}, {711, 405}, {282, 83},  {1000, 176}, {121, 447}, {76, 426},  {36, 413},  {283, 577}},
      {{900, 440}, {544, 280}, {842, 203}, {304, 388},  {284, 173},  {1072, 104}, {51, 109},  {103, 127},
       {451, 213}, {665, 308}, {363, 418}, {335, 281},  {1267, 132}, {446, 418},  {945, 225}, {804, 357},
       {731, 304}, {972, 292}, {329, 187}, {1157, 153}, {1113, 170}, {1239, 206}, {535, 500}, {92, 206}}};
  const TPoint sizes[4] = {{1374, 600}, {820, 600}, {1100, 650}, {1374, 600}};
  for (int32_t r = 0; r < 4; ++r)
    maps.push_back({"SMap00" + std::to_string(r + 2),
                    RegionMap(sizes[r].X, sizes[r].Y, r + 1, places[static_cast<std::size_t>(r)])});
  if (!WritePackage((pic / "menu6.mrg").string(), std::move(windows)) ||
      !WritePackage((pic / "smap.mrg").string(), std::move(maps))) {
    error = "cannot write the item window pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
