// The picture packages of the sample, written by several of its parts.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/le.h"
#include "mkdata/sample.h"
#include "res/zu_file.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

// The packages written in this run, with their entries so far.
std::map<std::string, std::vector<test::MrgEntry>> &WrittenPackages() {
  static std::map<std::string, std::vector<test::MrgEntry>> packages;
  return packages;
}

// The packages among them that store like entries' bytes once.
std::set<std::string> &SharingPackages() {
  static std::set<std::string> packages;
  return packages;
}

} // namespace

void ForgetWrittenPackages() {
  WrittenPackages().clear();
  SharingPackages().clear();
}

bool WritePackage(const std::string &path, std::vector<test::MrgEntry> entries, test::SameBytes same) {
  namespace fs = std::filesystem;
  const std::string key = fs::absolute(fs::path(path)).lexically_normal().string();
  if (same == test::SameBytes::Shared)
    SharingPackages().insert(key);
  std::vector<test::MrgEntry> &all = WrittenPackages()[key];
  for (test::MrgEntry &e : entries) {
    const bool taken =
        std::any_of(all.begin(), all.end(), [&](const test::MrgEntry &old) { return old.name == e.name; });
    if (taken) {
      std::fprintf(stderr, "mkdata: picture %s is given twice to %s\n", e.name.c_str(), path.c_str());
      return false;
    }
    all.push_back(std::move(e));
  }
  return test::WriteMrgPackage(path, all,
                               SharingPackages().contains(key) ? test::SameBytes::Shared : test::SameBytes::Copied);
}

bool WritePackageOrError(const std::string &path, std::vector<test::MrgEntry> entries, std::string &error) {
  if (WritePackage(path, std::move(entries)))
    return true;
  error = "cannot write " + path;
  return false;
}

bool WriteSharedPictures(const std::string &path, std::vector<test::MrgEntry> entries, std::string &error) {
  namespace fs = std::filesystem;
  const std::string key = fs::absolute(fs::path(path)).lexically_normal().string();
  const std::vector<test::MrgEntry> &given = WrittenPackages()[key];
  std::vector<test::MrgEntry> fresh;
  for (test::MrgEntry &e : entries)
    if (std::none_of(given.begin(), given.end(), [&](const test::MrgEntry &old) { return old.name == e.name; }))
      fresh.push_back(std::move(e));
  return WritePackageOrError(path, std::move(fresh), error);
}

namespace {

// The pictures of the traditional text mode whose simplified twins the
// client names otherwise than with a trailing "s" (yu031 beside yu036,
// sys002 beside add031s). Left out: amuse07 and seaf44, which some windows
// show in either mode.
constexpr const char *kOtherTraditionalTwins[] = {
    "yu031",    "yu032",    "yu033",    "yu034",    "yu035",    "sys002", "sys003",  "sys004",  "sys005",
    "sys006",   "sys007",   "sys008",   "sys009",   "sys010",   "sys011", "AppRes",  "CanSer",  "Cut02",
    "DiceBG",   "MDanB",    "amuse08",  "clrball1", "clrball6", "cser_9", "cser_10", "cser_11", "cser_12",
    "cwugon11", "cwugon13", "cwugon17", "cwugon19", "dpsscope", "mjdice", "mjleave", "mjstart", "myteam01",
    "myteam03", "myteam07", "myteam09", "add021",   "add022",   "add023", "add024",  "token",   "wish2",
    "m9_009",   "m9_011",   "m9_014",   "org031",   "tin",      "tin2",   "gang",    "gang2",   "fang"};

// Pictures with an "s" twin that a window also shows in either mode: they
// keep the simplified words (the bank's take-out window closes with bok002,
// which the mail windows take by the text mode).
constexpr const char *kEitherModePictures[] = {"bok002"};

std::string Lower(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// The names of a package file, and its size, from its head alone (the
// packages run to tens of megabytes, and most hold no twins).
bool ReadPackageNames(std::ifstream &in, std::vector<std::string> &names) {
  char head[8];
  if (!in.read(head, sizeof head))
    return false;
  const auto n = static_cast<int32_t>(GetU32LE(head)), l = static_cast<int32_t>(GetU32LE(head + 4));
  if (n < 0 || l < 0 || n > (1 << 20) || l > (1 << 26))
    return false;
  in.seekg(8 + 13 * static_cast<std::streamoff>(n));
  std::string list(static_cast<std::size_t>(l), '\0');
  if (!in.read(list.data(), l))
    return false;
  names.clear();
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = list.find("\r\n", at);
    if (end == std::string::npos)
      return false;
    names.push_back(list.substr(at, end - at));
    at = end + 2;
  }
  return names.size() == static_cast<std::size_t>(n);
}

// A package file's entries in their stored order, and whether like
// entries share their bytes (each entry's offset not the end of the one
// before).
struct StoredPackage {
  std::vector<test::MrgEntry> entries;
  test::SameBytes same = test::SameBytes::Copied;
};

bool ReadStoredPackage(const std::filesystem::path &path, StoredPackage &out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> names;
  if (!ReadPackageNames(in, names))
    return false;
  in.seekg(0);
  const std::string b(std::istreambuf_iterator<char>(in), {});
  out.entries.clear();
  out.same = test::SameBytes::Copied;
  int64_t next = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const char *record = b.data() + 8 + 13 * i;
    const auto size = static_cast<int32_t>(GetU32LE(record)), offset = static_cast<int32_t>(GetU32LE(record + 4)),
               at = static_cast<int32_t>(GetU32LE(record + 8));
    if (size < 0 || at < 0 || static_cast<int64_t>(at) + size > static_cast<int64_t>(b.size()))
      return false;
    if (offset != next)
      out.same = test::SameBytes::Shared;
    next = std::max<int64_t>(next, static_cast<int64_t>(offset) + size);
    out.entries.push_back({names[i], b.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(size))});
  }
  return true;
}

} // namespace

std::vector<std::string> TraditionalTwins(const std::vector<std::string> &names) {
  std::set<std::string> present, other;
  for (const std::string &name : names)
    present.insert(Lower(name));
  for (const char *name : kOtherTraditionalTwins)
    other.insert(Lower(name));
  std::set<std::string> either;
  for (const char *name : kEitherModePictures)
    either.insert(Lower(name));
  std::vector<std::string> out;
  for (const std::string &name : names)
    if (!either.contains(Lower(name)) && (other.contains(Lower(name)) || present.contains(Lower(name) + "s")))
      out.push_back(name);
  return out;
}

bool LetterTraditionalTwins(const std::filesystem::path &folder, const std::filesystem::path &lettered,
                            std::string &error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string extension = it->path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::error_code fileEc;
    if (extension != ".mrg" || !it->is_regular_file(fileEc))
      continue;
    std::vector<std::string> names;
    {
      std::ifstream in(it->path(), std::ios::binary);
      if (!ReadPackageNames(in, names))
        continue; // no picture package
    }
    const std::vector<std::string> twins = TraditionalTwins(names);
    const fs::path other = lettered / fs::relative(it->path(), folder, fileEc);
    StoredPackage mine, theirs;
    // A package the other run did not write has no twins to take.
    if (twins.empty() || !fs::exists(other, fileEc) || !ReadStoredPackage(it->path(), mine) ||
        !ReadStoredPackage(other, theirs))
      continue;
    bool changed = false;
    for (test::MrgEntry &e : mine.entries) {
      if (std::find(twins.begin(), twins.end(), e.name) == twins.end())
        continue;
      const auto twin = std::find_if(theirs.entries.begin(), theirs.entries.end(),
                                     [&](const test::MrgEntry &t) { return t.name == e.name; });
      if (twin != theirs.entries.end() && twin->data != e.data) {
        e.data = twin->data;
        changed = true;
      }
    }
    if (changed && !test::WriteMrgPackage(it->path().string(), std::move(mine.entries), mine.same)) {
      error = "cannot write " + it->path().string();
      return false;
    }
  }
  if (ec) {
    error = "cannot read " + folder.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool DropShadowedInterfacePictures(const std::string &clientFolder, std::string &error) {
  namespace fs = std::filesystem;
  // The picture database's packages in the order it asks them for a name
  // (menu7 before menu6): the first that holds the name is the one drawn.
  static const char *const kLookupOrder[] = {"menu",    "menu2",   "menu3",   "menu4",    "menu5",
                                             "menu7",   "menu6",   "menu8",   "menu9",    "menu10",
                                             "rtmenu1", "rtmenu2", "KComMrg", "KComMrg4", "smap"};
  std::vector<std::string> earlier; // the names of the packages before, in any case
  for (const char *package : kLookupOrder) {
    const std::string path = (fs::path(clientFolder) / "pic" / (std::string(package) + ".mrg")).string();
    const std::string key = fs::absolute(fs::path(path)).lexically_normal().string();
    const auto written = WrittenPackages().find(key);
    if (written == WrittenPackages().end()) {
      // A package written whole by its part (the main interface packages):
      // its names stand.
      std::error_code ec;
      if (fs::exists(path, ec)) {
        Tzu_MrgFile file(path);
        for (int32_t i = 0; i < file.Count; ++i)
          earlier.push_back(file.NameOf(i));
      }
      continue;
    }
    std::vector<test::MrgEntry> &entries = written->second;
    const auto shadowed = [&](const test::MrgEntry &e) {
      return std::any_of(earlier.begin(), earlier.end(),
                         [&](const std::string &name) { return MrgCompareNames(name, e.name) == 0; });
    };
    const size_t before = entries.size();
    entries.erase(std::remove_if(entries.begin(), entries.end(), shadowed), entries.end());
    if (entries.size() != before && !test::WriteMrgPackage(path, entries)) {
      error = "cannot write " + path;
      return false;
    }
    for (const test::MrgEntry &e : entries)
      earlier.push_back(e.name);
  }
  return true;
}

} // namespace zu::mkdata
