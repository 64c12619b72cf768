// The folder suffix of a suite that makes one folder for all its tests: the
// test filter of the run, so that the suite's tests run as separate
// processes side by side never share (and wipe) one folder.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zu::test {

inline std::string SuiteFolderSuffix() {
  const std::string filter = ::testing::GTEST_FLAG(filter);
  if (filter.empty() || filter == "*")
    return std::string();
  std::string suffix = "_";
  for (char c : filter)
    suffix += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return suffix;
}

} // namespace zu::test
