// A running battle for the battle tests: a controller with a known shared
// random table, the own character in the world's slot 0, a battle state on a
// field of 1600 x 1200 pixels (cells 0-75) and a battle clock the test moves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/le.h"
#include "battle/tro.h"
#include "net/zu_commute.h"
#include "net/zu_msgsender.h"
#include "world/tzu_playermanager.h"
#include "world/zu_man.h"

namespace zu::test {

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

// Little-endian pieces of a payload.
inline std::string I32(int32_t v) {
  std::string s;
  PutI32LE(s, v);
  return s;
}
inline std::string U16(uint16_t v) {
  std::string s;
  PutU16LE(s, v);
  return s;
}
inline std::string U8(uint8_t v) { return std::string(1, static_cast<char>(v)); }

} // namespace zu::test
