#include "features/growth/growth_windows.h"

#include "features/growth/tmox_cutbbinfoform.h"
#include "features/growth/tqi_delskillform.h"
#include "features/growth/tqitransmigration.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_recordwugon.h"
#include "features/growth/trav_studywugon.h"
#include "features/growth/trav_useforce.h"
#include "features/growth/tty_faceoffform.h"
#include "features/growth/tvex_drillwugon.h"
#include "features/growth/tvex_exchangepoint.h"
#include "features/growth/tvex_threeturnrolewugon.h"
#include "features/growth/tzu_inpowerform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/system/zu_formkit.h"

namespace zu {

void FreeGrowthWindows() {
  formkit::FreeOwnedNow(mox_PickSkillPtForm, QI_DelSKillForm, QITransmigration, Rav_RecordWugon, Rav_UseForce,
                        ty_FaceOffForm, vex_DrillWugon, vex_OkCancelForm, vex_ExchangePoint, Vex_ThreeTurnRoleWugon);
  // The practice and inner-force windows and the self-made art's windows
  // (with the preview and its sound list) end with the world too: left to
  // their statics they outlived the window manager at exit.
  formkit::FreeOwnedNow(Rav_DrillWugon, zu_InpowerForm);
  // The study window shuts the trade gate while it stands: left over, it
  // would keep the next world's trades shut.
  formkit::FreeOwnedNow(Rav_StudyWugon);
  formkit::FreeGlobalsNow(mox_CutBBInfoForm);
  FreeSelfMadeArtWindows();
}

} // namespace zu
