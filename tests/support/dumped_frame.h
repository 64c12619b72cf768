// A frame the client dumped, read back for a test to look at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "support/png_read.h"
#include "support/process.h"

namespace zu::test {

// The picture at `path`; a failure of the test, naming the file, when the
// file is missing or no dumped frame (the picture is empty then).
inline RgbPicture LoadDumpedFrame(const std::filesystem::path &path) {
  RgbPicture p;
  EXPECT_TRUE(DecodeDumpedPng(ReadFileText(path.string()), p)) << path;
  return p;
}

} // namespace zu::test
