// The player organisations (gangs) the server has told about, with their
// fifteen ranked officers and the headquarters they hold, and the
// organisation commands the player starts from the command bar.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/checked_array.h"
#include "world/registries/zu_slottable.h"

namespace zu {

class Tzu_Organization {
public:
  explicit Tzu_Organization(uint16_t id) : orgId(id) {}

  // Message 68 after the organisation id: fifteen role ids, then a length
  // byte and the name. The ranks follow the positions (1, 2, 2, 3 x 4,
  // 4 x 8). A short payload raises ERangeError and leaves both unchanged.
  void ReadFromMessage(std::string &payload);
  // The rank of the first officer pair holding the role, -1 when none.
  int32_t GetMemberRank(int32_t roleId) const;
  // Organisations keep no per-member titles.
  std::string GetMemberTitle(int32_t) const { return {}; }
  // The rank a position 1..15 takes.
  static int32_t RankOfPosition(int32_t position);

  uint16_t orgId = 0;
  std::string name; // 20
  struct TOfficer {
    int32_t roleId = 0;
    int32_t rank = 0;
  };
  CheckedArray<TOfficer, 1, 15> officers{};
};

class Tzu_OrgManager : public TKeyedSlotTable<Tzu_Organization, 700, &Tzu_Organization::orgId> {
public:
  // Looks up the nine emblem pictures.
  Tzu_OrgManager();
  ~Tzu_OrgManager();
  Tzu_OrgManager(const Tzu_OrgManager &) = delete;
  Tzu_OrgManager &operator=(const Tzu_OrgManager &) = delete;

  int32_t IndexOfOrg(int32_t orgId) const;
  Tzu_Organization *GetOrg(int32_t index) const;
  Tzu_Organization *FindOrg(int32_t orgId) const;
  // The slot of the organisation's record; one already held is reused. A
  // 701st organisation raises ERangeError (logged).
  int32_t AddOrg(int32_t orgId);
  void RemoveOrg(int32_t orgId);
  // The organisation's name, empty when it is not registered and for 0.
  std::string NameOf(int32_t orgId) const;
  // The own role's rank in its own organisation, -1 when none.
  int32_t GetOwnRank() const;
  // Request 73: with the flag set, takes the amount from (1) or gives it to
  // (2) the own organisation; nothing without the flag.
  void TakeFunds(bool flag, int64_t amount);
  void DonateFunds(bool flag, int64_t amount);
  // Message 157 sub-code 6: the count at position 2 (at most 8; more drops
  // the message) and the owners of headquarters 1..n.
  void ReadHeadquarterOwners(const std::string &payload);

  // ---- organisation commands (callbacks of prompts and dialogs) ----
  void OnNominateName(bool confirmed, const std::string &text);
  void OnFoundName(bool confirmed, const std::string &text);
  void OnHandOverName(bool confirmed, const std::string &text);
  void WithdrawMoney(bool confirmed, const std::string &text);
  void DonateMoney(bool confirmed, const std::string &text);
  void OnRecruitName(bool confirmed, const std::string &text);
  void OnJoinAnswer(bool confirmed, const std::string &text);
  void OnChangeRank(bool confirmed, const std::string &text);
  void OnGiveTitle(bool confirmed, const std::string &text);
  void OnRuleFormCommand(const std::string &text);
  void OnRankFormCommand(const std::string &text);
  void BidForHeadquarter(bool confirmed, const std::string &text);

  uint8_t headquarterIndex = 0;
  CheckedArray<uint16_t, 1, 9> headquarterOwners{};
  CheckedArray<int32_t, 1, 9> emblemPictures{};
  uint16_t topOrganisation = 0;
  // The name of the last rank change whose person was not registered.
  std::string pendingRankName;
};

extern std::unique_ptr<Tzu_OrgManager> zu_OrgManager;

} // namespace zu
