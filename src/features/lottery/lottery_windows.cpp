/*
 * Ends the windows of the lottery, casino and gift-word features in one call by handing their
 * globals to formkit::FreeGlobalsNow. The list is written out by hand, so a new global window of
 * this kind has to be added to it to end with the world.
 */
#include "features/lottery/lottery_windows.h"

#include "features/lottery/tfob_laba.h"
#include "features/lottery/trav_casino.h"
#include "features/lottery/trav_casinomenu.h"
#include "features/lottery/trav_laba.h"
#include "features/lottery/tux_online_laba.h"
#include "features/lottery/tvex_happypoke.h"
#include "features/lottery/tw_changegiftform.h"
#include "features/lottery/tw_changewordform.h"
#include "features/lottery/tw_lotteryanim.h"
#include "features/lottery/tw_selectnumform.h"
#include "hud/system/zu_formkit.h"

namespace zu {

void FreeLotteryWindows() {
  formkit::FreeGlobalsNow(Vex_ShowBmp, W_ChangeWordForm, Vex_HappyPoke, FOB_KeyKing, FOB_Laba, Rav_Laba, W_SelectNumPop,
                          W_SelectNumForm, Rav_CasinoMenu, Rav_Casino, W_ChooseWordForm, W_ChangeGiftForm, W_DataForm,
                          W_LotteryAnim);
}

} // namespace zu
