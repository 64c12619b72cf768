/*
 * Closes bank, claim bag and auction in that order; a standard exception from the first two is
 * swallowed, one from the auction reaches the caller.
 */
#include "features/trade/trade_closing.h"

#include <exception>

#include "features/trade/tqi_backhandle.h"
#include "features/trade/tqi_bankhandle.h"
#include "features/trade/tqi_sellshandle.h"
#include "features/trade/tqi_sellsmainform.h"
#include "hud/chat/tzu_noteform.h"

namespace zu {

bool CloseTradeForBattle() {
  try {
    if (QI_BankHandle)
      TQI_BankHandle::Close();
  } catch (const std::exception &) {
  }
  try {
    if (QI_BackHandle)
      QI_BackHandle->Close();
  } catch (const std::exception &) {
  }
  // Window or handle alone counts as open; the bank and claim bag do not affect the answer.
  if (!QI_SellsMainForm && !QI_SellsHandle)
    return false;
  SystemNote("PK中..玩家拍卖物品不会遗失..");
  TQI_SellsMainForm::CloseAuction();
  return true;
}

} // namespace zu
