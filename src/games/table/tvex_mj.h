// The four-seat mahjong table (game 38): the start screen with the dice,
// the play with every seat's tiles, claims and the own requests, and the
// settled hand with its fan list. The server deals, keeps the wall, the
// turn and the clock, and settles; the table checks the own input.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/table/vex_mjrules.h"

namespace zu {

class Tzu_Mem8bit;

struct MjPlayers {
  int32_t PlayerId = 0;
  std::string Name;
  int32_t Score = 0; // before this hand
  uint8_t Portrait = 1;
  uint32_t BlinkTime = 0;
  uint8_t BlinkFrame = 0;
  int32_t Points = 0; // of this hand
};

enum TMjState : uint8_t { msPlaying = 0, msStartScreen = 1, msSettled = 2 };

class TVEX_Mj {
public:
  TVEX_Mj();
  ~TVEX_Mj();
  TVEX_Mj(const TVEX_Mj &) = delete;
  TVEX_Mj &operator=(const TVEX_Mj &) = delete;

  TVEX_MjHand Hand;
  int32_t PageUpPicture = -1, PageDownPicture = -1, ThumbPicture = -1, ArrowPicture = -1, InfoPicture = -1;
  int32_t MouseX = 0, MouseY = 0;
  int32_t Countdown = 0;
  uint8_t ResultPage = 0, PageUpPressed = 0, PageDownPressed = 0;
  uint8_t OwnTotalPoints = 0;
  uint32_t StartMark = 0, TurnMark = 0, DiceShownTime = 0;
  std::array<uint8_t, 7> Pressed{};
  uint8_t DicePressed = 0;
  uint8_t WinEvaluated = 0;
  uint8_t OwnSeat = 1, BankerSeat = 1;
  uint8_t Banner = 255;
  uint8_t BannerSeat = 1;
  uint8_t State = msStartScreen;
  int32_t BankerId = 0;
  uint8_t SeatOnTurn = 1;
  std::array<uint8_t, 3> Dice{};
  uint8_t DiceShown = 0;
  uint8_t ArrowFrame = 0;
  uint8_t TableNo = 0;
  uint8_t TurnSeconds = 0, TilesLeft = 70, SecondsLeft = 0;
  uint8_t WaitingForDeal = 0, DiceRolling = 1;
  std::array<MjPlayers, 5> Players{}; // view seats 1..4
  std::vector<uint8_t> ChowPicks;
  std::array<uint8_t, 17> Raised{};
  bool ArmedKong = false;
  std::array<int32_t, 5> LastScores{}, LastPoints{}; // by table seat

  // ---- the host ----
  void Draw();
  void MouseDown(int32_t button, int32_t x, int32_t y);
  void MouseUp();
  void MouseMove(int32_t x, int32_t y) {
    MouseX = x;
    MouseY = y;
  }

  // ---- the server: message 184 sub-codes 51..65, payload after the sub-code ----
  void HandleMessage(uint8_t sub, const std::string &q);

  // View seat 1..4 of a table seat 1..4 (1 the own seat).
  uint8_t ViewSeat(uint8_t tableSeat) const { return static_cast<uint8_t>((tableSeat - OwnSeat + 4) % 4 + 1); }
  uint8_t TableSeatOf(uint8_t viewSeat) const { return static_cast<uint8_t>((OwnSeat + viewSeat - 2) % 4 + 1); }
  bool OwnOnTurn() const { return SeatOnTurn == OwnSeat; }
  bool OwnIsBanker() const { return BankerSeat == OwnSeat; }
  // Tile x of the own hand's i-th tile and the right end of the hand.
  int32_t HandTileX(size_t i) const;
  int32_t HandEnd() const { return HandTileX(Hand.Seats[1].Hand.size()); }

  void Reset();
  void RefreshPlayers();
  void SendCommand(uint8_t sub, const std::string &data);
  void ReportFlowers(const std::vector<uint8_t> &flowers);
  void RunWinCheck(bool selfDrawn);

private:
  std::array<std::unique_ptr<Tzu_Mem8bit>, 7> ButtonSheets;
  std::array<std::array<std::unique_ptr<Tzu_Mem8bit>, 5>, 5> TileSheets; // [view seat][family]
  std::array<std::unique_ptr<Tzu_Mem8bit>, 10> Backs;                    // 1..9
  std::array<std::unique_ptr<Tzu_Mem8bit>, 5> Banners;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 10> Portraits; // 1..9
  std::unique_ptr<Tzu_Mem8bit> TablePicture, StartPicture, Frame, DiceFrame, DiceButton, DiceFaces, ResultPanel,
      ArrowOn, ArrowOff, Banker1, Banker2, DrawnMarker, LeavePicture;

  void LoadPictures();
  void Settle(const std::string &q);
  bool Claim(uint8_t sub, const std::string &q);
  void PressPlaying(int32_t x, int32_t y);
  void DrawTile(uint8_t viewSeat, uint8_t code, int32_t x, int32_t y);
  void DrawSheet(const Tzu_Mem8bit *sheet, int32_t x, int32_t y, int32_t fx, int32_t fy, int32_t fw, int32_t fh);
  void DrawSeatTiles();
  void DrawStartScreen();
  void DrawPlaying();
  void DrawCommon();
  void DrawSettled();
  int32_t HandIndexAt(int32_t x, int32_t y) const;
};

extern std::unique_ptr<TVEX_Mj> VEX_Mj;

void InstallMjHooks();

} // namespace zu
