#include "shell/zu_gameset_host.h"

#include "hud/tzu_noteform.h"
#include "net/zu_commute.h"
#include "shell/zu_stage.h"
#include "world/tzu_playermanager.h"

namespace zu {

namespace {

class ClientHost : public Tzu_GameSetHost {
public:
  bool HasRememberedPassword() override { return zu_StageCtrl && !zu_StageCtrl->remembered.password.empty(); }

  // TODO(Tzu_StageCtrl auto-login flag): the stage controller reads the
  // option through its auto-reconnect hook, which asks the settings directly.
  void SetAutoLogin(bool) override {}

  bool ForceWorldChannel() override {
    return zu_Commute && zu_Commute->SecondSocketActive() && !zu_Commute->transferBlocked;
  }

  void AddSystemLine(const std::string &text) override {
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine(text, 0);
  }

  bool FindPlayerByName(const std::string &name, int32_t &id) override {
    id = 0;
    if (!zu_PlayerManager)
      return false;
    Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfName(name));
    if (!p)
      return false;
    id = p->roleId;
    return true;
  }

  std::string ReplaceUndisplayableChars(const std::string &s) override {
    return zu_StageCtrl ? zu_StageCtrl->ReplaceUndisplayableChars(s) : s;
  }

  void QueueRequest(const std::string &request) override {
    if (zu_Commute)
      zu_Commute->QueueRequest(request);
  }
  // TODO(Tzu_TagButton, Tzu_ControlForm, Tzu_SceneCtrl.GetMusicKind,
  // Tzu_Role.BeltPouchHasItems): the control bar's shortcut and channel
  // buttons, its panel toggles, the scene's music kind and the belt pouch
  // answer through the defaults until those windows and objects exist.
};

} // namespace

Tzu_GameSetHost &ClientGameSetHost() {
  static ClientHost host;
  return host;
}

} // namespace zu
