// Every test program empties the folders a passed test made under the build
// tree, keeping only the frames it dumped: each end-to-end test writes its own
// copy of the sample data, and a full run would otherwise leave gigabytes
// behind on a small disk. A failed test keeps everything for a look, and
// LANYU_KEEP_TEST_TMP=1 keeps everything always.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/process.h"

namespace {

class TestFolderPruner : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo &) override { zu::test::FreshTestFolders().clear(); }
  void OnTestEnd(const ::testing::TestInfo &info) override {
    const char *keep = std::getenv("LANYU_KEEP_TEST_TMP");
    if (info.result()->Passed() && !(keep && *keep && *keep != '0'))
      for (const std::string &folder : zu::test::FreshTestFolders())
        zu::test::PruneTestFolder(folder);
    zu::test::FreshTestFolders().clear();
  }
};

// Folders made for a whole suite (SetUpTestSuite) outlive its first test:
// they are listed before any test starts and cleared unpruned at its start.
const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TestFolderPruner);
  return true;
}();

} // namespace
