// The server's penalty on the own arts end to end: a "wugonfade" account
// learns its arts, then message 190 sub-code 3 drops every level to four
// fifths and forgets the unique art; the martial-arts window shows the
// scaled list.
#include <gtest/gtest.h>

#include "features/growth/tzu_wugonform.h"
#include "support/live_world.h"
#include "world/zu_role.h"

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
  // The martial-arts button of the side column opens the window on the
  // scaled list.
  LoadWindowPictures();
  ClickAt(778, 30);
  ASSERT_TRUE(RunUntil([] { return zu_WugonForm && zu_WugonForm->Visible; })) << Transcript();
  Frame();
  DumpWindows("arts_after_fade.png");
}

} // namespace
