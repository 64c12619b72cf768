// The parties (teams) the server has told about: a leader and up to six
// members, all known players.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "world/registries/zu_slottable.h"

namespace zu {

class Tzu_Player;

class Tzu_Party {
public:
  explicit Tzu_Party(uint16_t id) : partyId(id) {}

  // Leader may be nil (not registered); the name is cut to 20.
  void SetLeader(Tzu_Player *player, const std::string &text);
  // Appends while fewer than six members; a seventh is ignored.
  void AddMember(Tzu_Player *player);
  // The member leaves (party id 0), later members move down.
  void RemoveMember(int32_t roleId);
  // Lets go of a record that is being freed.
  void ForgetPlayer(const Tzu_Player *player);

  uint16_t partyId = 0;
  std::string name; // 20
  Tzu_Player *leader = nullptr;
  std::array<Tzu_Player *, 6> members{};
  uint8_t memberCount = 0;
};

class Tzu_PartyManager : public TKeyedSlotTable<Tzu_Party, 2000, &Tzu_Party::partyId> {
public:
  Tzu_PartyManager() = default;
  ~Tzu_PartyManager();
  Tzu_PartyManager(const Tzu_PartyManager &) = delete;
  Tzu_PartyManager &operator=(const Tzu_PartyManager &) = delete;

  int32_t IndexOfParty(int32_t partyId) const;
  Tzu_Party *GetParty(int32_t index) const;
  Tzu_Party *FindParty(int32_t partyId) const;
  // Replaces a party of the same id by a new record. A 2001st party raises
  // ERangeError (logged).
  int32_t AddParty(int32_t partyId);
  // Leader and members get party id 0, then the record is freed.
  void RemoveParty(int32_t partyId);
  // Every party lets go of a known-player record that is being freed.
  void ForgetPlayer(const Tzu_Player *player);
};

extern std::unique_ptr<Tzu_PartyManager> zu_PartyManager;

} // namespace zu
