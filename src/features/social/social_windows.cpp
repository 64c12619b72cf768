/*
 * Tears down the social windows in one call, together with the two handles behind the escort and
 * post office windows, so that no global keeps a window of the world being left.
 */
#include "features/social/social_windows.h"

#include "features/social/tqi_bodygaurdforms.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "features/social/trav_askmarry.h"
#include "features/social/trav_bookwedding.h"
#include "features/social/trav_invitations.h"
#include "features/social/trav_simulate.h"
#include "features/social/trav_wedgift.h"
#include "features/social/tty_airlightform.h"
#include "features/social/tty_giveflowerform.h"
#include "features/social/tzu_prizeform.h"
#include "hud/system/zu_formkit.h"

namespace zu {

void FreeSocialWindows() {
  formkit::FreeGlobalsNow(Rav_BookWedding, ty_GiveFlowerForm, Rav_MessageForm, Rav_AskMarry, QI_BodyGaurdItemForm,
                          QI_BodyGaurdReciveObjForm, QI_BodyGaurdListCanSendForm, QI_PostOfficeWorkForm,
                          ty_AirLightForm, zu_PrizeForm, Rav_SendInvitation, Rav_RcvInvit, Rav_ReadInvit, Rav_WedGift);
  // The handles are not windows, so they are released separately, after the forms; both are empty
  // afterwards.
  QI_BodyGaurdHandle.reset();
  QI_PostOfficeHandle.reset();
}

} // namespace zu
