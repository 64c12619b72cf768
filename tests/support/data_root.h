// The data root of one test: a fresh folder under the build tree, named after
// the running test, is the data root while the guard lives; the earlier root
// comes back when it goes, however the test ends (a failed ASSERT included).
// As a fixture member it is in place before SetUp and gone after TearDown.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "res/zu_file.h"
#include "support/process.h"

namespace zu::test {

class TestDataRoot {
public:
  TestDataRoot() : saved_(DataRoot), folder_(FreshTestFolder(TestName()) + "/") { DataRoot = folder_; }
  ~TestDataRoot() { DataRoot = saved_; }
  TestDataRoot(const TestDataRoot &) = delete;
  TestDataRoot &operator=(const TestDataRoot &) = delete;

  // The folder, ending in a slash.
  const std::string &Folder() const { return folder_; }

private:
  // Suite and test: tests of one name in two suites may run at once.
  static std::string TestName() {
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(t->test_suite_name()) + "." + t->name();
  }

  std::string saved_, folder_;
};

} // namespace zu::test
