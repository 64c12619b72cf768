/*
 * Checks that a failure caught again and again reaches the error log once per place and kind: the
 * test opens a log in a throwaway folder, reports failures through NoteSwallowed and counts the
 * texts found on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/errors.h"
#include "data/swallowed.h"
#include "data/tfilelog.h"
#include "support/data_root.h"
#include "support/process.h"

using namespace zu;
using namespace zu::test;
namespace fs = std::filesystem;

namespace {

// Moves on one byte after each hit, so overlapping hits count too: "aa" is found twice in "aaa".
std::size_t Count(const std::string &text, const std::string &part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

} // namespace

// A failure swallowed every frame leaves one line per place and kind: the
// first one, with its message, and none of the repeats.
TEST(Swallowed, EachPlaceAndKindIsLoggedOnce) {
  const TestDataRoot root;
  ErrorLog = std::make_unique<TFileLog>();
  ErrorLog->SetName((fs::path(root.Folder()) / "Err").string(), "log");
  ErrorLog->Open();
  for (int frame = 0; frame < 50; ++frame)
    NoteSwallowed("swallowed test figure", ERangeError("figure record cut short"));
  NoteSwallowed("swallowed test figure", EConvertError("bad number"));
  NoteSwallowed("swallowed test picture", ERangeError("picture cut short"));
  // The log is destroyed before its folder is read, so no open file holds lines back.
  ErrorLog.reset();
  std::string text;
  for (const auto &e : fs::directory_iterator(root.Folder()))
    text += ReadFileText(e.path().string());
  EXPECT_EQ(Count(text, "swallowed test figure: figure record cut short"), 1u) << text;
  EXPECT_EQ(Count(text, "swallowed test figure: bad number"), 1u) << text;
  EXPECT_EQ(Count(text, "swallowed test picture: picture cut short"), 1u) << text;
}
