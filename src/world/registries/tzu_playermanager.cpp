/*
 * Keeps the players the server has told about, keyed by role id, along with the lists of title,
 * effect and rank holders. A record is placed first and then filled from its message, and ids of
 * school, organisation and party in it link to the other registries. Map characters and parties
 * keep pointers to these records, so both are told to let go before one is freed. Table sweeps run
 * up to top and must skip empty slots.
 */
#include "world/registries/tzu_playermanager.h"

#include <algorithm>

#include "base/errors.h"
#include "base/pstring.h"
#include "data/tfilelog.h"
#include "world/children/trav_childmanager.h"
#include "world/children/trav_kidmanager.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_partymanager.h"
#include "world/registries/zu_take.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<Tzu_PlayerManager> zu_PlayerManager;

namespace {

std::string Cut(const std::string &text, std::size_t n) { return text.substr(0, std::min(text.size(), n)); }

uint8_t TakeU8(const std::string &p, std::size_t &at) {
  // Every read passes this test or the one in TakeShort, so the position never moves beyond the
  // end.
  if (at >= p.size())
    throw ERangeError("known-player record cut short");
  return static_cast<uint8_t>(p[at++]);
}

uint16_t TakeU16(const std::string &p, std::size_t &at) {
  // The low byte is read in a statement of its own, because the operands of | have no fixed order
  // of evaluation. Bytes 34 12 (hex) give 0x1234.
  const uint16_t lo = TakeU8(p, at);
  return static_cast<uint16_t>(lo | TakeU8(p, at) << 8);
}

std::string TakeShort(const std::string &p, std::size_t &at) {
  const std::size_t n = TakeU8(p, at);
  if (n > p.size() - at)
    throw ERangeError("known-player record cut short");
  std::string s = p.substr(at, n);
  at += n;
  return s;
}

} // namespace

void Tzu_Player::SetName(const std::string &text) { name = Cut(text, 16); }
void Tzu_Player::SetNickname(const std::string &text) { nickname = Cut(text, 16); }
void Tzu_Player::SetFactionName(const std::string &text) { schoolName = Cut(text, 8); }
void Tzu_Player::SetFactionTitle(const std::string &text) { schoolTitle = Cut(text, 8); }
void Tzu_Player::SetOrgName(const std::string &text) { orgName = Cut(text, 20); }

std::string Tzu_Player::GetDisplayName() const {
  std::string s = name;
  std::size_t i = 0;
  // The walk goes by whole characters: a byte below 0x80 stands alone, any other takes the next
  // one with it. In B0 A1 40 the pair is B0 A1 and 40 is a plain character, so a bare search for
  // A1 40 would change the wrong bytes.
  while (i < s.size()) {
    if (static_cast<uint8_t>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    if (i + 1 >= s.size())
      return {}; // a lead byte without its trail byte
    if (static_cast<uint8_t>(s[i]) == 0xA1 && static_cast<uint8_t>(s[i + 1]) == 0x40)
      s[i + 1] = static_cast<char>(0xB7);
    i += 2;
  }
  return s;
}

void Tzu_Player::ReadFromMessage(std::string &payload) {
  std::size_t at = 0;
  // All fields are read into locals first, so a short record throws before the player or the
  // payload is touched.
  const std::string newName = TakeShort(payload, at);
  const std::string newNickname = TakeShort(payload, at);
  const uint8_t newLook = TakeU8(payload, at);
  const uint8_t newShape = TakeU8(payload, at);
  const uint16_t school = TakeU16(payload, at);
  const uint16_t org = TakeU16(payload, at);
  const uint16_t party = TakeU16(payload, at);
  SetName(newName);
  // The cleaned name goes through SetName again so that the 16-byte limit holds for the result
  // too.
  SetName(Tzu_ManManager::SanitizeName(name));
  SetNickname(newNickname);
  look = newLook;
  shape = newShape;
  schoolId = school;
  orgId = org;
  partyId = party;
  // The message brings ids only. The names are looked up now and stored as text in the record.
  SetFactionName(Tzu_ManManager::SchoolNameOf(school));
  SetOrgName(Tzu_ManManager::OrgNameOf(org));
  payload.erase(0, at);
}

Tzu_PlayerManager::~Tzu_PlayerManager() {
  // The records are still alive in this body and are destroyed after it, so the other holders can
  // drop their pointers in time.
  for (auto &r : records)
    if (r) {
      if (zu_ManManager)
        zu_ManManager->ForgetPlayer(r.get());
      if (zu_PartyManager)
        zu_PartyManager->ForgetPlayer(r.get());
    }
}

int32_t Tzu_PlayerManager::IndexOfId(int32_t roleId) const { return IndexOfKey(roleId); }

// The key is upper-cased once, and each record's name as it is compared. The first match wins.
int32_t Tzu_PlayerManager::IndexOfName(const std::string &name) const {
  const std::string key = UpperCase(name);
  return IndexWhere([&key](const Tzu_Player &p) { return UpperCase(p.name) == key; });
}

Tzu_Player *Tzu_PlayerManager::GetPlayer(int32_t index) const { return At(index); }

Tzu_Player *Tzu_PlayerManager::FindPlayer(int32_t roleId) const { return GetPlayer(IndexOfId(roleId)); }

int32_t Tzu_PlayerManager::AddPlayer(int32_t roleId) {
  return HeldOrPlaceKey(roleId, {"known players", "role", "known-player"});
}

void Tzu_PlayerManager::ReadPlayer(int32_t index, std::string &payload) {
  // With no record at the index the payload is not consumed, so a caller reading several records
  // must place the player first.
  if (Tzu_Player *p = GetPlayer(index))
    p->ReadFromMessage(payload);
}

void Tzu_PlayerManager::RemovePlayer(int32_t roleId) {
  const int32_t i = IndexOfId(roleId);
  if (i < 0)
    return;
  // The offline notice for friends needs the record, so it comes first.
  if (const WorldLinkHooks &links = WorldLinks(); links.announceFriendPresence)
    links.announceFriendPresence(roleId, 2);
  if (zu_ManManager)
    zu_ManManager->ForgetPlayer(At(i));
  if (zu_PartyManager)
    zu_PartyManager->ForgetPlayer(At(i));
  // The record is gone from here on, so the calls below work from the role id.
  Release(i);
  // The role's raised child and its register entry go with it.
  if (Rav_ChildManager)
    Rav_ChildManager->RemoveChild(ChildIdOf(roleId));
  if (Rav_KidManager)
    Rav_KidManager->Remove(ChildIdOf(roleId));
}

void Tzu_PlayerManager::ShowMarkOf(int32_t roleId) {
  const Tzu_Player *p = FindPlayer(roleId);
  if (!p || !p->expecting)
    return;
  if (zu_ManManager)
    zu_ManManager->StartMarkEffect(roleId);
}

void Tzu_PlayerManager::ClearOrganization(int32_t orgId) {
  for (int32_t i = 0; i < top; ++i)
    if (Tzu_Player *p = records[static_cast<std::size_t>(i)].get(); p && p->orgId == orgId)
      p->orgId = 0;
}

void Tzu_PlayerManager::MoveOrganization(int32_t fromId, int32_t toId) {
  for (int32_t i = 0; i < top; ++i)
    if (Tzu_Player *p = records[static_cast<std::size_t>(i)].get(); p && p->orgId == fromId)
      p->orgId = static_cast<uint16_t>(toId);
}

// The two parts are independent and 0 switches one off: (7, 0) clears role 7 alone, (0, 12) clears
// every player of school 12.
void Tzu_PlayerManager::ClearFaction(int32_t roleId, int32_t schoolId) {
  auto clear = [](Tzu_Player &p) {
    p.schoolId = 0;
    p.schoolName.clear();
    p.schoolTitle.clear();
  };
  if (roleId != 0)
    if (Tzu_Player *p = FindPlayer(roleId))
      clear(*p);
  if (schoolId != 0)
    for (int32_t i = 0; i < top; ++i)
      if (Tzu_Player *p = records[static_cast<std::size_t>(i)].get(); p && p->schoolId == schoolId)
        clear(*p);
}

void Tzu_PlayerManager::ReadFactionTitles(const std::string &payload) {
  TPayloadTake take(payload, 2);
  // A record is a 4-byte id and a 9-byte title field. A 30-byte payload leaves 28 after the two
  // skipped bytes: two records are read and the last two bytes ignored.
  while (take.Left() >= 13) {
    const int32_t roleId = take.I32();
    const std::string title = take.ShortField(8);
    // The title has been read already, so skipping an unknown role keeps the next record aligned.
    if (Tzu_Player *p = FindPlayer(roleId))
      p->SetFactionTitle(title);
  }
}

void Tzu_PlayerManager::MarkPlayers(const std::vector<int32_t> &roleIds) {
  for (int32_t id : roleIds) {
    if (Tzu_Player *p = FindPlayer(id))
      p->expecting = 1;
    // Started even for a role without a player record. The flag above is what lets ShowMarkOf
    // start the effect again later.
    if (zu_ManManager)
      zu_ManManager->StartMarkEffect(id);
  }
}

void Tzu_PlayerManager::UnmarkPlayers(const std::vector<int32_t> &roleIds) {
  for (int32_t id : roleIds) {
    if (Tzu_Player *p = FindPlayer(id))
      p->expecting = 0;
    // The role's character on the map stops its mark effect.
    if (zu_ManManager) {
      // Stopping takes the character's slot while starting takes the role id, hence the lookup.
      const int32_t slot = zu_ManManager->IndexOfId(id);
      if (slot >= 0)
        zu_ManManager->StopMarkEffect(slot);
    }
  }
}

namespace {
// Replaces the whole list: surplus ids are dropped and missing ones become 0. A first place of 0
// is then set to 1, so with three places the ids 0, 57 are stored as 1, 57, 0.
template <std::size_t N> void StoreHolders(std::array<int32_t, N> &list, const std::vector<int32_t> &ids) {
  list.fill(0);
  for (std::size_t i = 0; i < N && i < ids.size(); ++i)
    list[i] = ids[i];
  if (list[0] == 0)
    list[0] = 1;
}
} // namespace

void Tzu_PlayerManager::SetTitleHolders(const std::vector<int32_t> &ids) { StoreHolders(titleHolders, ids); }
void Tzu_PlayerManager::SetEffectHolders(const std::vector<int32_t> &ids) { StoreHolders(effectHolders, ids); }
void Tzu_PlayerManager::SetFourRankHolders(const std::vector<int32_t> &ids) { StoreHolders(fourRankHolders, ids); }

void Tzu_PlayerManager::SetAllianceForm(uint8_t value) {
  const int32_t first = titleHolders[0];
  if (value == 1) {
    // A saved shape of 0 means nothing is saved yet. Testing it keeps a repeated 1 from
    // overwriting the original shape with a later one.
    if (savedShape == 0)
      if (const Tzu_Player *p = FindPlayer(first))
        savedShape = p->shape;
    // Remembered because titleHolders may be replaced before the value 0 arrives, and the shape
    // must go back to this role.
    allianceFormHolder = first;
  } else if (value == 0) {
    // With nothing saved there is no shape to give back; the state is reset either way. Values
    // other than 0 and 1 change nothing.
    if (savedShape != 0)
      if (Tzu_Player *p = FindPlayer(allianceFormHolder))
        p->shape = savedShape;
    savedShape = 0;
    allianceFormHolder = 0;
  }
}

bool Tzu_PlayerManager::IsTitleHolder(int32_t roleId) const {
  return std::find(titleHolders.begin(), titleHolders.end(), roleId) != titleHolders.end();
}

bool Tzu_PlayerManager::IsEffectHolder(int32_t roleId) const {
  return std::find(effectHolders.begin(), effectHolders.end(), roleId) != effectHolders.end();
}

void Tzu_PlayerManager::SetSecondOpenRoles(std::vector<int32_t> ids) {
  secondOpenRoles = std::move(ids);
  commonRoles.clear();
  // Keeps the roles found in both lists, in the order of markedRoles: marked 5, 8, 9 and open 9, 5
  // give 5, 9. The search uses the member, since ids has been moved from.
  for (int32_t id : markedRoles)
    if (std::find(secondOpenRoles.begin(), secondOpenRoles.end(), id) != secondOpenRoles.end())
      commonRoles.push_back(id);
}

} // namespace zu
