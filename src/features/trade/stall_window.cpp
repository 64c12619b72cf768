/*
 * Gives the portable stalls' windows their closing, drawing, buttons and goods rows. A row exists
 * twice under one index: as a line of GoodsList and as an entry of Copies, and the colour, tooltip
 * and price text are made from the copy. A settled price reaches the copy from the pending list
 * that Ctrl picks for the window's kind. GoodsList has to be set before rows are cleared or
 * marked; RowCount alone accepts a null list.
 */
#include "features/trade/stall_window.h"

#include <algorithm>

#include "features/trade/tw_stallinoutitemform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "world/role/zu_role_stallstate.h"

namespace zu {

void TStallWindow::CloseAndFree() {
  formkit::Modal(false, this);
  AfterModalReleased();
  formkit::Unregister(this);
  SetVisible(false);
  // The global is cleared before the free is queued, so EnsureCreated can build a new window at
  // once. The destructor calls ForgetKind again, but by then the global no longer equals this
  // window and a newer one is kept.
  ForgetKind();
  formkit::QueueFree(this); // frees this window: nothing may follow
}

Tzu_CloseButton *TStallWindow::AddCloseButton(int32_t x) {
  auto *close = formkit::MakeButton<Tzu_CloseButton>(this, x, 10, 16, 16, "cls002");
  close->Cursor = 9;
  close->HideOwnerOnRelease = false;
  close->OnClick = [this] { CloseAndFree(); };
  close->Visible = close->Enabled = true;
  return close;
}

// Only cancel gets a handler here; the caller sets the one for `ok` through the returned pointer.
void TStallWindow::AddOkCancel(int32_t okX, int32_t cancelX, int32_t y, Tzu_Button *&ok, Tzu_Button *&cancel) {
  ok = formkit::MakeButton<Tzu_Button>(this, okX, y, 74, 30, "stlw04");
  cancel = formkit::MakeButton<Tzu_Button>(this, cancelX, y, 74, 30, "stlw05");
  cancel->OnClick = [this] { CloseAndFree(); };
  ok->Visible = ok->Enabled = cancel->Visible = cancel->Enabled = true;
}

void TStallWindow::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  RenderOverlay(handler);
  // The right and bottom edges are exclusive. Hover is set before the children are drawn, so a
  // control under the mouse can still replace it.
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

int32_t TStallGoodsWindow::RowCount() const {
  return GoodsList ? std::min(kRows, static_cast<int32_t>(GoodsList->Entries.size())) : 0;
}

TStallCtrl &TStallGoodsWindow::Ctrl() const { return JStall ? j_StallCtrl : w_StallCtrl; }

void TStallGoodsWindow::ClearRows() {
  HoveredRow = -1;
  GoodsList->Clear();
  Copies.fill(TStallEntry{});
}

void TStallGoodsWindow::MarkRow(int32_t row) {
  GoodsList->SetItemColor(row, TStallCtrl::IsPriced(Copies[static_cast<std::size_t>(row)]) ? kPricedColour : 0);
}

void TStallGoodsWindow::ApplyPendingPrice(uint16_t itemId, uint16_t value) {
  const int32_t row = IndexOfEntry(itemId, value);
  const int32_t at = Ctrl().FindPendingPrice(itemId, value);
  if (row < 0 || at < 0)
    return;
  const TStallPriceRec &p = Ctrl().Pending[static_cast<std::size_t>(at)];
  TStallEntry &copy = Copies[static_cast<std::size_t>(row)];
  copy.Price1 = p.PriceItemId;
  copy.Price2 = p.PriceItemCount;
  copy.Price3 = p.Money;
  // The copy is updated even if its index lies past the list's lines; only an existing line can be
  // coloured.
  if (row < RowCount())
    MarkRow(row);
}

void TStallGoodsWindow::HoverRow(int32_t row, bool covered, int32_t tooltipX, const std::string &unpricedCaption) {
  // Tooltip and price text are built once per row change, not on each call.
  if (row == HoveredRow)
    return;
  PriceCaption.clear();
  PriceText.clear();
  HoveredRow = row;
  if (row < 0 || row >= RowCount()) {
    if (zu_MenuHandler)
      zu_MenuHandler->SetPopup(nullptr);
    return;
  }
  if (covered)
    return;
  const TStallEntry &copy = Copies[static_cast<std::size_t>(row)];
  ShowItemInfo(static_cast<uint16_t>(copy.ItemId), static_cast<uint16_t>(copy.Value), copy.Extra, Left + tooltipX,
               Top + 80, -1);
  PriceText = StallPriceText(copy);
  PriceCaption = PriceText.empty() ? unpricedCaption : "单价=";
}

} // namespace zu
