// The registries of known people: players in view (64, 96), the school list
// (67), the organisation list (68), the party list (69), the small role lists
// of message 47; leaving the school (124) and the items the master sends
// (119).
#include <vector>

#include "base/errors.h"
#include "base/pstring.h"
#include "data/tfilelog.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "hud/chat/tzu_noteform.h"
#include "net/zu_payload.h"
#include "text/textmode.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_partymanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_take.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr auto Line = &SystemNote;

// Up to `limit` role ids from the rest of the payload.
std::vector<int32_t> RoleIds(TPayloadTake &take, std::size_t limit) {
  std::vector<int32_t> ids;
  // A list shorter than the limit gives fewer ids, and one to three bytes at the end stay unread:
  // with limit 3 and 10 bytes left, two ids are taken and 2 bytes remain.
  while (ids.size() < limit && take.Left() >= 4)
    ids.push_back(take.I32());
  return ids;
}

// The length of the whole entry at the front of `rest`: `fixedBefore` bytes,
// then `strings` length-prefixed texts, then `fixedAfter` bytes; 0 when the
// payload ends inside the entry.
std::size_t WholeEntry(const std::string &rest, std::size_t fixedBefore, int strings, std::size_t fixedAfter) {
  // For the player layout (4, 2, 8) with texts of 3 and 0 bytes, the position goes 4, 8, 9 and
  // then 17, the length returned. Both callers pass a fixed part above 0, so 0 can't be mistaken
  // for a real length.
  std::size_t at = fixedBefore;
  for (int i = 0; i < strings; ++i) {
    // The length byte itself must lie inside the payload before it is read. A text that runs past
    // the end is caught by the next pass or by the final comparison.
    if (at >= rest.size())
      return 0;
    // The cast keeps lengths from 128 up positive where char is signed; without it they would move
    // the position backwards.
    at += 1 + static_cast<uint8_t>(rest[at]);
  }
  at += fixedAfter;
  return at <= rest.size() ? at : 0;
}

} // namespace

// Stores each whole record and returns the role ids in payload order, repeats included, so that
// OnPlayerRecordsOnline can announce exactly those that were stored.
std::vector<int32_t> TStageHandlers::OnPlayerRecords(const std::string &payload) {
  std::vector<int32_t> ids;
  if (!zu_PlayerManager)
    return ids;
  std::string rest = payload;
  while (!rest.empty()) {
    // A cut entry at the end is dropped before a record is made for it.
    if (WholeEntry(rest, 4, 2, 8) == 0) {
      WriteErrorLog(Format("known players: a cut entry of %d bytes dropped", static_cast<int32_t>(rest.size())));
      break;
    }
    const int32_t roleId = PayloadI32(rest, 0);
    // The id is cut off here, and ReadPlayer works on the remainder. Whatever it leaves in entry
    // becomes the rest for the next pass, so it has to consume exactly one record.
    std::string entry = rest.substr(4);
    const int32_t slot = zu_PlayerManager->AddPlayer(roleId);
    zu_PlayerManager->ReadPlayer(slot, entry);
    ids.push_back(roleId);
    rest = std::move(entry);
  }
  return ids;
}

void TStageHandlers::OnPlayerRecordsOnline(const std::string &payload) {
  // All records are stored before the first announcement, and a cut entry yields no id and so no
  // announcement.
  const std::vector<int32_t> ids = OnPlayerRecords(payload);
  if (zu_NoteForm)
    for (int32_t id : ids)
      zu_NoteForm->AnnounceFriendPresence(id, 1);
}

void TStageHandlers::OnSchoolRecord(const std::string &payload) {
  if (!zu_FactionManager)
    return;
  // The leading 16-bit number is passed apart from the bytes that follow it.
  zu_FactionManager->ReadFactions(PayloadU16(payload, 0), payload.substr(2));
}

void TStageHandlers::OnOrganisationRecords(const std::string &payload) {
  if (!zu_OrgManager)
    return;
  // An entry is a 2-byte id, 60 fixed bytes and one length-prefixed text, so the shortest whole
  // one has 63 bytes. The loop advances as in OnPlayerRecords: what ReadFromMessage leaves over is
  // the next entry.
  std::string rest = payload;
  while (!rest.empty()) {
    // A cut entry at the end is dropped before a record is made for it.
    if (WholeEntry(rest, 2 + 60, 1, 0) == 0) {
      WriteErrorLog(Format("organisations: a cut entry of %d bytes dropped", static_cast<int32_t>(rest.size())));
      break;
    }
    const uint16_t orgId = PayloadU16(rest, 0);
    std::string entry = rest.substr(2);
    Tzu_Organization *org = zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(orgId));
    org->ReadFromMessage(entry);
    if (IsSimplifiedText(false))
      for (std::size_t at; (at = org->name.find("扛")) != std::string::npos;)
        org->name.replace(at, 2, "百");
    rest = std::move(entry);
  }
  // Done once after the loop, when the new names are in place, and also when a cut entry ended the
  // list early.
  if (zu_ManManager)
    zu_ManManager->RefreshOrgNames();
}

void TStageHandlers::OnLeaveSchoolResult(const std::string &payload) {
  const uint8_t result = PayloadU8(payload, 0);
  if (!zu_Role)
    return;
  // Up to four pieces of item 58137 go with the school.
  auto spendLetters = [] { zu_Role->RemoveItemsInState(58137, 0, 4); };
  // The full reset, used by results 1 and 5 only. The school name sits in the own player's record,
  // which may be absent, so it is looked up separately from the role.
  auto leaveSchool = [] {
    zu_Role->SetFactionId(0);
    zu_Role->SchoolValues = {};
    if (zu_PlayerManager)
      if (Tzu_Player *own = zu_PlayerManager->FindPlayer(zu_Role->RoleId))
        own->schoolName.clear();
    if (zu_FactionManager)
      zu_FactionManager->schoolJoined = 0;
  };
  // The results differ in what they take. ScaleSkills gets 1, 2 for results 1 and 4 and 4, 5 for
  // result 3, and is not called for 5. Results 3 and 4 clear only schoolJoined and leave the
  // faction id and school values as they are; 3 also shows no note.
  switch (result) {
  case 1:
    spendLetters();
    Line("你已经脱离门派");
    // The items go before leaveSchool, so RemoveSchoolItems still runs with the old faction id
    // set.
    RemoveSchoolItems();
    zu_Role->ScaleSkills(1, 2);
    leaveSchool();
    break;
  case 2:
    Line("无法背叛门派");
    break;
  case 3:
    zu_Role->ScaleSkills(4, 5);
    if (zu_FactionManager)
      zu_FactionManager->schoolJoined = 0;
    break;
  case 4:
    zu_Role->ScaleSkills(1, 2);
    if (zu_FactionManager)
      zu_FactionManager->schoolJoined = 0;
    RemoveSchoolItems();
    Line("你已经脱离门派");
    break;
  case 5:
    spendLetters();
    Line("你已经脱离门派");
    RemoveSchoolItems();
    leaveSchool();
    break;
  default:
    break;
  }
}

void TStageHandlers::OnItemsGranted(const std::string &payload) {
  if (!zu_Role)
    return;
  // Whole 6-byte records only: a cut record at the end is dropped.
  for (std::size_t at = 0; at + 6 <= payload.size(); at += 6) {
    // A record holds the id at 0, the value at 2, the quality at 4 and the count at 5. A 14-byte
    // payload gives records at 0 and 6, and its last 2 bytes are ignored.
    const uint16_t id = PayloadU16(payload, at), value = PayloadU16(payload, at + 2);
    const uint8_t quality = PayloadU8(payload, at + 4), count = PayloadU8(payload, at + 5);
    // A full bag stays full: the rest of the count is not tried.
    for (uint8_t n = 0; n < count; ++n)
      if (zu_Role->AddItem(id, value, quality, 0) == 0)
        break;
    // The note comes once per record, whatever the count and even if the bag took nothing.
    if (id == 58119)
      Line("你的师父寄警告函给你  ");
  }
}

void TStageHandlers::OnTeamList(const std::string &payload) {
  if (!zu_PartyManager)
    return;
  TPayloadTake take(payload);
  while (!take.AtEnd()) {
    const uint16_t partyId = take.U16();
    const int32_t leader = take.I32();
    const std::string name = take.Short();
    Tzu_Party *party = zu_PartyManager->GetParty(zu_PartyManager->AddParty(partyId));
    // A leader without a player record is passed as null, so the player records should come before
    // this list. JoinPartyGroup skips a party whose leader is null.
    party->SetLeader(zu_PlayerManager ? zu_PlayerManager->FindPlayer(leader) : nullptr, name);
  }
  // The groups are rebuilt once, after every party of the message has been entered.
  if (zu_GroupManager)
    zu_GroupManager->RebuildFromParties();
}

void TStageHandlers::OnTeamUpdate(const std::string &payload) {
  TPayloadTake take(payload);
  const uint8_t sub = take.U8();
  Tzu_PlayerManager *players = zu_PlayerManager.get();
  switch (sub) {
  case 1: {
    const int32_t member = take.I32();
    const int32_t leader = take.I32();
    Tzu_Player *m = players ? players->FindPlayer(member) : nullptr;
    const Tzu_Player *l = players ? players->FindPlayer(leader) : nullptr;
    // With an unknown leader the party id is 0, which JoinPartyGroup treats as no party, and the
    // member's old id is overwritten with it.
    const uint16_t partyId = l ? l->partyId : 0;
    if (m) {
      m->partyId = partyId;
      if (Tzu_Party *party = zu_PartyManager ? zu_PartyManager->FindParty(partyId) : nullptr)
        party->AddMember(m);
    }
    // The member joins the leader's group on the map.
    if (Tzu_Group *group = zu_GroupManager ? zu_GroupManager->FindGroup(leader) : nullptr)
      if (Tzu_Man *man = zu_ManManager ? zu_ManManager->FindMan(member) : nullptr)
        group->AddMember(man);
    // The note depends only on the id, so it appears even if no player record, party or group was
    // found.
    if (member == ownRoleId)
      Line("你已经加入队伍");
    break;
  }
  case 2: {
    const int32_t a = take.I32();
    const int32_t b = take.I32();
    // The first id is the player who refused, the second the one who hears of it; the note needs a
    // known player for the name.
    if (const Tzu_Player *p = players ? players->FindPlayer(a) : nullptr; p && b == ownRoleId)
      Line(p->GetName() + " 拒绝加入你的队伍");
    break;
  }
  case 3:
    if (zu_OrgManager)
      zu_OrgManager->topOrganisation = take.U16();
    break;
  case 4:
    if (players)
      players->SetTitleHolders(RoleIds(take, 3));
    break;
  case 5:
    if (zu_FactionManager)
      zu_FactionManager->ReadSpecialOfficers(take.Rest());
    break;
  case 6:
    if (zu_FactionManager) {
      const uint8_t v = take.U8();
      // 1 sets the flag and 2 clears it; another value leaves it unchanged.
      if (v == 1 || v == 2)
        zu_FactionManager->schoolEventFlag = v == 1 ? 1 : 0;
    }
    break;
  case 7:
    if (zu_FactionManager) {
      const uint8_t d = take.U8();
      const uint16_t school = take.U16();
      // Only the first entry with this school id changes: 1 opens it, 2 closes it, and another
      // value changes nothing.
      for (auto &flag : zu_FactionManager->specialFlags)
        if (flag.schoolId == school && (d == 1 || d == 2)) {
          flag.open = d == 1 ? 1 : 0;
          break;
        }
    }
    break;
  case 8:
    if (players)
      players->SetAllianceForm(take.U8());
    break;
  case 9:
    if (players)
      players->SetEffectHolders(RoleIds(take, 3));
    break;
  case 10:
    if (players)
      players->SetFourRankHolders(RoleIds(take, 4));
    break;
  case 11:
    // The limit follows the bytes left: 30 bytes give 7 ids, while 1200 bytes would give 300 and
    // are held to 256.
    if (players)
      // The long honour list keeps at most 256 ids.
      players->markedRoles = RoleIds(take, std::min<std::size_t>(take.Left() / 4, 256));
    break;
  case 12:
    // Here the limit is just the number of whole ids left, so this list has no cap of its own.
    if (players)
      players->SetSecondOpenRoles(RoleIds(take, take.Left() / 4));
    break;
  default:
    break;
  }
}

void RegisterRegistryHandlers(TMessageTable &table) {
  // Messages 64 and 96 share one parser, so a change to the record layout affects both.
  table.Register(64, "OnPlayerRecords", &TStageHandlers::OnPlayerRecords);
  table.Register(96, "OnPlayerRecordsOnline", &TStageHandlers::OnPlayerRecordsOnline);
  table.Register(67, "OnSchoolRecord", &TStageHandlers::OnSchoolRecord);
  table.Register(68, "OnOrganisationRecords", &TStageHandlers::OnOrganisationRecords);
  table.Register(69, "OnTeamList", &TStageHandlers::OnTeamList);
  table.Register(47, "OnTeamUpdate", &TStageHandlers::OnTeamUpdate);
  table.Register(124, "OnLeaveSchoolResult", &TStageHandlers::OnLeaveSchoolResult);
  table.Register(119, "OnItemsGranted", &TStageHandlers::OnItemsGranted);
}

} // namespace zu
