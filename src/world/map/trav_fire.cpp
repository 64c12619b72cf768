/*
 * Runs two sorts of festival firework over the map. A rocket sprite draws its start, heading and
 * speed at random; each accepted update then picks a frame, moves it along a rising and falling
 * path and sets the rectangle that drawing uses. A text firework lays its glyphs side by side in
 * one strip of dots, makes a sprite per set dot, flies in the first line, shows the lines in turn
 * and removes the dots in random order. PrepareLayout must come before BuildTextParticles, and
 * both before Run. Ten shared slots own the text fireworks, and a dot reaches its owner through
 * them.
 */
#include "world/map/trav_fire.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "text/charset.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"

namespace zu {

TCharFireSlots CharFireSlots;

// Indexed by motion minus one. Only the second row has mode 1 and goes through MoveBounce. The
// last two rows have a speed range of 1, and Random(1) can only give 0, so those rockets stay in
// place and just change frames.
const std::array<std::array<int16_t, 7>, 5> FireMotionTable = {{
    {5, 0, 0, 400, 2, 1, 1},
    {20, 1, 1, 300, 2, 1, 1},
    {20, 0, 1, 200, 2, 1, 1},
    {1, 0, 1, 200, 2, 15, 1},
    {1, 0, 0, 400, 2, 5, 5},
}};

namespace {

struct TFirePicture {
  const char *name;
  int32_t width, height;
};
// Indexed by kind minus one. The sizes are those of one frame, so they must match the cells of the
// picture or SetFrameRect cuts across two frames.
constexpr std::array<TFirePicture, 5> kFirePictures = {{
    {"fre012", 36, 35},
    {"fre013", 20, 22},
    {"fre015", 20, 20},
    {"fre014", 20, 30},
    {"fre011", 42, 41},
}};

// Gives -1 while there is no picture cache. Callers look the index up once, in their constructors,
// so a sprite built that early stays invisible: DrawToWorld skips negative indices.
int32_t FirePictureIndex(const char *name) { return zu_CachePicDB ? zu_CachePicDB->IndexOfName(name) : -1; }

void DrawToWorld(int32_t picture, int32_t x, int32_t y, const TRect &source) {
  if (picture >= 0 && zu_CachePicDB && ScenePicture && !source.IsEmpty())
    zu_CachePicDB->DrawRectToPicture(picture, *ScenePicture, x, y, source, true);
}

} // namespace

// ---- TRav_Fire ------------------------------------------------------------------------

TRav_Fire::TRav_Fire(int32_t kind, int32_t motion, int32_t x, int32_t y) {
  Kind = static_cast<uint8_t>(kind);
  // Any other kind leaves Picture at -1 and Source unset, so such a rocket moves but is never
  // drawn.
  if (kind >= 1 && kind <= 5)
    Picture = FirePictureIndex(kFirePictures[static_cast<std::size_t>(kind - 1)].name);
  StartX = x + Random(2);
  T = 0;
  StartY = y + Random(10);
  StartZ = Random(10);
  X = StartX;
  Y = StartY;
  Z = StartZ;
  Frame = 0;
  Direction = static_cast<uint16_t>(Random(360));
  // Clamped because it indexes the motion table on the next line.
  Motion = static_cast<uint8_t>(std::clamp(motion, 1, 5));
  const auto &row = FireMotionTable[static_cast<std::size_t>(Motion - 1)];
  SpeedRange = static_cast<uint8_t>(row[0]);
  Mode = static_cast<uint8_t>(row[1]);
  Gravity = static_cast<uint8_t>(row[2]);
  FirstFall = row[3];
  DepthDivisor = static_cast<uint8_t>(row[4]);
  SpeedBonus = row[5];
  Lift = row[6];
  // Gives 0 to SpeedRange - 1. A zero is legal and means the rocket never moves; with a range of 5
  // that is one rocket in five.
  Speed = Random(SpeedRange);
  First = true;
}

void TRav_Fire::Update(int32_t age) {
  // Frames that come too soon are dropped whole, so both the flicker and the flight keep their
  // pace at high frame rates.
  if (TicksBetween(LastUpdate, zu_NowTime) <= 30)
    return;
  PickFrame(age);
  Move();
  // Must follow PickFrame, since the rectangle is cut from Frame.
  SetFrameRect();
  LastUpdate = zu_NowTime;
}

void TRav_Fire::PickFrame(int32_t age) {
  Frame = static_cast<uint8_t>(Random(15));
  // Burns out gradually: frame 15 first becomes possible at age 75 (75 + 16 = 91), is nearly
  // certain at 90 and is certain from 91 on.
  if (age + Random(17) > 90)
    Frame = 15;
}

void TRav_Fire::Move() {
  if (Mode == 1)
    MoveBounce();
  else
    MoveSpin();
}

namespace {

// The steps both motions share; false while the rocket has no speed.
// The direction value goes to cos and sin as radians: a pseudo-random
// heading, as the show has always looked.
bool CommonStep(TRav_Fire &f, double &k, double &s) {
  // Speed is a divisor below and in both callers, so a rocket at rest must leave before any of it
  // is computed.
  if (f.Speed == 0)
    return false;
  // T is the distance covered since the last start point, not a time: after n steps it is n *
  // Speed.
  f.T += f.Speed;
  f.X = f.StartX + static_cast<int32_t>(std::trunc(std::cos(static_cast<double>(f.Direction)) * f.T));
  f.Z = f.StartZ + static_cast<int32_t>(std::trunc(std::sin(static_cast<double>(f.Direction)) * f.T));
  // Makes the climb T * k equal to n * (Speed + Lift) after n steps.
  k = static_cast<double>(f.Lift) / f.Speed + 1.0;
  // Part of the Z offset is added to screen Y as depth, which also shifts the ground line of this
  // step.
  s = static_cast<double>(f.Z - f.StartZ) / std::max<int32_t>(f.DepthDivisor, 1);
  return true;
}

} // namespace

void TRav_Fire::MoveSpin() {
  double k = 0, s = 0;
  if (!CommonStep(*this, k, s))
    return;
  const double t = T;
  // Screen Y grows downwards, so the climb is subtracted and gravity added. With Speed 10, Lift 1
  // and Gravity 1, four steps give T = 40: a climb of 44, a fall of 1600 / 200 = 8, so Y is 36
  // above StartY before the depth shift.
  Y = static_cast<int32_t>(
      std::trunc((StartY - t * k) + t * t * Gravity / (2.0 * static_cast<double>(Speed) * Speed) + s));
  // Takes effect in the next step. As the value is used in radians, 5 more is a large turn, so the
  // sprite jumps about rather than tracing a smooth curve.
  Direction = static_cast<uint16_t>(Direction + 5);
  const int32_t ground = static_cast<int32_t>(std::trunc(StartY + s));
  // With zero gravity Y stays above the ground line, so the first motion never lands here.
  if (Y > ground) {
    Y = ground;
    Bounce();
  }
}

void TRav_Fire::MoveBounce() {
  double k = 0, s = 0;
  if (!CommonStep(*this, k, s))
    return;
  const int64_t t = T;
  // Integer division drops the fraction, and the negative divisor makes q zero or negative;
  // subtracting it below therefore pulls the rocket down.
  const int64_t q = (t * t * Gravity) / (-2 * static_cast<int64_t>(Speed) * Speed);
  Y = static_cast<int32_t>(std::trunc((StartY - static_cast<double>(t) * k) - static_cast<double>(q) + s));
  // Until its first landing the rocket may drop FirstFall pixels below its start, 300 for the
  // second motion. Later landings use the level where it last bounced.
  if (First) {
    const int32_t floor = static_cast<int32_t>(std::trunc(StartY + s + FirstFall));
    if (Y >= floor) {
      Y = floor;
      Bounce();
      First = false;
    }
    return;
  }
  const int32_t ground = static_cast<int32_t>(std::trunc(StartY + s));
  if (Y > ground) {
    Y = ground;
    Bounce();
  }
}

// Halving in integers ends the motion by itself: a speed of 19 goes 9, 4, 2, 1, 0, and at 0
// CommonStep stops the rocket. T restarts at 0 because it is measured from the new start point.
void TRav_Fire::Bounce() {
  StartY = Y;
  StartX = X;
  T = 0;
  Direction = static_cast<uint16_t>(Random(360));
  Speed /= 2;
  Lift = static_cast<int16_t>(Lift / 2);
}

void TRav_Fire::SetFrameRect() {
  if (Kind < 1 || Kind > 5)
    return;
  const TFirePicture &p = kFirePictures[static_cast<std::size_t>(Kind - 1)];
  // Frames lie side by side in one row. For kind 1, frame 2 spans x from 72 to 108.
  Source = Rect(Frame * p.width, 0, (Frame + 1) * p.width, p.height);
}

void TRav_Fire::Draw(int32_t cameraX, int32_t cameraY) const { DrawToWorld(Picture, X - cameraX, Y - cameraY, Source); }

// ---- TRav_CharFire --------------------------------------------------------------------

TRav_CharFire::TRav_CharFire(int32_t colour, int32_t kind) {
  // Both values are clamped because together they choose a row in the sprite sheet.
  Kind = static_cast<uint8_t>(std::clamp(kind, 1, 4));
  const int32_t c = std::clamp(colour, 1, 6);
  if (Kind <= 2) {
    Picture = FirePictureIndex("cfr001");
    // Six colours for each kind, two kinds to a picture, rows counted from 1. Colour 3 of kind 4
    // is row 3 + 6 = 9 of the second picture.
    PictureRow = static_cast<uint8_t>(c + 6 * (Kind - 1));
  } else {
    Picture = FirePictureIndex("cfr002");
    PictureRow = static_cast<uint8_t>(c + 6 * (Kind - 3));
  }
  Frame = 0;
  FrameCount = 4;
  State = 1;
  Speed = 120;
}

void TRav_CharFire::Fly() {
  if (State != 2)
    return;
  // Positions come from the server: differences, products and the parity
  // are taken wide enough that no far-off point overflows.
  const int64_t dx = int64_t{TargetX} - StartX, dy = int64_t{TargetY} - StartY;
  // A dot already on its target has no distance to divide by, so it comes to rest at once.
  if (dx == 0 && dy == 0) {
    State = 1;
    return;
  }
  const int64_t t = TicksBetween(LaunchTime, zu_NowTime);
  const float dist =
      std::sqrt(static_cast<float>(dx) * static_cast<float>(dx) + static_cast<float>(dy) * static_cast<float>(dy));
  // The position is computed from the launch time, not added up, so uneven frames do not change
  // the path. Speed is pixels per 2000 ms: at 120 a dot covers 60 pixels in one second.
  const float xf =
      static_cast<float>(static_cast<double>(dx) * Speed * static_cast<double>(t) / (dist * 2000.0) + StartX);
  const float yf =
      static_cast<float>(static_cast<double>(dy) * Speed * static_cast<double>(t) / (dist * 2000.0) + StartY);
  X = static_cast<int32_t>(std::clamp<double>(std::trunc(xf), INT32_MIN, INT32_MAX));
  Y = static_cast<int32_t>(std::clamp<double>(std::trunc(yf), INT32_MIN, INT32_MAX));
  // Nudges X by one when X + Y is odd and positive. This comes before the snapping below, so a
  // target with an odd sum can still be reached.
  if ((int64_t{X} + Y) % 2 == 1 && X < INT32_MAX)
    ++X;
  // Each axis stops at its target once it has reached or passed it, whichever way it flies. The
  // dot rests only when both have.
  if (TargetX >= StartX && TargetX <= X)
    X = TargetX;
  else if (TargetX <= StartX && TargetX >= X)
    X = TargetX;
  if (TargetY >= StartY && TargetY <= Y)
    Y = TargetY;
  else if (TargetY <= StartY && TargetY >= Y)
    Y = TargetY;
  if (X == TargetX && Y == TargetY)
    State = 1;
}

void TRav_CharFire::Draw(bool lineSwitch, int32_t slot) {
  const int32_t cx = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, cy = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  // Draws with the rectangle set by the previous call, so a new dot shows nothing on its first
  // call.
  DrawToWorld(Picture, X - cx, Y - cy, Source);
  if (TicksBetween(AnimTime, zu_NowTime) > 300) {
    AnimTime = zu_NowTime;
    // Four frames of just over 300 ms each make a round. Only the dot that ends a line is drawn
    // with lineSwitch, so one round asks for one change of line.
    if (++Frame >= 4) {
      Frame = 0;
      if (lineSwitch && slot >= 1 && slot <= 10)
        if (auto &owner = CharFireSlots.Fires[static_cast<std::size_t>(slot - 1)])
          owner->LineSwitch = !owner->LineSwitch;
    }
  }
  const int32_t size = Kind <= 2 ? 7 : 9;
  // PictureRow counts from 1, so the top edge is at (PictureRow - 1) * size.
  Source = Rect(Frame * size, (PictureRow - 1) * size, (Frame + 1) * size, PictureRow * size);
}

// ---- TRav_LetCharFire -----------------------------------------------------------------

void TRav_LetCharFire::PrepareLayout(int32_t mode, int32_t x, int32_t y) {
  Mode = static_cast<uint8_t>(mode == 2 ? 2 : 1);
  X = x;
  Y = y;
  // Needs Slot and the slot's text length to be set beforehand; without them the rows have no
  // columns and no dot is made.
  const int32_t n = Slot >= 1 && Slot <= 10
                        ? std::clamp(CharFireSlots.TextLengths[static_cast<std::size_t>(Slot - 1)], 0, kMaxTextBytes)
                        : 0;
  // Eight bytes to a line, rounded up: 17 bytes give 24 / 8 = 3 lines. An empty text still gets
  // one line.
  LineCount = static_cast<uint8_t>(std::clamp((n + 7) / 8, 1, kMaxLines));
  if (Mode == 1) {
    OriginX = x - 185;
    OriginY = y - 260;
  } else {
    // The shift is left out on an axis where it would give zero or less.
    OriginX = x - 250 <= 0 ? x : x - 250;
    OriginY = y - 300 <= 0 ? y : y - 300;
  }
  // Widest case per byte: a two-byte glyph takes 18 columns of the 20 reserved in mode 1, and 24
  // of 32 in mode 2. All lines share this one long strip.
  const int32_t perByte = Mode == 2 ? 16 : 10;
  Rows.assign(static_cast<std::size_t>(RowCount()), std::vector<uint8_t>(static_cast<std::size_t>(perByte * n), 0));
  LineWidths.assign(LineCount, 0);
  LineEnds.assign(LineCount, -1);
}

uint16_t TRav_LetCharFire::GlyphIndex(int lead, int trail) { return Tzu_Chinese::GlyphIndex(lead, trail); }

namespace {

// Sets the dots of a glyph (rows of bytesPerRow bytes, bit 0x80 first) into
// a cell of the given width.
void UnpackGlyph(const uint8_t *bits, int32_t rows, int32_t bytesPerRow, int32_t cellWidth,
                 std::vector<uint8_t> &dots) {
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t k = 0; k < bytesPerRow; ++k) {
      const uint8_t b = bits[r * bytesPerRow + k];
      for (int32_t bit = 0; bit < 8; ++bit)
        if (b & (0x80 >> bit)) {
          const int32_t c = 8 * k + bit;
          // A dot beyond the cell would land in the next row of the flat array.
          if (c < cellWidth)
            dots[static_cast<std::size_t>(r * cellWidth + c)] = 1;
        }
    }
}

} // namespace

void TRav_LetCharFire::RenderFullGlyph(int32_t group, int32_t index) {
  const int32_t g = group == 2 ? index + kBlock2Start : index;
  std::array<uint8_t, 72> bits{};
  TGlyphCell cell;
  // Ties the cell to its place in the text. The counter stops at 255, so the key fits a byte.
  cell.Key = static_cast<uint8_t>(CharCounter);
  if (Mode == 1) {
    if (TextRenderer)
      TextRenderer->GetGlyphBits(bits.data(), 3840 + 30 * g + 29, 1);
    // Larger than the 15 by 16 dots of the glyph: the blank columns and rows space the characters.
    // Without a text renderer the whole cell stays blank but keeps its width.
    cell.Dots.assign(17 * 18, 0);
    UnpackGlyph(bits.data(), 15, 2, 18, cell.Dots);
  } else {
    if (TextRenderer)
      TextRenderer->GetGlyphBits(bits.data(), 12288 + 72 * g + 71, 3);
    cell.Dots.assign(24 * 24, 0);
    UnpackGlyph(bits.data(), 24, 3, 24, cell.Dots);
  }
  FullCells.push_back(std::move(cell));
}

void TRav_LetCharFire::RenderHalfGlyph(uint8_t value) {
  std::array<uint8_t, 72> bits{};
  TGlyphCell cell;
  cell.Key = static_cast<uint8_t>(CharCounter);
  if (Mode == 1) {
    if (TextRenderer)
      TextRenderer->GetGlyphBits(bits.data(), 15 * value + 14, 2);
    cell.Dots.assign(17 * 10, 0);
    UnpackGlyph(bits.data(), 15, 1, 10, cell.Dots);
  } else {
    if (TextRenderer)
      TextRenderer->GetGlyphBits(bits.data(), 48 * value + 47, 4);
    cell.Dots.assign(24 * 16, 0);
    UnpackGlyph(bits.data(), 24, 2, 16, cell.Dots);
  }
  HalfCells.push_back(std::move(cell));
}

int32_t TRav_LetCharFire::FindFullGlyph(int32_t key) const {
  for (std::size_t i = 0; i < FullCells.size(); ++i)
    if (FullCells[i].Key == key)
      return static_cast<int32_t>(i);
  return -1;
}

int32_t TRav_LetCharFire::FindHalfGlyph(int32_t key) const {
  for (std::size_t i = 0; i < HalfCells.size(); ++i)
    if (HalfCells[i].Key == key)
      return static_cast<int32_t>(i);
  return -1;
}

// Meant for a fresh object after PrepareLayout: the character counter, the cells and the line
// widths are added to, not cleared.
void TRav_LetCharFire::BuildTextParticles(int32_t colour, int32_t mode, const std::string &text) {
  Mode = static_cast<uint8_t>(mode == 2 ? 2 : 1);
  Colour = static_cast<uint8_t>(Mode == 2 ? 5 : std::clamp(colour, 1, 6));
  Text = text;
  // The layout was sized for the stored length: never walk past it.
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(text.size()),
                                      static_cast<int32_t>(Rows.empty() ? 0 : Rows[0].size() / (Mode == 2 ? 16 : 10)));
  int32_t p = 1, line = 1;
  while (p <= n && CharCounter < 255) {
    ++CharCounter;
    int32_t advance;
    const auto at = [&](int32_t pos) { return static_cast<uint8_t>(text[static_cast<std::size_t>(pos - 1)]); };
    uint16_t g = kNoGlyph;
    // The last byte has no partner, so it is never tried as a pair and is drawn as a half-width
    // glyph.
    if (p < n) {
      const uint16_t big5 = GbToBig5Code(at(p), at(p + 1));
      g = GlyphIndex(big5 >> 8, big5 & 0xFF);
    }
    if (g <= 13909) {
      if (g < kBlock2Start)
        RenderFullGlyph(1, g);
      else
        RenderFullGlyph(2, g - kBlock2Start);
      p += 2;
      advance = FullAdvance();
    } else {
      RenderHalfGlyph(at(p));
      p += 1;
      advance = HalfAdvance();
    }
    if (p > 8 * line + 1 && line < LineCount)
      ++line;
    int16_t &w = LineWidths[static_cast<std::size_t>(line - 1)];
    w = static_cast<int16_t>(w + advance);
  }
  ComposeRows();
  Particles.clear();
  // Sized from the finished strip, so CountParticles must visit the same columns as
  // BuildParticles.
  Particles.resize(static_cast<std::size_t>(CountParticles()));
  BuildParticles();
  StartTime = zu_NowTime;
}

void TRav_LetCharFire::ComposeRows() {
  TotalColumns = 0;
  const auto copy = [&](const TGlyphCell &cell, int32_t columns) {
    const int32_t rows = static_cast<int32_t>(cell.Dots.size()) / columns;
    for (int32_t r = 0; r < rows && r < RowCount(); ++r) {
      auto &row = Rows[static_cast<std::size_t>(r)];
      for (int32_t c = 0; c < columns; ++c) {
        const std::size_t at = static_cast<std::size_t>(TotalColumns + c);
        if (at < row.size())
          row[at] = cell.Dots[static_cast<std::size_t>(r * columns + c)];
      }
    }
    TotalColumns += columns;
  };
  // Full and half cells sit in separate lists; walking the keys in order restores the order of the
  // text.
  for (int32_t key = 1; key <= CharCounter; ++key) {
    if (const int32_t f = FindFullGlyph(key); f >= 0)
      copy(FullCells[static_cast<std::size_t>(f)], FullAdvance());
    else if (const int32_t h = FindHalfGlyph(key); h >= 0)
      copy(HalfCells[static_cast<std::size_t>(h)], HalfAdvance());
  }
}

int32_t TRav_LetCharFire::CountParticles() const {
  int32_t w = 0;
  for (int16_t lw : LineWidths)
    w += lw;
  int32_t count = 0;
  for (const auto &row : Rows)
    for (int32_t c = 0; c < w && c < static_cast<int32_t>(row.size()); ++c)
      count += row[static_cast<std::size_t>(c)] == 1;
  return count;
}

void TRav_LetCharFire::MakeParticle(int32_t i, int32_t row, int32_t column) {
  auto dot = std::make_unique<TRav_CharFire>(Colour, 1 + Random(4));
  // The column counts from the start of its own line, so every line appears at the same spot, 5
  // pixels between dots.
  dot->TargetX = OriginX + 5 * column;
  dot->TargetY = OriginY + 5 * row;
  dot->X = dot->StartX = dot->TargetX;
  dot->Y = dot->StartY = dot->TargetY;
  dot->DotRow = static_cast<int16_t>(row);
  dot->DotColumn = static_cast<int16_t>(column);
  dot->Visible = false;
  dot->State = 1;
  dot->AnimTime = zu_NowTime;
  Particles[static_cast<std::size_t>(i)] = std::move(dot);
}

void TRav_LetCharFire::BuildParticles() {
  int32_t i = 0, e = 0;
  const int32_t launchX = OriginX + (Mode == 2 ? 210 : 170), launchY = OriginY - 20;
  for (std::size_t j = 0; j < LineWidths.size(); ++j) {
    for (int32_t k = 0; k < RowCount(); ++k) {
      const auto &row = Rows[static_cast<std::size_t>(k)];
      for (int32_t l = 0; l < LineWidths[j]; ++l) {
        const std::size_t at = static_cast<std::size_t>(e + l);
        if (at >= row.size() || row[at] != 1 || i >= static_cast<int32_t>(Particles.size()))
          continue;
        MakeParticle(i, k, l);
        // Only the first line flies in from the launch point. Later lines are built hidden on
        // their targets.
        if (j == 0) {
          TRav_CharFire &dot = *Particles[static_cast<std::size_t>(i)];
          dot.X = dot.StartX = launchX;
          dot.Y = dot.StartY = launchY;
          dot.Visible = true;
          dot.Speed = Mode == 2 ? 250 : 120;
        }
        ++i;
      }
    }
    // A line without dots repeats the previous end, so its LineStart lies after its LineEnds;
    // NextLine relies on that.
    LineEnds[j] = i - 1;
    e += LineWidths[j];
  }
  // All dots dissolve, but only those of the first line are launched.
  ShuffleOrders(i, LineEnds.empty() ? 0 : LineEnds[0] + 1);
}

namespace {

std::vector<int32_t> RandomPermutation(int32_t n) {
  std::vector<int32_t> order;
  if (n <= 0)
    return order;
  std::vector<bool> taken(static_cast<std::size_t>(n), false);
  order.reserve(static_cast<std::size_t>(n));
  // Draws again until an unused index turns up, so the last few take the most tries. The early
  // return for n <= 0 keeps Random from being called with an empty range.
  while (static_cast<int32_t>(order.size()) < n) {
    const int32_t v = Random(n);
    if (taken[static_cast<std::size_t>(v)])
      continue;
    taken[static_cast<std::size_t>(v)] = true;
    order.push_back(v);
  }
  return order;
}

} // namespace

void TRav_LetCharFire::ShuffleOrders(int32_t n, int32_t m) {
  DissolveOrder = RandomPermutation(n);
  LaunchOrder = RandomPermutation(m);
}

void TRav_LetCharFire::NextLine() {
  if (++CurrentLine >= LineCount)
    CurrentLine = 0;
  const int32_t first = LineStart(CurrentLine), last = LineEnds[static_cast<std::size_t>(CurrentLine)];
  for (int32_t i = 0; i < static_cast<int32_t>(Particles.size()); ++i)
    if (auto &dot = Particles[static_cast<std::size_t>(i)])
      dot->Visible = i >= first && i <= last;
  // A line without dots has no dot whose animation could switch to the next
  // one: it counts as shown at once.
  if (last < first)
    LineSwitch = true;
}

void TRav_LetCharFire::FreeParticle(int32_t i) {
  if (i >= 0 && i < static_cast<int32_t>(Particles.size()))
    Particles[static_cast<std::size_t>(i)].reset();
}

void TRav_LetCharFire::Run() {
  if (Finished)
    return;
  // Nothing to launch (a text without dots in its first line): no dot could
  // ever switch lines, so the text firework ends here.
  if (LaunchOrder.empty()) {
    Finished = true;
    return;
  }
  const uint32_t now = zu_NowTime;
  if (TicksBetween(StartTime, now) < 2000)
    return;
  const int32_t firstEnd = LineEnds[0];
  if (!Settled) {
    if (!AllLaunched && TicksBetween(LastStep, now) > 60) {
      for (int32_t k = 0; k < 30; ++k) {
        const int32_t p = LaunchOrder[static_cast<std::size_t>(Cursor)];
        if (auto &dot = Particles[static_cast<std::size_t>(p)]) {
          dot->State = 2;
          dot->LaunchTime = now;
        }
        // Cursor goes back to 0 because the dissolve later uses it to walk DissolveOrder.
        if (Cursor == static_cast<int32_t>(LaunchOrder.size()) - 1) {
          AllLaunched = true;
          Cursor = 0;
          break;
        }
        ++Cursor;
      }
      LastStep = now;
    }
    int32_t resting = 0;
    for (int32_t i = 0; i <= firstEnd; ++i) {
      auto &dot = Particles[static_cast<std::size_t>(i)];
      if (!dot)
        continue;
      if (dot->Visible) {
        dot->Fly();
        dot->Draw(false, Slot);
      }
      resting += dot->State == 1;
    }
    // Dots not yet launched also count as resting, so AllLaunched is needed too.
    if (resting == firstEnd + 1 && AllLaunched)
      Settled = true;
    return;
  }
  for (int32_t i = 0; i < static_cast<int32_t>(Particles.size()); ++i) {
    auto &dot = Particles[static_cast<std::size_t>(i)];
    if (!dot || !dot->Visible)
      continue;
    const bool endsLine = std::find(LineEnds.begin(), LineEnds.end(), i) != LineEnds.end();
    dot->Draw(endsLine, Slot);
  }
  if (LineSwitch) {
    // Cleared before NextLine, which may set it again to skip a line without dots.
    LineSwitch = false;
    NextLine();
    if (CycleCount < 255)
      ++CycleCount;
  }
  if (CycleCount >= DisplayCycles() && TicksBetween(LastStep, now) > 60) {
    // Every dot is removed, hidden ones too. In mode 1, 300 dots take ten steps of just over 60
    // ms.
    const int32_t perStep = Mode == 2 ? 50 : 30;
    for (int32_t k = 0; k < perStep; ++k) {
      FreeParticle(DissolveOrder[static_cast<std::size_t>(Cursor)]);
      if (Cursor >= static_cast<int32_t>(DissolveOrder.size()) - 1) {
        Finished = true;
        break;
      }
      ++Cursor;
    }
    LastStep = now;
  }
}

// ---- the ten places -------------------------------------------------------------------

int32_t TCharFireSlots::FirstFree() const {
  for (size_t i = 0; i < Fires.size(); ++i)
    if (!Fires[i])
      return static_cast<int32_t>(i);
  return -1;
}

bool StartTextFirework(int32_t mode, int32_t x, int32_t y, const std::string &text, int32_t colour) {
  if (!IsMapPixelInRange(x, y))
    return false;
  const int32_t place = CharFireSlots.FirstFree();
  if (place < 0)
    return false;
  // Twelve lines of eight bytes are all a text firework can lay out.
  const std::string shown = text.substr(0, TRav_LetCharFire::kMaxTextBytes);
  // Stored before PrepareLayout, which reads it through Slot to size the rows.
  CharFireSlots.TextLengths[static_cast<std::size_t>(place)] = static_cast<int32_t>(shown.size());
  auto fire = std::make_unique<TRav_LetCharFire>();
  fire->Slot = static_cast<uint8_t>(place + 1);
  TRav_LetCharFire &f = *fire;
  // The object stays where it is when its pointer moves, so f remains valid.
  CharFireSlots.Fires[static_cast<std::size_t>(place)] = std::move(fire);
  f.PrepareLayout(mode, x, y);
  f.BuildTextParticles(colour, mode, shown);
  CharFireSlots.Active = true;
  return true;
}

void RunTextFireworks() {
  bool any = false;
  for (auto &fire : CharFireSlots.Fires) {
    if (!fire)
      continue;
    fire->Run();
    // Freed only after Run returns, since the dots look up their owner in the slot while drawing.
    // The place can be reused at once.
    if (fire->Finished)
      fire.reset();
    else
      any = true;
  }
  if (!any)
    CharFireSlots.Active = false;
}

} // namespace zu
