// The one test source that carries the build folder's path: every other test
// source compiles the same in any checkout, so the compiler cache serves a
// fresh clone what another checkout compiled. The shared sample data lives
// here too, since it is kept in the build folder.
#include "support/process.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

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

// The generator takes seconds under the sanitizers and every end-to-end test
// wants the same data: it is made once into the build folder, next to a
// stamp newer than the generator, and copied from there. The client folder
// is copied, since a test's client writes its settings into it; the large
// read-only expansions the generator puts in "share" beside it are linked.
int MakeSampleData(const std::string &folder) {
  namespace fs = std::filesystem;
  const fs::path generator = BuiltProgram("mkdata");
  const fs::path shared = fs::path(BuildDir()) / "test-tmp" / "sample-data";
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
  const fs::path target = fs::absolute(folder);
  fs::create_directories(target, ec);
  fs::copy(shared / "client", target, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec || !LinkTree(shared / "share", target.parent_path() / "share"))
    return -1;
  return 0;
}

} // namespace zu::test
