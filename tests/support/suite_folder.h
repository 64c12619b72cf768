// The folder suffix of a suite that makes one folder for all its tests: the
// test filter of the run and its shard, so that the suite's tests run as
// separate processes side by side (one test each, or shards of one filter)
// never share (and wipe) one folder.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace zu::test {

inline std::string SuiteFolderSuffix() {
  const std::string filter = ::testing::GTEST_FLAG(filter);
  std::string suffix;
  if (!filter.empty() && filter != "*") {
    suffix = "_";
    for (char c : filter)
      suffix += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  if (const char *shard = std::getenv("GTEST_SHARD_INDEX"); shard && *shard) {
    suffix += "_shard";
    for (const char *c = shard; *c; ++c)
      suffix += std::isdigit(static_cast<unsigned char>(*c)) ? *c : '_';
  }
  return suffix;
}

} // namespace zu::test
