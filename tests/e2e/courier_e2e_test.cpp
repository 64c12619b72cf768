// The pet backpack and the published confession letters end to end, on the
// test's clock: a "courier" account gets its pet's backpack and the two
// letters after the world entry; the backpack holds the two items and the
// mail window's records carry the letters' names and replies.
#include <gtest/gtest.h>

#include "data/session/zu_confessions.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class Courier : public test::LiveWorld {};

TEST_F(Courier, BackpackAndLettersArriveAfterTheWorldEntry) {
  ASSERT_TRUE(EnterWorld("courier", [] { return zu_Role && zu_Role->PetBagHasItems(); })) << Transcript();
  const auto &page = zu_StageCtrl->petBackpack[0];
  EXPECT_EQ(page[0][0] | page[0][1] << 8, 54001);
  EXPECT_EQ(page[1][0] | page[1][1] << 8, 58205);
  ASSERT_TRUE(RunUntil([] { return !ConfessionRecords[1].Author.empty(); })) << Transcript();
  EXPECT_EQ(ConfessionRecords[0].Author, "萧峰");
  EXPECT_EQ(ConfessionRecords[0].Addressee, "阿朱");
  EXPECT_EQ(ConfessionRecords[0].Reply, "此生不负");
  EXPECT_EQ(ConfessionRecords[1].Author, "段誉");
  EXPECT_TRUE(ConfessionRecords[1].Reply.empty());
  EXPECT_TRUE(ConfessionRecords[2].Author.empty());
}

} // namespace
