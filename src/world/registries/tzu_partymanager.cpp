/*
 * Groups known players into parties and keeps each player's partyId in step when a party or member
 * is removed. Parties hold plain pointers to records owned by the player table, so ForgetPlayer
 * has to run before such a record is freed.
 */
#include "world/registries/tzu_partymanager.h"

#include "base/errors.h"
#include "base/pstring.h"
#include "data/tfilelog.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

std::unique_ptr<Tzu_PartyManager> zu_PartyManager;

void Tzu_Party::SetLeader(Tzu_Player *player, const std::string &text) {
  leader = player;
  name = text.substr(0, 20);
}

void Tzu_Party::AddMember(Tzu_Player *player) {
  if (memberCount < members.size())
    members[memberCount++] = player;
}

void Tzu_Party::RemoveMember(int32_t roleId) {
  for (std::size_t i = 0; i < memberCount; ++i) {
    if (!members[i] || members[i]->roleId != roleId)
      continue;
    // Must come before the shift, after which slot i holds the next member.
    members[i]->partyId = 0;
    // Removing B from A, B, C leaves A, C and a null, so the members stay contiguous.
    for (std::size_t k = i; k + 1 < memberCount; ++k)
      members[k] = members[k + 1];
    members[--memberCount] = nullptr;
    return;
  }
}

void Tzu_Party::ForgetPlayer(const Tzu_Player *player) {
  if (leader == player)
    leader = nullptr;
  for (std::size_t i = 0; i < memberCount;) {
    if (members[i] == player) {
      // The next member moves into slot i, so i is not advanced and that member is tested too.
      for (std::size_t k = i; k + 1 < memberCount; ++k)
        members[k] = members[k + 1];
      members[--memberCount] = nullptr;
    } else {
      ++i;
    }
  }
}

Tzu_PartyManager::~Tzu_PartyManager() = default;

int32_t Tzu_PartyManager::IndexOfParty(int32_t partyId) const { return IndexOfKey(partyId); }

Tzu_Party *Tzu_PartyManager::GetParty(int32_t index) const { return At(index); }

Tzu_Party *Tzu_PartyManager::FindParty(int32_t partyId) const { return GetParty(IndexOfParty(partyId)); }

int32_t Tzu_PartyManager::AddParty(int32_t partyId) {
  // The old party goes first, which resets its people's partyId; ids for the new party must
  // therefore be set after this call.
  RemoveParty(partyId);
  return PlaceKey(partyId, {"parties", "party", "party"});
}

void Tzu_PartyManager::RemoveParty(int32_t partyId) {
  const int32_t i = IndexOfParty(partyId);
  if (i < 0)
    return;
  Tzu_Party &party = *records[static_cast<std::size_t>(i)];
  // The people are reset while the record still lists them, since Release comes after.
  if (party.leader)
    party.leader->partyId = 0;
  for (std::size_t m = 0; m < party.memberCount; ++m)
    if (party.members[m])
      party.members[m]->partyId = 0;
  Release(i);
}

void Tzu_PartyManager::ForgetPlayer(const Tzu_Player *player) {
  for (int32_t i = 0; i < top; ++i)
    if (records[static_cast<std::size_t>(i)])
      records[static_cast<std::size_t>(i)]->ForgetPlayer(player);
}

} // namespace zu
