// The NPC shop messages: the stock (9), the prices the shop pays for the own
// items (27, which opens the shop window), and the results of purchases (10)
// and sales (52), each carrying the new money of the own character.
#include "base/errors.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/services/tdul_store.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

void ShopLine(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

int32_t ShopNonNegative(int32_t v) {
  if (v < 0)
    throw ERangeError("negative price or money in a shop message");
  return v;
}

void SetOwnMoney(int32_t money) {
  if (zu_Role)
    zu_Role->Money = static_cast<uint32_t>(ShopNonNegative(money));
}

} // namespace

void TStageHandlers::OnShopGoods(const std::string &p) {
  const uint8_t status = PayloadU8(p, 0);
  if (status == 1) {
    ShopLine("物价更改中,无法交易");
    return;
  }
  if (status == 2) {
    ShopLine("善恶度不符,无法交易");
    return;
  }
  if (!ActiveStore)
    return;
  // Whole 8-byte records only; a cut one at the end is left out, and so is
  // everything past the 200 entries the stock holds.
  const std::size_t records = (p.size() - 1) / 8;
  for (std::size_t i = 0; i < records && ActiveStore->StockCount < TDul_Store::kStockSize; ++i) {
    const std::size_t at = 1 + 8 * i;
    ActiveStore->AddStockEntry(PayloadU16(p, at), PayloadU16(p, at + 2), ShopNonNegative(PayloadI32(p, at + 4)), 0);
  }
}

void TStageHandlers::OnShopPrices(const std::string &p) {
  if (zu_Role) {
    zu_Role->ClearListedMarks();
    for (std::size_t at = 0; at + 9 <= p.size(); at += 9)
      zu_Role->MarkListedItems(PayloadU16(p, at), PayloadU16(p, at + 2), PayloadU8(p, at + 4),
                               ShopNonNegative(PayloadI32(p, at + 5)));
  }
  // Without a shop the list only marks the bag.
  if (ActiveStore && !ActiveStoreForm) {
    ActiveStoreForm = new TDul_Store_Form();
    if (zu_MenuHandler) {
      zu_MenuHandler->RegisterForm(ActiveStoreForm);
      zu_MenuHandler->SetFormVisible(ActiveStoreForm, true);
      zu_MenuHandler->SetFocus(ActiveStoreForm);
      zu_MenuHandler->SetModal(true, ActiveStoreForm);
    } else {
      ActiveStoreForm->Visible = true;
    }
  }
  if (zu_MsgSender)
    zu_MsgSender->SendDialogState(5, 2);
  if (ActiveStore)
    ActiveStore->PurchaseSettled = 1;
}

void TStageHandlers::OnShopPurchaseResult(const std::string &p) {
  for (std::size_t at = 0; at + 9 <= p.size(); at += 9) {
    const uint8_t result = PayloadU8(p, at);
    if (result == 2) {
      ShopLine("物价更改中,无法交易");
      continue;
    }
    if (result == 3) {
      ShopLine("钱不够");
      continue;
    }
    const uint16_t itemId = PayloadU16(p, at + 1);
    const uint16_t value = PayloadU16(p, at + 3);
    const int32_t money = PayloadI32(p, at + 5);
    if (zu_Role) {
      const uint8_t quality = ItemRecordOf(itemId).maxDurability();
      if (zu_Role->AddItem(itemId, value, quality, 0) == 0)
        zu_Role->ReportRefusedAdd("OnShopPurchaseResult", itemId, value, quality);
    }
    SetOwnMoney(money);
  }
  if (ActiveStore) {
    // The results of the sent cart empty it; those of a quick purchase keep
    // a cart the player has not sent yet.
    if (ActiveStore->PurchaseSettled == 0)
      ActiveStore->ClearBuyCart();
    ActiveStore->Ready = 1;
    if (zu_MsgSender)
      zu_MsgSender->SendStorePriceAck();
  }
  if (ActiveStoreForm)
    ActiveStoreForm->UpdateBagRows();
}

void TStageHandlers::OnShopSaleResult(const std::string &p) {
  bool pricesChanged = false;
  for (std::size_t at = 0; at + 10 <= p.size(); at += 10) {
    const uint8_t result = PayloadU8(p, at);
    if (result == 2) {
      ShopLine("物价更改中,无法交易");
      pricesChanged = true;
      continue;
    }
    if (result == 3) {
      ShopLine("东西不足,无法交易");
      continue;
    }
    const uint16_t itemId = PayloadU16(p, at + 1);
    const uint16_t value = PayloadU16(p, at + 3);
    const uint8_t quality = PayloadU8(p, at + 5);
    const int32_t money = PayloadI32(p, at + 6);
    // Only a sale the own bags really held changes the money.
    if (zu_Role && zu_Role->RemoveItem(itemId, value, quality, 16) == 1)
      SetOwnMoney(money);
  }
  if (pricesChanged && zu_MsgSender)
    zu_MsgSender->SendStorePriceAck();
  if (ActiveStore) {
    ActiveStore->Ready = 1;
    ActiveStore->ClearSellCart();
    ActiveStore->SendBuyCart();
  }
}

void RegisterShopHandlers(TMessageTable &table) {
  table.Register(9, "OnShopGoods", &TStageHandlers::OnShopGoods);
  table.Register(10, "OnShopPurchaseResult", &TStageHandlers::OnShopPurchaseResult);
  table.Register(27, "OnShopPrices", &TStageHandlers::OnShopPrices);
  table.Register(52, "OnShopSaleResult", &TStageHandlers::OnShopSaleResult);
}

} // namespace zu
