#include "mkdata/item_pictures.h"
#include "mkdata/item_window_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/pstring.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "mkdata/self_made_art_data.h"
#include "mkdata/table_games.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

std::vector<uint16_t> PixelsOf(TDirectDrawSurface &s) {
  std::vector<uint16_t> out;
  out.reserve(static_cast<size_t>(s.Width() * s.Height()));
  for (int32_t y = 0; y < s.Height(); ++y)
    for (int32_t x = 0; x < s.Width(); ++x)
      out.push_back(s.Pixel(x, y));
  return out;
}

void Frame(TDirectDrawSurface &s, const TRect &r, uint16_t edge, uint16_t face) {
  s.FillRect(r, edge);
  s.FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, face);
}

void Label(TDirectDrawSurface &s, const TRect &r, const std::string &text, uint16_t colour) {
  DrawCaption(s, r, text, colour);
}

// A strip of `frames` buttons side by side.
std::string Strip(int32_t w, int32_t h, int32_t frames, const std::string &label, uint16_t face) {
  TDirectDrawSurface s(w * frames, h);
  for (int32_t f = 0; f < frames; ++f) {
    const TRect r = Bounds(f * w, 0, w, h);
    Frame(s, r, RGB565(230, 200, 120), f == 1 ? RGB565(200, 140, 40) : face);
    Label(s, r, label, f == 1 ? RGB565(40, 20, 0) : 0xFFFF);
  }
  return test::BuildPicture16(w * frames, h, PixelsOf(s));
}

std::string Panel(int32_t w, int32_t h, uint16_t face) {
  TDirectDrawSurface s(w, h);
  Frame(s, Bounds(0, 0, w, h), RGB565(150, 110, 50), face);
  s.FillRect(Bounds(3, 3, w - 6, 1), RGB565(110, 80, 40));
  return test::BuildPicture16(w, h, PixelsOf(s));
}

std::string Solid(int32_t w, int32_t h, uint16_t colour) {
  return test::BuildPicture16(w, h, std::vector<uint16_t>(static_cast<size_t>(w * h), colour));
}

std::vector<test::MrgEntry> KitPictures() {
  const uint16_t dark = RGB565(40, 34, 28), wood = RGB565(90, 60, 30);
  std::vector<test::MrgEntry> p;
  const char *tabs[4] = {"1", "2", "3", "4"};
  for (int i = 0; i < 4; ++i) {
    p.push_back({Format("tab00%d", i + 1), Strip(56, 20, 2, tabs[i], wood)});
    p.push_back({Format("tab00%ds", i + 1), Strip(56, 20, 2, tabs[i], wood)});
  }
  p.push_back({"scr001", Strip(18, 20, 2, "^", wood)});
  p.push_back({"scr002", Strip(18, 20, 2, "v", wood)});
  p.push_back({"scr003", Strip(24, 20, 1, "", RGB565(160, 120, 60))}); // a thumb: one face
  p.push_back({"scr004", Solid(12, 296, dark)});
  p.push_back({"scr007", Strip(12, 12, 2, "^", wood)});
  p.push_back({"scr008", Strip(12, 12, 2, "v", wood)});
  p.push_back({"scr009", Strip(12, 12, 2, "s", wood)});
  p.push_back({"vscrBG1", Solid(26, 112, dark)});
  p.push_back({"yes003", Panel(150, 32, RGB565(20, 20, 40))});
  p.push_back({"Yes001", Strip(48, 20, 2, "确定", wood)});
  p.push_back({"Yes002", Strip(48, 20, 2, "取消", wood)});
  p.push_back({"add014", Panel(316, 288, RGB565(30, 26, 22))});
  p.push_back({"cls002", Strip(16, 16, 2, "x", RGB565(150, 40, 30))});
  // The drop-down lists (the select list, the text input's and the
  // invitations' pop-ups) write blue rows from the top: light paper.
  p.push_back({"hsu001", Panel(140, 199, RGB565(230, 220, 190))});
  p.push_back({"ivt005", Strip(17, 20, 2, "v", wood)});
  // The list sheet carries near-black list rows (the list boxes and the
  // shared list window), blue labels and white values (the child-visit
  // window) in the same rows, and red marks (a priced stall row): a sage
  // mid-tone keeps them all legible.
  p.push_back({"lote02", Panel(263, 312, RGB565(150, 160, 110))});
  p.push_back({"ash002", Panel(254, 240, RGB565(232, 216, 178))});
  p.push_back({"ash013", Strip(12, 12, 2, "^", wood)});
  p.push_back({"ash014", Strip(12, 12, 2, "v", wood)});
  p.push_back({"tel006", Strip(10, 10, 1, "", RGB565(200, 160, 80))});
  p.push_back({"crt001", Solid(2, 16, 0xFFFF)});
  p.push_back({"crt002", Solid(2, 27, 0xFFFF)});
  // The one-line editors' caret: a column of it as tall as the largest of
  // their three fonts (24 rows).
  p.push_back({"crt003", Solid(2, 24, 0xFFFF)});
  for (test::MrgEntry &e : ItemWindowPictures())
    p.push_back(std::move(e));
  return p;
}

// Frame n of a ceremony: a light disc that circles over a dusk sky, so a
// played animation visibly moves.
int32_t g_frame = 0;
uint32_t CeremonyPixel(int32_t x, int32_t y) {
  static const int32_t kPath[12][2] = {{120, 40},  {160, 50}, {190, 80}, {200, 110}, {180, 140}, {150, 150},
                                       {120, 145}, {90, 150}, {60, 140}, {40, 110},  {50, 80},   {80, 50}};
  const int32_t cx = kPath[g_frame % 12][0], cy = kPath[g_frame % 12][1];
  const int32_t dx = x - cx, dy = y - cy;
  if (dx * dx + dy * dy < 18 * 18)
    return 0xFFE8A0;
  const uint32_t r = static_cast<uint32_t>(40 + y / 2), g = static_cast<uint32_t>(20 + y / 4),
                 b = static_cast<uint32_t>(90 - y / 4);
  return (r << 16) | (g << 8) | b;
}

std::vector<test::MrgEntry> CeremonyFrames() {
  std::vector<std::string> frames;
  for (g_frame = 0; g_frame < 12; ++g_frame)
    frames.push_back(test::BuildJpeg(240, 180, false, CeremonyPixel, 60));
  std::vector<test::MrgEntry> out;
  for (int32_t n = 1; n <= 157; ++n)
    out.push_back({Format("T10%.3d", n), frames[static_cast<size_t>(n % 12)]});
  for (int32_t n = 40; n <= 48; ++n)
    out.push_back({Format("G100%d", n), frames[static_cast<size_t>(n % 12)]});
  for (int32_t n = 1; n <= 239; ++n)
    out.push_back({Format("T20%.3d", n), frames[static_cast<size_t>(n % 12)]});
  out.push_back({"G20235", frames[235 % 12]});
  return out;
}

std::string CeremonyBackground() {
  const int32_t w = 254, h = 194;
  std::vector<uint16_t> palette = {0, RGB565(150, 110, 50), RGB565(60, 40, 20)};
  std::vector<uint8_t> indexes(static_cast<size_t>(w * h), 2);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3)
        indexes[static_cast<size_t>(y * w + x)] = 1;
  return test::BuildPicture8(w, h, w, h, palette, indexes);
}

// The skeleton a corpse leaves: four frames of 160 x 72 side by side, each a
// skeleton lying on its back, head to the left: a skull with its eye
// sockets, a spine with paired ribs, a pelvis, two arms and two legs, laid
// out a little differently. Every bone has a dark rim, so that it reads on
// light paving as well as on grass.
std::string CorpseBones() {
  const int32_t fw = 160, fh = 72, w = 4 * fw;
  enum : uint8_t { kNone, kBoneLight, kBoneRim, kSocket };
  std::vector<uint16_t> palette = {0, RGB565(232, 226, 204), RGB565(96, 84, 70), RGB565(40, 32, 28)};
  std::vector<uint8_t> indexes(static_cast<size_t>(w * fh), kNone);
  const auto at = [&](int32_t x, int32_t y) -> uint8_t * {
    return x >= 0 && x < w && y >= 0 && y < fh ? &indexes[static_cast<size_t>(y * w + x)] : nullptr;
  };
  // A disc of bone: rim first, so that later bones lie over earlier ones.
  const auto disc = [&](int32_t cx, int32_t cy, int32_t r) {
    for (int32_t y = -r - 1; y <= r + 1; ++y)
      for (int32_t x = -r - 1; x <= r + 1; ++x)
        if (uint8_t *p = at(cx + x, cy + y); p && x * x + y * y <= (r + 1) * (r + 1))
          *p = x * x + y * y <= r * r ? kBoneLight : (*p == kBoneLight ? kBoneLight : kBoneRim);
  };
  const auto bone = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r) {
    const int32_t n = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int32_t i = 0; i <= n; ++i)
      disc(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n, r);
    // The knobbed ends of a long bone.
    disc(x0, y0, r + 1);
    disc(x1, y1, r + 1);
  };
  for (int32_t f = 0; f < 4; ++f) {
    const int32_t ox = f * fw, lean = f * 2 - 3;
    const int32_t neckX = ox + 42, hipX = ox + 100, hipY = 36 + lean;
    // Arms and legs first: the trunk lies over their joints.
    bone(ox + 50, 30, ox + 62 + f * 3, 12, 1);
    bone(ox + 62 + f * 3, 12, ox + 80 + f * 2, 8, 1);
    bone(ox + 50, 42, ox + 64, 60 - f * 2, 1);
    bone(ox + 64, 60 - f * 2, ox + 82, 64 - f, 1);
    bone(hipX + 4, hipY - 5, ox + 124, 22 + f * 2, 2);
    bone(ox + 124, 22 + f * 2, ox + 146, 16 + f * 3, 1);
    bone(hipX + 4, hipY + 5, ox + 126, 52 - f * 2, 2);
    bone(ox + 126, 52 - f * 2, ox + 148, 58 - f * 2, 1);
    // Spine, ribs in pairs, pelvis.
    bone(neckX, 36, hipX, hipY, 1);
    for (int32_t r = 0; r < 4; ++r) {
      const int32_t x = neckX + 12 + 9 * r, y = 36 + lean * (12 + 9 * r) / 58;
      bone(x, y, x + 5, y - 13 + r, 1);
      bone(x, y, x + 5, y + 13 - r, 1);
    }
    disc(hipX, hipY - 4, 5);
    disc(hipX, hipY + 4, 5);
    // The skull, turned up, with its sockets and nose.
    disc(ox + 28, 36 + lean / 2, 11);
    for (int32_t dy : {-5, 5})
      for (int32_t y = -2; y <= 2; ++y)
        for (int32_t x = -2; x <= 2; ++x)
          if (uint8_t *p = at(ox + 25 + x, 36 + lean / 2 + dy + y); p && x * x + y * y <= 5)
            *p = kSocket;
    if (uint8_t *p = at(ox + 20, 36 + lean / 2))
      *p = kSocket;
    if (uint8_t *p = at(ox + 21, 36 + lean / 2))
      *p = kSocket;
  }
  return test::BuildPicture8(w, fh, fw, fh, palette, indexes);
}

// The battle's fighter mark "014": a small gold arrow pointing down, shown
// over a fighter the battle points out.
std::string FighterMark() {
  const int32_t w = 24, h = 20;
  std::vector<uint16_t> palette = {0, RGB565(250, 210, 60), RGB565(150, 100, 20)};
  std::vector<uint8_t> indexes(static_cast<size_t>(w * h), 0);
  for (int32_t y = 0; y < h; ++y) {
    const int32_t half = y < 8 ? 4 : (h - 1 - y) + 1;
    for (int32_t x = w / 2 - half; x < w / 2 + half; ++x)
      indexes[static_cast<size_t>(y * w + x)] = (x == w / 2 - half || x == w / 2 + half - 1) ? 2 : 1;
  }
  return test::BuildPicture8(w, h, w, h, palette, indexes);
}

} // namespace

bool WriteItemPictures(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  const std::pair<fs::path, std::vector<test::MrgEntry>> packages[] = {
      {root / "pic" / "menu4.mrg", KitPictures()},
      {root / "pic" / "smlanti.mrg", CeremonyFrames()},
      {root / "pic" / "ZavGame4.mrg", {{"antibg", CeremonyBackground()}}},
      {root / "FightPic" / "FightPic.mrg",
       {{"bone", CorpseBones()}, {"014", FighterMark()}, TableFightPicEntries()[0], PreviewGaugeEntry()}},
  };
  for (const auto &[path, entries] : packages)
    if (!WritePackage(path.string(), entries)) {
      error = "cannot write " + path.string();
      return false;
    }
  return true;
}

} // namespace zu::mkdata
