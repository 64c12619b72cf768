// The pictures of the world screen's HUD: the chat window, the control bar
// with its vitals, rows, clock and mail bird, the channel windows, the
// command icons and the portrait table's small heads. They go into
// pic\menu2.mrg, beside the login road's pictures in pic\menu.mrg.
#include "mkdata/hud_pictures.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "hud/commands/zu_commandform.h"
#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/school_data.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

std::string Encode(TDirectDrawSurface &s) {
  std::vector<uint16_t> px;
  px.reserve(static_cast<std::size_t>(s.Width() * s.Height()));
  for (int32_t y = 0; y < s.Height(); ++y)
    for (int32_t x = 0; x < s.Width(); ++x)
      px.push_back(s.Pixel(x, y));
  return test::BuildPicture16(s.Width(), s.Height(), px);
}

// A translucent-looking panel: a dark face with a light rim, no title.
std::string Pane(int32_t w, int32_t h, uint16_t face, uint16_t rim) {
  TDirectDrawSurface s(w, h);
  s.Fill(rim);
  s.FillRect(Rect(2, 2, w - 2, h - 2), face);
  return Encode(s);
}

// The control bar's two slot rows (drawn at (162, -108) of the bar): the
// command buttons' row on top, and below it the eight shortcut slots as
// dark sunken tiles exactly where the bar takes drops, at (190 + 42i, -62)
// of the bar, so an empty slot shows where an item can go.
std::string SlotRows(uint16_t face, uint16_t rim) {
  constexpr int32_t w = 386, h = 86;
  TDirectDrawSurface s(w, h);
  s.Fill(rim);
  s.FillRect(Rect(2, 2, w - 2, h - 2), face);
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t x = 28 + 42 * i, y = 46;
    s.FillRect(Rect(x, y, x + 36, y + 36), RGB565(110, 90, 60));
    s.FillRect(Rect(x + 1, y + 1, x + 35, y + 35), RGB565(34, 26, 18));
  }
  return Encode(s);
}

// A 120 x 120 head-and-shoulders portrait on a plain ground: the robe's,
// the hair's and the ground's colours tell the portraits apart.
std::string Portrait(uint16_t ground, uint16_t robe, uint16_t hair, bool longHair) {
  TDirectDrawSurface s(120, 120);
  s.Fill(ground);
  const uint16_t skin = RGB565(240, 200, 150);
  for (int32_t y = 0; y < 120; ++y)
    for (int32_t x = 0; x < 120; ++x) {
      const double head = std::hypot((x - 60) / 26.0, (y - 50) / 32.0);
      const double shoulders = std::hypot((x - 60) / 52.0, (y - 124) / 34.0);
      if (shoulders < 1.0)
        s.SetPixel(x, y, robe);
      if (head < 1.0)
        s.SetPixel(x, y, skin);
      const bool crown = head < 1.12 && y < 40;
      const bool tail = longHair && head >= 0.95 && head < 1.2 && y >= 40 && y < 90;
      if (crown || tail)
        s.SetPixel(x, y, hair);
    }
  s.FillRect(Rect(47, 48, 54, 52), RGB565(30, 20, 10));
  s.FillRect(Rect(66, 48, 73, 52), RGB565(30, 20, 10));
  s.FillRect(Rect(53, 66, 67, 68), RGB565(170, 60, 50));
  s.FillRect(Rect(0, 0, 120, 1), RGB565(160, 120, 60));
  s.FillRect(Rect(0, 119, 120, 120), RGB565(160, 120, 60));
  s.FillRect(Rect(0, 0, 1, 120), RGB565(160, 120, 60));
  s.FillRect(Rect(119, 0, 120, 120), RGB565(160, 120, 60));
  return Encode(s);
}

// A hollow frame around a bar.
std::string Frame(int32_t w, int32_t h, uint16_t colour) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  s.FillRect(Rect(0, 0, w, 1), colour);
  s.FillRect(Rect(0, h - 1, w, h), colour);
  s.FillRect(Rect(0, 0, 1, h), colour);
  s.FillRect(Rect(w - 1, 0, w, h), colour);
  return Encode(s);
}

// A vitals bar: a colour fading to a darker one from right to left, so the
// right-hand part (the one drawn for a partial fill) is the brightest.
std::string Bar(int32_t w, int32_t h, uint16_t colour) {
  TDirectDrawSurface s(w, h);
  for (int32_t x = 0; x < w; ++x) {
    const int32_t r = ((colour >> 11) & 31) * (w + x) / (2 * w);
    const int32_t g = ((colour >> 5) & 63) * (w + x) / (2 * w);
    const int32_t b = (colour & 31) * (w + x) / (2 * w);
    s.FillRect(Rect(x, 1, x + 1, h - 1), static_cast<uint16_t>(r << 11 | g << 5 | b | 0x0020));
  }
  return Encode(s);
}

// The mail bird: `frames` frames of 132 x 158, the bird flying in from the
// top right and landing on a letter box at frame 12.
// The mail bird's pigeon, facing left, centred on its body at (cx, cy):
// `wings` 0 folded (standing on its feet), 1 raised, 2 lowered in flight.
// `letter` 0 none, 1 a small letter at its feet (or in its claws while it
// flies), 2 a large sealed letter beside it (a personal mail unread).
void MailPigeon(TDirectDrawSurface &s, int32_t cx, int32_t cy, int wings, int letter) {
  using namespace paint;
  const uint16_t ink = RGB565(50, 50, 60), white = RGB565(240, 240, 244), grey = RGB565(165, 170, 185),
                 bar = RGB565(95, 100, 120), beak = RGB565(240, 160, 40), feet = RGB565(215, 80, 60),
                 paper = RGB565(250, 236, 196), seal = RGB565(200, 30, 30);
  const bool flying = wings != 0;
  // The letter hangs under the flying bird; the landed one has it at its
  // feet, on the spot that takes the click.
  if (letter == 1 && flying) {
    Box(s, cx - 6, cy + 9, 14, 10, ink);
    Box(s, cx - 5, cy + 10, 12, 8, paper);
    Stroke(s, cx - 5, cy + 10, cx + 1, cy + 14, RGB565(150, 120, 80), 1);
    Stroke(s, cx + 6, cy + 10, cx + 1, cy + 14, RGB565(150, 120, 80), 1);
  }
  if (!flying) {
    Stroke(s, cx - 4, cy + 9, cx - 5, cy + 17, feet, 2);
    Stroke(s, cx + 4, cy + 9, cx + 3, cy + 17, feet, 2);
    Stroke(s, cx - 9, cy + 17, cx - 1, cy + 17, feet, 2);
    Stroke(s, cx - 1, cy + 17, cx + 7, cy + 17, feet, 2);
  }
  // Tail, body, neck and head, each with a dark rim.
  Stroke(s, cx + 12, cy - 1, cx + 24, cy - 6, ink, 7);
  Stroke(s, cx + 12, cy - 1, cx + 23, cy - 5, grey, 5);
  Oval(s, cx, cy, 17, 11, ink);
  Oval(s, cx, cy, 16, 10, white);
  Oval(s, cx - 12, cy - 9, 8, 8, ink);
  Oval(s, cx - 12, cy - 9, 7, 7, white);
  Oval(s, cx - 17, cy - 15, 7, 7, ink);
  Oval(s, cx - 17, cy - 15, 6, 6, white);
  Stroke(s, cx - 14, cy - 6, cx - 7, cy - 3, RGB565(130, 170, 150), 2); // the neck's sheen
  Box(s, cx - 20, cy - 17, 3, 3, ink);                                  // the eye
  Stroke(s, cx - 23, cy - 14, cx - 28, cy - 13, beak, 2);
  // The wing: folded along the back, or spread up or down in flight.
  if (!flying) {
    Oval(s, cx + 4, cy - 1, 12, 6, ink);
    Oval(s, cx + 4, cy - 1, 11, 5, grey);
    Stroke(s, cx + 2, cy - 2, cx + 12, cy - 2, bar, 1);
    Stroke(s, cx + 4, cy + 1, cx + 13, cy + 1, bar, 1);
  } else {
    const int32_t tipY = wings == 1 ? cy - 24 : cy + 20;
    for (int32_t i = 0; i <= 14; ++i)
      Stroke(s, cx - 6 + i, cy + (wings == 1 ? -3 : 3), cx + 8 + i / 2, tipY, i % 5 == 4 ? bar : grey, 2);
    Stroke(s, cx - 6, cy + (wings == 1 ? -3 : 3), cx + 8, tipY, ink, 1);
    Stroke(s, cx + 8, cy + (wings == 1 ? -3 : 3), cx + 15, tipY, ink, 1);
  }
  if (letter == 1 && !flying) {
    Box(s, cx + 8, cy + 6, 18, 13, ink);
    Box(s, cx + 9, cy + 7, 16, 11, paper);
    Stroke(s, cx + 9, cy + 7, cx + 17, cy + 12, RGB565(150, 120, 80), 1);
    Stroke(s, cx + 24, cy + 7, cx + 17, cy + 12, RGB565(150, 120, 80), 1);
  }
  if (letter == 2) {
    Box(s, cx + 7, cy + 2, 26, 19, ink);
    Box(s, cx + 8, cy + 3, 24, 17, paper);
    Stroke(s, cx + 8, cy + 3, cx + 20, cy + 11, RGB565(150, 120, 80), 1);
    Stroke(s, cx + 31, cy + 3, cx + 20, cy + 11, RGB565(150, 120, 80), 1);
    Oval(s, cx + 20, cy + 12, 3, 3, seal);
  }
}

// The mail bird's strips, frames of 132 x 158 side by side. "yu029": the
// pigeon flies in from the upper right with a letter in its claws and, in
// its last frame, stands on the spot that takes its click (12..54 x
// 117..140 of the frame), just over the control bar's top edge, the
// letter at its feet. "yu030": the pigeon standing there without a letter,
// bobbing its head. "yu058": one frame, the pigeon with a large sealed
// letter, while a personal mail is unread.
std::string MailBirdStrip(int32_t frames, int kind) {
  TDirectDrawSurface s(132 * frames, 158);
  s.Fill(0);
  // Where the standing bird's body sits: its feet on the spot's upper part.
  constexpr int32_t kStandX = 36, kStandY = 112;
  for (int32_t f = 0; f < frames; ++f) {
    TDirectDrawSurface frame(132, 158);
    frame.Fill(0);
    if (kind == 0 && f < 12) {
      // Twelve frames down a line from the upper right to the spot.
      const int32_t cx = 98 - (98 - kStandX) * f / 12, cy = 26 + (kStandY - 6 - 26) * f / 12;
      MailPigeon(frame, cx, cy, f % 2 ? 2 : 1, 1);
    } else {
      MailPigeon(frame, kStandX, kStandY - (kind == 1 && f % 2 ? 1 : 0), 0, kind == 0 ? 1 : kind == 2 ? 2 : 0);
    }
    s.Draw(132 * f, 0, frame, false);
  }
  return Encode(s);
}

// A command icon: a normal and a pressed frame of 36 x 36 with a label.
std::string Icon(const std::string &label, uint16_t face) {
  TDirectDrawSurface s(72, 36);
  // The caption's first four characters, two a line (a pair of ASCII
  // letters takes one place).
  std::vector<std::string> places;
  for (std::size_t i = 0; i < label.size() && places.size() < 4;) {
    const std::size_t n = static_cast<uint8_t>(label[i]) >= 0x80                                ? 2
                          : (i + 1 < label.size() && static_cast<uint8_t>(label[i + 1]) < 0x80) ? 2
                                                                                                : 1;
    places.push_back(label.substr(i, n));
    i += n;
  }
  for (int state = 0; state < 2; ++state) {
    const int32_t ox = 36 * state;
    s.FillRect(Rect(ox, 0, ox + 36, 36), state ? RGB565(60, 60, 60) : RGB565(200, 180, 120));
    const uint16_t pressed = static_cast<uint16_t>((((face >> 11) & 31) * 2 / 3) << 11 |
                                                   (((face >> 5) & 63) * 2 / 3) << 5 | (face & 31) * 2 / 3);
    s.FillRect(Rect(ox + 2, 2, ox + 34, 34), state ? pressed : face);
    const bool oneLine = places.size() <= 2;
    for (std::size_t k = 0; k < places.size(); ++k) {
      const int32_t row = oneLine ? 0 : static_cast<int32_t>(k / 2), col = static_cast<int32_t>(k % 2);
      const int32_t top = oneLine ? 11 : 3 + 15 * row;
      DrawText(s, ox + 2 + (places.size() == 1 ? 8 : 16 * col), top, places[k], 0xFFFF, 14);
    }
  }
  return Encode(s);
}

// A status icon of the control bar: a round coloured badge with one
// character.
std::string StatusIcon(const std::string &label, uint16_t face) {
  TDirectDrawSurface s(18, 18);
  s.Fill(0);
  for (int32_t y = 0; y < 18; ++y)
    for (int32_t x = 0; x < 18; ++x) {
      const int32_t d = (2 * x - 17) * (2 * x - 17) + (2 * y - 17) * (2 * y - 17);
      if (d <= 17 * 17)
        s.FillRect(Rect(x, y, x + 1, y + 1), d >= 15 * 15 ? RGB565(240, 220, 160) : face);
    }
  DrawCaption(s, Rect(1, 1, 17, 17), label, 0xFFFF);
  return Encode(s);
}

// A tab of the command menu: frame 0 not selected, frame 1 selected.
std::string Tab(const std::string &label) {
  TDirectDrawSurface s(112, 20);
  s.Fill(0);
  for (int state = 0; state < 2; ++state) {
    const int32_t ox = 56 * state;
    s.FillRect(Rect(ox + 3, 0, ox + 53, 20), state ? RGB565(200, 150, 70) : RGB565(110, 80, 40));
    s.FillRect(Rect(ox + 3, 0, ox + 53, 1), RGB565(240, 210, 150));
    DrawCaption(s, Rect(ox + 3, 0, ox + 53, 20), label, 0xFFFF);
  }
  return Encode(s);
}

// The colour picker: a light window with a hue-by-brightness palette
// (75..277 x 71..230) and 5 x 6 swatches of plain colours.
std::string Palette() {
  TDirectDrawSurface s(577, 412);
  s.Fill(RGB565(200, 196, 184));
  s.FillRect(Rect(0, 0, 577, 2), RGB565(90, 80, 60));
  s.FillRect(Rect(0, 410, 577, 412), RGB565(90, 80, 60));
  for (int32_t x = 75; x < 277; ++x)
    for (int32_t y = 71; y < 230; ++y) {
      const int32_t h = (x - 75) * 6 * 256 / 202, part = h % 256, light = 255 - (y - 71) * 255 / 159;
      int32_t r = 0, g = 0, b = 0;
      switch (h / 256) {
      case 0:
        r = 255, g = part;
        break;
      case 1:
        r = 255 - part, g = 255;
        break;
      case 2:
        g = 255, b = part;
        break;
      case 3:
        g = 255 - part, b = 255;
        break;
      case 4:
        r = part, b = 255;
        break;
      default:
        r = 255, b = 255 - part;
        break;
      }
      s.FillRect(Rect(x, y, x + 1, y + 1), RGB565(r * light / 255, g * light / 255, b * light / 255));
    }
  // The three entry fields of the red, green and blue parts.
  for (int32_t y : {251, 275, 300})
    s.FillRect(Rect(225, y, 290, y + 18), 0xFFFF);
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 6; ++r) {
      const int32_t v = (c * 6 + r) * 255 / 29;
      s.FillRect(Rect(310 + 40 * c, 70 + 40 * r, 343 + 40 * c, 103 + 40 * r),
                 RGB565(c % 2 ? v : 255 - v, (v * 3) % 256, c > 2 ? 255 - v : v));
    }
  return Encode(s);
}

std::vector<std::pair<std::string, std::string>> HudPictures() {
  std::vector<std::pair<std::string, std::string>> p;
  // The command menu: its window and its six tabs (with the simplified
  // twins).
  // The menu's bounds reach past what it shows: the panel ends at its close
  // box (432, 70) as the arts and system windows' do, and holds the tabs
  // (from (83, 153)), the icons' well under them and, beside it, the scroll
  // bar the menu places at (406, 173), 26 x 166. Between the title and the
  // tabs a note says how the icons are used.
  p.emplace_back("frm001",
                 InsetPanelWithScrollTrack(523, 458, Rect(70, 62, 456, 350), "指令", {Bounds(81, 173, 324, 164)},
                                           Bounds(406, 173, 26, 166), Rect(82, 94, 444, 144),
                                           {"单击图示执行指令", "按住右键把图示拖到快捷栏"}));
  const char *const tabs[6][2] = {{"tab006", "聊天"}, {"tab005", "动作"}, {"tab007", "武功"},
                                  {"tab008", "表情"}, {"tab021", "帮派"}, {"tab009", "系统"}};
  for (const auto &[name, label] : tabs) {
    p.emplace_back(name, Tab(label));
    p.emplace_back(std::string(name) + "s", Tab(label));
  }
  const uint16_t wood = RGB565(70, 52, 36), rim = RGB565(150, 120, 70), dark = RGB565(24, 24, 32);
  // The chat window.
  p.emplace_back("add015", Pane(280, 368, RGB565(16, 24, 40), RGB565(80, 100, 140)));
  p.emplace_back("scr004", Block(10, 296, RGB565(50, 60, 80)));
  p.emplace_back("scr007", Button(12, 12, "^"));
  p.emplace_back("scr008", Button(12, 12, "v"));
  p.emplace_back("scr009", Button(12, 12, "o"));
  // The control bar.
  // The chat input strip runs under the channel button and the editor and
  // ends where the second message window begins (x 548), like the rows
  // above it: a wider strip would cover that window's last line.
  p.emplace_back("yu001", Pane(386, 22, dark, rim));
  p.emplace_back("yu002", Pane(386, 31, wood, rim));
  p.emplace_back("yu003", SlotRows(wood, rim));
  p.emplace_back("yu004", Button(21, 31, "="));
  // The bird-mode and view-cycle buttons beside the clock: the mail bird
  // and the second chat window they act on.
  p.emplace_back("yu006", Button(18, 19, "鸟"));
  p.emplace_back("yu007", Button(19, 19, "窗"));
  p.emplace_back("yu008", Pane(252, 66, wood, rim));
  p.emplace_back("yu009", Pane(160, 108, wood, rim));
  p.emplace_back("yu010", Pane(160, 66, wood, rim));
  p.emplace_back("yu011", Button(19, 19, "-"));
  const uint16_t jing = RGB565(230, 60, 60), qi = RGB565(240, 200, 40), shen = RGB565(60, 120, 240),
                 neili = RGB565(180, 80, 220);
  p.emplace_back("yu016", Bar(136, 15, jing));
  p.emplace_back("yu017", Bar(136, 15, qi));
  p.emplace_back("yu014", Bar(136, 15, shen));
  p.emplace_back("yu015", Bar(136, 15, neili));
  p.emplace_back("yu020", Bar(31, 18, jing));
  p.emplace_back("yu021", Bar(31, 18, qi));
  p.emplace_back("yu018", Bar(31, 18, shen));
  p.emplace_back("yu019", Bar(31, 18, neili));
  p.emplace_back("yu048", Bar(136, 15, RGB565(80, 220, 80)));
  p.emplace_back("yu055", Bar(136, 15, RGB565(120, 120, 120)));
  p.emplace_back("yu022", Frame(142, 19, rim));
  p.emplace_back("yu023", Frame(37, 22, rim));
  p.emplace_back("yu024", Button(17, 18, "^"));
  p.emplace_back("yu025", Button(17, 18, "v"));
  p.emplace_back("yu026", Button(18, 18, ">"));
  p.emplace_back("yu027", Button(13, 11, "<"));
  p.emplace_back("yu028", Button(13, 11, ">"));
  p.emplace_back("yu029", MailBirdStrip(13, 0));
  p.emplace_back("yu030", MailBirdStrip(8, 1));
  p.emplace_back("yu058", MailBirdStrip(1, 2));
  // The seven status icons: food, water, money, state, good and evil,
  // study points and fighting experience.
  const char *const icons[7] = {"食", "水", "钱", "状", "善", "学", "战"};
  const uint16_t iconFaces[7] = {RGB565(170, 100, 40), RGB565(40, 110, 190), RGB565(190, 150, 30), RGB565(60, 140, 80),
                                 RGB565(150, 60, 150), RGB565(60, 90, 160),  RGB565(170, 40, 40)};
  for (int i = 0; i < 7; ++i)
    p.emplace_back("yu0" + std::to_string(41 + i), StatusIcon(icons[i], iconFaces[i]));
  // The channel list writes its rows in dark ink from near its top: paper,
  // without a title that the first row would stand on.
  p.emplace_back("add016", Paper(90, 170));
  // The small parchment that several windows share (the channel settings,
  // the destination of a cart ride, the horse and choice windows): each
  // writes its own title and texts on it in dark letters.
  p.emplace_back("add005", Paper(238, 210));
  // The small chooser shared by the whisper target and the crafting kinds:
  // its label field, and its drop-down list without a caption (the rows
  // start near its top).
  // The whisper target's chooser writes its prompt (请输入传音对象) in
  // dark ink below the title: a paper strip there.
  p.emplace_back("ivt002", PanelWithPaperStrips(205, 142, "请选择", {Rect(43, 50, 143, 70)}, {Rect(36, 22, 168, 42)}));
  for (const char *b : {"ivt003", "ivt003s"})
    p.emplace_back(b, Button(48, 20, "确定"));
  for (const char *b : {"ivt004", "ivt004s"})
    p.emplace_back(b, Button(48, 20, "取消"));
  p.emplace_back("ivt005", Button(17, 20, "v"));
  // The small pop-up list shared by the recent talkers (dark names), the
  // headquarters' storage choice and the chooser's drop-down (red rows):
  // paper, where both read.
  p.emplace_back("ivt006", Paper(106, 200));
  p.emplace_back("yes003", Pane(158, 32, RGB565(8, 8, 8), rim));
  p.emplace_back("ash002", Paper(254, 240));
  // The scrolling pop-up lists' sheet "hsu001" (the text-input pop-ups,
  // the crew's job choice, the combo boxes, the invitations, the prize
  // periods: blue rows from its top, the hovered one green) is the light
  // one of the item pictures, where both read.
  p.emplace_back("cls002", Button(16, 16, "x"));
  // The shared list window's backgrounds, the board choice and the top-ten
  // board.
  const uint16_t paper = RGB565(232, 220, 188), edge = RGB565(120, 90, 50);
  const struct {
    const char *name;
    int32_t w, h;
  } lists[] = {
      {"cwugon1", 274, 184}, {"cwugon2", 295, 326}, {"child02", 290, 340}, {"maze", 464, 325}, {"cwugon7", 264, 180}};
  for (const auto &l : lists)
    p.emplace_back(l.name, Pane(l.w, l.h, paper, edge));
  // The large sheet that the month card's recharge window writes white,
  // cyan and yellow on, the school members' list white rows under a dark
  // title, and the lottery ticket, the kick list, the gun's loading and the
  // art repair dark and pure blue: a warm mid-tone on which each of them
  // reads (paper left the month card's notes unreadable).
  p.emplace_back("lote06", Pane(570, 449, RGB565(150, 142, 114), edge));
  // The small list sheet also carries the clan battle shop's white prices
  // beside its dark names and blue captions: a sage mid-tone, on which the
  // lists' dark rows read as well.
  p.emplace_back("amuse21", Pane(353, 217, RGB565(150, 160, 110), edge));
  // The board choice's names are cyan and the top-ten board's white.
  p.emplace_back("add010", Pane(260, 350, RGB565(40, 30, 60), edge));
  // The top-ten board's window reaches past the screen's right edge; its
  // picture ends after the close button (446 + 16), so that the side bar
  // beside it stays in view.
  p.emplace_back("ten001", Pane(480, 407, RGB565(40, 30, 60), edge));
  // The server lists with white rows: storage and a ship's gear on dark
  // panes; the school's punishment lists mix dark titles and white rows.
  p.emplace_back("get003", Pane(411, 368, RGB565(40, 30, 60), edge));
  // Many windows share this pane: the child shop's list and the child
  // window's pages write white, the alchemy furnace's notes, the stall
  // trade and the child pages' captions blue, the number gift near-black.
  // A sage mid-tone, on which each of them reads.
  p.emplace_back("lote04", Pane(317, 449, RGB565(150, 160, 110), edge));
  // The child command menu on the same pane: its title bar and its buttons
  // (normal, then lit under the mouse; the menu writes the labels). The
  // title bar is a rim around a see-through middle: the child window's
  // list pages draw it after their tab labels, which must stay readable.
  p.emplace_back("Life01", Pane(323, 34, 0, edge));
  p.emplace_back("Child01", Button(93, 42, ""));
  p.emplace_back("seaf06", Pane(335, 436, RGB565(20, 40, 70), edge));
  // One sheet behind windows that write in every colour: the school's
  // pardon, warning and punishment lists (near-black titles at top 20 or
  // 30, yellow column heads from top 50, white rows), the little ghost's
  // near-black labels (the hunger caption at top 40, the values at the
  // right), the stall's and the child's pages (dark blue, white, red). A
  // light band at the top cut the ghost's caption and the stall's titles in
  // two; a single warm mid-tone carries near-black (about 5 : 1) and white
  // or yellow (about 4 : 1) alike.
  p.emplace_back("sghost01", Pane(500, 379, RGB565(150, 120, 80), edge));
  // The second message window, the name popup and the chat settings
  // windows (the channel switches share "add005" above).
  p.emplace_back("yu005", Pane(252, 108, RGB565(16, 24, 40), RGB565(80, 100, 140)));
  p.emplace_back("org009", Pane(105, 109, RGB565(216, 200, 160), edge));
  // One list panel, "add011", for the colour settings (260 x 350), the
  // prison list, the shared list window, the two art drill windows and the
  // offline self-study: the prison list's close button, scroll arrows and
  // track stand at its right edge, up to x 282; the drill windows are 290
  // wide and draw their right edge from the panel's columns up to 290; the
  // self-study window draws the panel's right-most 100 columns as its
  // right edge.
  p.emplace_back("add011", Pane(290, 350, RGB565(40, 30, 60), edge));
  p.emplace_back("clr001", Palette());
  p.emplace_back("clr002", Button(97, 30, "确定"));
  p.emplace_back("clr003", Button(97, 30, "取消"));
  p.emplace_back("crt005", Block(2, 16, 0x001F));
  // The NPC dialogue window and its "next" arrow.
  p.emplace_back("tlk002", Pane(591, 339, RGB565(36, 28, 20), RGB565(160, 120, 60)));
  p.emplace_back("arr202", Button(36, 20, ">>"));
  // The portraits of the dialogue window: NPC portrait numbers 1 and 2
  // ("s" and the number), and the own character's faces of the men's and
  // the women's table (row 0, faces 1..5).
  p.emplace_back("s1", Portrait(RGB565(60, 50, 40), RGB565(200, 200, 190), RGB565(40, 30, 20), false));
  p.emplace_back("s2", Portrait(RGB565(50, 40, 40), RGB565(70, 60, 60), RGB565(20, 20, 20), false));
  for (int n = 1; n <= 5; ++n) {
    const int shade = 40 * n;
    p.emplace_back("hbd00" + std::to_string(n),
                   Portrait(RGB565(30, 40, 70), RGB565(40, 80, shade), RGB565(20, 15, 10), false));
    p.emplace_back("hgd00" + std::to_string(n),
                   Portrait(RGB565(70, 40, 60), RGB565(shade, 60, 120), RGB565(30, 20, 20), true));
  }
  return p;
}

// The whole characters (GBK) that two captions start with.
std::string CommonStart(const std::string &a, const std::string &b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size()) {
    const std::size_t n = static_cast<uint8_t>(a[i]) >= 0x80 ? 2 : 1;
    if (a.compare(i, n, b, i, n) != 0 || i + n > a.size())
      break;
    i += n;
  }
  return a.substr(0, i);
}

// The command icons of the six tabs, each labelled with the first
// characters of the caption the command menu gives its places (the menu's
// own lists of pictures and captions).
std::vector<std::pair<std::string, std::string>> CommandIcons() {
  std::vector<std::pair<std::string, std::string>> p;
  const uint16_t faces[6] = {RGB565(40, 90, 160),  RGB565(160, 60, 40), RGB565(120, 40, 140),
                             RGB565(200, 120, 40), RGB565(40, 130, 90), RGB565(90, 90, 90)};
  // A picture that several places share (the menu draws it at each, each
  // with its own command and hint) is labelled with what their captions
  // share from their start, or with "…" when they share nothing: one
  // command's words would misname the others.
  struct Shared {
    std::string name, label;
    int tab;
  };
  std::vector<Shared> icons;
  auto add = [&](const std::string &name, int tab, const std::string &caption) {
    for (Shared &s : icons)
      if (s.name == name) {
        s.label = CommonStart(s.label, caption);
        return;
      }
    icons.push_back({name, caption, tab});
  };
  const auto &pictures = CommandIconNames();
  const auto &captions = CommandCaptions();
  for (std::size_t t = 0; t < pictures.size(); ++t)
    for (std::size_t i = 0; i < pictures[t].size() && i < captions[t].size(); ++i)
      add(pictures[t][i], static_cast<int>(t + 1), captions[t][i]);
  for (const Shared &s : icons)
    p.emplace_back(s.name, Icon(s.label.empty() ? "…" : s.label, faces[s.tab - 1]));
  return p;
}

} // namespace

bool WriteHudPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> entries;
  for (auto &[name, bytes] : HudPictures())
    entries.push_back({name, std::move(bytes)});
  for (auto &[name, bytes] : CommandIcons())
    entries.push_back({name, std::move(bytes)});
  for (auto &[name, bytes] : SmallHeadPictures())
    entries.push_back({name, std::move(bytes)});
  const fs::path path = fs::path(clientFolder) / "pic" / "menu2.mrg";
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const std::string package = test::BuildMrgPackage(std::move(entries));
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(package.data(), static_cast<std::streamsize>(package.size()));
  if (!f) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

} // namespace zu::mkdata
