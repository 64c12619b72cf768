// The ferry passenger's view and the chat channel controls of the sea
// windows. The passenger view looks like the ship control panel but commands
// nothing: only its chat line, its channel controls and the place popup
// work. The channel buttons and the channel popup mirror the control bar's
// channel button, so a channel chosen in a sea window is the bar's channel
// too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/widgets/tzu_form.h"
#include "hud/chat/zu_chatchannels.h"

namespace zu {

class Tzu_AddButton;
class Tzu_Button;
class Tzu_Editor;
class TRav_WorkerPop;

// The channel button of the ship control panel (and the cabin stock bar):
// a click steps to the next channel, wrapping after 6 (after 7 for a game
// master), and the control bar's button follows.
class TRav_DlgButton : public Tzu_DlgButton {
public:
  explicit TRav_DlgButton(Tzu_GrBasic *owner);
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  // The next channel after `channel` as the sea windows' buttons cycle.
  static int32_t NextChannel(int32_t channel);
};

// Its twin on the passenger view.
class TRav_TempDlgButton : public Tzu_DlgButton {
public:
  explicit TRav_TempDlgButton(Tzu_GrBasic *owner);
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The channel pick popup of a sea window: kind 1 cabin stock bar, 2 ship
// control panel, 3 passenger view.
class TRav_ChannelPop : public Tzu_ChannelPop {
public:
  explicit TRav_ChannelPop(uint8_t kind);
  uint8_t Kind = 0;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  // Hands a picked row to the owner window of the popup's kind.
  void Choose(int32_t row);
};

class TRav_BoatMenuTemp : public Tzu_Form {
public:
  TRav_BoatMenuTemp();
  ~TRav_BoatMenuTemp() override;

  std::array<Tzu_AddButton *, 8> CommandButtons{};
  Tzu_Editor *ChatEditor = nullptr;
  TRav_TempDlgButton *ChannelButton = nullptr;
  Tzu_Button *PopupButton = nullptr;
  TRav_ChannelPop *ChannelPop = nullptr; // owned, registered by the view
  TRav_WorkerPop *WorkerPop = nullptr;   // owned, registered by the view
  std::string PlaceCaption;
  uint8_t Hovered = 0;
  uint32_t HoverStart = 0;

  void TakeFocus();
  // Unregisters and frees the view in its global.
  static void CloseAndFree();
  void OpenChannelPop();
  void SelectChannel(int32_t channel);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t background_ = -1, cover_ = -1, groups_ = -1, place_ = -1, labels_ = -1;
};

extern std::unique_ptr<TRav_BoatMenuTemp> Rav_BoatMenuTemp;

// Creates (when absent) and registers the passenger view, hides the control
// bar and focuses the view's chat; the cart manager calls it on boarding a
// ferry.
TRav_BoatMenuTemp &OpenPassengerView();

// The shared chat plumbing of the sea windows: their lines go through the
// control bar's chat line and its history.
namespace seachat {
// A sea window's chat line at (left, top), 336 wide, holding 84 bytes of
// white text; Enter sends it through the bar and Page Up and Down step the
// bar's history into it.
Tzu_Editor *MakeChatLine(Tzu_GrBasic *owner, int32_t left, int32_t top);
// Copies the text into the control bar's line and sends it there; the
// window's editor is emptied when the bar emptied its own.
void SendThroughControlBar(Tzu_Editor &editor);
// Steps the bar's history back (-1) or forward (1) into the editor.
void StepHistory(Tzu_Editor &editor, int32_t step);
// The window's button and the bar's button take the channel.
void SetBothChannels(Tzu_DlgButton &button, int32_t channel);
// A channel picked in the window: both buttons take it, the window's chat
// line takes the focus, and the whisper channel asks for its target.
void SelectChannel(Tzu_DlgButton &button, Tzu_Editor &editor, int32_t channel);
} // namespace seachat

} // namespace zu
