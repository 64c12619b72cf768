/*
 * Puts a passenger's panel in the place of the control bar at sea, and supplies the chat line,
 * channel buttons and channel popup for the sea windows. OpenPassengerView hides the bar and
 * CloseAndFree shows it again. The hidden bar stays in use: lines typed here are copied into its
 * editor to be sent or recalled, and a channel choice is written to both channel buttons. A popup
 * hands the chosen row to one of three windows, picked by its kind. Render paints the panel, looks
 * at the mouse, renders the children and draws the hints last.
 */
#include "features/sea/trav_boatmenutemp.h"

#include "base/clock.h"
#include "base/pstring.h"
#include "features/sea/sailing_kit.h"
#include "features/sea/trav_allotwork.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_cartmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_addbutton.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/hud_world.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

using namespace sailing;

// Owns the one passenger view; null while none is open, so users test it first.
std::unique_ptr<TRav_BoatMenuTemp> Rav_BoatMenuTemp;

namespace {

// These three tables run in parallel and the constructor walks them with one index: entry 1 is the
// hint "起锚" with picture seaf62 at (177, 78), and its button gets ID 2. The places are relative to
// the panel.
const char *const kViewHints[8] = {"肉搏", "起锚", "扬帆", "援助", "分配", "用水手划", "修复", "登岸"};
const char *const kViewPictures[8] = {"seaf61", "seaf62", "seaf60", "seaf59", "seaf58", "seaf57", "seaf73", "seaf70"};
constexpr TPoint kViewPlaces[8] = {{137, 78}, {177, 78}, {217, 78}, {539, 78},
                                   {579, 78}, {619, 78}, {182, 36}, {212, 36}};

// The sea windows' channel buttons start on the control bar's channel.
void CopyBarChannel(Tzu_DlgButton &button) {
  // Without a control bar the button keeps the channel it was built with.
  if (zu_ControlForm && zu_ControlForm->ChannelButton)
    button.SetChannel(zu_ControlForm->ChannelButton->Channel);
}

} // namespace

namespace seachat {

// The handlers capture the editor's own pointer, which is valid whenever they run because the
// editor itself holds them.
Tzu_Editor *MakeChatLine(Tzu_GrBasic *owner, int32_t left, int32_t top) {
  auto *editor = new Tzu_Editor(owner);
  editor->SetBounds(left, top, 336, 20);
  editor->SetMaxLength(84);
  editor->SetFontColor(0xFFFF);
  editor->OnEnter = [editor](uint16_t &, TShiftState) { SendThroughControlBar(*editor); };
  editor->OnPageUp = [editor](uint16_t &, TShiftState) { StepHistory(*editor, -1); };
  editor->OnPageDown = [editor](uint16_t &, TShiftState) { StepHistory(*editor, 1); };
  return editor;
}

// The bar's text after sending tells whether the line was taken: if it changed, the line here is
// cleared; if it is still the same, the text stays for another try.
void SendThroughControlBar(Tzu_Editor &editor) {
  if (!zu_ControlForm || !zu_ControlForm->ChatEditor)
    return;
  Tzu_Editor &bar = *zu_ControlForm->ChatEditor;
  bar.SetText(editor.Text);
  zu_ControlForm->SendChatLine();
  if (bar.Text != editor.Text)
    editor.Clear();
}

// The recalled line passes through the bar's editor and replaces whatever is being typed here. A
// negative step goes back, anything else goes forward.
void StepHistory(Tzu_Editor &editor, int32_t step) {
  if (!zu_ControlForm || !zu_ControlForm->ChatEditor)
    return;
  if (step < 0)
    zu_ControlForm->RecallPreviousLine();
  else
    zu_ControlForm->RecallNextLine();
  editor.SetText(zu_ControlForm->ChatEditor->Text);
}

// Lines leave through the control bar, so its button has to move together with this one.
void SetBothChannels(Tzu_DlgButton &button, int32_t channel) {
  button.SetChannel(channel);
  if (zu_ControlForm && zu_ControlForm->ChannelButton)
    zu_ControlForm->ChannelButton->SetChannel(channel);
}

// The chat line takes the focus first and the whisper form is called last; in the other order the
// chat line would take back any focus that form had set.
void SelectChannel(Tzu_DlgButton &button, Tzu_Editor &editor, int32_t channel) {
  SetBothChannels(button, channel);
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(&editor);
  if (channel == chWhisper && zu_SelectTalkerForm)
    zu_SelectTalkerForm->ClearAndFocus();
}

} // namespace seachat

// ---- channel buttons ----

TRav_DlgButton::TRav_DlgButton(Tzu_GrBasic *owner) : Tzu_DlgButton(owner) {
  SetBounds(158, 137, 76, 20);
  CopyBarChannel(*this);
}

// Steps through channels 0 to 6, or 0 to 7 with the game master flag: after 6 comes 0 for a normal
// player but 7 for a game master, whose next step is 0.
int32_t TRav_DlgButton::NextChannel(int32_t channel) {
  const int32_t next = channel + 1;
  return next >= (OwnGameMasterFlag() ? 8 : 7) ? 0 : next;
}

void TRav_DlgButton::LeftDown(TShiftState, int32_t, int32_t) {
  seachat::SetBothChannels(*this, NextChannel(Channel));
  if (ChatEditor && zu_MenuHandler)
    zu_MenuHandler->SetFocus(ChatEditor);
  // The focus change shows the whole bar again: a ship of kind 1 has no
  // lower row to scroll.
  if (Rav_BuildStock && Parent == Rav_BuildStock)
    Rav_BuildStock->HideLowerArrowsForKindOne();
}

TRav_TempDlgButton::TRav_TempDlgButton(Tzu_GrBasic *owner) : Tzu_DlgButton(owner) {
  SetBounds(158, 137, 76, 20);
  CopyBarChannel(*this);
}

// Same cycle as TRav_DlgButton, without the stock window's arrow handling.
void TRav_TempDlgButton::LeftDown(TShiftState, int32_t, int32_t) {
  seachat::SetBothChannels(*this, TRav_DlgButton::NextChannel(Channel));
  if (ChatEditor && zu_MenuHandler)
    zu_MenuHandler->SetFocus(ChatEditor);
}

// ---- channel popup ----

TRav_ChannelPop::TRav_ChannelPop(uint8_t kind) : Kind(kind) {
  // Only the place depends on the kind; the size is passed back as it stands.
  if (kind == 1)
    SetBounds(152, 322, Width, Height);
  else
    SetBounds(140, 406, Width, Height);
  SetVisible(false);
}

// The row number doubles as the channel number. Rows outside the list are dropped, and so is a
// choice whose window is not open.
void TRav_ChannelPop::Choose(int32_t row) {
  if (row < 0 || row >= RowCount())
    return;
  switch (Kind) {
  case 1:
    if (Rav_BuildStock)
      Rav_BuildStock->SelectChannel(row);
    break;
  case 2:
    if (Rav_CtrlBoat)
      Rav_CtrlBoat->SelectChannel(row);
    break;
  case 3:
    if (Rav_BoatMenuTemp)
      Rav_BoatMenuTemp->SelectChannel(row);
    break;
  default:
    break;
  }
}

// The row comes from the handler's mouse position, not from the event's arguments.
void TRav_ChannelPop::LeftDown(TShiftState, int32_t, int32_t) {
  if (zu_MenuHandler)
    Choose(RowAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY));
}

// ---- passenger view ----

TRav_BoatMenuTemp &OpenPassengerView() {
  // A second call reuses the open view and only hides the bar and sets the focus again. The view
  // is registered here, while its two popups are registered by its constructor.
  if (!Rav_BoatMenuTemp) {
    Rav_BoatMenuTemp = std::make_unique<TRav_BoatMenuTemp>();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Rav_BoatMenuTemp.get());
  }
  if (zu_ControlForm)
    zu_ControlForm->SetVisible(false);
  Rav_BoatMenuTemp->TakeFocus();
  return *Rav_BoatMenuTemp;
}

TRav_BoatMenuTemp::TRav_BoatMenuTemp() {
  SetBorderWidth(0);
  SetBounds(0, 442, 800, 158);
  background_ = Canvas().PictureIndex("seaf37");
  cover_ = Canvas().PictureIndex("seaf45");
  groups_ = Canvas().PictureIndex("seaf63");
  place_ = Canvas().PictureIndex("seaf69");
  labels_ = Canvas().PictureIndex(IsSimplifiedText(false) ? "seaf65" : "seaf44");
  Picture = background_;
  for (int32_t i = 0; i < 8; ++i) {
    auto *b = new Tzu_AddButton(this);
    // The first six commands are 36 pixels square, the last two 25.
    const int32_t size = i < 6 ? 36 : 25;
    b->SetBounds(kViewPlaces[i].X, kViewPlaces[i].Y, size, size);
    b->Picture = Canvas().PictureIndex(kViewPictures[i]);
    b->ID = i + 1;
    b->SetHint(kViewHints[i]);
    CommandButtons[static_cast<std::size_t>(i)] = b;
  }
  ChatEditor = seachat::MakeChatLine(this, 232, 137);
  ChannelButton = new TRav_TempDlgButton(this);
  ChannelButton->ChatEditor = ChatEditor;
  PopupButton = new Tzu_Button(this);
  PopupButton->SetBounds(138, 136, 20, 20);
  PopupButton->Picture = Canvas().PictureIndex("btn001");
  PopupButton->OnClick = [this] { OpenChannelPop(); };
  // Kind 3 sends the popup's choices to this view's SelectChannel.
  ChannelPop = new TRav_ChannelPop(3);
  WorkerPop = new TRav_WorkerPop();
  WorkerPop->Page = 7;
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(ChannelPop);
    zu_MenuHandler->RegisterForm(WorkerPop);
  }
  Enabled = true;
  SetVisible(true);
}

// The handler must forget all three forms before they are freed. The popups were made without an
// owner, so they are deleted by hand, unlike the widgets built with this view as owner.
TRav_BoatMenuTemp::~TRav_BoatMenuTemp() {
  if (zu_MenuHandler) {
    zu_MenuHandler->UnregisterForm(ChannelPop);
    zu_MenuHandler->UnregisterForm(WorkerPop);
    zu_MenuHandler->UnregisterForm(this);
  }
  delete ChannelPop;
  delete WorkerPop;
}

// The reset destroys the view, so nothing after it may touch a member; the bar is reached through
// its global.
void TRav_BoatMenuTemp::CloseAndFree() {
  Rav_BoatMenuTemp.reset();
  if (zu_ControlForm)
    zu_ControlForm->SetVisible(true);
}

void TRav_BoatMenuTemp::TakeFocus() {
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(ChatEditor);
}

// The popup opens at the place its constructor gave it.
void TRav_BoatMenuTemp::OpenChannelPop() {
  if (ChannelPop)
    ChannelPop->PopupAt(ChannelPop->Left, ChannelPop->Top);
}

void TRav_BoatMenuTemp::SelectChannel(int32_t channel) { seachat::SelectChannel(*ChannelButton, *ChatEditor, channel); }

void TRav_BoatMenuTemp::Paint() {
  const int32_t x0 = Left, y0 = Top;
  Canvas().DrawPicture(background_, true, x0, y0);
  static constexpr TPoint kLabelPlaces[4] = {{680, 45}, {687, 68}, {695, 91}, {699, 112}};
  // The labels are stacked 16 pixels apart in one picture, 14 of them drawn: label 2 is cut from
  // rows 32 to 46.
  for (int32_t i = 0; i < 4; ++i)
    Canvas().DrawPictureRect(labels_, true, {0, 16 * i, 101, 16 * i + 14}, x0 + kLabelPlaces[i].X,
                             y0 + kLabelPlaces[i].Y);
  Canvas().DrawPictureRect(cover_, true, {0, 92, 75, 169}, x0 + 358, y0 + 33);
  Canvas().DrawPictureRect(cover_, true, {74, 132, 143, 139}, x0 + 712, y0 + 142);
  Canvas().DrawPictureRect(cover_, true, {74, 126, 143, 133}, x0 + 592, y0 + 142);
  static constexpr int32_t kGroupX[4] = {245, 267, 291, 480};
  for (int32_t i = 0; i < 4; ++i)
    Canvas().DrawPictureRect(groups_, true, {0, 18 * i, 18, 18 * i + 18}, x0 + kGroupX[i], y0 + 35);
  Canvas().DrawPicture(place_, true, x0 + 504, y0 + 35);
  static constexpr struct {
    int32_t x, y;
    const char *text;
  } kCounters[4] = {{723, 45, "100000"}, {727, 68, "1000"}, {736, 91, "5000"}, {740, 113, "0"}};
  for (const auto &c : kCounters)
    Canvas().DrawText(kFontSmall, x0 + c.x, y0 + c.y, 0, 0xFFE0, 0, 80, 15, c.text, true);
}

void TRav_BoatMenuTemp::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // Screen coordinates, unlike the offsets in Paint: the place icon is drawn at y0 + 35, which is
  // 477 while the panel's top is 442. Moving the panel means changing these numbers too.
  if (mx >= 502 && mx < 520 && my >= 477 && my < 495) {
    if (!Hovered) {
      Hovered = 1;
      HoverStart = zu_NowTime;
    }
    // Caption and position are filled in before the popup opens, and an open popup is not filled
    // again.
    if (TicksBetween(HoverStart, zu_NowTime) > 400 && WorkerPop && !WorkerPop->Visible) {
      PlaceCaption = SeaZoneCaption();
      WorkerPop->PassengerCaption = PlaceCaption;
      // The place is the own cart's (the ferry ridden, as it runs); without
      // one, where the own character stands.
      if (Rav_CartManager && Rav_CartManager->OwnCart()) {
        WorkerPop->PassengerX = Rav_CartManager->OwnCartX;
        WorkerPop->PassengerY = Rav_CartManager->OwnCartY;
      } else if (zu_ManManager && zu_ManManager->OwnMan) {
        WorkerPop->PassengerX = zu_ManManager->OwnMan->X;
        WorkerPop->PassengerY = zu_ManManager->OwnMan->Y;
      }
      WorkerPop->PopupAt(WorkerPop->Left, WorkerPop->Top);
    }
  }
  // The panel's top 30 pixels do not claim the mouse. The claim comes before the children are
  // rendered, so that a button can replace it; the hint loop below then compares Hover with each
  // button.
  if (mx >= Left && mx < Left + Width && my >= Top + 30 && my < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
  const auto hint = [](int32_t x, int32_t y, const std::string &t, int32_t w) {
    Canvas().DrawText(kFontSmall, x, y, 0, 0x0841, 0xFFE0, w, 15, t, false);
  };
  if (mx >= 583 && mx < 668 && my >= 581 && my < 594)
    hint(572, 561, "动力值 3000/3000", 300);
  if (mx >= 703 && mx < 787 && my >= 581 && my < 594)
    hint(647, 561, "耐久度 25000/25000", 300);
  for (std::size_t i = 0; i < CommandButtons.size(); ++i) {
    const Tzu_AddButton *b = CommandButtons[i];
    if (handler.Hover != b)
      continue;
    // Hints of the six large buttons lie over the button itself, those of the two small ones
    // directly below: button 6 has its top at 442 + 36, so its hint starts at 503.
    if (i < 6)
      hint(Left + b->Left + 1, Top + b->Top + 2, b->Hint, 148);
    else
      hint(Left + b->Left, Top + b->Top + b->Height, b->Hint, 148);
  }
}

} // namespace zu
