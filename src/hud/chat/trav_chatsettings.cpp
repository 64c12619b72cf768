/*
 * Runs three small chat settings windows that edit the per-role settings in zu_GameSet. A click on
 * a row of the colour list opens the picker for that slot; the picker works on its own copy of the
 * colour, writes it back only on OK, and hands the modal state back to the list when it closes.
 * The switches window likewise edits a copy that OK stores. The list and the picker are queued for
 * freeing when closed, while the switches window stays alive for the next opening. Each window is
 * reached through a global pointer that its destructor clears.
 */
#include "hud/chat/trav_chatsettings.h"

#include <algorithm>

#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "res/tzu_cachepicdb.h"

namespace zu {

// Null or the current window. The list and the picker clear their pointer as soon as they close,
// the switches window only when it is destroyed.
TRav_SetNoteColor *Rav_SetNoteColor = nullptr;
TRav_SelectColor *Rav_SelectColor = nullptr;
TRav_ChannelHotKey *Rav_ChannelHotKey = nullptr;

const std::array<const char *, 8> ChatColourChannelNames{"千里传音", "传音入密", "轻声细语", "门派交谈",
                                                         "组织交谈", "队伍交谈", "好友交谈", "拍卖资讯"};
const std::array<uint16_t, 8> ChatColourResetValues{0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0xFFE0, 0xF816};

namespace {

using namespace formkit;

// The channel switches name their last channel after the service desk.
constexpr std::array<const char *, 8> kSwitchNames{"千里传音", "传音入密", "轻声细语", "门派交谈",
                                                   "组织交谈", "队伍交谈", "好友交谈", "客服中心"};

uint16_t SlotColour(int32_t slot) {
  // Without settings or with a slot outside 0..7 the colour reads as 0, and SetSlotColour ignores
  // the write, so callers need no check of their own.
  if (!zu_GameSet || slot < 0 || slot > 7)
    return 0;
  return zu_GameSet->colours[static_cast<std::size_t>(slot)];
}

void SetSlotColour(int32_t slot, uint16_t colour) {
  if (zu_GameSet && slot >= 0 && slot <= 7)
    zu_GameSet->colours[static_cast<std::size_t>(slot)] = colour;
}

// The right and bottom edges are outside, so touching areas never share a pixel.
bool In(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

// Without a menu handler the mouse counts as -1, which lies outside the areas tested here while
// the windows stand on the screen.
int32_t MouseX() { return zu_MenuHandler ? zu_MenuHandler->MouseX : -1; }
int32_t MouseY() { return zu_MenuHandler ? zu_MenuHandler->MouseY : -1; }

// The window is queued rather than deleted here because closing is started from the click handler
// of one of its own buttons, which would otherwise be destroyed while it runs.
void CloseWindow(Tzu_GrBasic *w) {
  Modal(false, w);
  Unregister(w);
  QueueFree(w);
}

Tzu_Editor *MakePartEditor(Tzu_GrBasic *owner, int32_t x, int32_t y) {
  auto *e = new Tzu_Editor(owner);
  e->SetBounds(x, y, 65, 18);
  e->CaretPicture = GuiCanvas().PictureIndex("crt005");
  e->SetFontSize(0);
  e->SetFontColor(0x001F);
  e->SetBackColor(0xFFFF);
  // Two digits still allow up to 99, so the real ranges are enforced by ReadEditors.
  e->SetMaxLength(2);
  // Only digits are typed into the colour parts.
  e->SetInputMode(1);
  return e;
}

// An editor's number; an empty editor counts 0.
int32_t PartOf(const Tzu_Editor &e) { return e.Text.empty() ? 0 : StrToIntDef(e.Text, 0); }

} // namespace

// ---- the colour list ----

TRav_SetNoteColor::TRav_SetNoteColor() {
  SetBounds(290, 110, 260, 350);
  Picture = GuiCanvas().PictureIndex("add011");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 264, 10, 16, 16, "cls002");
  // The button must not hide the window itself; its click runs Close, which gives up the modal
  // state and queues the window.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
}

TRav_SetNoteColor::~TRav_SetNoteColor() {
  // A queued window may be destroyed after a new one has taken the global, so the pointer is
  // cleared only when it still names this window.
  if (Rav_SetNoteColor == this)
    Rav_SetNoteColor = nullptr;
}

void TRav_SetNoteColor::Open() {
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(this);
  else
    SetVisible(true);
  Modal(true, this);
}

void TRav_SetNoteColor::Close() {
  if (closed_)
    return;
  // Set first, so that a second click before the queued free cannot unregister and queue the
  // window twice.
  closed_ = true;
  if (Rav_SetNoteColor == this)
    Rav_SetNoteColor = nullptr;
  CloseWindow(this);
}

void TRav_SetNoteColor::ResetColours() {
  // Written straight into the settings; Paint reads the slots on each call, so the rows change
  // without further notice.
  for (int32_t i = 0; i < 8; ++i)
    SetSlotColour(i, ChatColourResetValues[static_cast<std::size_t>(i)]);
}

int32_t TRav_SetNoteColor::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 8; ++i)
    if (In(x, y, Left + 110, Top + 72 + 20 * i, Left + 206, Top + 92 + 20 * i))
      return i;
  return -1;
}

void TRav_SetNoteColor::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawText(kFontLarge, Left + 45, Top + 25, 0, 0xFFE0, 0, 256, 18, "设定频道字型颜色", true);
  const int32_t hover = RowAt(MouseX(), MouseY());
  for (int32_t i = 0; i < 8; ++i) {
    const uint16_t colour = SlotColour(i);
    const char *name = ChatColourChannelNames[static_cast<std::size_t>(i)];
    // The row under the mouse is drawn inverted, with its channel colour as the background.
    if (i == hover)
      c.DrawText(kFontSmall, Left + 110, Top + 72 + 20 * i, 0, 0, colour, 96, 18, name, false);
    else
      c.DrawText(kFontSmall, Left + 110, Top + 72 + 20 * i, 0, colour, 0, 96, 18, name, true);
  }
  const bool onReset = In(MouseX(), MouseY(), Left + 240, Top + 55, Left + 272, Top + 70);
  c.DrawText(kFontSmall, Left + 240, Top + 55, 0, onReset ? 0 : 0xFFFF, onReset ? 0xFFFF : 0, 32, 18, "重设", !onReset);
}

void TRav_SetNoteColor::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  RenderWindow(handler);
}

void TRav_SetNoteColor::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row >= 0) {
    ChosenSlot = row;
    // The list stays open behind the picker, whose Close makes it modal again.
    formkit::EnsureWindow(Rav_SelectColor).Open(row);
    return;
  }
  if (In(x, y, Left + 240, Top + 55, Left + 272, Top + 70))
    ResetColours();
}

// ---- the colour picker ----

TRav_SelectColor::TRav_SelectColor() {
  SetBounds(150, 70, 577, 412);
  Picture = GuiCanvas().PictureIndex("clr001");
  RedEditor = MakePartEditor(this, 225, 251);
  GreenEditor = MakePartEditor(this, 225, 275);
  BlueEditor = MakePartEditor(this, 225, 300);
  OKButton = MakeButton<Tzu_Button>(this, 132, 332, 97, 30, "clr002");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton<Tzu_Button>(this, 347, 332, 97, 30, "clr003");
  CancelButton->OnClick = [this] { Cancel(); };
}

TRav_SelectColor::~TRav_SelectColor() {
  if (Rav_SelectColor == this)
    Rav_SelectColor = nullptr;
}

void TRav_SelectColor::ShowParts() {
  // Splits RGB565 into 5, 6 and 5 bits: 0xFE04 gives red 31, green 48 and blue 4. The editors are
  // set to the same numbers, so the next ReadEditors finds no change.
  Red = static_cast<uint8_t>(Colour >> 11);
  Green = static_cast<uint8_t>((Colour >> 5) & 63);
  Blue = static_cast<uint8_t>(Colour & 31);
  RedEditor->SetText(IntToStr(Red));
  GreenEditor->SetText(IntToStr(Green));
  BlueEditor->SetText(IntToStr(Blue));
}

void TRav_SelectColor::Open(int32_t slot) {
  Slot = slot;
  Colour = SlotColour(slot);
  ShowParts();
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(RedEditor);
  else
    SetVisible(true);
  Modal(true, this);
}

void TRav_SelectColor::Close() {
  if (closed_)
    return;
  closed_ = true;
  if (Rav_SelectColor == this)
    Rav_SelectColor = nullptr;
  // The picker releases the modal state before the list takes it; the list may be gone by now,
  // hence the check.
  CloseWindow(this);
  if (Rav_SetNoteColor)
    Modal(true, Rav_SetNoteColor);
}

void TRav_SelectColor::Confirm() {
  if (closed_)
    return;
  // Stores the colour last set by Open, PickAt or ReadEditors; the editors are not read again
  // here.
  SetSlotColour(Slot, Colour);
  Close();
}

void TRav_SelectColor::Cancel() { Close(); }

bool TRav_SelectColor::PickAt(int32_t x, int32_t y) {
  bool onSwatch = false;
  // Five columns and six rows of 33 pixel swatches, 40 apart: column 2, row 1 covers x 390..422
  // and y 110..142 in the window. The 7 pixel gaps belong to no swatch, and a click there leaves
  // the colour alone.
  for (int32_t col = 0; col < 5 && !onSwatch; ++col)
    for (int32_t row = 0; row < 6 && !onSwatch; ++row)
      onSwatch = In(x, y, Left + 310 + 40 * col, Top + 70 + 40 * row, Left + 343 + 40 * col, Top + 103 + 40 * row);
  if (!onSwatch && !In(x, y, Left + 75, Top + 71, Left + 277, Top + 230))
    return false;
  // A point outside the loaded picture reads as black.
  Colour = zu_CachePicDB ? zu_CachePicDB->GetPixel(Picture, x - Left, y - Top) : 0;
  ShowParts();
  return true;
}

void TRav_SelectColor::ReadEditors() {
  // A part beyond its range is taken out again; that alone changes nothing.
  if (PartOf(*RedEditor) >= 32)
    RedEditor->Clear();
  if (PartOf(*GreenEditor) >= 64)
    GreenEditor->Clear();
  if (PartOf(*BlueEditor) >= 32)
    BlueEditor->Clear();
  // An empty editor is no change, so a number can be deleted and retyped without the colour
  // jumping to 0 in between.
  auto changed = [](const Tzu_Editor &e, uint8_t stored) { return !e.Text.empty() && PartOf(e) != stored; };
  if (!changed(*RedEditor, Red) && !changed(*GreenEditor, Green) && !changed(*BlueEditor, Blue))
    return;
  // Once one part differs, all three are read, and an editor that is empty at that moment counts
  // as 0.
  Red = static_cast<uint8_t>(PartOf(*RedEditor));
  Green = static_cast<uint8_t>(PartOf(*GreenEditor));
  Blue = static_cast<uint8_t>(PartOf(*BlueEditor));
  // Puts the parts back in their RGB565 places, the reverse of ShowParts: 31 * 2048 + 48 * 32 + 4
  // = 65028, which is 0xFE04.
  Colour = static_cast<uint16_t>(Red * 2048 + Green * 32 + Blue);
}

void TRav_SelectColor::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  if (Slot >= 0 && Slot < 8)
    c.DrawText(kFontLarge, Left + 135, Top + 30, 0, 0x0841, 0, 256, 18,
               ChatColourChannelNames[static_cast<std::size_t>(Slot)], true);
  c.DrawText(kFontSmall, Left + 165, Top + 251, 0, 0xF800, 0, 72, 18, "红0-31", true);
  c.DrawText(kFontSmall, Left + 165, Top + 275, 0, 0x0540, 0, 72, 18, "绿0-63", true);
  c.DrawText(kFontSmall, Left + 165, Top + 300, 0, 0x001F, 0, 72, 18, "蓝0-31", true);
  // The surface is always RGB565 here: the preview shows the colour as is.
  c.FillRect({Left + 72, Top + 255, Left + 150, Top + 309}, Colour);
}

void TRav_SelectColor::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Read before painting, so the preview shows a typed colour in the same frame.
  ReadEditors();
  RenderWindow(handler);
}

void TRav_SelectColor::LeftDown(TShiftState, int32_t x, int32_t y) { PickAt(x, y); }

// ---- the channel switches ----

TRav_ChannelHotKey::TRav_ChannelHotKey() {
  SetBounds(290, 170, 238, 210);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add005");
  OKButton = MakeButton<Tzu_ModalButton>(this, 50, 165, 48, 20, "yes001");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton<Tzu_ModalButton>(this, 135, 165, 48, 20, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
}

TRav_ChannelHotKey::~TRav_ChannelHotKey() {
  if (Rav_ChannelHotKey == this)
    Rav_ChannelHotKey = nullptr;
}

std::string TRav_ChannelHotKey::EntryText(int32_t entry, bool on) {
  // The clamp keeps the index in the table: an entry below 0 takes the first name, one above 7 the
  // last.
  return std::string(kSwitchNames[static_cast<std::size_t>(std::clamp(entry, 0, 7))]) + (on ? " 开" : " 关");
}

void TRav_ChannelHotKey::Open() {
  // Loaded afresh at each opening, which is what discards the clicks of an earlier Cancel, since
  // the window and its switches outlive it.
  if (zu_GameSet)
    Switches = zu_GameSet->channelCycle;
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(OKButton);
  else
    SetVisible(true);
  Modal(true, this);
}

void TRav_ChannelHotKey::Confirm() {
  if (zu_GameSet)
    zu_GameSet->channelCycle = Switches;
  Modal(false, this);
}

void TRav_ChannelHotKey::Cancel() { Modal(false, this); }

int32_t TRav_ChannelHotKey::EntryAt(int32_t x, int32_t y) const {
  // The click areas begin five pixels above the drawn entries.
  for (int32_t i = 0; i < 8; ++i) {
    // Even entries stand in the left column, odd ones in the right: entry 5 is column 1, row 2, so
    // its area starts at 130, 85 in the window.
    const int32_t left = Left + 20 + 110 * (i & 1), top = Top + 45 + 20 * (i >> 1);
    if (In(x, y, left, top, left + 96, top + 16))
      return i;
  }
  return -1;
}

void TRav_ChannelHotKey::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawText(kFontLarge, Left + 48, Top + 15, 0, 0x001F, 0x07E0, 192, 18, "设定切换频道", false);
  const int32_t mx = MouseX(), my = MouseY();
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t x = Left + 20 + 110 * (i & 1), y = Top + 50 + 20 * (i >> 1);
    const bool on = Switches[static_cast<std::size_t>(i)] != 0;
    const std::string text = EntryText(i, on);
    if (In(mx, my, x, y, x + 96, y + 16))
      c.DrawText(kFontSmall, x, y, 0, 0x001F, 0x07E0, 128, 18, text, false);
    else
      c.DrawText(kFontSmall, x, y, 0, on ? 0x0841 : 0xF800, 0, 128, 18, text, true);
  }
}

void TRav_ChannelHotKey::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  RenderWindow(handler);
}

void TRav_ChannelHotKey::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t entry = EntryAt(x, y);
  // Flips the lowest bit, so a switch has to hold 0 or 1; a 2 would become 3 and still show as on.
  if (entry >= 0)
    Switches[static_cast<std::size_t>(entry)] ^= 1;
}

// ---- openers ----

void OpenSetNoteColor() { formkit::EnsureWindow(Rav_SetNoteColor).Open(); }

void OpenChannelHotKey() { formkit::EnsureWindow(Rav_ChannelHotKey).Open(); }

void FreeChatSettingsWindows() {
  // The list copies the three pointers, so the destructors may clear the globals during the loop.
  // A window already closed has left its global and belongs to the free queue, so it is not
  // deleted a second time here.
  for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{Rav_SelectColor, Rav_SetNoteColor, Rav_ChannelHotKey}) {
    if (!w)
      continue;
    // Only the window that holds the modal state gives it up, so another form's modal state is
    // left alone.
    if (zu_MenuHandler && zu_MenuHandler->ModalForm == w)
      Modal(false, w);
    Unregister(w);
    delete w; // clears its global
  }
  Rav_SelectColor = nullptr;
  Rav_SetNoteColor = nullptr;
  Rav_ChannelHotKey = nullptr;
}

} // namespace zu
