// The unit tests of every folder of tests/ live in one program: each
// sanitized program links the whole client (a quarter of a gigabyte and
// several CPU seconds a link), and one link instead of thirty is most of what
// a build with a warm compiler cache spends. The program still runs one
// folder at a time: the folder comes from LANYU_TEST_FOLDER (as tests/ names
// it, "features/lottery") or from the program's name (test_features_lottery,
// a link to this program), and the folder's tests are those whose source
// file lies directly in it. LANYU_TEST_FOLDER may name several folders
// separated by commas: the test run packs the small folders into one
// process, since a sanitized program's start and its leak check at the exit
// cost more than a small folder's tests. Without either, every test runs. A
// filter given with --gtest_filter applies within the folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// "features/lottery" -> "features_lottery", as the programs are named.
std::string FolderMainMangled(std::string folder) {
  for (char &c : folder)
    if (c == '/')
      c = '_';
  return folder;
}

// The folder under tests/ that holds a test's source file, mangled; empty
// when the path has no tests/ part.
std::string FolderMainOfFile(const std::string &file) {
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos)
    return {};
  const std::string dir = file.substr(0, slash);
  size_t at = dir.rfind("/tests/");
  size_t from = at == std::string::npos ? std::string::npos : at + 7;
  if (at == std::string::npos && dir.rfind("tests/", 0) == 0)
    from = 6;
  if (from == std::string::npos)
    return {};
  return FolderMainMangled(dir.substr(from));
}

// The selected folders, mangled; none for every test.
std::vector<std::string> FolderMainSelected(const char *program) {
  std::vector<std::string> folders;
  if (const char *list = std::getenv("LANYU_TEST_FOLDER"); list && *list) {
    const std::string text = list;
    for (size_t from = 0; from <= text.size();) {
      size_t comma = text.find(',', from);
      if (comma == std::string::npos)
        comma = text.size();
      if (comma > from)
        folders.push_back(FolderMainMangled(text.substr(from, comma - from)));
      from = comma + 1;
    }
    return folders;
  }
  std::string name = program ? program : "";
  if (const size_t slash = name.rfind('/'); slash != std::string::npos)
    name = name.substr(slash + 1);
  if (name.rfind("test_", 0) == 0)
    folders.push_back(name.substr(5));
  return folders;
}

// Patterns for gtest's filter naming the tests inside (or outside) the
// folders: a whole suite by "Suite.*" where all of it is on that side, else
// each test by its full name.
std::string FolderMainPatterns(const std::vector<std::string> &folders, bool inside, size_t &count) {
  std::string patterns;
  const testing::UnitTest &all = *testing::UnitTest::GetInstance();
  count = 0;
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const testing::TestSuite &suite = *all.GetTestSuite(s);
    std::vector<std::string> names;
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo &info = *suite.GetTestInfo(t);
      const std::string folder = FolderMainOfFile(info.file());
      if ((std::find(folders.begin(), folders.end(), folder) != folders.end()) == inside)
        names.push_back(std::string(suite.name()) + "." + info.name());
    }
    if (names.empty())
      continue;
    count += names.size();
    if (names.size() == static_cast<size_t>(suite.total_test_count())) {
      patterns += std::string(suite.name()) + ".*:";
      continue;
    }
    for (const std::string &n : names)
      patterns += n + ":";
  }
  if (!patterns.empty())
    patterns.pop_back();
  return patterns;
}

} // namespace

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  const std::vector<std::string> folders = FolderMainSelected(argc > 0 ? argv[0] : nullptr);
  if (folders.empty())
    return RUN_ALL_TESTS();
  const std::string given = GTEST_FLAG_GET(filter);
  size_t inside = 0;
  if (given.empty() || given == "*") {
    const std::string patterns = FolderMainPatterns(folders, true, inside);
    if (inside == 0) {
      std::string names;
      for (const std::string &f : folders)
        names += " " + f;
      std::fprintf(stderr, "no tests in the folders%s\n", names.c_str());
      return 1;
    }
    GTEST_FLAG_SET(filter, patterns);
  } else {
    // The given filter, less every test outside the folders.
    size_t outside = 0;
    const std::string others = FolderMainPatterns(folders, false, outside);
    if (!others.empty())
      GTEST_FLAG_SET(filter, given + (given.find('-') == std::string::npos ? "-" : ":") + others);
  }
  return RUN_ALL_TESTS();
}
