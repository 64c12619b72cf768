// The route marker pictures: what the package holds is loaded once, what it
// lacks is looked for again on the next entry into the route scene.
#include <gtest/gtest.h>

#include "base/clock.h"
#include "res/zu_file.h"
#include "res/zu_mem8bit.h"
#include "support/process.h"
#include "support/res_builders.h"
#include "world/zu_role.h"

namespace zu {
namespace {

using test::BuildPicture8;
using test::FreshTestFolder;
using test::WriteMrgPackage;

// Each test works in a folder named after itself, with DataRoot pointed there, so one test's
// package does not turn up in another's.
class RoleAspect : public ::testing::Test {
protected:
  void SetUp() override {
    folder = FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
    oldRoot = DataRoot;
    DataRoot = folder;
    zu_NowTime = 5000;
  }
  // DataRoot outlives the fixture, so the old value has to go back before the next test.
  void TearDown() override { DataRoot = oldRoot; }
  void Package(std::initializer_list<int> numbers) {
    std::vector<test::MrgEntry> entries;
    for (int n : numbers)
      entries.push_back({"Aspect_" + std::to_string(n), BuildPicture8(2, 2, 2, 2, {0, 0xFFFF}, {0, 1, 1, 0})});
    ASSERT_TRUE(WriteMrgPackage(folder + "pic/Aspect.mrg", std::move(entries)));
  }
  std::string folder, oldRoot;
};

TEST_F(RoleAspect, LoadsWhatThePackageHoldsAndLooksForTheRestOnTheNextEntry) {
  Package({0, 5});
  Tzu_Role role;
  // Neither marker value is a starting one, so the checks after the load prove that loading resets
  // both.
  role.AspectIndex = 40;
  role.AspectFrame = 3;
  role.LoadAspectPictures();
  ASSERT_TRUE(role.AspectPictures[0]);
  EXPECT_TRUE(role.AspectPictures[5]);
  EXPECT_FALSE(role.AspectPictures[1]);
  EXPECT_EQ(role.AspectIndex, 1) << "the route's markers start over";
  EXPECT_EQ(role.AspectFrame, 0);
  EXPECT_EQ(role.AspectTime, 5000u);

  // The address is kept because a reloaded picture would look the same; only the same pointer
  // proves that nothing was loaded twice.
  const Tzu_Mem8bit *first = role.AspectPictures[0].get();
  // This package lists picture 1 alone. Slot 1 fills now, while slots 0 and 5 keep what the first
  // load gave them.
  Package({1});
  role.LoadAspectPictures();
  EXPECT_EQ(role.AspectPictures[0].get(), first) << "a loaded picture is kept";
  EXPECT_TRUE(role.AspectPictures[1]);
  EXPECT_TRUE(role.AspectPictures[5]);
}

TEST_F(RoleAspect, AMissingPackageLeavesEverySlotEmpty) {
  Tzu_Role role;
  role.LoadAspectPictures();
  for (const auto &picture : role.AspectPictures)
    EXPECT_FALSE(picture);
  EXPECT_EQ(role.AspectIndex, 1);
}

} // namespace
} // namespace zu
