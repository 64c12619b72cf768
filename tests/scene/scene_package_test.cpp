// A scene package that cannot be read is logged and read as one without
// entries: damaged files (named by the data, or left half written) never
// stop the client.
#include <gtest/gtest.h>

#include <string>

#include "support/data_root.h"
#include "support/res_builders.h"
#include "world/map/scene_package.h"

namespace zu::test {
namespace {

TEST(ScenePackage, AnUnreadablePackageIsReadAsEmpty) {
  TestDataRoot root;
  struct Case {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"shorter than its header", std::string(5, '\x01')},
      {"more entries than it holds", std::string("\x03\0\0\0\x10\0\0\0", 8)},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(WriteFileBytes(root.Folder() + "pic/Broken.mrg", c.bytes));
    std::unique_ptr<Tzu_MrgFile> p;
    ASSERT_NO_THROW(p = OpenScenePackage("pic\\Broken.mrg", "test")) << c.what;
    ASSERT_NE(p, nullptr) << c.what;
    EXPECT_EQ(p->Count, 0) << c.what;
    EXPECT_EQ(p->IndexOf("any"), -1) << c.what;
  }
}

} // namespace
} // namespace zu::test
