// The pet shark's games: the moving picture they are all built from, the
// training game (57) and the catching game (58). The race (59) lives in
// hob_sharkrace.h. Each game is a mini-game object of the scene controller:
// it is stepped and drawn by the host and ends itself through
// Tzu_SceneCtrl::EndMiniGame, touching nothing of itself after that call.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"

namespace zu {

class THob_Ani;
class THob_Num;
class Tzu_Mem8bit;

inline constexpr const char *kHobGamePackage = "pic\\HobGame.mrg";

// Which game a unit belongs to; it gives the field the unit is clipped to.
enum class TSharkField : uint8_t { None, Training, Catching, Race };
TRect SharkFieldRect(TSharkField owner);
// The racer picture of a shark colour (1..4); empty for another colour.
std::string SharkPictureOfColour(uint8_t colour);

// A horizontal strip of frames from the shark package, animated at a fixed
// interval and moved by one of nine movement kinds.
class THob_GameUnit {
public:
  // An empty name loads no picture.
  THob_GameUnit(const std::string &picture, int32_t frameCount, TSharkField owner);
  ~THob_GameUnit();
  THob_GameUnit(const THob_GameUnit &) = delete;
  THob_GameUnit &operator=(const THob_GameUnit &) = delete;

  std::unique_ptr<Tzu_Mem8bit> Sheet;
  const Tzu_Mem8bit *SecondSheet = nullptr; // kind 1: the sheet itself
  int32_t X = 0, Y = 0;
  int32_t Width = 0, Height = 0;
  int32_t Speed = 0;
  int32_t Scale = 100;
  double RaceSpeed = 0;
  int32_t SecondX = 0;
  uint8_t Kind = 0;
  uint8_t Visible = 0;
  uint8_t Paused = 0;
  TRect Source{}, SecondSource{};
  TSharkField Owner = TSharkField::None;
  uint8_t FrameCount = 1;
  uint8_t CurrentFrame = 0;
  uint32_t LastFrameTime = 0;
  uint32_t Interval = 300;
  uint32_t LastMoveTime = 0;
  int32_t A = 0, C = 0; // centre, or leading edge
  int32_t B = 0, D = 0; // target, or trailing position
  uint8_t ItemKind = 0;

  void Place(int32_t x, int32_t y, uint8_t kind, int32_t speed, int32_t width, int32_t height);
  void Launch(int32_t x, int32_t y, int32_t speed);
  void Spawn(int32_t x, int32_t y, const std::string &picture, int32_t speed, int32_t width, int32_t height);
  void Update();
  // Draws when visible.
  void Run();
  void Draw();

private:
  void MoveScroll();
  void MoveAcross();
  void MoveDown();
  // One step of a unit sliding along an axis of the field from `low` to
  // `high`: the leading edge and the trailing position move on by the
  // speed; past the end by `size` the unit is gone, and a trailing position
  // past the end starts over. Where it is drawn on the axis and the part of
  // its picture shown there.
  struct TSlide {
    int32_t pos, from, to;
  };
  TSlide Slide(int32_t &lead, int32_t &tail, int32_t low, int32_t high, int32_t size);
  void MoveFollow(bool horizontalOnly);
  void MoveRace();
  // The racer's clipped source, drawing position and visibility for its
  // centre A, C (no move).
  void FitRaceSource();
  void MoveJump();
};

// The training game: 30 seconds of bombs to dodge.
class THob_TrainShark {
public:
  static constexpr int32_t kBombs = 40;

  THob_TrainShark();
  ~THob_TrainShark();
  THob_TrainShark(const THob_TrainShark &) = delete;
  THob_TrainShark &operator=(const THob_TrainShark &) = delete;

  std::unique_ptr<Tzu_Mem8bit> Frame;
  uint8_t Finished = 0;
  uint32_t FinishTime = 0;
  std::unique_ptr<THob_GameUnit> Shoal;
  std::unique_ptr<THob_GameUnit> Shark;
  std::unique_ptr<THob_Ani> JumpAni;
  std::array<std::unique_ptr<THob_GameUnit>, kBombs + 1> Bombs; // 1..40
  int32_t Launched = 0;
  std::unique_ptr<THob_Num> Countdown;
  uint8_t Jumping = 0;
  uint8_t CollisionsOff = 0;
  int32_t Touched = 0;

  void Update();
  void Paint();
  void Jump();
  void JumpEnd();
  void Steer(int32_t x, int32_t y);

private:
  void BombStep();
  void Finish();
};

// The catching game: 60 seconds of falling food and bombs.
class THob_SharkGame {
public:
  static constexpr int32_t kItems = 30;

  THob_SharkGame();
  ~THob_SharkGame();
  THob_SharkGame(const THob_SharkGame &) = delete;
  THob_SharkGame &operator=(const THob_SharkGame &) = delete;

  std::unique_ptr<Tzu_Mem8bit> Back, Frame;
  uint8_t Finished = 0, Win = 0;
  uint32_t FinishTime = 0;
  std::unique_ptr<THob_GameUnit> Catcher;
  std::unique_ptr<THob_Ani> EndAni;
  std::array<std::unique_ptr<THob_GameUnit>, kItems + 1> Items; // 1..30
  uint32_t LastSpawn = 0;
  int32_t Score = 0;
  std::unique_ptr<THob_Num> Countdown;

  void Update();
  void Paint();
  void Steer(int32_t x, int32_t y);
  // The catching test of a drawn frame.
  void CatchItems();

private:
  void SpawnStep();
  void Finish();
};

extern std::unique_ptr<THob_TrainShark> Hob_TrainShark;
extern std::unique_ptr<THob_SharkGame> Hob_SharkGame;

// Hooks the three shark games into the mini-game host.
void InstallSharkGameHooks();

} // namespace zu
