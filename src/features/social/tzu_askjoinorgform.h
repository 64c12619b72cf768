// The organisation invitation (message 84) and the list of the own
// organisation's members online (message 92). Both are modal, held in one
// global each and freed when closed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_ModalButton;
class Tzu_CloseButton;
class Tzu_FixedLabel;

// The organisation card an invitation carries, as the server lays it out.
struct TOrgInvitationCard {
  static constexpr std::size_t kBytes = 1807;
  std::string Name;
  std::array<std::string, 15> Officers; // chart order
  int32_t Value1 = 0, Value2 = 0;
  int64_t Value3 = 0;
  std::array<std::string, 15> Rules;

  // Reads a whole card; fewer than kBytes bytes raise ERangeError.
  static TOrgInvitationCard Read(const std::string &bytes);
};

class Tzu_AskJoinOrgForm : public Tzu_Form {
public:
  // (flag 1 accept / 0 refuse, the inviter's name).
  using TAnswer = std::function<void(uint8_t, const std::string &)>;

  Tzu_AskJoinOrgForm();
  ~Tzu_AskJoinOrgForm() override;

  std::string InviterName;
  std::string CardText; // empty until an invitation is shown
  TOrgInvitationCard Card;
  uint8_t RuleNumber = 1; // 1..15
  TAnswer OnAnswer;
  Tzu_ModalButton *AcceptButton = nullptr;
  Tzu_ModalButton *RefuseButton = nullptr;
  Tzu_Button *PrevRuleButton = nullptr;
  Tzu_Button *NextRuleButton = nullptr;
  Tzu_FixedLabel *NameLabel = nullptr;

  // text = inviter name + "@#@" + the card's bytes.
  void ShowInvitation(const std::string &text, TAnswer callback);
  void AcceptClick();
  void RefuseClick();
  void PrevRuleClick();
  void NextRuleClick();
  // (144 - 8 x length) / 2 while the name is narrower than 144 pixels.
  static int32_t CentreOffset(int32_t length, int32_t width);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void Answer(uint8_t flag);
  bool answered_ = false;
};

class Tzu_OrgManOnLine : public Tzu_Form {
public:
  static constexpr int32_t kRowsPerPage = 9;

  Tzu_OrgManOnLine();
  ~Tzu_OrgManOnLine() override;

  std::vector<std::string> Names, Ranks, Titles;
  int32_t FirstRow = 0, LastRow = -1;
  int32_t PageCount = 0, Page = 0;
  Tzu_Button *PrevPageButton = nullptr;
  Tzu_Button *NextPageButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  // Records (name, rank, title) until the payload is used up; a record cut
  // short raises ERangeError and leaves the lists as they were.
  void ShowMembers(const std::string &payload);
  void PrevPageClick();
  void NextPageClick();
  void CloseClick();
  // The row of the page under a screen point, -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void SetLastRow();
  void DrawRow(int32_t row, int32_t j, uint16_t colour, uint16_t back, bool transparent);
  bool closed_ = false;
};

extern Tzu_AskJoinOrgForm *zu_AskJoinOrgForm;
extern Tzu_OrgManOnLine *zu_OrgManOnLine;

// Message 84: inviter role id, then the card. A payload shorter than the
// whole card is refused with a log line; an open invitation drops it.
void OpenOrgInvitation(const std::string &payload);
// Message 92: an open list drops it.
void OpenOrgMembersOnline(const std::string &payload);

} // namespace zu
