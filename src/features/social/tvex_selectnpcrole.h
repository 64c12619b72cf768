// The role choice of a team contest match: each contestant picks one of 36
// characters to play within 45 seconds; the window reports the choice and
// the end of the choice to the server. Also the dispatcher of the contest
// answers of message 169 that fill the contest windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

struct TContestRole {
  const char *Name;
  const char *Art;
};
// Roles 1..36 at index r - 1; 34..36 are healers.
extern const std::array<TContestRole, 36> ContestRoleTable;
extern const std::array<int32_t, 36> ContestRoleFigures;

// The contestants of the match: (player id, role number 0 none).
struct TContestSlot {
  int32_t PlayerId = 0;
  int32_t Role = 0;
};
extern std::array<TContestSlot, 10> TeamContestSlots;

class Tvex_SelectNpcRole : public Tzu_Form {
public:
  static constexpr uint32_t kChoiceSeconds = 45;

  Tvex_SelectNpcRole();
  ~Tvex_SelectNpcRole() override;

  Tzu_Button *FirstButton = nullptr;
  Tzu_Button *SecondButton = nullptr;
  uint32_t StartTime = 0, FigureStepTime = 0;
  int32_t FigureFrame = 0;
  uint8_t ChosenRole = 0;
  uint8_t Page = 1;
  uint8_t IndividualMatch = 0;
  int32_t UpArrow = -1, DownArrow = -1;
  std::vector<std::string> TakenRoles;

  void ShowMode(uint8_t mode);
  void FirstButtonClick();
  void CloseWindow();
  // The taken roles of the other contestants on the map.
  void RebuildTaken();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void DrawChoice();
  void DrawRoles();
  bool closed_ = false;
};

extern Tvex_SelectNpcRole *Vex_SelectNpcRole;

// Message 169's contest sub-codes that fill the tournament, role-choice and
// story windows; false for a sub-code that is not theirs.
bool HandleContestWindowMessage(uint8_t sub, const std::string &data);

} // namespace zu
