/*
 * Paints the radar, wish, fog, arrow and trap pictures in memory and packs them, with a set of
 * short tones, into package files below the client folder. Each painter draws on its own surface
 * and returns the encoded bytes, so the painters share nothing but the colour constants.
 * WriteWishRadarData gathers those bytes under the names they are stored by, creates the folders
 * and then writes the packages one after another. The first failed write ends the run with an
 * error text.
 */
#include "mkdata/wish_radar_data.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

const uint16_t kRadarInk = RGB565(20, 40, 30), kRadarRim = RGB565(150, 160, 150), kRadarGlass = RGB565(10, 60, 40);
const uint16_t kWishPaper = RGB565(250, 236, 200), kWishRed = RGB565(200, 40, 40), kWishGold = RGB565(240, 200, 60);

// The radar's case: a dark dial in a grey rim, 101 x 102.
std::string RadarCase() {
  TDirectDrawSurface s(101, 102);
  s.Fill(0);
  // Radius 50 round (50, 51) spans columns 0 to 100, the full width. The glass goes on second with
  // radius 46, which leaves a rim 4 pixels wide.
  paint::Oval(s, 50, 51, 50, 50, kRadarRim);
  paint::Oval(s, 50, 51, 46, 46, kRadarGlass);
  paint::Ring(s, 50, 51, 30, 1, RGB565(40, 110, 70));
  paint::Ring(s, 50, 51, 15, 1, RGB565(40, 110, 70));
  return SurfacePicture(s);
}

// "radar01": frame 0 the dial's centre, frames 1..8 an arrow pointing in
// direction 1 (up) to 8 (up-left), clockwise; 41 x 41 each.
std::string RadarMarks() {
  TDirectDrawSurface s(41 * 9, 41);
  s.Fill(0);
  paint::Oval(s, 20, 20, 6, 6, RGB565(120, 255, 160));
  for (int d = 1; d <= 8; ++d) {
    // Direction 1 gives angle 0 and a tip at (cx, 4), straight up; direction 3 gives a quarter
    // turn and a tip at (cx + 16, 20), to the right. The cosine is subtracted because rows count
    // downwards.
    const double a = (d - 1) * 3.14159265 / 4;
    const int cx = 41 * d + 20;
    const int tx = cx + static_cast<int>(std::lround(16 * std::sin(a)));
    const int ty = 20 - static_cast<int>(std::lround(16 * std::cos(a)));
    paint::Stroke(s, cx, 20, tx, ty, RGB565(255, 240, 80), 3);
    // The tip lies at most 16 pixels from the centre and this head adds 4, so column 20 + 16 + 4 =
    // 40 is the last one reached and no arrow spills into the next frame.
    paint::Oval(s, tx, ty, 4, 4, RGB565(255, 120, 40));
  }
  return SurfacePicture(s);
}

// Six sweep frames of 93 x 94: a beam turning round the dial.
std::string RadarSweep(uint16_t colour) {
  TDirectDrawSurface s(93 * 6, 94);
  s.Fill(0);
  for (int f = 0; f < 6; ++f) {
    // Frames are 60 degrees apart. Frame 0 points right, and as the sine is added to a downward
    // row the beam turns clockwise.
    const double a = f * 3.14159265 / 3;
    const int cx = 93 * f + 46;
    for (int k = 0; k < 4; ++k) {
      // Four strokes make the beam: k = 0 leads at full colour, and each later one lags by 0.12
      // radians with its shade lowered from 100 to 80, 60 and 40.
      const double b = a - k * 0.12;
      paint::Stroke(s, cx, 47, cx + static_cast<int>(std::lround(40 * std::cos(b))),
                    47 + static_cast<int>(std::lround(40 * std::sin(b))), paint::Shade(colour, 100 - 20 * k), 2);
    }
    paint::Ring(s, cx, 47, 40, 1, paint::Shade(colour, 60));
  }
  return SurfacePicture(s);
}

std::string SmallButton(const std::string &label, bool greyed) {
  TDirectDrawSurface s(40, 20);
  // The box spans the whole 40 x 20 surface, so no clearing to colour 0 comes before it.
  FramedBox(s, 0, 0, 40, 20, greyed ? RGB565(90, 90, 90) : RGB565(230, 200, 120),
            greyed ? RGB565(60, 60, 60) : RGB565(120, 60, 30));
  DrawCaption(s, Rect(0, 0, 40, 20), label, greyed ? RGB565(140, 140, 140) : RGB565(255, 250, 220));
  return SurfacePicture(s);
}

// The wish pictures over the editor: a lantern and a line of wishing words.
std::string WishLantern() {
  TDirectDrawSurface s(70, 30);
  s.Fill(0);
  paint::Oval(s, 15, 15, 12, 14, kWishRed);
  paint::Box(s, 10, 0, 10, 3, kWishGold);
  DrawText(s, 32, 7, "许愿", kWishGold, 16);
  return SurfacePicture(s);
}
std::string WishWords(const std::string &words) {
  TDirectDrawSurface s(220, 30);
  s.Fill(0);
  DrawText(s, 2, 7, words, kWishRed, 16);
  return SurfacePicture(s);
}

// The fog: a soft grey cloud of dithered dots, colour 0 transparent.
std::string FogCloud(int32_t w, int32_t h, uint32_t salt) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // Offsets are scaled so that d is 0 at the centre and 1 on the ellipse that touches the
      // picture's edges.
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      const double d = dx * dx + dy * dy;
      // The hash depends on position and salt alone, so every run gives the same dots; unsigned
      // arithmetic lets the products wrap harmlessly.
      const uint32_t hash = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u) ^ salt;
      // The threshold falls from 60 in 100 at the centre to 45 at d = 0.25 and 0 at the edge.
      // Testing d first keeps a negative value from being cast to unsigned.
      if (d < 1.0 && (hash % 100) < static_cast<uint32_t>(60 * (1.0 - d)))
        s.FillRect(Rect(x, y, x + 1, y + 1), RGB565(210, 215, 220));
    }
  return SurfaceSprite8(s);
}

// An arrow flying in the direction (dx, dy), 40 x 30.
std::string FlyingArrow(int32_t dx, int32_t dy) {
  TDirectDrawSurface s(40, 30);
  s.Fill(0);
  // The direction must not be (0, 0), since the length is a divisor below.
  const double len = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  // For (61, 35) the length is about 70.3, so the head lands at (20 + 14, 15 + 6) = (34, 21) and
  // the tail, mirrored through the centre, at (6, 9).
  const int32_t hx = 20 + static_cast<int32_t>(std::lround(16 * dx / len)),
                hy = 15 + static_cast<int32_t>(std::lround(12 * dy / len));
  const int32_t tx = 40 - hx, ty = 30 - hy;
  paint::Stroke(s, tx, ty, hx, hy, RGB565(150, 100, 50), 2);
  paint::Oval(s, hx, hy, 3, 3, RGB565(200, 200, 210));
  paint::Oval(s, tx, ty, 2, 2, RGB565(240, 240, 240));
  return SurfaceSprite8(s);
}

// A trap's four frames stacked, 38 wide: iron jaws closing.
std::string TrapFrames(int32_t frameHeight, uint16_t colour) {
  TDirectDrawSurface s(38, frameHeight * 4);
  s.Fill(0);
  for (int f = 0; f < 4; ++f) {
    // The gap shrinks 14, 10, 6, 2, so the tips of the teeth sink 4 pixels per frame: rows 11, 15,
    // 19 and 23 in a frame 50 high.
    const int32_t top = f * frameHeight, gap = 14 - 4 * f;
    paint::Box(s, 2, top + frameHeight - 8, 34, 6, RGB565(90, 80, 70));
    for (int t = 0; t < 4; ++t) {
      paint::Stroke(s, 5 + 9 * t, top + frameHeight - 8, 9 + 9 * t, top + frameHeight / 2 - gap, colour, 2);
    }
  }
  return SurfaceSprite8(s, 38, frameHeight);
}

// A stall carpet, 64 x 40, in its own colour.
std::string Carpet(int32_t n) {
  TDirectDrawSurface s(64, 40);
  s.Fill(0);
  // For n from 1 to 10 red runs from 95 to 230 and green from 49 to 130; from n = 12 red would
  // pass 255 and wrap in the cast.
  const uint16_t face = RGB565(static_cast<uint8_t>(80 + 15 * n), static_cast<uint8_t>(40 + 9 * n), 60);
  FramedBox(s, 2, 6, 60, 28, kWishGold, face);
  DrawCaption(s, Rect(0, 6, 64, 34), std::to_string(n), kWishGold);
  return SurfacePicture(s);
}

} // namespace

bool WriteWishRadarData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  const fs::path pic = root / "pic";
  std::vector<test::MrgEntry> windows = {
      {"radar", RadarCase()},
      {"radar01", RadarMarks()},
      {"radarR", RadarSweep(RGB565(255, 60, 40))},
      {"radarG", RadarSweep(RGB565(60, 230, 90))},
      {"radarY", RadarSweep(RGB565(250, 220, 40))},
      {"UnApp", SmallButton("占领", true)},
      {"UnCan", SmallButton("放弃", true)},
      {"AppRes", SmallButton("占領", false)},
      {"AppRes_s", SmallButton("占领", false)},
      {"CanSer", SmallButton("放棄", false)},
      {"CanSer_s", SmallButton("放弃", false)},
      {"wish1", WishLantern()},
      {"wish2", WishWords("願望成真")},
      {"wish3", WishWords("愿望成真")},
      {"GamePost", Block(270, 34, RGB565(40, 20, 10))},
  };
  for (int n = 1; n <= 10; ++n)
    windows.push_back({"Venda" + std::to_string(n), Carpet(n)});
  // Simplified-text variants the mail and home windows may bring as well:
  // the first writer's stays.
  std::vector<test::MrgEntry> shared = {{"org016s", Paper(353, 217)}, {"home03s", Button(48, 20, "确定")}};
  std::vector<test::MrgEntry> fog = {{"BFog1", FogCloud(360, 240, 1)},
                                     {"BFog2", FogCloud(300, 200, 2)},
                                     {"SFog1", FogCloud(200, 140, 3)},
                                     {"SFog2", FogCloud(160, 110, 4)}};
  // Rows grow downwards, so these four point down-right, down-left, up-right and up-left.
  std::vector<test::MrgEntry> props = {{"FlyEr", FlyingArrow(61, 35)},
                                       {"FlyEr2", FlyingArrow(-58, 41)},
                                       {"FlyEr3", FlyingArrow(67, -39)},
                                       {"FlyEr4", FlyingArrow(-55, -46)}};
  for (int k = 1; k <= 5; ++k) {
    const int32_t h = k == 3 ? 46 : 50;
    const uint16_t colour = RGB565(static_cast<uint8_t>(120 + 25 * k), 120, 130);
    props.push_back({"jiguan" + std::to_string(k), TrapFrames(h, colour)});
    // The second picture doubles the digit, as in "jiguan3" and "jiguan33", and has the same frame
    // height with the teeth in another shade.
    props.push_back({"jiguan" + std::to_string(k) + std::to_string(k), TrapFrames(h, paint::Shade(colour, 130))});
  }
  std::error_code ec;
  fs::create_directories(pic, ec);
  fs::create_directories(root / "Sound", ec);
  std::vector<test::MrgEntry> beeps;
  // The first argument falls by 150 per tone, from 1250 for "RADARS1" to 650 for "RADARS5".
  for (int k = 1; k <= 5; ++k)
    beeps.push_back({"RADARS" + std::to_string(k), SquareTone(1400 - 150 * k, 60, 2500)});
  // The chain stops at the first failure, leaving packages already written in place. The shared
  // pictures go into the same menu9.mrg, after this function's own windows.
  if (!WritePackage((pic / "menu9.mrg").string(), std::move(windows)) ||
      !WriteSharedPictures((pic / "menu9.mrg").string(), std::move(shared), error) ||
      !WritePackage((pic / "ItemNpc3.mrg").string(), std::move(fog)) ||
      !WritePackage((pic / "ItemNpc5.mrg").string(), std::move(props)) ||
      !WritePackage((root / "Sound" / "Radar.mrg").string(), std::move(beeps))) {
    // Only WriteSharedPictures receives the error string, so its message is kept and the general
    // one serves when the string is still empty.
    if (error.empty())
      error = "cannot write the radar, wish and prop pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
