// The shark race (game 59): the server runs it and sends the racers, their
// progress and the result; the client animates the sharks between the
// messages, with the view following the own shark.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

class THob_Ani;
class THob_GameUnit;
class THob_Num;
class Tzu_Mem8bit;

struct TShark_Data {
  uint8_t Segment = 0; // 0..4
  std::string Name;
  uint8_t Lane = 0;
  int32_t PlayerId = 0;
  int32_t Colour = 0;
  double Speed = 0;
  int32_t Position = 0;
  uint8_t GivenUp = 0;
  uint8_t Rank = 0;
};

class THob_SharkRace {
public:
  static constexpr int32_t kMaxRacers = 5;

  THob_SharkRace();
  ~THob_SharkRace();
  THob_SharkRace(const THob_SharkRace &) = delete;
  THob_SharkRace &operator=(const THob_SharkRace &) = delete;

  std::unique_ptr<Tzu_Mem8bit> Frame, AttackPicture;
  std::array<TShark_Data, kMaxRacers> Data{};
  std::array<int32_t, 3> SegmentBackgrounds{};
  std::unique_ptr<THob_GameUnit> Gate;
  std::array<std::unique_ptr<THob_GameUnit>, 4> Balls;
  std::vector<std::unique_ptr<THob_GameUnit>> Racers;
  std::vector<std::unique_ptr<THob_Ani>> Jumps;
  std::vector<std::string> ResultLines;
  std::unique_ptr<THob_Ani> Attack;
  std::array<std::unique_ptr<THob_GameUnit>, 5> Backgrounds;
  std::array<std::unique_ptr<THob_GameUnit>, 5> Decorations;
  uint8_t Background = 0;
  uint8_t Own = 0;
  std::unique_ptr<THob_Num> Countdown;
  uint8_t State = 1; // 1 countdown, 2 start run, 3 racing, 4 finished
  int32_t Distance = 0;
  uint8_t OwnRank = 0;
  uint32_t FinishTime = 0;
  uint8_t FinishReached = 0;
  int32_t Jumper = -1;

  // Message 172's race sub-codes with the payload after the sub-code.
  void HandleMessage(uint8_t sub, const std::string &payload);
  void Update();
  void Paint();
  void Start();
  int32_t IndexOfId(int32_t playerId) const;
  int32_t RacerCount() const { return static_cast<int32_t>(Racers.size()); }
  // The top of a racer's lane.
  int32_t LaneY(int32_t lane) const;

private:
  void OnStart(const std::string &p);
  void OnProgress(const std::string &p);
  void OnResult(const std::string &p);
  void Relaunch(int32_t i, int32_t x);
  void DecorationStep();
  void RunToward(int32_t driftLimit);
};

extern std::unique_ptr<THob_SharkRace> Hob_SharkRace;

void InstallSharkRaceHooks();

} // namespace zu
