// The clan battle: ten match slots; the match selection with its drop-down
// list of the matches, and the battle screen with three sides of eight
// members, the battlefield, the time left and the start and leave buttons.
// The server drives them through message 50; they send requests 49.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

struct FamousMatchEntry {
  int32_t OpenerId = 0;
  std::string OpenerName; // empty when the opener was not on the map
  uint8_t MemberCount = 0;
  uint8_t Status = 0; // 1 fighting
};

class Tvex_SelFamousFight_Num : public Tzu_Form {
public:
  static constexpr int32_t kMatches = 10;

  Tvex_SelFamousFight_Num();
  ~Tvex_SelFamousFight_Num() override;

  // Entries of 9 bytes: match 1..10, opener id, three member counts, status.
  // A malformed entry stops the reading; the entries read so far stay.
  void LoadMatches(const std::string &payload);
  void OpenMatchList();
  void CloseAndFree();
  const FamousMatchEntry &Entry(int32_t n) const { return Matches[static_cast<std::size_t>(n - 1)]; }

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *DropButton = nullptr;
  std::array<FamousMatchEntry, kMatches> Matches{};
  int32_t CurrentMatch = 1;

private:
  int32_t RowAt(int32_t x, int32_t y, int32_t right) const;
  bool closed_ = false;
};

class Tvex_RankPop : public Tzu_PopForm {
public:
  Tvex_RankPop();
  ~Tvex_RankPop() override;
  // The match row 1..10 under (x, y), 0 for none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  bool TakesTextInputPresses() const override { return true; }
};

struct FamousSideMember {
  int32_t Id = 0; // 0 empty
  std::string Name;
};

class Tvex_FamousFight : public Tzu_Form {
public:
  static constexpr int32_t kSides = 3, kSlots = 8;

  Tvex_FamousFight();
  ~Tvex_FamousFight() override;

  void ChooseSide(int32_t side);
  void ShowModal();
  void LeaveAndClose();
  static std::string FormatTimeLeft(int32_t seconds);
  // A member into the first empty slot of side 1..3 (the name when the
  // person is on the map); false for a side outside 1..3 or a full side.
  bool AddMember(int32_t id, int32_t side);
  // The member's name, or empty when the id sits in no slot; the slot
  // empties.
  std::string RemoveMember(int32_t id);
  void Join();
  void Start();
  void PickField(int32_t field);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState, int32_t, int32_t) override {}

  uint8_t ChosenSide = 0;
  uint32_t BlinkTime = 0;
  Tzu_Button *SideMarker = nullptr, *LeaveButton = nullptr, *StartButton = nullptr;
  std::array<Tzu_Button *, 2> FieldButtons{};
  Tzu_CloseButton *CloseButton = nullptr;
  uint8_t MatchNumber = 0;
  uint8_t Battlefield = 1; // 1 "三叉林" (1750), 2 "冰 原" (1751)
  int32_t OpenerId = 0;
  int32_t SecondsLeft = 0;
  uint32_t LastTick = 0;
  Tzu_Button *JoinButton = nullptr;
  std::array<Tzu_CloseButton *, kSides> SideButtons{};
  std::array<std::array<FamousSideMember, kSlots>, kSides> Sides{};

private:
  bool IsOpener() const;
  bool closed_ = false;
};

extern Tvex_SelFamousFight_Num *Vex_SelFamousFight_Num;
extern Tvex_RankPop *Vex_RankPop;
extern Tvex_FamousFight *Vex_FamousFight;

// The mouse moved with `hover` under it: while a side is chosen and a
// button is hovered, the chosen side's button under the mouse shows the
// plain cursor and the other side buttons the pointing one.
void FamousFightMouseMove(TObject *hover);

// The replies of message 50 for the clan battle, decoded by the handler.
void OpenFamousMatchList(const std::string &entries);                                                             // 31
void FamousMatchOpened(uint8_t result, uint8_t match, uint16_t seconds);                                          // 32
void FamousMatchJoined(uint8_t match, uint16_t seconds, const std::vector<std::pair<int32_t, uint8_t>> &members); // 33
void FamousMemberJoined(uint8_t result, int32_t id, uint8_t side);                                                // 34
void FamousMemberLeft(int32_t id);                                                                                // 35
void FamousFieldChanged(uint16_t field);                                                                          // 36
void FamousMatchClosed();                                                                                         // 37

} // namespace zu
