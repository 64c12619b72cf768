// Name plates and the pictures over characters.
#include <gtest/gtest.h>

#include "data/tables/zu_npctable.h"
#include "support/scene_text.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/world_fixture.h"

namespace zu::test {
namespace {

// Adds the school and organisation registries to the world, because school lines and emblems are
// looked up there. They are released in reverse order, before the base fixture takes the world
// down.
class Plates : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    zu_FactionManager = std::make_unique<Tzu_FactionManager>();
    zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  }
  void TearDown() override {
    zu_OrgManager.reset();
    zu_FactionManager.reset();
    WorldTest::TearDown();
  }
};

// On the race map while the race is on, a racer's plate names its horse
// 38 rows under the plate's last line, and the own racer's adds its speed: a
// bar ten pixels a point, yellow from 6, and the speed line in cyan. Off the
// race map, or with the race not on, nothing is added.
TEST_F(Plates, ARacersPlateNamesItsHorseAndTheOwnRacerItsSpeed) {
  const SceneText text;
  zu_Role->EffectSprites[0].SpriteId = kOwnId;
  zu_Role->EffectSprites[0].Param1 = 1;
  zu_Role->RaceSpeed = 7;
  // The plate's left edge 40 left of the feet, its display name 118 - 18
  // rows over them: the race lines from 118 - 38 over them.
  const int32_t left = 400 - 40, top = 300 - 118;
  // Counts the pixels of exactly one 16-bit colour in a rectangle whose right and bottom edges are
  // excluded, so neighbouring areas can be counted without overlap.
  const auto count = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
    int32_t n = 0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        n += ScenePicture->At(x, y) == colour;
    return n;
  };
  struct Case {
    const char *what;
    int32_t scene;
    uint8_t racing;
    bool lines;
  };
  // Each refused case breaks one condition and keeps the other, so neither the map nor the running
  // race is enough alone.
  for (const Case &c :
       {Case{"racing", 6457, 1, true}, Case{"before the start", 6457, 0, false}, Case{"another map", 1000, 1, false}}) {
    zu_SceneCtrl->SceneNo = c.scene;
    zu_Role->RouteRunning = c.racing;
    // Clears the picture, or pixels drawn for the previous case would be counted again.
    ScenePicture->Fill(0);
    own->DrawNamePlate(0, 0);
    EXPECT_EQ(count(left, top + 38, left + 300, top + 53, 0xFFE0) > 0, c.lines) << c.what << ": the horse";
    // Speed 7 gives a bar 7 * 10 = 70 pixels wide and 3 rows high, so 210 yellow pixels. The next
    // check looks at the 40 columns to its right, which must hold none.
    EXPECT_EQ(count(left, top + 56, left + 70, top + 59, 0xFFE0), c.lines ? 70 * 3 : 0) << c.what << ": the bar";
    EXPECT_EQ(count(left + 70, top + 56, left + 110, top + 59, 0xFFE0), 0) << c.what;
    EXPECT_EQ(count(left, top + 60, left + 300, top + 75, 0x07FF) > 0, c.lines) << c.what << ": the speed";
  }
}

// A killing value above 0 turns both colours red, even at goodness 900. Otherwise the plate is
// white from 351, cyan from -351 down and yellow between, while the bubble changes at 0 itself:
// white above, yellow at 0, cyan below. The cases sit on both sides of each limit.
TEST_F(Plates, NameColoursFollowGoodnessAndTheKillingValue) {
  struct Case {
    int32_t goodness, kill;
    uint16_t plate, bubble;
  } cases[] = {
      {351, 0, 0xFFFF, 0xFFFF}, {350, 0, 0xFFE0, 0xFFFF},  {1, 0, 0xFFE0, 0xFFFF},    {0, 0, 0xFFE0, 0xFFE0},
      {-1, 0, 0xFFE0, 0x07FF},  {-350, 0, 0xFFE0, 0x07FF}, {-351, 0, 0x07FF, 0x07FF}, {900, 1, 0xF800, 0xF800},
  };
  for (const Case &c : cases) {
    own->Goodness = c.goodness;
    own->KillValue = c.kill;
    EXPECT_EQ(own->NameColour(), c.plate) << c.goodness << "/" << c.kill;
    EXPECT_EQ(own->BubbleNameColour(), c.bubble) << c.goodness << "/" << c.kill;
  }
}

// Titles count from 1 in runs of ten grades: number n is craft (n - 1) / 10 and grade (n - 1) %
// 10, both from 0. So 15 gives craft 1, grade 4, and 110 gives craft 10, grade 9. Numbers 0 and
// 111 lie just outside the table and give an empty text.
TEST_F(Plates, LifeSkillTitlesNameCraftAndGradeAndNothingOutsideTheTable) {
  EXPECT_EQ(Tzu_Man::LifeSkillTitleText(1), "伐木新手");
  EXPECT_EQ(Tzu_Man::LifeSkillTitleText(15), "工匠好手"); // craft 1, grade 4
  EXPECT_EQ(Tzu_Man::LifeSkillTitleText(16), "工匠高手");
  EXPECT_EQ(Tzu_Man::LifeSkillTitleText(110), "厨师宗师");
  EXPECT_EQ(Tzu_Man::LifeSkillTitleText(0), "");
  EXPECT_EQ(Tzu_Man::LifeSkillTitleText(111), "");
  EXPECT_EQ(Tzu_Man::LifeSkillTitleText(255), "");
}

TEST_F(Plates, EmblemsOfTheHeadquartersAnOrganisationHolds) {
  // The index is the headquarters' slot and the value the id of the organisation holding it.
  auto &owners = zu_OrgManager->headquarterOwners;
  owners[2] = 5;
  owners[6] = 5;
  owners[3] = 8;
  const auto two = Tzu_Man::EmblemPlaces(5, 400, 300, false);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].slot, 6); // the higher slot first, at the offsets for two
  EXPECT_EQ(two[0].x, 400 - 5);
  EXPECT_EQ(two[0].y, 300 - 92 - 78);
  EXPECT_EQ(two[1].slot, 2);
  EXPECT_EQ(two[1].x, 400 - 28);
  EXPECT_EQ(two[1].y, 300 - 92 - 78);
  EXPECT_TRUE(Tzu_Man::EmblemPlaces(0, 400, 300, false).empty()); // no organisation, no emblems
  EXPECT_TRUE(Tzu_Man::EmblemPlaces(9, 400, 300, false).empty());

  // Index 9 is filled too, yet the list starts with slot 8, so the ninth entry never gets an
  // emblem.
  for (int32_t i = 1; i <= 9; ++i)
    owners[i] = 7;
  const auto all = Tzu_Man::EmblemPlaces(7, 400, 300, false);
  ASSERT_EQ(all.size(), 8u); // eight places at most
  EXPECT_EQ(all[0].slot, 8);
  EXPECT_EQ(all[0].y, 300 - 146 - 24);
  // With the last argument true the same owner gets five places and not eight.
  EXPECT_EQ(Tzu_Man::EmblemPlaces(7, 400, 300, true).size(), 5u);
}

TEST_F(Plates, TheSchoolLineTakesTheSchoolNameTitleAndSpecialTitle) {
  // The player is registered before the character with the same role id appears, and the character
  // then points at that record.
  Tzu_Player &p = *zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(77));
  Tzu_Man &m = Other(77, 500, 300);
  EXPECT_EQ(m.Player, &p);
  EXPECT_EQ(m.SchoolLine(), "");
  p.schoolId = 19;
  p.schoolTitle = "Elder";
  // One school, number 19 (0x13), with one officer, role id 77 (0x4D). The length is given because
  // the id ends in zero bytes, at which a plain literal would be cut. As the first officer listed,
  // 77 gets the special title of position 1.
  zu_FactionManager->ReadSpecialOfficers(std::string("\x01\x13\x01\x4D\x00\x00\x00", 7));
  EXPECT_EQ(m.SchoolLine(), zu_FactionManager->NameOf(19) + " Elder" + SpecialSchoolTitle(19, 1, false));
  // School 5 gives an empty line although the record still holds the title "Elder".
  p.schoolId = 5;
  EXPECT_EQ(m.SchoolLine(), "");
  // For school 120 the name comes from the player's own record and not from the registry. Only the
  // first nine characters are compared, so whatever follows the title is left open.
  p.schoolId = 120;
  p.schoolName = "Own";
  EXPECT_EQ(m.SchoolLine().substr(0, 9), "Own Elder");
}

// The clock moves 241 ms before each draw, just past the 240 ms step, so a draw advances the icon
// by one frame. Frames run from 0 to 5 and wrap, which gives 5, 0, 1 in the middle of the list.
// State 13 stays at frame 0 over two such steps.
TEST_F(Plates, StateIconsStepEvery240Milliseconds) {
  own->StateFlags = 2;
  own->StateIconAt = zu_NowTime;
  std::vector<int32_t> frames;
  for (int i = 0; i < 8; ++i) {
    zu_NowTime += 241;
    own->DrawStateIcon(0, 0);
    frames.push_back(own->StateIconFrame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 1, 2}));
  own->StateFlags = 13;
  own->StateIconFrame = 0;
  zu_NowTime += 241;
  own->DrawStateIcon(0, 0);
  zu_NowTime += 241;
  own->DrawStateIcon(0, 0);
  EXPECT_EQ(own->StateIconFrame, 0);
}

// One clock runs through the whole test. The emote is gone by 4001 ms, when the fight icon still
// shows; the fight icon is gone by 8001 ms and the face icon by 15001 ms. A picture's flag is
// cleared by its own draw call, so time passing without a draw leaves it set.
TEST_F(Plates, TimedPicturesSwitchOffWhenDrawnAfterTheirTime) {
  own->ShowFightIcon();
  // The face icon is only pending here; the next bubble draw turns it into a shown one and its
  // time runs from there.
  own->FaceIconPending = 1;
  own->DrawSpeechBubble(0, 0);
  EXPECT_EQ(own->FaceIconShown, 1);
  own->PlayEmote(3, 0);
  zu_NowTime += 4001;
  own->DrawOverheadEffects(0, 0);
  EXPECT_EQ(own->EmoteShown, 0);
  own->DrawFightIcon(0, 0);
  EXPECT_EQ(own->FightIconShown, 1);
  zu_NowTime += 4000;
  own->DrawFightIcon(0, 0);
  EXPECT_EQ(own->FightIconShown, 0);
  zu_NowTime += 7000;
  own->DrawSpeechBubble(0, 0);
  EXPECT_EQ(own->FaceIconShown, 0);

  // The overhead effects run out in the frame's step.
  own->EffectBits = 1 | 16;
  // Both bits share one start time but last differently: bit 16 is gone after 10001 ms, bit 1 only
  // by 15001 ms.
  own->EffectStartedAt = zu_NowTime;
  zu_NowTime += 10001;
  own->StepBeforeDraw();
  EXPECT_EQ(own->EffectBits, 1);
  zu_NowTime += 5000;
  own->StepBeforeDraw();
  EXPECT_EQ(own->EffectBits, 0);
}

// Picture names count from 1 with three digits, so emote 8 is "fce009" and emote 9 "fce010".
TEST_F(Plates, EmotesPickTheirPictureFramesAndLine) {
  EXPECT_EQ(EmotePictureName(8), "fce009");
  EXPECT_EQ(EmotePictureName(9), "fce010");
  EXPECT_EQ(EmotePictureName(0), "fce001");
  own->PlayEmote(16, 0);
  EXPECT_EQ(own->EmoteFrames, 5);
  own->PlayEmote(22, 0);
  EXPECT_EQ(own->EmoteFrames, 4);
  own->PlayEmote(28, 0); // outside the table: nothing changes
  EXPECT_EQ(own->EmoteFrames, 4);

  own->SetName("Me");
  Tzu_Man &ann = Other(7, 500, 300);
  ann.SetName("Ann");
  Other(8, 520, 300).SetName("Bo");
  // The line depends on who acts and on the target id: 0 is no target, the actor's own id is a
  // gesture at oneself, and other ids name that character. The own character is addressed as "你",
  // as actor and as target, which is why Ann's line towards the own id differs from her line
  // towards Bo.
  EXPECT_EQ(own->EmoteLine(0, 0), "你气的满脸通红，一副怒发冲冠的模样。");
  EXPECT_EQ(own->EmoteLine(0, kOwnId), "你因为自己的愚蠢而气的直跺脚。");
  EXPECT_EQ(own->EmoteLine(0, 7), "你气愤的注视著Ann");
  EXPECT_EQ(ann.EmoteLine(0, 0), "Ann气的满脸通红，一副怒发冲冠的模样。");
  EXPECT_EQ(ann.EmoteLine(0, kOwnId), "Ann似乎对你非常的生气，你最好小心一点罗！");
  EXPECT_EQ(ann.EmoteLine(0, 7), "Ann不知道为了什么在生自己的气。");
  EXPECT_EQ(ann.EmoteLine(0, 8), "Ann气愤的注视著Bo");
  EXPECT_EQ(ann.EmoteLine(0, 99), "Ann气愤的注视著"); // a target not in view
}

} // namespace
} // namespace zu::test
