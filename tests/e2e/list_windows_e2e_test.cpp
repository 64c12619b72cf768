// The server's lists end to end: the whole client, headless, logs in as a
// "lister" account; the gateway sends the bounty list and later the school's
// warning list, and the player picks a row of the warning list, which asks
// whether to vote. Frames for a reviewer (build/test-tmp/list_windows/):
// lists1.png the bounty list, lists2.png the warning list under its
// question.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(ListWindows, TheBountyAndWarningListsShowAndAPickAsks) {
  const fs::path root = zu::test::FreshTestFolder("list_windows");
  const fs::path client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::test::Gateway gate = zu::test::StartGateway(root.string(), 60000);
  ASSERT_NE(gate.port, 0);
  const fs::path first = root / "lists1.png", second = root / "lists2.png";
  zu::WriteWholeFile((root / "input").string(), std::string(zu::test::kIntoTheWorld) + "7000 dump " + first.string() +
                                                    "\n11600 move 300 170\n11800 click 300 170\n12300 dump " +
                                                    second.string() + "\n12800 quit\n");
  const fs::path oldCwd = fs::current_path();
  fs::current_path(client);
  const int rc = zu::test::RunClient(client.string(),
                                     {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gate.port),
                                      "-account", "lister", "-password", "secret1"},
                                     {"LANYU_INPUT_SCRIPT=" + (root / "input").string()}, 60000);
  fs::current_path(oldCwd);
  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(fs::exists(first));
  ASSERT_TRUE(fs::exists(second));
  EXPECT_GT(fs::file_size(second), 0u);
}
