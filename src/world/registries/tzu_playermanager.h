// The known players: one record per role the server has told about (name,
// nickname, school, organisation, party, look), and the world-wide lists the
// server names by role id.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/registries/zu_slottable.h"

namespace zu {

// A known role. Texts are GBK as the server sent them, cut to their field.
class Tzu_Player {
public:
  explicit Tzu_Player(int32_t id) : roleId(id) {}

  std::string GetName() const { return name; }
  void SetName(const std::string &text);
  void SetNickname(const std::string &text);
  std::string GetFactionName() const { return schoolName; }
  void SetFactionName(const std::string &text);
  std::string GetFactionTitle() const { return schoolTitle; }
  void SetFactionTitle(const std::string &text);
  void SetOrgName(const std::string &text);
  // The name with the blank pair A1 40 shown as a middle dot.
  std::string GetDisplayName() const;
  // A message 64/96 entry after the role id: name, nickname, look, shape,
  // school, organisation and party ids; the consumed bytes are removed. A
  // short payload raises ERangeError and leaves both unchanged.
  void ReadFromMessage(std::string &payload);

  int32_t roleId = 0;
  std::string name;     // 16
  std::string nickname; // 16
  uint16_t schoolId = 0;
  std::string schoolName;  // 8
  std::string schoolTitle; // 8
  uint16_t orgId = 0;
  std::string orgName; // 20
  uint16_t partyId = 0;
  uint8_t look = 0;
  uint8_t shape = 0;
  int32_t battleValue = 100;
  // The player's life maximum, kept for the field battles.
  // No server record of a known player carries it, so it stays 0.
  int32_t maxLife = 0;
  uint8_t expecting = 0;
  uint8_t hasKid = 0;
  uint8_t eventCamp = 0;
  std::string contestTeam;
  // The player's home server; on the cross-server maps only lines of the own
  // server's players are shown in the server channel.
  std::string serverName;
  std::array<uint8_t, 2> listFlags{};
  // The own character's selected mercenary, mirrored by the own role.
  uint16_t mercenaryLevel = 0;
  int32_t mercenaryExp = 0;
  int32_t mercenaryQi = 0;
  int32_t mercenaryMaxQi = 0;
  uint8_t mercenaryMode = 0;
};

class Tzu_PlayerManager : public TKeyedSlotTable<Tzu_Player, 2800, &Tzu_Player::roleId> {
public:
  Tzu_PlayerManager() = default;
  ~Tzu_PlayerManager();
  Tzu_PlayerManager(const Tzu_PlayerManager &) = delete;
  Tzu_PlayerManager &operator=(const Tzu_PlayerManager &) = delete;

  int32_t IndexOfId(int32_t roleId) const;
  // The record whose name equals the given one ignoring letter case; -1 when
  // none.
  int32_t IndexOfName(const std::string &name) const;
  // The record at an index, nil outside the used records.
  Tzu_Player *GetPlayer(int32_t index) const;
  // The record of the id, nil when it is not known.
  Tzu_Player *FindPlayer(int32_t roleId) const;
  // The slot of the id's record; an existing record is reused so that
  // repeated messages never pile up duplicates. A full registry raises
  // ERangeError (logged).
  int32_t AddPlayer(int32_t roleId);
  void ReadPlayer(int32_t index, std::string &payload);
  // Frees the record; characters holding it let go of it first.
  void RemovePlayer(int32_t roleId);
  // Calls the mark effect for a newly added character of an expecting role.
  void ShowMarkOf(int32_t roleId);
  // Every record of the organisation gets organisation id 0 (the name stays).
  void ClearOrganization(int32_t orgId);
  void MoveOrganization(int32_t fromId, int32_t toId);
  // The role (when not 0) and every member of the school (when not 0) lose
  // school id, name and title.
  void ClearFaction(int32_t roleId, int32_t schoolId);
  // Message 191 sub-code 50: two bytes skipped, then 13-byte entries of role
  // id and a title (length byte and 8 bytes). A trailing part entry is
  // dropped.
  void ReadFactionTitles(const std::string &payload);
  // Sets / clears the expecting byte of the listed known roles.
  void MarkPlayers(const std::vector<int32_t> &roleIds);
  void UnmarkPlayers(const std::vector<int32_t> &roleIds);
  // Message 47 sub-codes 4, 9 and 10: up to 3 (3, 4) role ids; a first id of
  // 0 is stored as 1.
  void SetTitleHolders(const std::vector<int32_t> &ids);
  void SetEffectHolders(const std::vector<int32_t> &ids);
  void SetFourRankHolders(const std::vector<int32_t> &ids);
  // Message 47 sub-code 8: value 1 makes the first title holder the
  // alliance-form holder, value 0 gives its shape back.
  void SetAllianceForm(uint8_t value);
  bool IsTitleHolder(int32_t roleId) const;
  bool IsEffectHolder(int32_t roleId) const;

  // The own character's home server, compared with the players' ones.
  std::string ownServerName;
  // Lists the server names by role id.
  std::string lastContestTeam;
  std::vector<int32_t> markedRoles;
  // The second open list of message 47 sub-code 12, and the roles that
  // stand in both open lists (in the order of the first).
  std::vector<int32_t> secondOpenRoles;
  std::vector<int32_t> commonRoles;
  void SetSecondOpenRoles(std::vector<int32_t> ids);
  uint8_t savedShape = 0;
  int32_t founderTitleHolder = 0;
  int32_t allianceFormHolder = 0;
  std::array<int32_t, 4> fourRankHolders{};
  std::array<int32_t, 3> titleHolders{};
  std::array<int32_t, 3> effectHolders{};
  int32_t warGodId = 0;
  // Event NPCs: shown flags of 59005..59010 (index 1..6), the rows of the
  // NPCs 59000..59004 and 59011..59024 (rows 0..18) and of 60234, 60235.
  struct TEventNpcRow {
    uint16_t npcId = 0;
    int32_t scene = 0;
    int32_t x = 0, y = 0;
  };
  std::array<uint8_t, 7> eventNpcFlags{};
  std::array<TEventNpcRow, 19> eventNpcRows{};
  std::array<TEventNpcRow, 2> extraNpcRows{};
};

extern std::unique_ptr<Tzu_PlayerManager> zu_PlayerManager;

} // namespace zu
