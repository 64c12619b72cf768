// Wedding invitations: the window that sends invitation cards to a typed
// name, a friend picked from the drop-down or the whole friend list; the
// server's list of who received one and who did not; and the card itself
// with the couple's booking, the wedding's date and hours and its gifts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/social/tmox_maillists.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;

inline constexpr uint16_t kInvitationCardItem = 40386;

// The card's record as the server sends it (174/10).
struct TWeddingInvitation {
  int32_t time = 0; // game quarters
  std::string booker;
  std::array<uint16_t, 3> gifts{};
};

// The friend names of the per-role settings as a small drop-down.
class TRav_InvitPop : public TRav_PopForm {
public:
  TRav_InvitPop();
  std::function<void(int32_t)> OnPick;

  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

  static std::vector<std::string> FriendNames();
};

class TRav_SendInvitation : public Tzu_Form {
public:
  // At most this many names go out in one request.
  static constexpr int32_t kMaxNames = 50;

  TRav_SendInvitation();
  ~TRav_SendInvitation() override;

  int32_t FramePicture = -1;
  Tzu_Editor *NameEditor = nullptr;
  Tzu_Button *DropDownButton = nullptr;
  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  TRav_InvitPop *DropDown = nullptr;

  void Open();
  void DropDownClick();
  void PickFriend(int32_t index);
  void EditorEnter();
  void OkClick();
  // The friend-list link: names for as many cards as the bag holds.
  void InviteFriendList();
  void CloseAndFree();
  static int32_t CountInvitationCards();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  bool closed_ = false;
};

class TRav_RcvInvit : public TMailListWindow {
public:
  TRav_RcvInvit();
  ~TRav_RcvInvit() override;

  std::vector<std::string> Names, Results;

  void Open(const std::vector<std::string> &names);
  void AddFailed(const std::vector<std::string> &names);

  void Paint() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  void DrawRows() override;
  void Closed() override;
};

class TRav_ReadInvit : public Tzu_Form {
public:
  TRav_ReadInvit();
  ~TRav_ReadInvit() override;

  int32_t NameOffset = 0;
  std::string Booker;
  std::array<std::string, 3> Gifts;
  std::string Month, Day, FirstHour, LastHour;

  // False when the wedding is over (the card closes at once).
  bool Open(const TWeddingInvitation &card);
  void SetTime(int32_t t);
  void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  bool closed_ = false;
};

extern TRav_SendInvitation *Rav_SendInvitation;
extern TRav_RcvInvit *Rav_RcvInvit;
extern TRav_ReadInvit *Rav_ReadInvit;

// The command menu's "send invitations" with a card in the bag.
void OpenSendInvitation();
// 174/4: result 1 lists the names that received a card, others add the
// names that did not.
void OnInvitationReport(uint8_t result, const std::vector<std::string> &names);
// 174/10: one card at a time.
void OpenInvitationCard(const TWeddingInvitation &card);

} // namespace zu
