/*
 * Reads packages that hold many named entries in one file, and sets up the folders they are found
 * in. InitDataRoot must run first, since the migration and Tzu_MrgFile build their paths from
 * DataRoot. Opening a package parses its header, record table and name block; IndexOf then turns a
 * name into an index, and the read methods use it with a cursor kept for each entry. Names and
 * records are paired by sorted position, so lookups depend on the order MrgCompareNames defines.
 */
#include "res/zu_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "platform/files.h"

namespace zu {

std::string DataRoot;
std::string OldDataRoot;

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Sort weight of one character: class (punctuation, digit, letter,
// double-byte) and its value inside the class.
struct Weight {
  // Classes compare before values, so digits sort before letters. A kept hyphen or apostrophe gets
  // 4 and sorts after the rest.
  int cls;
  int value;
};

bool Ignorable(uint8_t c) { return c == '-' || c == '\''; }

// Walks a name weight by weight, keeping a double-byte character whole so
// that its trail byte is never case-folded. Without keepIgnorable, hyphens
// and apostrophes are passed over.
struct WeightWalker {
  std::string_view s;
  bool keepIgnorable;
  size_t i = 0;

  bool Next(Weight &w) {
    while (i < s.size()) {
      const auto c = static_cast<uint8_t>(s[i]);
      // The pair B0 A1 gives the value 0xB0A1. A lead byte at the very end has no partner and is
      // weighed alone below.
      if (c >= 0x81 && c <= 0xFE && i + 1 < s.size()) {
        w = {3, c * 256 + static_cast<uint8_t>(s[i + 1])};
        i += 2;
        return true;
      }
      ++i;
      if (c >= 0x80)
        w = {3, c * 256};
      else if (c >= '0' && c <= '9')
        w = {1, c};
      else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        w = {2, c | 0x20};
      else if (!Ignorable(c))
        w = {0, c};
      else if (keepIgnorable)
        w = {4, c};
      else
        continue;
      return true;
    }
    return false;
  }
};

int CompareWeights(std::string_view a, std::string_view b, bool keepIgnorable) {
  WeightWalker wa{a, keepIgnorable}, wb{b, keepIgnorable};
  for (;;) {
    Weight x{}, y{};
    const bool hx = wa.Next(x), hy = wb.Next(y);
    // The name that ends first sorts first, so add1 comes before add10. Digits compare one by one,
    // not as numbers, which puts add10 before add2.
    if (!hx || !hy)
      return hx == hy ? 0 : (hx ? 1 : -1);
    if (x.cls != y.cls)
      return x.cls < y.cls ? -1 : 1;
    if (x.value != y.value)
      return x.value < y.value ? -1 : 1;
  }
}

} // namespace

// The second pass settles ties: co-op and coop are equal without the hyphen, then the kept hyphen
// puts co-op last. Changing this order would pair names with the wrong records in Parse.
int MrgCompareNames(std::string_view a, std::string_view b) {
  if (int c = CompareWeights(a, b, false))
    return c;
  return CompareWeights(a, b, true);
}

// ---------------------------------------------------------------------------
// Data root and folder migration

void InitDataRoot(const std::string &clientFolder) {
  std::string p = clientFolder;
  if (p.empty() || !IsSeparator(p.back()))
    p += '/';
  // The shared layout applies when one whole folder of the client's path is
  // named maina (any letter case).
  size_t start = 0;
  for (size_t i = 0; i <= p.size(); ++i) {
    // The first match wins: /games/MainA/bin/ gives DataRoot /games/share/ and OldDataRoot
    // /games/MainA/.
    if (i == p.size() || IsSeparator(p[i])) {
      std::string_view comp(p.data() + start, i - start);
      if (comp.size() == 5 && SameText(comp, "maina")) {
        const std::string prefix = p.substr(0, start);
        DataRoot = prefix + "share/";
        OldDataRoot = prefix + std::string(comp) + "/";
        return;
      }
      start = i + 1;
    }
  }
  // Equal roots tell MigrateResourceFolders that there is nothing to move.
  DataRoot = p;
  OldDataRoot = p;
}

namespace {

bool SameFileContents(const std::string &a, const std::string &b) {
  std::FILE *fa = std::fopen(ResolvePath(a).c_str(), "rb");
  std::FILE *fb = std::fopen(ResolvePath(b).c_str(), "rb");
  bool same = fa && fb;
  // Shared between calls, so two threads must not compare files at once.
  static char ba[65536], bb[65536];
  while (same) {
    const size_t na = std::fread(ba, 1, sizeof ba, fa);
    const size_t nb = std::fread(bb, 1, sizeof bb, fb);
    if (na != nb || std::memcmp(ba, bb, na) != 0)
      same = false;
    else if (na == 0)
      break;
  }
  if (fa)
    std::fclose(fa);
  if (fb)
    std::fclose(fb);
  return same;
}

} // namespace

void MoveFolderFiles(const std::string &sourceFolder, const std::string &folderName) {
  if (!DirectoryExists(sourceFolder))
    return;
  const std::string source = IncludeTrailingPathDelimiter(sourceFolder);
  const std::string dest = IncludeTrailingPathDelimiter(DataRoot + folderName);
  for (const FolderEntry &e : ListFolder(sourceFolder)) {
    if (e.name.size() < 3 || e.isFolder)
      continue;
    // Made when the first file needs it, so a source without files creates no folder. If it can't
    // be made, the files stay where they are.
    if (!DirectoryExists(dest) && !ForceDirectories(dest))
      continue;
    const std::string from = source + e.name, to = dest + e.name;
    // The source goes only once its copy is known to be whole.
    if (CopyFile(from, to, false) && SameFileContents(from, to))
      DeleteFile(from);
  }
  RemoveDir(sourceFolder); // only an empty folder goes
}

void MigrateResourceFolders() {
  // With equal roots a file would be compared with itself, found the same and deleted.
  if (OldDataRoot == DataRoot)
    return;
  static const char *const kFolders[] = {"cursor", "dat",     "FightDat", "FightPic", "font", "mainpic",
                                         "pic",    "prlfile", "rol",      "role",     "sound"};
  for (const char *f : kFolders)
    if (DirectoryExists(OldDataRoot + f))
      MoveFolderFiles(OldDataRoot + f, f);
}

// ---------------------------------------------------------------------------
// Tzu_MrgFile

Tzu_MrgFile::Tzu_MrgFile(const std::string &path) {
  path_ = (!DataRoot.empty() && path.find(DataRoot) != std::string::npos) ? path : DataRoot + path;
  file_.reset(std::fopen(ResolvePath(path_).c_str(), "rb"));
  if (!file_) {
    // A file that exists but won't open must not get past here, or an empty package could be
    // written over it.
    if (FileExists(path_) || DirectoryExists(path_))
      throw EInOutError("Cannot open file \"" + path_ + "\"");
    // A missing package is an empty one; leave an empty package file behind
    // where the folder allows it, as the installed layout expects. Names
    // come from data files and the server: one that would leave the client's
    // folder creates nothing.
    const std::string_view below = std::string_view(path_).substr(
        !DataRoot.empty() && path_.compare(0, DataRoot.size(), DataRoot) == 0 ? DataRoot.size() : 0);
    if (IsSafeRelativeName(below))
      WriteWholeFile(path_, std::string_view("\0\0\0\0\0\0\0\0", 8));
    // Whether or not the file was written, this object works on eight zero bytes: 0 entries and 0
    // bytes of names.
    inMemory_ = true;
    memory_.assign(8, '\0');
  } else {
    std::fseek(file_.get(), 0, SEEK_END);
    fileSize_ = std::ftell(file_.get());
  }
  if (inMemory_)
    fileSize_ = static_cast<int64_t>(memory_.size());
  Parse();
}

Tzu_MrgFile::~Tzu_MrgFile() = default;

std::unique_ptr<Tzu_MrgFile> Tzu_MrgFile::FromBytes(std::string bytes, std::string name) {
  std::unique_ptr<Tzu_MrgFile> f(new Tzu_MrgFile());
  f->path_ = std::move(name);
  f->memory_ = std::move(bytes);
  f->inMemory_ = true;
  // Must be set before Parse, as ReadRaw checks against it.
  f->fileSize_ = static_cast<int64_t>(f->memory_.size());
  f->Parse();
  return f;
}

bool Tzu_MrgFile::ReadRaw(int64_t pos, void *buffer, size_t count) {
  // Subtracting once pos is known to lie within the file avoids an overflow in pos + count.
  if (pos < 0 || pos > fileSize_ || static_cast<int64_t>(count) > fileSize_ - pos)
    return false;
  if (count == 0)
    return true;
  if (inMemory_) {
    std::memcpy(buffer, memory_.data() + pos, count);
    return true;
  }
  // Entries share one file handle but have their own cursors, so each read seeks first.
  if (std::fseek(file_.get(), static_cast<long>(pos), SEEK_SET) != 0)
    return false;
  return std::fread(buffer, 1, count, file_.get()) == count;
}

void Tzu_MrgFile::Parse() {
  uint8_t head[8];
  if (!ReadRaw(0, head, 8))
    throw EInOutError("Read beyond end of file: " + path_);
  const auto n = static_cast<int32_t>(GetU32LE(head));
  const auto l = static_cast<int32_t>(GetU32LE(head + 4));
  if (n < 0 || l < 0)
    throw ERangeError("Bad package header: " + path_);
  // Data starts after the 8 byte header, 13 bytes for each entry and the names: 2 entries and 20
  // name bytes give 8 + 26 + 20 = 54. 13LL keeps the product in 64 bits, so a huge count fails the
  // next check instead of wrapping.
  const int64_t d = 13LL * n + 8 + l;
  if (d > std::numeric_limits<int32_t>::max())
    throw EIntOverflow("Package header overflows: " + path_);
  Count = n;
  namesLength_ = l;
  dataStart_ = d;
  if (n == 0)
    return;
  // Checked before the buffers are allocated, so a false count can't ask for more memory than the
  // file's size bears out.
  if (d > fileSize_)
    throw EInOutError("Read beyond end of file: " + path_);
  std::vector<uint8_t> table(13 * static_cast<size_t>(n));
  std::string block(static_cast<size_t>(l), '\0');
  if (!ReadRaw(8, table.data(), table.size()) || !ReadRaw(8 + 13LL * n, block.data(), block.size()))
    throw EInOutError("Read beyond end of file: " + path_);
  records_.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t *r = table.data() + 13 * static_cast<size_t>(i);
    Record &rec = records_[static_cast<size_t>(i)];
    rec.size = static_cast<int32_t>(GetU32LE(r));
    rec.offset = static_cast<int32_t>(GetU32LE(r + 4));
    // A position in the whole file, taken as stored. Seek sets it from the entry's start, so call
    // that before a Read that should begin there.
    rec.cursor = static_cast<int32_t>(GetU32LE(r + 8));
    // An entry reaching outside the file is marked, and the rest of the package still loads.
    rec.valid = rec.size >= 0 && rec.offset >= 0 && d + rec.offset + rec.size <= fileSize_;
  }
  // Names: lines split at CR LF, CR or LF; a NUL ends the block; a final
  // line break adds no empty name.
  const size_t end = std::min(block.find('\0'), block.size());
  size_t i = 0;
  while (i < end) {
    size_t j = i;
    while (j < end && block[j] != '\r' && block[j] != '\n')
      ++j;
    names_.push_back(block.substr(i, j - i));
    // Steps over the LF of a CR LF pair, which would otherwise give an empty name.
    if (j < end && block[j] == '\r' && j + 1 < end && block[j + 1] == '\n')
      ++j;
    i = j + 1;
  }
  // The records aren't moved along: record i belongs to the i-th name in sorted order, not to the
  // i-th line of the block.
  std::sort(names_.begin(), names_.end(),
            [](const std::string &a, const std::string &b) { return MrgCompareNames(a, b) < 0; });
  // Sorting makes equal names neighbours, so one pass finds them. BM1 and bm1 count as duplicates.
  for (size_t k = 1; k < names_.size(); ++k)
    if (MrgCompareNames(names_[k - 1], names_[k]) == 0)
      throw EFormatError("Duplicate name \"" + names_[k] + "\" in " + path_);
}

int32_t Tzu_MrgFile::IndexOf(std::string_view name) const {
  // Halves the range from lo up to but not including hi. A name whose entry isn't Good gives -1
  // like a missing one, so FindEntry goes on to the next package.
  size_t lo = 0, hi = names_.size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    const int c = MrgCompareNames(names_[mid], name);
    if (c == 0) {
      const auto k = static_cast<int32_t>(mid);
      return Good(k) ? k : -1;
    }
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return -1;
}

int32_t Tzu_MrgFile::GetSize(int32_t index) const {
  return Good(index) ? static_cast<int32_t>(records_[index].size) : -1;
}

int32_t Tzu_MrgFile::GetPosition(int32_t index) const {
  if (!Good(index))
    return -1;
  const Record &r = records_[index];
  // The offset from the entry's start: with data at 54, offset 100 and cursor 164 it is 10.
  const int64_t p = r.cursor - dataStart_ - r.offset;
  return p < std::numeric_limits<int32_t>::min() || p > std::numeric_limits<int32_t>::max() ? -1
                                                                                            : static_cast<int32_t>(p);
}

void Tzu_MrgFile::Seek(int32_t index, int32_t offset) {
  // The offset isn't limited to the entry. Outside it, Remaining gives 0, while Read goes by the
  // limits of the file.
  if (Good(index))
    records_[index].cursor = dataStart_ + records_[index].offset + offset;
}

int32_t Tzu_MrgFile::Remaining(int32_t index) const {
  if (!Good(index))
    return 0;
  const Record &r = records_[index];
  const int64_t start = dataStart_ + r.offset;
  if (r.cursor < start || r.cursor > start + r.size)
    return 0;
  return static_cast<int32_t>(start + r.size - r.cursor);
}

int32_t Tzu_MrgFile::Read(int32_t index, void *buffer, int32_t count) {
  if (!Good(index) || count <= 0)
    return 0;
  // A read may run past the entry's end into the bytes that follow it in the
  // file; only the end of the file stops it, and then the cursor stays.
  Record &r = records_[index];
  // There are no short reads: the caller gets the full count or an exception.
  if (!ReadRaw(r.cursor, buffer, static_cast<size_t>(count)))
    throw EInOutError("Read beyond end of file: " + path_);
  r.cursor += count;
  return count;
}

int32_t Tzu_MrgFile::ReadAt(int32_t index, void *buffer, int32_t count, int32_t offset) {
  if (!Good(index))
    return 0;
  // Put back only when the read throws. After a success the cursor stands behind the bytes read,
  // and a following Read continues there.
  const int64_t before = records_[index].cursor;
  Seek(index, offset);
  try {
    return Read(index, buffer, count);
  } catch (const EInOutError &) {
    records_[index].cursor = before;
    throw;
  }
}

int32_t Tzu_MrgFile::ReadAll(int32_t index, void *buffer) {
  if (!Good(index))
    return 0;
  // The caller's buffer must hold GetSize(index) bytes.
  return ReadAt(index, buffer, static_cast<int32_t>(records_[index].size), 0);
}

std::vector<uint8_t> Tzu_MrgFile::ReadEntry(int32_t index) {
  std::vector<uint8_t> v;
  if (!Good(index))
    return v;
  v.resize(static_cast<size_t>(records_[index].size));
  // An entry of size 0 gives an empty vector, as a bad index does; GetSize tells them apart.
  v.resize(static_cast<size_t>(ReadAll(index, v.data())));
  return v;
}

const std::string &Tzu_MrgFile::NameOf(int32_t index) const {
  static const std::string empty;
  // The header's count and the lines in the block may differ, so a record can lack a name and gets
  // the empty one.
  return Good(index) && static_cast<size_t>(index) < names_.size() ? names_[static_cast<size_t>(index)] : empty;
}

} // namespace zu
