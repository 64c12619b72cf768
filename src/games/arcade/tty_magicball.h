// The falling-ball duel (20): the player and a computer opponent each fill
// a well of 8 columns and 15 rows with falling coloured balls. Four or more
// connected balls of one colour burst and score; six or more push junk into
// the other well; after two minutes both wells rise by a row of junk every
// minute. A side whose top row fills up loses.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

// A ball of a well, a falling ball or a preview. Balls of one colour share
// one picture (two frames stacked: look 1 the top, look 2 the bottom, look 3
// both in turn every 300 ms).
struct Tty_Ball {
  uint8_t Colour = 1; // 1..7 normal, 10 junk
  uint8_t Look = 2;   // 1 normal, 2 empty, 3 flashing
  int32_t X = 0, Y = 0;
  uint32_t FrameTime = 0;
  uint16_t FrameInterval = 300;
  uint8_t Frame = 1;
  bool Filled = false;
  bool Visible = false;
  bool Unvisited = true;
};

// A burst effect: six frames stacked, drawn additively.
struct Tty_BallBoom {
  uint8_t Kind = 1; // 1..4
  int32_t X = 0, Y = 0;
  uint32_t FrameTime = 0;
  uint16_t FrameInterval = 150;
  uint8_t Frame = 1;
  bool Active = false;
  bool Visible = false;
};

class Tty_MagicBall {
public:
  static constexpr int32_t kRows = 15, kColumns = 8;
  static constexpr uint8_t kJunk = 10;

  using Well = std::array<std::array<Tty_Ball, kColumns>, kRows>;

  explicit Tty_MagicBall(uint8_t side = 0);
  ~Tty_MagicBall();
  Tty_MagicBall(const Tty_MagicBall &) = delete;
  Tty_MagicBall &operator=(const Tty_MagicBall &) = delete;

  void Reset();
  void KeyDown(uint16_t key);
  // The game may end inside.
  void Step();
  void Draw();
  // -1 while playing; after the end 1 when the player lost, else 0.
  int32_t Outcome() const;

  // Whether side s's falling ball may move sideways into column c.
  bool Blocked(int32_t s, int32_t c) const;
  // The flood fill from a cell of side s; true when the group burst.
  bool BurstSearch(int32_t s, int32_t row, int32_t col);
  void LandingCheck(int32_t s);
  void ChainCheck(int32_t s);
  void NextBall(int32_t s);
  void ComputerTurn();
  // Row 14 of the column becomes junk after the column moves up a row.
  void PushJunk(int32_t s, int32_t col);
  // The ball's picture by its colour.
  const Tzu_Mem8bit *BallPicture(uint8_t colour);
  void SetColour(Tty_Ball &ball, uint8_t colour);

  std::array<Well, 2> Wells{};
  std::array<std::array<Tty_BallBoom, 20>, 2> Bursts{};
  std::array<Tty_Ball, 2> Falling{};
  std::array<Tty_Ball, 2> Preview{};
  std::unique_ptr<Tzu_PlainPic> Background;
  std::string Music = "Fight", Sound;
  uint8_t Side = 0;
  int32_t OriginX = 75, OriginY = 0;
  uint8_t CellSize = 25;
  std::array<uint8_t, 2> Column{};
  std::array<int32_t, 2> Fall{};
  uint8_t MaxColumn = 7, MinColumn = 0;
  int32_t Floor = 350;
  int32_t LeftX = 70, RightX = 367, TopY = 38;
  std::array<uint16_t, 2> FallInterval{};
  std::array<uint8_t, 2> FallStep{};
  std::array<uint32_t, 2> LastFall{};
  uint32_t StartTime = 0;
  uint32_t ElapsedSeconds = 0;
  bool OpponentOn = false;
  uint32_t LastThink = 0, LastDrop = 0;
  uint16_t ThinkInterval = 500, DropInterval = 100;
  uint8_t Target = 0;
  uint32_t LastRise = 0, RiseInterval = 60000, RiseAfter = 120;
  uint8_t SoundRepeats = 0;
  bool EndSoundDue = true;
  uint16_t EndFrames = 0;
  std::array<uint32_t, 2> SettleTime{};
  uint16_t SettleDelay = 300;
  std::array<uint8_t, 2> SideState{};
  uint8_t Winner = 255; // 0 the computer won, 1 the player, 2 both topped out
  uint8_t Phase = 4;    // 4 playing, 5 over
  uint8_t BurstMin = 3, AttackMin = 5;
  std::array<uint32_t, 2> BurstCount{};
  std::array<std::array<bool, kColumns>, 2> ColumnsHit{};
  std::array<int32_t, 2> Score{};

private:
  void Offer(const std::string &sound, uint8_t repeats);
  void Rise();
  void DrawBall(Tty_Ball &ball);
  std::map<uint8_t, std::unique_ptr<Tzu_Mem8bit>> ballPictures_;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 4> burstPictures_;
};

extern std::unique_ptr<Tty_MagicBall> ty_MagicBall;

void HookMagicBall();

} // namespace zu
