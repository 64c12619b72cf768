// The session record: what the client keeps of one login and of the own
// role while it plays, as the server-message handlers fill it and the
// windows, the battle, the items and the scene read it. The stage
// controller holds the one record (it derives from it, so that its own code
// and the handlers keep their names); every floor above the data reaches it
// through StageSession(), without the stage. A client without a stage
// controller (tools, the tests of a floor) has none: StageSession() answers
// null and the callers answer as before the login.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/session/tshark_petinfo.h"

namespace zu {

// What the client keeps of a login between two runs or two connections.
// The password lives in memory only, for the reconnects of this session: it
// is never written to a file nor logged; a file layout that has room for it
// gets that field written empty (see ForFile).
struct TRememberedLogin {
  std::string account;  // at most 16 characters
  std::string password; // at most 16 characters, in memory only
  std::string gateway;  // at most 15 characters, stored by the login window
  void Clear() { *this = TRememberedLogin{}; }
  TRememberedLogin ForFile() const {
    TRememberedLogin r = *this;
    r.password.clear();
    return r;
  }
};

// The activity-resume record: what the own character was doing when the
// connection dropped, so that the client can go on after logging in again.
struct TActivityResume {
  uint8_t activityType = 0; // 0 none, 1 self-made art practice, 2-5 work, 6-8 advanced life skill
  uint8_t flagBits = 0;
  uint8_t workCommandKind = 0;
  uint8_t workValue = 0;
  uint8_t drillRunning = 0;
  // The self-practice window's place to go on from: its scroll offset and
  // last row click (screen), its auto-refill switch and the character's.
  int32_t drillScroll = 0;
  int32_t drillClickX = 0, drillClickY = 0;
  uint8_t drillAutoRefill = 0;
  uint8_t drillRoleRefill = 0;
  uint8_t pendingWorkValue = 0;
  uint16_t advancedItem = 0;
  uint16_t savedWord = 0;
  uint16_t heldTool = 0;
  uint8_t targetIsSelf = 0;
  // The automatic-work copy: type, x, y, spot kind, spot entry, work state
  // and material; heldTool holds the automatic work's tool.
  std::array<uint8_t, 13> workFields{};
  std::array<uint8_t, 15> furtherBytes{};
  struct Material {
    uint16_t a = 0, b = 0;
    uint8_t c = 0;
  };
  std::array<Material, 3> materials{};
  uint8_t advancedByte = 0;
  // 50 pages of 8 shortcut slots of 10 bytes, pages and slots from 1.
  std::array<std::array<std::array<uint8_t, 10>, 8>, 50> shortcuts{};
};

struct TStageSession {
  // ---- login and connection ----
  std::string account;
  std::string password;
  std::string gatewayAddress;
  TRememberedLogin remembered;
  bool connecting = false;
  int32_t playCounter = 0;
  uint32_t connectStart = 0;
  bool serverBrokenMode = false;
  int32_t ownRoleId = 0;
  // What the enter-world message carried, decoded, for the scene and the own
  // character to take over.
  struct TEnterWorldData {
    int32_t clock = 0;
    std::string name, secondName;
    uint16_t scene = 0, x = 0, y = 0;
    std::string roleData; // the role record without the 50-byte character record
  } enterWorld;

  // ---- the field battle ----
  // While set, the NPC side of a field battle takes no turns.
  uint8_t pauseFlag = 0;

  // ---- records of the own role ----
  // The pet backpack: 4 pages of 25 entries of 15 bytes, the item id (u16,
  // 0 empty) first.
  // Message 183 sub-code 35 refills it.
  std::array<std::array<std::array<uint8_t, 15>, 25>, 4> petBackpack{};
  // The furniture states of the own home (picture numbers of its 20-pixel
  // scene elements), applied when a home scene 21xxx or 22xxx is loaded.
  // A home message would fill it, 100 entries for 21xxx homes and 87 for
  // 22xxx homes; which message carries them is not known, so it stays
  // empty.
  std::vector<int32_t> homeFurniture;
  // Kept from the own role's data at login: the first four birthday bytes,
  // a value of the login tail and the combat experience's large unit (units
  // of 2,000,000,000).
  uint32_t roleBirthdayValue = 0;
  int32_t loginTailValue = 0;
  uint8_t CombatExpHigh = 0;
  // Set by message 153 sub-code 3 (a match runs) and by message 50
  // sub-code 71 (items locked); both refuse dropping items.
  uint8_t matchFlag = 0;
  uint8_t itemLockFlag = 0;
  bool battleItemActive = false;
  // The weapon skills that the special weapons (15901-15906: two entries)
  // and the ancient weapons (twenty entries) may use: a weapon value that
  // the second word of the hand-weapon slot matches, and the one or two
  // weapon-skill slots (1-4) it opens.
  // Which server message fills the two tables is not known, so they stay
  // empty and those weapons open no weapon skill.
  struct WeaponSkillEntry {
    uint16_t weaponValue = 0;
    uint8_t slotA = 0, slotB = 0;
  };
  std::array<WeaponSkillEntry, 2> specialWeaponSkills{};
  std::array<WeaponSkillEntry, 20> ancientWeaponSkills{};
  // While set, siege structures of the kinds 44005 and 44007 stand one cell
  // larger in the sieges (war kinds 5 and 15). What sets them is not known;
  // they start clear.
  uint8_t StructureFlag44005 = 0;
  uint8_t StructureFlag44007 = 0;
  uint8_t battleItemSpeed = 0;
  int32_t serverNumber = 0;
  TActivityResume resume;
  // The own role's accumulated playing time in quarters of 75 s (message 51);
  // the timed-effect conditions read it.
  int32_t roleTimeQuarters = 0;
  // The inner elixir as the server last reported it (message 189 sub-code
  // 69): 29 bytes that outlive the elixir window.
  std::array<uint8_t, 29> ElixirState{};
  // The own character's two guardian gods as the server last reported them
  // (message 169 sub-code 183, 24 bytes each), and the god whose window is
  // open (1 or 2; 253 and 254 show nothing).
  struct TGuardianGod {
    uint8_t Kind = 0; // 1..6 a god; 0 and 249..254 none
    uint8_t Level = 0;
    std::array<uint8_t, 6> EffectPoints{};
    uint8_t Experience = 0; // 0..100
    uint8_t Devotion = 0;   // 0..100
    uint8_t FreePoints = 0;
    uint8_t Flowers = 0;
    double Ritual = 0;       // the offering's end, not 0 while the god is enshrined
    uint32_t Possession = 0; // not 0 while the god possesses the character
    bool HasGod() const { return Kind >= 1 && Kind <= 6; }
  };
  std::array<TGuardianGod, 2> GuardianGods{};
  uint8_t SelectedGod = 254;
  std::string serverTimeText; // the server's time as its notice gave it
  // The attribute-weapon list of the special weapons (four 24-byte records)
  // and the ancient-weapon list (forty 25-byte records), kept as the
  // server's raw blocks.
  // Message 50's replies 105 and 106 fill the ancient list; no reply laid
  // out for the client fills the special weapons' list, so it stays empty.
  std::array<std::array<uint8_t, 24>, 4> specialWeaponList{};
  std::array<std::array<uint8_t, 25>, 40> ancientWeaponList{};
  // The contests of kinds 1..8: level (0 none), grade, the contest's value
  // and the trophy item worked out from them.
  struct TContestRecord {
    uint8_t level = 0;
    uint8_t grade = 0;
    int32_t value = 0;
    int32_t trophy = 0;
  };
  std::array<TContestRecord, 8> contestRecords{};
  // The look the own wrong guess takes once its cursor runs out.
  uint16_t wrongGuessLook = 0;
  // The three champions as the server sent them (45 bytes each): the statue
  // look at offset 28, the name as a short string at 29.
  static constexpr std::size_t kChampionRecordSize = 45;
  std::array<std::string, 3> championRecords{};
  // The pet shark, written by message 172 only.
  TShark_PetInfo Shark;
  // Three values kept after the shark record; the first is the point store's
  // game points.
  std::array<uint16_t, 3> SharkTail{};

  // ---- contests ----
  // The state of each of the three city contests (1 and 2 are the two
  // holding states), shown on their banners.
  std::array<uint8_t, 3> ContestStates{};
  // True when the role id is in the contest list (up to 200 ids).
  bool IsContestListed(int32_t roleId) const {
    return std::find(contestListed.begin(), contestListed.end(), roleId) != contestListed.end();
  }
  static constexpr std::size_t kContestListMax = 200;
  std::vector<int32_t> contestListed;
  // The three leading places of the ranked battles of kind 28 and the own
  // value: the counters show them and a fighter whose id is one of the
  // places' role ids is marked in the battle. No server message is known
  // to fill them, so they stay empty.
  struct TContestPlace {
    int32_t roleId = 0;
    uint8_t present = 0;
    std::string name;
    int32_t value = 0;
  };
  struct TContestPlaces {
    std::array<TContestPlace, 3> places{};
    int32_t ownValue = 0;
    bool Lists(int32_t roleId) const {
      return roleId != 0 &&
             std::any_of(places.begin(), places.end(), [roleId](const TContestPlace &p) { return p.roleId == roleId; });
    }
  };
  TContestPlaces ContestPlaces;

  // A forbidden word of the word list in the text; the servers 201 to 400
  // skip the list.
  bool ContainsForbiddenWord(const std::string &text) const;
};

// The stage controller's record; null while there is none.
TStageSession *StageSession();

// The process-wide game-master flag, set from the login tail of the own
// role data.
extern bool GameMasterFlag;
// The game-master test by built-in role ids. It only shapes what the client
// offers; the server decides what a game master may do. Id 0 is the own
// role's.
bool IsListedGmId(int32_t id);
// The four role ids of the table (a setting with these defaults).
extern std::array<int32_t, 4> ListedGmIds;
// The rest flag and the rest-recovery flag, both set by the rest message;
// while both are set the scene recovers the own vitals.
extern uint8_t RestFlag;
extern uint8_t RestRecoveryFlag;

// Tables the second-level handlers fill from payloads: 100 records of 563
// bytes and 1000 records of 28 bytes (the latter stored last record first).
// Only as many whole records as fit are taken.
struct TRecordTables {
  std::vector<std::string> table563; // at most 100
  std::vector<std::string> table28;  // at most 1000
};
extern TRecordTables RecordTables;
void LoadRecordTable563(const std::string &payload);
void LoadRecordTable28(const std::string &payload);

// A typed text without spaces, control bytes and the double-byte codes the
// font cannot show, trimmed.
std::string CleanGbkText(std::string_view text);
// A server's name put in front of a player's: its first 6 bytes, 5 with the
// edition's short names.
std::string TruncateName(std::string_view text);

} // namespace zu
