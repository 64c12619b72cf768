/*
 * Splits a command number into a tab and a position, and gives a button the picture that the
 * command form holds for that pair. SetCommand works out Disabled together with the picture, and
 * the hint, the left press and the start of a drag all stop on that flag. A drag runs from
 * RightDown to RightUp, which passes whatever EndWidgetDrag returns to OnDrop. The button moves no
 * command itself, so its owner decides what a drop means.
 */
#include "hud/controlbar/tzu_tagbutton.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "res/tzu_cachepicdb.h"

namespace zu {

// The thousands digit picks the tab and the rest is the position: 3007 gives tab 3, position 7,
// and 8012 gives tab 6, position 12. Ids in the 7000s and 9000s return false after tab and
// position were already written, so use the two only on true.
bool CommandTabOf(int32_t commandId, int32_t &tab, int32_t &position) {
  if (commandId < 1000 || commandId > 9999)
    return false;
  const int32_t digit = commandId / 1000;
  position = commandId - digit * 1000;
  tab = digit == 8 ? 6 : digit;
  return tab >= 1 && tab <= 6;
}

Tzu_TagButton::Tzu_TagButton(Tzu_GrBasic *owner) : Tzu_Button(owner) { Picture = -1; }

void Tzu_TagButton::SetCommand(int32_t commandId) {
  CommandId = commandId;
  int32_t tab = 0, position = 0;
  // Only -1 clears the picture. Another id that cannot be resolved disables the button but leaves
  // the old picture, which Paint goes on drawing because it tests Picture and not Disabled.
  if (commandId == -1 || !zu_CommandForm || !CommandTabOf(commandId, tab, position)) {
    Disabled = true;
    if (commandId == -1)
      Picture = -1;
    return;
  }
  Picture = zu_CommandForm->GetIconPicture(tab, position);
  Disabled = Picture == -1;
}

void Tzu_TagButton::SetTag(int32_t commandId) {
  CommandId = commandId;
  Disabled = false;
}

void Tzu_TagButton::ShowHint() {
  if (Disabled || Dragging || !zu_CommandForm)
    return;
  // Only these ranges have names; tab 6's icons are stored as 8000s, so the
  // 6000s show nothing.
  static constexpr std::pair<int32_t, int32_t> kNamed[] = {{1000, 1012}, {2000, 2030}, {3000, 3011},
                                                           {4000, 4025}, {5000, 5028}, {8000, 8024}};
  if (std::none_of(std::begin(kNamed), std::end(kNamed),
                   [this](const auto &r) { return CommandId >= r.first && CommandId <= r.second; }))
    return;
  int32_t tab = 0, position = 0;
  if (!CommandTabOf(CommandId, tab, position))
    return;
  const std::string name = zu_CommandForm->GetCaption(tab, position);
  if (name.empty())
    return;
  const TPoint o = Origin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  // The box allows 8 pixels for each byte of the name plus 4, so a name of 6 bytes gets 52 pixels.
  GuiCanvas().FillRect({x, y, x + static_cast<int32_t>(name.size()) * 8 + 4, y + 19}, 0xFFE0);
  GuiCanvas().DrawText(kFontSmall, x + 2, y + 2, 0, 0x0841, 0xFFE0, static_cast<int32_t>(name.size()) * 8 + 4, 19, name,
                       true);
}

void Tzu_TagButton::Paint() {
  if (Picture == -1)
    return;
  ReleaseAfterPress();
  const TPoint o = Origin();
  // The button's states lie side by side in one picture: at width 36, State 2 reads the columns
  // from 72 to 108.
  const TRect src{State * Width, 0, State * Width + Width, Height};
  if (Dragging && zu_MenuHandler)
    GuiCanvas().DrawPictureRect(Picture, true, src, zu_MenuHandler->MouseX - 18, zu_MenuHandler->MouseY - 18);
  else
    GuiCanvas().DrawPictureRect(Picture, true, src, o.X + Left, o.Y + Top);
  if (!Caption.empty())
    GuiCanvas().DrawText(FontSize, o.X + CaptionX, o.Y + CaptionY, 0, FontColor, BackColor, Width, GlyphHeight, Caption,
                         true);
}

void Tzu_TagButton::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const TPoint o = Origin();
  if (PtInRectXY({o.X + Left, o.Y + Top, o.X + Left + Width, o.Y + Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void Tzu_TagButton::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  if (Disabled)
    return;
  Tzu_Button::LeftDown(shift, x, y);
  if (OnTagClick)
    OnTagClick(CommandId);
}

void Tzu_TagButton::RightDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || Disabled)
    return;
  Dragging = true;
  BeginWidgetDrag(this);
  if (zu_CachePicDB)
    zu_CachePicDB->PrepareDragPicture(Picture);
  if (OnDragStart)
    OnDragStart();
}

void Tzu_TagButton::RightUp(TShiftState, int32_t, int32_t) {
  if (!Dragging)
    return;
  Dragging = false;
  TObject *target = EndWidgetDrag(this);
  if (OnDrop)
    OnDrop(this, target);
}

} // namespace zu
