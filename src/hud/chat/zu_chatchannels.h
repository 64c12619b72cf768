// The chat channels around the control bar's chat line: the channel button,
// the channel pick popup, the window of the 13 channel switches, the
// whisper-target window with the popup of the last ten whisper partners,
// and the mail bird.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

// Channel numbers of the channel button.
enum TChatChannel : int32_t {
  chWorld = 0,
  chWhisper = 1,
  chNearby = 2,
  chSchool = 3,
  chOrg = 4,
  chTeam = 5,
  chFriends = 6,
  chService = 7,
  chBroadcast = 8,
  // In the cross-server mode: 0 world, 1 table, 2 team, 3 whisper.
  chCrossTable = 1,
  chCrossTeam = 2,
  chCrossWhisper = 3,
};

// The caption of a channel in the normal (and masked) mode, 0..8.
std::string NormalChannelCaption(int32_t channel);
// The caption of a channel in the cross-server mode, 0..3.
std::string CrossChannelCaption(int32_t channel);
// True on the hero-battle maps, where the cross-server mode keeps the
// normal channels.
bool IsHeroBattleMap(int32_t scene);

// The button beside the chat line: it holds the line's channel and cycles
// through the channels when clicked.
class Tzu_DlgButton : public Tzu_Button {
public:
  explicit Tzu_DlgButton(Tzu_GrBasic *owner);

  std::vector<std::string> Captions;
  int32_t Channel = 0;
  // The editor focused after a click (the owner's chat line).
  Tzu_Editor *ChatEditor = nullptr;

  // The next channel: after channel 6 (channel 2 in the cross-server mode)
  // back to 0.
  void Click();
  // Sets the channel and its caption.
  void SetChannel(int32_t channel);
  void Paint() override;
  // It shows its caption without a picture, so it is hovered anywhere in
  // its rectangle (a picture button only on its picture's opaque pixels).
  void Render(Tzu_MenuHandler &handler) override;
};

// The popup of channel names opened by the arrow beside the channel button.
class Tzu_ChannelPop : public Tzu_PopForm {
public:
  Tzu_ChannelPop();

  // The rows the popup offers now (the normal or the cross-server layout).
  bool NormalLayout() const;
  int32_t RowCount() const;
  // The row under a screen point, -1 when none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Click();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The window of the 13 channel switches; only OK stores and sends them.
class Tzu_ChannelForm : public Tzu_Form {
public:
  Tzu_ChannelForm();
  ~Tzu_ChannelForm() override;

  std::array<uint8_t, 14> Switches{}; // codes 1..13
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;

  // The switch code of entry 1..12 (code 9 has no entry).
  static int32_t CodeOfEntry(int32_t entry);
  // The entry under a screen point, 0 when none.
  int32_t EntryAt(int32_t x, int32_t y) const;
  void Open();
  void Confirm();
  void Toggle(int32_t entry);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The popup of the last ten whisper partners, oldest first.
class Tzu_TalkerPop : public Tzu_PopForm {
public:
  Tzu_TalkerPop();

  int32_t Count = 0;
  std::array<std::string, 10> Names;
  std::array<int32_t, 10> RoleIds{};

  void AddRecentTalker(int32_t roleId, const std::string &name);
  int32_t RowAt(int32_t x, int32_t y) const;
  // A name as the popup shows it: whole below 12 bytes, else cut to 11
  // bytes (10 when the 11th starts a double-byte character).
  static std::string ShownName(const std::string &name);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The whisper-target window: a name typed or picked from the partners.
class Tzu_SelectTalkerForm : public Tzu_Form {
public:
  Tzu_SelectTalkerForm();
  ~Tzu_SelectTalkerForm() override;

  Tzu_Button *ListButton = nullptr;
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;
  Tzu_Editor *NameEditor = nullptr;

  void ClearAndFocus();
  void Confirm();
  void OpenPartnerList();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// The mail bird on the control bar.
class Tzu_BirdButton : public Tzu_GrBasic {
public:
  explicit Tzu_BirdButton(Tzu_GrBasic *owner);

  int32_t Frame = 0;
  uint32_t MailWaitTime = 0;
  uint8_t MailWaiting = 0;
  uint32_t LastFrameTime = 0;
  uint8_t AnimMode = 0;       // 0 none, 1 arriving, 2 second picture
  uint8_t Busy = 0;           // 1 mailbox list, 2 reading, 3 writing
  uint8_t ReadFlag = 1;       // 0 while a personal mail is unread
  int32_t PictureArrive = -1; // "yu029"
  int32_t PictureSecond = -1; // "yu030"
  int32_t PictureLetter = -1; // "yu058"

  void SetMailWaiting(bool flag);
  // The screen corner of the bird's frames now.
  TPoint ScreenCorner() const;
  // The area that takes clicks (only once the bird has landed).
  TRect ClickArea() const;
  // The arriving bird has reached its last frame and stands on the bar.
  bool Landed() const;
  void Click();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// Created with the HUD at world entry and freed when the world stage ends.
extern std::unique_ptr<Tzu_ChannelPop> zu_ChannelPop;
extern std::unique_ptr<Tzu_SelectTalkerForm> zu_SelectTalkerForm;
extern std::unique_ptr<Tzu_TalkerPop> zu_TalkerPop;
// Created on first use and kept.
extern std::unique_ptr<Tzu_ChannelForm> zu_ChannelForm;

// The two chat bans of the running client, set and lifted by the server.
// The chat ban stops every line but customer-service ones; the public-chat
// ban stops the public channels; either stops the mail bird.
extern bool ChatBan;
extern bool PublicChatBan;

} // namespace zu
