/*
 * Takes the account, recharge and game-master windows out of the menu handler before deleting
 * them, so it is not left holding pointers to freed windows.
 */
#include "hud/system/hud_account_windows.h"

#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tvex_expelgang.h"
#include "hud/system/tqi_gmform.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "hud/system/tzu_monthcardform.h"
#include "hud/system/tzu_monthcardform3.h"

namespace zu {

void FreeAccountWindows() {
  auto drop = [](Tzu_GrBasic *w) {
    if (!w)
      return;
    if (zu_MenuHandler) {
      zu_MenuHandler->SetModal(false, w);
      zu_MenuHandler->UnregisterForm(w);
    }
    delete w;
  };
  drop(zu_ChgPasswdForm);
  drop(zu_DeleteRoleForm);
  drop(zu_MonthCardForm);
  drop(zu_SaveMonthCardForm);
  drop(zu_ShoesOrDrug);
  drop(zu_MonthCardForm2);
  drop(zu_MonthCardForm3);
  drop(zu_NewInfoForm);
  drop(VEX_SelForm);
  drop(QI_ShowAtrForm);
  drop(QI_LockForm);
  drop(Vex_ExpelGang);
  // release() empties the unique_ptr first, so drop does the only delete.
  if (QI_GMForm)
    drop(QI_GMForm.release());
  QI_PrizeHunterHandle.reset();
}

} // namespace zu
