// A small world for the own character's tests: an item table with a few
// records, the own character on the map with its player record, and a fresh
// role.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "data/tables/zu_itemtable.h"
#include "hud/chat/tzu_noteform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "support/stage_harness.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu::test {

struct ItemDef {
  uint16_t id;
  uint8_t kind;
  uint8_t maxDurability = 0;
  uint8_t weight = 0;
  uint8_t category = 0;
  uint8_t storageClass = 0; // also the use type
};

// Sample items that several role tests use alike (each test still puts
// their records into its own item table).
inline constexpr uint16_t kSword = 11001;   // bag 1, a weapon for slot 6
inline constexpr uint16_t kContest = 12020; // bag 1, slot 6, a contest prize
inline constexpr uint16_t kTool = 45010;    // bag 3, kind 35 (binds to its entry)

// Puts records for the items into a fresh item table (record i + 1 for
// the i-th item) and builds the id index.
inline void MakeItemTable(std::initializer_list<ItemDef> items) {
  zu_ItemTable = std::make_unique<ItemTable>();
  int index = 1;
  for (const ItemDef &d : items) {
    ItemRecordFields f;
    f.name = "item";
    f.id = d.id;
    f.kind = d.kind;
    f.maxDurability = d.maxDurability;
    f.weight = d.weight;
    f.category = d.category;
    f.storageClass = d.storageClass;
    zu_ItemTable->records[static_cast<std::size_t>(index)] = MakeItemRecord(f);
    zu_ItemTable->idIndex[d.id] = static_cast<uint16_t>(index);
    ++index;
  }
  zu_ItemTable->count = static_cast<uint16_t>(index - 1);
}

class RoleFixture : public ::testing::Test {
protected:
  void SetUp() override {
    zu_NowTime = 100000;
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->slots[0] = std::make_unique<Tzu_Man>();
    zu_ManManager->usedCount = 1;
    Own().SetRoleId(4242);
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->SetRoleId(4242);
    zu_NoteForm = &note;
  }
  void TearDown() override {
    zu_MsgSender.reset();
    zu_Commute.reset();
    zu_NoteForm = nullptr;
    zu_Role.reset();
    zu_ManManager.reset();
    zu_PlayerManager.reset();
    zu_ItemTable.reset();
  }
  // A request builder over a connection that is never opened; Sent reads
  // back what the role queued since the last call.
  static void StartSender() {
    zu_Commute = std::make_unique<Tzu_Commute>();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  }
  static std::vector<std::string> Sent() { return TakeQueuedRequests(); }
  std::string LastLine() const { return note.systemLines.empty() ? std::string() : note.systemLines.back().text; }

  static Tzu_Man &Own() { return *zu_ManManager->slots[0]; }
  static Tzu_Role &Role() { return *zu_Role; }

  Tzu_NoteForm note;
};

} // namespace zu::test
