// The two dice games at a dice table (scene kind 4): three dice against the
// house, bet on 26 areas and settled by the server, and the party game in
// which the captain sets a stake, the members confirm it and everyone
// throws two dice in turn. The server's messages open the tables and move
// their states; the tables draw themselves into the scene picture, take
// the player's bets and presses and give the screen back when they close.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"
#include "res/zu_mem8bit.h"

namespace zu {

class Tzu_PlainPic;

// Dice faces 1..6.
inline bool DieFace(int32_t v) { return v >= 1 && v <= 6; }

struct TDiceButton {
  TRect Rect{};
  bool Pressed = false;
  std::unique_ptr<Tzu_Mem8bit> Normal, Down;
};

struct TDiceArea {
  TRect Rect{};
  bool Hovered = false;
  int32_t Odds = 0;
  int32_t Bet = 0;
  bool Prompt = false;
};

// Gives the screen back after a dice table: the scene kind before it, the
// control bar, the chat and the windows every game host puts away.
void RestoreAfterDiceTable(uint8_t savedSceneKind);

class TQI_DiceHandle {
public:
  static constexpr int kAreas = 26;
  enum : uint8_t { kShaking = 0, kBetting = 1, kResult = 2, kAsked = 3 };
  enum : int { kBet = 0, kRepeat = 1, kLeave = 2 };

  TQI_DiceHandle();
  ~TQI_DiceHandle();
  TQI_DiceHandle(const TQI_DiceHandle &) = delete;
  TQI_DiceHandle &operator=(const TQI_DiceHandle &) = delete;

  std::unique_ptr<Tzu_PlainPic> Background;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 7> Faces{}; // 1..6
  std::array<TDiceArea, kAreas> Areas{};
  std::unique_ptr<Tzu_Mem8bit> Cup, CupBase, Chip;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 7> CupFrames{}; // 1..6
  std::array<TDiceButton, 3> Buttons{};
  int32_t Frame = 0, Cycles = 0, CupOffset = 0;
  uint32_t ShakeMark = 0, BlinkMark = 0, RaisedMark = 0;
  bool CupRaising = true;
  bool PromptOpen = false;
  bool RepeatUsed = false;
  uint8_t state = kShaking;
  uint8_t savedSceneKind = 0;
  std::array<int32_t, 3> dice{};
  int32_t net = 0;      // won (positive) or lost in the last throw
  int32_t totalBet = 0; // the bets on the table, already taken from the money
  std::array<int32_t, kAreas> lastBets{};
  int32_t MouseX = 0, MouseY = 0;
  int32_t SelectedArea = -1;

  void Draw();
  // Button 0 is the left one.
  void MouseDown(int32_t button, int32_t x, int32_t y);
  void MouseUp();
  void MouseMove(int32_t x, int32_t y);

  // Message 155: the three dice (1..6) and the own money after the throw.
  void OnResult(int32_t d1, int32_t d2, int32_t d3, int32_t money);
  // The bet-amount prompt's answer.
  void BetEntered(bool ok, int32_t amount);
  // The play-again question's answer.
  void PlayAgain(bool yes);

  // The area under (x, y), -1 when none.
  int32_t AreaAt(int32_t x, int32_t y) const;
  // The bet request's data: area number and 16-bit bet of every area that
  // holds a bet, in area order.
  std::string BetData() const;

private:
  void GiveBack(TDiceArea &area);
  // Leaves the table: the screen comes back, the table is freed. The
  // caller returns at once.
  void Leave();
  void DrawCup(int32_t x, int32_t y, const Tzu_Mem8bit *picture);
  void DrawChips();
  void DrawDice();
  void DrawResultText();
};

struct TDiceSeat {
  int32_t roleId = 0;
  uint8_t confirmed = 0;
  int32_t total = 0; // the sum of the seat's two dice
};

class TQI_MultiDiceHandle {
public:
  static constexpr int kSeats = 7; // seat 0 is the captain's
  enum : int { kConfirm = 0, kThrow = 1, kLeave = 2 };

  TQI_MultiDiceHandle();
  ~TQI_MultiDiceHandle();
  TQI_MultiDiceHandle(const TQI_MultiDiceHandle &) = delete;
  TQI_MultiDiceHandle &operator=(const TQI_MultiDiceHandle &) = delete;

  int32_t moneyBefore = 0;
  bool completionSent = false;
  std::unique_ptr<Tzu_PlainPic> Background;
  std::array<TDiceButton, 3> Buttons{};
  std::array<std::unique_ptr<Tzu_Mem8bit>, 6> Labels{};
  std::array<std::unique_ptr<Tzu_Mem8bit>, 13> ThrowFrames{};
  std::array<std::unique_ptr<Tzu_Mem8bit>, 7> Faces{}; // 1..6
  int32_t frame = 1;
  int32_t countdown = 1; // 1..15, seconds counted in the own throw
  uint32_t AnimMark = 0, BlinkMark = 0, TurnMark = 0, ResultMark = 0;
  // 0 the captain sets the stake, 1 a member waits for it, 2 a member is to
  // confirm, 3 waiting for the start, 4 waiting for the others' throws, 5
  // the own throw, 6 another seat's throw, 7 the own throw's animation, 8
  // the result.
  uint8_t state = 0;
  uint8_t savedSceneKind = 0;
  int32_t stake = 0;
  std::array<TDiceSeat, kSeats> seats{};
  int32_t resultMoney = 0;
  std::array<int32_t, 2> dice{1, 1};
  int32_t pool = 0;

  void Draw();
  void MouseDown(int32_t x, int32_t y);
  void MouseUp();

  // A new game: the money, the flags, the party's seats.
  void ResetGame();
  // The first seat holding the role id, -1 when none.
  int SeatOf(int32_t roleId) const;
  // Takes the seat (1..6) out: the later seats move down by one place and
  // the last one is cleared.
  void RemoveSeat(int seat);
  bool OwnIsCaptain() const;
  bool AnyMemberConfirmed() const;

  // ---- message 171 ----
  void Confirmed(int32_t id);
  // False when the table closed (the captain left).
  bool PlayerLeft(int32_t id);
  void Thrown(int32_t id, int32_t d1, int32_t d2);
  void StakeSet(int32_t amount);
  void ResultMoney(int32_t money);
  void OwnTurn();
  void EnterState(uint8_t s);
  void StakeChanged(bool ok, int32_t amount);
  // Closes the table without a request: the screen comes back and the
  // table is freed. The caller returns at once.
  void Close(const std::string &line);

  void StakeEntered(bool ok, int32_t amount);

private:
  void Leave();
  void PressConfirm();
  void PressThrow();
  void Throw();
};

extern std::unique_ptr<TQI_DiceHandle> QI_DiceHandle;
extern std::unique_ptr<TQI_MultiDiceHandle> QI_MultiDiceHandle;

// Whether the own character leads the own party.
bool OwnLeadsParty();

} // namespace zu
