// What each stage shows: the windows its entry creates and its exit frees,
// and the per-frame drawing of the stage.
#include "gui/tzu_menuhandler.h"
#include "net/zu_commute.h"
#include "shell/zu_darkcodeform.h"
#include "shell/zu_loginform.h"
#include "shell/zu_newroleform.h"
#include "shell/zu_stage.h"

namespace zu {

void Tzu_StageCtrl::LoadNewsPicture() {
  // TODO(Tzu_MrgFile, JPEG decoding): the news picture "ver001s"/"ver001" of
  // pic\newinfo.mrg into the background surface.
}

void Tzu_StageCtrl::FreeNewsPictures() {
  // TODO(background surface): free it.
}

void Tzu_StageCtrl::EnterLoginScreen() {
  // TODO(background surface): backpic.jpg or backpic_gat.jpg (language type
  // 2), guarded: a missing picture leaves the screen without background.
  zu_LoginForm = std::make_unique<Tzu_LoginForm>();
  zu_DarkCodeForm = std::make_unique<Tzu_DarkCodeForm>();
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(zu_LoginForm.get());
    zu_MenuHandler->SetFormVisible(zu_LoginForm.get(), true);
    zu_MenuHandler->RegisterForm(zu_DarkCodeForm.get());
  } else {
    zu_LoginForm->SetVisible(true);
  }
  if (!remembered.account.empty()) {
    // The automatic login after an automatic reconnect exit, with the login
    // this session remembered in memory.
    zu_LoginForm->SetCredentials(remembered.account, remembered.password);
    ConnectAndLogin(remembered.account, remembered.password);
    // TODO(Tzu_Cursor.SetShape): the busy cursor (11).
  }
}

void Tzu_StageCtrl::FreeLoginWindows() {
  // TODO(Tzu_ChannelPop): unregister and free the channel pop-up.
  if (zu_MenuHandler) {
    zu_MenuHandler->UnregisterForm(zu_LoginForm.get());
    zu_MenuHandler->UnregisterForm(zu_DarkCodeForm.get());
  }
  zu_LoginForm.reset();
  zu_DarkCodeForm.reset();
  if (freeBackgroundOnLoginExit) {
    // TODO(background surface): free it.
  }
}

void Tzu_StageCtrl::EnterRoleCreation() {
  zu_NewRoleForm = std::make_unique<Tzu_NewRoleForm>();
  zu_NewRoleForm->focus = 0;
  // TODO(Tzu_MonthPop, Tzu_DatePop): the birthday pickers.
  // TODO(Tzu_Editor): the focus goes to the name entry; until entries exist
  // the window itself is focused, which brings it up.
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(zu_NewRoleForm.get());
    zu_MenuHandler->SetFocus(zu_NewRoleForm.get());
  } else {
    zu_NewRoleForm->SetVisible(true);
  }
}

void Tzu_StageCtrl::FreeRoleCreation() {
  if (zu_MenuHandler)
    zu_MenuHandler->UnregisterForm(zu_NewRoleForm.get());
  zu_NewRoleForm.reset();
  // TODO(background surface): free it.
}

void Tzu_StageCtrl::CreateWorldWindows() {
  // TODO(world windows): the claim-bag handle, the message windows, the
  // control bar, the edge and money buttons (outside transfer mode), the
  // vehicle buttons, the command menu and the other world windows are created
  // by their subsystems' issues.
}

void Tzu_StageCtrl::FreeWorldWindows() {
  // TODO(world windows): freed in the order they are listed once they exist.
}

void Tzu_StageCtrl::CreateItemIcons() {
  // TODO(Tzu_DXSurItemDB): the item icon database with the cache sizes of the
  // video level, loading pic\items.mrg.
}

void Tzu_StageCtrl::RestoreStagePictures() {
  switch (currentStage) {
  case stNews:
    LoadNewsPicture();
    break;
  case stWorld:
    CreateItemIcons();
    break;
  default:
    // TODO(background surface): the login background again.
    break;
  }
}

void Tzu_StageCtrl::Draw() {
  // TODO(drawing): hover enter/leave, the background of stages 0-2, the
  // composed scene of stage 3 through the lighting blend, then the overlays.
}

} // namespace zu
