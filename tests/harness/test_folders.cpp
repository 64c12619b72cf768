// Every test program empties the folders a passed test made under the build
// tree, keeping only the frames it dumped: each end-to-end test writes its own
// copy of the sample data, and a full run would otherwise leave gigabytes
// behind on a small disk. A failed test keeps everything for a look, and
// LANYU_KEEP_TEST_TMP=1 keeps everything always.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/shared_sample.h"

namespace {

// A failed test's folder stays; the log names it, its gateway's transcript
// and the last frame the test dumped, so a failure in CI can be looked at.
void PointAtWhatIsLeft(const std::string &folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path lastFrame, transcript;
  fs::file_time_type lastTime{};
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec))
      continue;
    const fs::path &p = it->path();
    if (p.filename() == "transcript")
      transcript = p;
    if (p.extension() == ".png") {
      const auto t = it->last_write_time(ec);
      if (lastFrame.empty() || t > lastTime) {
        lastFrame = p;
        lastTime = t;
      }
    }
  }
  std::printf("test folder: %s\n", folder.c_str());
  if (!transcript.empty())
    std::printf("  gateway transcript: %s\n", transcript.c_str());
  std::printf("  last frame: %s\n", lastFrame.empty() ? "(none dumped)" : lastFrame.c_str());
}

// Tests that wrote into a linked package of the shared sample data (and so
// into every other test's copy), with the files: failed at the program's end.
std::vector<std::string> &SampleWriters() {
  static std::vector<std::string> writers;
  return writers;
}

class SampleDataGuard : public ::testing::Environment {
  void TearDown() override {
    for (const std::string &w : SampleWriters())
      ADD_FAILURE() << w << ": write a new file and rename it over the linked one instead";
  }
};

// With LANYU_CHILD_USAGE naming a file (support/process.cpp notes each
// child's use there), each test adds a line with its name and the processor
// time this program spent on it, so the children's lines above it can be
// told apart when several tests share a program.
double OwnCpuSeconds() {
  rusage use{};
  ::getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

void NoteTestUsage(const ::testing::TestInfo &info, double cpuSeconds) {
  const char *file = std::getenv("LANYU_CHILD_USAGE");
  if (!file || !*file)
    return;
  if (std::FILE *f = std::fopen(file, "a")) {
    std::fprintf(f, "test %s.%s cpu %.2f\n", info.test_suite_name(), info.name(), cpuSeconds);
    std::fclose(f);
  }
}

class TestFolderPruner : public ::testing::EmptyTestEventListener {
  double startCpu_ = 0;
  void OnTestStart(const ::testing::TestInfo &) override {
    zu::test::FreshTestFolders().clear();
    startCpu_ = OwnCpuSeconds();
  }
  void OnTestEnd(const ::testing::TestInfo &info) override {
    NoteTestUsage(info, OwnCpuSeconds() - startCpu_);
    for (const std::string &file : zu::test::SharedSampleFilesChanged())
      SampleWriters().push_back(std::string(info.test_suite_name()) + "." + info.name() +
                                " wrote into the shared sample file " + file);
    if (info.result()->Failed())
      for (const std::string &folder : zu::test::FreshTestFolders())
        PointAtWhatIsLeft(folder);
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
  ::testing::AddGlobalTestEnvironment(new SampleDataGuard);
  return true;
}();

} // namespace
