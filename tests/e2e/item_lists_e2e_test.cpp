// The choice window in the whole client against the local gateway: a
// "chooser" account receives a promotion's two codes (184 sub-code 13),
// which the choice window shows; its frame is dumped for a look
// (build/test-tmp/item_lists_e2e/codes.png), then the window is closed.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(ItemLists, TheCodesShowInTheChoiceWindow) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("item_lists_e2e");
  ASSERT_NE(w.gate.port, 0);
  const std::string codes = (w.root / "codes.png").string();
  // The choice window lies at (300, 10), its close button at (170, 10) in
  // it.
  const std::string script = std::string(zu::test::kIntoTheWorld) + "5000 wait msg 184\n5200 dump " + codes +
                             "\n5600 move 478 28\n5800 click 478 28\n5900 quit\n";
  const int rc = zu::test::PlayInWorld(w, "chooser1", script, 60000);
  EXPECT_EQ(rc, 0);
  const std::string t = w.Transcript();
  EXPECT_NE(t.find("MSG 184 0d"), std::string::npos) << t;
  ASSERT_TRUE(fs::exists(codes));
  zu::test::RgbPicture p;
  EXPECT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(codes), p));
}
