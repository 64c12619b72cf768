/*
 * Checks how settings files become global values, and when the program may create such a file.
 * Each test writes small files in a folder of its own, calls a read function and looks at the
 * globals. Those outlive the test, so they have to be put back or later tests would see them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "data/settings/config.h"
#include "data/settings/other_dat.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "shell/startup/launcher.h"
#include "text/textmode.h"

using namespace zu;
namespace fs = std::filesystem;

namespace {
struct ConfigFixture : ::testing::Test {
  fs::path dir;
  fs::path oldCwd;
  void SetUp() override {
    // The process id and the test name keep runs and tests out of each other's folder.
    dir = fs::temp_directory_path() / ("lanyu_cfg_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    oldCwd = fs::current_path();
    fs::current_path(dir);
    SetClientFolder(dir.string());
    TextMode = 0;
    LanguageType = 0;
  }
  void TearDown() override {
    // An empty settings file gives every setting it holds its default, the
    // value the program starts with: later tests of the same program read
    // them (the practice switch shortens the timed commands).
    Write("setting/Setting.ini", "");
    ReadSettingIni();
    // The settings are read before this, while the client folder still points here. The current
    // folder is left before it is deleted.
    fs::current_path(oldCwd);
    SetClientFolder("");
    fs::remove_all(dir);
    TextMode = 0;
    LanguageType = 0; // later tests of the same program read it
  }
  void Write(const std::string &rel, const std::string &text) {
    fs::create_directories((dir / rel).parent_path());
    WriteWholeFile((dir / rel).string(), text);
  }
};
} // namespace

// Reading leaves a missing file missing (a start-up that stops writes
// nothing); the end of a run makes it with the mode.
TEST_F(ConfigFixture, MissingGameSettingIsMadeOnlyAtExitWithTheMode) {
  ReadGameSettingIni();
  EXPECT_EQ(TextMode, 0);
  EXPECT_FALSE(fs::exists(dir / "GameSetting.ini"));
  TextMode = 1;
  WriteGameSettingIni();
  // Back to 0, so that the 1 checked below can only come from the file.
  TextMode = 0;
  ReadGameSettingIni();
  EXPECT_EQ(TextMode, 1);
}

TEST_F(ConfigFixture, SavingTheModeNeverCreatesTheFile) {
  SaveTextMode(1);
  EXPECT_FALSE(fs::exists(dir / "GameSetting.ini"));
  EXPECT_FALSE(WriteIniInteger((dir / "x.ini").string(), "a", "b", 1));
  EXPECT_FALSE(fs::exists(dir / "x.ini"));
  // An empty file is enough for the save to work: it adds the section and the key. The default -1
  // below would show a missing value.
  Write("GameSetting.ini", "");
  SaveTextMode(1);
  EXPECT_EQ(TIniFile((dir / "GameSetting.ini").string()).ReadInteger("ChineseTranslate", "ChineseType", -1), 1);
}

TEST_F(ConfigFixture, OddStoredTextModeCountsAsSimplified) {
  Write("GameSetting.ini", "[ChineseTranslate]\r\nChineseType=7\r\n");
  ReadGameSettingIni();
  EXPECT_EQ(TextMode, 0);
}

TEST_F(ConfigFixture, LanguageTypeFromTheVersionFile) {
  ReadVersionIni();
  EXPECT_EQ(LanguageType, 0);
  Write("version/RKHSVer.ini", "[languagetype]\r\ntype=2\r\n");
  ReadVersionIni();
  EXPECT_EQ(LanguageType, 2);
}

TEST_F(ConfigFixture, TestSwitchesAndSettings) {
  Write("setting/Setting.ini", "[SpWugon]\nSp_Wugon_Open=257\nSp_Wugon_ProcessTime=30\n[KongFuId]\n"
                               "Test_KongFuId=-3\n[KongFuFSPLV]\nTest_KongFuFSPLV=12\n[Launcher]\nToken=abc\n");
  ReadSettingIni();
  // The switch 257 is held as 1, and the process time 30 is held times 1000.
  EXPECT_EQ(Sp_Wugon_Open, 1);
  EXPECT_EQ(Sp_Wugon_ProcessTime, 30000);
  EXPECT_EQ(Test_KongFuId, -3);
  EXPECT_EQ(Test_KongFuFSPLV, 12);
  EXPECT_EQ(LauncherToken, "abc");
  EXPECT_EQ(TransferPassword, "580947");
}

TEST_F(ConfigFixture, BattleIdentitiesAreLocalSettingsWithTheirOldDefaults) {
  Write("setting/Setting.ini", "[SpWugon]\nSp_Wugon_Open=0\n");
  ReadSettingIni();
  EXPECT_EQ(NineInnerOptionsRoleId, 1069);
  EXPECT_EQ(DebugFlag, 0);
  EXPECT_TRUE(DebugRoleIds.empty());
  Write("setting/Setting.ini", "[Battle]\nNineOptionsRoleId=2048\n[Debug]\nFlag=1\nOption=2\n"
                               "RoleIds= 17, x,,-4,900001 \n");
  ReadSettingIni();
  EXPECT_EQ(NineInnerOptionsRoleId, 2048);
  EXPECT_EQ(DebugFlag, 1);
  EXPECT_EQ(DebugOption, 1);
  // Entries are trimmed, and those that are empty, negative or not numbers are dropped: of the
  // five only 17 and 900001 stay.
  EXPECT_EQ(DebugRoleIds, (std::vector<int32_t>{17, 900001}));
  // Reading an empty file must bring back the defaults, not keep 2048 and the ids of the read
  // before.
  Write("setting/Setting.ini", "");
  ReadSettingIni();
  EXPECT_EQ(NineInnerOptionsRoleId, 1069);
  EXPECT_TRUE(DebugRoleIds.empty());
}

TEST_F(ConfigFixture, OtherDatRoundTripInTheClientFolder) {
  FullScreenFlag = true;
  UnattendedFlag = 9;
  ReadOtherDat();
  EXPECT_TRUE(FullScreenFlag) << "a missing file leaves the flag";
  // Unlike the other flag, this one goes from 9 to 0 when there is no file.
  EXPECT_EQ(UnattendedFlag, 0);
  FullScreenFlag = false;
  WriteOtherDat(uint8_t{1});
  Write("Other.dat", std::string("\x01", 1));
  ReadOtherDat();
  EXPECT_TRUE(FullScreenFlag);
  EXPECT_EQ(UnattendedFlag, 0);
  // TearDown does not reset this flag, so the test does.
  FullScreenFlag = false;
}
