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
    oldCwd = fs::current_path();
    root = zu::test::FreshTestFolder(std::string("client_") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    client = root / "Client";
    // The sample data: tables, fonts, packages and the shared expansions.
    ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
    zu::WriteWholeFile((client / "Other.dat").string(), std::string("\x00\x01", 2));
    fs::current_path(client);
  }
  void TearDown() override { fs::current_path(oldCwd); }
  int Run(const std::vector<std::string> &args) {
    return zu::test::RunClient(client.string(), args, {"LANYU_FRAMES=20"}, 20000);
  }
};

} // namespace

// A refused start leaves the client's folder as it found it: Other.dat is
// not rewritten and no log is written.
TEST_F(ClientProcess, RefusesToStartAloneAndWritesNothing) {
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(Run({"-r", "qmvt", "-gwsip", "127.1.0.1"}), 1);
  EXPECT_EQ(zu::ReadWholeFile((client / "Other.dat").string()), std::string("\x00\x01", 2));
  // The sample ships an empty log folder; no log lands in it.
  EXPECT_TRUE(fs::is_empty(client / "log"));
}

TEST_F(ClientProcess, BadGatewayValuesAreRefused) {
  for (const std::vector<std::string> &bad :
       {std::vector<std::string>{"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", "99999"},
        std::vector<std::string>{"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", "abc"},
        std::vector<std::string>{"-r", "qmvt", "-gwsip", "notanip", "-gwsport", "7000"}})
    EXPECT_EQ(Run(bad), 1) << bad[3] << " " << bad[5];
}

TEST_F(ClientProcess, DamagedCoreFilesEndTheStartWithCodeOne) {
  const std::vector<std::string> args{"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", "7000"};
  const std::string menu = (client / "pic" / "menu.mrg").string();
  const std::string menuBytes = zu::ReadWholeFile(menu).value_or("");
  zu::WriteWholeFile(menu, "");
  EXPECT_EQ(Run(args), 1);
  zu::WriteWholeFile(menu, menuBytes);
  fs::path font;
  for (const auto &e : fs::directory_iterator(client / "font"))
    if (e.path().filename().string().find("tatpc2") != std::string::npos)
      font = e.path();
  ASSERT_FALSE(font.empty());
  fs::resize_file(font, 1000);
  EXPECT_EQ(Run(args), 1);
  fs::remove(font);
  EXPECT_EQ(Run(args), 1);
}

TEST_F(ClientProcess, MissingEffectTableEndsWithCodeOne) {
  fs::remove(client / "dat" / "Effect.dat");
  EXPECT_EQ(Run({"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", "7000"}), 1);
}

TEST_F(ClientProcess, StartsRunsItsFramesAndWritesThreeLogs) {
  fs::current_path(root); // the logs go to the client's folder, not the current one
  EXPECT_EQ(Run({"-R", "QmVt", "-GwsIp", "127.1.0.1", "-GWSPORT", "7000"}), 0);
  EXPECT_FALSE(fs::exists(root / "log"));
  int logs = 0;
  for (const auto &e : fs::directory_iterator(client / "log"))
    logs += e.path().extension() == ".log";
  EXPECT_EQ(logs, 3);
  EXPECT_TRUE(fs::exists(client / "GameSetting.ini"));
}
