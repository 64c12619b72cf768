// The battle screen: the field's ground and range marks, the cell markers
// and fall marks, the fighters in depth order with their life and action
// gauges, names, banners and floating texts, and the notices.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "battle/battle_links.h"
#include "battle/tro.h"
#include "battle/tro_artlist.h"
#include "data/tables/art_lookup.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "res/zu_mem8bit.h"
#include "text/zu_tpu_chin.h"

namespace zu {

void FillCellDiamond(TDirectDrawSurface &target, int32_t x, int32_t y, uint16_t colour, uint16_t rim);

namespace {

constexpr int32_t kFieldHeight = 565;
// The marks of the teleport spots and of the cells a fighter may flee
// from: lavender, and the pale yellow of the escape cells' ground.
constexpr uint16_t kTeleportSpotColour = RGB565(190, 150, 255), kFleeSpotColour = RGB565(255, 240, 150);

uint16_t CampColour(uint8_t camp) {
  switch (camp) {
  case 0:
    return RGB565(160, 160, 160);
  case 1:
    return RGB565(60, 140, 255);
  case 2:
    return RGB565(240, 70, 50);
  default:
    return RGB565(240, 200, 40);
  }
}

// The outline of a cell's diamond (its box starts at x, y).
void OutlineCell(TDirectDrawSurface &target, int32_t x, int32_t y, uint16_t colour) {
  for (int32_t dy = 0; dy < 32; ++dy) {
    const int32_t half = dy < 16 ? 3 * dy + 3 : 3 * (31 - dy) + 3;
    for (int32_t w = 0; w < 2; ++w) {
      target.SetPixel(x + 48 - half + w, y + dy, colour);
      target.SetPixel(x + 48 + half - 1 - w, y + dy, colour);
    }
  }
}

// A flat ellipse under a fighter's feet.
// Its rows are runs filled at once, limited to the surface (not to its clip
// rectangle), as single pixels set there would be.
void FootShadow(TDirectDrawSurface &target, int32_t cx, int32_t cy, uint16_t colour) {
  const SurfaceView view = target.View();
  // A shadow wholly on the surface (most of them) writes its runs straight.
  const bool inside = cx - 22 >= 0 && cx + 22 < view.width && cy - 7 >= 0 && cy + 7 < view.height;
  const auto run = [&](int32_t from, int32_t to, int32_t y) {
    if (inside)
      std::fill_n(view.row(cy + y) + cx + from, to - from + 1, colour);
    else
      FillView(view, {cx + from, cy + y, cx + to + 1, cy + y + 1}, colour);
  };
  // The half widths of the rows, worked out once.
  static const std::array<int32_t, 15> kHalf = [] {
    std::array<int32_t, 15> h{};
    for (int32_t dy = -7; dy <= 7; ++dy)
      h[static_cast<size_t>(dy + 7)] = static_cast<int32_t>(22 * std::sqrt(1.0 - (dy * dy) / 64.0));
    return h;
  }();
  for (int32_t dy = -7; dy <= 7; ++dy) {
    const int32_t half = kHalf[static_cast<size_t>(dy + 7)];
    // The edge rows whole; the middle rows only their outer three pixels
    // each side (|dx| >= half - 2).
    if (std::abs(dy) >= 5 || half - 2 <= 0) {
      run(-half, half, dy);
    } else {
      run(-half, -(half - 2), dy);
      run(half - 2, half, dy);
    }
  }
}

void Bar(TDirectDrawSurface &target, int32_t x, int32_t y, int32_t width, int32_t filled, uint16_t colour) {
  target.FillRect({x - 1, y - 1, x + width + 1, y + 4}, RGB565(16, 16, 16));
  target.FillRect({x, y, x + std::clamp(filled, 0, width), y + 3}, colour);
}

void Text(TDirectDrawSurface &target, int32_t x, int32_t y, const std::string &text, uint16_t colour) {
  if (text.empty())
    return;
  if (TextRenderer)
    TextRenderer->DrawText(x, y, 1, colour, 0, 800, 16, text, target, true);
  else
    target.TextOut(x, y, text, colour);
}

// The same without the outline, for text that must keep to a small place.
void PlainText(TDirectDrawSurface &target, int32_t x, int32_t y, const std::string &text, uint16_t colour) {
  if (text.empty())
    return;
  if (TextRenderer)
    TextRenderer->DrawText(x, y, 0, colour, 0, 800, 16, text, target, true);
  else
    target.TextOut(x, y, text, colour);
}

int32_t PlainTextWidth(const std::string &text) {
  return TextRenderer ? TextRenderer->TextWidth(text, 0) : static_cast<int32_t>(text.size()) * 6;
}

int32_t TextWidth(const std::string &text) {
  return TextRenderer ? TextRenderer->TextWidth(text, 1) : static_cast<int32_t>(text.size()) * 6;
}

// The siege structures: their footprint in stone (traps low and red, fallen
// ones as rubble), a block as tall as the structure over its anchor cell
// with the camp's colour on top, and the life bar over it. A see-through
// structure keeps only its outlines so that what stands behind shows. A
// tower's shot or a trap's action shows for 20 frames.
void DrawStructures(const TRO_Fight &f, TDirectDrawSurface &target) {
  if (!f.OnStructureField())
    return;
  const int32_t count = std::clamp(f.StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < count; ++slot) {
    const SiegeStructureRecord &s = f.Structures[slot];
    if (!s.Present || s.Number == 0)
      continue;
    const bool trap = s.Kind >= 46001 && s.Kind <= 46999;
    const bool fallen = s.State == 2;
    const uint16_t stone = fallen ? RGB565(70, 60, 52)
                           : trap ? (s.ActionState == 2 ? RGB565(255, 140, 40) : RGB565(150, 44, 34))
                                  : RGB565(150, 146, 136);
    const uint16_t rim = s.UnderPointer || s.Targeted || s.AreaHit ? RGB565(255, 255, 255) : CampColour(s.Camp);
    for (int32_t r = s.AnchorRow - s.FootRows + 1; r <= s.AnchorRow; ++r)
      for (int32_t c = s.AnchorCol - s.FootCols + 1; c <= s.AnchorCol; ++c) {
        if (!TRO_Fight::IsGridCell(r, c) || r > f.GridMax || c > f.GridMax)
          continue;
        const BattleCell &cell = f.Cell(r, c);
        if (s.SeeThrough)
          OutlineCell(target, cell.PixelX, cell.PixelY, rim);
        else
          FillCellDiamond(target, cell.PixelX, cell.PixelY, stone, rim);
      }
    if (fallen || trap || !TRO_Fight::IsGridCell(s.AnchorRow, s.AnchorCol))
      continue;
    const BattleCell &anchor = f.Cell(s.AnchorRow, s.AnchorCol);
    const int32_t cx = anchor.PixelX + 48, base = anchor.PixelY + 16;
    const int32_t top = base - 8 * std::max<int32_t>(s.Height, 1);
    if (!IsNearScreen(cx, base))
      continue;
    const int32_t half = 14 + 6 * std::min(s.FootCols, 3);
    if (s.SeeThrough) {
      target.FillRect({cx - half, top, cx + half, top + 2}, rim);
      target.FillRect({cx - half, top, cx - half + 2, base}, rim);
      target.FillRect({cx + half - 2, top, cx + half, base}, rim);
    } else {
      target.FillRect({cx - half, top, cx + half, base}, stone);
      target.FillRect({cx - half, top, cx - half + 3, base}, RGB565(100, 96, 90));
      target.FillRect({cx + half - 3, top, cx + half, base}, RGB565(190, 186, 176));
      target.FillRect({cx - half, top, cx + half, top + 6}, CampColour(s.Camp));
    }
    Bar(target, cx - 20, top - 10, 40, std::clamp(s.Life, 0, 35) * 40 / 35, RGB565(220, 40, 40));
    if (s.ActionState == 2 && TRO_Fight::IsGridCell(s.TargetRow, s.TargetCol)) {
      // The shot flies from the top of the tower to the target cell.
      const BattleCell &aim = f.Cell(s.TargetRow, s.TargetCol);
      const int32_t tx = aim.PixelX + 48, ty = aim.PixelY + 16;
      const int32_t steps = std::max(std::abs(tx - cx), std::abs(ty - top));
      const int32_t k = steps * s.ActionFrame / 20;
      if (steps > 0)
        target.FillRect({cx + (tx - cx) * k / steps - 3, top + (ty - top) * k / steps - 3,
                         cx + (tx - cx) * k / steps + 3, top + (ty - top) * k / steps + 3},
                        RGB565(255, 230, 90));
    }
  }
}

enum class ButtonLook { Off, On, Lit };

// A command's label as its round button shows it: without the hot key in
// brackets (drawn apart), the ornamental brackets and the commas, two
// glyphs a line and at most two lines, which is what fits inside the plate
// in the 16-pixel font; a longer label keeps its first four glyphs.
struct ShortLabel {
  std::vector<std::string> Lines;
  char HotKey = 0;
};

ShortLabel ShortenLabel(const std::string &label) {
  ShortLabel out;
  std::string text = label;
  const std::size_t n = text.size();
  if (n >= 3 && text[n - 1] == ')' && text[n - 3] == '(') {
    out.HotKey = text[n - 2];
    text.resize(n - 3);
  }
  // Whole glyphs: a lead byte from 0x81 on starts a double-byte one.
  std::string line;
  int32_t width = 0; // in half glyphs
  for (std::size_t k = 0; k < text.size() && out.Lines.size() < 2;) {
    const std::size_t w = static_cast<unsigned char>(text[k]) >= 0x81 && k + 1 < text.size() ? 2 : 1;
    const std::string g = text.substr(k, w);
    k += w;
    if (g == " " || g == "," || g == std::string("，") || g == std::string("『") || g == std::string("』"))
      continue;
    if (width + static_cast<int32_t>(w) > 4) {
      out.Lines.push_back(line);
      line.clear();
      width = 0;
      if (out.Lines.size() == 2)
        break;
    }
    line += g;
    width += static_cast<int32_t>(w);
  }
  if (!line.empty() && out.Lines.size() < 2)
    out.Lines.push_back(line);
  return out;
}

// The labels are set once per battle and drawn every frame: each is cut
// into its lines the first time it is drawn.
const ShortLabel &ShortLabelOf(const std::string &label) {
  static std::unordered_map<std::string, ShortLabel> cut;
  auto it = cut.find(label);
  if (it == cut.end())
    it = cut.emplace(label, ShortenLabel(label)).first;
  return it->second;
}

void FillDisc(TDirectDrawSurface &target, int32_t cx, int32_t cy, int32_t radius, uint16_t colour) {
  for (int32_t dy = -radius + 1; dy < radius; ++dy) {
    const int32_t half = static_cast<int32_t>(std::sqrt(static_cast<double>(radius * radius - dy * dy)));
    target.FillRect({cx - half, cy + dy, cx + half, cy + dy + 1}, colour);
  }
}

// A round command button: a gold ring round a dark plate, lit while the
// pointer is over it, grey while the command is not offered.
void DrawCommandDisc(TDirectDrawSurface &target, int32_t x, int32_t y, const std::string &label, ButtonLook look) {
  const int32_t cx = x + kCommandButtonRadius, cy = y + kCommandButtonRadius;
  const uint16_t rim = look == ButtonLook::Off   ? RGB565(96, 92, 86)
                       : look == ButtonLook::Lit ? RGB565(255, 220, 120)
                                                 : RGB565(200, 160, 90);
  const uint16_t plate = look == ButtonLook::Off   ? RGB565(44, 42, 40)
                         : look == ButtonLook::Lit ? RGB565(150, 100, 30)
                                                   : RGB565(56, 40, 24);
  const uint16_t ink = look == ButtonLook::Off   ? RGB565(120, 114, 106)
                       : look == ButtonLook::Lit ? RGB565(255, 255, 255)
                                                 : RGB565(255, 236, 180);
  FillDisc(target, cx, cy, kCommandButtonRadius, RGB565(16, 12, 8));
  FillDisc(target, cx, cy, kCommandButtonRadius - 1, rim);
  FillDisc(target, cx, cy, kCommandButtonRadius - 3, plate);
  const ShortLabel &s = ShortLabelOf(label);
  const int32_t lines = static_cast<int32_t>(s.Lines.size());
  // Plain 16-pixel glyphs, a line under the other: both lines stay inside
  // the plate's ring.
  for (int32_t k = 0; k < lines; ++k) {
    const std::string &line = s.Lines[static_cast<size_t>(k)];
    PlainText(target, cx - PlainTextWidth(line) / 2, cy - lines * 8 + k * 16, line, ink);
  }
  // The hot key on a small tab outside the ring, at the plate's lower
  // right corner, clear of the label.
  if (s.HotKey) {
    const std::string key(1, s.HotKey);
    const int32_t kx = x + kCommandButtonSize - 6, ky = y + kCommandButtonSize - 12;
    target.FillRect({kx - 1, ky, kx + 9, ky + 13}, RGB565(16, 12, 8));
    PlainText(target, kx + 4 - PlainTextWidth(key) / 2, ky - 2, key,
              look == ButtonLook::Off ? ink : RGB565(120, 200, 255));
  }
}

// Command 26's bar.
void DrawCommandStrip(TDirectDrawSurface &target, int32_t x, int32_t y, const std::string &label, ButtonLook look) {
  const TRect box{x, y, x + kCommandBarWidth, y + kCommandBarHeight};
  target.FillRect(box, look == ButtonLook::Off ? RGB565(96, 92, 86) : RGB565(200, 160, 90));
  target.FillRect({box.Left + 2, box.Top + 2, box.Right - 2, box.Bottom - 2},
                  look == ButtonLook::Off   ? RGB565(44, 42, 40)
                  : look == ButtonLook::Lit ? RGB565(150, 100, 30)
                                            : RGB565(56, 40, 24));
  Text(target, x + (kCommandBarWidth - TextWidth(label)) / 2, y + 5, label,
       look == ButtonLook::Off ? RGB565(120, 114, 106) : RGB565(255, 236, 180));
}

// `text` without its last characters (a double-byte character is cut as
// a whole) until its plain glyphs take at most `width` pixels.
std::string CutToWidth(std::string text, int32_t width) {
  while (!text.empty() && PlainTextWidth(text) > width) {
    std::size_t last = 0;
    for (std::size_t k = 0; k < text.size(); k += static_cast<unsigned char>(text[k]) >= 0x81 ? 2 : 1)
      last = k;
    text.erase(last);
  }
  return text;
}

void DrawArtList(TRO_Fight &f, TDirectDrawSurface &target) {
  const CommandState &cs = f.CurrentCommand;
  const uint8_t command = cs.CurrentPath[0];
  if (command < 1 || command > 34)
    return;
  const TableStructure &e = f.Commands[command];
  // The chosen command's button stays lit beside its list.
  if (command == 26)
    DrawCommandStrip(target, e.ButtonX, e.ButtonY, e.Label, ButtonLook::Lit);
  else
    DrawCommandDisc(target, e.ButtonX, e.ButtonY, e.Label, ButtonLook::Lit);
  // The rows where ArtListEntryAt finds them.
  const int32_t rows = std::min<int32_t>(e.ArtCount, 16);
  if (rows <= 0)
    return;
  const int32_t left = e.ButtonX + cs.ListOffsetX + 15, right = e.ButtonX + cs.ListOffsetX + 150;
  const int32_t top = e.ButtonY + cs.ListOffsetY + 15;
  target.FillRect({left - 1, top - 1, right + 1, top + 20 * rows + 1}, RGB565(200, 160, 90));
  target.FillRect({left, top, right, top + 20 * rows}, RGB565(40, 30, 20));
  const int32_t hovered = f.ArtListEntryAt();
  // The outlined glyphs are wider: when a row would run past the list's
  // edge in them (seven characters of an art with its way do), every row is
  // written in the plain ones, and a row even those overrun is cut by whole
  // characters.
  const int32_t room = right - left - 6;
  bool outlined = true;
  for (int32_t i = 1; i <= rows; ++i)
    outlined = outlined && TextWidth(ArtListRowText(f, command, i)) <= room;
  for (int32_t i = 1; i <= rows; ++i) {
    const int32_t y = top + 20 * (i - 1);
    if (i == hovered)
      target.FillRect({left + 1, y + 1, right - 1, y + 19}, RGB565(150, 110, 40));
    const std::string row = ArtListRowText(f, command, i);
    const uint16_t ink = i == hovered ? RGB565(255, 255, 255) : RGB565(255, 236, 180);
    if (outlined)
      Text(target, left + 5, y + 2, row, ink);
    else
      PlainText(target, left + 4, y + 2, CutToWidth(row, room), ink);
  }
}

// True while a fighter of another camp than the own one still stands on the
// field (present, not fallen, not hidden).
bool AnyOpponentStanding(const TRO_Fight &f) {
  const uint8_t own = f.Players[0].Camp;
  const auto opponent = [own](const Human &h) {
    return h.Present && !h.Fallen && h.Hidden != 1 && h.Camp != 0 && h.Camp != own;
  };
  for (int32_t i = 0; i < std::min<int32_t>(f.PlayerCount, 250); ++i)
    if (opponent(f.Players[i]))
      return true;
  for (int32_t i = 0; i < std::min<int32_t>(f.NpcCount, 250); ++i)
    if (opponent(f.Npcs[i]))
      return true;
  return false;
}

} // namespace

std::string ArtListRowText(const TRO_Fight &f, uint8_t command, int32_t row) {
  if (command < 1 || command > 34 || row < 1 || row > 16)
    return std::string();
  const TableStructure &e = f.Commands[command];
  std::string text = std::to_string(row) + ".";
  // The last option of the inner-power and mercenary menus cancels.
  if ((command == 17 || command == 21) && row == std::min<int32_t>(e.ArtCount, 16))
    return text + "取消";
  // The inner power's options all use the art of its equipped slot, each in
  // its own way: the option's number tells them apart. The mercenary orders
  // name no art.
  const int32_t art = command == 21 ? 0 : command == 17 ? e.Arts[1].ArtId : e.Arts[row].ArtId;
  const std::string name = art != 0 ? ArtNameOr(art, std::string()) : std::string();
  text += name.empty() && art != 0 ? std::to_string(art) : name;
  if (command == 17) {
    static const char *const kWays[] = {"一", "二", "三", "四", "五", "六", "七", "八"};
    if (row <= static_cast<int32_t>(std::size(kWays)))
      text += std::string(kWays[row - 1]) + "式"; // short enough for the list's width
  }
  return text;
}

// The seconds the countdown shows: 15 in the wars of placed objects and
// headquarters, else 12, less the seconds since the last report.
int32_t BattleCountdownLeft(const TRO_Fight &f) {
  const int32_t limit = (f.WarKind == 11 || f.WarKind == 13 || f.WarKind == 15) ? 15 : 12;
  return limit - static_cast<int32_t>(f.ReportClock.ElapsedMs() / 1000);
}

std::string CountdownCaption(uint8_t kind) {
  // The server names why the battle is about to end; the seconds follow.
  static const char *const kCaptions[] = {"战斗即将结束",          "攻方获胜,战斗即将结束",     "守方获胜,战斗即将结束",
                                          "时间已到,战斗即将结束", "总坛攻防结束,即将离开战场", "撤离战场倒数"};
  return kind < std::size(kCaptions) ? kCaptions[kind] : kCaptions[0];
}

void TRO::DrawOwnPanel(TDirectDrawSurface &target) {
  const TRO_Fight &f = *RO_Fight;
  const Human &own = f.Players[0];
  if (!own.Present || f.JoinMode == 6)
    return;
  // The own fighter's life and action gauge stay in view wherever the
  // camera looks: a dark plate at the top right of the field. It ends short
  // of the screen's right edge, where the hero battle shows its map, and its
  // life figure stands on the name's line, inside the plate. On the hero
  // field the overview of its lots covers the top right from x 607 down to
  // y 120: the plate stands below it there.
  constexpr int32_t left = 540, width = 164, right = left + width;
  const int32_t top = f.OnHeroFieldLot() ? 126 : 4;
  target.FillRect({left - 6, top - 2, right + 6, top + 54}, RGB565(24, 20, 16));
  Text(target, left, top, own.Name, RGB565(255, 255, 255));
  const int32_t life = std::max(own.Life, 0);
  const std::string figure = std::to_string(life) + "/" + std::to_string(own.MaxLife);
  Text(target, right - TextWidth(figure), top, figure, RGB565(255, 200, 200));
  constexpr int32_t bar = width - 32;
  const int32_t filled =
      own.MaxLife > 0 ? static_cast<int32_t>(std::min<int64_t>(life, own.MaxLife) * bar / own.MaxLife) : 0;
  Text(target, left, top + 18, "生命", RGB565(255, 200, 200));
  Bar(target, left + 32, top + 24, bar, filled, RGB565(220, 40, 40));
  Text(target, left, top + 36, "行动", RGB565(200, 220, 255));
  Bar(target, left + 32, top + 42, bar, std::min<int32_t>(own.Gauge, 43) * bar / 43,
      own.Gauge >= 43 ? RGB565(255, 220, 60) : RGB565(80, 160, 255));
}

void TRO::DrawCommandBar(TDirectDrawSurface &target) {
  TRO_Fight &f = *RO_Fight;
  const CommandState &cs = f.CurrentCommand;
  if (!cs.ChoiceOpen || f.JoinMode == 6)
    return;
  if (cs.ChoiceStage == 2) {
    DrawArtList(f, target);
    return;
  }
  if (cs.ChoiceStage != 1)
    return;
  for (int32_t i = 1; i <= 34; ++i) {
    const TableStructure &e = f.Commands[i];
    if (e.Label.empty() || (e.ButtonX == 0 && e.ButtonY == 0))
      continue;
    // An unavailable command stays on the bar, greyed.
    const ButtonLook look = !e.Enabled                                  ? ButtonLook::Off
                            : (cs.PendingPath[0] == i || e.Highlighted) ? ButtonLook::Lit
                                                                        : ButtonLook::On;
    if (i == 26)
      DrawCommandStrip(target, e.ButtonX, e.ButtonY, e.Label, look);
    else
      DrawCommandDisc(target, e.ButtonX, e.ButtonY, e.Label, look);
  }
}

void TRO::DrawBattle(TDirectDrawSurface &target) {
  StepBeforeDraw();
  ComposeBattle(target);
  StepAfterDraw();
}

void TRO::StepBeforeDraw() {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  if (f.SummonFrame >= 1 && f.SummonFrame < 8)
    ++f.SummonFrame;
  // Every cell stands at its map position shifted by the view. When the
  // view moved, one walk over the grid places them all; under a still view
  // only the cells handed out for writing since the last frame are placed
  // again (a range mark places the cells it marks for the view of its own
  // moment).
  const int32_t viewX = f.ViewX, viewY = f.ViewY;
  const auto place = [viewX, viewY](BattleCell &cell) {
    // A cell already in place is not written again: the walk leaves the
    // grid's memory clean.
    const int32_t x = cell.BaseX + viewX, y = cell.BaseY + viewY;
    if (cell.PixelX != x || cell.PixelY != y) {
      cell.PixelX = x;
      cell.PixelY = y;
    }
  };
  const bool moved = !f.PlacedView || f.PlacedViewX != viewX || f.PlacedViewY != viewY;
  if (moved) {
    for (int32_t r = 0; r <= f.GridMax; ++r) {
      BattleCell *row = f.CellRow(r);
      for (int32_t c = 0; c <= f.GridMax; ++c)
        place(row[c]);
    }
    f.PlacedView = true;
    f.PlacedViewX = viewX;
    f.PlacedViewY = viewY;
  }
  // The few cells the ground pass draws something on, in grid order, with
  // whether they lie on the screen: a mark, a terrain piece or an item is
  // put on a cell handed out for writing, so only those cells and the ones
  // that held something at the last frame are looked at.
  const bool terrain = f.WarKind == 4 || f.WarKind == 9;
  markedCells_.clear();
  lyingCells_.clear();
  f.VisitNotedCells([&](int32_t r, int32_t c) {
    BattleCell &cell = f.CellRow(r)[c];
    if (!moved)
      place(cell);
    const bool marked = cell.MoveMark || cell.SkillMark || cell.AreaMark;
    const bool lying = (terrain && cell.TerrainKind != 0) || cell.GroundItem != 0;
    if (marked)
      markedCells_.push_back({r, c});
    if (lying)
      lyingCells_.push_back({r, c});
    if (marked || lying)
      f.UpdateCellVisibility(r, c);
    // A terrain piece stays noted whatever the war kind: it shows again
    // when the war kind turns to 4 or 9.
    return marked || lying || cell.TerrainKind != 0;
  });
  // A tower's shot or a trap's spring shows for 20 frames; then the
  // structure may act again.
  const int32_t structures = std::clamp(f.StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < structures; ++slot) {
    SiegeStructureRecord &s = f.Structures[slot];
    if (s.ActionState == 0)
      continue;
    if (++s.ActionFrame >= 20) {
      s.ActionFrame = 0;
      s.ActionState = 0;
    }
  }
  // The command bar opens when the own gauge has filled and the step let
  // it; with nobody left to fight it closes: the battle is decided and only
  // waits for its end.
  CommandState &cs = f.CurrentCommand;
  if (f.CommandBarReady && f.IsOwnGaugeFull() && !Busy) {
    f.CommandBarReady = 0;
    cs.ChoiceOpen = 1;
    cs.ChoiceStage = 1;
  }
  if (cs.ChoiceOpen && !AnyOpponentStanding(f)) {
    cs.ChoiceOpen = 0;
    cs.ChoiceStage = 0;
  }
  // The practice duel's notice clears itself a second after it was armed.
  f.JumpText.IsShowing();
  // The fog of its battle drifts over the field (the display's size).
  if (FogCreated)
    MoveBattleFog(800, 600);
}

void TRO::StepAfterDraw() {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  // The countdown shown at nought ends the own turn's wait.
  if (f.CountdownRunning && BattleCountdownLeft(f) <= 0 && (f.OwnBattleState == 11 || f.OwnBattleState == 22)) {
    f.CountdownRunning = 0;
    f.SendStateNow = 1;
    f.CheckBattleOutcome();
  }
  Bonus.Step(zu_NowTime);
}

void TRO::ComposeBattle(TDirectDrawSurface &target) {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  // The field inside the clip the frame gives (the whole surface, or none
  // for a frame nobody sees), which the panels below keep too.
  const TRect frameClip = target.ClipRect();
  target.SetClipRect(IntersectRect(frameClip, {0, 0, 800, kFieldHeight}));
  DrawGround(target);
  DrawStructures(f, target);
  DrawFighters(target);
  DrawTexts(target);
  // The fog of its battle over the field.
  if (FogCreated)
    DrawBattleFog(target, f.ViewX, f.ViewY);
  target.SetClipRect(frameClip);
  DrawOwnPanel(target);
  DrawCommandBar(target);
  if (f.CountdownRunning) {
    // On a dark plate at the field's top edge, as the own panel beside it:
    // lower down it came over the fighters' names and the chat's top line.
    const int32_t left = BattleCountdownLeft(f);
    const std::string line = CountdownCaption(f.CountdownKind) + " " + std::to_string(std::max(left, 0));
    const int32_t width = TextWidth(line);
    target.FillRect({400 - width / 2 - 6, 2, 400 + width / 2 + 6, 22}, RGB565(24, 20, 16));
    Text(target, 400 - width / 2, 4, line, RGB565(255, 255, 255));
  }
  std::string notice;
  if (f.JumpText.Shows()) {
    f.JumpText.NoticeText(notice);
    Text(target, 400 - TextWidth(notice) / 2, 40, notice, RGB565(255, 230, 120));
  }
}

void TRO::DrawGround(TDirectDrawSurface &target) {
  // Read only: a cell handed out for writing would be noted again.
  const TRO_Fight &f = *RO_Fight;
  // The dark ground shows only where the ground picture leaves the field
  // uncovered; a picture over the whole field needs no fill first.
  const TRect field = IntersectRect(IntersectRect({0, 0, 800, kFieldHeight}, target.ClipRect()), target.ClientRect());
  const bool covered = GroundPicture && int64_t{f.ViewX} <= field.Left && int64_t{f.ViewY} <= field.Top &&
                       int64_t{f.ViewX} + GroundPicture->Width() >= field.Right &&
                       int64_t{f.ViewY} + GroundPicture->Height() >= field.Bottom;
  if (!covered)
    target.FillRect({0, 0, 800, kFieldHeight}, RGB565(20, 22, 18));
  if (GroundPicture)
    target.Draw(f.ViewX, f.ViewY, *GroundPicture, false);
  // The map's teleport and flee spots: the cell's outline and its word
  // centred on it, outlined so that it reads on any ground. The range marks
  // come over the outline and the fighters stand over the word.
  for (const SpotCell &spot : spotCells_) {
    const BattleCell &cell = f.Cell(spot.Row, spot.Col);
    if (cell.PixelX < -96 || cell.PixelX >= 800 || cell.PixelY < -32 || cell.PixelY >= kFieldHeight)
      continue;
    const bool flee = spot.Mark == TRO_Fight::kFleeSpot;
    const uint16_t colour = flee ? kFleeSpotColour : kTeleportSpotColour;
    const std::string word = flee ? "逃跑" : "传送";
    OutlineCell(target, cell.PixelX, cell.PixelY, colour);
    Text(target, cell.PixelX + 48 - TextWidth(word) / 2, cell.PixelY + 8, word, colour);
  }
  // Range marks, cell markers and the cell under the pointer.
  for (const auto &[r, c] : markedCells_) {
    const BattleCell &cell = f.Cell(r, c);
    if (!cell.Visible)
      continue;
    if (f.IsHqBlockedCell(r, c))
      continue;
    const uint16_t colour = cell.AreaMark    ? RGB565(255, 120, 60)
                            : cell.SkillMark ? RGB565(255, 210, 80)
                                             : RGB565(120, 200, 255);
    OutlineCell(target, cell.PixelX, cell.PixelY, colour);
  }
  // Terrain pieces (war kinds 4 and 9), items lying on the field, and the
  // cells the rules name: the rally cell and the goal cells.
  const bool terrain = f.WarKind == 4 || f.WarKind == 9;
  for (const auto &[r, c] : lyingCells_) {
    const BattleCell &cell = f.Cell(r, c);
    const bool piece = terrain && cell.TerrainKind != 0;
    if (!(piece || cell.GroundItem != 0) || !cell.Visible)
      continue;
    if (piece) {
      const uint16_t shade = static_cast<uint16_t>(RGB565(60, 50, 40) + 0x0841 * (cell.TerrainVariant % 4));
      target.FillRect({cell.PixelX + 30, cell.PixelY + 6, cell.PixelX + 66, cell.PixelY + 26}, shade);
    }
    if (cell.GroundItem != 0)
      target.FillRect({cell.PixelX + 42, cell.PixelY + 10, cell.PixelX + 54, cell.PixelY + 22}, RGB565(230, 200, 90));
  }
  const struct {
    int32_t row, col;
    uint16_t colour;
  } named[] = {{f.RallyCellY, f.RallyCellX, RGB565(255, 170, 0)},
               {f.Rules.WinCellY, f.Rules.WinCellX, RGB565(80, 255, 80)},
               {f.Rules.LoseCellY, f.Rules.LoseCellX, RGB565(255, 60, 60)}};
  for (const auto &n : named) {
    if ((n.row == 0 && n.col == 0) || n.row > f.GridMax || n.col > f.GridMax)
      continue;
    const BattleCell &cell = f.Cell(n.row, n.col);
    OutlineCell(target, cell.PixelX, cell.PixelY, n.colour);
  }
  for (int32_t t = 1; t <= 3; ++t)
    for (int32_t i = 0; i < f.MarkerCounts[t] && i < TRO_Fight::kMarkers; ++i) {
      const CellMarker &m = f.MarkerTables[t][i];
      if (!TRO_Fight::IsGridCell(m.Row, m.Column))
        continue;
      const BattleCell &cell = f.Cell(m.Row, m.Column);
      OutlineCell(target, cell.PixelX, cell.PixelY, t == 1 ? RGB565(200, 80, 255) : RGB565(80, 255, 200));
    }
  for (const FallMark &m : f.FallMarks) {
    if (m.Row == 0 && m.Column == 0)
      continue;
    const BattleCell &cell = f.Cell(m.Row, m.Column);
    target.FillRect({cell.PixelX + 40, cell.PixelY + 12, cell.PixelX + 56, cell.PixelY + 20}, RGB565(90, 20, 20));
  }
  if (TRO_Fight::IsGridCell(f.MouseCellY, f.MouseCellX) && f.MouseCellY <= f.GridMax && f.MouseCellX <= f.GridMax) {
    const BattleCell &cell = f.Cell(f.MouseCellY, f.MouseCellX);
    OutlineCell(target, cell.PixelX, cell.PixelY, RGB565(255, 255, 255));
  }
}

bool TRO::FighterFeet(int32_t k, int32_t &x, int32_t &y) const {
  if (!RO_Fight || k < 0 || k >= std::min(RO_Fight->PlayerCount + RO_Fight->NpcCount, 500))
    return false;
  const TRO_Fight &f = *RO_Fight;
  const Human &h = f.Fighters[k];
  if (!h.Present || h.Hidden == 1)
    return false;
  // The feet stand on the centre of the cell.
  x = h.PosX + f.ViewX + 81 + 48;
  y = h.PosY + f.ViewY + 91 + 16 - h.LeapLift;
  return IsNearScreen(x, y);
}

void TRO::DrawFighters(TDirectDrawSurface &target) {
  TRO_Fight &f = *RO_Fight;
  // The combined list in depth order: a fighter further down the screen
  // stands in front, and of two on one line the one listed first stands
  // behind. Sorted by line and place in the list, which is that order; the
  // list is kept from frame to frame, so a frame allocates nothing.
  static std::vector<std::pair<int32_t, int32_t>> order;
  order.clear();
  const int32_t n = std::min(f.PlayerCount + f.NpcCount, 500);
  for (int32_t k = 0; k < n; ++k)
    if (f.Fighters[k].Present && f.IsListedFighterDrawn(k) && !(f.Fighters[k].Hidden == 1))
      order.push_back({f.Fighters[k].PosY, k});
  std::sort(order.begin(), order.end());
  const TRect clip{0, 0, 800, kFieldHeight};
  for (const auto &[line, k] : order) {
    const Human &h = f.Fighters[k];
    int32_t fx = 0, fy = 0;
    if (!FighterFeet(k, fx, fy))
      continue;
    FootShadow(target, fx, fy, CampColour(h.Camp));
    // A fallen fighter sinks into the ground, cut off at its feet, until it
    // is out of sight.
    const TRect body = h.Fallen ? TRect{0, 0, 800, std::min(kFieldHeight, fy)} : clip;
    const int32_t feet = fy;
    if (h.Fallen)
      fy += h.FallSteps * 100 / kFallSteps;
    // 0 idle, 1 walking, 2 acting.
    const int32_t action = h.Action >= 2 ? 2 : (h.Standing || h.Action == 0 ? 0 : 1);
    if (mainrole) {
      static const int32_t kFigureAction[] = {2, 1, 3};
      if (h.ListSide == 2) {
        mainrole->DrawFigureToSurface(fx, fy, h.LookCode, kFigureAction[action], h.Facing, f.AnimTicks, target, body,
                                      0);
      } else if (h.FigureCode >= 256) {
        // A seated hero's figure is a figure number (its hero's look), not
        // one of the body kinds (a byte) that players are built from.
        mainrole->DrawFigureToSurface(fx, fy, h.FigureCode, kFigureAction[action], h.Facing, f.AnimTicks, target, body,
                                      0);
      } else {
        // A player whose shape is not known yet shows the first body kind.
        static const int32_t kRoleAction[] = {1, 2, 3};
        std::array<uint16_t, 3> parts{};
        mainrole->DrawRoleToSurface(fx, fy, h.FigureCode != 0 ? h.FigureCode : 1, kRoleAction[action], h.Facing,
                                    h.AnimFrame % 4, parts, target, body, 0, 0);
      }
    }
    fy = feet;
    if (h.Fallen) {
      Text(target, fx - TextWidth(h.Name) / 2, fy + 10, h.Name, RGB565(150, 150, 150));
      continue;
    }
    const int32_t top = fy - 96;
    if (h.MaxLife > 0)
      Bar(target, fx - 20, top, 40, static_cast<int32_t>(int64_t{h.Life} * 40 / h.MaxLife), RGB565(220, 40, 40));
    Bar(target, fx - 20, top + 5, 40, std::min<int32_t>(h.Gauge, 43) * 40 / 43,
        h.Gauge >= 43 ? RGB565(255, 220, 60) : RGB565(80, 160, 255));
    Text(target, fx - TextWidth(h.Name) / 2, fy + 10, h.Name,
         h.ListSide == 1 ? RGB565(255, 255, 255) : CampColour(h.Camp));
  }
}

void TRO::DrawTexts(TDirectDrawSurface &target) {
  TRO_Fight &f = *RO_Fight;
  const int32_t n = std::min(f.PlayerCount + f.NpcCount, 500);
  for (int32_t k = 0; k < n; ++k) {
    const Human &h = f.Fighters[k];
    if (!h.Present)
      continue;
    const int32_t x = h.PosX + f.ViewX, y = h.PosY + f.ViewY;
    if (h.BannerCounter != 0)
      Text(target, h.BannerX + f.ViewX, h.BannerY + f.ViewY, h.ActionBanner, RGB565(255, 240, 160));
    struct Floating {
      const std::string &text;
      int32_t dx, dy;
      uint16_t colour;
    };
    const Floating texts[] = {{h.FloatText1, h.FloatText1X, h.FloatText1Y, RGB565(255, 255, 255)},
                              {h.FloatText2, h.FloatText2X, h.FloatText2Y, RGB565(255, 200, 80)},
                              {h.FloatText3, h.FloatText3X, h.FloatText3Y, RGB565(120, 255, 120)},
                              {h.FloatText4, h.FloatText4X, h.FloatText4Y, RGB565(255, 120, 120)},
                              {h.FloatText5, h.FloatText5X, h.FloatText5Y, RGB565(160, 200, 255)}};
    // A floating text keeps the map point it started at (beside the
    // fighter) and rises and sinks from there.
    for (const Floating &t : texts)
      Text(target, t.dx + f.ViewX, t.dy + f.ViewY, t.text, t.colour);
    // The trail moves one place up every logic step, so the number of the
    // last report stands at the place its age gives: it rises beside the
    // fighter while the counter runs.
    if (h.TrailCounter != 0)
      for (int32_t k = 0; k < std::min<int32_t>(h.TrailCounter, 30); ++k)
        if (h.Trail[k] != 0) {
          const int32_t value = h.Trail[k];
          Text(target, x + 120, y + 10 - 2 * k, std::to_string(value < 0 ? -value : value),
               value < 0 ? RGB565(90, 255, 90) : RGB565(255, 90, 90));
          break;
        }
    if (Bonus.shown && h.FighterId == Bonus.fighterId)
      Text(target, x - TextWidth("+" + Bonus.text) / 2, y - 70 - 5 * Bonus.steps, "+" + Bonus.text,
           RGB565(255, 255, 0));
  }
}

} // namespace zu
