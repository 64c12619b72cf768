// The choice window in the whole client against the local gateway: a
// "chooser" account receives a promotion's two codes (184 sub-code 13),
// which the choice window shows; its frame is dumped for a look
// (build/test-tmp/item_lists_e2e/codes.png), then the window is closed.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(ItemLists, TheCodesShowInTheChoiceWindow) {
  const fs::path root = zu::test::FreshTestFolder("item_lists_e2e");
  const fs::path client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::test::Gateway gate = zu::test::StartGateway(root.string(), 60000);
  ASSERT_NE(gate.port, 0);
  const std::string codes = (root / "codes.png").string();
  // The choice window lies at (300, 10), its close button at (170, 10) in
  // it.
  const std::string script = std::string(zu::test::kIntoTheWorld) + "9000 dump " + codes +
                             "\n9400 move 478 28\n9600 click 478 28\n10500 quit\n";
  zu::WriteWholeFile((root / "input").string(), script);
  const fs::path oldCwd = fs::current_path();
  fs::current_path(client);
  const int rc = zu::test::RunClient(client.string(),
                                     {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gate.port),
                                      "-account", "chooser1", "-password", "secret1"},
                                     {"LANYU_INPUT_SCRIPT=" + (root / "input").string()}, 60000);
  fs::current_path(oldCwd);
  EXPECT_EQ(rc, 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  EXPECT_NE(t.find("MSG 184 0d"), std::string::npos) << t;
  ASSERT_TRUE(fs::exists(codes));
  zu::test::RgbPicture p;
  EXPECT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(codes), p));
}
