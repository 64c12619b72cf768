// The amusement hall: the lobby of one kind of table game. It shows the
// kind's tables eight a page with who sits where, and the people present.
// From it a player opens a free table (the set-up dialogs collect its
// settings), joins a table with a free seat, leaves it, and as the owner of
// a full table starts the game; when the server starts it, the hall hands
// the table to the scene controller, starts the table game and closes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hud/lists/trav_listunit.h"

namespace zu {

class Tzu_Button;

struct TRav_CasinoTable {
  uint8_t State = 0; // 0 free, 1 being set up, 2 public, 3 private
  uint8_t SeatCount = 0;
  std::string OwnerName;
  std::array<int32_t, 4> Seats{}; // role ids, seat 1 the owner
  uint8_t TimeLimit = 0;
  uint8_t ChipKind = 0;
  std::string Description;
};

struct TRav_CasinoSlot {
  uint8_t State = 0, SeatCount = 0;
  std::array<std::string, 4> Names;
  std::array<int32_t, 4> Seats{};
  std::array<uint8_t, 4> Figures{};
  struct TBlink {
    uint32_t Time = 0;
    uint8_t Frame = 0;
    uint16_t Interval = 0;
  };
  std::array<TBlink, 4> Blinks{};
};

class TRav_Casino : public TRav_ScrollForm {
public:
  static constexpr int32_t kTables = 96;

  TRav_Casino();
  ~TRav_Casino() override;

  uint8_t Kind = 0; // the game kind the hall shows (1..6)
  uint8_t TableCount = 0, Page = 1;
  std::array<TRav_CasinoTable, kTables + 1> Tables{}; // 1..96
  std::array<TRav_CasinoSlot, 9> Slots{};             // 1..8
  std::vector<std::string> HallNames;
  std::vector<uint8_t> HallTables;
  // The table the hall list shows for entry `i`: its kept number, else the
  // table a seat of which holds the listed player (no message sets the kept
  // numbers, and a player seated at a table is not 未加入); 0 for none.
  uint8_t TableOfHallEntry(std::size_t i) const;
  int32_t SelectedRow = -1;
  uint8_t CurrentTable = 0;
  std::array<std::string, 3> SeatNames; // seats 2..4 of the current table
  // The set-up the dialogs collect.
  uint8_t Publicity = 1; // 1 public, 2 private
  std::string Password;
  uint8_t SetupTimeLimit = 0;
  int32_t Stake = 0;
  uint8_t ChipKind = 0;
  std::string Note;
  bool SetupRemembered = false, StartReady = false, JoinReady = false, Idle = true;
  uint16_t JoinedTable = 0;
  uint8_t BlinkPhase = 0;
  uint32_t JoinBlinkTime = 0, StartBlinkTime = 0;
  std::string Title;
  Tzu_Button *PrevButton = nullptr, *NextButton = nullptr, *JoinButton = nullptr, *LeaveButton = nullptr,
             *StartButton = nullptr;

  // Game kinds: title, seats a table, tables in the hall, mini-game number.
  static std::string KindTitle(uint8_t kind);
  static uint8_t SeatsOfKind(uint8_t kind);
  static uint8_t TablesOfKind(uint8_t kind);
  static int32_t GameOfKind(uint8_t kind);
  // The stake text of a table record: the amount, or the option's text.
  static std::string StakeText(uint8_t kind, uint8_t chipKind, int32_t stake);

  // Message 184/32: made when missing, then the page.
  static void ShowTablePage(const std::string &records);
  void Open();
  void LoadTablePage(const std::string &records);
  void RefreshPageSlots();
  void UpdateTable(const std::string &record);
  void SetOwnTable(uint8_t table);
  void SeatPlayer(uint8_t kind, uint8_t table, int32_t roleId);
  void UnseatPlayer(uint8_t kind, uint8_t table, int32_t roleId);
  void StartTableGame(uint8_t kind, uint8_t table);
  void ClearTable(uint8_t kind, uint8_t table);
  void AddHallPlayers(uint8_t kind, const std::vector<int32_t> &roleIds);
  void RemoveHallPlayer(uint8_t kind, int32_t roleId, uint8_t flag);
  void PreviousPage();
  void NextPage();
  void ClickTable(uint8_t slot);
  void SelectSlot(uint8_t slot);
  void ResendSetup();
  void JoinClick();
  void JoinWithPassword(const std::string &password);
  void LeaveClick();
  void LeaveOwnSeat();
  void StartClick();
  void UpdateBlink();
  bool OwnsCurrentTable() const;
  void CloseAndFree() override;
  // Frees the hall without a request (the game start).
  static void FreeHall();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  // Reads one table record at `at`; false when it does not fit.
  bool ReadTableRecord(const std::string &p, std::size_t &at, bool ownerOnly, uint8_t &table, TRav_CasinoTable &record);
  void SendHallRequest(uint8_t sub, const std::string &data) const;
  uint8_t SlotOfTable(uint8_t table) const;
  bool OnShownPage(uint8_t table) const;
  void FillSeat(TRav_CasinoSlot &slot, std::size_t seat, int32_t roleId);
  void ResetHallScroll();
  void DrawTableInfo(uint8_t slot, int32_t x, int32_t y);
  int32_t background_ = -1, tablePicture_ = -1, hover_ = -1, ownMarker_ = -1, infoPanel_ = -1;
  std::array<int32_t, 10> avatars_{}; // codes 1..4 and 128..132
};

// The hall while it is open.
extern TRav_Casino *Rav_Casino;
// The game kind the player chose in the set-up's first step; the hall takes
// it when it opens.
extern uint8_t PendingHallKind;

// Message 184, sub-codes 32 to 42 of the hall; false for other sub-codes.
bool HandleCasinoMessage184(uint8_t sub, const std::string &payload);

} // namespace zu
