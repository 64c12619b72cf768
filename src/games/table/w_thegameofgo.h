// The Go table (game 36): the board and the two player panels, both
// clocks, the own player's clicks checked against the turn, occupied points
// and the ko point, one request per action, and the pass, resign, draw and
// abort dialogues in the shared small-game message box. The server decides
// captures, the ko point and the end of every game.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/rect.h"

namespace zu {

class TW_SGameBtn;
class TW_SGameImage;
class TW_SGameLabel;
class Tzu_Mem8bit;
class Tzu_MrgFile;

// One side's panel: the texts and the portrait rectangle.
struct TGoPanel {
  std::string Name, Caption, Score, Moves, Clock, Captures;
  int32_t ScoreValue = 0;
  std::unique_ptr<Tzu_Mem8bit> Portrait;
};

struct TGoPoint {
  uint8_t Stone = 0; // 0 empty, 1 or 2 a stone of that colour
  TRect Hit{};
  int32_t StoneX = 0, StoneY = 0;
  uint8_t Visible = 1; // five-in-a-row lets winning stones blink
};

// The 19 x 19 points of the Go and five-in-a-row boards and where their
// stones and markers go.
struct TGoBoard {
  std::array<std::array<TGoPoint, 19>, 19> P{}; // [column][row]

  // Hit rectangles and stone positions for a stones picture of the size.
  void Layout(int32_t stonesWidth, int32_t stonesHeight);
  void Clear();
  // A marker of the width and height centred on the point (halves rounded
  // up).
  static int32_t MarkerX(int32_t column, int32_t width);
  static int32_t MarkerY(int32_t row, int32_t height);
  // The first free point (column by column) holding the position; false
  // when none does.
  bool FreePointAt(int32_t x, int32_t y, int32_t &column, int32_t &row) const;
  // The point holding the position, free or not.
  bool PointAt(int32_t x, int32_t y, int32_t &column, int32_t &row) const;
  // The background, the shown stones and the marker on the point under the
  // mouse.
  void Draw(const TRect &window, const Tzu_Mem8bit *background, const Tzu_Mem8bit &stones,
            const Tzu_Mem8bit *marker) const;
};

// ---- what the Go and five-in-a-row tables share ----

// The rows of a panel's status frame and name, its score and its portrait.
struct TGoPanelRows {
  int32_t nameY, scoreY, portraitY;
};

// Both panels' names and portraits (0 the own seat) and the status frame.
void LoadGoPanels(std::array<TGoPanel, 2> &panels, uint8_t ownSeat, std::unique_ptr<Tzu_Mem8bit> &statusFrame);
// The status frames and portraits, and the tooltip of a resting mouse over a
// portrait (the name) or a score (the stake currency and score).
void DrawGoPanelPictures(const std::array<TGoPanel, 2> &panels, const Tzu_Mem8bit *statusFrame,
                         const std::array<TGoPanelRows, 2> &rows, const std::array<bool, 4> &hover);
// Portraits then scores, lower panel first.
void UpdateGoPanelHover(std::array<bool, 4> &hover, const std::array<TGoPanelRows, 2> &rows);
// Presses the hovered one of the table's buttons, or of the shown message
// box's; false when the click was for the board.
bool PressGoTableControl(std::initializer_list<TW_SGameBtn *> buttons, int32_t x, int32_t y);
// The name a leaving player is announced with: the panel's, else the known
// player's.
std::string GoLeaverName(const std::array<TGoPanel, 2> *panels, int32_t roleId);

// What a Go table loads of the shared package: the package itself, its own
// background, the marker and the stones (the board laid out for them), and
// the hidden last-move marker.
struct TGoBoardPictures {
  std::unique_ptr<Tzu_MrgFile> &package;
  std::unique_ptr<Tzu_Mem8bit> &background, &marker, &stones;
  TGoBoard &board;
  std::unique_ptr<TW_SGameImage> &lastMove;
};
void LoadGoBoardPictures(const TGoBoardPictures &parts, const char *background);
// The blinking "your turn" label at (x, y), hidden until the own turn.
std::unique_ptr<TW_SGameLabel> MakeGoTurnLabel(uint16_t x, uint16_t y);

class TW_GoGame {
public:
  TW_GoGame();
  ~TW_GoGame();
  TW_GoGame(const TW_GoGame &) = delete;
  TW_GoGame &operator=(const TW_GoGame &) = delete;

  uint8_t DrawRequests = 0;
  uint8_t AbortRequests = 0;
  uint8_t OwnSeat = 0;
  uint8_t OwnColour = 0;
  TRect Window{263, 0, 537, 487};
  std::array<int32_t, 2> Captures{};
  std::array<int32_t, 2> MoveCounters{25, 25};
  std::array<uint8_t, 2> Status{};
  std::array<bool, 2> Turn{};
  std::array<int32_t, 2> Clocks{};
  std::array<uint32_t, 2> LastTick{};
  std::unique_ptr<Tzu_MrgFile> Package;
  std::unique_ptr<Tzu_Mem8bit> Background, Marker, Stones;
  TGoBoard Board;
  std::unique_ptr<TW_SGameImage> LastMove;
  std::unique_ptr<TW_SGameBtn> ResignButton, DrawButton, PassButton, AbortButton;
  std::unique_ptr<TW_SGameLabel> TurnLabel;
  bool Running = false;
  bool KoActive = false;
  uint8_t KoColumn = 0, KoRow = 0;
  std::array<TGoPanel, 2> Panels; // 0 the own (lower), 1 the opponent (upper)
  std::unique_ptr<Tzu_Mem8bit> StatusFrame;
  std::array<bool, 4> HoverFlags{}; // lower portrait, upper portrait, lower score, upper score

  // ---- the host ----
  void Draw();
  void MouseDown(int32_t button, uint16_t shift, int32_t x, int32_t y);

  // ---- the server (message 184) ----
  void StartGame(uint8_t firstMover, int32_t score0, int32_t score1);
  void PlaceStone(uint8_t seat, uint8_t colour, uint8_t column, uint8_t row);
  void SetClock(uint8_t seat, uint16_t usedSeconds);
  void RemoveStones(uint8_t column, uint8_t row);
  void RefreshCaptureTexts();
  void SeatPassed(uint8_t seat);
  void ControlReceived(uint8_t seat, uint8_t code, uint8_t answer);
  void GameOver();
  void SetKoPoint(uint8_t column, uint8_t row);
  // Message 184 sub-code 198 for Go (table or not).
  static void PlayerOut(int32_t roleId, uint8_t reason);

  void SetTurn(uint8_t seat);
  // The panel of a seat: 0 (lower) for the own seat.
  TGoPanel &PanelOf(uint8_t seat) { return Panels[seat == OwnSeat ? 0 : 1]; }
  static std::string ClockText(int32_t remainingMs);

private:
  void AdvanceClocks();
  void Ask(const std::string &text, uint8_t mode, uint32_t tag);
  void OnAnswer(int32_t answer, uint32_t tag);
  void OnResign();
  void OnDraw();
  void OnPass();
  void OnAbort();
  void LoadPanels();
  void DrawPanels();
};

extern std::unique_ptr<TW_GoGame> W_GoGame;

// Hooks game 36 into the mini-game host.
void InstallGoGameHooks();

} // namespace zu
