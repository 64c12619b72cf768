#include "dispatch/map/zu_close_windows.h"

#include "features/events/tvex_wcgform.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/tty_faceoffform.h"
#include "features/growth/tvex_newholy.h"
#include "features/pets/tty_mercenaryform.h"
#include "features/social/tty_airlightform.h"
#include "features/social/tty_airlightlist.h"
#include "features/social/tty_giveflowerform.h"
#include "features/social/tty_textinputform.h"
#include "features/social/tzu_wugonraceform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/hud_world.h"
#include "hud/lists/tty_purelistform.h"
#include "hud/system/zu_formkit.h"

namespace zu {

namespace {

// Both routines end the self-practice: it must not go on in another scene
// nor in a battle.
void ClosePracticeWindow() {
  if (Rav_DrillWugon)
    Rav_DrillWugon->CloseAndFree();
}

void CloseWindowsHide(Tzu_GrBasic *w) {
  if (w)
    formkit::QueueHide(w);
}

// The player-name prompt closes without an answer; it gives up the modal
// state only when it holds it.
void CloseWindowsNamePrompt() {
  Tty_TextInputForm *w = ty_TextInputForm;
  if (!w)
    return;
  if (zu_MenuHandler && zu_MenuHandler->ModalForm == w)
    zu_MenuHandler->SetModal(false, w);
  CloseWindowsHide(w->NameList);
  w->NameListOpen = 0;
  CloseWindowsHide(w);
}

} // namespace

// Only the cross-server windows are named among the interaction windows;
// no other window is hidden here.
void CloseInteractionWindows() {
  if (!CrossServerMode())
    return;
  TVex_WCGSelParty::CloseAndFree();
  TVex_WCGForm::CloseAndFree();
}

void CloseWindowsForSceneChange() {
  ClosePracticeWindow();
  // A cross-server game's lobby and seat window belong to the map they were
  // opened on.
  CloseInteractionWindows();
  // No other window is named as closing at a scene change; the feature
  // windows that must not cross one close in their own scene handlers.
}

void CloseWindowsForBattle() {
  // The flower gift, the pure list, the face-off, the mercenaries and the
  // sky lantern wait hidden for the battle's end.
  if (ty_GiveFlowerForm) {
    CloseWindowsHide(ty_GiveFlowerForm->PhraseList);
    CloseWindowsHide(ty_GiveFlowerForm);
  }
  CloseWindowsHide(ty_PureListForm);
  CloseWindowsHide(ty_FaceOffForm.get());
  CloseWindowsHide(ty_MercenaryForm);
  CloseWindowsHide(ty_AirLightForm);
  ClosePracticeWindow();
  CloseWindowsNamePrompt();
  CloseHolyBeastWindow();
  // On the second server the two contest windows close as well.
  if (CrossServerMode()) {
    CloseWindowsHide(zu_WugonRaceForm);
    CloseWindowsHide(zu_FactionRaceForm);
  }
  CloseInteractionWindows();
}

} // namespace zu
