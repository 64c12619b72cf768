/*
 * Ends the sea windows in one call: formkit helpers take the window globals, while the zone
 * editor's owning pointer is reset directly.
 */
#include "features/sea/sea_windows.h"

#include "features/sea/tnal_seazoneedit.h"
#include "features/sea/trav_allotwork.h"
#include "features/sea/trav_boatmenutemp.h"
#include "features/sea/trav_invitmangetonship.h"
#include "hud/system/zu_formkit.h"

namespace zu {

void FreeSeaWindows() {
  formkit::FreeOwnedNow(Rav_AllotWork, Rav_BoatMenuTemp, Rav_InvitManGetOnShip);
  formkit::FreeGlobalsNow(Sea_Build);
  NAL_SeaZoneEdit.reset();
}

} // namespace zu
