/*
 * Closes the event windows in one call: FreeEventWindows hands the listed window globals to
 * formkit::FreeGlobalsNow. A window missing from that list is not freed here, so a new event
 * window needs its global added to the call and its header included above.
 */
#include "features/events/event_windows.h"

#include "features/events/tcard_system.h"
#include "features/events/tday_login.h"
#include "features/events/teminentfight_selectnpc.h"
#include "features/events/titem_exchange.h"
#include "features/events/trk_king.h"
#include "features/events/tvex_famous.h"
#include "features/events/tvex_famousfight.h"
#include "features/events/tvex_pop_5.h"
#include "features/events/tvex_stitchqa.h"
#include "features/events/tvex_wcgform.h"
#include "features/events/tvex_wcghistoryform.h"
#include "hud/system/zu_formkit.h"

namespace zu {

void FreeEventWindows() {
  formkit::FreeGlobalsNow(Vex_WCGSelParty, Vex_WCGForm, Vex_WCGHistoryForm, Vex_Pop_5, RK_KingBox, RK_KingForm,
                          vex_FamousSelNpc, vex_Famous_BuyItem, Card_System, Vex_QA_Exchange, Vex_Inquire_QA,
                          Vex_StitchQA, EminentFight_SelectNpc, Item_Exchange, Vex_SelFamousFight_Num, Vex_RankPop,
                          Vex_FamousFight, Day_Login);
}

} // namespace zu
