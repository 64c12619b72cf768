/*
 * Tears down the trade windows held in globals with one call, then drops the auction operation; a
 * window global missing from the list is not released here.
 */
#include "features/trade/market_windows.h"

#include "features/trade/tdul_zoneworkform.h"
#include "features/trade/tqi_sellshandle.h"
#include "features/trade/tqi_sellsmainform.h"
#include "features/trade/tqi_sellsselectobjform.h"
#include "features/trade/tvex_monthcard.h"
#include "features/trade/tw_setitempriceform.h"
#include "features/trade/tw_stallinoutitemform.h"
#include "features/trade/tw_stalltradeform.h"
#include "hud/system/zu_formkit.h"

namespace zu {

void FreeMarketWindows() {
  formkit::FreeGlobalsNow(W_StallTradeForm, J_StallTradeForm, W_SetHawkString, J_SetHawkString, vex_InputEditForm_Money,
                          vex_InputPriceForm, QI_SellsSelectObjForm, W_StallInOutItemForm, J_StallInOutItemForm,
                          QI_SellsMainForm, W_InputPriceForm, J_InputPriceForm, W_SetItemPriceForm, J_SetItemPriceForm,
                          Dul_BoxSelectMenu, Dul_ZoneWorkForm);
  // Reset only after the call above has returned, so the handle is still set while the windows are
  // being freed.
  QI_SellsHandle.reset();
}

} // namespace zu
