// The one test source that carries the build folder's path: every other test
// source compiles the same in any checkout, so the compiler cache serves a
// fresh clone what another checkout compiled. The shared sample data lives
// here too, since it is kept in the build folder.
#include "support/process.h"
#include "support/shared_sample.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

namespace zu::test {

std::string BuildDir() { return LANYU_BINARY_DIR; }

namespace {

// Holds an exclusive lock on a file while it lives: test programs run side
// by side, and only one of them may make the shared sample data.
class FileLock {
public:
  explicit FileLock(const std::string &path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ >= 0)
      ::flock(fd_, LOCK_EX);
  }
  ~FileLock() {
    if (fd_ >= 0)
      ::close(fd_); // closing releases the lock
  }
  FileLock(const FileLock &) = delete;
  FileLock &operator=(const FileLock &) = delete;

private:
  int fd_;
};

} // namespace

// Links every file under `from` into `to`, copying where a link cannot be
// made; false on a failure.
static bool LinkTree(const std::filesystem::path &from, const std::filesystem::path &to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path target = to / fs::relative(it->path(), from, ec);
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
    } else if (!fs::exists(target, ec)) {
      fs::create_hard_link(it->path(), target, ec);
      if (ec)
        fs::copy_file(it->path(), target, ec);
    }
    if (ec)
      return false;
  }
  return !ec;
}

// The large picture packages of the sample data (a hundred and fifty of its
// hundred and sixty megabytes) are linked into a test's client folder instead
// of copied: every end-to-end test made its own copy, which was most of what a
// test run wrote to the disk and much of its system time. The client and the
// tests replace such a file (a new file renamed over it) and never write into
// it, so a link is as good as a copy; SharedSampleFilesChanged() catches a
// test that writes into one anyway. Everything else (the tables, the fonts,
// the settings a client writes) is copied.
static bool SampleFileIsLinked(const std::filesystem::path &file, std::uintmax_t size) {
  return size >= 32 * 1024 && file.extension() == ".mrg";
}

// Set once this program has handed out the shared sample data.
static bool sampleDataHandedOut = false;

static std::filesystem::path SharedSampleFolder() {
  return std::filesystem::path(BuildDir()) / "test-tmp" / "sample-data";
}

// Copies the tree `from` into `to`, linking the large packages.
static bool CopyTreeLinkingPackages(const std::filesystem::path &from, const std::filesystem::path &to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(to, ec);
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path target = to / fs::relative(it->path(), from, ec);
    if (ec)
      return false;
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
      continue;
    }
    fs::remove(target, ec);
    const std::uintmax_t size = it->file_size(ec);
    if (!ec && SampleFileIsLinked(it->path(), size))
      fs::create_hard_link(it->path(), target, ec);
    else
      ec = std::make_error_code(std::errc::operation_not_supported);
    if (ec) {
      ec.clear();
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
    }
    if (ec)
      return false;
  }
  return !ec;
}

// The generator takes seconds under the sanitizers and every end-to-end test
// wants the same data: it is made once into the build folder, next to a
// stamp newer than the generator, and copied from there (the large packages
// linked, see above). The large read-only expansions the generator puts in
// "share" beside it are linked.
int MakeSampleData(const std::string &folder) {
  namespace fs = std::filesystem;
  const fs::path generator = BuiltProgram("mkdata");
  const fs::path shared = SharedSampleFolder();
  const fs::path stamp = shared.string() + ".made";
  std::error_code ec;
  fs::create_directories(shared, ec);
  {
    FileLock lock(shared.string() + ".lock");
    const bool fresh = fs::exists(stamp, ec) && fs::last_write_time(stamp, ec) >= fs::last_write_time(generator, ec);
    if (!fresh) {
      fs::remove(stamp, ec);
      fs::remove_all(shared / "client", ec);
      fs::remove_all(shared / "share", ec);
      // The generator's time grows with the machine's load (two minutes
      // are not rare under the sanitizers on a busy machine): it runs to
      // its end, and one that hangs is stopped by the test runner's limit.
      const int rc = RunToEnd(generator.string(), {(shared / "client").string()}, {}, std::numeric_limits<int>::max());
      if (rc != 0)
        return rc;
      if (!WriteFileText(stamp.string(), "made\n"))
        return -1;
    }
  }
  sampleDataHandedOut = true;
  const fs::path target = fs::absolute(folder);
  if (!CopyTreeLinkingPackages(shared / "client", target) ||
      !LinkTree(shared / "share", target.parent_path() / "share"))
    return -1;
  return 0;
}

std::vector<std::string> SharedSampleFilesChanged() {
  namespace fs = std::filesystem;
  if (!sampleDataHandedOut)
    return {};
  const fs::path shared = SharedSampleFolder();
  std::error_code ec;
  const fs::file_time_type made = fs::last_write_time(shared.string() + ".made", ec);
  if (ec)
    return {};
  std::vector<std::string> changed;
  for (auto it = fs::recursive_directory_iterator(shared, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::error_code fileEc;
    if (it->is_regular_file(fileEc) && it->last_write_time(fileEc) > made && !fileEc)
      changed.push_back(fs::relative(it->path(), shared, fileEc).string());
  }
  if (!changed.empty()) {
    // The next test program makes the data again.
    fs::remove(shared.string() + ".made", ec);
  }
  return changed;
}

} // namespace zu::test
