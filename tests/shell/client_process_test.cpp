// The client executable from the outside: what a launcher sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/files.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

struct ClientProcess : ::testing::Test {
  fs::path root, client, oldCwd;
  void SetUp() override {
    root = zu::test::FreshTestFolder(std::string("client_") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    client = root / "Client";
    // The sample data: tables, fonts, packages and the shared expansions.
    ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
    zu::WriteWholeFile((client / "Other.dat").string(), std::string("\x00\x01", 2));
    oldCwd = fs::current_path();
    fs::current_path(client); // the logs go to the current folder
  }
  void TearDown() override { fs::current_path(oldCwd); }
  int Run(const std::vector<std::string> &args) {
    return zu::test::RunClient(client.string(), args, {"LANYU_FRAMES=20"}, 20000);
  }
};

} // namespace

TEST_F(ClientProcess, RefusesToStartAloneAndStillRewritesOtherDat) {
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(Run({"-r", "qmvt", "-gwsip", "127.1.0.1"}), 0);
  // Rewritten from the full-screen flag alone (no per-role settings).
  EXPECT_EQ(zu::ReadWholeFile((client / "Other.dat").string()), std::string("\x00\x00", 2));
}

TEST_F(ClientProcess, MissingEffectTableEndsWithCodeOne) {
  fs::remove(client / "dat" / "Effect.dat");
  EXPECT_EQ(Run({"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", "7000"}), 1);
}

TEST_F(ClientProcess, StartsRunsItsFramesAndWritesThreeLogs) {
  EXPECT_EQ(Run({"-R", "QmVt", "-GwsIp", "127.1.0.1", "-GWSPORT", "7000"}), 0);
  int logs = 0;
  for (const auto &e : fs::directory_iterator(client / "log"))
    logs += e.path().extension() == ".log";
  EXPECT_EQ(logs, 3);
  EXPECT_TRUE(fs::exists(client / "GameSetting.ini"));
}
