// The five-in-a-row table (game 39) on the Go board's pictures: a clock per
// move, the own stones tested for five in a row by the client itself, the
// win reported with its line, the winning stones blinking before the
// result question.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/table/w_thegameofgo.h"

namespace zu {

class TW_Timer;

class TW_GoBang {
public:
  TW_GoBang();
  ~TW_GoBang();
  TW_GoBang(const TW_GoBang &) = delete;
  TW_GoBang &operator=(const TW_GoBang &) = delete;

  uint8_t DrawOffers = 0;
  uint8_t OwnSeat = 0;
  uint8_t OwnColour = 0;
  TRect Window{263, 0, 537, 487};
  std::array<int32_t, 2> StoneCounts{};
  std::array<uint8_t, 2> Status{};
  std::array<std::unique_ptr<TW_Timer>, 2> MoveTimers;
  bool ResultPending = false;
  uint32_t ResultTime = 0;
  uint16_t ResultDelay = 3000;
  uint8_t Winner = 0;
  std::vector<std::unique_ptr<TW_Timer>> BlinkTimers; // free entries are reused
  std::unique_ptr<Tzu_MrgFile> Package;
  std::unique_ptr<Tzu_Mem8bit> Background, Marker, Stones;
  std::unique_ptr<TW_SGameImage> LastMove;
  std::unique_ptr<TW_SGameBtn> ResignButton, DrawButton;
  std::unique_ptr<TW_SGameLabel> TurnLabel;
  TGoBoard Board;
  bool Running = false;
  std::array<TGoPanel, 2> Panels; // 0 own (lower), 1 opponent (upper); Moves holds the stone count
  std::unique_ptr<Tzu_Mem8bit> StatusFrame;
  std::array<bool, 4> HoverFlags{};

  void Draw();
  void MouseDown(int32_t button, uint16_t shift, int32_t x, int32_t y);

  void StartGame(uint8_t firstMover, int32_t score0, int32_t score1);
  void PlaceStone(uint8_t seat, uint8_t colour, uint8_t column, uint8_t row);
  void SetMoveTime(uint8_t seat, uint16_t usedSeconds);
  void WinnerReceived(uint8_t seat);
  void ControlReceived(uint8_t seat, uint8_t code, uint8_t answer);
  void GameOver();
  static void PlayerOut(int32_t roleId, uint8_t reason);

  void SetTurn(uint8_t seat);
  // The game has ended: neither clock runs on and no one is asked to move.
  void StopClocks();
  // The five-in-a-row test for a stone of `colour` at (column, row): true
  // with the direction 0-3 of the first winning line, whose stones start
  // blinking.
  bool FiveInRow(uint8_t colour, int32_t column, int32_t row, uint8_t &direction);
  TGoPanel &PanelOf(uint8_t seat) { return Panels[seat == OwnSeat ? 0 : 1]; }
  // "剩余", the move timer's seconds part and "秒".
  std::string RemainingText(uint8_t seat) const;

private:
  void Ask(const std::string &text, uint8_t mode, uint32_t tag);
  void OnAnswer(int32_t answer, uint32_t tag);
  void OnTimeOut(int32_t seat);
  void OnResign();
  void OnDraw();
  void StartBlink(int32_t column, int32_t row);
  void TickBlinks();
  void LoadPanels();
  void DrawPanels();
};

extern std::unique_ptr<TW_GoBang> W_GoBang;

void InstallGoBangHooks();

} // namespace zu
