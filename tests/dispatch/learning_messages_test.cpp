// Learning, self-practice, casting and the vitals (99, 104, 111, 112, 128,
// 143).
#include <memory>
#include <string>
#include <vector>

#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_studywugon.h"
#include "gui/manager/tzu_cursor.h"
#include "scene/zu_scene.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Sends learning, practice, casting and vitals messages and checks the role's values and art
// lists, the cursor, the system lines and the two art windows. The seeded arts are the ground for
// most tests: a message for a listed art updates its entry, and one for an unlisted art may append
// it. Whether a window exists changes the path, so tests create it partway through to compare
// both. Fields are applied as they are read in several handlers, so a bad field can leave earlier
// ones changed.
class LearningMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    Tzu_Role &r = *zu_Role;
    // The last three numbers are level, experience and art id. SkillCount must match the entries
    // filled here, since new arts are expected right behind them.
    r.Skills[0] = {0, 30, 900, 1101};
    r.Skills[1] = {0, 12, 50, 2501};
    r.SkillCount = 2;
  }
  void TearDown() override {
    Rav_DrillWugon.reset();
    Rav_StudyWugon.reset();
    zu_SceneCtrl.reset();
    WorldMessagesTest::TearDown();
  }
};

TEST_F(LearningMessages, NewMaximumVitals) {
  // A maximum qi of 70000 does not fit in 16 bits, so this also fixes the width of that field.
  Dispatch(99, Bytes().u16(800).i32(70000).u16(600).u8(3));
  EXPECT_EQ(zu_Role->JingMax, 800);
  EXPECT_EQ(zu_Role->QiMax, 70000);
  EXPECT_EQ(zu_Role->ShenMax, 600);
  EXPECT_EQ(zu_Role->RecommendLeft, 3);
  // A negative maximum qi stops the handler after the jing.
  EXPECT_FALSE(Dispatch(99, Bytes().u16(801).i32(-1).u16(601).u8(4)));
  EXPECT_EQ(zu_Role->JingMax, 801);
  EXPECT_EQ(zu_Role->ShenMax, 600);
}

TEST_F(LearningMessages, ALearningStepGoesToTheWindowOrTheCharacter) {
  struct Case {
    uint16_t skill;
    int32_t cursorShape;
  };
  // The id decides where the step lands: 1101 updates its listed entry, 8004 goes to AdvSkills[3],
  // 55555 sets the reading level, and the unlisted 1404 and 1007 are appended at indexes 2 and 3.
  for (const Case c : {Case{1101, 15}, Case{8004, 15}, Case{55555, 15}, Case{1404, 15}, Case{1007, 15}}) {
    // Reset in each round, so that shape 15 must come from the message just sent.
    zu_Cursor->SetShape(0);
    Dispatch(104, Bytes().u16(c.skill).u16(41).i32(4100).u16(250).u16(77));
    EXPECT_EQ(zu_Cursor->Shape, c.cursorShape) << c.skill;
  }
  const Tzu_Role &r = *zu_Role;
  EXPECT_EQ(r.LearningPoints, 250);
  EXPECT_EQ(r.Jing, 77);
  EXPECT_EQ(r.Skills[0].Level, 41);
  EXPECT_EQ(r.AdvSkills[3].Exp, 4100);
  EXPECT_EQ(r.ReadingLevel, 41);
  // An art not listed fills the first empty entry.
  EXPECT_EQ(r.Skills[2].ArtId, 1404);
  EXPECT_EQ(r.Skills[3].ArtId, 1007);
  EXPECT_EQ(r.SkillCount, 4);
  EXPECT_EQ(zu_SceneCtrl->WorkInProgress, 1);

  // With the learning window open the window takes the text; the cursor
  // stays.
  Rav_StudyWugon = std::make_unique<TRav_StudyWugon>();
  Rav_StudyWugon->AddOffered("基本剑法", 1101, 100);
  zu_Cursor->SetCommandMode(false);
  zu_Cursor->SetShape(0);
  Dispatch(104, Bytes().u16(1101).u16(42).i32(4200).u16(251).u16(78));
  EXPECT_EQ(zu_Role->LearningPoints, 251);
  EXPECT_EQ(zu_Role->Jing, 78);
  EXPECT_EQ(Rav_StudyWugon->LearntIds, std::vector<int32_t>{1101}) << "the window lists what it offered";
  EXPECT_EQ(Rav_StudyWugon->LearntLevels, std::vector<int32_t>{42});
  EXPECT_EQ(zu_Cursor->Shape, 0);
}

TEST_F(LearningMessages, InnerForceWithAndWithoutTheConditionValue) {
  // A value set beforehand shows that a message without the trailing field leaves the condition
  // alone.
  zu_Role->Conditions[4] = 9;
  Dispatch(111, Bytes().i32(500).i32(320).i32(1000));
  EXPECT_EQ(zu_Role->Qi, 500);
  EXPECT_EQ(zu_Role->Neili, 320);
  EXPECT_EQ(zu_Role->NeiliMax, 1000);
  EXPECT_EQ(zu_Role->Conditions[4], 9);
  EXPECT_EQ(LastSystem(), "内力:320");
  EXPECT_EQ(zu_Cursor->Shape, 15);
  Dispatch(111, Bytes().i32(500).i32(321).i32(1000).u16(12));
  EXPECT_EQ(zu_Role->Conditions[4], 12);
  // A condition value of 32768 stops after the three values.
  EXPECT_FALSE(Dispatch(111, Bytes().i32(501).i32(322).i32(1000).u16(32768)));
  EXPECT_EQ(zu_Role->Neili, 322);
  EXPECT_EQ(zu_Role->Conditions[4], 12);
  // The refused message had already stored 322, but its line was never written, so the last line
  // still shows 321.
  EXPECT_EQ(LastSystem(), "内力:321");
}

TEST_F(LearningMessages, APracticeStepUpdatesTheListAndTheArts) {
  // No practice window exists yet, so the step goes straight to the advanced arts: 8003 lands at
  // index 2.
  Dispatch(112, Bytes().u16(300).u16(90).u16(8003).u16(7).i32(70));
  EXPECT_EQ(zu_Role->AdvSkills[2].Level, 7);
  EXPECT_EQ(zu_Role->AdvSkills[2].Exp, 70);
  EXPECT_EQ(zu_Role->Skills[0].Level, 30);
  EXPECT_EQ(zu_Role->LearningPoints, 300);

  Rav_DrillWugon = std::make_unique<TRav_DrillWugon>();
  TRav_DrillWugon &w = *Rav_DrillWugon;
  // The three lists are parallel: one index describes one art, so they must grow together.
  w.Arts.artIds = {1101};
  w.Arts.levels = {30};
  w.Arts.proficiencies = {900};
  // An art missing from the practice list stops after the vitals.
  Dispatch(112, Bytes().u16(301).u16(91).u16(8004).u16(8).i32(80));
  EXPECT_EQ(zu_Role->Jing, 91);
  EXPECT_EQ(zu_Role->AdvSkills[3].Level, 0);

  // The first step after the window opened keeps the cursor; later ones
  // show the practice cursor. Both start the action timer.
  Dispatch(112, Bytes().u16(302).u16(92).u16(1101).u16(31).i32(950));
  // The step reaches both copies, the window's list and the role's own entry.
  EXPECT_EQ(w.Arts.levels[0], 31);
  EXPECT_EQ(w.Arts.proficiencies[0], 950);
  EXPECT_EQ(zu_Role->Skills[0].Exp, 950);
  EXPECT_NE(zu_Cursor->Shape, 45);
  EXPECT_EQ(zu_SceneCtrl->WorkInProgress, 1);
  w.stopped = 0;
  Dispatch(112, Bytes().u16(303).u16(93).u16(1101).u16(32).i32(990));
  EXPECT_EQ(zu_Cursor->Shape, 45);

  // The paired inner art reports its practice.
  w.Arts.artIds.push_back(2501);
  w.Arts.levels.push_back(12);
  w.Arts.proficiencies.push_back(50);
  Dispatch(112, Bytes().u16(304).u16(94).u16(2501).u16(13).i32(66));
  EXPECT_EQ(LastSystem(), "双修内功 等级：13，熟练度：66");
  EXPECT_EQ(zu_Role->Skills[1].Level, 13);
}

TEST_F(LearningMessages, AnArtSetFromOutside) {
  Dispatch(128, Bytes().u16(1101).u16(0).i32(5));
  EXPECT_EQ(zu_Role->Skills[0].Exp, 5);
  // An unlisted art with experience is appended, taking the count from 2 to 3.
  Dispatch(128, Bytes().u16(1606).u16(0).i32(5));
  EXPECT_EQ(zu_Role->SkillCount, 3);
  EXPECT_EQ(zu_Role->Skills[2].ArtId, 1606);
  // Level and experience both 0 remove the art. The entries behind it move up, so 2501 is now at
  // index 0 and the count falls back to 2.
  Dispatch(128, Bytes().u16(1101).u16(0).i32(0));
  EXPECT_EQ(zu_Role->SkillCount, 2);
  EXPECT_EQ(zu_Role->Skills[0].ArtId, 2501);
  // Negative experience is refused before the new art is added, so the count stays at 2.
  EXPECT_FALSE(Dispatch(128, Bytes().u16(1707).u16(1).i32(-3)));
  EXPECT_EQ(zu_Role->SkillCount, 2);
}

TEST_F(LearningMessages, ACastingResultTellsWhatChanged) {
  QI_KFManager = std::make_unique<TQI_KFManager>();
  // The result line takes the art's name from this table.
  QI_KFManager->Names.push_back({1101, "太极拳"});
  Tzu_Role &r = *zu_Role;
  // The three vitals match the first message below, so that it has no change to report.
  r.Jing = 100;
  r.Qi = 2000;
  r.Shen = 50;
  r.CastingArt = 1101;
  // Unchanged vitals: only the art's line.
  Dispatch(143, Bytes().u16(100).i32(2000).u16(50).i32(700).i32(1200).u16(33));
  ASSERT_EQ(note->systemLines.size(), 1u);
  EXPECT_EQ(LastSystem(), "太极拳等级33熟练度1200");
  EXPECT_EQ(r.Neili, 700);
  EXPECT_EQ(r.Skills[0].Level, 33);

  note->systemLines.clear();
  r.CastingArt = 9999; // not listed: the vitals only
  // Jing goes from 100 to 120 and shen from 50 to 40 while qi stays at 2000, which gives two
  // lines. A fall is worded like a rise.
  Dispatch(143, Bytes().u16(120).i32(2000).u16(40).i32(650).i32(1).u16(1));
  ASSERT_EQ(note->systemLines.size(), 2u);
  EXPECT_EQ(note->systemLines[0].text, "施展结果  精回复到120");
  EXPECT_EQ(note->systemLines[1].text, "施展结果  神回复到40");
  EXPECT_EQ(r.Shen, 40);
  EXPECT_EQ(r.Skills[0].Level, 33);
  // The fixture's TearDown does not release this manager, so the test does it itself.
  QI_KFManager.reset();
}

} // namespace
