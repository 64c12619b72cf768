// The picture packages of the sample, written by several of its parts.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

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
