/*
 * Checks how the data root is derived from the client's path and how resource files then move to
 * it. InitDataRoot sets DataRoot and OldDataRoot, and MigrateResourceFolders works between the
 * two, so it has to run second. Both are globals, which the tests save and put back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "res/zu_file.h"
#include "support/res_builders.h"

using namespace zu;

TEST(DataRoot, FollowsAWholeMainaFolder) {
  // A path component equal to "maina" in any letter case is replaced by "share", and what follows
  // it is dropped; the old root ends right after it. Without such a component both roots are the
  // client path itself.
  struct Case {
    const char *client, *root, *old;
  } cases[] = {
      {"/games/client/", "/games/client/", "/games/client/"},
      {"/game/maina/", "/game/share/", "/game/maina/"},
      {"/game/MainA/bin/", "/game/share/", "/game/MainA/"},
      {"/game/MAINA", "/game/share/", "/game/MAINA/"},
      {"/domainapp/", "/domainapp/", "/domainapp/"}, // inside a longer name: not the shared layout
      {"/x/mainab/", "/x/mainab/", "/x/mainab/"},
      {"C:\\Game\\maina\\", "C:\\Game\\share/", "C:\\Game\\maina/"},
  };
  const std::string savedRoot = DataRoot, savedOld = OldDataRoot;
  for (const Case &c : cases) {
    InitDataRoot(c.client);
    EXPECT_EQ(DataRoot, c.root) << c.client;
    EXPECT_EQ(OldDataRoot, c.old) << c.client;
  }
  DataRoot = savedRoot;
  OldDataRoot = savedOld;
}

TEST(DataRoot, MigrationMovesVerifiedCopiesOnly) {
  namespace fs = std::filesystem;
  // The folders lie under a random name, because the migration really moves and deletes files.
  const fs::path base = fs::temp_directory_path() / ("dataroot_test_" + std::to_string(std::random_device{}()));
  fs::remove_all(base);
  const std::string savedRoot = DataRoot, savedOld = OldDataRoot;
  ASSERT_TRUE(test::WriteFileBytes((base / "MainA" / "pic" / "menu.mrg").string(), "new menu"));
  ASSERT_TRUE(test::WriteFileBytes((base / "MainA" / "pic" / "ab").string(), "two"));
  ASSERT_TRUE(test::WriteFileBytes((base / "MainA" / "dat" / "item3.dat").string(), "items"));
  ASSERT_TRUE(test::WriteFileBytes((base / "MainA" / "sound" / "a.wav").string(), "snd"));
  // The folder is "Pic" here and "pic" in the source: the migration has to find it whatever its
  // letter case, or a second folder would appear beside it.
  ASSERT_TRUE(test::WriteFileBytes((base / "share" / "Pic" / "menu.mrg").string(), "old menu"));
  ASSERT_TRUE(test::WriteFileBytes((base / "MainA" / "bin" / "keep.txt").string(), "bin"));
  // A destination that cannot be written: a file where the folder should be.
  ASSERT_TRUE(test::WriteFileBytes((base / "share" / "sound").string(), "not a folder"));
  InitDataRoot((base / "MainA" / "bin").string() + "/");
  // Stops the test before any file is moved if the root is not the expected one.
  ASSERT_EQ(DataRoot, (base / "share").string() + "/");
  MigrateResourceFolders();
  // A file that cannot be opened reads as an empty string, so a missing one fails the comparison.
  auto read = [](const fs::path &p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read(base / "share" / "Pic" / "menu.mrg"), "new menu"); // replaced, in the existing folder
  EXPECT_FALSE(fs::exists(base / "MainA" / "pic" / "menu.mrg"));
  EXPECT_TRUE(fs::exists(base / "MainA" / "pic" / "ab"));         // two-character names stay, and so does the folder
  EXPECT_EQ(read(base / "share" / "dat" / "item3.dat"), "items"); // destination folder created
  EXPECT_FALSE(fs::exists(base / "MainA" / "dat"));               // emptied folder removed
  EXPECT_EQ(read(base / "MainA" / "sound" / "a.wav"), "snd");     // copy failed: source kept
  EXPECT_TRUE(fs::exists(base / "MainA" / "bin" / "keep.txt"));
  DataRoot = savedRoot;
  OldDataRoot = savedOld;
  fs::remove_all(base);
}
