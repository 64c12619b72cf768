/*
 * Draws and hit-tests the text rows of several feature windows. The paged lists keep Selected as a
 * position on the page and get the item index by adding the page's start, which follows the page
 * number the owning window reports through GuiHooks(). Rendering draws the rows, finds the hovered
 * one from the mouse and claims handler.Hover; a press repeats the row test with its own margins
 * and then calls OnSelect. The layout lists share the object-list and store-list routines and
 * differ in their page source and hooks. A hook that is not set is skipped, so such a list shows
 * its first page without previews.
 */
#include "gui/kits/tdul_listbox.h"

#include <algorithm>

#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/rich_text.h"
#include "net/requests/zu_msgsender.h"

namespace zu {

namespace {

// Colours are RGB 5-6-5: five bits of red, six of green, five of blue, so 0xFFE0 is full red plus
// full green, which gives yellow.
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kGreen = 0x07E0;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kWhite = 0xFFFF;

// Counts bytes, not characters: a character stored in two bytes takes two glyph widths in the
// width and hit-test sums.
int32_t TextBytes(const std::string &s) { return static_cast<int32_t>(s.size()); }

// The clamp keeps a short or missing page in bounds: with 23 items and 10 a page, page 2 gives
// start 20 and 3 rows, and page 3 gives start 30 and 0 rows. pageNumber must not be negative,
// since start itself is not clamped.
TListPage PageOf(int32_t pageNumber, int32_t perPage, int32_t count) {
  const int32_t start = pageNumber * perPage;
  return {start, std::clamp(count - start, 0, perPage)};
}

// An unset hook gives nullopt, which the callers below read as page 0 and no preview.
std::optional<ListOwnerState> Owner(ListOwner owner) {
  return GuiHooks().listOwner ? GuiHooks().listOwner(owner) : std::nullopt;
}

int32_t OwnerPage(ListOwner owner) {
  const std::optional<ListOwnerState> o = Owner(owner);
  return o ? o->pageNumber : 0;
}

void PreviewRow(ListOwner owner, int32_t absolute) {
  if (GuiHooks().previewListRow)
    GuiHooks().previewListRow(owner, absolute);
}

void ClearOwnerState(ListOwner owner) {
  if (GuiHooks().clearListOwnerState)
    GuiHooks().clearListOwnerState(owner);
}

// Previews need a known owner whose state is below 2.
bool OwnerPreviews(ListOwner owner) {
  const std::optional<ListOwnerState> o = Owner(owner);
  return o && o->state < 2;
}

} // namespace

// ---- TDul_ListBox ----

TDul_ListBox::TDul_ListBox(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Visible = true;
  Enabled = true;
  Width = 20;
  Height = 20;
}

// Choose the font before adding rows: AddItem grows the box with the glyph sizes current at that
// moment and does not go back over earlier rows.
void TDul_ListBox::SetFontSize(uint8_t code) {
  FontSize = code;
  GetFontGlyphSize(code, GlyphWidth, RowHeight);
}

void TDul_ListBox::AddItem(const std::string &text) {
  Texts.push_back(text);
  if (!AutoSize)
    return;
  // With the default 8 by 15 glyphs, a first text of 10 bytes takes the 20 by 20 box to a height
  // of 40 and a width of 10 * 8 + 16 = 96.
  Height += RowHeight + 5;
  Width = std::max(Width, TextBytes(text) * GlyphWidth + 16);
}

// Texts and Marks are parallel by row index, so they are emptied together. FirstShownRow, Width
// and Height stay as they are.
void TDul_ListBox::Clear() {
  Texts.clear();
  Marks.clear();
  SelectedRow = -1;
}

void TDul_ListBox::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // The mail list counts from its owner's corner, not its client area.
  const int32_t x0 = (Parent ? Parent->Left : 0) + Left;
  const int32_t y0 = (Parent ? Parent->Top : 0) + Top;
  const int32_t count = static_cast<int32_t>(Texts.size());
  // An exclusive end, cut to the texts present so that the indexing below stays in range.
  const int32_t end = std::min(FirstShownRow + RowsShown, count);
  for (int32_t i = FirstShownRow; i < end; ++i) {
    if (i == SelectedRow)
      continue;
    GuiCanvas().DrawText(kFontSmall, x0 + 20, y0 + 10 + (i - FirstShownRow) * RowHeight, 0, kRed, 0, Width, RowHeight,
                         Texts[static_cast<size_t>(i)], true);
  }
  // The selected row was left out of the loop above and is drawn here on an opaque blue ground.
  // The range test skips it when it is scrolled out of view or is -1.
  if (SelectedRow >= FirstShownRow && SelectedRow < end)
    GuiCanvas().DrawText(kFontSmall, x0 + 20, y0 + 10 + (SelectedRow - FirstShownRow) * RowHeight, 0, kYellow, kBlue,
                         Width, RowHeight, Texts[static_cast<size_t>(SelectedRow)], false);
  for (int32_t i = FirstShownRow; i < end; ++i) {
    // Marks may be shorter than Texts; a row without a mark shows "_".
    const bool marked = i < static_cast<int32_t>(Marks.size()) && Marks[static_cast<size_t>(i)] != "0";
    GuiCanvas().DrawText(kFontSmall, x0 + 5, y0 + 10 + (i - FirstShownRow) * RowHeight, 0, kRed, 0, Width, RowHeight,
                         marked ? "X" : "_", true);
  }
  if (PtInRectXY({x0, y0, x0 + Width, y0 + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

// Two areas answer on a row: the text reports the row to the server, while the 20 pixels at its
// left only toggle the mark locally. Both select the row, and the first hit ends the search.
void TDul_ListBox::LeftDown(TShiftState, int32_t x, int32_t y) {
  const TPoint o = Origin();
  const int32_t x0 = o.X + Left, y0 = o.Y + Top;
  const int32_t count = static_cast<int32_t>(Texts.size());
  for (int32_t i = FirstShownRow; i < std::min(FirstShownRow + RowsShown, count); ++i) {
    const int32_t top = y0 + 10 + (i - FirstShownRow) * RowHeight;
    const int32_t bottom = top + RowHeight;
    // The text area starts 20 pixels into the drawn text.
    if (PtInRectXY({x0 + 40, top, x0 + 20 + TextBytes(Texts[static_cast<size_t>(i)]) * GlyphWidth, bottom}, x, y)) {
      SelectedRow = i;
      // Here too only rows 0 to 255 are sent; a later row is still selected.
      if (i <= 255 && zu_MsgSender)
        zu_MsgSender->SendListRowClicked(i);
      return;
    }
    if (PtInRectXY({x0, top, x0 + 20, bottom}, x, y)) {
      SelectedRow = i;
      // A row number travels as one byte: rows past 255 take no mark.
      if (i <= 255 && i < static_cast<int32_t>(Marks.size())) {
        std::string &mark = Marks[static_cast<size_t>(i)];
        const bool wasMarked = mark == "1";
        mark.assign(1, wasMarked ? '0' : '1');
      }
      return;
    }
  }
}

// ---- TPagedTextList ----

TPoint TPagedTextList::ListOrigin() const {
  const TPoint o = Origin();
  return {o.X + Left, o.Y + Top};
}

// The area follows the length of the row's text, not the width of the list. With 8-pixel glyphs, a
// 10-byte text and extra 20, it runs from left to left + 100. Drawing and pressing pass different
// values of left and extra, so a change in one caller does not carry over to the other.
int32_t TPagedTextList::PositionAt(int32_t x, int32_t y, int32_t left, int32_t extra) const {
  const TListPage page = Page();
  for (int32_t r = 0; r < page.rows; ++r) {
    const std::string &text = Items[static_cast<size_t>(page.start + r)];
    if (PtInRectXY({left, RowTop(r), left + extra + TextBytes(text) * GlyphWidth, RowTop(r) + GlyphHeight}, x, y))
      return r;
  }
  return -1;
}

// position must be below Page().rows, because the item lookup is unchecked.
void TPagedTextList::DrawRow(int32_t position, int32_t x, uint16_t font, uint16_t back, bool transparent) {
  const TListPage page = Page();
  GuiCanvas().DrawText(kFontSmall, x, RowTop(position), 0, font, back, Width, GlyphHeight,
                       Items[static_cast<size_t>(page.start + position)], transparent);
}

void TPagedTextList::RenderObjectList(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const TPoint o = ListOrigin();
  const TListPage page = Page();
  // Extra is 0 here but 20 in ObjectListDown, so a press still counts slightly to the right of
  // where the row turns green.
  const int32_t hovered = PositionAt(handler.MouseX, handler.MouseY, o.X, 0);
  for (int32_t r = 0; r < page.rows; ++r) {
    if (r == Selected)
      continue;
    if (r == hovered)
      DrawRow(r, o.X, kGreen, kRed, true);
    else
      DrawRow(r, o.X, NormalColor, 0, true);
  }
  // Selected is a position, so the same value names another item after a page turn: position 3 is
  // item 3 on page 0 and item 13 on page 1. The test against page.rows drops it on a shorter page.
  if (Selected >= 0 && Selected < page.rows) {
    const int32_t absolute = page.start + Selected;
    if (PreviewAllowed())
      PreviewSelected(absolute);
    const std::string text = SelectedTextShown(absolute) ? Items[static_cast<size_t>(absolute)] : std::string();
    GuiCanvas().DrawText(kFontSmall, o.X, RowTop(Selected), 0, kYellow, kBlue, Width, GlyphHeight, text, false);
  }
  // The area is shifted down 10 pixels because RowTop starts the rows 10 below the origin.
  if (PtInRectXY({o.X, o.Y + 10, o.X + Width, o.Y + Height + 10}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void TPagedTextList::ObjectListDown(int32_t x, int32_t y) {
  const int32_t r = PositionAt(x, y, ListOrigin().X, 20);
  // A miss keeps the old selection and the window's state, yet OnSelect below still runs with the
  // old value.
  if (r >= 0) {
    Selected = r;
    ClearWindowState();
  }
  if (OnSelect)
    OnSelect(Selected);
}

void TPagedTextList::RenderStoreList(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const TPoint o = ListOrigin();
  // The header sits above the rows: with a row height of 15 it is drawn 15 pixels over the list's
  // origin.
  GuiCanvas().DrawText(kFontSmall, o.X, o.Y + GlyphHeight - 30, 0, kYellow, 0, Width, GlyphHeight,
                       "物品名称        全部数量       剩余数量", true);
  const TListPage page = Page();
  const int32_t hovered = PositionAt(handler.MouseX, handler.MouseY, o.X, 0);
  // Kept as an absolute index for RecipeListDown, which uses it when its own test misses.
  HoveredRow = static_cast<int16_t>(hovered >= 0 ? page.start + hovered : -1);
  for (int32_t r = 0; r < page.rows; ++r) {
    if (r == hovered)
      DrawRow(r, o.X, kGreen, kRed, true);
    else
      DrawRow(r, o.X, kWhite, 0, true);
  }
}

void TPagedTextList::RecipeListDown(int32_t x, int32_t y) {
  // The test starts 10 pixels right of the origin, while the store list draws and hovers from the
  // origin itself. A press in that left strip misses here and is answered by HoveredRow: item 13
  // on a page starting at 10 selects position 3. The range checks refuse a HoveredRow left from
  // another page.
  const int32_t r = PositionAt(x, y, ListOrigin().X + 10, 16);
  const TListPage page = Page();
  if (r >= 0)
    Selected = r;
  else if (HoveredRow >= 0 && HoveredRow - page.start >= 0 && HoveredRow - page.start < page.rows)
    Selected = HoveredRow - page.start;
  if (OnSelect)
    OnSelect(Selected);
}

void TPagedTextList::HomeListDown(int32_t x, int32_t y) {
  // The negative extra ends the area before the text does: a 10-byte text with 8-pixel glyphs
  // answers from 10 to 83 pixels. A miss keeps Selected but still calls OnSelect.
  const int32_t r = PositionAt(x, y, ListOrigin().X + 10, -7);
  if (r >= 0)
    Selected = r;
  if (OnSelect)
    OnSelect(Selected);
}

// ---- TDul_ListBox3: the recipe list ----

TListPage TDul_ListBox3::Page() const { return PageOf(OwnerPage(ListOwner::CraftRecipes), 14, ItemCount()); }

void TDul_ListBox3::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tzu_ListBox::SetBounds(left, top, width, height);
  // Forgetting the hovered row lets the tooltip open again at the new place.
  HoveredRow = -1;
}

void TDul_ListBox3::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const TPoint o = ListOrigin();
  const TListPage page = Page();
  const int32_t hovered = PositionAt(handler.MouseX, handler.MouseY, o.X + 10, 0);
  for (int32_t r = 0; r < page.rows; ++r) {
    const int32_t i = page.start + r;
    if (r != hovered) {
      DrawRow(r, o.X + 10, kRed, 0, true);
      continue;
    }
    if (HoveredRow != i) {
      // The tooltip opens once as the mouse comes to the row.
      const std::optional<RecipeRow> row = GuiHooks().recipeRow ? GuiHooks().recipeRow(i) : std::nullopt;
      if (row)
        ShowItemTooltip(row->itemId, 0, row->itemByte, 25, 25, -1);
      HoveredRow = static_cast<int16_t>(i);
    }
    // A hovered selected row is left to the block below, which paints it yellow on blue.
    if (r != Selected)
      DrawRow(r, o.X + 10, kGreen, kRed, true);
  }
  if (hovered < 0) {
    HideItemTooltip();
    HoveredRow = -1;
  }
  if (Selected >= 0 && Selected < page.rows) {
    const int32_t absolute = page.start + Selected;
    // Called on every drawn frame while a row is selected, not just when the choice changes, so
    // the hook must bear repeated calls with the same index.
    const std::optional<uint16_t> shown = GuiHooks().chooseRecipe ? GuiHooks().chooseRecipe(absolute) : std::nullopt;
    DrawRow(Selected, o.X + 10, kYellow, kBlue, false);
    if (shown)
      GuiCanvas().DrawItemPreview(o.X + 140, o.Y, *shown);
  }
  if (PtInRectXY({o.X + 10, o.Y, o.X + 10 + Width, o.Y + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void TDul_ListBox3::LeftDown(TShiftState, int32_t x, int32_t y) { RecipeListDown(x, y); }

// ---- TDul_ListBox4: the material list ----

void TDul_ListBox4::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const TPoint o = Origin();
  const int32_t x0 = o.X + Left, y0 = o.Y + Top;
  // The whole list is drawn without paging, so the owner must keep it short enough for its window.
  for (int32_t r = 0; r < ItemCount(); ++r)
    GuiCanvas().DrawText(kFontSmall, x0 + 10, y0 + 10 + r * GlyphHeight, 0, kWhite, 0, Width + 16, GlyphHeight,
                         Items[static_cast<size_t>(r)], true);
  if (PtInRectXY({x0 + 10, y0, x0 + 10 + Width, y0 + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

// ---- TDul_ListBox5, 6: the headquarters lists ----

TListPage TDul_ListBox5::Page() const { return PageOf(OwnerPage(ListOwner::HqObjects), 10, ItemCount()); }

// With the two methods after it, this ties the shared object list to the headquarters window:
// RenderObjectList asks PreviewAllowed and then previews, and ObjectListDown clears the window's
// state on a hit.
void TDul_ListBox5::PreviewSelected(int32_t absolute) { PreviewRow(ListOwner::HqObjects, absolute); }

void TDul_ListBox5::ClearWindowState() { ClearOwnerState(ListOwner::HqObjects); }

bool TDul_ListBox5::PreviewAllowed() const { return OwnerPreviews(ListOwner::HqObjects); }

TListPage TDul_ListBox6::Page() const { return PageOf(OwnerPage(ListOwner::HqStore), 10, ItemCount()); }

// ---- TDul_ListBox7: the storage choice menu ----

void TDul_ListBox7::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const TPoint o = ListOrigin();
  const int32_t hovered = PositionAt(handler.MouseX, handler.MouseY, o.X, 0);
  for (int32_t r = 0; r < ItemCount(); ++r) {
    if (r == Selected)
      DrawRow(r, o.X, kYellow, kBlue, false);
    else if (r == hovered)
      DrawRow(r, o.X, kGreen, kWhite, true);
    else
      DrawRow(r, o.X, kRed, 0, true);
  }
  if (PtInRectXY({o.X, o.Y + 10, o.X + Width, o.Y + Height + 10}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void TDul_ListBox7::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t r = PositionAt(x, y, ListOrigin().X, 20);
  if (r >= 0)
    Selected = r;
  if (r == 0) {
    if (GuiHooks().openBankItemForm)
      GuiHooks().openBankItemForm();
  } else if (r == 1 && zu_MsgSender) {
    // The payload is one binary byte, 0 or 1, not a digit. The count-and-character constructor
    // keeps a zero byte, which a C string would drop. An unset hook counts as not in use.
    const char flag = GuiHooks().buildingObjectInUse && GuiHooks().buildingObjectInUse() ? 1 : 0;
    zu_MsgSender->SendCategory147Command(10, 0, std::string(1, flag));
  }
  // OnSelect runs before the menu closes, and both happen on a press that misses the rows too.
  if (OnSelect)
    OnSelect(Selected);
  if (GuiHooks().closeBoxSelectMenu)
    GuiHooks().closeBoxSelectMenu();
}

// ---- the home lists ----

TListPage TVEX_ListBox5::Page() const { return PageOf(OwnerPage(ListOwner::HomeFurniture), 10, ItemCount()); }

// Same wiring as the headquarters object list, but directed at the home furniture owner.
void TVEX_ListBox5::PreviewSelected(int32_t absolute) { PreviewRow(ListOwner::HomeFurniture, absolute); }

void TVEX_ListBox5::ClearWindowState() { ClearOwnerState(ListOwner::HomeFurniture); }

bool TVEX_ListBox5::PreviewAllowed() const { return OwnerPreviews(ListOwner::HomeFurniture); }

TListPage TVEX_ListBox6::Page() const { return PageOf(OwnerPage(ListOwner::HomeStore), 10, ItemCount()); }

// ---- TDul_Image ----

void TDul_Image::Paint() {
  const TPoint o = Origin();
  GuiCanvas().DrawPicture(Picture, false, o.X + Left, o.Y + Top);
}

} // namespace zu
