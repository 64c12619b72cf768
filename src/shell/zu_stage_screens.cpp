// What each stage shows: the windows its entry creates and its exit frees,
// and the per-frame drawing of the stage.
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
  zu_LoginForm->visible = true;
  zu_DarkCodeForm = std::make_unique<Tzu_DarkCodeForm>();
  // TODO(Tzu_MenuHandler.RegisterForm): register both windows.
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
  zu_LoginForm.reset();
  zu_DarkCodeForm.reset();
  if (freeBackgroundOnLoginExit) {
    // TODO(background surface): free it.
  }
}

void Tzu_StageCtrl::EnterRoleCreation() {
  zu_NewRoleForm = std::make_unique<Tzu_NewRoleForm>();
  zu_NewRoleForm->visible = true;
  zu_NewRoleForm->focus = 0;
  // TODO(Tzu_MonthPop, Tzu_DatePop): the birthday pickers.
  // TODO(Tzu_MenuHandler.RegisterForm, SetFocus): register the window and
  // focus its name entry.
}

void Tzu_StageCtrl::FreeRoleCreation() {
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
