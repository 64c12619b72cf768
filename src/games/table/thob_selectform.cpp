/*
 * Lays out a title and choices as text entries, tracks the one under the mouse and reports it when
 * clicked. Show fills Entries and takes the modal state, each Render paints and then updates
 * Chosen, and a left press goes through Close, which calls the owner. Entry coordinates are
 * relative to the window.
 */
#include "games/table/thob_selectform.h"

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"

namespace zu {

THob_SelectForm *Hob_SelectForm = nullptr;

namespace {

constexpr uint16_t kEntryColour = 0x0841;
constexpr uint16_t kTitleColour = 0x001F;
constexpr uint16_t kChosenColour = 0x07E0;
constexpr uint16_t kChosenBack = 0xF800;
constexpr int32_t kLineHeight = 20;

bool EntryContains(const THob_StrList &e, int32_t x, int32_t y) {
  return x >= e.X && x < e.X + e.Width && y >= e.Y && y < e.Y + e.Height;
}

} // namespace

THob_SelectForm::THob_SelectForm() {
  SetBounds(300, 200, 194, 195);
  Picture = GuiCanvas().PictureIndex("add001");
  Enabled = true;
}

void THob_SelectForm::Show(const std::vector<std::string> &texts, TAnswer owner) {
  Shown = true;
  Visible = true;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(true, this);
    zu_MenuHandler->SetFocus(this);
  }
  Chosen = 0;
  Owner = std::move(owner);
  Entries.clear();
  int32_t extra = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    THob_StrList e;
    e.Text = texts[i];
    // Width is counted as 8 pixels per byte, so 25 bytes (200) exceed the 194-pixel window and
    // wrap. If entry 1 wraps at y 60, entry 2 starts at 100 instead of 80.
    const int32_t w = 8 * static_cast<int32_t>(e.Text.size());
    e.Y = 40 + kLineHeight * static_cast<int32_t>(i) + extra;
    if (w > Width) {
      // A long text wraps onto a second line and pushes the rest down.
      e.X = 12;
      e.Height = 2 * kLineHeight;
      e.Width = Width - 24;
      extra += kLineHeight;
    } else {
      e.X = (Width - w) / 2;
      e.Height = kLineHeight;
      e.Width = w;
    }
    e.LineHeight = kLineHeight;
    e.Color = kEntryColour;
    Entries.push_back(std::move(e));
  }
  if (!Entries.empty())
    Entries[0].Color = kTitleColour;
}

void THob_SelectForm::Close() {
  Shown = false;
  Visible = false;
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(false, this);
  // Called last, with the window already hidden and the modal state returned.
  if (Owner)
    Owner(true, Chosen);
}

void THob_SelectForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  for (size_t i = 0; i < Entries.size(); ++i) {
    const THob_StrList &e = Entries[i];
    const bool chosen = i != 0 && i == Chosen;
    canvas.DrawText(kFontSmall, Left + e.X, Top + e.Y, 0, chosen ? kChosenColour : static_cast<uint16_t>(e.Color),
                    chosen ? kChosenBack : 0, e.Width, kLineHeight, e.Text, true);
  }
}

void THob_SelectForm::Render(Tzu_MenuHandler &handler) {
  if (!Shown)
    return;
  // Painting comes before the hover test, so a newly hovered entry is highlighted from the next
  // Render on.
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  if (mx >= Left && mx < Left + Width && my >= Top && my < Top + Height)
    handler.Hover = this;
  // The title is never chosen; leaving every entry keeps the last choice.
  for (size_t i = 1; i < Entries.size(); ++i)
    if (EntryContains(Entries[i], mx - Left, my - Top))
      Chosen = static_cast<uint8_t>(i);
  RenderChildren(handler);
}

void THob_SelectForm::LeftDown(TShiftState, int32_t, int32_t) {
  // The press position is ignored: the last hovered choice counts, and until one was hovered the
  // press does nothing.
  if (Chosen != 0)
    Close();
}

} // namespace zu
