// A running battle for the battle tests: a controller with a known shared
// random table, the own character in the world's slot 0, a battle state on a
// field of 1600 x 1200 pixels (cells 0-75) and a battle clock the test moves.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "battle/tro.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "features/growth/tqi_kfmanager.h"
#include "hud/chat/zu_noteform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/payload.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu::test {

// The fighter id of the NPC in a battle's NPC slot: above 100000000, the
// slot in the hundred-thousands and the NPC's type below.
constexpr int32_t NpcId(int32_t slot, int32_t type) { return 100000000 + slot * 100000 + type; }

// The battle clock, moved by hand (days, as the local date-time).
struct ManualBattleClock {
  double now = 45000.25;
  ManualBattleClock() {
    SetBattleClock([this] { return now; });
  }
  ~ManualBattleClock() { SetBattleClock(nullptr); }
  void Advance(int64_t ms) { now += static_cast<double>(ms) / 86400000.0; }
};

class BattleTest : public ::testing::Test {
protected:
  static constexpr int32_t kOwnId = 10001;

  ManualBattleClock clock;

  void SetUp() override {
    RO = std::make_unique<TRO>();
    RO->MusicOff = 1;
    // A known table: row k, column j holds (k + 3 j) mod 256.
    for (int32_t k = 0; k < 256; ++k)
      for (int32_t j = 0; j < 256; ++j)
        RO->RandomTable[static_cast<size_t>(k * 256 + j)] = static_cast<uint8_t>((k + 3 * j) % 256);
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    AddWorldCharacter(kOwnId, "少侠", 1, 2, 900);
    RO->WarKind = 1;
    RO->BattleMap = 100;
    RO->EnterBattle();
    f().MapWidth = 1600;
    f().MapHeight = 1200;
    f().ComputeCellPositions();
    for (int32_t r = 0; r <= f().GridMax; ++r)
      for (int32_t c = 0; c <= f().GridMax; ++c)
        f().Ground(r, c) = GroundCell{1, 0, 0, 1};
  }
  void TearDown() override {
    RO_Fight.reset();
    RO.reset();
    zu_ManManager.reset();
    zu_PlayerManager.reset();
    zu_Commute.reset();
    zu_MsgSender.reset();
  }

  TRO_Fight &f() { return *RO_Fight; }

  // A character of the map with its name, shape, look and life maximum.
  void AddWorldCharacter(int32_t roleId, const std::string &name, uint8_t shape, uint8_t look, int32_t maxLife) {
    const int32_t slot = zu_ManManager->usedCount++;
    auto man = std::make_unique<Tzu_Man>();
    man->SetRoleId(roleId);
    man->SetName(name);
    man->SetShape(shape);
    man->SetLook(look);
    man->Player->maxLife = maxLife;
    zu_ManManager->slots[static_cast<size_t>(slot)] = std::move(man);
  }

  // A present fighter standing on a cell.
  Human &Stand(Human &h, int32_t id, uint8_t camp, uint8_t row, uint8_t col) {
    h.Present = 1;
    h.FighterId = h.TypeId = id;
    h.Camp = camp;
    h.CellY = row;
    h.CellX = col;
    h.Life = h.MaxLife = 100;
    h.Standing = 1;
    return h;
  }

  void Connect() {
    zu_Commute = std::make_unique<Tzu_Commute>();
    zu_Commute->connected = true;
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  }

  // The requests queued so far (each with its id first), and the queues
  // emptied.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    if (!zu_Commute)
      return out;
    for (auto *q : {&zu_Commute->priorityQueue, &zu_Commute->normalQueue}) {
      out.insert(out.end(), q->begin(), q->end());
      q->clear();
    }
    return out;
  }
};

// A battle whose system lines are kept for the test to read.
class SystemLinesTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    note = std::make_unique<Tzu_NoteForm>();
    zu_NoteForm = note.get();
  }
  void TearDown() override {
    zu_NoteForm = nullptr;
    note.reset();
    BattleTest::TearDown();
  }

  // The last system line, and the lines emptied.
  std::string LastLine() {
    std::string text = note->systemLines.empty() ? std::string() : note->systemLines.back().text;
    note->systemLines.clear();
    return text;
  }

  std::unique_ptr<Tzu_NoteForm> note;
};

// The own fighter with the own character's record behind it: camp 1 on
// cell (20, 20) with a full gauge, jing and shen 100 and inner power 500.
class OwnFighterTest : public SystemLinesTest {
protected:
  void SetUp() override {
    SystemLinesTest::SetUp();
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->Jing = zu_Role->JingMax = 100;
    zu_Role->Shen = zu_Role->ShenMax = 100;
    zu_Role->Neili = zu_Role->NeiliMax = 500;
    Human &h = Stand(f().Players[0], kOwnId, 1, 20, 20);
    h.Gauge = 43;
    f().PlayerCount = 1;
  }
  void TearDown() override {
    QI_KFManager.reset();
    zu_ItemTable.reset();
    zu_SceneCtrl.reset();
    zu_StageCtrl.reset();
    zu_GameSet.reset();
    zu_Role.reset();
    SystemLinesTest::TearDown();
  }

  Human &own() { return f().Players[0]; }

  // Checks command c: the answer and the line it printed ("" for none).
  std::pair<bool, std::string> Check(uint8_t c) {
    f().CurrentCommand.CurrentPath[0] = c;
    const bool ok = f().CheckOwnCommand();
    return {ok, LastLine()};
  }

  void Run(uint8_t c) {
    f().CurrentCommand.PendingPath[0] = c;
    f().RunPendingCommand(1);
  }

  // An item table holding the items with their kinds.
  static void Items(std::initializer_list<std::pair<uint16_t, uint8_t>> items) {
    zu_ItemTable = std::make_unique<ItemTable>();
    uint16_t index = 1;
    for (auto [id, kind] : items) {
      ItemRecordFields rec;
      rec.name = "item";
      rec.id = id;
      rec.kind = kind;
      zu_ItemTable->records[index] = MakeItemRecord(rec);
      zu_ItemTable->idIndex[id] = index;
      ++index;
    }
    zu_ItemTable->count = static_cast<uint16_t>(index - 1);
  }
};

} // namespace zu::test
