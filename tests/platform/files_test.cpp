#include "platform/files.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/temp_files.h"
#include "support/process.h"

using namespace zu;
namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = fs::path(zu::test::BuildDir()) / "tmp" /
            (std::string("files_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "Dat" / "Sub");
    fs::create_directories(root_ / u8"图片"); // u8 literals: UTF-8 on disk
    Put(root_ / "Dat" / "Effect.DAT", "effect");
    Put(root_ / "Dat" / "Sub" / "MiXeD.txt", "mixed");
    Put(root_ / u8"图片" / u8"地图.bmp", "map");
    SetClientFolder(root_.string());
  }
  void TearDown() override { SetClientFolder(""); }
  static void Put(const fs::path &p, const std::string &data) { std::ofstream(p, std::ios::binary) << data; }

  fs::path root_;
};

TEST_F(Files, ResolvesAnyCaseAndBackslashes) {
  struct Case {
    const char *path;
    const char *want; // contents, or nullptr when it must not be found
  } cases[] = {
      {"Dat\\Effect.DAT", "effect"},          {"dat\\effect.dat", "effect"},
      {"DAT/SUB\\mixed.TXT", "mixed"},        {"dat\\\\sub\\.\\mixed.txt", "mixed"},
      {"dat\\sub\\..\\EFFECT.dat", "effect"}, {"图片\\地图.BMP", "map"}, // GBK in the source, UTF-8 on disk
      {"dat\\missing.dat", nullptr},          {"nofolder\\effect.dat", nullptr},
  };
  for (auto &c : cases) {
    std::string got;
    EXPECT_EQ(ReadWholeFile(c.path, got), c.want != nullptr) << c.path;
    if (c.want) {
      EXPECT_EQ(got, c.want) << c.path;
    }
  }
  std::string abs = root_.string() + "\\DAT\\EFFECT.dat";
  EXPECT_EQ(FileSize(abs), 6);
  EXPECT_TRUE(DirectoryExists("dAt\\SUB"));
  EXPECT_FALSE(FileExists("dAt\\SUB"));
}

// Absolute paths below the client folder (the data root's) resolve as any
// other path, also with the folder's own names in another case and after
// the folder was renamed behind the client's back.
TEST_F(Files, PathsBelowTheClientFolderResolveInAnyCase) {
  std::string upper = root_.filename().string();
  for (char &c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string given = (root_.parent_path() / upper).string() + "/";
  SetClientFolder(given);
  const std::string effect = (root_ / "Dat" / "Effect.DAT").string();
  struct Case {
    std::string path, want;
  } cases[] = {
      {given + "dat\\effect.dat", effect},
      {given + "DAT/Sub/../effect.DAT", effect},
      {given + "..\\" + root_.filename().string() + "\\dat\\EFFECT.dat", effect},
      {given + "dat\\missing.dat", (root_ / "Dat" / "missing.dat").string()},
  };
  for (int round = 0; round < 2; ++round)
    for (const Case &c : cases)
      EXPECT_EQ(ResolvePath(c.path), c.want) << c.path << " round " << round;
  fs::rename(root_, root_.string() + "_moved");
  EXPECT_EQ(ResolvePath(given + "dat\\effect.dat"), given + "dat/effect.dat");
  fs::rename(root_.string() + "_moved", root_);
  SetClientFolder(root_.string());
  EXPECT_EQ(ResolvePath(root_.string() + "/dat/effect.dat"), effect);
}

TEST_F(Files, SeesFilesCreatedBehindItsBack) {
  EXPECT_FALSE(FileExists("dat\\late.ini")); // lists and caches the folder
  Put(root_ / "Dat" / "LATE.ini", "x");
  EXPECT_TRUE(FileExists("dat\\late.ini"));
  fs::remove(root_ / "Dat" / "LATE.ini");
  EXPECT_FALSE(FileExists("dat\\late.ini"));
}

TEST_F(Files, WriteAppendCopyRenameDelete) {
  ASSERT_TRUE(WriteWholeFile("DAT\\new.TXT", "one"));
  EXPECT_TRUE(fs::exists(root_ / "Dat" / "new.TXT")); // created in the real folder, name as given
  ASSERT_TRUE(AppendToFile("dat\\NEW.txt", "+two"));
  EXPECT_EQ(ReadWholeFile("dat\\new.txt").value_or(""), "one+two");
  ASSERT_TRUE(WriteWholeFile("dat\\new.txt", "three")); // replaces the same file
  EXPECT_EQ(ReadWholeFile("Dat\\New.Txt").value_or(""), "three");

  EXPECT_FALSE(CopyFile("dat\\new.txt", "dat\\effect.dat", true));
  EXPECT_EQ(ReadWholeFile("dat\\effect.dat").value_or(""), "effect");
  EXPECT_TRUE(CopyFile("dat\\new.txt", "dat\\effect.dat", false));
  EXPECT_EQ(ReadWholeFile("dat\\effect.dat").value_or(""), "three");
  EXPECT_FALSE(CopyFile("dat\\none.txt", "dat\\x.txt", false));

  ASSERT_TRUE(RenameFile("DAT\\NEW.TXT", "dat\\effect.dat")); // replaces the target
  EXPECT_FALSE(FileExists("dat\\new.txt"));
  EXPECT_EQ(ReadWholeFile("dat\\Effect.dat").value_or(""), "three");

  EXPECT_TRUE(DeleteFile("dat\\effect.DAT"));
  EXPECT_FALSE(FileExists("dat\\effect.dat"));
  EXPECT_FALSE(DeleteFile("dat\\effect.dat"));
  EXPECT_FALSE(DeleteFile("dat\\sub")); // a folder is not a file
}

// A file that already holds the bytes is kept as it is (no new file takes
// its place); any difference, in size or in a byte, replaces it.
TEST_F(Files, WriteKeepsAFileThatHoldsTheBytesAlready) {
  struct Case {
    const char *before, *after;
    bool kept;
  } cases[] = {
      {"same", "same", true},   {"", "", true},         {"same", "sane", false},
      {"same", "same+", false}, {"same", "sam", false}, {"", "x", false},
  };
  const fs::path file = root_ / "Dat" / "kept.ini";
  for (const auto &c : cases) {
    fs::remove(file);
    Put(file, c.before);
    struct stat was {};
    ASSERT_EQ(::stat(file.c_str(), &was), 0);
    ASSERT_TRUE(WriteWholeFile("dat\\KEPT.ini", c.after)) << c.before << " -> " << c.after;
    struct stat now {};
    ASSERT_EQ(::stat(file.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino == was.st_ino, c.kept) << c.before << " -> " << c.after;
    EXPECT_EQ(ReadWholeFile("dat\\kept.ini").value_or("?"), c.after);
  }
}

TEST_F(Files, FoldersAndListing) {
  ASSERT_TRUE(ForceDirectories("log\\2026\\日志"));
  EXPECT_TRUE(fs::is_directory(root_ / "log" / "2026" / u8"日志"));
  EXPECT_TRUE(ForceDirectories("LOG\\2026")); // exists already, found in any case
  EXPECT_FALSE(fs::exists(root_ / "LOG"));
  EXPECT_TRUE(CreateDir("Dat\\more"));
  EXPECT_FALSE(CreateDir("Dat\\more"));
  EXPECT_FALSE(ForceDirectories("dat\\effect.dat\\x")); // a file on the way

  auto list = ListFolder("图片");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "地图.bmp");
  EXPECT_EQ(list[0].size, 3);
  auto dat = ListFolder("dat");
  ASSERT_EQ(dat.size(), 3u);
  EXPECT_EQ(dat[0].name, "Effect.DAT");
  EXPECT_EQ(dat[1].name, "Sub");
  EXPECT_TRUE(dat[1].isFolder);
  EXPECT_TRUE(RemoveDir("DAT\\MORE"));
  EXPECT_FALSE(RemoveDir("dat\\sub")); // not empty
  EXPECT_TRUE(ListFolder("nothing").empty());
}

// A save killed between writing its temporary file and the rename leaves
// "<file>.~<pid>"; the next start removes those of dead processes only.
TEST_F(Files, StaleTemporaryFilesOfDeadProcessesAreRemoved) {
  const pid_t child = ::fork();
  if (child == 0)
    ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child); // its pid names no live process now
  const std::string dead = ".~" + std::to_string(child), live = ".~" + std::to_string(::getppid());
  const std::string own = ".~" + std::to_string(::getpid());
  struct Case {
    fs::path file;
    bool removed;
  } cases[] = {
      {root_ / ("gn3.prl" + dead), true},
      {root_ / "Dat" / "Sub" / ("Menu1.set" + dead), true},
      {root_ / ("other.prl" + live), false}, // a running client's save
      {root_ / ("mine.prl" + own), false},
      {root_ / "notes.~12ab", false},
      {root_ / "plain.~", false},
      {root_ / ("deep" + dead), true},
  };
  fs::create_directories(root_ / "Dat" / "Sub" / "Deeper");
  Put(root_ / "Dat" / "Sub" / "Deeper" / ("far.prl" + dead), "x"); // below the depth asked
  for (const Case &c : cases)
    Put(c.file, "half");
  EXPECT_EQ(RemoveStaleTemporaryFiles(root_.string(), 2), 3);
  for (const Case &c : cases)
    EXPECT_EQ(fs::exists(c.file), !c.removed) << c.file;
  EXPECT_TRUE(fs::exists(root_ / "Dat" / "Sub" / "Deeper" / ("far.prl" + dead)));
  EXPECT_TRUE(fs::exists(root_ / "Dat" / "Effect.DAT"));
  EXPECT_EQ(RemoveStaleTemporaryFiles((root_ / "missing").string(), 2), 0);
}

TEST(FileNames, SafeRelativeNames) {
  struct Case {
    const char *name;
    bool safe;
  } cases[] = {
      {"role\\npc31.mrg", true},
      {"a/b/c.txt", true},
      {"名字.txt", true},
      {"..\\x", false},
      {"a\\..\\..\\x", false},
      {"a/../b", false},
      {"..", false},
      {"/etc/passwd", false},
      {"\\windows\\x", false},
      {"c:\\x", false},
      {"C:x", false},
      {"", false},
      {"a\nb", false},
      {"..a\\b..", true},
      // 0x5C inside a GBK character is a trail byte, not a separator: the
      // name "\x81\x5C.." is one component that is not "..".
      {"\x81\\..", true},
  };
  for (auto &c : cases)
    EXPECT_EQ(IsSafeRelativeName(c.name), c.safe) << c.name;
  std::string nul("a\0b", 3);
  EXPECT_FALSE(IsSafeRelativeName(nul));
  EXPECT_EQ(SafeJoin("dat", "x.txt").value_or("?"), "dat\\x.txt");
  EXPECT_FALSE(SafeJoin("dat", "..\\x.txt").has_value());
}

TEST(FileNames, PathPieces) {
  EXPECT_EQ(ExtractFilePath("a\\b/c.txt"), "a\\b/");
  EXPECT_EQ(ExtractFileName("a\\b/c.txt"), "c.txt");
  EXPECT_EQ(ExtractFileName("c.txt"), "c.txt");
  EXPECT_EQ(ExtractFileExt("a.b\\c.TXT"), ".TXT");
  EXPECT_EQ(ExtractFileExt("a.b\\c"), "");
  EXPECT_EQ(ExtractFileName("x\\\x81\\"), "\x81\\"); // the trail byte is not a separator
  EXPECT_EQ(IncludeTrailingPathDelimiter("a"), "a\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter("a/"), "a/");
}

} // namespace
