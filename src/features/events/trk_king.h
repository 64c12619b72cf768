// The champion contest: the sign-up window (20 team places: found, join,
// leave, list the own team) and the prize box (up to 600 prizes to take).
// Both are opened and filled by message 169 (sub-codes 170 to 176).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

// One champion team. Of its join password only whether it has one is
// kept: the client never needs the characters (the server checks them).
struct TChampionTeam {
  bool HasPassword = false;
  std::array<std::string, 10> Members; // member 1 (index 0) leads
  bool Used() const { return !Members[0].empty(); }
  int32_t MemberCount() const;
};

struct TChampionPrize {
  uint16_t Item = 0, Quantity = 0;
  std::string Name;
};

// The contest's tables as the server last sent them.
extern std::array<TChampionTeam, 20> ChampionTeams;
extern std::vector<TChampionPrize> ChampionPrizes;

class TRK_KingForm : public Tzu_Form {
public:
  static constexpr std::size_t kTeamBytes = 179;

  TRK_KingForm();
  ~TRK_KingForm() override;

  int32_t RowCount = 20, SelectedRow = -1, TeamCount = 0, PasswordTeam = 0;
  int32_t FirstRow = 0, VisibleEnd = 14, ScrollOffset = 0;
  int32_t HoverRow = -1;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  // Message 169: 170 the whole table, 171 one team, 172 one team emptied.
  static void OnTeams(const std::string &blocks);
  static void OnTeam(const std::string &p);
  static void OnTeamEmptied(const std::string &p);
  // One team's block; the password's characters are dropped here.
  static TChampionTeam ParseTeam(const std::string &block);
  void Refresh();
  static void CloseAndFree();

  void FoundTeam();
  void FoundWithPassword(const std::string &password);
  void JoinTeam(int32_t team);
  void JoinByLeader(const std::string &leader);
  void SendJoin(int32_t team, const std::string &password);
  void LeaveTeam();
  void ListMembers();
  // The team (1..20) that has the own name among its members, else 0.
  static int32_t OwnTeam();
  void ScrollBy(int32_t delta);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void PlaceThumb();
  int32_t background_ = -1, frame_ = -1, line_ = -1, lock_ = -1;
};

class TRK_KingBox : public Tzu_Form {
public:
  static constexpr int32_t kMaxPrizes = 600;

  TRK_KingBox();
  ~TRK_KingBox() override;

  int32_t PrizeCount = 0, SelectedRow = -1, FirstRow = 0, VisibleEnd = 0, ScrollOffset = 0;
  int32_t ChosenItem = 0;
  int32_t HoverRow = -1;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  // Message 169 sub-code 175: pairs of item number and quantity.
  static void OnPrizes(const std::string &pairs);
  void SetPrizeCount(int32_t count);
  static void CloseAndFree();
  void ChooseRow(int32_t row);
  void TakeAmount(int32_t amount);
  void ScrollBy(int32_t delta);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void PlaceThumb();
  int32_t background_ = -1;
};

extern TRK_KingForm *RK_KingForm;
extern TRK_KingBox *RK_KingBox;

} // namespace zu
