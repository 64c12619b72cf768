// The fish arena: the lobby of five race tables and the menu of one table.
// The server keeps the tables and sends them (message 172); the windows
// show what it sends and send the player's choices (request 159).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

// The ordinal "一".."十" of 1..10; an empty text outside.
std::string SharkOrdinal(int32_t n);
// The stake currency name: 2 "娱乐币", anything else "澜屿币".
std::string SharkCurrencyName(uint8_t kind);

// A race table as the server describes it (14 bytes).
struct TShark_Room {
  static constexpr std::size_t kSize = 14;
  uint16_t Number = 0; // 1..5; 0 an empty record
  uint8_t Racing = 0;
  int32_t HostId = 0; // 0: no table
  uint8_t Players = 0;
  uint8_t MaxPlayers = 0;
  uint8_t StakeKind = 0; // 1 money, 2 entertainment coins, 0 none
  int32_t Stake = 0;

  // From 14 bytes at `at`; fewer raise ERangeError.
  static TShark_Room Read(const std::string &bytes, std::size_t at);
};

// A seat of a race table (26 bytes).
struct TShark_Seat {
  static constexpr std::size_t kSize = 26;
  int32_t PlayerId = 0;  // 0: empty
  std::string SharkName; // at most 16 bytes
  uint16_t Wins = 0;
  uint16_t Losses = 0;
  uint8_t Ready = 0;
};

// A table and its five seats, seat 0 the host's (144 bytes).
struct TShark_RoomState {
  static constexpr std::size_t kSize = 144;
  TShark_Room Room;
  std::array<TShark_Seat, 5> Seats{};

  static TShark_RoomState Read(const std::string &bytes);
};

struct THob_MenuCell {
  std::string Text;
  int32_t X = 0, Y = 0;
  int32_t Offset = 0;
};

class THob_SmallMenu : public Tzu_Form {
public:
  THob_SmallMenu();

  uint32_t BlinkTime = 0;
  uint8_t BlinkPhase = 0;
  // start, start blinking, ready, ready blinking
  std::array<int32_t, 4> ButtonPictures{};
  uint8_t AllReady = 0, OwnNotReady = 0, IsHost = 0;
  int32_t Hovered = -1;
  int32_t KickSeat = 0;
  int32_t RowCount = 0;
  Tzu_Button *StartButton = nullptr;
  Tzu_Button *LeaveButton = nullptr;
  Tzu_Button *CloseButton = nullptr;
  uint8_t ClosedByServer = 0;
  std::array<std::array<THob_MenuCell, 3>, 5> Cells{};
  TShark_RoomState State;

  void Fill(const TShark_RoomState &state);
  void Close();
  void StartOrReady();
  void KickAnswer(bool ok);
  // The seat's shark name; empty when no seat holds the player.
  std::string SharkNameOf(int32_t playerId) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void ResetCells();
};

class THob_SharkRaceMenu : public Tzu_Form {
public:
  THob_SharkRaceMenu();
  ~THob_SharkRaceMenu() override;

  uint32_t BlinkTime = 0;
  uint8_t BlinkPhase = 0;
  int32_t JoinPicture = -1, JoinBlinkPicture = -1;
  uint8_t Joinable = 0;
  uint16_t OpenRoom = 0;
  uint8_t OpenMax = 0;
  uint8_t OpenKind = 0;
  int32_t OpenStake = 0;
  std::array<TShark_Room, 5> Rooms{}; // room n in slot n - 1
  int32_t RoomCount = 0;
  int32_t Chosen = -1;
  Tzu_Button *JoinButton = nullptr;
  Tzu_Button *LeaveButton = nullptr;
  Tzu_Button *CloseButton = nullptr;
  std::unique_ptr<THob_SmallMenu> RoomMenu;
  std::array<std::array<THob_MenuCell, 4>, 6> Table{};
  uint8_t Hovered = 0, SelectedRow = 0;
  uint8_t ClosedByServer = 0;

  // An empty text shows an empty table (the NPC's opening).
  void ShowTable(const std::string &payload);
  void UpdateRoom(const TShark_Room &room);
  void HandleMessage(uint8_t sub, const std::string &payload);
  void Close();
  void ChooseRow();
  void JoinOrOpen();
  THob_SmallMenu &RoomMenuWindow();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void ResetTable();
  void ShowRoomRow(const TShark_Room &room, bool refresh);
  void AskMaximum();
  void AskKind();
  void AskStake();
};

extern std::unique_ptr<THob_SharkRaceMenu> Hob_SharkRaceMenu;

THob_SharkRaceMenu &SharkRaceMenuWindow();
// True while the lobby or its table menu is shown.
bool FishArenaShown();
void FreeSharkRaceMenu();

} // namespace zu
