#include "features/services/tdul_store.h"

#include "base/le.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_dialogs.h"
#include "hud/zu_commandform.h"
#include "net/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/zu_role.h"

namespace zu {

std::unique_ptr<TDul_Store> ActiveStore;
TDul_Store_Form *ActiveStoreForm = nullptr;

namespace {

// The command window's pending value while the guard's shop is open.
constexpr int32_t kGuardShopValue = 58204;

} // namespace

// ---- the shop ----

void TDul_Store::AddStockEntry(uint16_t itemId, uint16_t value, int32_t price, uint8_t extra) {
  Stock[StockCount] = {itemId, value, extra, price};
  if (price != 0)
    ++StockCount;
}

void TDul_Store::ClearBuyCart() {
  for (long i = BuyCart.low; i <= BuyCart.high; ++i)
    BuyCart[i] = 0;
  BuyCount = 0;
  BuyTotal = 0;
}

void TDul_Store::ClearSellCart() {
  constexpr uint8_t kInCart = 0x10;
  for (long i = SellCart.low; i <= SellCart.high; ++i) {
    const int32_t entry = SellCart[i];
    if (entry >= 1 && entry <= kBagEntries && zu_Role)
      zu_Role->Bags[BagKind + 1][entry - 1].State &= static_cast<uint8_t>(~kInCart);
    SellCart[i] = 0;
  }
  SellCount = 0;
  SellTotal = 0;
}

void TDul_Store::SendBuyCart() {
  if (!Ready)
    return;
  // Eight bytes per cart position: the stock entry's item, value and price.
  // An empty cart still goes out; its (empty) results bring the refreshed
  // list that settles the purchase.
  std::string data;
  for (long i = BuyCart.low; i <= BuyCart.high; ++i) {
    const int32_t entry = BuyCart[i];
    if (entry < 1 || entry > StockCount)
      continue;
    const RDul_StockEntry &e = Stock[entry - 1];
    PutU16LE(data, e.ItemId);
    PutU16LE(data, e.Value);
    PutI32LE(data, e.Price);
  }
  PurchaseSettled = 0;
  // The server answers the purchase with message 10.
  if (zu_MsgSender)
    zu_MsgSender->SendShopPurchase(data);
}

// ---- the window ----

TDul_Store_Form::TDul_Store_Form() {
  Tzu_Form::SetBounds(50, 60, 737, 408);
  Picture = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? "buy001s" : "buy001");
  if (zu_Role)
    zu_Role->CompactBags();
  if (ActiveStore && ActiveStore->StockCount > 0) {
    const int32_t bag = Tzu_Role::BagOfItem(ActiveStore->Stock[0].ItemId);
    ActiveStore->BagKind = (bag >= 1 && bag <= 4 ? bag : 4) - 1;
  }
  StockRows = RowsFor(ActiveStore ? ActiveStore->StockCount : 0);
  UpdateBagRows();
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  CloseButton->SetBounds(666, 46, 16, 16);
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
}

TDul_Store_Form::~TDul_Store_Form() {
  if (ActiveStoreForm == this)
    ActiveStoreForm = nullptr;
}

void TDul_Store_Form::UpdateBagRows() {
  const int32_t bag = (ActiveStore ? ActiveStore->BagKind : 0) + 1;
  BagRows = RowsFor(zu_Role && bag >= 1 && bag <= 5 ? zu_Role->ItemCount[bag] : 0);
}

void TDul_Store_Form::Close() {
  if (ActiveStore && (!ActiveStore->Ready || !ActiveStore->PurchaseSettled))
    return;
  if (ActiveStore) {
    if (ActiveStore->Mode == 1)
      ActiveStore->ClearSellCart();
    else
      ActiveStore->ClearBuyCart();
  }
  if (zu_MsgSender)
    zu_MsgSender->SendDialogState(5, 1);
  // The guard's shop tells the guard that the player is done.
  if (zu_CommandForm && zu_CommandForm->PendingCommandValue == kGuardShopValue) {
    if (zu_MsgSender)
      zu_MsgSender->SendCategory163Command(15, std::string(1, '\x02'));
    zu_CommandForm->PendingCommandValue = 0;
  }
  ActiveStore.reset();
  ActiveStoreForm = nullptr;
  // The NPC's shop effect waited for the window: the next effect may run.
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
  if (!zu_MenuHandler) {
    delete this;
    return;
  }
  zu_MenuHandler->SetModal(false, this);
  zu_MenuHandler->UnregisterForm(this);
  zu_MenuHandler->QueueFree(this);
}

void TDul_Store_Form::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, false, Left, Top);
  // The stock, row by row from the first row shown.
  if (ActiveStore)
    for (int32_t r = 0; r < VisibleRows; ++r)
      for (int32_t c = 0; c < 5; ++c) {
        const int32_t index = (StockFirstRow + r) * 5 + c;
        if (index >= ActiveStore->StockCount)
          break;
        canvas.DrawItemIcon(Left + 320 + 40 * c, Top + 128 + 40 * r, true, ActiveStore->Stock[index].ItemId);
      }
  // The own items of the shop's bag that the shop buys.
  if (zu_Role && ActiveStore) {
    const long bag = ActiveStore->BagKind + 1;
    int32_t shown = 0;
    for (int32_t i = 0; i < zu_Role->UsedCount[bag] && shown < 20; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[bag][i];
      if (e.ItemId == 0 || !e.Listed() || e.StateOnly() >= 16)
        continue;
      canvas.DrawItemIcon(Left + 72 + 40 * (shown % 5), Top + 128 + 40 * (shown / 5), true, e.ItemId);
      ++shown;
    }
  }
  const uint32_t money = zu_Role ? zu_Role->Money : 0;
  const std::string text = Format("%u", money);
  canvas.DrawText(kFontSmall, Left + 154 + 100 - canvas.TextWidth(kFontSmall, text, false), Top + 324, 0, 0xFFFF, 0,
                  100, 16, text, true);
}

void TDul_Store_Form::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void FreeStoreWindows() {
  ActiveStore.reset();
  TDul_Store_Form *form = ActiveStoreForm;
  ActiveStoreForm = nullptr;
  if (!form)
    return;
  if (zu_MenuHandler)
    zu_MenuHandler->UnregisterForm(form);
  delete form;
}

} // namespace zu
