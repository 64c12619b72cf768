// The Chinese chess table (game 37): the own side at the bottom, the own
// moves checked by the board's rules before they are sent, the opponent's
// moves applied as the server relays them, both clocks, the draw and
// continue questions, the results and the check warning.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "games/table/mox_chessboard.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;

struct TChessButton {
  TRect Rect{};
  uint8_t Pressed = 0;
  uint8_t Hover = 0;
  std::unique_ptr<Tzu_Mem8bit> Sheet;
};

class Tmox_ChessMan {
public:
  Tmox_ChessMan();
  ~Tmox_ChessMan();
  Tmox_ChessMan(const Tmox_ChessMan &) = delete;
  Tmox_ChessMan &operator=(const Tmox_ChessMan &) = delete;

  Tmox_ChessBoard Board;
  std::unique_ptr<Tzu_Mem8bit> BoardPicture, MarkerPicture, SimplifiedOverlay;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 15> PiecePictures; // 1..14
  TChessButton DrawOfferButton, ResignButton;
  uint8_t ClockExpired = 0;
  uint8_t OwnTimedOut = 0; // the own clock ran out on the own turn
  int32_t DialogPicture = -1, YesPicture = -1, NoPicture = -1;
  uint32_t Elapsed = 0;
  uint32_t BlinkStart = 0;
  uint8_t TableNo = 0;
  uint8_t TimeLimit = 0;
  uint32_t OwnClockMark = 0, OpponentClockMark = 0;
  uint8_t OwnMoves = 0, OpponentMoves = 0;
  std::string OwnName, OpponentName;
  uint8_t GameIsOver = 0;
  uint32_t GameOverTime = 0;
  uint8_t DrawAsked = 0, ContinueAsked = 0;
  uint8_t MyTurn = 0;
  std::string FrozenClockText;
  std::string StoppedClockText; // the running clock's text when the game ended
  int32_t LoserId = 0;
  uint8_t Result = 0;
  uint8_t LastMovedPiece = 1;
  // A piece clicked (pressed and released where it stands) waits for the
  // click on its target: a player may move by two clicks as well as by a
  // drag. 0 when none waits.
  uint8_t ClickedPiece = 0;
  uint8_t CheckWarning = 0;
  int32_t OpponentScore = 0, OwnScore = 0;
  std::array<uint8_t, 8> ResultShown{};
  uint8_t LostShown = 0, DrawAgreedShown = 0, DrawRefusedShown = 0;
  uint32_t AnswerTime = 0;
  TRect OwnStatusFrame{}, OpponentStatusFrame{}, OwnPortraitRect{}, OpponentPortraitRect{}, OwnScoreLine{},
      OpponentScoreLine{};
  std::unique_ptr<Tzu_Mem8bit> StatusFrame, OwnPortrait, OpponentPortrait;
  std::array<uint8_t, 4> HoverFlags{}; // own portrait, opponent portrait, own score line, opponent score line

  // ---- the host ----
  void Draw();
  void MouseDown(int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);
  void MouseMove(int32_t x, int32_t y);

  // ---- the server (message 184) ----
  void ApplyMove(uint8_t piece, uint8_t from, uint8_t to, uint8_t captured);
  void ShowLost() { LostShown = 1; }
  void AskDraw() { DrawAsked = 1; }
  void DrawAnswer(uint8_t answer);
  void EndGame(int32_t loserId, uint8_t result);
  void SyncClocks(uint16_t seconds1, uint8_t moves1, uint16_t seconds2, uint8_t moves2);
  void StartGame(int32_t firstMover, int32_t firstScore, int32_t secondScore);
  void AskContinue() { ContinueAsked = 1; }
  void ShowCheck() { CheckWarning = 1; }
  static void PlayerOut(int32_t roleId, uint8_t reason);

  // "<m>分<s>秒" of a remaining time.
  static std::string ClockText(int64_t remainingMs);
  // The live clock of the player on turn; may send the time-out.
  std::string LiveClockText();
  // The running clock's text now, without the time-out it may bring.
  std::string RunningClockText() const;
  // The lines of a result or answer text over the board, centred on x 482.
  struct TCentredLine {
    int32_t X = 0, Y = 0;
    std::string Text;
  };
  static constexpr int32_t kCentredWidth = 480;
  static std::vector<TCentredLine> CentredLines(const std::string &text);
  // The own and the opponent's clock texts as the side panel shows them.
  std::pair<std::string, std::string> SideClockTexts();

private:
  void ResetState();
  void LoadStatusPictures();
  void SendCommand(uint8_t sub, const std::string &data);
  uint8_t Wire(uint8_t point) const { return Board.OwnSide == 2 ? Tmox_ChessBoard::Mirror(point) : point; }
  void DrawButton(const TChessButton &b);
  void DrawCentred(const std::string &text);
};

extern std::unique_ptr<Tmox_ChessMan> mox_ChessMan;

void InstallChessManHooks();

} // namespace zu
