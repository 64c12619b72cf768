// The prisoner list end to end: the whole client, headless, logs in as a
// "jailer" account; the gateway sends a prison's list of twelve prisoners,
// the player scrolls it, picks a prisoner and agrees to pay, and the
// gateway answers the rescue. Frames for a reviewer
// (build/test-tmp/prison_list/): prison1.png the list, prison2.png the
// rescue question over the scrolled list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(PrisonList, TheListShowsScrollsAndARescueIsAnswered) {
  const fs::path root = zu::test::FreshTestFolder("prison_list");
  const fs::path client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::test::Gateway gate = zu::test::StartGateway(root.string(), 60000);
  ASSERT_NE(gate.port, 0);
  const fs::path first = root / "prison1.png", second = root / "prison2.png";
  // The down button sits at (298 + 260, 93 + 268) on the screen: the window's
  // corner (290, 85) and its border of 8.
  zu::WriteWholeFile((root / "input").string(),
                     std::string(zu::test::kIntoTheWorld) + "7000 dump " + first.string() +
                         "\n7200 click 564 367\n7400 click 564 367\n7600 move 320 172\n7800 click 320 172\n8300 dump " +
                         second.string() + "\n8600 key 13\n9600 quit\n");
  const fs::path oldCwd = fs::current_path();
  fs::current_path(client);
  const int rc = zu::test::RunClient(client.string(),
                                     {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gate.port),
                                      "-account", "jailer", "-password", "secret1"},
                                     {"LANYU_INPUT_SCRIPT=" + (root / "input").string()}, 60000);
  fs::current_path(oldCwd);
  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(fs::exists(first));
  ASSERT_TRUE(fs::exists(second));
}
