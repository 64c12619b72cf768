// The command panel of the player-founded schools: the school commands on
// three pages (head, duties, members), the client-side right checks, and
// founding with its thirteen conditions. Each command becomes a request 161
// with a sub-code, a prompt or a question; the server answers with message
// 191.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

class TRav_MyFactionForm : public Tzu_Form {
public:
  static constexpr std::size_t kMergeRecordSize = 104;
  static const std::array<const char *, 13> HeadCommands;
  static const std::array<const char *, 4> DutyCommands;
  static const std::array<const char *, 11> MemberCommands;

  TRav_MyFactionForm();
  ~TRav_MyFactionForm() override;

  uint8_t Page = 1; // 1 head, 2 duties, 3 members
  uint8_t MergeCheckPending = 0;
  // A copy of the school status (member count at 65, merge votes at 96,
  // merge state at 100), taken while a merge check is pending.
  std::string StatusBlock = std::string(kMergeRecordSize, '\0');
  int32_t Background = -1, ButtonPicture = -1, TabPicture = -1;
  Tzu_CloseButton *CloseButton = nullptr;

  // The page the command menu remembers; focused and modal.
  void ShowWindow();
  // Remembers the page, releases the modal lock, unregisters and frees.
  void CloseWindow();
  // The command code under a screen point (0 none); `corner` gets the
  // button's top-left relative to the window.
  int32_t CommandAt(int32_t x, int32_t y, TPoint *corner = nullptr) const;
  // The first founding condition (1..13) the own character fails, 0 when all
  // pass; `refusal` gets its line.
  static int32_t FoundingRefusal(std::string *refusal);
  void RunCommand(int32_t code);

  // Message 191 sub-code 7 while a merge check is pending: true when the
  // check took the payload (the members window is then not opened).
  bool MergeCheck(const std::string &payload);

  void DonateEntered(bool ok, int32_t amount);
  void ElectNameEntered(bool ok, const std::string &name);
  void JoinAnswered(bool ok, int32_t tag);
  void MergeVoteAnswered(bool ok, int32_t tag);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t TabAt(int32_t x, int32_t y) const;
  void DrawButton(int32_t i, bool hovered) const;
  void Found();
  bool closed_ = false;
};

// Open while the global is set.
extern TRav_MyFactionForm *Rav_MyFactionForm;
// The page the window opens on next (1 head, 2 duties, 3 members), kept
// for the command menu across openings.
extern uint8_t OwnSchoolPage;
// Set while the own school votes on a merge; the merge vote asks only then.
// The announcement of the vote sets it.
extern uint8_t OwnMergeVoteFlag;

// The command menu's way in: creates, registers and shows the window unless
// it is open.
void OpenMyFactionForm();

} // namespace zu
