/*
 * Checks how TIniFile reads, edits and rewrites ini text. The first test parses kText from memory
 * and covers the lookup rules. The fixture's tests open files by name in a client folder of their
 * own, and what the write calls leave there is compared byte for byte. kText is also the starting
 * file of the write-back test, so changing a line of it affects the expected reads and the
 * expected bytes alike.
 */
#include "platform/inifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "support/process.h"

using namespace zu;
namespace fs = std::filesystem;

namespace {

// The entries of [Main] each set up a rule: blanks around a name and value, a $ for hexadecimal, a
// number with a letter behind it, quotes that protect blanks, and a key that occurs twice.
const char *kText = "; settings\r\n"
                    "[Main]\r\n"
                    "Name = 玩家 \r\n"
                    "Count=42\r\n"
                    "Hex=$1F\r\n"
                    "Bad=12x\r\n"
                    "Quoted=\" padded \"\r\n"
                    "Count=99\r\n"
                    "\r\n"
                    "[other]\r\n"
                    "flag=0\r\n"
                    "on=7\r\n";

TEST(IniFile, ReadsWithWindowsRules) {
  TIniFile ini;
  ini.LoadFromText(kText);
  struct Case {
    const char *section, *key, *def, *want;
  } strings[] = {
      {"main", "NAME", "-", "玩家"}, // case-insensitive, blanks dropped
      {"MAIN", "count", "-", "42"},  // first of two keys wins
      {"Main", "Quoted", "-", " padded "},   {"main", "missing", "dflt", "dflt"},
      {"nosection", "name", "dflt", "dflt"}, {" main ", " name ", "-", "玩家"},
  };
  for (auto &c : strings)
    EXPECT_EQ(ini.ReadString(c.section, c.key, c.def), c.want) << c.section << "/" << c.key;
  EXPECT_EQ(ini.ReadInteger("main", "count", -1), 42);
  EXPECT_EQ(ini.ReadInteger("main", "hex", -1), 31);
  // A value that is not a number as a whole gives the default: "12x" reads as -1 here, not as 12.
  EXPECT_EQ(ini.ReadInteger("main", "bad", -1), -1);
  EXPECT_EQ(ini.ReadInteger("main", "name", -1), -1);
  EXPECT_EQ(ini.ReadInteger("main", "none", 5), 5);
  EXPECT_FALSE(ini.ReadBool("OTHER", "flag", true));
  EXPECT_TRUE(ini.ReadBool("other", "on", false));
  EXPECT_TRUE(ini.ReadBool("other", "none", true));
  // The listing keeps file order, spelling and both Count keys, although a read by name sees only
  // the first.
  EXPECT_EQ(ini.ReadSection("MAIN"), (std::vector<std::string>{"Name", "Count", "Hex", "Bad", "Quoted", "Count"}));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Main", "other"}));
  EXPECT_TRUE(ini.ValueExists("other", "FLAG"));
  EXPECT_FALSE(ini.SectionExists("third"));
}

class IniFileOnDisk : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::path(zu::test::BuildDir()) / "tmp" /
           (std::string("ini_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SetClientFolder(dir_.string());
  }
  // The client folder is set outside the fixture and would otherwise still point here when later
  // tests run.
  void TearDown() override { SetClientFolder(""); }
  // Reads past TIniFile and in binary, so the line ends show as they are on disk; the name must
  // match the file's exact case.
  std::string Disk(const char *name) {
    std::ifstream f(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  fs::path dir_;
};

TEST_F(IniFileOnDisk, MissingFileReadsDefaultsAndWriteCreatesIt) {
  TIniFile ini("GameSetting.ini");
  EXPECT_EQ(ini.ReadInteger("Setting", "Mode", 3), 3);
  EXPECT_EQ(ini.ReadString("Setting", "Name", "x"), "x");
  ASSERT_TRUE(ini.WriteInteger("Setting", "Mode", 1));
  // The ini object is still alive here, so the write itself must have reached the disk.
  EXPECT_EQ(Disk("GameSetting.ini"), "[Setting]\r\nMode=1\r\n");
}

TEST_F(IniFileOnDisk, WriteBackKeepsOtherLines) {
  std::ofstream(dir_ / "Game.INI", std::ios::binary) << kText;
  {
    TIniFile ini("game.ini");                           // found in any case
    ASSERT_TRUE(ini.WriteString("MAIN", "count", "7")); // replaces the first Count
    ASSERT_TRUE(ini.WriteString("other", "new", "值")); // appended to its section
    ASSERT_TRUE(ini.WriteBool("Third", "b", true));     // a new section at the end
    ASSERT_TRUE(ini.DeleteKey("main", "bad"));
  }
  TIniFile again("GAME.ini");
  EXPECT_EQ(again.ReadInteger("main", "count", -1), 7);
  EXPECT_EQ(again.ReadString("OTHER", "NEW", ""), "值");
  EXPECT_TRUE(again.ReadBool("third", "B", false));
  EXPECT_FALSE(again.ValueExists("main", "bad"));
  // The replaced line takes the key as the caller spelt it, "count", and stays in its place, while
  // the second Count=99 is left alone. A new section gets a blank line before it.
  EXPECT_EQ(Disk("Game.INI"), "; settings\r\n"
                              "[Main]\r\n"
                              "Name = 玩家 \r\n"
                              "count=7\r\n"
                              "Hex=$1F\r\n"
                              "Quoted=\" padded \"\r\n"
                              "Count=99\r\n"
                              "\r\n"
                              "[other]\r\n"
                              "flag=0\r\n"
                              "on=7\r\n"
                              "new=值\r\n"
                              "\r\n"
                              "[Third]\r\n"
                              "b=1\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "game.ini")); // the existing file was rewritten, no second one
}

TEST_F(IniFileOnDisk, KeepsUnixLineEndsAndErasesSections) {
  std::ofstream(dir_ / "u.ini", std::ios::binary) << "[a]\nx=1\n[b]\ny=2\n";
  TIniFile ini("u.ini");
  ASSERT_TRUE(ini.EraseSection("A"));
  // Erasing takes the header and its keys together, and the rewrite keeps the bare \n.
  EXPECT_EQ(Disk("u.ini"), "[b]\ny=2\n");
}

} // namespace
