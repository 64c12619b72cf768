/*
 * Tears down the service windows in one call, by two routes: FreeOwnedNow takes the express, guard
 * and bank windows, while FreeGlobalsNow takes those reached through the other globals.
 */
#include "features/services/service_windows.h"

#include "features/services/tdul_comchooseform1.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tmox_goldstoveform.h"
#include "features/services/tmox_highlevelskillrepair.h"
#include "features/services/tmox_stonemaker.h"
#include "features/services/tmox_vibank.h"
#include "features/services/tmox_viexpress.h"
#include "features/services/tvex_weappoweradd.h"
#include "features/services/tw_practiceskillform.h"
#include "features/services/valentine_board.h"
#include "hud/system/zu_formkit.h"

namespace zu {

void FreeServiceWindows() {
  formkit::FreeOwnedNow(mox_VIExpress, mox_VIBodyGuard, mox_VIBank);
  // A window added to this group of globals has to be listed here too, or this call leaves it
  // standing.
  formkit::FreeGlobalsNow(mox_ExplainForm, vex_WeapPowerAdd, W_PracticeSKillForm, mox_StoneMaker,
                          mox_HighLevelSkillRepair);
  FreeValentNotePop();
  // The crafting choosers shut the trade gate while they stand.
  formkit::FreeGlobalsNow(ComChooseForm1Ref, ComChooseForm2Ref);
}

} // namespace zu
