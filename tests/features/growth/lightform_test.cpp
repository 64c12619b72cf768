// The light stage of a self-made art: limits, rows, the sound offer,
// dragging lights into the slots and the requests of finish, cancel and
// preview; and the preview scene's timing and controls.
#include "hud/hud_fixture.h"

#include "features/growth/kf_sounds.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_mainwugon.h"
#include "features/growth/trav_wugonpop.h"
#include "hud/system/tzu_sysform.h"
#include "res/zu_mem8bit.h"
#include "support/data_root.h"
#include "support/payload.h"
#include "support/res_builders.h"
#include "text/typed_text.h"

namespace zu::test {
namespace {

// An 80 x 480 light of six frames, all of one palette index.
std::string LightPicture(uint8_t shade) {
  // The shade is an index into the four palette entries and must stay below 4. SetUp passes 1 + n
  // % 3, which gives 1 to 3 and leaves entry 0 unused.
  return BuildPicture8(80, 480, 80, 80, {0, 0x001F, 0x07E0, 0xF800}, std::vector<uint8_t>(80 * 480, shade));
}

// Supplies a role, a package of light pictures and helpers that work the stage through its mouse
// handlers, so that tests exercise the same path as a player's drag.
class LightStage : public HudTest {
protected:
  TestDataRoot root;
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(10001);
    std::vector<MrgEntry> entries{{"cwugon", BuildPicture8(8, 8, 8, 8, {0x0841}, std::vector<uint8_t>(64, 0))},
                                  {"cwtitle", BuildPicture8(8, 8, 8, 8, {0x0841}, std::vector<uint8_t>(64, 0))}};
    // Only lights 1 to 40 have pictures; the dragging test relies on light 100 being absent.
    for (int n = 1; n <= 40; ++n)
      entries.push_back({TRav_BuildLight::LightName(n), LightPicture(static_cast<uint8_t>(1 + n % 3))});
    ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/RavGame4.mrg", std::move(entries)));
    zu_Role->AdvSkills[5].Level = 60;
    // This is the scene kind that the tests expect back once the stage or a preview has closed.
    zu_SceneCtrl->Kind = skMap16;
  }
  // Ends whatever stage or preview a test left open and runs the queues while the HUD still
  // exists; the base TearDown comes last for that reason.
  void TearDown() override {
    EndSelfMadeCreation();
    mh().ProcessQueues();
    HudTest::TearDown();
  }
  // Opens the stage with fixed inputs. The default reference level 70 gives creation level 34,
  // hence 8 rows and 30 sounds; tests pass 71 or 160 to get larger limits.
  TRav_BuildLight &Start(uint8_t mode, uint16_t refLevel = 70) {
    TRav_BuildLight &b = StartLightBuilder();
    b.ArtId = 1205;
    b.RefLevel = refLevel;
    b.BasicLevel = 60;
    // As the creation window hands the typed name over: in the server's
    // form, Big5.
    b.ArtName = TypedTextToServer("断魂刀", TypedTextForm::Big5);
    b.CategoryIndex = 0;
    b.Mode = mode;
    b.PartnerRefArtId = 2505;
    // The limits must be computed before the sound list is filled, because the size of the offer
    // follows from them.
    b.ComputeLimits();
    Rav_LightForm->FillSoundList();
    zu_SceneCtrl->Kind = skLightShow;
    return b;
  }
  // Valid only while the stage is open: finish and cancel set Rav_LightForm back to null.
  static TRav_LightForm &form() { return *Rav_LightForm; }
  // Drags the light of `cell` into `slot` (0: let go elsewhere).
  static void DragInto(int32_t cell, int32_t slot) {
    const TRect c = TRav_BuildLight::CellRect(cell);
    Rav_BuildLight->MouseDown(mbLeft, c.Left + 10, c.Top + 10);
    const TRect s = slot ? TRav_BuildLight::SlotRect(slot) : TRect{400, 20, 410, 30};
    Rav_BuildLight->MouseMove(0, s.Left + 40, s.Top + 40);
    Rav_BuildLight->MouseUp(mbLeft, s.Left + 40, s.Top + 40);
  }
  // Puts the lights of cells 1 to 4 into the slots of the same number. With the view at its first
  // row these are lights 1 to 4, the values expected in the packets.
  static void FillSlots() {
    for (int32_t slot = 1; slot <= 4; ++slot)
      DragInto(slot, slot);
  }
};

// From level 35 the cases fit one more row and ten more sounds for every five levels: level 74
// gives 8 + 8 = 16 rows and 30 + 80 = 110 sounds. Sounds stop at 120 and rows at 18.
TEST(LightLimits, TheLevelGivesRowsAndSounds) {
  EXPECT_EQ(TRav_BuildLight::CreationLevel(60, 60, 70), 34) << "34.5 goes to the even neighbour";
  EXPECT_EQ(TRav_BuildLight::CreationLevel(100, 100, 70), 36);
  EXPECT_EQ(TRav_BuildLight::CreationLevel(60, 60, 71), 35);
  struct Case {
    int32_t level, rows, sounds;
  } cases[] = {{0, 8, 30},    {34, 8, 30},   {35, 9, 40},   {39, 9, 40},
               {74, 16, 110}, {79, 17, 120}, {80, 18, 120}, {500, 18, 120}};
  for (const Case &c : cases) {
    int32_t rows = 0, sounds = 0;
    TRav_BuildLight::LimitsOf(c.level, rows, sounds);
    EXPECT_EQ(rows, c.rows) << c.level;
    EXPECT_EQ(sounds, c.sounds) << c.level;
  }
  // Numbers are padded to two digits, but a third digit is kept.
  EXPECT_EQ(TRav_BuildLight::LightName(5), "L05");
  EXPECT_EQ(TRav_BuildLight::LightName(144), "L144");
}

// The view holds two rows of eight lights. From counter 2 on, the first light is (counter - 2) x 8
// + 1: counter 3 gives 9 and counter 9 gives 57, so the view ends at 72 = 9 x 8.
TEST_F(LightStage, RowsMoveTheViewByEightFromTheSecondStepOn) {
  TRav_BuildLight &b = Start(kLightGeneral, 71); // level 35: 9 rows
  EXPECT_EQ(b.RowCount, 9);
  form().NextRow();
  EXPECT_EQ(b.RowCounter, 2);
  EXPECT_EQ(b.FirstLight, 1) << "the counter moves from 1 to 2 without changing the view";
  form().NextRow();
  EXPECT_EQ(b.FirstLight, 9);
  // More steps than there are rows, to show that the counter stops at its end; the loop below does
  // the same for the first row.
  for (int i = 0; i < 10; ++i)
    form().NextRow();
  EXPECT_EQ(b.RowCounter, 9);
  EXPECT_EQ(b.FirstLight, 57) << "the last counter shows the last sixteen lights";
  for (int i = 0; i < 10; ++i)
    form().PreviousRow();
  EXPECT_EQ(b.RowCounter, 1);
  EXPECT_EQ(b.FirstLight, 1);
}

// The offer is sorted as text, so "10" and "100" come before "2". A place in the list is therefore
// not a sound number and has to be translated through OfferedSounds.
TEST_F(LightStage, AllHundredTwentySoundsAreOfferedInTextOrder) {
  TRav_BuildLight &b = Start(kLightGeneral, 160); // level 75
  EXPECT_EQ(b.SoundCount, 120);
  ASSERT_EQ(form().OfferedSounds.size(), 120u);
  EXPECT_EQ(form().OfferedSounds[0], "1");
  EXPECT_EQ(form().OfferedSounds[1], "10");
  EXPECT_EQ(form().OfferedSounds[2], "100");
  EXPECT_EQ(form().SoundList->Rows[1], "2." + LightSoundName(10)) << "rows are numbered by their place";
  // The argument is a place counted from 0: place 1 holds "10", so sound 10 is chosen.
  form().SelectSound(1);
  EXPECT_EQ(form().ChosenSound, 10);
  EXPECT_EQ(form().ChosenWave, LightSoundWave(10));
  // A smaller offer holds distinct numbers.
  TRav_BuildLight &small = Start(kLightGeneral, 70);
  EXPECT_EQ(small.SoundCount, 30);
  std::vector<std::string> offered = form().OfferedSounds;
  EXPECT_EQ(offered.size(), 30u);
  // The order is checked first because adjacent_find sees only neighbouring duplicates, which
  // covers the whole list only when it is sorted.
  EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end()));
  EXPECT_EQ(std::adjacent_find(offered.begin(), offered.end()), offered.end());
}

TEST_F(LightStage, DraggingPutsTheLightIntoTheSlotUnderTheMouse) {
  TRav_BuildLight &b = Start(kLightGeneral);
  form().NextRow();
  form().NextRow(); // lights 9..24
  DragInto(3, 2);
  // The view starts at light 9, so cell 3 shows 9 + 3 - 1 = 11. Slot 2 is element 1 of the array.
  EXPECT_EQ(b.SlotValues[1], 11);
  EXPECT_EQ(form().PickedCell, 0);
  EXPECT_EQ(b.DragX, 0);
  DragInto(4, 0);
  EXPECT_EQ(b.SlotValues, (std::array<int32_t, 4>{0, 11, 0, 0})) << "a drop outside the slots changes nothing";
  // A light the package lacks leaves the slot as it was.
  b.FirstLight = 100;
  DragInto(1, 1);
  EXPECT_EQ(b.SlotValues[0], 0);
}

TEST_F(LightStage, FinishSendsTheArtByModeAndNoCancels) {
  // The name is copied because finishing destroys the builder that holds it.
  const std::string sentName = Start(kLightGeneral).ArtName;
  form().FinishClicked();
  EXPECT_EQ(LastSystemText(), "请挑选武功光影");
  FillSlots();
  // Drops the earlier refusal line, so that the next check sees only what the second click adds.
  note().SystemQueue.clear();
  form().FinishClicked();
  EXPECT_FALSE(zu_OKCancelForm->Visible) << "nothing without a sound, without a line";
  EXPECT_TRUE(SystemTexts().empty());
  form().SelectSound(0);
  const uint8_t sound = static_cast<uint8_t>(form().ChosenSound);
  form().FinishClicked();
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  // The question reads the name as typed, not its Big5 bytes taken for GBK.
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要完成此自创「" + GbkFormOf(sentName, TextCode::Big5) + "」武功？");
  EXPECT_EQ(zu_OKCancelForm->Question.find("活"), std::string::npos);
  zu_OKCancelForm->Confirm();
  // The packet carries the art id low byte first (1205 is 0x04B5), the category, four lights, the
  // sound and the name in its Big5 bytes. Comparing the whole queue also proves that closing the
  // stage sends no cancel.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({150, 4, 0xB5, 0x04, 0, 1, 2, 3, 4, sound}) + sentName});
  EXPECT_EQ(Rav_LightForm, nullptr);
  EXPECT_EQ(Rav_BuildLight, nullptr);
  EXPECT_EQ(zu_SceneCtrl->Kind, skMap16) << "the scene kind before the stage comes back";

  Start(kLightCombined);
  FillSlots();
  form().SelectSound(0);
  const uint8_t combinedSound = static_cast<uint8_t>(form().ChosenSound);
  // Answers the question directly, without opening it through FinishClicked.
  form().FinishConfirmed(true);
  // The combined form has its own second byte, 9, and puts the partner's reference art 2505
  // (0x09C9) after the first art.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{
                              BytesOf({150, 9, 0xB5, 0x04, 0xC9, 0x09, 0, 1, 2, 3, 4, combinedSound}) + sentName});
}

TEST_F(LightStage, ChangingALightNamesTheArtThePlayerPicked) {
  // Differs from the art's own level 50 on purpose: the effective level must come from the role's
  // skill entry.
  zu_CommandForm->ArtBasicLevel = 60; // what the creation keeps beside it
  zu_CommandForm->LightArtId = 20001;
  zu_Role->Skills[0] = TRoleSkill{0, 50, 0, 20001};
  zu_Role->SkillCount = 1;
  StartLightModify();
  TRav_BuildLight &b = *Rav_BuildLight;
  EXPECT_EQ(b.Mode, kLightModify);
  EXPECT_EQ(b.ArtId, 20001);
  EXPECT_EQ(b.EffectiveLevel, 50);
  // Level 50 gives 8 + 4 = 12 rows, where 60 would give 14.
  EXPECT_EQ(b.RowCount, 12);
  FillSlots();
  form().SelectSound(0);
  const uint8_t sound = static_cast<uint8_t>(form().ChosenSound);
  form().FinishConfirmed(true);
  // A changed light sends the art id (20001 is 0x4E21), the lights and the sound; neither category
  // nor name goes along.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({150, 12, 0x21, 0x4E, 1, 2, 3, 4, sound})});
  // Answering no cancels, also when only a light was changed.
  StartLightModify();
  FillSlots();
  form().SelectSound(0);
  form().FinishConfirmed(false);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({150, 10})});
}

TEST_F(LightStage, CancelAndTheCombinedPreviewGoToTheServer) {
  Start(kLightCombined);
  zu_CommandForm->ArtPartnerId = 20002;
  FillSlots();
  // With the slots filled but no sound chosen, the preview asks for one, while finish stays silent
  // in the same state.
  form().PreviewClicked();
  EXPECT_EQ(LastSystemText(), "请选择音效");
  form().SelectSound(0);
  form().PreviewClicked();
  // The id sent is the partner's, 20002 or 0x4E22, taken from the command form.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf(
                              {150, 8, 0x22, 0x4E, 0, 0, 1, 2, 3, 4, static_cast<uint8_t>(form().ChosenSound)})});
  EXPECT_EQ(VEX_EditLight, nullptr) << "the server shows the preview to both";
  form().CancelClicked();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({150, 10})});
  EXPECT_EQ(Rav_LightForm, nullptr);
}

// The chat lines lie where the stage draws its first slots: they are not
// shown while the stage stands and come back when it closes.
TEST_F(LightStage, TheChatLinesStepAsideWhileTheStageStands) {
  Start(kLightGeneral);
  // The visibility is read after the queues have run, both on opening and on closing.
  mh().ProcessQueues();
  EXPECT_FALSE(note().Visible);
  form().CancelClicked();
  mh().ProcessQueues();
  EXPECT_TRUE(note().Visible);
}

// ---- the preview ----

TEST_F(LightStage, FourShortLightsEndAtStepTwentyOneAndLongOnesAtFortyFive) {
  // Lights up to 80 step with period 50 and those above with 10. The ends fit four effects less
  // three shared steps: 4 x 6 - 3 = 21 and 4 x 12 - 3 = 45. No effect pictures are written here,
  // so the counts do not depend on them.
  struct Case {
    std::array<uint8_t, 4> lights;
    int32_t period, end;
  } cases[] = {{{1, 2, 80, 4}, 50, 21}, {{81, 90, 100, 144}, 10, 45}};
  for (const Case &c : cases) {
    TVEX_EditLight preview;
    preview.Load(0, 0, c.lights, "", 1);
    EXPECT_EQ(preview.Period(), c.period);
    int32_t steps = 0;
    // The pose leaves 5 when the show ends; the bound of 100 keeps a preview that never ends from
    // hanging the test.
    while (preview.Pose == 5 && steps < 100) {
      preview.StepWith(true);
      ++steps;
    }
    EXPECT_EQ(preview.StepCounter, c.end);
    EXPECT_EQ(preview.LayerA, TVEX_EditLight::kNone);
    EXPECT_EQ(preview.LayerB, TVEX_EditLight::kNone);
    // A replay starts again from the first frame.
    preview.Restart();
    EXPECT_EQ(preview.StepCounter, 0);
    EXPECT_EQ(preview.FrameA, 0);
    preview.StepWith(true);
    EXPECT_EQ(preview.Pose, 5);
    EXPECT_EQ(preview.LayerA, 0);
  }
}

TEST_F(LightStage, TheLayersHandOverWithOneStepOfOverlap) {
  TVEX_EditLight preview;
  preview.Load(0, 0, {1, 2, 3, 4}, "", 1); // 6 frames each
  std::vector<std::pair<int, int>> layers;
  // Entry s holds the layers after step s + 1. Effects 0 and 2 run on layer A, 1 and 3 on layer B,
  // which lets two neighbours be shown together for one step.
  for (int s = 0; s < 21; ++s) {
    preview.StepWith(true);
    layers.emplace_back(preview.LayerA, preview.LayerB);
  }
  const int n = TVEX_EditLight::kNone;
  EXPECT_EQ(layers[4], std::make_pair(0, n));
  EXPECT_EQ(layers[5], std::make_pair(0, 1)) << "effect 2 starts one step before effect 1 ends";
  EXPECT_EQ(layers[6], std::make_pair(n, 1));
  EXPECT_EQ(layers[10], std::make_pair(2, 1));
  EXPECT_EQ(layers[11], std::make_pair(2, n));
  EXPECT_EQ(layers[15], std::make_pair(2, 3));
  EXPECT_EQ(layers[16], std::make_pair(n, 3));
  // Without the period nothing but the gauge moves.
  const int32_t step = preview.StepCounter;
  // The argument tells whether the period has elapsed.
  preview.StepWith(false);
  EXPECT_EQ(preview.StepCounter, step);
}

// The length is 36 x value / maximum, held at 36 when the value exceeds the maximum. A maximum of
// 0 gives 0 instead of a division by zero.
TEST_F(LightStage, TheQiGaugeStaysWithinItsLength) {
  EXPECT_EQ(TVEX_EditLight::QiGaugeLength(0, 100), 0);
  EXPECT_EQ(TVEX_EditLight::QiGaugeLength(50, 100), 18);
  EXPECT_EQ(TVEX_EditLight::QiGaugeLength(100, 100), 36);
  EXPECT_EQ(TVEX_EditLight::QiGaugeLength(150, 100), 36);
  EXPECT_EQ(TVEX_EditLight::QiGaugeLength(10, 0), 0);
}

TEST_F(LightStage, TheGeneralPreviewReturnsToTheLightStage) {
  // The frames are stacked downwards, 8 pixels each, so the picture's height sets their number.
  const auto effect = [](int32_t frames) {
    return BuildPicture8(8, 8 * frames, 8, 8, {0, 0xFFFF}, std::vector<uint8_t>(64 * frames, 1));
  };
  // Lights 1 to 4 use the effects 1001 to 1004, split over two packages; Loaded holds only if both
  // are read.
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/KongFu6.mrg", {{"1001", effect(6)}, {"1002", effect(6)}}));
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/KongFu7.mrg", {{"1003", effect(6)}, {"1004", effect(6)}}));
  // The side buttons must exist before the stage opens, or the last loop would have nothing to
  // check.
  CreateSysButtons();
  Start(kLightGeneral);
  FillSlots();
  form().SelectSound(0);
  form().PreviewClicked();
  ASSERT_NE(VEX_EditLight, nullptr);
  ASSERT_NE(VEX_KFDemo, nullptr);
  EXPECT_TRUE(VEX_EditLight->Loaded) << "the third and fourth lights come from the second package";
  // The general preview shows the player's own role alone, so the second id stays 0.
  EXPECT_EQ(VEX_EditLight->FirstId, 10001);
  EXPECT_EQ(VEX_EditLight->SecondId, 0);
  EXPECT_EQ(zu_SceneCtrl->Kind, skLightEditor);
  EXPECT_FALSE(form().Visible);
  // A press outside the scene's area leaves the effect where it is; one
  // inside centres it on the press.
  VEX_KFDemo->SceneClick(10, 300, mbLeft);
  // 200 is the position before any valid press. The left press at (400, 300) then moves the effect
  // to (225, 125), 175 less on both axes, while the right button does nothing.
  EXPECT_EQ(VEX_EditLight->EffectX, 200);
  VEX_KFDemo->SceneClick(400, 300, mbRight);
  EXPECT_EQ(VEX_EditLight->EffectX, 200);
  VEX_KFDemo->SceneClick(400, 300, mbLeft);
  EXPECT_EQ(VEX_EditLight->EffectX, 225);
  EXPECT_EQ(VEX_EditLight->EffectY, 125);
  VEX_KFDemo->CloseClicked();
  // The closed preview is gone once the queues have run, so the pointers are checked only after
  // this call.
  mh().ProcessQueues();
  EXPECT_EQ(VEX_EditLight, nullptr);
  EXPECT_EQ(VEX_KFDemo, nullptr);
  EXPECT_EQ(zu_SceneCtrl->Kind, skLightShow);
  EXPECT_TRUE(form().Visible);
  // Unlike the combined preview, this one runs locally and sends nothing to the server.
  EXPECT_TRUE(TakeQueued().empty());
  // The stage keeps its row buttons and page count free of the side buttons.
  for (Tzu_SysButton *b : zu_SysButtons)
    EXPECT_FALSE(b->Visible);
}

TEST_F(LightStage, ThePartnerCannotCloseTheCombinedPreview) {
  const auto effect = BuildPicture8(8, 48, 8, 8, {0, 0xFFFF}, std::vector<uint8_t>(8 * 48, 1));
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/KongFu6.mrg", {{"1001", effect}}));
  // The last argument, false, opens the preview for the side that may not close it. It opens
  // without a light stage, straight from the scene kind set in SetUp.
  OpenLightPreview(20002, 10001, {1, 1, 1, 1}, "100602A", false);
  ASSERT_NE(VEX_EditLight, nullptr);
  VEX_KFDemo->CloseClicked();
  EXPECT_NE(VEX_EditLight, nullptr);
  // The end of the creation closes it and the scene kind comes back.
  EndSelfMadeCreation();
  EXPECT_EQ(VEX_EditLight, nullptr);
  EXPECT_EQ(zu_SceneCtrl->Kind, skMap16);
}

} // namespace
} // namespace zu::test
