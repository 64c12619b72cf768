// The pictures of the windows aboard a ship: the control panel (board,
// compass, sails, wind, bars, ammunition, gun flash, buttons), the crew
// popup, the job allotment and the boarding invitation. They go into
// pic\menu7.mrg.
#include "mkdata/ship_panel_pictures.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "mkdata/shipyard_harbour.h"
#include "mkdata/shipyard_pictures.h"
#include "platform/surface.h"

namespace zu::mkdata {

// Named apart: the package files are compiled in batches with other
// picture files whose helpers have the same names.
namespace ship_panel_art {

constexpr uint16_t kWood = RGB565(120, 84, 44), kDark = RGB565(40, 30, 20), kEdge = RGB565(200, 160, 90);
constexpr uint16_t kSea = RGB565(30, 60, 100), kGold = RGB565(240, 210, 90);

// The board: a wooden bar with sunken boxes for the gunnery, the compass,
// the counters and the chat line; the top 30 pixels stay clear.
std::string Board() {
  TDirectDrawSurface s(800, 158);
  s.Fill(0);
  FramedBox(s, 0, 30, 800, 128, kEdge, kWood);
  FramedBox(s, 2, 34, 128, 100, kEdge, kDark);   // gunnery
  FramedBox(s, 134, 34, 220, 84, kEdge, kDark);  // captain's commands
  FramedBox(s, 354, 30, 84, 84, kEdge, kSea);    // compass
  FramedBox(s, 442, 34, 230, 84, kEdge, kDark);  // commands
  FramedBox(s, 676, 34, 120, 100, kEdge, kDark); // counters
  FramedBox(s, 230, 135, 340, 22, kEdge, RGB565(16, 12, 8));
  FramedBox(s, 590, 140, 73, 11, kEdge, RGB565(16, 12, 8));
  FramedBox(s, 710, 140, 73, 11, kEdge, RGB565(16, 12, 8));
  DrawText(s, 564, 139, "动力", kGold, 12);
  DrawText(s, 684, 139, "耐久", kGold, 12);
  return SurfacePicture(s);
}

// A strip of `n` frames of w x h, each drawn by `draw` (frame, surface, x).
template <typename F> std::string Strip(int32_t n, int32_t w, int32_t h, F draw) {
  TDirectDrawSurface s(n * w, h);
  s.Fill(0);
  for (int32_t k = 0; k < n; ++k)
    draw(k, s, k * w);
  return SurfacePicture(s);
}

// A needle from the centre of a 76 x 76 frame towards `degrees` (0 up,
// clockwise), `len` long.
void Needle(TDirectDrawSurface &s, int32_t x0, int32_t y0, double degrees, int32_t len, uint16_t colour) {
  const double r = degrees * 3.14159265358979 / 180;
  for (int32_t t = 0; t < len; ++t) {
    const int32_t x = x0 + 38 + static_cast<int32_t>(std::lround(t * std::sin(r)));
    const int32_t y = y0 + 38 - static_cast<int32_t>(std::lround(t * std::cos(r)));
    s.FillRect(Bounds(x - 1, y - 1, 3, 3), colour);
  }
}

std::string CompassRose() {
  return Strip(3, 76, 76, [](int32_t k, TDirectDrawSurface &s, int32_t x) {
    for (int32_t d = 0; d < 360; d += 45)
      Needle(s, x, 0, d + 15 * k, 34, RGB565(90, 120, 150));
    DrawText(s, x + 33, 2, "北", kGold, 12);
  });
}

// The ship's course: compass codes 1..8.
std::string ShipCompass() {
  return Strip(8, 76, 76, [](int32_t k, TDirectDrawSurface &s, int32_t x) {
    Needle(s, x, 0, 45.0 * k, 26, RGB565(230, 230, 230));
  });
}

// Sail settings 1..16 in two rows of eight (setting s at angle 90 + 22.5 (s - 1)).
std::string Sails(uint16_t colour) {
  TDirectDrawSurface s(608, 152);
  s.Fill(0);
  for (int32_t k = 0; k < 16; ++k) {
    const int32_t x = 76 * (k % 8), y = 76 * (k / 8);
    const double a = 90 + 22.5 * k;
    const double r = a * 3.14159265358979 / 180;
    for (int32_t t = -22; t <= 22; ++t)
      s.FillRect(Bounds(x + 38 + static_cast<int32_t>(std::lround(t * std::cos(r))) - 1,
                        y + 38 + static_cast<int32_t>(std::lround(t * std::sin(r))) - 1, 3, 3),
                 colour);
  }
  return SurfacePicture(s);
}

// The wind: four frames for each of the eight sectors (rows).
std::string Wind() {
  TDirectDrawSurface s(304, 608);
  s.Fill(0);
  for (int32_t sector = 0; sector < 8; ++sector)
    for (int32_t f = 0; f < 4; ++f)
      Needle(s, 76 * f, 76 * sector, 180 - 45.0 * sector, 18 + 4 * f, RGB565(120, 200, 250));
  return SurfacePicture(s);
}

// The sheet of covers, bars and ammunition (places fixed by the panel).
std::string Sheet() {
  TDirectDrawSurface s(170, 235);
  s.Fill(0);
  // The compass of a player who works no mast: the same rose, dimmed and
  // without course or sails, so that it reads as out of reach rather than
  // as a box.
  FramedBox(s, 0, 92, 75, 77, kEdge, RGB565(24, 40, 60));
  for (int32_t d = 0; d < 360; d += 45)
    Needle(s, -1, 93, d, 30, RGB565(70, 82, 96));
  DrawText(s, 32, 95, "北", RGB565(120, 110, 80), 12);
  s.FillRect(Bounds(74, 126, 69, 7), RGB565(60, 170, 240)); // power
  s.FillRect(Bounds(74, 132, 69, 7), RGB565(80, 200, 80));  // durability
  s.FillRect(Bounds(74, 138, 69, 7), RGB565(240, 60, 40));  // reload
  const struct {
    int32_t x, y;
    uint16_t colour;
    const char *label;
  } rounds[] = {{70, 0, RGB565(220, 80, 40), "雷"},   {96, 26, RGB565(230, 200, 60), "迅"},
                {70, 26, RGB565(240, 120, 40), "火"}, {122, 26, RGB565(120, 180, 240), "弓"},
                {122, 0, RGB565(250, 60, 30), "炎"},  {143, 0, RGB565(200, 200, 255), "霹"}};
  for (const auto &r : rounds) {
    FramedBox(s, r.x + 2, r.y + 2, 22, 22, kEdge, r.colour);
    DrawCaption(s, Bounds(r.x, r.y, 26, 26), r.label, 0);
  }
  FramedBox(s, 0, 168, 103, 66, kEdge, kDark); // gunnery cover
  DrawText(s, 28, 192, "无炮位", RGB565(160, 140, 110), 14);
  return SurfacePicture(s);
}

std::string Labels() {
  TDirectDrawSurface s(102, 78);
  s.Fill(0);
  const char *const rows[5] = {"粮食", "弹药", "水手", "状态", "仰角"};
  for (int32_t i = 0; i < 5; ++i)
    DrawText(s, 2, 16 * i, rows[i], kGold, 12);
  return SurfacePicture(s);
}

std::string GroupIcons() {
  const char *const marks[4] = {"桅", "炮", "修", "待"};
  TDirectDrawSurface s(18, 72);
  s.Fill(0);
  for (int32_t i = 0; i < 4; ++i) {
    FramedBox(s, 0, 18 * i, 18, 18, kEdge, RGB565(60, 90, 130));
    DrawCaption(s, Bounds(0, 18 * i, 18, 18), marks[i], 0xFFFF);
  }
  return SurfacePicture(s);
}

std::string Square(int32_t w, int32_t h, uint16_t face, const std::string &label) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, kEdge, face);
  if (!label.empty())
    DrawCaption(s, Bounds(0, 0, w, h), label, 0xFFFF);
  return SurfacePicture(s);
}

// A greyed button face with a faint sign: a control the player may not use.
std::string Disabled(int32_t w, int32_t h, const std::string &sign) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, RGB565(110, 104, 96), RGB565(82, 78, 72));
  DrawCaption(s, Bounds(0, 0, w, h), sign, RGB565(130, 126, 120));
  return SurfacePicture(s);
}

// The mast's sail frames on the panel and the crew popup: 16 of 22 x 23.
std::string SmallSails() {
  TDirectDrawSurface s(176, 46);
  s.Fill(0);
  for (int32_t k = 0; k < 16; ++k) {
    const int32_t x = 22 * (k % 8), y = 23 * (k / 8);
    const double r = (90 + 22.5 * k) * 3.14159265358979 / 180;
    for (int32_t t = -8; t <= 8; ++t)
      s.FillRect(Bounds(x + 11 + static_cast<int32_t>(std::lround(t * std::cos(r))),
                        y + 11 + static_cast<int32_t>(std::lround(t * std::sin(r))), 2, 2),
                 RGB565(240, 240, 220));
  }
  return SurfacePicture(s);
}

std::string GunFlash() {
  return Strip(4, 86, 83, [](int32_t k, TDirectDrawSurface &s, int32_t x) {
    const int32_t r = 10 + 9 * k;
    s.FillRect(Bounds(x + 43 - r, 41 - r / 2, 2 * r, r), RGB565(250, 200 - 30 * k, 60));
  });
}

bool Write(const std::string &clientFolder, std::string &error) {
  namespace fs = std::filesystem;
  std::vector<test::MrgEntry> p;
  const auto add = [&p](const std::string &name, std::string bytes) { p.push_back({name, std::move(bytes)}); };
  add("seaf37", Board());
  add("seaf77", Square(25, 25, RGB565(70, 50, 30), ""));
  add("seaf38", CompassRose());
  add("seaf39", ShipCompass());
  add("seaf40", Sails(RGB565(240, 240, 220)));
  add("seaf41", Sails(RGB565(250, 200, 60)));
  add("seaf42", Wind());
  add("seaf45", Sheet());
  add("seaf44", Labels());
  add("seaf65", Labels());
  add("seaf63", GroupIcons());
  add("seaf69", Square(18, 18, RGB565(60, 130, 90), "位"));
  add("seaf56", SmallSails());
  add("seaf43", GunFlash());
  // The steering buttons of a player who works no mast: the buttons'
  // faces greyed, their signs faint (one picture covers both arrows, one
  // both the confirm and the cancel).
  add("seaf75", Disabled(19, 19, "<>"));
  add("seaf71", Disabled(19, 19, "-"));
  // The mast mark behind a crew popup's sail frame (22 x 23, at (3, 2) in
  // it) is also the face of the clan battle's side buttons, 29 x 29: as
  // large as the buttons, which answer a click only where their picture
  // has pixels.
  add("seaf74", Square(29, 29, RGB565(150, 110, 60), ""));
  // The shipyard's work time bar: a sunken frame and the fill that grows
  // inside it (at 6, 3) over the 120 seconds of a work.
  add("tbr002", Square(62, 12, RGB565(16, 12, 8), ""));
  add("tbr001", Square(48, 6, RGB565(90, 210, 90), ""));
  const struct {
    const char *name;
    int32_t w, h;
    const char *label;
  } buttons[] = {
      {"seaf61", 36, 36, "搏"},   {"seaf62", 36, 36, "锚"},   {"seaf60", 36, 36, "帆"},    {"seaf59", 36, 36, "援"},
      {"seaf58", 36, 36, "分"},   {"seaf57", 36, 36, "划"},   {"seaf73", 25, 25, "修"},    {"seaf70", 25, 25, "岸"},
      {"seaf52", 19, 19, "定"},   {"seaf53", 19, 19, "!"},    {"seaf54", 19, 19, "X"},     {"seaf50", 19, 19, "<"},
      {"seaf51", 19, 19, ">"},    {"seaf47", 35, 17, "瞄准"}, {"seaf47s", 35, 17, "瞄准"}, {"seaf76", 35, 17, "装填"},
      {"seaf48", 20, 17, "<"},    {"seaf49", 20, 17, ">"},    {"btn001", 20, 20, "^"},     {"seaf11", 64, 28, "确定"},
      {"seaf12", 64, 28, "重设"}, {"seaf08", 23, 23, "X"}};
  for (const auto &b : buttons)
    add(b.name, Button(b.w, b.h, b.label));
  add("seaf55", Panel(435, 130, ""));
  // The job allotment writes its title near-black and the members' names
  // blue straight onto its face: paper, on which both read.
  add("seaf07", Paper(330, 489));
  add("ash001", Panel(270, 350, ""));
  const std::string path = (fs::path(clientFolder) / "pic" / "menu7.mrg").string();
  if (!WritePackage(path, std::move(p))) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

} // namespace ship_panel_art

bool WriteShipPanelPictures(const std::string &clientFolder, std::string &error) {
  // The shipyard's package and the sample harbour come with the ship's own
  // pictures.
  return ship_panel_art::Write(clientFolder, error) && WriteShipyardPictures(clientFolder, error) &&
         WriteShipyardHarbour(clientFolder, error);
}

} // namespace zu::mkdata
