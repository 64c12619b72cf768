// The four-seat chess-tile table (game 55): the 32 Chinese-chess pieces are
// the tiles; each seat holds four and takes a fifth by eating the last
// played tile or drawing from the wall, then plays one. The server deals,
// keeps the wall, judges every claim and settles the chips; the table
// shows it, sends one request per action and claims a win by itself when
// its five tiles form a meld and a pair.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "games/table/hob_kit.h"
#include "games/table/thob_seats.h"
#include "platform/rect.h"

namespace zu {

class THob_Feeling;
class THob_Num;
class TW_SGameBtn;
class Tzu_Mem8bit;

// Tile kinds 1..14: 1..7 one side's pieces (1 the general, 7 the soldier),
// 8..14 the other side's; 0 no tile.
inline bool ChessTileKind(int32_t k) { return k >= 1 && k <= 14; }

// Whether four hand tiles and one more kind form a winning hand: a meld (a
// whole trio of one side or three equal soldiers) and a pair (two equal
// tiles, two soldiers of one side or the two generals).
bool ChessMjCanWin(const std::array<uint8_t, 4> &hand, uint8_t k);

struct THob_ChessMjMan : THob_SeatMan {
  std::array<uint8_t, 4> Hand{};
  std::array<TRect, 4> HandRects{};
  uint8_t Fifth = 0; // other seats: 1 marks a face-down tile
  TRect FifthRect{};
};

class THob_ChessMJ {
public:
  enum : uint8_t { kIdle = 0, kShuffling = 1, kDealing = 2, kPlaying = 3, kRevealed = 4, kWaiting = 5 };
  static constexpr int32_t kOriginX = 265, kOriginY = 0;

  THob_ChessMJ();
  ~THob_ChessMJ();
  THob_ChessMJ(const THob_ChessMJ &) = delete;
  THob_ChessMJ &operator=(const THob_ChessMJ &) = delete;

  std::unique_ptr<TW_SGameBtn> EatButton, GetButton, LeaveButton;
  std::unique_ptr<Tzu_Mem8bit> TableBack, Centre, BankerMarker, SeatFrame, Faces, BigFaces, OwnBack, LeftBack,
      RightBack, UpBack;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 19> Portraits{}; // 1..18
  std::array<TRect, 29> TileFrames{};                       // 1..14 small, 15..28 big
  std::unique_ptr<THob_Ani> Wash;
  std::array<std::unique_ptr<THob_Ani>, 5> Arrows{}; // 1..4
  std::unique_ptr<THob_Ani> WinAni, DealInAni;
  std::unique_ptr<THob_Num> Countdown;
  std::unique_ptr<THob_Feeling> Feeling;

  uint8_t State = kIdle;
  int32_t BankerSeat = 0;
  uint8_t TableNo = 0;
  uint8_t MayAct = 0;
  uint8_t DrewFromWall = 0;
  uint8_t ClaimSent = 0;
  uint8_t ChosenPlace = 0;
  uint8_t TurnSeat = 0;
  uint8_t ShowLastBig = 0;
  uint8_t SeatOfLastPlay = 0;
  uint32_t LastDealTick = 0;
  int32_t TurnSeconds = 0;
  std::array<int32_t, 17> Pile{}; // places 1..16
  int32_t LastPlayedKind = 0;
  uint8_t PileCount = 0;
  uint8_t WallCount = 16;
  std::array<THob_ChessMjMan, 5> Seats{}; // 1..4, seat 1 the own
  uint8_t Raised = 0, RaisedPlace = 0;
  uint8_t PurseLabelKind = 0;
  int32_t BaseStake = 0;
  int32_t StakePerPoint = 0;

  // ---- the host ----
  void Tick();
  void Draw();
  void MouseDown(int32_t button, int32_t x, int32_t y);
  void MouseMove(int32_t x, int32_t y);

  // ---- the server: message 184 sub-codes 186..197, payload after the sub-code ----
  void HandleMessage(uint8_t sub, const std::string &q);
  // Sub-code 198 with game byte 5 (also without a table): payload after the
  // game byte.
  static void PlayerOut(int32_t id, uint8_t reason);

  bool CanWin(uint8_t k) const { return ChessMjCanWin(Seats[1].Hand, k); }
  // The seat 1..4 of an id; -1 when not seated.
  int32_t SeatOf(int32_t id) const;

  void ResetDeal();
  void PressEat();
  void PressGet();
  void PressLeave();
  void PlayPlace(uint8_t place);
  void OnWashEnd();
  void OnTurnExpired();
  void SendEmotion(int32_t emotion);
  void Send(uint8_t sub, std::initializer_list<uint8_t> data);

  // Where seat 1..4's corner, result animations and arrow stand (absolute).
  static TPoint SeatCorner(int32_t seat);
  static TPoint ResultPosition(int32_t seat);

private:
  void LoadPictures();
  void LayOutPlaces();
  void SortOwnHand();
  void Seating(const std::string &q);
  void Turn(const std::string &q);
  void OwnFifth(uint8_t kind);
  bool Actions(const std::string &q);
  void TilePlayed(const std::string &q);
  void Win(const std::string &q);
  void Reveal(const std::string &q);
  void Emotions(const std::string &q);
  void DrawTile(uint8_t kind, bool big, int32_t x, int32_t y);
  void DrawBack(const Tzu_Mem8bit *back, int32_t x, int32_t y);
  void DrawBoard();
  void DrawLabels();
};

extern std::unique_ptr<THob_ChessMJ> Hob_ChessMJ;

void InstallChessMJHooks();

} // namespace zu
