#include "mkdata/pictures.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <jpeglib.h>
#include <map>

#include "mkdata/fonts.h"
#include "platform/codepage.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kKey = 0; // the transparent colour of every picture

uint16_t Mix(uint16_t a, uint16_t b, int num, int den) {
  auto ch = [&](int shift, int mask) {
    int ca = (a >> shift) & mask, cb = (b >> shift) & mask;
    return ((ca + (cb - ca) * num / den) & mask) << shift;
  };
  return static_cast<uint16_t>(ch(11, 31) | ch(5, 63) | ch(0, 31));
}

std::vector<uint16_t> Pixels(TDirectDrawSurface &s) {
  std::vector<uint16_t> out;
  out.reserve(static_cast<std::size_t>(s.Width() * s.Height()));
  for (int32_t y = 0; y < s.Height(); ++y)
    for (int32_t x = 0; x < s.Width(); ++x)
      out.push_back(s.Pixel(x, y));
  return out;
}

// A bevelled box: light top-left edge, dark bottom-right edge.
void Bevel(TDirectDrawSurface &s, const TRect &r, uint16_t face, bool sunken) {
  uint16_t light = Mix(face, 0xFFFF, 1, 2), dark = Mix(face, 0x0841, 1, 2);
  s.FillRect(r, face);
  s.FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1), sunken ? dark : light);
  s.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom), sunken ? dark : light);
  s.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), sunken ? light : dark);
  s.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom), sunken ? light : dark);
}

void CentredText(TDirectDrawSurface &s, const TRect &r, const std::string &text, uint16_t colour) {
  DrawCaption(s, r, text, colour);
}

// A text written into a picture: GBK, as every text of the client, with the
// pixel of its top-left corner.
struct Label {
  int32_t x, y;
  std::string text;
  int32_t height = 16;
};

void DrawLabel(TDirectDrawSurface &s, const Label &l, uint16_t colour) {
  const TextLineMask m = RenderTextLine(GbkToUtf8(l.text), l.height);
  if (m.width == 0) { // no font: the built-in ASCII cells still say something
    s.TextOut(l.x, l.y + (l.height - 7) / 2, l.text, colour);
    return;
  }
  for (int r = 0; r < m.height; ++r)
    for (int c = 0; c < m.width; ++c)
      if (m.ink[static_cast<std::size_t>(r * m.width + c)])
        s.FillRect(Rect(l.x + c, l.y + r, l.x + c + 1, l.y + r + 1), colour);
}

// The two looks of a window's client area: the dark lacquer of most windows
// with light text, and the parchment of the windows whose own texts are
// drawn dark.
enum class Face { Dark, Light };

// A window's frame and its textured face, without a title.
void DrawPanelFace(TDirectDrawSurface &s, int32_t w, int32_t h, Face look) {
  const uint16_t frame = RGB565(120, 86, 40);
  const uint16_t face = look == Face::Dark ? RGB565(48, 40, 32) : RGB565(226, 208, 168);
  s.Fill(frame);
  s.FillRect(Rect(3, 3, w - 3, h - 3), face);
  for (int32_t y = 3; y < h - 3; y += 4) // a faint paper texture
    s.FillRect(Rect(3, y, w - 3, y + 1), Mix(face, frame, 1, 6));
}

void DrawTitleBand(TDirectDrawSurface &s, const TRect &band, const std::string &title) {
  s.FillRect(band, RGB565(150, 40, 30));
  CentredText(s, band, title, RGB565(255, 230, 160));
}

// A framed window: a border, a title bar with the title, a client area with
// its labels and the sunken boxes under its text entries.
void DrawLabelledPanel(TDirectDrawSurface &s, int32_t w, int32_t h, const std::string &title,
                       const std::vector<TRect> &entries, const std::vector<Label> &labels, Face look, uint16_t well,
                       const std::vector<TRect> &paper) {
  const uint16_t ink = look == Face::Dark ? RGB565(240, 224, 180) : RGB565(60, 36, 16);
  DrawPanelFace(s, w, h, look);
  DrawTitleBand(s, Rect(3, 3, w - 3, 21), title);
  for (const TRect &e : entries)
    Bevel(s, e, well, true);
  for (const TRect &e : paper)
    Bevel(s, e, RGB565(232, 216, 178), true);
  for (const Label &l : labels)
    DrawLabel(s, l, ink);
}

std::string LabelledPanel(int32_t w, int32_t h, const std::string &title, const std::vector<TRect> &entries = {},
                          const std::vector<Label> &labels = {}, Face look = Face::Dark,
                          uint16_t well = RGB565(8, 8, 8), const std::vector<TRect> &paper = {}) {
  TDirectDrawSurface s(w, h);
  DrawLabelledPanel(s, w, h, title, entries, labels, look, well, paper);
  return test::BuildPicture16(w, h, Pixels(s));
}

// The question box: parchment with a light header band and no caption of
// its own. The quiz banner lays it three times side by side and writes its
// blue title, bonus and reward into the band, its dark question below.
std::string QuestionPanel(int32_t w, int32_t h) {
  TDirectDrawSurface s(w, h);
  const uint16_t frame = RGB565(120, 86, 40), face = RGB565(226, 208, 168), band = RGB565(244, 234, 206);
  s.Fill(frame);
  s.FillRect(Rect(0, 3, w, h - 3), face);
  for (int32_t y = 3; y < h - 3; y += 4) // a faint paper texture
    s.FillRect(Rect(0, y, w, y + 1), Mix(face, frame, 1, 6));
  s.FillRect(Rect(0, 3, w, 21), band);
  s.FillRect(Rect(0, 21, w, 22), frame);
  s.FillRect(Rect(0, 0, 3, h), frame);
  s.FillRect(Rect(w - 3, 0, w, h), frame);
  return test::BuildPicture16(w, h, Pixels(s));
}

// The labels of text entries: right-aligned against the entry's left edge
// (16-pixel characters, a double-byte one 16 wide), centred on its height.
Label LeftOf(const TRect &entry, const std::string &gbk) {
  int32_t width = 0;
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    if (static_cast<uint8_t>(gbk[i]) >= 0x80) {
      width += 16;
      ++i;
    } else {
      width += 9;
    }
  }
  return Label{entry.Left - 10 - width, entry.Top + (entry.Bottom - entry.Top - 16) / 2, gbk};
}

// The four starting places of the role-creation map: where a click picks
// each (centre and radius) and where the window puts its highlight picture
// while the mouse is near it.
struct StartPlace {
  int32_t x, y, r;
  int32_t litX, litY;
  const char *name, *lit;
};
constexpr StartPlace kStartPlaces[4] = {{125, 121, 30, 94, 100, "北方小镇", "map008"},
                                        {120, 522, 30, 86, 502, "南方渔村", "map009"},
                                        {742, 87, 50, 679, 44, "东方城邑", "map007"},
                                        {747, 457, 50, 685, 428, "江南水乡", "home18"}};
constexpr uint16_t kPlaceInk = RGB565(40, 30, 10);

// The map of the role-creation window: land, a river and the four starting
// places as rings where a click picks them, each with its name inside the
// ring (the small rings take the smaller font), so that no name crosses
// its ring.
std::string StartMap() {
  const int32_t w = 800, h = 600;
  TDirectDrawSurface s(w, h);
  for (int32_t y = 0; y < h; ++y)
    s.FillRect(Rect(0, y, w, y + 1), Mix(RGB565(150, 170, 110), RGB565(110, 140, 80), y, h));
  for (int32_t y = 0; y < h; ++y) { // a river from the north-east to the south-west
    const int32_t x = 620 - y * 3 / 4 + ((y * 7) % 23) / 3;
    s.FillRect(Rect(x, y, x + 18, y + 1), RGB565(70, 110, 170));
  }
  s.FillRect(Rect(0, 0, w, 22), RGB565(150, 40, 30));
  CentredText(s, Rect(0, 0, w, 22), "江湖", RGB565(255, 230, 160));
  DrawLabel(s, {250, 560, "请点选出生的地点（点在别处则从第一处出发）"}, kPlaceInk);
  for (const StartPlace &p : kStartPlaces) {
    for (int32_t dy = -p.r; dy <= p.r; ++dy)
      for (int32_t dx = -p.r; dx <= p.r; ++dx) {
        const int32_t d2 = dx * dx + dy * dy;
        if (d2 <= p.r * p.r && d2 >= (p.r - 4) * (p.r - 4))
          s.FillRect(Rect(p.x + dx, p.y + dy, p.x + dx + 1, p.y + dy + 1), RGB565(150, 40, 30));
        else if (d2 < (p.r - 4) * (p.r - 4))
          s.FillRect(Rect(p.x + dx, p.y + dy, p.x + dx + 1, p.y + dy + 1), RGB565(200, 190, 140));
      }
    const int32_t inner = p.r - 5;
    CentredText(s, Rect(p.x - inner, p.y - 9, p.x + inner, p.y + 9), p.name, kPlaceInk);
  }
  return test::BuildPicture16(w, h, Pixels(s));
}

// A starting place lit while the mouse is near it: a bright plate centred
// on the place (the window draws it at its highlight position, which lies
// as far up and left of the centre as the plate reaches), the name on it.
std::string LitPlace(const StartPlace &p) {
  const int32_t w = 2 * (p.x - p.litX), h = 2 * (p.y - p.litY);
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, RGB565(200, 60, 30), RGB565(255, 226, 130));
  CentredText(s, Rect(2, 2, w - 2, h - 2), p.name, RGB565(150, 30, 20));
  return test::BuildPicture16(w, h, Pixels(s));
}

} // namespace

std::string Paper(int32_t w, int32_t h) { return Paper(w, h, 0); }

std::string Paper(int32_t w, int32_t h, int32_t bandBottom) {
  TDirectDrawSurface s(w, h);
  const uint16_t frame = RGB565(120, 86, 40), face = RGB565(232, 216, 178);
  s.Fill(frame);
  s.FillRect(Rect(3, 3, w - 3, h - 3), face);
  for (int32_t y = 3; y < h - 3; y += 4)
    s.FillRect(Rect(3, y, w - 3, y + 1), Mix(face, frame, 1, 8));
  if (bandBottom > 8) {
    const uint16_t band = RGB565(64, 44, 26);
    s.FillRect(Rect(3, 8, w - 3, bandBottom), band);
    s.FillRect(Rect(3, bandBottom - 1, w - 3, bandBottom), frame);
  }
  s.FillRect(Rect(3, 3, w - 3, 8), RGB565(150, 40, 30));
  return test::BuildPicture16(w, h, Pixels(s));
}

int32_t DrawText(TDirectDrawSurface &s, int32_t x, int32_t y, const std::string &gbk, uint16_t colour, int32_t height) {
  const TextLineMask m = RenderTextLine(GbkToUtf8(gbk), height);
  if (m.width == 0) {
    s.TextOut(x, y + (height - 7) / 2, gbk, colour);
    return static_cast<int32_t>(gbk.size()) * 6;
  }
  for (int r = 0; r < m.height; ++r)
    for (int c = 0; c < m.width; ++c)
      if (m.ink[static_cast<std::size_t>(r * m.width + c)])
        s.FillRect(Rect(x + c, y + r, x + c + 1, y + r + 1), colour);
  return m.width;
}

void DrawCaption(TDirectDrawSurface &s, const TRect &r, const std::string &gbk, uint16_t colour) {
  // A caption of one sign (an arrow, a close cross, a plus) is a button's
  // mark and keeps the small sharp cell; words and numbers take the font,
  // as the labels beside them.
  const bool mark = gbk.size() == 1 && static_cast<uint8_t>(gbk[0]) < 0x80 && !std::isdigit(gbk[0]);
  if (mark) {
    const int32_t w = static_cast<int32_t>(gbk.size()) * 6 - 1;
    s.TextOut(r.Left + (r.Right - r.Left - w) / 2, r.Top + (r.Bottom - r.Top - 7) / 2, gbk, colour);
    return;
  }
  const std::string utf8 = GbkToUtf8(gbk);
  for (int32_t height : {16, 14, 12}) {
    const TextLineMask m = RenderTextLine(utf8, height);
    if (m.width == 0)
      break;
    // A smaller size where the label would touch the sides of a narrow
    // button (the bar's one-character buttons are 18 wide).
    if ((m.width > r.Right - r.Left - 4 || height > r.Bottom - r.Top) && height > 12)
      continue;
    const int32_t x = r.Left + (r.Right - r.Left - m.width) / 2, y = r.Top + (r.Bottom - r.Top - height) / 2;
    for (int row = 0; row < m.height; ++row)
      for (int c = 0; c < m.width; ++c)
        if (m.ink[static_cast<std::size_t>(row * m.width + c)])
          s.FillRect(Rect(x + c, y + row, x + c + 1, y + row + 1), colour);
    return;
  }
  s.TextOut(r.Left + 2, r.Top + (r.Bottom - r.Top - 7) / 2, gbk, colour);
}

std::string Panel(int32_t w, int32_t h, const std::string &title, const std::vector<TRect> &entries) {
  return LabelledPanel(w, h, title, entries);
}

std::string DropDownPanel(int32_t w, int32_t h) {
  TDirectDrawSurface s(w, h);
  const uint16_t frame = RGB565(120, 86, 40), face = RGB565(48, 40, 32);
  s.Fill(frame);
  s.FillRect(Rect(3, 3, w - 3, h - 3), face);
  for (int32_t y = 3; y < h - 3; y += 4) // the panels' faint texture
    s.FillRect(Rect(3, y, w - 3, y + 1), Mix(face, frame, 1, 6));
  return test::BuildPicture16(w, h, Pixels(s));
}

std::string PanelWithPaperStrips(int32_t w, int32_t h, const std::string &title, const std::vector<TRect> &wells,
                                 const std::vector<TRect> &strips) {
  return LabelledPanel(w, h, title, wells, {}, Face::Dark, RGB565(8, 8, 8), strips);
}

namespace {

// The track of a scroll bar and its two arrows at rest, as the bar's strips
// draw them (their pressed faces come over these while pressed).
void DrawScrollTrack(TDirectDrawSurface &s, const TRect &track) {
  Bevel(s, track, RGB565(8, 8, 8), true);
  const uint16_t edge = RGB565(230, 200, 120), wood = RGB565(90, 60, 30);
  const int32_t x = track.Left + 4;
  for (const auto &[y, label] : {std::pair{track.Top + 4, "^"}, {track.Bottom - 24, "v"}}) {
    FramedBox(s, x, y, 18, 20, edge, wood);
    DrawCaption(s, Bounds(x, y, 18, 20), label, 0xFFFF);
  }
}

TRect Moved(const TRect &r, int32_t dx, int32_t dy) {
  return Rect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
}

} // namespace

std::string PanelWithScrollTrack(int32_t w, int32_t h, const std::string &title, const std::vector<TRect> &entries,
                                 const TRect &track) {
  TDirectDrawSurface s(w, h);
  DrawLabelledPanel(s, w, h, title, entries, {}, Face::Dark, RGB565(8, 8, 8), {});
  DrawScrollTrack(s, track);
  return test::BuildPicture16(w, h, Pixels(s));
}

std::string InsetPanelWithScrollTrack(int32_t w, int32_t h, const TRect &panel, const std::string &title,
                                      const std::vector<TRect> &wells, const TRect &track, const TRect &note,
                                      const std::vector<std::string> &noteLines) {
  const int32_t pw = panel.Right - panel.Left, ph = panel.Bottom - panel.Top;
  std::vector<TRect> inner;
  for (const TRect &e : wells)
    inner.push_back(Moved(e, -panel.Left, -panel.Top));
  TDirectDrawSurface face(pw, ph);
  DrawLabelledPanel(face, pw, ph, title, inner, {}, Face::Dark, RGB565(8, 8, 8), {});
  DrawScrollTrack(face, Moved(track, -panel.Left, -panel.Top));
  if (!noteLines.empty()) {
    const TRect paper = Moved(note, -panel.Left, -panel.Top);
    Bevel(face, paper, RGB565(232, 216, 178), true);
    const int32_t lineHeight = (paper.Bottom - paper.Top) / static_cast<int32_t>(noteLines.size());
    for (std::size_t n = 0; n < noteLines.size(); ++n) {
      const int32_t top = paper.Top + static_cast<int32_t>(n) * lineHeight;
      DrawCaption(face, Rect(paper.Left, top, paper.Right, top + lineHeight), noteLines[n], RGB565(60, 36, 16));
    }
  }
  TDirectDrawSurface s(w, h);
  s.Fill(kKey);
  s.Draw(panel.Left, panel.Top, face, false);
  return test::BuildPicture16(w, h, Pixels(s));
}

std::string PanelWithPaperLists(int32_t w, int32_t h, const std::string &title, const std::vector<TRect> &lists) {
  return LabelledPanel(w, h, title, lists, {}, Face::Dark, RGB565(232, 216, 178));
}

std::string InsetPanelWithPaperLists(int32_t w, int32_t h, const TRect &panel, const std::string &title,
                                     const std::vector<TRect> &lists) {
  const int32_t pw = panel.Right - panel.Left, ph = panel.Bottom - panel.Top;
  std::vector<TRect> inner;
  for (const TRect &l : lists)
    inner.push_back(Rect(l.Left - panel.Left, l.Top - panel.Top, l.Right - panel.Left, l.Bottom - panel.Top));
  TDirectDrawSurface face(pw, ph);
  DrawLabelledPanel(face, pw, ph, title, {}, {}, Face::Dark, RGB565(8, 8, 8), inner);
  TDirectDrawSurface s(w, h);
  s.Fill(kKey);
  s.Draw(panel.Left, panel.Top, face, false);
  return test::BuildPicture16(w, h, Pixels(s));
}

std::string InsetPanelWithPaperStrips(int32_t w, int32_t h, const TRect &panel, const TRect &titleBand,
                                      const std::string &title, const std::vector<TRect> &wells,
                                      const std::vector<TRect> &strips) {
  const int32_t pw = panel.Right - panel.Left, ph = panel.Bottom - panel.Top;
  TDirectDrawSurface face(pw, ph);
  DrawPanelFace(face, pw, ph, Face::Dark);
  DrawTitleBand(face, Moved(titleBand, -panel.Left, -panel.Top), title);
  for (const TRect &e : wells)
    Bevel(face, Moved(e, -panel.Left, -panel.Top), RGB565(8, 8, 8), true);
  for (const TRect &e : strips)
    Bevel(face, Moved(e, -panel.Left, -panel.Top), RGB565(232, 216, 178), true);
  TDirectDrawSurface s(w, h);
  s.Fill(kKey);
  s.Draw(panel.Left, panel.Top, face, false);
  return test::BuildPicture16(w, h, Pixels(s));
}

std::string InsetPanel(int32_t w, int32_t h, const InsetLayout &l) {
  const TRect &panel = l.panel;
  const int32_t pw = panel.Right - panel.Left, ph = panel.Bottom - panel.Top;
  const auto inner = [&panel](const TRect &r) { return Moved(r, -panel.Left, -panel.Top); };
  const auto set = [](const TRect &r) { return r.Right > r.Left && r.Bottom > r.Top; };
  TDirectDrawSurface face(pw, ph);
  DrawPanelFace(face, pw, ph, Face::Dark);
  if (l.band)
    DrawTitleBand(face, set(l.titleBand) ? inner(l.titleBand) : Rect(3, 3, pw - 3, 21), l.title);
  for (const TRect &e : l.wells)
    Bevel(face, inner(e), RGB565(8, 8, 8), true);
  for (const TRect &e : l.strips)
    Bevel(face, inner(e), RGB565(232, 216, 178), true);
  for (const InsetLayout::Ground &g : l.grounds) {
    const TRect r = inner(g.area);
    FramedBox(face, r.Left, r.Top, r.Width(), r.Height(), g.edge, g.face);
  }
  if (set(l.track))
    DrawScrollTrack(face, inner(l.track));
  TDirectDrawSurface s(w, h);
  s.Fill(kKey);
  s.Draw(panel.Left, panel.Top, face, false);
  if (set(l.plate)) {
    // The plate's own frame, so that it reads as laid over the panel's edge.
    s.FillRect(l.plate, RGB565(120, 86, 40));
    Bevel(s, Rect(l.plate.Left + 2, l.plate.Top + 2, l.plate.Right - 2, l.plate.Bottom - 2), RGB565(232, 216, 178),
          false);
  }
  for (const InsetLayout::Label &label : l.labels)
    DrawText(s, label.x, label.y, label.text, RGB565(240, 220, 160), 14);
  return test::BuildPicture16(w, h, Pixels(s));
}

// A button in three states side by side: normal, pressed, hovered.
std::string Button(int32_t w, int32_t h, const std::string &label) {
  TDirectDrawSurface s(3 * w, h);
  const uint16_t faces[3] = {RGB565(140, 100, 50), RGB565(100, 70, 36), RGB565(180, 132, 70)};
  for (int state = 0; state < 3; ++state) {
    TRect r = Rect(state * w, 0, state * w + w, h);
    Bevel(s, r, faces[state], state == 1);
    CentredText(s, r, label, state == 1 ? RGB565(230, 230, 230) : 0xFFFF);
  }
  return test::BuildPicture16(3 * w, h, Pixels(s));
}

// A scroll thumb: one raised face, no states (thumbs draw their whole picture).
std::string Knob(int32_t w, int32_t h) {
  TDirectDrawSurface s(w, h);
  Bevel(s, Rect(0, 0, w, h), RGB565(180, 132, 70), false);
  return test::BuildPicture16(w, h, Pixels(s));
}

std::string Block(int32_t w, int32_t h, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<std::size_t>(w * h), colour);
  return test::BuildPicture16(w, h, px);
}

std::string Marker(int32_t w, int32_t h, const std::string &label) {
  TDirectDrawSurface s(w, h);
  s.Fill(kKey);
  s.FillRect(Rect(w / 4, h / 4, w - w / 4, h - h / 4), RGB565(250, 200, 40));
  CentredText(s, Rect(0, 0, w, h), label, RGB565(60, 20, 0));
  return test::BuildPicture16(w, h, Pixels(s));
}

std::string BackdropJpeg(const std::string &title, uint16_t top, uint16_t bottom,
                         const std::vector<std::string> &lines) {
  const int32_t w = 800, h = 600;
  TDirectDrawSurface s(w, h);
  for (int32_t y = 0; y < h; ++y)
    s.FillRect(Rect(0, y, w, y + 1), Mix(top, bottom, y, h));
  // Distant hills.
  for (int32_t x = 0; x < w; ++x) {
    int32_t ridge = 420 + ((x * 7) % 97) / 3 - ((x * 13) % 61) / 4;
    s.FillRect(Rect(x, ridge, x + 1, h), Mix(bottom, 0x0000, 1, 3));
  }
  CentredText(s, Rect(0, 40, w, 60), title, 0xFFFF);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int32_t y = 150 + 36 * static_cast<int32_t>(i);
    CentredText(s, Rect(0, y, w, y + 20), lines[i], RGB565(255, 240, 200));
  }

  std::vector<uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint16_t p = s.Pixel(x, y);
      uint8_t *d = &rgb[static_cast<std::size_t>((y * w + x) * 3)];
      d[0] = static_cast<uint8_t>(((p >> 11) & 31) * 255 / 31);
      d[1] = static_cast<uint8_t>(((p >> 5) & 63) * 255 / 63);
      d[2] = static_cast<uint8_t>((p & 31) * 255 / 31);
    }
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char *mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 85, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = &rgb[static_cast<std::size_t>(c.next_scanline) * w * 3];
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  std::string out(reinterpret_cast<const char *>(mem), size);
  jpeg_destroy_compress(&c);
  std::free(mem);
  return out;
}

std::vector<std::pair<std::string, std::string>> InterfacePictures() {
  std::vector<std::pair<std::string, std::string>> p;
  // Pictures with a simplified-mode twin ("s" suffix) get both spellings.
  auto both = [&](const std::string &name, const std::string &bytes) {
    p.emplace_back(name, bytes);
    p.emplace_back(name + "s", bytes);
  };
  {
    const TRect account = Bounds(274, 92, 130, 26), password = Bounds(274, 152, 130, 26);
    both("log010", LabelledPanel(591, 284, "登入游戏", {account, password},
                                 {LeftOf(account, "账  号"), LeftOf(password, "密  码")}));
  }
  both("log011", Button(48, 20, "确定"));
  both("log012", Button(48, 20, "清除"));
  both("log013", Button(48, 20, "离开"));
  {
    // The four entries of the second-code window, 60 pixels apart.
    std::vector<TRect> entries;
    for (int32_t n = 0; n < 4; ++n)
      entries.push_back(Bounds(260, 95 + 60 * n, 146, 26));
    const char *const names[4] = {"新密码", "再输入一次", "二级密码", "再输入一次"};
    std::vector<Label> labels{{150, 40, "请设定新的密码与二级密码（6 至 10 个字）"}};
    for (std::size_t n = 0; n < 4; ++n)
      labels.push_back(LeftOf(entries[n], names[n]));
    both("xchgps", LabelledPanel(591, 588, "二级密码", entries, labels));
  }
  {
    // The creation panel: its own texts (birthday, the attribute values and
    // the free points) are drawn dark, so the panel is light.
    // "月" and "日" stand after the month's and the day's picker buttons.
    const TRect name = Bounds(177, 85, 150, 20), nick = Bounds(177, 119, 150, 20);
    std::vector<Label> labels{LeftOf(name, "姓名"), LeftOf(nick, "外号"),  {60, 156, "生日"},  {212, 156, "月"},
                              {331, 156, "日"},     {60, 426, "剩余点数"}, {330, 174, "头像"}, {490, 174, "造型"}};
    const char *const attributes[7] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨"};
    for (int32_t i = 0; i < 7; ++i)
      labels.push_back({110, 188 + 34 * i, attributes[i]});
    // The portrait's and the figure's slider thumbs run along sunken
    // grooves between their arrow buttons, so they read as sliders.
    const TRect portraitGroove = Bounds(333, 349, 83, 6), figureGroove = Bounds(494, 380, 83, 6);
    both("frm016",
         LabelledPanel(707, 579, "创建人物", {name, nick, portraitGroove, figureGroove}, labels, Face::Light));
  }
  both("map006", StartMap());
  for (const char *err : {"pserr", "dpserr", "psscope"})
    both(err, Panel(400, 110, "错误"));
  p.emplace_back("dpsscope", Panel(400, 110, "错误"));
  p.emplace_back("dpsscops", Panel(400, 110, "错误"));
  p.emplace_back("add001", Paper(194, 195));
  p.emplace_back("add004", Paper(196, 144));
  p.emplace_back("add009", QuestionPanel(194, 133));
  p.emplace_back("yes001", Button(48, 20, "确定"));
  p.emplace_back("yes002", Button(48, 20, "取消"));
  p.emplace_back("new005", Button(15, 15, "+")); // the first column adds a point
  p.emplace_back("new006", Button(15, 15, "-")); // the second takes one back
  p.emplace_back("new007", Button(20, 18, "<"));
  p.emplace_back("new008", Button(20, 18, ">"));
  p.emplace_back("new009", Knob(24, 20));        // the figure's and the portrait's slider thumbs
  p.emplace_back("new010", Button(18, 20, "v")); // opens the month or the day picker
  // The month picker (also the clan battle's list of match numbers) and the
  // day picker write their numbers near black: light paper.
  p.emplace_back("new011", Paper(40, 220));
  p.emplace_back("new012", Paper(130, 150));
  p.emplace_back("add021", Button(40, 40, "男"));
  p.emplace_back("add022", Button(40, 40, "女"));
  p.emplace_back("add023", Button(52, 28, "掷骰"));
  p.emplace_back("add024", Button(80, 28, "确定"));
  p.emplace_back("new001s", Button(40, 40, "男"));
  p.emplace_back("new002s", Button(40, 40, "女"));
  p.emplace_back("new003s", Button(52, 28, "掷骰"));
  p.emplace_back("new004s", Button(80, 28, "确定"));
  for (const StartPlace &place : kStartPlaces)
    p.emplace_back(place.lit, LitPlace(place));
  p.emplace_back("npg001", Button(16, 16, "^"));
  p.emplace_back("npg002", Button(16, 16, "v"));
  p.emplace_back("scr005", Knob(10, 10));
  // The track of the lottery and stall lists (10 x 296 from their up arrow
  // down to their down arrow); other lists draw its rows down to 300.
  p.emplace_back("ash011", Block(10, 300, RGB565(60, 50, 40)));
  p.emplace_back("cwugon21", Block(16, 200, RGB565(60, 50, 40)));
  p.emplace_back("cwugon22", Button(16, 16, "^"));
  p.emplace_back("cwugon23", Button(16, 16, "v"));
  // The scroll bars' thumb is 13 x 13 and draws its whole picture: one face,
  // not a button's three.
  p.emplace_back("cwugon24", Knob(13, 13));
  p.emplace_back("vscrBG", Block(16, 200, RGB565(40, 34, 28)));
  p.emplace_back("crt007", Block(2, 16, 0xFFFF));
  return p;
}

const std::vector<GuidePage> &GuidePages() {
  static const std::vector<GuidePage> pages = {
      {"n001_1", "注意事项", {"帐号与密码请妥善保管，切勿告诉他人", "与人交易请用安全交易，双方确定后才成交"}},
      {"n201",
       "新手说明",
       {"鼠标左键点击地面即可行走，点击人物与其交谈", "画面右侧的按钮打开武功、人物、物品、指令与系统"}},
      {"n003_1", "门派介绍（一）", {"江湖门派各有所长，拜入门下可学本门武功", "点击画面任意处翻到下一页"}},
      {"n003_2", "门派介绍（二）", {"门派事务在 指令、系统、门派事务 中", "掌门可订立门规、分配权责与记事"}},
      {"n003_3", "门派介绍（三）", {"为人师表可收徒传艺", "徒弟出师后可自立门户"}},
      {"n004_1", "武功介面", {"武功按钮打开已学的武功与其等级", "选定武功后在战斗中施展"}},
      {"n005_1", "装备介面", {"在物品栏中右键点击装备即可穿上", "人物介面显示攻防与各项属性"}},
      {"n006_1",
       "指令介面",
       {"指令分为聊天、动作、武功、表情、帮派、系统六页", "单击图示执行指令，按住右键可拖到快捷栏"}},
      {"n007_1", "系统介面", {"系统介面可存档、设定游戏与离开游戏", "简/繁转换切换画面上的汉字"}},
      {"n008_1", "学习武功", {"向武馆教头学习基本武功", "学识点数用于练习武功"}},
      {"n009_1", "生活技能", {"采集、打造与炼丹，各有师傅指点", "工具与材料可在杂货商处买到"}},
      {"n010_1", "安全交易", {"按下安全交易并点选对方", "双方放好物品并确定后交易才会成立"}},
      {"n011_1", "商店买卖", {"与掌柜交谈，选择买卖货物", "右键点击物品可卖出"}},
      {"n012_1", "物品拍卖", {"拍卖在 指令、系统、拍卖 中", "出价最高者在拍卖结束时得标"}},
      {"n013_1", "组织说明", {"组织可以创立、招收帮众、宣战与结盟", "组织情报列出成员与规章"}},
  };
  return pages;
}

bool WritePictures(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  std::vector<test::MrgEntry> menu;
  for (auto &[name, bytes] : InterfacePictures())
    menu.push_back({name, std::move(bytes)});
  std::string news = BackdropJpeg("江湖快报　　按任意键继续", RGB565(30, 60, 120), RGB565(200, 140, 60));
  std::vector<test::MrgEntry> info = {{"ver001", news}, {"ver001s", news}};
  // The guide window's pages (新手说明 in the system tab), a page for each
  // topic but the last (拜师创派 leads on to taking apprentices) and three
  // for the schools, in both text modes; a click turns a page.
  for (const GuidePage &page : GuidePages()) {
    std::string bytes = BackdropJpeg(page.title, RGB565(40, 70, 50), RGB565(180, 160, 110), page.lines);
    info.push_back({std::string(page.name) + "s", bytes});
    info.push_back({page.name, std::move(bytes)});
  }
  struct Out {
    fs::path path;
    std::string bytes;
  } outs[] = {
      {root / "pic" / "menu.mrg", test::BuildMrgPackage(std::move(menu))},
      {root / "pic" / "newinfo.mrg", test::BuildMrgPackage(std::move(info))},
      {root / "backpic.jpg", BackdropJpeg("江湖", RGB565(20, 30, 60), RGB565(90, 120, 80))},
  };
  for (const Out &o : outs) {
    std::error_code ec;
    fs::create_directories(o.path.parent_path(), ec);
    std::ofstream f(o.path, std::ios::binary | std::ios::trunc);
    f.write(o.bytes.data(), static_cast<std::streamsize>(o.bytes.size()));
    if (!f) {
      error = "cannot write " + o.path.string();
      return false;
    }
  }
  return true;
}

std::string SurfaceSprite8(TDirectDrawSurface &s, int32_t frameWidth, int32_t frameHeight) {
  std::vector<uint16_t> palette(256, 0);
  std::map<uint16_t, uint8_t> index;
  std::vector<uint8_t> idx;
  idx.reserve(static_cast<size_t>(s.Width() * s.Height()));
  for (int32_t y = 0; y < s.Height(); ++y)
    for (int32_t x = 0; x < s.Width(); ++x) {
      const uint16_t c = s.Pixel(x, y);
      if (c == 0) {
        idx.push_back(0);
        continue;
      }
      auto it = index.find(c);
      if (it == index.end()) {
        const uint8_t n = static_cast<uint8_t>(std::min<size_t>(index.size() + 1, 255));
        palette[n] = c;
        it = index.emplace(c, n).first;
      }
      idx.push_back(it->second);
    }
  return test::BuildPicture8(s.Width(), s.Height(), frameWidth ? frameWidth : s.Width(),
                             frameHeight ? frameHeight : s.Height(), palette, idx);
}

std::string SurfacePicture(TDirectDrawSurface &s) { return test::BuildPicture16(s.Width(), s.Height(), Pixels(s)); }

void FramedBox(TDirectDrawSurface &s, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t edge, uint16_t face) {
  s.FillRect(Bounds(x, y, w, h), edge);
  s.FillRect(Bounds(x + 1, y + 1, w - 2, h - 2), face);
}

} // namespace zu::mkdata
