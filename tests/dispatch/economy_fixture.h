// The world fixture with a small item table (a sword of bag 1, a coat of bag
// 2, a herb and a letter of bag 3), the request builder and the helpers the
// trade, shop, bank and auction tests share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world_messages_fixture.h"

namespace zu::test {

class EconomyMessagesTest : public WorldMessagesTest {
protected:
  static constexpr uint16_t kSword = 10001; // bag 1, standard quality 80
  static constexpr uint16_t kCoat = 11001;  // bag 2
  static constexpr uint16_t kHerb = 30001;  // bag 3
  static constexpr uint16_t kLetter = 30002;

  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_ItemTable = std::make_unique<ItemTable>();
    Item(kSword, 6, "长剑", 80);
    Item(kCoat, 12, "布衣", 50);
    Item(kHerb, 20, "草药", 0);
    Item(kLetter, 21, "警告函", 0);
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    zu_MsgSender.reset();
    zu_ItemTable.reset();
    WorldMessagesTest::TearDown();
  }
  void Item(uint16_t id, uint8_t kind, const char *name, uint8_t durability) {
    ItemRecordFields f;
    f.id = id;
    f.kind = kind;
    f.name = name;
    f.maxDurability = durability;
    const int index = ++records;
    zu_ItemTable->records[index] = MakeItemRecord(f);
    zu_ItemTable->idIndex[id] = static_cast<uint16_t>(index);
  }
  // Entries of the item (any value and quality) in a state.
  int Count(uint16_t id, int state = 0) const {
    int n = 0;
    for (const TRoleItemEntry &e : zu_Role->Bags[Tzu_Role::BagOfItem(id)])
      n += e.ItemId == id && e.StateOnly() == state;
    return n;
  }
  void Give(uint16_t id, uint16_t value, uint8_t quality, int n = 1, uint8_t state = 0) {
    for (int i = 0; i < n; ++i)
      ASSERT_EQ(zu_Role->AddItem(id, value, quality, state), 1);
  }
  std::vector<std::string> Queued() const { return harness.QueuedRequests(); }
  std::vector<std::string> SystemLines() const {
    std::vector<std::string> out;
    for (const auto &l : note->systemLines)
      out.push_back(l.text);
    return out;
  }
  int records = 0;
};

} // namespace zu::test
