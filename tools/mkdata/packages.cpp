// The picture packages of the sample, written by several of its parts.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "mkdata/sample.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

// The packages written in this run, with their entries so far.
std::map<std::string, std::vector<test::MrgEntry>> &WrittenPackages() {
  static std::map<std::string, std::vector<test::MrgEntry>> packages;
  return packages;
}

} // namespace

void ForgetWrittenPackages() { WrittenPackages().clear(); }

bool WritePackage(const std::string &path, std::vector<test::MrgEntry> entries) {
  namespace fs = std::filesystem;
  const std::string key = fs::absolute(fs::path(path)).lexically_normal().string();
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
  return test::WriteMrgPackage(path, all);
}

bool WriteSharedPictures(const std::string &path, std::vector<test::MrgEntry> entries, std::string &error) {
  namespace fs = std::filesystem;
  const std::string key = fs::absolute(fs::path(path)).lexically_normal().string();
  const std::vector<test::MrgEntry> &given = WrittenPackages()[key];
  std::vector<test::MrgEntry> fresh;
  for (test::MrgEntry &e : entries)
    if (std::none_of(given.begin(), given.end(), [&](const test::MrgEntry &old) { return old.name == e.name; }))
      fresh.push_back(std::move(e));
  if (WritePackage(path, std::move(fresh)))
    return true;
  error = "cannot write " + path;
  return false;
}

} // namespace zu::mkdata
