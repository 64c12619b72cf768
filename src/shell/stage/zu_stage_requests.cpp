// The stage controller's one-line request wrappers, the answers it gives to
// questions of other subsystems, and the tables filled from payloads.
#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "battle/tro.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "platform/files.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The chat input's item-link block: a count byte and 5 bytes per link.
std::string ChatLinks() {
  if (zu_ControlForm && zu_ControlForm->ChatEditor)
    return zu_ControlForm->ChatEditor->GetItemLinkBlock();
  return std::string(1, '\0');
}

void Chat(int32_t channel, const std::string &text) {
  if (zu_MsgSender)
    zu_MsgSender->SendChannelChat(channel, ChatLinks(), text);
}

void Queue(const std::string &request) {
  if (zu_Commute)
    zu_Commute->QueueRequest(request);
}

} // namespace

void Tzu_StageCtrl::SendWorldChat(const std::string &text) { Chat(1, text); }
void Tzu_StageCtrl::SendBroadcastChat(const std::string &text) { Chat(2, text); }
void Tzu_StageCtrl::SendSchoolChat(const std::string &text) { Chat(4, text); }
void Tzu_StageCtrl::SendOrgChat(const std::string &text) { Chat(5, text); }
void Tzu_StageCtrl::SendTeamChat(const std::string &text) { Chat(6, text); }
void Tzu_StageCtrl::SendCoupleChat(const std::string &text) { Chat(11, text); }
void Tzu_StageCtrl::SendWishChat(const std::string &text) { Chat(13, text); }

void Tzu_StageCtrl::SendGuestChat(const std::string &text) {
  if (zu_MsgSender)
    zu_MsgSender->SendGuestChatLine(text);
}

void Tzu_StageCtrl::SendPrivateChat(int64_t targetId, const std::string &text) {
  if (zu_MsgSender)
    zu_MsgSender->SendPrivateChat(targetId, ChatLinks(), text);
}

void Tzu_StageCtrl::SendNearbyChatTo(uint8_t count, const std::vector<int32_t> &ids, const std::string &text) {
  std::string r;
  PutU8(r, 4);
  // The count says how many ids follow; never more than the caller gave.
  const std::size_t n = count < ids.size() ? count : ids.size();
  PutU8(r, static_cast<uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i)
    PutI32LE(r, ids[i]);
  r += ChatLinks();
  r += text;
  Queue(r);
}

void Tzu_StageCtrl::SendValueList(uint8_t count, const std::vector<int32_t> &values) {
  std::string data;
  const std::size_t n = count < values.size() ? count : values.size();
  PutU8(data, static_cast<uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i)
    PutI32LE(data, values[i]);
  if (zu_MsgSender)
    zu_MsgSender->SendValueList(data);
}

void Tzu_StageCtrl::SendLeaveGame() {
  if (zu_MsgSender)
    zu_MsgSender->SendLeaveGame();
}

void Tzu_StageCtrl::SendStandPosition(int32_t x, int32_t y, int32_t kind) {
  if (zu_MsgSender)
    zu_MsgSender->SendStandPosition(x, y, kind);
}

void Tzu_StageCtrl::SendChangeScene(int32_t scene, int32_t a, int32_t b, int32_t kind) {
  if (zu_MsgSender)
    zu_MsgSender->SendChangeScene(scene, a, b, kind);
}

void Tzu_StageCtrl::SendCommandText(const std::string &text) {
  if (zu_MsgSender)
    zu_MsgSender->SendCommandText(text);
}

bool Tzu_StageCtrl::CheckBoxPassword(bool accepted, bool, const std::string &text) {
  if (!accepted)
    return false;
  // The box's password is the server's to check: the attempt goes to it as
  // the accepted answer did, and the server answers a wrong one itself.
  std::string r = std::string("\x31\xAB\x02", 3) + text.substr(0, 4);
  Queue(r);
  return true;
}

void Tzu_StageCtrl::AnswerInvitation(bool yes, int32_t id) {
  if (id == -1)
    return;
  std::string r("\x31\xB3\x02", 3);
  PutU8(r, yes ? 1 : 2);
  PutI32LE(r, id);
  Queue(r);
}

void Tzu_StageCtrl::BattleItemHook(int32_t itemId, int phase) {
  // The special weapons bring their own commands into a running battle.
  const bool specialWeapon = (itemId >= 11180 && itemId <= 11184) || (itemId >= 12181 && itemId <= 12185) ||
                             (itemId >= 13105 && itemId <= 13109) || (itemId >= 14095 && itemId <= 14099) ||
                             (itemId >= 15119 && itemId <= 15123) || (itemId >= 15901 && itemId <= 15906) ||
                             (itemId >= 18120 && itemId <= 18124);
  if (specialWeapon && phase == 0 && RO_Fight)
    RO_Fight->InitCommandMenu();
  // Item 27173 also halves the battle's speed byte and sets its fractional
  // speed, restoring both when its effect ends; only the battle screen's own
  // pacing reads them, which this client leaves out, so only the item's own
  // state is kept (the move range the battle halves is kept by the battle).
  if (itemId != 27173)
    return;
  if (phase == 0) {
    battleItemActive = true;
  } else if (phase == 1) {
    battleItemActive = false;
    battleItemSpeed = 0;
  }
}

void Tzu_StageCtrl::AnswerCombinedSkillInvitation(bool yes, int32_t inviterId) {
  if (!zu_MsgSender)
    return;
  std::string id;
  PutI32LE(id, inviterId);
  if (yes) {
    zu_MsgSender->SendStartBattle(0, {1, 1, 0, 9, 1}, 3, 11002, Random(99999), 0, 0);
    if (zu_SceneCtrl)
      zu_SceneCtrl->SelfMadeFight = 1;
    zu_MsgSender->SendWugonCommand(6, id + std::string(1, '\x01'));
  } else {
    zu_MsgSender->SendWugonCommand(6, id + std::string(1, '\x02'));
    zu_MsgSender->SendWugonCommand(10, std::string());
    if (zu_CommandForm)
      zu_CommandForm->ArtPartnerId = 0;
  }
}

void Tzu_StageCtrl::RemoveSchoolItems() {
  if (!zu_Role)
    return;
  // The school's tokens: at most one entry of each, in state 0, leaves the
  // own bags.
  for (uint16_t id = 53818; id <= 53842; ++id)
    zu_Role->RemoveItemsInState(id, 0, 1);
}

void Tzu_StageCtrl::ProbeServerIni() {
  if (!FileExists(ClientFolder() + "server.ini"))
    throw EInOutError("server.ini not found");
}

} // namespace zu
