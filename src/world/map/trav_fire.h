// Festival fireworks drawn over the map: one rocket sprite of a firework
// show (TRav_Fire), and the text fireworks (TRav_LetCharFire, made of one
// glowing dot TRav_CharFire per set pixel of the text's glyphs) with their
// ten places (CharFireSlots).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace zu {

// Per motion index 1..5: speed range, mode, gravity, first fall, depth
// divisor, speed bonus, lift.
extern const std::array<std::array<int16_t, 7>, 5> FireMotionTable;

class TRav_Fire {
public:
  // A rocket of kind 1..5 (its picture) with the motion row 1..5, bursting
  // from the map point (x, y).
  TRav_Fire(int32_t kind, int32_t motion, int32_t x, int32_t y);

  // One step at the show's age 1..99; at most once every 30 ms.
  void Update(int32_t age);
  // Onto the world picture at its map position less the camera origin.
  void Draw(int32_t cameraX, int32_t cameraY) const;

  void PickFrame(int32_t age);
  void Move();
  void MoveSpin();
  void MoveBounce();
  void SetFrameRect();

  int32_t StartX = 0, StartY = 0, StartZ = 0;
  int32_t T = 0;
  int32_t X = 0, Y = 0, Z = 0;
  uint8_t Frame = 0;
  uint8_t Kind = 0;
  uint8_t Motion = 1;
  uint8_t DepthDivisor = 2;
  uint8_t SpeedRange = 1;
  uint16_t Direction = 0;
  int32_t FirstFall = 0;
  int32_t Picture = -1;
  uint8_t Gravity = 0;
  TRect Source{};
  uint32_t LastUpdate = 0;
  bool First = true;
  int16_t SpeedBonus = 0;
  int16_t Lift = 0;
  uint8_t Mode = 0;
  int32_t Speed = 0;

private:
  // Lands: the burst restarts from here with half the speed and lift.
  void Bounce();
};

class TRav_LetCharFire;

// One dot of a text firework.
class TRav_CharFire {
public:
  TRav_CharFire(int32_t colour, int32_t kind);

  // Moves a flying dot toward its target; it rests on arrival.
  void Fly();
  // Draws the current frame and advances the animation; with lineSwitch the
  // wrap of the animation toggles the line switch of the text firework in
  // place `slot` (1..10).
  void Draw(bool lineSwitch, int32_t slot);

  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t StartX = 0, StartY = 0;
  uint32_t LaunchTime = 0;
  uint8_t State = 1; // 1 resting, 2 flying
  uint32_t AnimTime = 0;
  uint8_t Frame = 0;
  int32_t Speed = 120;
  uint8_t FrameCount = 4;
  TRect Source{};
  uint8_t PictureRow = 1;
  uint8_t Kind = 1;
  int16_t DotRow = 0, DotColumn = 0;
  bool Visible = false;
  int32_t Picture = -1;
};

class TRav_LetCharFire {
public:
  static constexpr int32_t kMaxTextBytes = 96;
  static constexpr int32_t kMaxLines = 12;

  // Origin, cells and row bitmaps for the text length stored in the slot.
  void PrepareLayout(int32_t mode, int32_t x, int32_t y);
  // Lays the text's glyphs out and makes one dot per set pixel.
  void BuildTextParticles(int32_t colour, int32_t mode, const std::string &text);
  // One drawn frame: wait, launch the first line, show the lines in turn,
  // dissolve. Sets Finished when done (the caller frees it).
  void Run();

  // The font's glyph index of a Big5 pair (65500 single byte, 65534 none).
  static uint16_t GlyphIndex(int lead, int trail);
  void RenderFullGlyph(int32_t group, int32_t index);
  void RenderHalfGlyph(uint8_t value);
  // The cell of character number `key`, -1 when there is none.
  int32_t FindFullGlyph(int32_t key) const;
  int32_t FindHalfGlyph(int32_t key) const;
  void ComposeRows();
  int32_t CountParticles() const;
  void BuildParticles();
  void MakeParticle(int32_t i, int32_t row, int32_t column);
  void ShuffleOrders(int32_t n, int32_t m);
  void NextLine();
  void FreeParticle(int32_t i);

  // Particles of line j (0-based): indices from LineStart(j) to LineEnds[j].
  int32_t LineStart(int32_t j) const { return j == 0 ? 0 : LineEnds[static_cast<std::size_t>(j - 1)] + 1; }
  int32_t DisplayCycles() const { return Mode == 2 ? 4 * LineCount : 10; }

  int32_t CharCounter = 0;
  std::vector<int16_t> LineWidths;
  std::vector<int32_t> LineEnds;
  int32_t TotalColumns = 0;
  int32_t OriginX = 0, OriginY = 0;
  // A glyph cell: the character number, then rows x columns dots (0 or 1).
  struct TGlyphCell {
    uint8_t Key = 0;
    std::vector<uint8_t> Dots;
  };
  std::vector<TGlyphCell> FullCells, HalfCells;
  std::vector<std::vector<uint8_t>> Rows;
  // Existing particles; a freed one is empty.
  std::vector<std::unique_ptr<TRav_CharFire>> Particles;
  uint8_t CycleCount = 0;
  bool LineSwitch = false;
  std::vector<int32_t> DissolveOrder, LaunchOrder;
  int32_t Cursor = 0;
  int32_t CurrentLine = -1;
  bool Settled = false, Finished = false, AllLaunched = false;
  uint32_t LastStep = 0, StartTime = 0;
  uint8_t Mode = 1;
  uint8_t Colour = 1;
  uint8_t LineCount = 1;
  uint8_t Slot = 0; // 1..10
  // The point it was started at and the text it shows.
  int32_t X = 0, Y = 0;
  std::string Text;

  int32_t RowCount() const { return Mode == 2 ? 24 : 17; }
  int32_t FullAdvance() const { return Mode == 2 ? 24 : 18; }
  int32_t HalfAdvance() const { return Mode == 2 ? 16 : 10; }
};

// The ten places of text fireworks.
struct TCharFireSlots {
  bool Active = false;
  std::array<int32_t, 10> TextLengths{};
  std::array<std::unique_ptr<TRav_LetCharFire>, 10> Fires;
  // The first free place 0..9, -1 when all ten are in use.
  int32_t FirstFree() const;
};
extern TCharFireSlots CharFireSlots;

// Starts a text firework in the first free place (mode 1 above the map
// point, 2 above the own character; colour 1..6); a text longer than 96
// bytes is cut there. False when all ten places are in use.
// A launch point outside any map (IsMapPixelInRange) is refused (false).
bool StartTextFirework(int32_t mode, int32_t x, int32_t y, const std::string &text, int32_t colour);
// Runs every text firework once and frees the finished ones; clears the
// active flag when all places are empty.
void RunTextFireworks();

} // namespace zu
