// A small world for the item side's tests: a recording canvas and a window
// manager, an item table whose records are set field by field, the own
// character on the map with its role, a connection whose queued requests are
// read back, and the inventory window with the tooltip.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/datetime.h"
#include "battle/engine/tro_timers.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_fixture.h"
#include "hud/chat/tzu_noteform.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "support/stage_harness.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu::test {

// The battle clock (a local date-time in days) held still for a test. It
// starts where the real clock stands, so that the role's timers, made
// before, stay within their range.
struct FrozenBattleClock {
  double now = BattleNow();
  FrozenBattleClock() {
    SetBattleClock([this] { return now; });
  }
  ~FrozenBattleClock() { SetBattleClock(nullptr); }
  FrozenBattleClock(const FrozenBattleClock &) = delete;
  FrozenBattleClock &operator=(const FrozenBattleClock &) = delete;
  void AdvanceSeconds(double seconds) { now += seconds / SecsPerDay; }
};

class ItemsTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    zu_ItemTable = std::make_unique<ItemTable>();
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->slots[0] = std::make_unique<Tzu_Man>();
    zu_ManManager->usedCount = 1;
    Own().SetRoleId(4242);
    Own().Scene = 1000;
    Own().Player = zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(4242));
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->SetRoleId(4242);
    zu_NoteForm = &note;
    zu_Commute = std::make_unique<Tzu_Commute>();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    CreateItemWindows();
  }
  void TearDown() override {
    FreeItemWindows();
    zu_MsgSender.reset();
    zu_Commute.reset();
    zu_NoteForm = nullptr;
    zu_Role.reset();
    zu_ManManager.reset();
    zu_PlayerManager.reset();
    zu_ItemTable.reset();
    GuiTest::TearDown();
  }

  static Tzu_Man &Own() { return *zu_ManManager->slots[0]; }
  static Tzu_Role &Role() { return *zu_Role; }
  static Tzu_ItemForm &Form() { return *zu_ItemForm; }

  // A record for the id (created on first use) whose fields the callback
  // sets by offset.
  static ItemTableRecord &Item(uint16_t id, const char *name = "item") {
    uint16_t index = zu_ItemTable->idIndex[id];
    if (index == 0) {
      index = static_cast<uint16_t>(++zu_ItemTable->count);
      ItemRecordFields f;
      f.name = name;
      f.id = id;
      zu_ItemTable->records[index] = MakeItemRecord(f);
      zu_ItemTable->idIndex[id] = index;
    }
    return zu_ItemTable->records[index];
  }
  static void SetKind(uint16_t id, uint8_t kind) { Item(id).setU8(133, kind); }

  // Puts an entry into a bag at an index, counting it as used.
  static void Put(int32_t bag, int32_t index, uint16_t id, uint16_t value = 1, uint8_t quality = 0, uint8_t state = 0) {
    // An item without a kind of its own gets one that files it in the bag.
    if (Item(id).kind() == 0 && bag != 1)
      SetKind(id, bag == 2 ? 10 : bag == 3 ? 21 : 34);
    TRoleItemEntry &e = Role().Bags[bag][index];
    e = {id, value, quality, 1, state, 0};
    Role().UsedCount[bag] = std::max(Role().UsedCount[bag], index + 1);
    Role().ItemCount[bag] += 1;
  }

  // The system lines shown so far, and the last one.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto &l : note.systemLines)
      out.push_back(l.text);
    return out;
  }
  std::string LastLine() const { return note.systemLines.empty() ? std::string() : note.systemLines.back().text; }

  // Every queued request, and empties the queues.
  std::vector<std::string> TakeQueued() { return TakeQueuedRequests(); }
  // The ids (first bytes) of the queued requests, emptying the queues.
  std::vector<int> QueuedIds() {
    std::vector<int> ids;
    for (const std::string &r : TakeQueued())
      ids.push_back(r.empty() ? -1 : static_cast<uint8_t>(r[0]));
    return ids;
  }

  Tzu_NoteForm note;
};

} // namespace zu::test
