/*
 * Answers the settings object's questions about the running client and carries loaded settings
 * back into the control bar, system buttons and connection. The host has no fields: its methods
 * look up the global objects at call time, so they can run before those objects exist or after
 * they are freed. A missing object then gives false, zero, the unchanged text or no action.
 */
#include "shell/stage/zu_gameset_host.h"

#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/tzu_tagbutton.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/system/tzu_sysform.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

class ClientHost : public Tzu_GameSetHost {
public:
  bool HasRememberedPassword() override { return zu_StageCtrl && !zu_StageCtrl->remembered.password.empty(); }

  // Nothing to copy: the stage controller reads the option through its
  // auto-reconnect hook, which asks the settings directly.
  void SetAutoLogin(bool) override {}

  bool ForceWorldChannel() override {
    return zu_Commute && zu_Commute->SecondSocketActive() && !zu_Commute->transferBlocked;
  }

  void AddSystemLine(const std::string &text) override { SystemNote(text); }

  // The id is cleared first, so a failed lookup leaves 0 rather than the caller's old value.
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
  void SetShortcutCommand(int slot, int16_t command) override {
    // The range test comes before the cast, since a negative slot would turn into a huge index.
    if (zu_ControlForm && slot >= 0 && slot < 8)
      zu_ControlForm->CommandButtons[static_cast<std::size_t>(slot)]->SetCommand(command);
  }

  void SetChannelButton(int code, const std::string &caption) override {
    if (!zu_ControlForm || !zu_ControlForm->ChannelButton)
      return;
    zu_ControlForm->ChannelButton->SetChannel(code);
    zu_ControlForm->ChannelButton->SetCaption(caption);
  }

  // The saved toggles come back through the toggles themselves, so their
  // buttons are placed as the toggles say.
  void ApplyMenuBytes(const std::array<uint8_t, 4> &bytes) override {
    if (!zu_ControlForm)
      return;
    Tzu_ControlForm &bar = *zu_ControlForm;
    // The opposite of the saved bit is stored because the toggle then flips it: a saved 1 is set
    // to 0 here and toggled back to 1.
    bar.CompactVitals = bytes[0] ^ 1;
    bar.ToggleCompactVitals();
    bar.RowsHidden = bytes[1] ^ 1;
    bar.ToggleSlotRows();
    for (Tzu_SysButton *b : zu_SysButtons)
      if (b) {
        b->SlideAway = (bytes[2] != 0) ? 0 : 1;
        b->ToggleSlide();
      }
    // The view is set one step before the wanted one, then cycled. Saved 0 starts from 2, while 1
    // and 2 both start from 0; other values cycle from the current state.
    if (bytes[3] == 0)
      bar.ChatViewState = 2;
    else if (bytes[3] == 1 || bytes[3] == 2)
      bar.ChatViewState = 0;
    bar.CycleChatView();
  }

  std::array<uint8_t, 4> MenuBytes() override {
    if (!zu_ControlForm)
      return {0, 0, 0, 0};
    // The first button speaks for the whole row, as ApplyMenuBytes gives them all the same value.
    const uint8_t slid = zu_SysButtons[0] ? zu_SysButtons[0]->SlideAway : 0;
    const std::array<uint8_t, 3> own = zu_ControlForm->OwnLayout();
    // The slide byte goes third, so the order matches what ApplyMenuBytes reads.
    return {own[0], own[1], slid, own[2]};
  }
  int GetMusicKind() override { return zu_SceneCtrl ? zu_SceneCtrl->GetMusicKind() : 0; }
  bool BeltPouchHasItems() override { return zu_Role && zu_Role->BeltPouchHasItems(); }
};

} // namespace

Tzu_GameSetHost &ClientGameSetHost() {
  // Built on the first call and shared by later ones, so the returned reference stays valid until
  // program exit.
  static ClientHost host;
  return host;
}

} // namespace zu
