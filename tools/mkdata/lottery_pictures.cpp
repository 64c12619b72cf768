#include "mkdata/lottery_pictures.h"

#include <filesystem>
#include <vector>

#include "mkdata/boards.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

const uint16_t kLotWood = RGB565(150, 100, 50), kLotDark = RGB565(40, 30, 20), kLotGold = RGB565(230, 190, 60);
const uint16_t kLotPaper = RGB565(232, 220, 188), kLotRed = RGB565(190, 40, 30), kLotWhite = RGB565(250, 250, 250);

// A strip of `frames` frames of w x h, each drawn by `draw`.
template <typename Draw> std::string LotStrip(int32_t w, int32_t h, int32_t frames, Draw draw) {
  TDirectDrawSurface s(w * frames, h);
  s.Fill(0);
  for (int32_t f = 0; f < frames; ++f)
    draw(s, f * w, f);
  return SurfacePicture(s);
}

std::string LotFace(int32_t w, int32_t h, uint16_t face, uint16_t rim, const std::string &title = "") {
  return RimmedBoard(w, h, 3, rim, face, title, kLotWhite);
}

// A ball with a number (0: a blank ball).
void LotBall(TDirectDrawSurface &s, int32_t x, int32_t w, int32_t h, uint16_t colour, int32_t n) {
  for (int32_t yy = 0; yy < h; ++yy)
    for (int32_t xx = 0; xx < w; ++xx) {
      const int32_t dx = 2 * xx - w + 1, dy = 2 * yy - h + 1;
      if (dx * dx + dy * dy <= (w - 2) * (h - 2))
        s.FillRect(Rect(x + xx, yy, x + xx + 1, yy + 1), colour);
    }
  if (n > 0)
    DrawCaption(s, Rect(x, 0, x + w, h), std::to_string(n), kLotWhite);
}

// A filled disc of diameter d with its top-left corner at (x, y).
void LotDisc(TDirectDrawSurface &s, int32_t x, int32_t y, int32_t d, uint16_t colour) {
  for (int32_t yy = 0; yy < d; ++yy)
    for (int32_t xx = 0; xx < d; ++xx) {
      const int32_t dx = 2 * xx - d + 1, dy = 2 * yy - d + 1;
      if (dx * dx + dy * dy <= (d - 1) * (d - 1))
        s.FillRect(Rect(x + xx, y + yy, x + xx + 1, y + yy + 1), colour);
    }
}

std::vector<test::MrgEntry> LottoPictures() {
  std::vector<test::MrgEntry> p;
  // The tab: normal and selected side by side.
  p.push_back({"lote01", LotStrip(86, 30, 2, [](TDirectDrawSurface &s, int32_t x, int32_t f) {
                 s.FillRect(Rect(x, 0, x + 86, 30), f ? kLotGold : kLotWood);
                 s.FillRect(Rect(x + 2, 2, x + 84, 28), f ? RGB565(250, 220, 120) : RGB565(200, 160, 100));
               })});
  // The ticket window's boxes of the group count and the price, drawn one
  // pixel above and two left of the figures written in them: a rim of one
  // pixel keeps it off the figures, which a thicker rim ran through. They
  // are as wide as the figures' labels, so that the longest price, the
  // eleven figures of a full wheel of all 49 numbers, stands inside its box.
  p.push_back({"lote03", RimmedBoard(100, 30, 1, kLotWood, RGB565(250, 240, 210), "", kLotWhite)});
  // The numbers 1..49 on balls; frame 0 is an empty slot.
  p.push_back({"lote_k1", LotStrip(25, 24, 50, [](TDirectDrawSurface &s, int32_t x, int32_t f) {
                 if (f == 0)
                   s.FillRect(Rect(x + 1, 1, x + 24, 23), RGB565(90, 80, 70));
                 else
                   LotBall(s, x, 25, 24, f % 2 ? kLotRed : RGB565(40, 90, 180), f);
               })});
  for (const auto &[name, label] : std::vector<std::pair<std::string, std::string>>{{"lote11", "兑奖"},
                                                                                    {"lote12", "查询"},
                                                                                    {"lote13", "清除"},
                                                                                    {"lote14", "停止"},
                                                                                    {"lote15", "产生"},
                                                                                    {"lote16", "购买"}}) {
    p.push_back({name, Button(86, 30, label)});
    p.push_back({name + "s", Button(86, 30, label)});
  }
  // The drawing machine: a drum turning through ten frames.
  p.push_back({"lote07", LotStrip(84, 63, 10, [](TDirectDrawSurface &s, int32_t x, int32_t f) {
                 s.FillRect(Rect(x + 10, 5, x + 74, 60), kLotGold);
                 s.FillRect(Rect(x + 14, 9, x + 70, 56), RGB565(120, 60, 30));
                 const int32_t spoke = 6 * f;
                 s.FillRect(Rect(x + 14 + spoke % 56, 9, x + 18 + spoke % 56, 56), kLotGold);
               })});
  p.push_back({"lote08", LotStrip(37, 24, 1, [](TDirectDrawSurface &s, int32_t x, int32_t) {
                 LotBall(s, x, 37, 24, kLotRed, 0);
               })});
  p.push_back({"lote09", LotStrip(35, 35, 8, [](TDirectDrawSurface &s, int32_t x, int32_t f) {
                 LotBall(s, x, 35, 35, kLotRed, 0);
                 s.FillRect(Rect(x + 6 + 3 * f, 14, x + 10 + 3 * f, 20), kLotWhite);
               })});
  // The board of the draw: the client draws the drum (lote07) over its top
  // left corner and rolls the balls below it, so the title stands right of
  // the drum, above the balls' path.
  {
    TDirectDrawSurface s(199, 172);
    s.Fill(kLotGold);
    s.FillRect(Rect(3, 3, 196, 169), RGB565(60, 30, 60));
    DrawCaption(s, Rect(84, 6, 196, 30), "乐透开奖", kLotWhite);
    p.push_back({"lote10", SurfacePicture(s)});
  }
  return p;
}

std::vector<test::MrgEntry> SlotPictures() {
  std::vector<test::MrgEntry> p;
  for (const char *name : {"Laba01", "Laba01n"}) {
    TDirectDrawSurface s(622, 450);
    s.Fill(kLotGold);
    s.FillRect(Rect(4, 4, 618, 446), std::string(name) == "Laba01" ? RGB565(120, 20, 20) : RGB565(20, 40, 110));
    for (int32_t k = 0; k < 3; ++k)
      s.FillRect(Rect(36 + 210 * k, 76, 164 + 210 * k, 204), kLotDark);
    s.FillRect(Rect(10, 265, 612, 440), RGB565(60, 20, 20));
    p.push_back({name, SurfacePicture(s)});
  }
  // The lever: a knob on a steel rod in a slot, over its gold housing.
  // Frame 0 stands up, where the player clicks it; frames 1..4 pull the knob
  // down the slot (the rod shortening as it tilts towards the player), and
  // frame 4, the lowest, glows: the machine blinks between it and frame 0
  // while it waits for a pull.
  for (const char *name : {"Laba02", "Laba02n"})
    p.push_back({name, LotStrip(49, 257, 5, [](TDirectDrawSurface &s, int32_t x, int32_t f) {
                   s.FillRect(Rect(x + 20, 14, x + 29, 222), kLotDark);
                   s.FillRect(Rect(x + 8, 214, x + 41, 252), kLotGold);
                   s.FillRect(Rect(x + 12, 218, x + 37, 248), kLotWood);
                   const int32_t knobTop = 6 + 40 * f;
                   s.FillRect(Rect(x + 22, knobTop + 16, x + 27, 222), RGB565(180, 180, 190));
                   if (f == 4)
                     LotDisc(s, x + 6, knobTop - 4, 36, kLotGold);
                   LotDisc(s, x + 8, knobTop, 32, kLotRed);
                   LotDisc(s, x + 14, knobTop + 5, 9, RGB565(240, 140, 120));
                 })});
  return p;
}

std::vector<test::MrgEntry> HallPictures() {
  std::vector<test::MrgEntry> p;
  {
    TDirectDrawSurface s(538, 507);
    s.Fill(kLotWood);
    s.FillRect(Rect(4, 4, 534, 503), RGB565(60, 90, 60));
    // The own table's panel holds the seated players' "准备中", written
    // at x 218 (to 266); the player list's panel begins right after it.
    s.FillRect(Rect(30, 320, 268, 455), kLotPaper);
    s.FillRect(Rect(272, 330, 500, 460), kLotPaper);
    DrawCaption(s, Rect(0, 40, 538, 52), "", kLotWhite);
    p.push_back({"amuse01", SurfacePicture(s)});
  }
  const auto table = [](int32_t seats) {
    TDirectDrawSurface s(102, 106);
    s.Fill(0);
    s.FillRect(Rect(25, 30, 77, 82), kLotWood);
    s.FillRect(Rect(29, 34, 73, 78), RGB565(30, 110, 50));
    for (int32_t k = 0; k < seats; ++k)
      s.FillRect(Rect(k % 2 ? 80 : 6, 40 + 12 * (k / 2), k % 2 ? 96 : 22, 56 + 12 * (k / 2)), RGB565(130, 80, 40));
    return SurfacePicture(s);
  };
  p.push_back({"amuse02", table(2)});
  p.push_back({"amuse03", table(4)});
  // The join and start buttons blink between their plain picture and a lit
  // one, which keeps its label.
  const auto lotLit = [](const char *label) {
    TDirectDrawSurface s(48, 20);
    s.Fill(kLotRed);
    s.FillRect(Rect(2, 2, 46, 18), kLotGold);
    DrawCaption(s, Rect(0, 0, 48, 20), label, RGB565(90, 20, 10));
    return SurfacePicture(s);
  };
  p.push_back({"amuse04", Button(48, 20, "加入")});
  p.push_back({"amuse05", lotLit("加入")});
  p.push_back({"amuse06", Button(48, 20, "离开")});
  for (const char *name : {"amuse07", "amuse09"})
    p.push_back({name, Button(48, 20, "开始")});
  for (const char *name : {"amuse08", "amuse10"})
    p.push_back({name, lotLit("开始")});
  {
    TDirectDrawSurface s(106, 112);
    s.Fill(0);
    s.FillRect(Rect(0, 0, 106, 3), kLotGold);
    s.FillRect(Rect(0, 109, 106, 112), kLotGold);
    s.FillRect(Rect(0, 0, 3, 112), kLotGold);
    s.FillRect(Rect(103, 0, 106, 112), kLotGold);
    p.push_back({"amuse11", SurfacePicture(s)});
  }
  // Seated players' faces: two frames (open eyes, a blink).
  int32_t shade = 0;
  for (const char *name :
       {"amuse12", "amuse13", "amuse14", "amuse15", "amuse16", "amuse17", "amuse18", "amuse19", "amuse20"}) {
    const uint16_t skin = RGB565(static_cast<uint8_t>(200 - 8 * shade), 160, 120);
    ++shade;
    p.push_back({name, LotStrip(26, 26, 2, [skin](TDirectDrawSurface &s, int32_t x, int32_t f) {
                   LotBall(s, x, 26, 26, skin, 0);
                   s.FillRect(Rect(x + 7, f ? 11 : 9, x + 10, 12), kLotDark);
                   s.FillRect(Rect(x + 16, f ? 11 : 9, x + 19, 12), kLotDark);
                 })});
  }
  // The entry frame under the table owner's note and the school notes'
  // entries, whose memos write white, and the school member window's box of
  // magenta feature values: a dark face.
  p.push_back({"amuse22", LotFace(258, 104, RGB565(30, 30, 60), kLotWood)});
  // The own table's marker stands on its slot 3 px above the table picture,
  // whose wooden top begins 30 px further down: a red arrow pointing down
  // at the middle of the table, gold-rimmed to read on the hall's green. A
  // bar across the slot read as a stroke under the hall's title.
  p.push_back({"amuse23", LotStrip(106, 30, 1, [](TDirectDrawSurface &s, int32_t x, int32_t) {
                 for (int32_t y = 0; y < 30; ++y) {
                   const int32_t half = y < 13 ? 5 : (29 - y) + 1;
                   s.FillRect(Rect(x + 53 - half, y, x + 53 + half, y + 1), kLotGold);
                   if (half > 2 && y > 0 && y < 27)
                     s.FillRect(Rect(x + 55 - half, y, x + 51 + half, y + 1), kLotRed);
                 }
               })});
  // A table's information panel: eight lines from 10 to 146, then the
  // stake (padded to 22 characters) and the owner's note, which the hall
  // keeps to 100 bytes together: five lines from 150 to 230 at most, and
  // the top margin below them.
  p.push_back({"add013", LotFace(196, 240, RGB565(30, 30, 60), kLotGold)});
  return p;
}

} // namespace

bool WriteLotteryPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> all = LottoPictures();
  for (auto *more : {&SlotPictures, &HallPictures})
    for (test::MrgEntry &e : (*more)())
      all.push_back(std::move(e));
  const std::string path = (std::filesystem::path(clientFolder) / "pic" / "menu3.mrg").string();
  if (!WritePackage(path, std::move(all))) {
    error = "cannot write pic/menu3.mrg";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
