// The command menu: the 34 commands' labels and availability, the arts each
// skill command can use, the command buttons' positions in the button files,
// and the small questions about the own fighter's weapon and action.
#include <algorithm>
#include <iterator>

#include "base/code_sets.h"
#include "base/le.h"
#include "battle/engine/tro_fight.h"
#include "battle/engine/weapon_pages.h"
#include "battle/tro.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/rules/zu_actiontiming.h"
#include "platform/files.h"
#include "scene/zu_scene.h"

namespace zu {

namespace {

// Builds and keeps the Commands table. InitCommandMenu sets labels and flags, takes commands away
// by war kind and then loads the button positions; RecountSkillCommands fills the art lists from
// the equipped slots and the hand weapon, and can start an attack that was waiting for them. The
// matching of arts to weapons rests on one numbering, where 11 to 15 are weapon kinds and 0 is
// none of them. Positions travel between the table and a file of 8-byte records, with record 0
// naming the owner.
const char *const kCommandLabels[35] = {"",           "移动(W)", "一般攻击(A)", "特殊攻击(S)",  "暗器(T)",
                                        "毒术(P)",    "医疗(M)", "防御(G)",     "闪躲",         "养精蓄锐(R)",
                                        "逃跑(E)",    "自动",    "装备",        "武功",         "系统",
                                        "属性",       "阵法(D)", "内功(I)",     "轻功(J)",      "封穴(H)",
                                        "驯服",       "佣兵",    "提升攻击力",  "提升防御力",   "回复气,内力",
                                        "提升闪避率", "",        "绝学(F)",     "『 人斩数 』", "",
                                        "跌(Z)",      "留(X)",   "召(C)",       "酬(V)",        "和平(L)"};
// Commands 2-4 in the siege battles of war kind 15.
const char *const kSiegeLabels[3] = {"撞击城墙(A)", "放置炸弹(S)", "引爆(T)"};
const char *const kPeaceLabels[3] = {"和平(L)", "服务(L)", "全体(L)"};

std::string Cut20(const std::string &text) { return text.size() > 20 ? text.substr(0, 20) : text; }

int32_t FightMenuSceneMap() { return zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0; }

// The weapon kind a special weapon 15901-15906 stands for.
uint16_t SpecialWeaponKind(uint16_t weapon) {
  static const uint16_t kKinds[] = {0, 11, 14, 12, 15, 13};
  // The index counts from 15901, so callers must test IsSpecialWeapon first; 15904, for one, gives
  // kind 12.
  return kKinds[weapon - 15901];
}

bool IsSpecialWeapon(uint16_t weapon) { return InRange(weapon, 15901, 15906); }

// The weapon kind a special art is fought with: 11-15, 0 for the arts of
// the bare hand and -1 for the art no weapon serves.
int32_t SpecialArtWeaponKind(int32_t art) {
  switch (art) {
  case 5501:
  case 5503:
  case 5505:
  case 5512:
  case 5514:
  case 5516:
  case 5526:
    return 12;
  case 5506:
    return -1;
  case 5507:
  case 5517:
    return 11;
  case 5509:
  case 5519:
  case 5528:
    return 15;
  case 5510:
  case 5520:
  case 5521:
    return 13;
  case 5522:
    return 14;
  default: // 5500, 5502, 5504, 5508, 5511, 5513, 5515, 5518, 5523-5525, 5527, 5529
    return 0;
  }
}

// Whether a special art fits the hand weapon in the art lists (kind = the
// item's own weapon kind, weapon = the item): the weapon's kind or a special
// weapon standing for it; the arts of kind 15 take no special weapon but
// 15905.
bool SpecialArtFitsList(int32_t art, uint16_t kind, uint16_t weapon) {
  const int32_t need = SpecialArtWeaponKind(art);
  switch (need) {
  case -1:
    return false;
  case 15:
    return kind == 15 && (!IsSpecialWeapon(weapon) || weapon == 15905);
  default:
    // Bare-hand arts come through here too: need 0 is met by kind 0 or by 15901, whose entry in
    // the table is 0.
    return kind == need || (IsSpecialWeapon(weapon) && SpecialWeaponKind(weapon) == need);
  }
}

// The same on a hotkey, by the effective weapon kind.
bool SpecialArtFitsHotkey(int32_t art, uint16_t effective) {
  const int32_t need = SpecialArtWeaponKind(art);
  if (need == 0)
    return !InRange(effective, 11, 15);
  return effective == need;
}

// Whether an equipped slot's art counts for its command with that hand
// weapon (kind = its weapon kind).
bool SlotCounts(int32_t slot, uint16_t kind, uint16_t weapon) {
  switch (slot) {
  case 0:
    return kind == 11 || weapon == 15902;
  case 1:
    return kind == 14 || weapon == 15903;
  case 2:
    return kind == 12 || weapon == 15904;
  case 3:
    // Weapon 15905 passes by its number whatever kind its record gives; the other five special
    // weapons are kept out even if their record says 15.
    return (kind == 15 && !InRange(weapon, 15901, 15904) && weapon != 15906) || weapon == 15905;
  case 4:
    return kind == 13 || weapon == 15906;
  case 6:
  case 11:
    return kind == 0 || weapon == 15901;
  case 12:
  case 13:
    return false;
  default: // 5, 7, 8, 9, 10, 14
    return true;
  }
}

// The command each equipped slot feeds, by slot number. The zeros at 12 and 13 never serve as
// commands because the recount skips those slots.
constexpr int32_t kSlotCommand[15] = {3, 3, 3, 3, 3, 17, 19, 18, 5, 6, 16, 3, 0, 0, 4};

// Reads a button file's 8-byte records into the entries; with `ownerStop`
// a record 0 that names another role ends the reading. False when the file
// could not be read.
bool ReadButtonFile(TRO_Fight &f, const std::string &path, bool ownerStop, int32_t ownId) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes))
    return false;
  // At most the 35 entries the battle keeps; a longer file's rest is not
  // ours to read.
  const std::size_t records = std::min<std::size_t>(bytes.size() / 8, 35);
  for (std::size_t k = 0; k < records; ++k) {
    TableStructure &e = f.Commands[static_cast<int32_t>(k)];
    e.ButtonX = static_cast<int32_t>(GetU32LE(bytes.data() + k * 8));
    e.ButtonY = static_cast<int32_t>(GetU32LE(bytes.data() + k * 8 + 4));
    // Entry 0 has already taken the foreign id by now, and LoadCommandButtons looks at it there to
    // decide on the second file.
    if (k == 0 && ownerStop && e.ButtonX != ownId)
      break;
  }
  return true;
}

void DefaultButtons22To26(TRO_Fight &f) {
  for (int32_t i = 22; i <= 25; ++i) {
    f.Commands[i].ButtonX = 30 + 40 * (i - 22);
    f.Commands[i].ButtonY = 25;
  }
  f.Commands[26].ButtonX = 15;
  f.Commands[26].ButtonY = 440;
}

bool AllX22To25(const TRO_Fight &f, int32_t x) {
  for (int32_t i = 22; i <= 25; ++i)
    if (f.Commands[i].ButtonX != x)
      return false;
  return true;
}

} // namespace

const char *const kButtonFolder = "prlfile\\Btn";
const char *const kDefaultButtonFile = "FightDat\\Button.dat";
const char *const kSecondButtonFile = "FightDat\\BtDefine.dat";

// Works in passes whose order matters: every command is switched on first, single ones are then
// taken away by their own conditions, and the war kind takes more. The siege labels replace the
// common ones, so they must come after the loop. Calling it again rebuilds the flags from the
// start.
void TRO_Fight::InitCommandMenu() {
  const int32_t scene = FightMenuSceneMap();
  const Human &own = Players[0];
  const bool commander = own.HqRank == 1 || own.HqRank == 2;
  for (int32_t i = 1; i <= 34; ++i) {
    TableStructure &e = Commands[i];
    e.Enabled = 1;
    e.Highlighted = 0;
    e.Label = Cut20(kCommandLabels[i]);
    switch (i) {
    case 8:
    case 11:
    case 21:
      e.Enabled = 0;
      break;
    case 4:
      if (WarKind == 10 && (InRange(scene, 1706, 1715) || scene == 1717 || scene == 1718))
        e.Enabled = 0;
      break;
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
      // Never enabled: commands 22-26 keep their entries for the button file
      // only, by design.
      if (!AreCommands22To26Enabled())
        e.Enabled = 0;
      break;
    case 27:
      if (!OwnKnowsSpecialArt())
        e.Enabled = 0;
      break;
    case 28:
    case 29:
      if (!IsOnMaps1750To1751())
        e.Enabled = 0;
      break;
    case 30:
    case 31:
    case 32:
    case 33:
      e.Enabled = IsSpecialWeaponSlotReady(static_cast<uint8_t>(i - 29)) ? 1 : 0;
      break;
    case 34:
      if (WarKind != 26)
        e.Enabled = 0;
      break;
    default:
      break;
    }
  }
  auto off = [&](std::initializer_list<int32_t> commands) {
    for (int32_t c : commands)
      Commands[c].Enabled = 0;
  };
  auto offRange = [&](int32_t lo, int32_t hi) {
    for (int32_t c = lo; c <= hi; ++c)
      Commands[c].Enabled = 0;
  };
  switch (WarKind) {
  case 5:
    if (commander) {
      off({2, 27});
      offRange(4, 9);
      offRange(11, 13);
      offRange(15, 21);
    }
    break;
  case 6:
    if (scene == 64)
      off({1, 4, 5, 18, 19});
    break;
  case 11:
  case 13:
    off({5, 7, 8, 27});
    offRange(10, 13);
    offRange(15, 21);
    if (WarKind == 13 && !InRange(BattleMap, 9601, 9605)) {
      // Switched back on after the range above has taken it away, so this must stay behind
      // offRange(10, 13).
      Commands[10].Enabled = 1;
      off({4, 6, 28});
      offRange(22, 26);
    }
    break;
  case 12:
    if (scene == 2807)
      off({4, 5, 6, 9, 10});
    break;
  case 14:
    if (BattleMap == 211400) {
      offRange(2, 13);
      offRange(15, 21);
      off({27});
      if (zu_ControlForm && zu_ControlForm->tournamentFlag)
        offRange(1, 34);
    }
    break;
  case 15:
    offRange(5, 9);
    offRange(11, 13);
    offRange(15, 21);
    off({27});
    for (int32_t i = 2; i <= 4; ++i)
      Commands[i].Label = kSiegeLabels[i - 2];
    break;
  case 25:
    offRange(4, 6);
    break;
  case 32:
    if (scene == 2807)
      off({4, 5, 18, 19});
    break;
  default:
    break;
  }
  UpdatePeaceCommandName();
  LoadCommandButtons();
}

bool TRO_Fight::OwnKnowsSpecialArt() const {
  const uint8_t rank = Players[0].HqRank;
  if (rank == 1 || rank == 2)
    return false;
  return RoleKnowsArtIn(5500, 5529);
}

bool TRO_Fight::IsOnMaps1750To1751() {
  const int32_t scene = FightMenuSceneMap();
  return scene == 1750 || scene == 1751;
}

// A slot is ready when the session's table for this class of weapon has an entry with the weapon's
// word that names the slot in slotA or slotB, and the slot's effect is not already running.
// InitCommandMenu asks this for commands 30 to 33 with slots 1 to 4.
bool TRO_Fight::IsSpecialWeaponSlotReady(uint8_t slot) const {
  const Human &own = Players[0];
  if (WarKind == 5 && (own.HqRank == 1 || own.HqRank == 2))
    return false;
  if (slot < 1 || slot > 4 || WeaponSkillEffectRunning(*this, slot) || !StageSession())
    return false;
  const uint16_t weapon = RoleHandWeapon();
  const uint16_t word = RoleHandWeaponWord();
  auto names = [&](const TStageSession::WeaponSkillEntry &e) {
    return e.weaponValue == word && (e.slotA == slot || e.slotB == slot);
  };
  if (IsSpecialWeapon(weapon))
    return std::any_of(StageSession()->specialWeaponSkills.begin(), StageSession()->specialWeaponSkills.end(), names);
  if (IsAncientWeapon(weapon))
    return std::any_of(StageSession()->ancientWeaponSkills.begin(), StageSession()->ancientWeaponSkills.end(), names);
  return false;
}

bool TRO_Fight::IsAncientWeapon(uint16_t weapon) {
  return InRange(weapon, 11180, 11184) || InRange(weapon, 12181, 12185) || InRange(weapon, 13105, 13109) ||
         InRange(weapon, 14095, 14099) || InRange(weapon, 15119, 15123) || InRange(weapon, 18120, 18124);
}

bool TRO_Fight::IsCampaignBattle() const {
  return WarKind == 5 || WarKind == 11 || WarKind == 13 || WarKind == 15 || InRange(BattleMap, 9601, 9603);
}

// The lists reflect the slots and the hand weapon at the time of the call, so a change of either
// needs a new recount. Lists start at index 1; clearing resets just the counts, and old entries
// stay behind them.
void TRO_Fight::RecountSkillCommands() {
  for (int32_t c = 1; c <= 34; ++c)
    Commands[c].ArtCount = 0;
  const uint16_t weapon = RoleHandWeapon();
  const uint16_t kind = WeaponKindOf(weapon);
  const uint16_t school = RoleSchoolId();
  const int32_t ownId = OwnCharacterId();
  for (int32_t slot = 0; slot <= 14; ++slot) {
    const uint16_t art = RoleEquippedArt(slot);
    if (art == 0 || slot == 12 || slot == 13)
      continue;
    int32_t command = kSlotCommand[slot];
    bool counted = SlotCounts(slot, kind, weapon);
    // A special art that fits the weapon goes to command 27 instead of its slot's command, even if
    // the slot itself does not count. If it does not fit, the slot's own rule still decides.
    if (InRange(art, 5500, 5529) && SpecialArtFitsList(art, kind, weapon)) {
      command = 27;
      counted = true;
    }
    if (!counted)
      continue;
    TableStructure &e = Commands[command];
    bool listed = false;
    for (int32_t k = 1; k <= e.ArtCount; ++k)
      listed = listed || e.Arts[k].ArtId == art;
    if (!listed && !IsArtBarredInSchoolContest(art, school) && e.ArtCount < 16) {
      ++e.ArtCount;
      e.Arts[e.ArtCount].ArtId = art;
      e.Arts[e.ArtCount].Level = RoleSkillLevel(art);
    }
    // Comes after the art was stored at index 1, because from here on the count tells options and
    // no longer arts.
    if (command == 17)
      // The inner-power options: the art itself and its six (or eight)
      // ways of use.
      e.ArtCount = Players[0].FighterId == ownId && ownId == InnerPowerNineOptionsId() ? 9 : 7;
  }
  Commands[21].ArtCount = 10;
  SkillsChanged = 1;
  if ((WarKind == 11 || WarKind == 13) && JoinMode != 6) {
    const int32_t action = UnitActionOf(WarKind, Players[0].UnitType);
    for (int32_t c = 1; c <= 34 && action >= 0; ++c) {
      // The unit's action replaces the last entry of each list: with ArtCount 3 that is Arts[3].
      // An empty list takes it at index 0 and its count stays 0. A negative action ends the loop
      // at once.
      WugonRd &last = Commands[c].Arts[Commands[c].ArtCount];
      last.ArtId = action;
      last.Level = 100;
    }
  }
  if (RunSpecialAfterRecount)
    AutoRunSpecialAttack();
  if (RunUltimateAfterRecount)
    AutoRunUltimateArt();
}

namespace {

// A skill hotkey runs command 3 or 27 at once, with no item pending.
void AutoRun(TRO_Fight &f, uint8_t command, uint8_t &flag) {
  Human &own = f.Players[0];
  own.PendingItem = own.PendingItemValue = 0;
  own.PendingItemQuality = own.PendingItemKind = own.PendingItemCount = 0;
  own.PendingItemIndex = 0;
  f.PendingObject = 0;
  // Brings the command state to where a left click on a button would have it: stage 1 with the
  // command pending, ready for RunPendingCommand. The range is marked while stage and path are
  // still 0, and both are set only afterwards. The flag is cleared through the reference at the
  // end, so a later recount does not repeat the request.
  f.CurrentCommand.CurrentPath[0] = 0;
  f.CurrentCommand.ChoiceStage = 0;
  f.MarkActionRange(3, 0);
  f.CurrentCommand.ChoiceStage = 1;
  f.CurrentCommand.CurrentPath[0] = f.CurrentCommand.PendingPath[0] = command;
  f.RunPendingCommand(1);
  flag = 0;
}

} // namespace

void TRO_Fight::AutoRunSpecialAttack() { AutoRun(*this, 3, RunSpecialAfterRecount); }

void TRO_Fight::AutoRunUltimateArt() { AutoRun(*this, 27, RunUltimateAfterRecount); }

bool TRO_Fight::IsArtBarredInSchoolContest(int32_t art, uint16_t school) const {
  if (WarKind != 10)
    return false;
  // The hundreds are compared with the school: art 2507 gives 25. For school 12 that is barred, as
  // 25 is in the list and is not 12, while 1207 and 5500 pass. School 19 allows only 1900 to 1999.
  const int32_t g = art / 100;
  switch (school) {
  case 12:
  case 15:
  case 26:
  case 32: {
    static const int32_t kSchools[] = {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36};
    return std::find(std::begin(kSchools), std::end(kSchools), g) != std::end(kSchools) && g != school;
  }
  case 19:
    return g != 19;
  default:
    return false;
  }
}

std::string TRO_Fight::ButtonFilePath() const {
  const std::string folder = RO ? RO->DataFolder : std::string();
  // The role id is part of the name, as in prlfile\Btn77.prl, so each role has its own layout.
  // Without RO the path is relative.
  return folder + kButtonFolder + std::to_string(BattleRoleId()) + ".prl";
}

// Tries the role's file, or the default one if there is none. If entry 0 does not hold the own id
// afterwards, the second file's positions go over the table. A role without a file then gets one
// written from the result, so the filling of gaps must come before the save.
void TRO_Fight::LoadCommandButtons() {
  const std::string folder = RO ? RO->DataFolder : std::string();
  const int32_t ownId = OwnCharacterId();
  const std::string own = ButtonFilePath();
  const std::string a = FileExists(own) ? own : folder + kDefaultButtonFile;
  // A file that cannot be read leaves the positions as they were.
  if (FileExists(a) && ReadButtonFile(*this, a, true, ownId)) {
    // An x of 0 or of the own id in all four entries counts as no positions at all, and the
    // default row replaces them.
    if (AllX22To25(*this, 0) || AllX22To25(*this, ownId))
      DefaultButtons22To26(*this);
  }
  const std::string second = folder + kSecondButtonFile;
  if (Commands[0].ButtonX != ownId && FileExists(second)) {
    if (!ReadButtonFile(*this, second, false, ownId)) {
      ShowBattleMessageBox("BtDefine.dat Error");
    } else {
      if (AllX22To25(*this, 0))
        DefaultButtons22To26(*this);
      if (Commands[34].ButtonX == 0) {
        Commands[34].ButtonX = 700;
        Commands[34].ButtonY = 370;
      }
      // Only x is tested, so a button at x 0 is moved whatever its y; the four defaults are x 50,
      // 94, 138 and 182.
      for (int32_t i = 30; i <= 33; ++i)
        if (Commands[i].ButtonX == 0) {
          Commands[i].ButtonX = 50 + 44 * (i - 30);
          Commands[i].ButtonY = 15;
        }
    }
  }
  if (!FileExists(own))
    SaveCommandButtons();
}

void TRO_Fight::SaveCommandButtons() {
  std::string bytes;
  for (int32_t k = 0; k <= 34; ++k) {
    // Record 0 carries the role id in place of x, where ReadButtonFile looks for the owner. The
    // file holds 35 records of 8 bytes, 280 in all.
    PutI32LE(bytes, k == 0 ? BattleRoleId() : Commands[k].ButtonX);
    PutI32LE(bytes, Commands[k].ButtonY);
  }
  const std::string path = ButtonFilePath();
  const std::size_t cut = path.find_last_of('\\');
  if (cut != std::string::npos)
    ForceDirectories(path.substr(0, cut));
  WriteWholeFile(path, bytes);
}

void TRO_Fight::UpdatePeaceCommandName() {
  const uint8_t mode = zu_CommandForm ? zu_CommandForm->peaceMode : 0;
  // A mode past 2 would index beyond the three labels, so the label then stays as it is.
  if (mode <= 2)
    Commands[34].Label = kPeaceLabels[mode];
}

uint16_t TRO_Fight::WeaponKindOf(uint16_t item) {
  if (item == 0 || InRange(item, 101, 105))
    return 0;
  const uint8_t kind = ItemRecordOf(item).kind();
  // Record kinds 1 to 5 become 11 to 15, so 3 gives 13; a record of another kind counts as no
  // weapon kind.
  return InRange(kind, 1, 5) ? static_cast<uint16_t>(kind + 10) : 0;
}

uint8_t TRO_Fight::WeaponSetIndex(uint16_t item) {
  if (IsSpecialWeapon(item)) {
    // Must agree with WeaponKindPage through SpecialWeaponKind: 15903 stands for kind 14, and both
    // ways give page 1.
    static const uint8_t kPages[] = {11, 0, 1, 2, 3, 4};
    return kPages[item - 15901];
  }
  return WeaponKindPage(WeaponKindOf(item));
}

uint8_t WeaponKindPage(uint16_t kind) {
  switch (kind) {
  case 11:
    return 0;
  case 12:
    return 2;
  case 13:
    return 4;
  case 14:
    return 1;
  case 15:
    return 3;
  default:
    return 11;
  }
}

uint16_t TRO_Fight::GetHotkeySkill(int32_t hotkey) const {
  const uint16_t art = RoleHotkeyArt(hotkey);
  if (!InRange(art, 5500, 5529))
    return 0;
  const uint16_t weapon = RoleHandWeapon();
  // A special weapon counts here as the kind it stands for. A result of 0 tells the caller that
  // the key holds no special art usable with this weapon.
  const uint16_t effective = IsSpecialWeapon(weapon) ? SpecialWeaponKind(weapon) : WeaponKindOf(weapon);
  return SpecialArtFitsHotkey(art, effective) ? art : 0;
}

bool TRO_Fight::ItemFitsWeapon(uint16_t item) const {
  const uint16_t weapon = RoleHandWeapon();
  const uint16_t kind = IsSpecialWeapon(weapon) ? SpecialWeaponKind(weapon) : WeaponKindOf(weapon);
  // No range asks for kind 14, so with such a weapon nothing fits.
  if (InRange(item, 58603, 58611) || InRange(item, 58630, 58632))
    return !InRange(kind, 11, 15);
  if (InRange(item, 58612, 58620))
    return kind == 12;
  if (InRange(item, 58621, 58623))
    return kind == 11;
  if (InRange(item, 58624, 58629))
    return kind == 13;
  if (InRange(item, 58633, 58635))
    return kind == 15;
  return false;
}

// With byIndex the value is the kind less 10: 3 gives kind 13 and so 800501. Kind 16 is reached
// only this way, since WeaponKindOf stops at 15. An index of 0 or less falls to the default.
int32_t TRO_Fight::BasicAttackActionId(bool byIndex, int32_t value) {
  int32_t kind = 0;
  if (!byIndex)
    kind = WeaponKindOf(static_cast<uint16_t>(value));
  else if (value > 0)
    kind = value + 10;
  switch (kind) {
  case 11:
    return 800101;
  case 12:
    return 800301;
  case 13:
    return 800501;
  case 14:
    return 800201;
  case 15:
    return 800401;
  case 16:
    return 800701;
  default:
    return 801201;
  }
}

int32_t TRO_Fight::OwnActionDurationMs() {
  const Human &own = Players[0];
  if (DurationActionId != own.ArtId)
    return 0;
  const bool swift = KnowsArt3004();
  int32_t c = swift ? SpeedClassForLevel(own.ArtLevel) : 10;
  if (SkillIgnoresSpeedPenalty(own.ArtId))
    c = 0;
  const int32_t d = ActionDurationMs(own.ArtId, c);
  LastActionDurationMs = d;
  // The surcharge is not part of LastActionDurationMs. It is 500 ms without art 3004; with it,
  // class 5 adds 500 / 6 = 83. Class 0 adds 45 even without the art. The integer division needs c
  // to differ from 11.
  return swift || c == 0 ? d + 500 / (11 - c) : d + 500;
}

} // namespace zu
