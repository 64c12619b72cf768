// The server's penalty on the own arts end to end: a "wugonfade" account
// learns its arts, then message 190 sub-code 3 drops every level to four
// fifths and forgets the unique art; the martial-arts window shows the
// scaled list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/live_world.h"
#include "support/process.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class ArtFade : public test::LiveWorld {};

TEST_F(ArtFade, TheArtLevelsDropToFourFifths) {
  ASSERT_TRUE(EnterWorld("wugonfade", [] { return zu_Role && zu_Role->GetSkillLevel(2203) == 30; })) << Transcript();
  EXPECT_EQ(zu_Role->GetSkillLevel(5507), 40);
  ASSERT_TRUE(RunUntil([] { return zu_Role->GetSkillLevel(2203) == 24; })) << Transcript();
  EXPECT_EQ(zu_Role->GetSkillLevel(1001), 9);
  // The unique art goes with the scaling.
  EXPECT_FALSE(zu_Role->HasSkill(5507));
  EXPECT_NE(Transcript().find("MSG 190 03"), std::string::npos) << Transcript();
}

// The whole client: once the levels dropped, the martial-arts window shows
// the scaled blade art (arts_after_fade.png).
TEST(ArtFadeLook, TheMartialArtsWindowShowsTheScaledLevels) {
  const test::SampleWorld w = test::MakeSampleWorld("art_fade");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string shot = w.File("arts_after_fade.png");
  const std::string script = std::string(test::kIntoTheWorld) +
                             "5000 wait msg 170\n"
                             "5100 wait map\n"
                             "5200 wait msg 190\n"
                             "5300 move 778 30\n5400 click 778 30\n"
                             "5500 wait arts\n"
                             "5600 move 300 300\n"
                             "6000 dump " +
                             shot + "\n6300 quit\n";
  EXPECT_EQ(test::PlayInWorld(w, "wugonfade", script), 0);
  EXPECT_NE(w.Transcript().find("MSG 190 03"), std::string::npos) << w.Transcript();
  EXPECT_TRUE(std::filesystem::exists(shot));
}

} // namespace
