// Field battles: the gateway starts a battle on the sample battle map when the
// client asks for one (request 48), or right after entering the world for
// accounts starting with "battle"; then it sends the roster: the own fighter
// on camp 1's start area and three wild ones on camp 2's; once the client
// has placed its fighter, everyone's action interval and move range. The
// fight a training dummy calls up (the dummy list's fights 12021..12026) is
// the own fighter against that dummy alone, and so is the fight the client
// asks for after a school's verdict named a player its public enemy (see
// school_enemies.cpp): the own fighter against him.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "base/pstring.h"
#include "battle/protocol/battle_sender.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"
#include "mkdata/battle_data.h"
#include "mkdata/field_scene.h"

namespace devgate {

namespace {

constexpr int32_t kBattleMap = 100;
constexpr uint8_t kWarKind = 1;

int32_t NpcId(int32_t slot, int32_t type) { return 100000000 + slot * 100000 + type; }

struct BattleState {
  uint16_t battles = 0;
  bool firstStartPlanned = false;
  // The own fighter stands in a battle this feature started, until the
  // gateway takes it out.
  bool fighting = false;
};

// The training dummy's fight: the dummy (its level 1..6, 0 in any other
// battle) stands on its post beside the own fighter, strikes no blow and
// falls to two; the server keeps it, so the client runs no turn for it. The
// arrested public enemy is fought the same way, standing where the dummy
// stands.
struct DummyFightState {
  int level = 0;
  int32_t opponent = 0; // the dummy's or the enemy's fighter id, 0 in any other battle
  int32_t life = 0;
  bool fallen = false;
  uint8_t ownActionKind = 0; // of the last own action played
};

constexpr int32_t kDummyLife = 400;
constexpr int32_t kDummyBlow = 200;

// The battle pills' account ("pills", see battle_pills.cpp) enters the world
// wounded, so that the cures it eats in the dummy's fight show: each cure
// (an own action of kind 6, a medicine's or a special attack item's) whose
// report names the own fighter gives it 200 life back, up to its full life.
// The client's own fighter takes its life from the role, so the server
// keeps the role's life here and reports the fighter's by it.
struct PillsLife {
  int32_t life = 0, full = 0;
};

constexpr int32_t kPillsWoundedLife = 700;
constexpr int32_t kCure = 200;
constexpr uint8_t kCureAction = 6;

bool PillsAccount(const Session &s) { return s.account.rfind("pills", 0) == 0; }

// The role block holds the life's maximum at byte 4 and the life at byte 8.
void WoundPillsRole(Session &s, std::string &block) {
  if (!PillsAccount(s) || block.size() < 12)
    return;
  PillsLife &own = s.State<PillsLife>();
  own.full = static_cast<int32_t>(zu::GetU32LE(block.data() + 4));
  own.life = std::min(kPillsWoundedLife, own.full);
  std::string life;
  zu::PutI32LE(life, own.life);
  block.replace(8, 4, life);
}

int32_t DummyId(int level) { return NpcId(0, zu::mkdata::kTrainingDummyNpc + level - 1); }

// The level of the training dummy whose fight a battle request (48) asks
// for, 0 for any other.
int DummyLevelAsked(const Request &r) {
  if (r.bytes.size() < 15)
    return 0;
  const int32_t fight = static_cast<int32_t>(zu::GetU32LE(r.bytes.data() + 11)) - zu::mkdata::kTrainingDummyFight;
  return fight >= 1 && fight <= zu::mkdata::kTrainingDummyLevels ? fight : 0;
}

void StartBattle(Session &s, int dummyLevel = 0, int32_t enemy = 0) {
  BattleState &state = s.State<BattleState>();
  ++state.battles;
  state.fighting = true;
  DummyFightState &dummy = s.State<DummyFightState>();
  dummy = DummyFightState{};
  dummy.level = dummyLevel;
  dummy.opponent = dummyLevel != 0 ? DummyId(dummyLevel) : enemy;
  dummy.life = dummy.opponent != 0 ? kDummyLife : 0;
  const int32_t ownLife = PillsAccount(s) ? s.State<PillsLife>().life : 1000;
  const std::string start = BattleStart(state.battles, kWarKind, kBattleMap);
  s.Log("battle " + std::to_string(state.battles) + " on map " + std::to_string(kBattleMap) +
        (dummyLevel != 0 ? " against training dummy " + std::to_string(dummyLevel)
         : enemy != 0    ? " against " + std::to_string(enemy)
                         : std::string()));
  s.Send(209, start);
  std::string roster;
  if (dummy.opponent != 0) {
    zu::PutU16LE(roster, 2);
    roster += FighterRecord(s.roleId, 1, 42, 40, 7, ownLife);
    roster += FighterRecord(dummy.opponent, 2, 41, 40, 3, kDummyLife);
  } else {
    zu::PutU16LE(roster, 4);
    roster += FighterRecord(s.roleId, 1, 42, 40, 7, 1000);
    roster += FighterRecord(NpcId(0, 101), 2, 35, 37, 3, 280);
    roster += FighterRecord(NpcId(1, 102), 2, 34, 39, 3, 340);
    roster += FighterRecord(NpcId(2, 100), 2, 36, 35, 3, 150);
  }
  // The roster follows the start a moment later, as a real connection can
  // hand the two over in two reads: the client sets the scene up (and
  // places everyone on the start areas) only once the roster is there.
  s.SendAfter(40, 220, roster);
}

bool BattleRequest(Session &s, Request &r) {
  // The bouts of a self-made art's creation (war kind 9) are that
  // feature's.
  if (r.bytes.size() > 8 && static_cast<uint8_t>(r.bytes[8]) == 9 && s.account.rfind("zichuang", 0) == 0)
    return false;
  // The fight asked for against the public enemy of the last verdict.
  ArrestVerdict &verdict = s.State<ArrestVerdict>();
  const int32_t asked = r.bytes.size() >= 5 ? static_cast<int32_t>(zu::GetU32LE(r.bytes.data() + 1)) : 0;
  const int32_t enemy = verdict.enemy != 0 && asked == verdict.enemy ? verdict.enemy : 0;
  verdict.enemy = 0;
  StartBattle(s, DummyLevelAsked(r), enemy);
  return true;
}

bool DummyFight(Session &s) { return s.State<DummyFightState>().opponent != 0 && s.State<BattleState>().fighting; }

// 'day' accounts fight the wolf they met on the field (see DayHitReport).
bool IsDayAccount(const Session &s) { return zu::Pos("day", s.account) == 1; }

// 'battlekill' accounts fight a wild one to the end: it walks up to the own
// fighter (212), every own action (215) is played back (215), and one aimed
// at its cell costs it 150 of its 280 life (216); once it has fallen the
// other two strike the own fighter down and the server counts down to the
// battle's end (244); the client's outcome report (229 or 230) takes it out
// of the battle (230), back to the map.
struct FightState {
  int32_t wildLife = 280;
  bool ownDown = false;
  bool defeatTold = false;
  uint8_t wildRow = 0, wildCol = 0; // the cell it walked up to
};

constexpr int32_t kFoughtWildOne = 100000000 + 101; // slot 0, type 101

// The own fighter's cell is in its placement (227: id, row, column); the
// wild one comes to the cell above it.
void BringWildOneNear(Session &s, Request &req) {
  if (req.bytes.size() < 7)
    return;
  const uint8_t row = static_cast<uint8_t>(req.bytes[5]), col = static_cast<uint8_t>(req.bytes[6]);
  FightState &fight = s.State<FightState>();
  fight.wildRow = static_cast<uint8_t>(row - 1);
  fight.wildCol = col;
  std::string move;
  zu::PutI32LE(move, kFoughtWildOne);
  zu::PutU8(move, fight.wildRow);
  zu::PutU8(move, col);
  s.SendAfter(200, 212, move);
}

std::string LifeReport(int32_t id, int32_t life) {
  std::string p(1, '\0');
  zu::PutI32LE(p, id);
  zu::PutI32LE(p, life);
  return p;
}

bool OwnAction(Session &s, Request &req) {
  if (req.bytes.size() != 29 || zu::GetU32LE(req.bytes.data() + 1) != static_cast<uint32_t>(s.roleId))
    return false;
  if (IsDayAccount(s) || DummyFight(s)) {
    // Every client plays the action: the server echoes its first 16 bytes.
    s.State<DummyFightState>().ownActionKind = static_cast<uint8_t>(req.bytes[5]);
    s.Send(215, req.bytes.substr(1, 16));
    return true;
  }
  if (zu::Pos("battlekill", s.account) != 1)
    return false;
  FightState &fight = s.State<FightState>();
  if (fight.wildLife <= 0)
    return true;
  // Every client plays the action: the server echoes its first 16 bytes.
  s.Send(215, req.bytes.substr(1, 16));
  // Only a blow whose action cell is the wild one's hurts it; one aimed
  // beside it strikes the air.
  if (static_cast<uint8_t>(req.bytes[12]) != fight.wildRow || static_cast<uint8_t>(req.bytes[13]) != fight.wildCol)
    return true;
  fight.wildLife = std::max(fight.wildLife - 150, 0);
  s.SendAfter(300, 216, LifeReport(kFoughtWildOne, fight.wildLife));
  if (fight.wildLife == 0 && !fight.ownDown) {
    fight.ownDown = true;
    s.After(1500, [](Session &session) {
      std::string blow;
      zu::PutI32LE(blow, 100000000 + 100000 + 102);
      blow += std::string("\x02\x02", 2);
      zu::PutI32LE(blow, 801201);
      blow += std::string(6, '\0');
      session.Send(215, blow);
      session.SendAfter(300, 216, LifeReport(session.roleId, 0));
      // The battle is decided: the countdown to its end (kind 0), which
      // the client's report follows once it has run out.
      session.SendAfter(800, 244, std::string(1, '\0'));
    });
  }
  return true;
}

// 'day' accounts meet the wolf on the field: the battle starts with it on
// the cell above the own fighter, while the rest of the wild side (kept by
// the server) stands where the roster put it. Every own blow is played back
// (215) and its hit report (216) costs each fighter hit 200 life, so the
// wolf takes two blows and the first shows its figure. The blow that fells
// the wolf brings 30 taels (the own money, 123, before the life report,
// which then names the gain); the server says again that it runs the pack
// (235) and it runs off to the field's top left (212), leaving the battle
// once there (230); the countdown to the battle's end (244) follows, and the
// client's outcome report takes the own fighter back to the map (see
// OutcomeReport).
constexpr int32_t kMetWolf = 100000000 + 100000 + 102; // slot 1, type 102
constexpr int32_t kOwnBlow = 200;
constexpr int32_t kWolfBounty = 30;

struct DayFightState {
  std::vector<std::pair<int32_t, int32_t>> lives{
      {100000000 + 101, 280}, {kMetWolf, 340}, {100000000 + 200000 + 100, 150}, {100000000 + 300000 + 103, 300}};
  bool packGone = false;
  bool wolfHidden = false;
  bool victoryTold = false;
};

void BringWolfNear(Session &s, Request &req) {
  if (req.bytes.size() < 7)
    return;
  std::string move;
  zu::PutI32LE(move, kMetWolf);
  zu::PutU8(move, static_cast<uint8_t>(static_cast<uint8_t>(req.bytes[5]) - 1));
  zu::PutU8(move, static_cast<uint8_t>(req.bytes[6]));
  s.SendAfter(200, 212, move);
}

// A hit report: masked attacker id, masked count, masked ids, sequence and
// integrity byte. The ids the own fighter's blow hit; none for another
// attacker's report.
std::vector<int32_t> OwnBlowHits(const Session &s, const Request &req) {
  if (req.bytes.size() < 11)
    return {};
  const int32_t idMask = zu::BattleMaskValue(zu::kIdMask, s.roleId, 0);
  const int32_t countMask = zu::BattleMaskValue(zu::kCountMask, s.roleId, 0);
  const int32_t attacker = static_cast<int32_t>(zu::GetU32LE(req.bytes.data() + 1)) ^ idMask;
  if (attacker != s.roleId)
    return {};
  const int count = (static_cast<uint8_t>(req.bytes[5]) ^ countMask) & 0xFF;
  if (req.bytes.size() < 6 + 4 * static_cast<size_t>(count) + 5)
    return {};
  std::vector<int32_t> ids;
  for (int k = 0; k < count; ++k)
    ids.push_back(static_cast<int32_t>(zu::GetU32LE(req.bytes.data() + 6 + 4 * k)) ^ idMask);
  return ids;
}

// The dummy's fight: each own blow that hits it costs it 200 life; the
// second fells it, it leaves the field (230) and the countdown to the
// battle's end (244) follows, after which the client's outcome report takes
// the own fighter back to the town (see OutcomeReport). A cure of the
// "pills" account heals instead (see PillsLife).
bool DummyHitReport(Session &s, Request &req) {
  DummyFightState &dummy = s.State<DummyFightState>();
  const int32_t id = dummy.opponent;
  std::string report(1, '\0');
  for (const int32_t hit : OwnBlowHits(s, req))
    if (dummy.ownActionKind == kCureAction) {
      PillsLife &own = s.State<PillsLife>();
      if (hit == s.roleId && PillsAccount(s) && own.life > 0) {
        own.life = std::min(own.life + kCure, own.full);
        zu::PutI32LE(report, s.roleId);
        zu::PutI32LE(report, own.life);
      }
    } else if (hit == id && dummy.life > 0) {
      dummy.life = std::max(dummy.life - kDummyBlow, 0);
      zu::PutI32LE(report, id);
      zu::PutI32LE(report, dummy.life);
    }
  if (report.size() > 1)
    s.SendAfter(300, 216, report);
  if (dummy.life == 0 && !dummy.fallen) {
    dummy.fallen = true;
    s.Log(dummy.level != 0 ? "training dummy " + std::to_string(dummy.level) + " fell"
                           : "the public enemy " + std::to_string(id) + " fell");
    s.After(1200, [id](Session &session) {
      std::string gone;
      zu::PutI32LE(gone, id);
      session.Send(230, gone);
      session.SendAfter(300, 244, std::string(1, '\0'));
    });
  }
  return true;
}

// Only the own fighter's blows hurt: the wild side, kept by the server,
// strikes no blows.
bool DayHitReport(Session &s, Request &req) {
  if (DummyFight(s))
    return DummyHitReport(s, req);
  if (!IsDayAccount(s) || req.bytes.size() < 11)
    return false;
  DayFightState &fight = s.State<DayFightState>();
  std::string report(1, '\0');
  bool wolfDown = false;
  for (const int32_t id : OwnBlowHits(s, req)) {
    for (auto &[fighter, life] : fight.lives)
      if (fighter == id && life > 0) {
        life = std::max(life - kOwnBlow, 0);
        zu::PutI32LE(report, id);
        zu::PutI32LE(report, life);
        wolfDown |= id == kMetWolf && life == 0;
      }
  }
  if (wolfDown && !fight.packGone) {
    int64_t &money = s.State<SampleMoney>().money;
    money += kWolfBounty;
    s.SendAfter(300, 123, std::string(1, '\x3c') + zu::Int5ToStr(static_cast<int32_t>(money)));
  }
  if (report.size() > 1)
    s.SendAfter(300, 216, report);
  if (wolfDown && !fight.packGone) {
    fight.packGone = true;
    s.After(1200, [](Session &session) {
      session.Send(235, std::string(1, '\0'));
      // The pack runs off towards the field's top left, each to its own
      // cell, and leaves the battle once there.
      int k = 0;
      for (const auto &[fighter, life] : session.State<DayFightState>().lives)
        if (life > 0) {
          std::string run;
          zu::PutI32LE(run, fighter);
          zu::PutU8(run, static_cast<uint8_t>(30 + k));
          zu::PutU8(run, static_cast<uint8_t>(28 + 2 * k));
          session.Send(212, run);
          ++k;
        }
      session.After(2500, [](Session &later) {
        for (const auto &[fighter, life] : later.State<DayFightState>().lives)
          if (life > 0) {
            std::string gone;
            zu::PutI32LE(gone, fighter);
            later.Send(230, gone);
          }
        // The battle is decided: the countdown to its end (kind 0).
        later.SendAfter(300, 244, std::string(1, '\0'));
      });
    });
  }
  return true;
}

// The outcome report ends the battle for the own fighter. A 'battlekill'
// fighter struck down hears of the defeat from the server's system line, and
// the day's victor of the victory, after the bounty: the battle screen's
// countdown alone says nothing of the outcome.
bool OutcomeReport(Session &s, Request &) {
  BattleState &state = s.State<BattleState>();
  // Any battle of this feature ends on the outcome report (a fighter that
  // fled reports one too): without the leaving the player stood on the
  // battle screen for good.
  if (zu::Pos("battlekill", s.account) != 1 && !IsDayAccount(s) && !state.fighting)
    return false;
  state.fighting = false;
  FightState &fight = s.State<FightState>();
  if (fight.ownDown && !fight.defeatTold) {
    fight.defeatTold = true;
    s.Send(20, std::string(1, '\x03') + "你被野狼咬伤倒地，败下阵来");
  }
  DummyFightState &dummy = s.State<DummyFightState>();
  if (dummy.level != 0 && dummy.fallen) {
    static const char *const kLevels[zu::mkdata::kTrainingDummyLevels] = {"一", "二", "三", "四", "五", "六"};
    s.Send(20, std::string(1, '\x03') + kLevels[dummy.level - 1] + "级练功木偶应声倒下，对练结束");
  } else if (dummy.opponent != 0 && dummy.fallen) {
    s.Send(20, std::string(1, '\x03') + s.State<ArrestVerdict>().fallLine);
  }
  dummy.level = 0;
  dummy.opponent = 0;
  DayFightState &day = s.State<DayFightState>();
  if (IsDayAccount(s) && day.packGone && !fight.ownDown && !day.victoryTold) {
    day.victoryTold = true;
    s.Send(20, std::string(1, '\x03') + "野狼倒地不起，你赢得了这场战斗");
  }
  std::string leave;
  zu::PutI32LE(leave, s.roleId);
  s.SendAfter(500, 230, leave);
  if (IsDayAccount(s) && s.scene == zu::mkdata::kFieldScene && s.State<DayFightState>().packGone &&
      !s.State<DayFightState>().wolfHidden) {
    // The beaten wolf, the field's first hunter, is gone from the field
    // when the map comes back (161: hunter 0, code 0 hides it).
    s.State<DayFightState>().wolfHidden = true;
    std::string hide;
    zu::PutU16LE(hide, 0);
    zu::PutU8(hide, 0);
    zu::PutI32LE(hide, s.roleId);
    s.SendAfter(500, 161, hide);
  }
  return true;
}

// The flight (249) succeeds: the client asks only from an escape cell (or
// with the light-foot to flee from anywhere), and the flight result (249,
// fled) has it report the outcome, which takes it back to the map. Without
// an answer the battles that no one can win here (the client-run wild ones
// of a 'battle' account, the training dummy's fight) could not be left.
bool Flee(Session &s, Request &) {
  if (!s.State<BattleState>().fighting)
    return false;
  s.Send(249, std::string(1, '\x01'));
  return true;
}

// Message 227: a fighter put on a cell. The client leaves no camp presence
// on a start-area cell when it sets the field up; the server's placement
// lays it down, so that a wild one the client runs sees the cells the
// others hold and stops beside them instead of on them.
void PlaceOnCell(Session &s, int32_t id, int row, int col, uint8_t facing) {
  std::string p;
  zu::PutI32LE(p, id);
  zu::PutU8(p, static_cast<uint8_t>(row));
  zu::PutU8(p, static_cast<uint8_t>(col));
  zu::PutU8(p, facing);
  s.Send(227, p);
}

// Where the client-run wild ones stand, from the own fighter's cell (rows,
// columns): the three of the roster in a line up and to its left, the
// bandit chief who joins on its left, a little below the bandit.
constexpr int32_t kWildTypes[3] = {101, 102, 100};
constexpr int kWildOffsets[3][2] = {{-2, -5}, {-3, -4}, {-4, -3}};
constexpr int kChiefOffset[2] = {1, -2};

// Once the client stands on the field (request 227) every fighter gets its
// action interval (ms per gauge point) and move range (213).
bool PlacedOnField(Session &s, Request &req) {
  if (DummyFight(s)) {
    const int32_t dummy = s.State<DummyFightState>().opponent;
    SendDuelTimings(s, dummy); // it stays on its post
    // The dummy stands on the cell above the own fighter, where it was
    // placed.
    if (req.bytes.size() >= 8 && zu::GetU32LE(req.bytes.data() + 1) == static_cast<uint32_t>(s.roleId))
      PlaceOnCell(s, dummy, static_cast<uint8_t>(req.bytes[5]) - 1, static_cast<uint8_t>(req.bytes[6]), 3);
    return true;
  }
  std::string timing;
  zu::PutU16LE(timing, 4);
  const auto record = [&timing](int32_t id, uint8_t interval, uint8_t range) {
    zu::PutI32LE(timing, id);
    zu::PutU8(timing, interval);
    zu::PutU8(timing, range);
  };
  record(s.roleId, 20, 3);
  record(NpcId(0, 101), 30, 2);
  record(NpcId(1, 102), 30, 2);
  record(NpcId(2, 100), 40, 1);
  s.Send(213, timing);
  // The camps as the server keeps them (214): everyone where the roster put
  // them.
  std::string camps;
  for (const auto &[id, camp] :
       {std::pair<int32_t, uint8_t>{s.roleId, 1}, {NpcId(0, 101), 2}, {NpcId(1, 102), 2}, {NpcId(2, 100), 2}}) {
    zu::PutI32LE(camps, id);
    zu::PutU8(camps, camp);
  }
  s.Send(214, camps);
  // 'battlearts' accounts put an inner art into the equipped slot 5, so
  // their inner-power command offers its options in a list; like
  // 'battlestay' accounts they keep the NPC side on the server, so their
  // wild ones stand where the roster put them. The others' client runs it
  // and gets a bandit chief joining.
  const bool arts = zu::Pos("battlearts", s.account) == 1;
  if (arts) {
    std::string slot;
    zu::PutU8(slot, 5);
    zu::PutU16LE(slot, 2203); // an inner art, whose options the inner power offers
    s.Send(110, slot);
  }
  if (arts || zu::Pos("battlestay", s.account) == 1)
    return true;
  if (zu::Pos("battlekill", s.account) == 1) {
    BringWildOneNear(s, req);
    return true;
  }
  // The day's fight keeps its wild side on the server too, so that each
  // stands where a player sees it, and the pack leaves the field only when
  // the wolf has fallen: run by the client, the bandit chief walked up in
  // front of the wild dog and hid it.
  const bool clientRun = !IsDayAccount(s);
  const bool placed = req.bytes.size() >= 8 && zu::GetU32LE(req.bytes.data() + 1) == static_cast<uint32_t>(s.roleId);
  const int ownRow = placed ? static_cast<uint8_t>(req.bytes[5]) : 0;
  const int ownCol = placed ? static_cast<uint8_t>(req.bytes[6]) : 0;
  if (clientRun && placed) {
    PlaceOnCell(s, s.roleId, ownRow, ownCol, static_cast<uint8_t>(req.bytes[7]));
    for (int slot = 0; slot < 3; ++slot)
      PlaceOnCell(s, NpcId(slot, kWildTypes[slot]), ownRow + kWildOffsets[slot][0], ownCol + kWildOffsets[slot][1], 3);
  }
  if (clientRun)
    s.Send(235, std::string(1, '\x01'));
  // The day's chief stands left of the own fighter, in the open between the
  // chat and the own fighter: one cell below and right of the bandit his
  // head came beside the bandit's name and his bars under the bandit's
  // feet.
  // The client-run one joins on the own fighter's left, where its
  // placement lays it down.
  const bool day = IsDayAccount(s);
  const int chiefRow = day ? 43 : placed ? ownRow + kChiefOffset[0] : 40;
  const int chiefCol = day ? 38 : placed ? ownCol + kChiefOffset[1] : 36;
  std::string join;
  zu::PutI32LE(join, NpcId(3, 103));
  zu::PutU8(join, 2);                              // camp
  zu::PutU8(join, static_cast<uint8_t>(chiefRow)); // row
  zu::PutU8(join, static_cast<uint8_t>(chiefCol)); // column
  zu::PutU8(join, 3);                              // facing
  zu::PutU8(join, 25);                             // ms per gauge point
  zu::PutU8(join, 3);                              // move range
  zu::PutI32LE(join, 0);
  s.Send(233, join);
  if (clientRun && placed)
    PlaceOnCell(s, NpcId(3, 103), chiefRow, chiefCol, 3);
  if (IsDayAccount(s))
    BringWolfNear(s, req);
  return true;
}

// What the client-run NPCs do goes to the transcript only.
bool NpcSideRequest(Session &, Request &) { return true; }

} // namespace

DEVGATE_FEATURE(FieldBattle) {
  OnRoleBlock(WoundPillsRole);
  OnRequest(48, BattleRequest);
  OnRequest(227, PlacedOnField);
  OnRequest(215, OwnAction);
  OnRequest(229, OutcomeReport);
  OnRequest(230, OutcomeReport);
  OnRequest(216, DayHitReport);
  OnRequest(249, Flee);
  for (int id : {212, 215, 222, 223})
    OnRequest(id, NpcSideRequest);
  // The first battle starts once the town stands: a start that came while
  // the client was still loading the town could be lost on a slow machine.
  OnSceneReadyAnswered([](Session &s) {
    BattleState &state = s.State<BattleState>();
    // 'dayfight' accounts meet the day's wolf at once, without the walk.
    if ((zu::Pos("battle", s.account) != 1 && zu::Pos("dayfight", s.account) != 1) || state.firstStartPlanned)
      return;
    state.firstStartPlanned = true;
    s.After(1500, [](Session &session) { StartBattle(session); });
  });
}

} // namespace devgate
