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

namespace {

template <class TWindow> void FreeGrowthWindow(std::unique_ptr<TWindow> &window) {
  if (!window)
    return;
  if (zu_MenuHandler)
    zu_MenuHandler->UnregisterForm(window.get());
  window.reset();
}

} // namespace

void FreeGrowthWindows() {
  FreeGrowthWindow(mox_PickSkillPtForm);
  FreeGrowthWindow(QI_DelSKillForm);
  FreeGrowthWindow(QITransmigration);
  FreeGrowthWindow(Rav_RecordWugon);
  FreeGrowthWindow(Rav_UseForce);
  FreeGrowthWindow(ty_FaceOffForm);
  FreeGrowthWindow(vex_DrillWugon);
  FreeGrowthWindow(vex_OkCancelForm);
  FreeGrowthWindow(vex_ExchangePoint);
  FreeGrowthWindow(Vex_ThreeTurnRoleWugon);
  // The practice and inner-force windows and the self-made art's windows
  // (with the preview and its sound list) end with the world too: left to
  // their statics they outlived the window manager at exit.
  FreeGrowthWindow(Rav_DrillWugon);
  FreeGrowthWindow(zu_InpowerForm);
  // The study window shuts the trade gate while it stands: left over, it
  // would keep the next world's trades shut.
  FreeGrowthWindow(Rav_StudyWugon);
  formkit::FreeGlobalsNow(mox_CutBBInfoForm);
  FreeSelfMadeArtWindows();
}

} // namespace zu
