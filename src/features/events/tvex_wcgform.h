// The cross-server battles: the table of games the server keeps us told of,
// the lobby that lists them (create, join) and the seat window of the game
// the player sits in (camps, confirmations, the creator's settings).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_GrBasic;
class Tzu_ScrollButton;
class TObject;
struct GuiGameHooks;

struct TCrossSeat {
  int32_t PlayerId = 0; // 0 empty
  uint8_t Camp = 0;     // 1 camp one, 2 camp two
  uint8_t Confirmed = 0;
  uint8_t Closed = 0;
};

// One 153-byte game record; a record whose creator id is 0 is empty.
struct TCrossGameRec {
  static constexpr std::size_t kBytes = 153;
  static constexpr std::size_t kSeats = 16;
  uint8_t Head = 0;
  uint8_t Mode = 0; // units digit the map size 0..2, +10 status exemption
  int32_t CreatorId = 0;
  std::string Server, Name;
  uint8_t Current = 0, Maximum = 0;
  std::array<TCrossSeat, kSeats> Seats{};

  static TCrossGameRec Parse(const std::string &bytes, std::size_t at);
};

inline constexpr int32_t kCrossGames = 500;
// Game records 1..500 at [number - 1].
extern std::array<TCrossGameRec, kCrossGames> CrossGameTable;
// The record of a game number, nil outside 1..500.
TCrossGameRec *CrossGame(int32_t number);
// The game number the own character sits in, 0 none; set and cleared by
// the cross-server messages only.
int32_t OwnCrossGameNo();
void SetOwnCrossGameNo(int32_t number);

// What the server tells of a player in cross-server mode: wins, losses,
// rank and home server, by role id.
struct TCrossPlayer {
  int32_t Wins = 0, Losses = 0, Rank = 0;
  std::string Server;
};
extern std::unordered_map<int32_t, TCrossPlayer> CrossPlayers;

// The requests of both windows: id 49, a sub-code, then the data.
std::string CrossGameRequest(uint8_t sub, const std::string &data = std::string());

class TVex_WCGForm : public Tzu_Form {
public:
  static constexpr int32_t kRowsShown = 14, kThumbTop = 42, kThumbBottom = 345;

  TVex_WCGForm();
  ~TVex_WCGForm() override;

  std::vector<std::string> CreatorNames, ServerTexts, GameNames;
  std::vector<int32_t> Currents, Maximums, CreatorIds;
  int32_t Selected = -1, FirstRow = 0, VisibleRows = 0, RowCount = 0;
  Tzu_Button *JoinButton = nullptr, *CreateButton = nullptr, *LeaveButton = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  static TVex_WCGForm &Ensure();
  void Open();
  void Refresh();
  void JoinSelected();
  void AskCreate();
  // The typed name after the prompt's OK: cleaned, checked, then confirmed.
  void CreateNamed(const std::string &typed);
  void ScrollBy(int32_t delta);
  static void CloseAndFree();
  // The first row's index under a screen point, -1 off every row.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void PlaceThumb();
  int32_t background_ = -1, panel_ = -1;
};

class TVex_WCGSelParty : public Tzu_Form {
public:
  struct TSeatView {
    std::string Name, Server;
    int32_t Wins = 0, Losses = 0, Rank = 0;
    uint8_t Closed = 0;
  };

  TVex_WCGSelParty();
  ~TVex_WCGSelParty() override;

  int32_t GameNo = 0;
  uint8_t IsCreator = 0;
  uint8_t Mode = 0;
  std::array<TSeatView, TCrossGameRec::kSeats> Views{};
  Tzu_Button *LeaveButton = nullptr, *StartButton = nullptr, *MapSizeButton = nullptr;

  static TVex_WCGSelParty &Ensure();
  void Open();
  void LoadSeats();
  void Start();
  void LeaveOrDismiss();
  void NextMapSize();
  static void CloseAndFree();
  // True when a press on this hover may go on while the window exists.
  bool LetsPressThrough(TObject *hover) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

  // The seat 1..16 of a row r 0..7 and column 0..1, and its row top.
  static int32_t SeatOf(int32_t r, int32_t column) { return r + 1 + 8 * column; }
  static int32_t RowTop(int32_t r) { return 55 + 40 * r; }

private:
  const TCrossGameRec *Game() const;
  int32_t OwnSeat() const;
  std::array<int32_t, 11> pictures_{};
};

extern TVex_WCGForm *Vex_WCGForm;
extern TVex_WCGSelParty *Vex_WCGSelParty;

// The own player has left the game (left, removed, or the game closed):
// the seat window goes, the own game number is cleared and the lobby shows
// again.
void LeaveCrossGame();
// The own player sits in game `number`: the lobby hides and the seat window
// opens on it.
void EnterCrossGame(int32_t number);
// The lobby's lists follow the table again while it is shown.
void RefreshCrossLobby();
// The NPC click on the two cross-server maps (true when taken).
bool CrossServerNpcClick(int32_t npcId);
// The window manager's press filter while the seat window is open.
void BindCrossGameHooks(GuiGameHooks &h);

} // namespace zu
