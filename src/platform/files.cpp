#include "platform/files.h"

#include "platform/charset_detail.h"
#include "platform/stepped_clock.h"
#include "platform/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace zu {

namespace {

struct DirCloser {
  void operator()(DIR *d) const { closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// A file descriptor closed when it goes out of scope (Close reports errors).
class Fd {
public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

private:
  int fd_;
};

bool IsLead(uint8_t c) { return c >= 0x81 && c <= 0xFE; }
bool IsSep(char c) { return c == '/' || c == '\\'; }

// Splits a GBK path at '/' and '\', never inside a double-byte character.
std::vector<std::string> SplitGbk(std::string_view path) {
  std::vector<std::string> parts;
  std::string cur;
  for (std::size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (IsLead(static_cast<uint8_t>(c)) && i + 1 < path.size()) {
      cur += c;
      cur += path[++i];
    } else if (IsSep(c)) {
      if (!cur.empty())
        parts.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty())
    parts.push_back(std::move(cur));
  return parts;
}

// Position of the last separator outside double-byte characters, or npos.
std::size_t LastSep(std::string_view path) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsLead(static_cast<uint8_t>(path[i])) && i + 1 < path.size())
      ++i;
    else if (IsSep(path[i]))
      last = i;
  }
  return last;
}

class Iconv {
public:
  Iconv(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (cd_ != reinterpret_cast<iconv_t>(-1))
      iconv_close(cd_);
  }
  Iconv(const Iconv &) = delete;
  Iconv &operator=(const Iconv &) = delete;

  // Nothing when the text does not convert completely.
  std::optional<std::string> Convert(std::string_view in) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      return std::nullopt;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out(in.size() * 4 + 8, '\0');
    char *ip = const_cast<char *>(in.data());
    std::size_t il = in.size();
    char *op = out.data();
    std::size_t ol = out.size();
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0)
      return std::nullopt;
    out.resize(out.size() - ol);
    return out;
  }

private:
  iconv_t cd_;
};

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

std::string AsciiLower(std::string_view s) {
  std::string r(s);
  for (char &c : r)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// The folder listings: folder (UTF-8) -> lower-case name -> real name, with
// the folder's modification time when it was listed.
struct Listing {
  timespec mtime{};
  std::unordered_map<std::string, std::string> names;
};

std::mutex gMutex;
std::unordered_map<std::string, Listing> gListings;
// The client folder's names as found on disk, worked out once (every name
// found; else not kept) and kept while that folder is there. Nearly every
// path the client opens is an absolute one below that folder, and each of
// its folders was looked up again for every such path: at start, half of
// the client's system calls. Dropped with the cached listings.
struct ResolvedFolder {
  std::string folder;                   // ClientFolder() it was made for
  std::vector<std::string> given, real; // its names as given (GBK) and on disk
  std::string path;                     // the real names joined
};
std::optional<ResolvedFolder> gResolvedClientFolder;
std::string gClientFolder; // GBK, ends in '/'; empty = not yet known

bool SameTime(const timespec &a, const timespec &b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Fills `l` from the folder; false when it cannot be read.
bool ListInto(const std::string &dir, Listing &l) {
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return false;
  DirHandle d(opendir(dir.c_str()));
  if (!d)
    return false;
  l.mtime = st.st_mtim;
  l.names.clear();
  while (dirent *e = readdir(d.get())) {
    std::string n = e->d_name;
    if (n == "." || n == "..")
      continue;
    // The first of two names differing only in case wins, in sorted order.
    auto [it, fresh] = l.names.emplace(AsciiLower(n), n);
    if (!fresh && n < it->second)
      it->second = n;
  }
  return true;
}

// The real spelling of `name` in folder `dir`, or nothing. gMutex is held.
std::optional<std::string> FindInFolder(const std::string &dir, const std::string &name) {
  struct stat st {};
  if (lstat((dir + name).c_str(), &st) == 0)
    return name;
  struct stat dst {};
  if (stat(dir.c_str(), &dst) != 0)
    return std::nullopt;
  auto it = gListings.find(dir);
  if (it == gListings.end() || !SameTime(it->second.mtime, dst.st_mtim)) {
    Listing l;
    if (!ListInto(dir, l)) {
      gListings.erase(dir);
      return std::nullopt;
    }
    it = gListings.insert_or_assign(dir, std::move(l)).first;
  }
  auto hit = it->second.names.find(AsciiLower(name));
  if (hit == it->second.names.end())
    return std::nullopt;
  return hit->second;
}

std::string ParentOf(const std::string &real) {
  auto p = real.find_last_of('/', real.size() > 1 && real.back() == '/' ? real.size() - 2 : std::string::npos);
  return p == std::string::npos ? std::string("/") : real.substr(0, p + 1);
}

// Drops the cached listing of the folder holding `real`.
void Touched(const std::string &real) {
  std::lock_guard lock(gMutex);
  gListings.erase(ParentOf(real));
  gResolvedClientFolder.reset();
}

std::string DefaultClientFolder() {
  if (const char *home = std::getenv("LANYU_HOME"); home && *home) {
    std::string h = home;
    if (h.front() != '/') {
      char cwd[4096];
      if (getcwd(cwd, sizeof cwd))
        h = std::string(cwd) + "/" + h;
    }
    return h;
  }
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) {
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string("/");
  }
  std::string exe(buf, static_cast<std::size_t>(n));
  return exe.substr(0, exe.find_last_of('/') + 1);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

} // namespace

std::optional<std::string> detail::ConvertCharset(const char *to, const char *from, std::string_view text) {
  // One converter per direction and thread, opened on first use.
  thread_local std::unordered_map<std::string, std::unique_ptr<Iconv>> converters;
  auto &cv = converters[std::string(to) + "<" + from];
  if (!cv)
    cv = std::make_unique<Iconv>(to, from);
  return cv->Convert(text);
}

std::string GbkNameToUtf8(std::string_view name) {
  if (IsAscii(name))
    return std::string(name);
  auto r = detail::ConvertCharset("UTF-8", "GB18030", name);
  return r ? *r : std::string(name);
}

std::string Utf8NameToGbk(std::string_view name) {
  if (IsAscii(name))
    return std::string(name);
  auto r = detail::ConvertCharset("GB18030", "UTF-8", name);
  return r ? *r : std::string(name);
}

std::string ClientFolder() {
  std::lock_guard lock(gMutex);
  if (gClientFolder.empty()) {
    std::string f = Utf8NameToGbk(DefaultClientFolder());
    if (f.empty() || f.back() != '/')
      f += '/';
    gClientFolder = f;
  }
  return gClientFolder;
}

void SetClientFolder(std::string_view folder) {
  std::lock_guard lock(gMutex);
  gClientFolder = folder;
  if (!gClientFolder.empty() && !IsSep(gClientFolder.back()))
    gClientFolder += '/';
  for (char &c : gClientFolder)
    if (c == '\\')
      c = '/';
}

void FlushPathCache() {
  std::lock_guard lock(gMutex);
  gListings.clear();
  gResolvedClientFolder.reset();
}

namespace {

// The client folder `folder` (absolute, GBK) resolved from the root, or
// nothing when a name of it is not found. gMutex is held.
const ResolvedFolder *ResolvedClientFolder(const std::string &folder) {
  // Kept while that folder is still there: one look instead of one a name.
  struct stat st {};
  if (gResolvedClientFolder && gResolvedClientFolder->folder == folder &&
      stat(gResolvedClientFolder->path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return &*gResolvedClientFolder;
  gResolvedClientFolder.reset();
  ResolvedFolder r{folder, SplitGbk(folder), {}, "/"};
  for (const std::string &part : r.given) {
    if (part == "." || part == "..")
      return nullptr;
    const auto real = FindInFolder(r.path, GbkNameToUtf8(part));
    if (!real)
      return nullptr;
    r.real.push_back(*real);
    r.path += *real + "/";
  }
  gResolvedClientFolder = std::move(r);
  return &*gResolvedClientFolder;
}

} // namespace

std::string ResolvePath(std::string_view path) {
  bool absolute = !path.empty() && IsSep(path.front());
  const std::string client = ClientFolder();
  std::vector<std::string> done; // resolved components below the root, UTF-8
  if (!absolute)
    for (auto &p : SplitGbk(client))
      done.push_back(GbkNameToUtf8(p));
  std::vector<std::string> parts = SplitGbk(path);
  std::lock_guard lock(gMutex);
  // A path below the client folder starts from its names found before.
  std::size_t first = 0;
  if (absolute && !client.empty() && IsSep(client.front()))
    if (const ResolvedFolder *r = ResolvedClientFolder(client);
        r && parts.size() >= r->given.size() && std::equal(r->given.begin(), r->given.end(), parts.begin())) {
      done = r->real;
      first = r->given.size();
    }
  bool missing = false;
  for (std::size_t k = first; k < parts.size(); ++k) {
    std::string &part = parts[k];
    if (part == ".")
      continue;
    if (part == "..") {
      if (!done.empty())
        done.pop_back();
      continue;
    }
    std::string name = GbkNameToUtf8(part);
    if (!missing) {
      std::string dir = "/";
      for (auto &d : done)
        dir += d + "/";
      if (auto real = FindInFolder(dir, name))
        name = *real;
      else
        missing = true;
    }
    done.push_back(std::move(name));
  }
  std::string out;
  for (auto &d : done)
    out += "/" + d;
  return out.empty() ? "/" : out;
}

bool FileExists(std::string_view path) {
  struct stat st {};
  return stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
  struct stat st {};
  return stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t FileSize(std::string_view path) {
  struct stat st {};
  if (stat(ResolvePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return -1;
  return static_cast<int64_t>(st.st_size);
}

bool ReadWholeFile(std::string_view path, std::string &out) {
  out.clear();
  Fd fd(::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (!fd.valid() || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      out.clear();
      return false;
    }
    if (n == 0)
      return true;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

std::optional<std::string> ReadWholeFile(std::string_view path) {
  std::string s;
  if (!ReadWholeFile(path, s))
    return std::nullopt;
  return s;
}

std::string TemporaryFileFor(std::string_view realPath) {
  return std::string(realPath) + ".~" + std::to_string(getpid());
}

namespace {

// Whether the file already holds exactly these bytes.
bool HoldsExactly(const std::string &real, std::string_view data) {
  Fd fd(::open(real.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (!fd.valid() || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) != data.size())
    return false;
  char buf[65536];
  size_t at = 0;
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return n == 0 && at == data.size();
    const size_t got = static_cast<size_t>(n);
    if (got > data.size() - at || std::memcmp(buf, data.data() + at, got) != 0)
      return false;
    at += got;
  }
}

} // namespace

bool WriteWholeFile(std::string_view path, std::string_view data) {
  std::string real = ResolvePath(path);
  // A file that holds these bytes already stays as it is: writing it again
  // would change nothing but cost a flush to the disk (the settings are
  // saved unchanged at every start and end).
  if (HoldsExactly(real, data))
    return true;
  std::string tmp = TemporaryFileFor(real);
  Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.valid())
    return false;
  // On the disk before it takes the old file's place: a crash or a power
  // loss right after the rename finds either file whole. A run on the test's
  // clock plays in a folder thrown away after it, where no crash is waited
  // for: its files are not flushed (a first start there leaves a hundred
  // empty packages behind, each a flush of the disk).
  const bool flush = !SteppedClockRunning();
  bool ok = WriteAll(fd.get(), data) && (!flush || ::fsync(fd.get()) == 0);
  ok = fd.Close() && ok;
  if (!ok || ::rename(tmp.c_str(), real.c_str()) != 0) {
    ::unlink(tmp.c_str());
    Touched(real);
    return false;
  }
  Touched(real);
  return true;
}

namespace {

// The pid of a name WriteWholeFile gave its temporary file; 0 for any other.
pid_t TemporaryFileOwner(const char *name) {
  const char *mark = std::strrchr(name, '~');
  if (!mark || mark - name < 2 || mark[-1] != '.' || mark[1] == '\0')
    return 0;
  long pid = 0;
  for (const char *c = mark + 1; *c; ++c) {
    if (*c < '0' || *c > '9' || pid > 0x3FFFFFFF / 10)
      return 0;
    pid = pid * 10 + (*c - '0');
  }
  return static_cast<pid_t>(pid);
}

bool ProcessLives(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

} // namespace

int RemoveStaleTemporaryFiles(std::string_view realFolder, int depth) {
  std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(std::string(realFolder).c_str()), &::closedir);
  if (!dir)
    return 0;
  std::string base(realFolder);
  if (base.empty() || base.back() != '/')
    base += '/';
  int removed = 0;
  std::vector<std::string> folders;
  while (const dirent *e = ::readdir(dir.get())) {
    const std::string name = e->d_name;
    if (name == "." || name == "..")
      continue;
    struct stat st {};
    if (::lstat((base + name).c_str(), &st) != 0)
      continue;
    if (S_ISDIR(st.st_mode)) {
      folders.push_back(base + name);
      continue;
    }
    const pid_t owner = TemporaryFileOwner(name.c_str());
    if (S_ISREG(st.st_mode) && owner > 0 && owner != ::getpid() && !ProcessLives(owner) &&
        ::unlink((base + name).c_str()) == 0)
      ++removed;
  }
  dir.reset();
  if (depth > 0)
    for (const std::string &f : folders)
      removed += RemoveStaleTemporaryFiles(f, depth - 1);
  if (removed > 0)
    FlushPathCache();
  return removed;
}

bool AppendToFile(std::string_view path, std::string_view data) {
  std::string real = ResolvePath(path);
  Fd fd(::open(real.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  if (!fd.valid())
    return false;
  bool ok = WriteAll(fd.get(), data);
  ok = fd.Close() && ok;
  Touched(real);
  return ok;
}

bool WriteOwnerOnlyFile(std::string_view path, std::string_view data, bool append) {
  std::string real = ResolvePath(path);
  const int mode = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (append ? O_APPEND : O_TRUNC);
  Fd fd(::open(real.c_str(), mode, 0600));
  if (!fd.valid())
    return false;
  // A file that existed before with wider rights is narrowed first.
  bool ok = ::fchmod(fd.get(), 0600) == 0;
  ok = ok && WriteAll(fd.get(), data);
  ok = fd.Close() && ok;
  Touched(real);
  return ok;
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  std::string data;
  if (!ReadWholeFile(from, data))
    return false;
  if (failIfExists && (FileExists(to) || DirectoryExists(to)))
    return false;
  return WriteWholeFile(to, data);
}

bool DeleteFile(std::string_view path) {
  std::string real = ResolvePath(path);
  struct stat st {};
  if (lstat(real.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
    return false;
  bool ok = ::unlink(real.c_str()) == 0;
  Touched(real);
  return ok;
}

bool RenameFile(std::string_view from, std::string_view to) {
  std::string a = ResolvePath(from), b = ResolvePath(to);
  bool ok = ::rename(a.c_str(), b.c_str()) == 0;
  Touched(a);
  Touched(b);
  return ok;
}

bool CreateDir(std::string_view path) {
  std::string real = ResolvePath(path);
  bool ok = ::mkdir(real.c_str(), 0755) == 0;
  Touched(real);
  return ok;
}

bool ForceDirectories(std::string_view path) {
  std::string real = ResolvePath(path);
  std::string cur;
  for (std::size_t from = 1; from <= real.size();) {
    std::size_t to = real.find('/', from);
    if (to == std::string::npos)
      to = real.size();
    cur = real.substr(0, to);
    from = to + 1;
    if (cur.empty() || cur.back() == '/')
      continue;
    struct stat st {};
    if (stat(cur.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode))
        return false;
      continue;
    }
    if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST)
      return false;
    Touched(cur);
  }
  return true;
}

bool RemoveDir(std::string_view path) {
  std::string real = ResolvePath(path);
  bool ok = ::rmdir(real.c_str()) == 0;
  Touched(real);
  return ok;
}

std::vector<FolderEntry> ListFolder(std::string_view path) {
  std::vector<FolderEntry> out;
  std::string real = ResolvePath(path);
  DirHandle d(opendir(real.c_str()));
  if (!d)
    return out;
  while (dirent *e = readdir(d.get())) {
    std::string n = e->d_name;
    if (n == "." || n == "..")
      continue;
    struct stat st {};
    FolderEntry fe;
    fe.name = Utf8NameToGbk(n);
    if (stat((real + "/" + n).c_str(), &st) == 0) {
      fe.isFolder = S_ISDIR(st.st_mode);
      fe.size = fe.isFolder ? 0 : static_cast<int64_t>(st.st_size);
    }
    out.push_back(std::move(fe));
  }
  std::sort(out.begin(), out.end(), [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
  return out;
}

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty() || IsSep(name.front()))
    return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(name[i]);
    if (IsLead(c) && i + 1 < name.size()) {
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F || c == ':')
      return false; // control bytes; ':' makes drive letters and streams
  }
  for (auto &part : SplitGbk(name))
    if (part == "..")
      return false;
  return true;
}

std::optional<std::string> SafeJoin(std::string_view folder, std::string_view name) {
  if (!IsSafeRelativeName(name))
    return std::nullopt;
  return IncludeTrailingPathDelimiter(folder) + std::string(name);
}

std::string ExtractFilePath(std::string_view path) {
  auto p = LastSep(path);
  return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileName(std::string_view path) {
  auto p = LastSep(path);
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFileExt(std::string_view path) {
  std::string name = ExtractFileName(path);
  std::size_t dot = std::string::npos;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (IsLead(static_cast<uint8_t>(name[i])) && i + 1 < name.size())
      ++i;
    else if (name[i] == '.')
      dot = i;
  }
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
  std::string s(path);
  if (s.empty() || LastSep(s) != s.size() - 1)
    s += '\\';
  return s;
}

} // namespace zu
