// What the drawing of a character decides: the head mark and its cycling.
#include <gtest/gtest.h>

#include "res/startup_pictures.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "world/world_fixture.h"

namespace zu::test {
namespace {

using ManDraw = WorldTest;

TEST_F(ManDraw, TwoMarksAlternateEveryTwoSeconds) {
  own->MarkFlags = 0x03; // marks 2 and 7
  std::vector<int> shown;
  for (int i = 0; i < 6; ++i) {
    shown.push_back(own->ChooseHeadMark(false));
    zu_NowTime += 1000;
  }
  // 0 s: 2, 1 s: 2, 2 s: 2 (not yet past 2000 ms), 3 s: 7, 4 s: 7, 5 s: 7
  EXPECT_EQ(shown, (std::vector<int>{2, 2, 2, 7, 7, 7}));
  zu_NowTime += 1000;
  EXPECT_EQ(own->ChooseHeadMark(false), 2);
}

TEST_F(ManDraw, MarksComeFromBothFlagBytesAndTheStateBits) {
  struct Case {
    uint8_t markFlags, stateFlags;
    std::array<uint8_t, 7> second;
    bool aboard;
    uint8_t first;
  } cases[] = {
      {0x00, 0x00, {}, false, 0},
      {0x10, 0x00, {}, false, 0}, // bit 4 carries no mark
      {0x20, 0x00, {}, false, 1},
      {0x00, 0x40, {}, false, 6},
      {0x00, 0x80, {}, false, 9},
      {0x00, 0x00, {0, 0, 0, 0, 0, 0, 1}, false, 25},
      {0x00, 0x00, {0, 0, 0, 0, 0, 0, 1}, true, 0}, // aboard: no second byte
  };
  for (const Case &c : cases) {
    Tzu_Man m;
    m.MarkFlags = c.markFlags;
    m.StateFlags = c.stateFlags;
    m.MarkFlags2 = c.second;
    EXPECT_EQ(m.ChooseHeadMark(c.aboard), c.first) << int(c.markFlags) << "/" << int(c.stateFlags);
  }
}

TEST_F(ManDraw, Marks21And22ReplaceTheChosenMark) {
  own->MarkFlags = 0x01;
  own->Mark21 = 1;
  own->StepHeadMark(); // the mark of the frame drawn
  EXPECT_EQ(own->HeadMark, 21);
  own->Mark22 = 1;
  own->StepHeadMark(); // the mark of the frame drawn
  EXPECT_EQ(own->HeadMark, 22);
  EXPECT_EQ(own->MarkShown, 2); // the cycling keeps its own mark
}

TEST_F(ManDraw, AHiddenCharacterDecidesNothing) {
  own->MarkFlags = 0x01;
  own->StateFlags = 10;
  own->DrawBody(0, 0);
  EXPECT_EQ(own->MarkShown, 0);
}

TEST_F(ManDraw, TheCarriedLightKeepsTheBrighterValueAroundTheCharacter) {
  Tzu_PlainPic &glow = LightMasks[1][1]; // kind 2, odd frames
  glow.SetSize(20, 10);
  glow.Fill(40);
  LightMasks[1][0].SetSize(20, 10);
  LightMasks[1][0].Fill(50);
  LightMap->Fill(30);
  zu_MapCtrl->CenterOn(own->GetX(), own->GetY());
  const int32_t sx = own->GetX() - zu_MapCtrl->ViewX, sy = own->GetY() - zu_MapCtrl->ViewY;
  own->LightKind = 2;
  own->Frame = 3;
  own->DrawLight();
  EXPECT_EQ(LightMap->Pixels[sy * 800 + sx], 40);
  EXPECT_EQ(LightMap->Pixels[(sy - 5) * 800 + sx - 10], 40);
  EXPECT_EQ(LightMap->Pixels[(sy - 6) * 800 + sx], 30); // above the glow
  EXPECT_EQ(LightMap->Pixels[sy * 800 + sx + 10], 30);  // right of it
  own->Frame = 4;
  own->DrawLight();
  EXPECT_EQ(LightMap->Pixels[sy * 800 + sx], 50);
  LightMap->Fill(60); // a brighter place keeps its light
  own->DrawLight();
  EXPECT_EQ(LightMap->Pixels[sy * 800 + sx], 60);
  // A glow at the screen's corner is clipped, not written outside.
  own->PlaceAt(zu_MapCtrl->ViewX + 2, zu_MapCtrl->ViewY + 1, 4);
  own->DrawLight();
  EXPECT_EQ(LightMap->Pixels[0], 60);
  // The masks go back to unloaded, as the program starts with them.
  glow.Free();
  LightMasks[1][0].Free();
}

TEST_F(ManDraw, TheMarkEffectBurstStepsThroughThirteenFrames) {
  own->EffectBits = 4;
  own->EffectFrameTime = 50;
  own->EffectStartedAt = zu_NowTime;
  std::vector<int> counters;
  for (int i = 0; i < 15; ++i) {
    zu_NowTime += 51;
    // The frame's step moves it on; the drawing only shows it.
    own->StepBeforeDraw();
    own->DrawBurst(0, 0);
    counters.push_back(own->EffectCounter);
  }
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1, 2}));
}

TEST_F(ManDraw, TheLiftOffHeartsCircleThroughFifteenFramesAndLandOnTime) {
  own->EffectBits = 2;
  own->LiftActive = 1;
  own->LiftPictures = 1;
  own->LiftFrameTime = 100;
  own->LiftFrameAt = zu_NowTime;
  own->LiftStartedAt = zu_NowTime;
  own->LiftDuration = 2; // seconds
  own->LiftHeight = 30;
  for (int i = 0; i < 15; ++i) {
    zu_NowTime += 101;
    own->DrawLiftPictures(0, 0);
  }
  EXPECT_EQ(own->LiftFrame, 0); // 15 frames, then round again
  EXPECT_EQ(own->LiftLanding, 0);
  zu_NowTime += 600;
  own->DrawLiftPictures(0, 0);
  EXPECT_EQ(own->LiftLanding, 1);
  EXPECT_EQ(own->DestY, own->GetY() + 30);
}

// On the race map the own character draws its route's next marker (and, once
// a frame, the racers); drawing another character draws neither.
TEST_F(ManDraw, OnlyTheOwnCharacterBringsTheRouteMarker) {
  auto marker = std::make_unique<Tzu_Mem8bit>();
  marker->Width = 5 * 102;
  marker->Height = 68;
  marker->AllocPixels();
  std::fill(marker->Pixels, marker->Pixels + marker->Width * marker->Height, uint16_t{0x07E0});
  marker->SetTransparent(true);
  zu_Role->AspectPictures[3] = std::move(marker);
  zu_Role->AspectRow = 1; // point 1: (7392, 2352), marker 3
  zu_Role->AspectIndex = 1;
  zu_Role->AspectTime = zu_NowTime;
  ScenePicture = std::make_unique<Tzu_PlainPic>();
  ScenePicture->SetSize(800, 600);
  struct Case {
    const char *what;
    bool ownDrawn;
    uint8_t shown;
    uint16_t want;
  } cases[] = {
      {"the own character while the race pictures are shown", true, 1, 0x07E0},
      {"another character", false, 1, 0},
      {"the own character off the race map", true, 0, 0},
  };
  Tzu_Man &other = Other(100002, 500, 300);
  for (const Case &c : cases) {
    zu_Role->SpritesShown = c.shown;
    ScenePicture->Fill(0);
    (c.ownDrawn ? *own : other).Draw(7000, 2000);
    EXPECT_EQ(ScenePicture->At(400, 360), c.want) << c.what;
  }
  // A fresh scene picture, as the program starts with one.
  ScenePicture.reset();
  InitFramePictures();
}

} // namespace
} // namespace zu::test
