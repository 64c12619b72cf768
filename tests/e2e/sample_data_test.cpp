// The generated sample data reads back through the client's own loaders.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "shell/zu_effecttable.h"
#include "shell/zu_itemtable.h"
#include "shell/zu_npctable.h"
#include "support/process.h"

using namespace zu;

TEST(SampleData, TablesLoadThroughTheClientsLoaders) {
  std::string dir = test::FreshTestFolder("sample_data");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  std::string root = dir + "/client/";

  LoadItemTable(root);
  BuildItemIndex();
  EXPECT_EQ(ItemRecordOf(10002).name(), "青锋剑");
  EXPECT_EQ(ItemRecordOf(50042).storageClass(), 4);
  EXPECT_EQ(ItemRecordOf(48036).name(), "江湖追杀令");

  LoadNpcTable(0, root);
  int index = 0;
  ASSERT_TRUE(FindNpcIndex(105, index)); // from the second file
  EXPECT_EQ(zu_NpcTable->records[static_cast<std::size_t>(index)].name(), "黑熊");

  TEffectTBManager effects;
  ASSERT_TRUE(effects.Load(root + "dat\\Effect.dat"));
  ASSERT_NE(effects.FindEffect(3), nullptr);
  EXPECT_EQ(effects.FindEffect(3)->pairCode(1, 0), 27);

  EXPECT_GE(FileSize(dir + "/share/role/npc31.mrg"), 36000000);
  EXPECT_TRUE(FileExists(root + "FONT\\TATPC1.JPC"));
}
