// Team messages: a party formed (42), disbanded (43), a member put out (44)
// or leaving (45), and an invitation to join a party (46). The party list
// (69) and the sub-coded team update (47) live with the registries.
#include "base/pascal_random.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_partymanager.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

namespace {

// Keeps two pictures of a party in step: the party records, found through the player registry, and
// the groups of characters on the map. Each message that forms, ends or shrinks a party updates
// the record first and the map group second, and skips a side where the player is unknown or out
// of view. An invitation changes neither: it is refused, dropped or turned into a question whose
// answer goes to the command form.
constexpr auto TeamMessagesLine = &SystemNote;

Tzu_Player *TeamKnownPlayer(int32_t roleId) {
  return zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
}

Tzu_Man *InView(int32_t roleId) { return zu_ManManager ? zu_ManManager->FindMan(roleId) : nullptr; }

// The member leaves the party of its record; a leaving leader takes the
// whole party with it when `leaderEndsParty`.
void LeaveParty(int32_t roleId, bool leaderEndsParty) {
  // The party is reached through the id in the player's record. If the record, the registry or the
  // party is missing, nothing happens.
  Tzu_Player *p = TeamKnownPlayer(roleId);
  if (!p || !zu_PartyManager)
    return;
  Tzu_Party *party = zu_PartyManager->FindParty(p->partyId);
  if (!party)
    return;
  // The leader is compared by record and not by id. When the flag is false, even the leader goes
  // as a single member and the party stays.
  if (leaderEndsParty && party->leader == p)
    zu_PartyManager->RemoveParty(party->partyId);
  else
    party->RemoveMember(roleId);
}

void LeaveGroup(int32_t roleId) {
  if (Tzu_Man *man = InView(roleId); man && man->Team)
    man->Team->RemoveMember(roleId);
}

// Both ranges include their ends: 11 and 18 refuse, 10 and 19 do not.
bool ShapeRefusesTeams(uint8_t shape) { return (shape >= 11 && shape <= 18) || (shape >= 138 && shape <= 145); }

} // namespace

void TStageHandlers::OnTeamFormed(const std::string &p) {
  const int32_t leaderId = PayloadI32(p, 0);
  const uint16_t partyId = PayloadU16(p, 4);
  // The name follows the four-byte id and the two-byte party id. Six bytes give an empty name, and
  // substr throws on fewer.
  const std::string name = p.substr(6);
  Tzu_Player *leader = TeamKnownPlayer(leaderId);
  if (zu_PartyManager) {
    Tzu_Party *party = zu_PartyManager->GetParty(zu_PartyManager->AddParty(partyId));
    if (party)
      party->SetLeader(leader, name);
  }
  // This link is what LeaveParty and OnTeamDisbanded follow later; without it they would not find
  // the party.
  if (leader)
    leader->partyId = partyId;
  // The map group takes at most 20 bytes of the name, while the party keeps all of it.
  if (InView(leaderId) && zu_GroupManager)
    zu_GroupManager->AddGroup(leaderId, name.substr(0, 20));
}

void TStageHandlers::OnTeamDisbanded(const std::string &p) {
  const int32_t leaderId = PayloadI32(p, 0);
  // The message names only the leader, so the party id has to come from the leader's record.
  if (const Tzu_Player *leader = TeamKnownPlayer(leaderId); leader && zu_PartyManager)
    zu_PartyManager->RemoveParty(leader->partyId);
  if (InView(leaderId) && zu_GroupManager)
    zu_GroupManager->RemoveGroup(leaderId);
}

void TStageHandlers::OnTeamKicked(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  // Only the named player goes; the party itself stays.
  LeaveParty(roleId, false);
  LeaveGroup(roleId);
  if (roleId == ownRoleId)
    TeamMessagesLine("你已被踢出队伍");
}

void TStageHandlers::OnTeamLeft(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  // Unlike a removal, a leader who leaves on their own ends the whole party.
  LeaveParty(roleId, true);
  LeaveGroup(roleId);
  if (roleId == ownRoleId)
    TeamMessagesLine("你已经离开队伍");
}

void TStageHandlers::OnTeamInvitation(const std::string &p) {
  const int32_t inviterId = PayloadI32(p, 0);
  if (!zu_ManManager)
    return;
  // This is the only refusal that is answered at once, with 0; the later exits send the server
  // nothing.
  if (!zu_ManManager->CanWalkTo(inviterId)) {
    if (zu_MsgSender)
      zu_MsgSender->SendTeamInviteAnswer(0, inviterId);
    return;
  }
  const Tzu_Man *own = zu_ManManager->OwnMan;
  Tzu_Man *inviter = InView(inviterId);
  if (!own || !inviter || ShapeRefusesTeams(own->GetShape()))
    return;
  // Checked after the inviter is known to be in view, because the line needs the name.
  if ((zu_SceneCtrl && zu_SceneCtrl->IsBusy()) || IsBusyWindowOpen()) {
    TeamMessagesLine(inviter->GetName() + "邀你加入队伍失败");
    return;
  }
  // The question quotes the group's name, so without a group on the map it is not asked.
  const Tzu_Group *group = zu_GroupManager ? zu_GroupManager->FindGroup(inviterId) : nullptr;
  if (!group || !zu_OKCancelForm)
    return;
  // Random(n) gives 0 to n - 1, so the dialog opens with left in 150 to 499 and top in 100 to 299.
  const int32_t left = 150 + Random(350);
  const int32_t top = 100 + Random(200);
  zu_OKCancelForm->SetBounds(left, top, zu_OKCancelForm->Width, zu_OKCancelForm->Height);
  // The inviter's id is the tag and comes back with the answer. The command form is tested only
  // then, as it may have closed while the question was open.
  zu_OKCancelForm->AskWithTag(inviterId, group->Name + "小队队长" + inviter->GetName() + " 想邀你加入队伍，接受吗？",
                              [](bool ok, int32_t tag) {
                                if (zu_CommandForm)
                                  zu_CommandForm->AnswerTeamInvite(ok, tag);
                              });
}

void RegisterTeamHandlers(TMessageTable &table) {
  table.Register(42, "OnTeamFormed", &TStageHandlers::OnTeamFormed);
  table.Register(43, "OnTeamDisbanded", &TStageHandlers::OnTeamDisbanded);
  table.Register(44, "OnTeamKicked", &TStageHandlers::OnTeamKicked);
  table.Register(45, "OnTeamLeft", &TStageHandlers::OnTeamLeft);
  table.Register(46, "OnTeamInvitation", &TStageHandlers::OnTeamInvitation);
}

} // namespace zu
