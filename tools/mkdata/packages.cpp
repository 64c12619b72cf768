// The picture packages of the sample, written by several of its parts.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/pstring.h"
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

// A package file's entries in their stored order, and whether like
// entries share their bytes (the file holds less than the entries' bytes
// one after the other). False for a file the package reader refuses.
struct StoredPackage {
  std::vector<test::MrgEntry> entries;
  test::SameBytes same = test::SameBytes::Copied;
};

bool ReadStoredPackage(const std::filesystem::path &path, StoredPackage &out) {
  std::error_code ec;
  const auto fileSize = std::filesystem::file_size(path, ec);
  if (ec)
    return false;
  try {
    Tzu_MrgFile file(path.string());
    out.entries.clear();
    uintmax_t laidOut = 8;
    for (int32_t i = 0; i < file.Count; ++i) {
      const std::vector<uint8_t> bytes = file.ReadEntry(i);
      out.entries.push_back({file.NameOf(i), std::string(bytes.begin(), bytes.end())});
      laidOut += 13 + file.NameOf(i).size() + 2 + bytes.size();
    }
    out.same = laidOut > fileSize ? test::SameBytes::Shared : test::SameBytes::Copied;
    return true;
  } catch (const Exception &) {
    return false;
  }
}

// The names of a package file, read from its head alone (the packages run
// to tens of megabytes, and most hold no twins).
bool ReadPackageNames(const std::filesystem::path &path, std::vector<std::string> &names) {
  try {
    Tzu_MrgFile file(path.string());
    names.clear();
    for (int32_t i = 0; i < file.Count; ++i)
      names.push_back(file.NameOf(i));
    return true;
  } catch (const Exception &) {
    return false;
  }
}

} // namespace

std::vector<std::string> TraditionalTwins(const std::vector<std::string> &names) {
  std::set<std::string> present, other, either;
  for (const std::string &name : names)
    present.insert(LowerCase(name));
  for (const char *name : kOtherTraditionalTwins)
    other.insert(LowerCase(name));
  for (const char *name : kEitherModePictures)
    either.insert(LowerCase(name));
  std::vector<std::string> out;
  for (const std::string &name : names)
    if (const std::string lower = LowerCase(name);
        !either.contains(lower) && (other.contains(lower) || present.contains(lower + "s")))
      out.push_back(name);
  return out;
}

bool LetterTraditionalTwins(const std::filesystem::path &folder, const std::filesystem::path &lettered,
                            std::string &error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::error_code fileEc;
    if (LowerCase(it->path().extension().string()) != ".mrg" || !it->is_regular_file(fileEc))
      continue;
    std::vector<std::string> names;
    if (!ReadPackageNames(it->path(), names))
      continue; // no package the reader takes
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
