// A battle whose NPC side this client runs: the own fighter (camp 1 on cell
// (20, 20)) and NPC fighters of camp 2 standing where a test puts them, with
// an NPC table of the test's types.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "base/pascal_random.h"
#include "battle/protocol/battle_sender.h"
#include "battle_fixture.h"
#include "data/tables/zu_npctable.h"

namespace zu::test {

// What an NPC type's table record holds for the NPC side.
struct NpcTypeSpec {
  int32_t type = 0;
  uint32_t power = 0;
  uint16_t attribute = 0;                   // every one of the 15 words
  uint16_t art = 0;                         // the art of pair 0 (0: none)
  std::initializer_list<uint16_t> levels{}; // levels of pairs 0, 1, 2
  uint8_t weaponKind = 1;
  uint16_t w8 = 0, w13 = 0, w14 = 0; // attribute words 8, 13 and 14
  int32_t life = 100;
};

// The 32-bit number at a byte offset of a request, low byte first.
inline int32_t I32At(const std::string &s, size_t at) {
  return static_cast<int32_t>(GetU32LE(reinterpret_cast<const uint8_t *>(s.data() + at)));
}

class NpcSideTest : public OwnFighterTest {
protected:
  void SetUp() override {
    OwnFighterTest::SetUp();
    zu_NpcTable = std::make_unique<NpcTable>();
    zu_NpcIdIndex.assign(65536, 0);
    f().ClientAi = 1;
  }
  void TearDown() override {
    zu_NpcTable.reset();
    zu_NpcIdIndex.clear();
    OwnFighterTest::TearDown();
  }

  // Puts a type into the NPC table (rows are handed out from 1).
  void Type(const NpcTypeSpec &spec) {
    const int32_t row = ++rows;
    NpcTableRecord &r = zu_NpcTable->records[static_cast<size_t>(row)];
    r.setU16(0, static_cast<uint16_t>(spec.type));
    r.setShortString(2, 20, "npc" + std::to_string(spec.type));
    r.setI32(29, spec.life);
    r.setI32(37, spec.life);
    r.setI32(73, static_cast<int32_t>(spec.power));
    r.setU8(81, spec.weaponKind);
    for (int k = 0; k < 15; ++k)
      r.setU16(93 + 2 * static_cast<size_t>(k), spec.attribute);
    if (spec.w8 || spec.w13 || spec.w14) {
      r.setU16(109, spec.w8);
      r.setU16(119, spec.w13);
      r.setU16(121, spec.w14);
    }
    r.setU16(123, spec.art);
    int k = 0;
    for (uint16_t level : spec.levels)
      r.setU16(125 + 4 * static_cast<size_t>(k++), level);
    zu_NpcIdIndex[static_cast<size_t>(spec.type)] = static_cast<uint16_t>(row);
    zu_NpcTable->count = static_cast<uint16_t>(row);
  }

  // An NPC fighter of a listed type standing on a cell with a full gauge,
  // its profile built.
  Human &Npc(int32_t slot, int32_t type, uint8_t camp, uint8_t row, uint8_t col) {
    const std::shared_ptr<TGTime> timer = f().Npcs[slot].GaugeTimer;
    f().Npcs[slot] = Human{};
    f().Npcs[slot].GaugeTimer = timer;
    Human &h = Stand(f().Npcs[slot], NpcId(slot, type), camp, row, col);
    h.Name = "npc" + std::to_string(type);
    h.TypeId = type;
    h.NpcTableIndex = type >= 0 && type < 65536 ? zu_NpcIdIndex[static_cast<size_t>(type)] : 0;
    h.Gauge = 43;
    h.MoveRange = 3;
    h.ActionInterval = 20;
    h.OwnerIndex = -1;
    h.TargetIndex = -1;
    h.PosX = h.DestX = f().StandX(row, col);
    h.PosY = h.DestY = f().StandY(row, col);
    f().AddCampPresence(1, row, col, camp, 0);
    f().BuildNpcAiProfile(slot);
    h.AiProfile = f().AiProfiles[slot];
    return h;
  }

  // The counts and the combined list after the fighters were put down.
  void Roster() {
    f().RecountFighters();
    f().RebuildFighterList();
  }

  // Lets the NPC in slot 0 decide a move from its cell towards the wanted
  // cell under one seed after another until it moves; false when it never
  // does.
  bool MoveUnderSomeSeed(int32_t slot, uint8_t row, uint8_t col, uint8_t wantY, uint8_t wantX) {
    Human &h = f().Npcs[slot];
    for (uint32_t seed = 1; seed <= 50; ++seed) {
      RandSeed = seed;
      f().RemoveCampPresence(1, h.CellY, h.CellX, h.Camp, 0);
      h.CellY = row;
      h.CellX = col;
      h.Standing = 1;
      f().AddCampPresence(1, row, col, h.Camp, 0);
      f().DecideNpcMove(slot, wantY, wantX);
      if (h.CellY != row || h.CellX != col)
        return true;
    }
    return false;
  }

  int32_t rows = 0;
};

} // namespace zu::test
