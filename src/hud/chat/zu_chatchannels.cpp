/*
 * Lets the player choose where chat goes, which channels are switched on and who gets a whisper,
 * and animates the bird that announces mail. The channel list passes a picked row to the control
 * bar or the hero-battle window, which keep the choice themselves. The switch window edits its own
 * copy of the settings, and only its confirmation writes them back and sends them. The
 * recent-talker list fills the name editor of the whisper form, whose confirmation hands the name
 * to whichever window currently holds the chat. Hit tests and drawing work from the same screen
 * positions, so a layout change has to be made in both.
 */
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/menu_actions.h"
#include "hud/hud_windows.h"

#include <algorithm>

#include "base/clock.h"
#include "data/settings/zu_gameset.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/hud_world.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"

namespace zu {

std::unique_ptr<Tzu_ChannelPop> zu_ChannelPop;
std::unique_ptr<Tzu_SelectTalkerForm> zu_SelectTalkerForm;
std::unique_ptr<Tzu_TalkerPop> zu_TalkerPop;
std::unique_ptr<Tzu_ChannelForm> zu_ChannelForm;
// Either of these two flags is enough to stop a click on the bird, which then only shows a system
// note.
bool ChatBan = false;
bool PublicChatBan = false;

namespace {

const char *const kNormalCaptions[8] = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                        "组织交谈", "队伍交谈", "好友交谈", "客服中心"};
// The index is the cross-server channel number. The dialog button's caption list takes only the
// first three, while CrossChannelCaption accepts all four.
const char *const kCrossCaptions[4] = {"千里传音", "桌频交谈", "队伍交谈", "点人密频"};

// The switch window's captions by code 1..13 (9 has no entry).
const char *const kChannelSwitchNames[14] = {"",         "千里传音", nullptr,    "传音入密", "门派交谈",
                                             "组织交谈", "队伍交谈", "轻声细语", "拍卖资讯", "",
                                             "字花频道", "情话绵绵", "好友交谈", "祈愿天灯"};

Tzu_ModalButton *MakeModalButton(Tzu_Form *owner, int32_t x, int32_t y, const std::string &picture) {
  auto *b = new Tzu_ModalButton(owner);
  b->SetBounds(x, y, 48, 20);
  b->Picture = GuiCanvas().PictureIndex(picture);
  return b;
}

} // namespace

// The broadcast channel is tested before the table because its name is a separate constant. A
// number outside 0..7 gives an empty caption instead of reading past the table.
std::string NormalChannelCaption(int32_t channel) {
  if (channel == chBroadcast)
    return kBroadcastChannelName;
  return channel >= 0 && channel < 8 ? kNormalCaptions[channel] : std::string();
}

std::string CrossChannelCaption(int32_t channel) {
  return channel >= 0 && channel < 4 ? kCrossCaptions[channel] : std::string();
}

// Both ends count: 17334, 17335 and 17336 are hero-battle scenes.
bool IsHeroBattleMap(int32_t scene) { return scene >= 17334 && scene <= 17336; }

// ---- Tzu_DlgButton ----

Tzu_DlgButton::Tzu_DlgButton(Tzu_GrBasic *owner) : Tzu_Button(owner) {
  SetBounds(182, -20, 76, 20);
  SetFontColor(0xFFE0);
  CaptionColor = 0xFFE0;
  if (CrossServerMode()) {
    for (int32_t i = 0; i < 3; ++i)
      Captions.push_back(kCrossCaptions[i]);
  } else {
    for (const char *c : kNormalCaptions)
      Captions.push_back(c);
    if (OwnGameMasterFlag())
      Captions.push_back(kBroadcastChannelName);
  }
  SetCaption(Captions.front());
}

void Tzu_DlgButton::SetChannel(int32_t channel) {
  Channel = channel;
  SetCaption(CrossServerMode() ? CrossChannelCaption(channel) : NormalChannelCaption(channel));
}

// Steps to the next channel and wraps to 0 after the last one of the current mode. The test is >=
// so that a channel beyond the last, which SetChannel accepts, also returns to 0 instead of
// climbing further. Focus then goes back to the editor so that typing can continue.
void Tzu_DlgButton::Click() {
  int32_t next = Channel + 1;
  const int32_t last = CrossServerMode() ? chCrossTeam : chFriends;
  if (Channel >= last)
    next = 0;
  SetChannel(next);
  // Each chat line's channel button holds its own editor (the control bar's
  // or the hero-battle screen's).
  if (ChatEditor && zu_MenuHandler)
    zu_MenuHandler->SetFocus(ChatEditor);
}

void Tzu_DlgButton::Paint() {
  ReleaseAfterPress();
  const TPoint o = Origin();
  // The picture is a horizontal strip with one frame per State. With a width of 76, State 2 takes
  // the columns from 152 to 228. A Picture of -1 leaves only the caption.
  if (Picture != -1)
    GuiCanvas().DrawPictureRect(Picture, true, {State * Width, 0, State * Width + Width, Height}, o.X + Left,
                                o.Y + Top);
  GuiCanvas().DrawText(kFontSmall, o.X + CaptionX, o.Y + CaptionY, 0, 0xFFE0, 0, Width, GlyphHeight, Caption, true);
}

void Tzu_DlgButton::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const TPoint o = Origin();
  const int32_t x = handler.MouseX - (o.X + Left), y = handler.MouseY - (o.Y + Top);
  if (x >= 0 && x < Width && y >= 0 && y < Height)
    handler.Hover = this;
}

// ---- Tzu_ChannelPop ----

Tzu_ChannelPop::Tzu_ChannelPop() {
  SetBounds(160, 412, 90, 170);
  Picture = GuiCanvas().PictureIndex("add016");
  UseFrameStyle3();
  SetBorderWidth(8);
}

// The full channel list also applies in cross-server mode while the player stands on a hero-battle
// map. Row count, hit test and painting all ask here, so they agree on the layout.
bool Tzu_ChannelPop::NormalLayout() const { return !CrossServerMode() || IsHeroBattleMap(OwnSceneNumber()); }

int32_t Tzu_ChannelPop::RowCount() const { return NormalLayout() ? 8 : 3; }

// Returns the row under a screen point, or -1. With Top at 412 the normal layout starts at 426, so
// row 2 begins at 426 + 36 = 462. The short layout starts 100 pixels lower, which keeps its three
// rows near the foot of the window.
int32_t Tzu_ChannelPop::RowAt(int32_t x, int32_t y) const {
  const int32_t first = Top + (NormalLayout() ? 14 : 114);
  for (int32_t r = 0; r < RowCount(); ++r) {
    if (PtInRectXY({Left + 12, first + 18 * r, Left + 76, first + 18 * r + 18}, x, y))
      return r;
  }
  return -1;
}

// Takes the position from the menu handler, not from the press event, so LeftDown can drop its
// arguments. The row number is passed on as the channel number, which is why the caption tables
// must keep the order of the rows.
void Tzu_ChannelPop::Click() {
  if (!zu_MenuHandler)
    return;
  const int32_t row = RowAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY);
  if (row < 0)
    return;
  // The hero-battle screen's chat takes the pick while it stands in for
  // the hidden control bar.
  if (HudWindowShown("hero battle") && !(zu_ControlForm && zu_ControlForm->Visible)) {
    SelectInHudWindow("hero battle", row);
    return;
  }
  if (zu_ControlForm)
    zu_ControlForm->SelectChannel(row);
}

void Tzu_ChannelPop::LeftDown(TShiftState, int32_t, int32_t) { Click(); }

void Tzu_ChannelPop::Paint() {
  TGuiCanvas &c = GuiCanvas();
  const bool normal = NormalLayout();
  const int32_t picHeight = Height;
  // The background is joined from the top and the bottom of one picture. At a height of 170 the
  // normal layout draws the upper 130 pixel rows, then the picture's last 60 from Top + 130. The
  // short layout leaves the first 100 pixels of the window undrawn, and its second piece overlaps
  // the first.
  if (normal) {
    c.DrawPictureRect(Picture, true, {0, 0, Width, Height - 40}, Left, Top);
    c.DrawPictureRect(Picture, true, {0, picHeight - 60, Width, picHeight}, Left, Top + Height - 40);
  } else {
    c.DrawPictureRect(Picture, true, {0, 0, Width, Height - 100}, Left, Top + 100);
    c.DrawPictureRect(Picture, true, {0, picHeight - 80, Width, picHeight}, Left, Top + Height - 55);
  }
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  const int32_t first = Top + (normal ? 14 : 114);
  for (int32_t r = 0; r < RowCount(); ++r) {
    const int32_t y = first + 18 * r;
    const bool hot = PtInRectXY({Left + 12, y, Left + 76, y + 16}, mx, my);
    const std::string caption = normal ? NormalChannelCaption(r) : CrossChannelCaption(r);
    c.DrawText(kFontSmall, Left + 12, y, 0, hot ? 0x07E0 : 0x0841, hot ? 0xF800 : 0, 64, 15, caption, !hot);
  }
}

void Tzu_ChannelPop::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- Tzu_ChannelForm ----

Tzu_ChannelForm::Tzu_ChannelForm() {
  SetBounds(290, 200, 238, 210);
  Picture = GuiCanvas().PictureIndex("add005");
  UseFrameStyle3();
  SetBorderWidth(8);
  OKButton = MakeModalButton(this, 50, 165, "yes001");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeModalButton(this, 135, 165, "yes002");
  CancelButton->OnClick = [this] {
    if (zu_MenuHandler)
      zu_MenuHandler->SetModal(false, this);
  };
}

Tzu_ChannelForm::~Tzu_ChannelForm() = default;

// Turns a position in the window into a switch code, stepping over code 9, which has no entry:
// entry 8 stays 8, entry 9 becomes 10 and entry 12 becomes 13. The result 0 means no entry.
int32_t Tzu_ChannelForm::CodeOfEntry(int32_t entry) {
  if (entry < 1 || entry > 12)
    return 0;
  return entry <= 8 ? entry : entry + 1;
}

// Odd entries stand in the left column and even ones in the right, two to a row. Entry 5 is on row
// (5 - 1) / 2 = 2, so it starts at Left + 20, Top + 65. A miss returns 0, which Toggle ignores
// through CodeOfEntry.
int32_t Tzu_ChannelForm::EntryAt(int32_t x, int32_t y) const {
  for (int32_t i = 1; i <= 12; ++i) {
    const int32_t ex = Left + (i % 2 == 1 ? 20 : 130);
    const int32_t ey = Top + 25 + 20 * ((i - 1) / 2);
    if (PtInRectXY({ex, ey, ex + 96, ey + 16}, x, y))
      return i;
  }
  return 0;
}

// Loads a fresh working copy of the switches, so changes left unconfirmed the last time are
// overwritten. This must happen before the window is shown, since painting and toggling read only
// the copy.
void Tzu_ChannelForm::Open() {
  if (zu_GameSet)
    for (int32_t code = 1; code <= 13; ++code)
      Switches[static_cast<std::size_t>(code)] = zu_GameSet->serverSwitches[static_cast<std::size_t>(code)];
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFocus(OKButton);
    zu_MenuHandler->SetModal(true, this);
  }
}

void Tzu_ChannelForm::Toggle(int32_t entry) {
  const int32_t code = CodeOfEntry(entry);
  if (code != 0)
    Switches[static_cast<std::size_t>(code)] = Switches[static_cast<std::size_t>(code)] ? 0 : 1;
}

// Stores the working copy in the settings and sends it as 13 pairs of code and state, 26 bytes in
// all. Code 3 switched on becomes the bytes 3 and 1. Code 9 is sent too, with the value loaded by
// Open, although no entry can change it.
void Tzu_ChannelForm::Confirm() {
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(false, this);
  std::string data;
  for (int32_t code = 1; code <= 13; ++code) {
    const uint8_t on = Switches[static_cast<std::size_t>(code)] ? 1 : 0;
    if (zu_GameSet)
      zu_GameSet->serverSwitches[static_cast<std::size_t>(code)] = on;
    data += static_cast<char>(code);
    data += static_cast<char>(on);
  }
  if (zu_MsgSender)
    zu_MsgSender->SendChannelSettings(data);
}

void Tzu_ChannelForm::LeftDown(TShiftState, int32_t x, int32_t y) { Toggle(EntryAt(x, y)); }

void Tzu_ChannelForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  // With no entry under the mouse this is 0, which matches nothing because entries count from 1.
  const int32_t hot = EntryAt(mx, my);
  for (int32_t i = 1; i <= 12; ++i) {
    const int32_t code = CodeOfEntry(i);
    const bool on = Switches[static_cast<std::size_t>(code)] != 0;
    // The name table holds a null pointer at code 2, and a std::string must not be built from one,
    // so that name comes from the broadcast constant.
    const std::string name = code == 2 ? std::string(kBroadcastChannelName) : std::string(kChannelSwitchNames[code]);
    const std::string caption = name + (on ? " 开" : " 关");
    const uint16_t colour = i == hot ? 0x001F : on ? 0x0841 : 0xF800;
    c.DrawText(kFontSmall, Left + (i % 2 == 1 ? 20 : 130), Top + 25 + 20 * ((i - 1) / 2), 0, colour, 0, 110, 18,
               caption, true);
  }
}

void Tzu_ChannelForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- Tzu_TalkerPop ----

Tzu_TalkerPop::Tzu_TalkerPop() {
  SetBounds(341, 222, 106, 200);
  Picture = GuiCanvas().PictureIndex("ivt006");
}

// Remembers up to ten talkers, oldest first. A role already listed keeps its place and its stored
// name. When the list is full, everything moves up one, the oldest drops out and the new one takes
// the last slot. Names and RoleIds are parallel and must be shifted together.
void Tzu_TalkerPop::AddRecentTalker(int32_t roleId, const std::string &name) {
  for (int32_t i = 0; i < Count; ++i)
    if (RoleIds[static_cast<std::size_t>(i)] == roleId)
      return;
  if (Count < 10) {
    Names[static_cast<std::size_t>(Count)] = name;
    RoleIds[static_cast<std::size_t>(Count)] = roleId;
    ++Count;
    return;
  }
  std::move(Names.begin() + 1, Names.end(), Names.begin());
  std::move(RoleIds.begin() + 1, RoleIds.end(), RoleIds.begin());
  Names.back() = name;
  RoleIds.back() = roleId;
}

std::string Tzu_TalkerPop::ShownName(const std::string &name) {
  if (name.size() < 12)
    return name;
  // Cut to 11 bytes, or to 10 when the 11th byte starts a double-byte
  // character.
  std::size_t i = 0;
  // A byte above 0x7F counts as a pair with the one after it. For six double-byte characters (12
  // bytes) i runs 0, 2, up to 10 and stops there because 12 exceeds 11, so five whole characters
  // remain.
  while (i < 11) {
    const std::size_t len = static_cast<uint8_t>(name[i]) > 0x7F ? 2 : 1;
    if (i + len > 11)
      break;
    i += len;
  }
  return name.substr(0, i);
}

// Only the filled rows are tested, so a returned row is a valid index into Names.
int32_t Tzu_TalkerPop::RowAt(int32_t x, int32_t y) const {
  for (int32_t r = 0; r < Count; ++r)
    if (PtInRectXY({Left + 8, Top + 12 + 18 * r, Left + 96, Top + 12 + 18 * r + 16}, x, y))
      return r;
  return -1;
}

void Tzu_TalkerPop::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  const int32_t hot = zu_MenuHandler ? RowAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY) : -1;
  for (int32_t r = 0; r < Count; ++r) {
    const bool h = r == hot;
    c.DrawText(kFontSmall, Left + 8, Top + 12 + 18 * r, 0, h ? 0x07E0 : 0x0841, h ? 0xF800 : 0, 88, 15,
               ShownName(Names[static_cast<std::size_t>(r)]), !h);
  }
}

void Tzu_TalkerPop::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void Tzu_TalkerPop::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0 || !zu_SelectTalkerForm)
    return;
  // The editor gets the stored name, not the shortened one from ShownName, because the whisper
  // target is looked up by this text.
  zu_SelectTalkerForm->NameEditor->Clear();
  zu_SelectTalkerForm->NameEditor->SetText(Names[static_cast<std::size_t>(row)]);
}

// ---- Tzu_SelectTalkerForm ----

Tzu_SelectTalkerForm::Tzu_SelectTalkerForm() {
  SetBounds(300, 150, 205, 142);
  Picture = GuiCanvas().PictureIndex("ivt002");
  NameEditor = new Tzu_Editor(this);
  NameEditor->SetBounds(43, 50, 100, 20);
  NameEditor->SetMaxLength(16);
  // Enter goes through the OK button's own press handling instead of calling Confirm directly.
  // OKButton is read when the key arrives, so it may be created after this line.
  NameEditor->OnEnter = [this](uint16_t &, TShiftState) { OKButton->LeftDown(0, 0, 0); };
  OKButton = MakeModalButton(this, 46, 93, TextModePictureName("ivt003"));
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeModalButton(this, 115, 93, TextModePictureName("ivt004"));
  ListButton = new Tzu_Button(this);
  ListButton->SetBounds(148, 50, 17, 20);
  ListButton->Picture = GuiCanvas().PictureIndex("ivt005");
  ListButton->OnClick = [this] { OpenPartnerList(); };
}

Tzu_SelectTalkerForm::~Tzu_SelectTalkerForm() = default;

// Prepares the form for another use: the old name goes, and both buttons return to state 0 so that
// neither still looks pressed.
void Tzu_SelectTalkerForm::ClearAndFocus() {
  NameEditor->Clear();
  OKButton->State = 0;
  CancelButton->State = 0;
  if (zu_MenuHandler) {
    zu_MenuHandler->UnqueueHide(this);
    zu_MenuHandler->SetFocus(NameEditor);
  }
}

// The first matching window takes the name, so the order of the tests is the priority. The ship
// stock window only has to exist, the others have to be shown, and the hero-battle window counts
// only while the control bar is not visible. If nothing matches, the name goes nowhere.
void Tzu_SelectTalkerForm::Confirm() {
  const std::string name = NameEditor->Text;
  if (HudWindowExists("ship stock"))
    TalkToNameInHudWindow("ship stock", name);
  else if (HudWindowShown("ship panel"))
    TalkToNameInHudWindow("ship panel", name);
  else if (HudWindowShown("hero battle") && !(zu_ControlForm && zu_ControlForm->Visible))
    TalkToNameInHudWindow("hero battle", name);
  else if (zu_ControlForm && zu_ControlForm->Visible)
    zu_ControlForm->SetWhisperTargetByName(true, name);
}

void Tzu_SelectTalkerForm::OpenPartnerList() {
  if (zu_TalkerPop)
    zu_TalkerPop->PopupAt(0, 0);
}

void Tzu_SelectTalkerForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  GuiCanvas().DrawText(kFontSmall, Left + 40, Top + 24, 0, 0x0841, 0, Width, 15, "请输入传音对象", true);
}

void Tzu_SelectTalkerForm::Render(Tzu_MenuHandler &handler) { RenderShapedWindow(handler); }

// ---- Tzu_BirdButton ----

namespace {

constexpr uint32_t kBirdFrameMs = 120;
// The last frame of the arrival animation, where the bird stays and can be clicked.
constexpr int32_t kLandedFrame = 12;

} // namespace

Tzu_BirdButton::Tzu_BirdButton(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Width = 132;
  Height = 158;
  Enabled = true;
  PictureArrive = GuiCanvas().PictureIndex("yu029");
  PictureSecond = GuiCanvas().PictureIndex("yu030");
  PictureLetter = GuiCanvas().PictureIndex("yu058");
  Picture = PictureSecond;
}

// New mail restarts the arrival from frame 0. Clearing the flag only changes the picture and
// leaves AnimMode and Frame as they are.
void Tzu_BirdButton::SetMailWaiting(bool flag) {
  MailWaiting = flag ? 1 : 0;
  if (flag) {
    MailWaitTime = zu_NowTime;
    Picture = PictureArrive;
    AnimMode = 1;
    Frame = 0;
  } else {
    Picture = PictureSecond;
  }
}

// Painting and ClickArea both start from this corner, so the clickable spot moves with the bird
// when the chat view changes.
TPoint Tzu_BirdButton::ScreenCorner() const {
  if (zu_ControlForm && zu_ControlForm->ChatViewState == 0)
    return {668, zu_ControlForm->SecondWindowTop() - 192};
  return {668, 408};
}

// Only a 42 by 23 patch of the 132 by 158 picture reacts. With the corner at 668, 408 it spans 680
// to 722 across and 525 to 548 down.
TRect Tzu_BirdButton::ClickArea() const {
  const TPoint p = ScreenCorner();
  return {p.X + 12, p.Y + 117, p.X + 12 + 42, p.Y + 117 + 23};
}

bool Tzu_BirdButton::Landed() const { return AnimMode == 1 && Frame == kLandedFrame; }

// The order matters: a chat ban is reported first, a busy bird then ignores the click, and waiting
// mail is requested before the menu action for writing mail can run.
void Tzu_BirdButton::Click() {
  if (ChatBan || PublicChatBan) {
    SystemNote("您已经被禁言了");
    return;
  }
  if (Busy != 0)
    return;
  if (MailWaiting) {
    if (zu_MsgSender)
      zu_MsgSender->SendBirdButton();
    return;
  }
  RunMenuAction("mail from bird");
}

void Tzu_BirdButton::Paint() {
  if (AnimMode == 0)
    return;
  // Advances at most one frame per paint, however much time has passed. Busy takes precedence over
  // AnimMode and loops through frames 6 to 9, since 10 is set back to 6. Otherwise mode 1 stops at
  // frame 12 and mode 2 at frame 7.
  if (TicksBetween(LastFrameTime, zu_NowTime) > kBirdFrameMs) {
    LastFrameTime = zu_NowTime;
    if (Busy == 1) {
      ++Frame;
      if (Frame == 10)
        Frame = 6;
    } else if (AnimMode == 1) {
      Frame = std::min(Frame + 1, kLandedFrame);
    } else if (AnimMode == 2) {
      Frame = std::min(Frame + 1, 7);
    }
  }
  const TPoint p = ScreenCorner();
  // Once the bird has landed with ReadFlag still 0, the letter picture replaces the strip frame.
  if (Frame == kLandedFrame && Picture == PictureArrive && ReadFlag == 0) {
    GuiCanvas().DrawPicture(PictureLetter, true, p.X, p.Y);
    return;
  }
  GuiCanvas().DrawPictureRect(Picture, true, {132 * Frame, 0, 132 * Frame + 132, 158}, p.X, p.Y);
}

void Tzu_BirdButton::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // The bird takes the mouse only on its landed frame and only within the click area, so in flight
  // it does not cover what lies beneath.
  if (AnimMode != 0 && Frame == kLandedFrame && PtInRectXY(ClickArea(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void Tzu_BirdButton::LeftDown(TShiftState, int32_t, int32_t) { Click(); }

} // namespace zu
