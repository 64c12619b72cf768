// The organisation messages (78 to 92): founding, recommending, ranks,
// leaders, members joining, leaving and expelled, money and titles keep the
// organisation records and the players' organisation ids in step; message
// 90 also carries the re-rolled base attributes of role creation.
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/social/tzu_askjoinorgform.h"
#include "features/social/tzu_orgrankforms.h"
#include "hud/chat/tzu_noteform.h"
#include "net/zu_payload.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Keeps three places in step when organisation messages arrive: the organisation's officer slots
// in zu_OrgManager, the orgId of known players in zu_PlayerManager, and the own role's id in
// zu_Role. A handler reads its fields at fixed offsets, changes these records and then writes a
// system line if the names it needs are known. Several lines depend on whether the own character
// belongs to the organisation, so it matters whether OwnOrg is asked before or after SetOrgOf.
// Officer slots are counted from 1 to 15, and a roleId of 0 marks an empty one.
constexpr auto OrgLine = &SystemNote;

// A role id with the sign bit set drops the message.
int32_t RoleIdAt(const std::string &p, std::size_t at) {
  return PayloadNonNegative(PayloadI32(p, at), "negative role id in an organisation message");
}

Tzu_Player *KnownPlayer(int32_t roleId) { return zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr; }

bool IsOwn(int32_t roleId) { return zu_Role && roleId == zu_Role->RoleId; }

std::string OwnName() { return zu_Role ? zu_Role->GetName() : std::string(); }

int32_t OwnOrg() { return zu_Role ? zu_Role->GetOrgId() : 0; }

Tzu_Organization *Org(int32_t orgId) { return zu_OrgManager ? zu_OrgManager->FindOrg(orgId) : nullptr; }

// The known player's record and, for the own character, the own role take
// the organisation.
void SetOrgOf(int32_t roleId, uint16_t orgId) {
  // Both are written because they are separate copies: KnownPlayer may find no record for the own
  // character, and OwnOrg reads only the role.
  if (Tzu_Player *p = KnownPlayer(roleId))
    p->orgId = orgId;
  if (IsOwn(roleId) && zu_Role)
    zu_Role->SetOrgId(orgId);
}

// The name a member line uses: the known player's, else the member name
// last chosen in the organisation window.
std::string MemberName(int32_t roleId) {
  if (const Tzu_Player *p = KnownPlayer(roleId))
    return p->GetName();
  return zu_OrgManager ? zu_OrgManager->pendingRankName : std::string();
}

} // namespace

void TStageHandlers::OnOrgRecommendation(const std::string &p) {
  const int32_t recommender = RoleIdAt(p, 0), recommended = RoleIdAt(p, 4);
  if (!zu_Role)
    return;
  // The recommender is tested first, so a message naming the own character twice counts only as a
  // recommendation given.
  if (IsOwn(recommender)) {
    zu_Role->RecommendLeft = 0;
    OrgLine("推举成功");
  } else if (IsOwn(recommended)) {
    zu_Role->RecommendValue = static_cast<uint8_t>(zu_Role->RecommendValue + 1);
    OrgLine("有人推举你，目前举荐值是" + IntToStr(zu_Role->RecommendValue));
  }
}

void TStageHandlers::OnOrgFounded(const std::string &p) {
  const int32_t founder = RoleIdAt(p, 0);
  const uint16_t orgId = PayloadU16(p, 4);
  // The name is whatever follows the four-byte id and the two-byte organisation id. The size test
  // avoids substr on a payload shorter than that, for which it throws.
  const std::string name = p.size() > 6 ? p.substr(6) : std::string();
  if (IsOwn(founder) && zu_Role) {
    zu_Role->SetOrgId(orgId);
    zu_Role->RecommendValue = 0;
  }
  Tzu_Player *known = KnownPlayer(founder);
  if (known)
    known->orgId = orgId;
  if (zu_OrgManager) {
    Tzu_Organization *org = zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(orgId));
    // The stored name is limited to 20 bytes, while the line below shows the name as it arrived.
    org->name = CutGbkText(name, 20);
    // The founder takes slot 1 with rank 1; a handover later writes the new leader into this same
    // slot.
    org->officers[1] = {founder, 1};
  }
  if (known)
    OrgLine(known->GetName() + "创立" + name + "组织");
}

void TStageHandlers::OnOrgLeaderHandedOver(const std::string &p) {
  const int32_t oldLeader = RoleIdAt(p, 0), newLeader = RoleIdAt(p, 4);
  const uint16_t orgId = PayloadU16(p, 8);
  Tzu_Organization *org = Org(orgId);
  if (!org)
    return;
  // The new leader's former slot is emptied first, so that the leader does not stand in two slots.
  // With the new leader in slot 4, slot 4 gets id 0 and slot 1 gets the new id, overwriting the
  // one there. Only ids change; the ranks of both slots stay.
  for (long slot = 1; slot <= 15; ++slot)
    if (org->officers[slot].roleId == newLeader)
      org->officers[slot].roleId = 0;
  org->officers[1].roleId = newLeader;
  const Tzu_Player *from = KnownPlayer(oldLeader), *to = KnownPlayer(newLeader);
  if (from && to)
    OrgLine("「" + org->name + "」" + "的" + from->GetName() + "将帮主的位置让给" + to->GetName());
}

void TStageHandlers::OnOrgRankChanged(const std::string &p) {
  const int32_t member = RoleIdAt(p, 0);
  const uint8_t rank = PayloadU8(p, 4);
  const uint16_t orgId = PayloadU16(p, 5);
  // Done before the organisation is looked up, so the member's id is updated even when there is no
  // record to hold the rank.
  SetOrgOf(member, orgId);
  Tzu_Organization *org = Org(orgId);
  if (!org)
    return;
  bool held = false;
  for (long slot = 1; slot <= 15; ++slot) {
    auto &officer = org->officers[slot];
    if (officer.roleId != member)
      continue;
    // Set even if the slot is emptied just below. Otherwise the search for a free slot would put
    // the member straight back.
    held = true;
    // Rank 5 means no longer an officer: the slot is emptied, its rank kept.
    if (rank == 5)
      officer.roleId = 0;
    else
      officer.rank = rank;
  }
  // A member without a slot takes the lowest empty one: with slots 1 to 3 filled and 4 empty, slot
  // 4. When all fifteen are taken, the rank is not stored.
  if (!held)
    for (long slot = 1; slot <= 15; ++slot)
      if (org->officers[slot].roleId == 0) {
        org->officers[slot] = {member, rank};
        break;
      }
  if (orgId == OwnOrg())
    OrgLine(MemberName(member) + "在帮里的位阶改变");
}

void TStageHandlers::OnOrgMoney(const std::string &p) {
  const int32_t money = PayloadI32(p, 0);
  // The organisation's money is a 64-bit little-endian number in bytes 4 to 11, after the four
  // bytes of the own money.
  const int64_t orgMoney = static_cast<int64_t>(GetU64LE(PayloadBytes(p, 4, 8).data()));
  if (!zu_Role)
    return;
  // The sign is checked before the cast, since -1 would otherwise turn into 4294967295.
  zu_Role->Money = static_cast<uint32_t>(PayloadNonNegative(money, "negative money in an organisation message"));
  OrgLine("目前尚余：" + IntToStr(zu_Role->Money) + " " + "组织尚余：" + IntToStr(orgMoney));
}

void TStageHandlers::OnOrgTitleGiven(const std::string &p) {
  const int32_t giver = RoleIdAt(p, 0), receiver = RoleIdAt(p, 4);
  const std::string title = p.size() > 8 ? p.substr(8) : std::string();
  const Tzu_Player *from = KnownPlayer(giver), *to = KnownPlayer(receiver);
  if (from && to)
    OrgLine(from->GetName() + "赠与" + to->GetName() + "'" + title + "'" + "封号");
}

void TStageHandlers::OnOrgInvitation(const std::string &p) { OpenOrgInvitation(p); }

void TStageHandlers::OnOrgJoinAnswer(const std::string &p) {
  const int32_t player = RoleIdAt(p, 0);
  const uint8_t answer = PayloadU8(p, 4);
  const uint16_t orgId = PayloadU16(p, 5);
  // An answer other than 0 or 1 changes nothing and shows nothing.
  if (answer == 0) {
    if (const Tzu_Player *known = KnownPlayer(player))
      OrgLine(known->GetName() + "拒绝加入组织");
  } else if (answer == 1) {
    // Must come before the comparison with OwnOrg: when the own character is the one joining, its
    // role has the new id only after this call, and the line would otherwise be missed.
    SetOrgOf(player, orgId);
    if (orgId == OwnOrg())
      if (const Tzu_Player *known = KnownPlayer(player))
        OrgLine(known->GetName() + "同意加入组织");
  }
}

void TStageHandlers::OnOrgExpelled(const std::string &p) {
  const int32_t expelling = RoleIdAt(p, 0), expelled = RoleIdAt(p, 4);
  const Tzu_Player *by = KnownPlayer(expelling);
  if (by && by->orgId == OwnOrg()) {
    if (const Tzu_Player *gone = KnownPlayer(expelled))
      OrgLine(by->GetName() + "将" + gone->GetName() + "逐出组织");
    else if (IsOwn(expelling))
      OrgLine(OwnName() + "将" + (zu_OrgManager ? zu_OrgManager->pendingRankName : std::string()) + "逐出组织");
  }
  // Comes last because OwnOrg is compared above. If the own character is expelled, its id would
  // already be 0 there and the line would be lost.
  SetOrgOf(expelled, 0);
}

void TStageHandlers::OnOrgMemberLeft(const std::string &p) {
  const int32_t player = RoleIdAt(p, 0);
  const Tzu_Player *known = KnownPlayer(player);
  if (!known)
    return;
  // Copied because SetOrgOf at the end writes 0 into the same record that known points to. The
  // slots and the line both need the id from before that.
  const uint16_t orgId = known->orgId;
  if (Tzu_Organization *org = Org(orgId))
    for (long slot = 1; slot <= 15; ++slot)
      if (org->officers[slot].roleId == player)
        org->officers[slot] = {};
  if (orgId == OwnOrg())
    OrgLine(known->GetName() + "已经脱离组织");
  SetOrgOf(player, 0);
}

void TStageHandlers::OnOrgRanks(const std::string &p) {
  // The bytes returned here are not used; ShowOrgRanks receives the whole payload from its first
  // byte.
  PayloadBytes(p, 0, 12);
  ShowOrgRanks(p);
}

void TStageHandlers::OnOrgRules(const std::string &p) { ShowOrgRules(p); }

void TStageHandlers::OnOrgLeaderDeposed(const std::string &p) {
  const int32_t oldLeader = RoleIdAt(p, 0), newLeader = RoleIdAt(p, 4);
  const uint16_t orgId = PayloadU16(p, 8);
  if (Tzu_Organization *org = Org(orgId)) {
    // Clearing comes before filling. With the old leader in slot 1 and the new one in slot 6, slot
    // 6 is emptied and slot 1 becomes the new leader with rank 1. The other way round, this loop
    // would meet the new leader in slot 1 first and wipe that, leaving slot 6.
    for (long slot = 1; slot <= 15; ++slot)
      if (org->officers[slot].roleId == newLeader) {
        org->officers[slot] = {};
        break;
      }
    // The new leader takes the slot the old one held, wherever that is. If the old leader holds
    // none, the new one is not entered.
    for (long slot = 1; slot <= 15; ++slot)
      if (org->officers[slot].roleId == oldLeader) {
        org->officers[slot] = {newLeader, 1};
        break;
      }
  }
  const Tzu_Player *from = KnownPlayer(oldLeader), *to = KnownPlayer(newLeader);
  if (from && to)
    OrgLine(from->GetName() + "的帮主位置被罢免，由" + to->GetName() + "来继任");
}

void TStageHandlers::OnOrgOnlineMembers(const std::string &p) { OpenOrgMembersOnline(p); }

void TStageHandlers::OnOrgRecallVote(const std::string &p) {
  const uint8_t kind = PayloadU8(p, 0);
  if (kind == 3) {
    // Only the role-creation window asked for them.
    if (!NewRoleFormOpen())
      return;
    const std::string values = PayloadBytes(p, 1, 7);
    // Bytes 1 to 7 of the message land in entries 0 to 6. The cast gives values from 0 to 255 even
    // where char is signed.
    for (std::size_t i = 0; i < 7; ++i)
      newRoleAttributes[i] = static_cast<uint8_t>(values[i]);
    ResetNewRoleForm();
  }
  // A recall vote cast or withdrawn by the own character.
  if ((kind == 1 || kind == 2) && zu_Role && zu_NoteForm)
    zu_NoteForm->AddSystemLine(zu_Role->GetName() + (kind == 1 ? "投下罢免票" : "撤销罢免"), 0);
}

void RegisterOrganisationHandlers(TMessageTable &table) {
  // The numbers tie payload layouts to handlers: the offsets a method reads hold only for the
  // message registered with it.
  table.Register(78, "OnOrgRecommendation", &TStageHandlers::OnOrgRecommendation);
  table.Register(79, "OnOrgFounded", &TStageHandlers::OnOrgFounded);
  table.Register(80, "OnOrgLeaderHandedOver", &TStageHandlers::OnOrgLeaderHandedOver);
  table.Register(81, "OnOrgRankChanged", &TStageHandlers::OnOrgRankChanged);
  table.Register(82, "OnOrgMoney", &TStageHandlers::OnOrgMoney);
  table.Register(83, "OnOrgTitleGiven", &TStageHandlers::OnOrgTitleGiven);
  table.Register(84, "OnOrgInvitation", &TStageHandlers::OnOrgInvitation);
  table.Register(85, "OnOrgJoinAnswer", &TStageHandlers::OnOrgJoinAnswer);
  table.Register(86, "OnOrgExpelled", &TStageHandlers::OnOrgExpelled);
  table.Register(87, "OnOrgMemberLeft", &TStageHandlers::OnOrgMemberLeft);
  table.Register(88, "OnOrgRanks", &TStageHandlers::OnOrgRanks);
  table.Register(89, "OnOrgRules", &TStageHandlers::OnOrgRules);
  table.Register(90, "OnOrgRecallVote", &TStageHandlers::OnOrgRecallVote);
  table.Register(91, "OnOrgLeaderDeposed", &TStageHandlers::OnOrgLeaderDeposed);
  table.Register(92, "OnOrgOnlineMembers", &TStageHandlers::OnOrgOnlineMembers);
}

} // namespace zu
