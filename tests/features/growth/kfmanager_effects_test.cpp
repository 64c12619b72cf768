// Skill effects: the script format and its refusals, the registry of loaded
// effects, playback frame by frame with its sounds, created-art effects and
// the effect picture cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/le.h"
#include "data/settings/config.h"
#include "features/growth/kf_learning_state.h"
#include "features/growth/kf_sounds.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/tvex_cooperatelight.h"
#include "features/growth/tzu_cachepictures.h"
#include "net/qitime.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "support/res_builders.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

// Builds skill-effect scripts and pictures as bytes in memory, feeds them to the code under test
// and checks what comes out. On the main path a Script becomes bytes, the bytes become a package,
// the manager loads an effect from it by id, and repeated draw calls paint a canvas while a hook
// records the sounds. Tests that depend on timers read gClock, which they move by hand, so every
// wait is exact. The manager, picture cache, role and shows are partly reached through globals, so
// fixtures and plain tests that set them put them back at the end.
int64_t gClock = 0;
// Passed for both clock arguments of SetTimerClocks, so the two time sources can never drift apart
// during a test.
int64_t TestClock() { return gClock; }

// One picture placed in a frame. The default source rectangle, 0,0 to 4,4, matches the 4 x 4
// pictures most tests build; x and y are signed offsets.
struct Item {
  std::string name;
  int16_t x = 0, y = 0;
  uint8_t bound = 0;
  int32_t left = 0, top = 0, right = 4, bottom = 4;
};

// The editable form of a script, which ScriptBytes turns into the stored form. Tests start from a
// valid one and spoil a single field, so a refusal can be traced to that field.
struct Script {
  uint8_t leadIn = 0, code = 1;
  std::vector<std::vector<Item>> frames; // N + 1 frames
  int16_t interval = 20;
  std::string sound1, sound2;
  // Written as 0xFFFF when left at -1, a number no frame has, so a script names no sound frame
  // unless a test sets one.
  int16_t frame1 = -1, frame2 = -1;
  // Length bytes written in place of the real ones (0: the real length).
  uint8_t forcedNameLength = 0, forcedSoundLength = 0;
};

// A length byte followed by a fixed field padded with zeros: Text("5", 50, 0) gives 51 bytes,
// namely 1, '5' and 49 zeros. A nonzero `forced` changes only the length byte, so the field still
// takes its usual room and everything after it stays aligned. The text must fit in `room`, or the
// field grows.
std::string Text(const std::string &s, std::size_t room, uint8_t forced) {
  std::string out(1 + room, '\0');
  out[0] = static_cast<char>(forced ? forced : s.size());
  out.replace(1, s.size(), s);
  return out;
}

// Writes the fields in stored order. The header takes 6 bytes, each frame 2 plus 75 for every
// item, and the tail 130, so Frames(3, 1, 1) gives 6 + 4 x 77 + 130 = 444 bytes. Tests that cut an
// entry short rely on these sizes.
std::string ScriptBytes(const Script &s) {
  std::string out = std::string("\x01\x02\x03", 3);
  PutU8(out, s.leadIn);
  PutU8(out, s.code);
  // The last frame's index is stored, not the count: four frames store 3. At least one frame is
  // needed, since an empty list would wrap to 255.
  PutU8(out, static_cast<uint8_t>(s.frames.size() - 1));
  for (const auto &frame : s.frames) {
    PutU8(out, static_cast<uint8_t>(frame.size()));
    PutU8(out, 0); // no extras
    for (const Item &i : frame) {
      PutU16LE(out, static_cast<uint16_t>(i.x));
      PutU16LE(out, static_cast<uint16_t>(i.y));
      PutU8(out, i.bound);
      out += Text(i.name, 50, s.forcedNameLength);
      PutU16LE(out, 0);
      PutU8(out, 0);
      for (int32_t v : {i.left, i.top, i.right, i.bottom})
        PutI32LE(out, v);
    }
  }
  PutU16LE(out, static_cast<uint16_t>(s.interval));
  out += Text(s.sound1, 60, s.forcedSoundLength);
  out += Text(s.sound2, 60, 0);
  PutU16LE(out, static_cast<uint16_t>(s.frame1));
  PutU16LE(out, static_cast<uint16_t>(s.frame2));
  PutU16LE(out, 0);
  return out;
}

// A script of n + 1 frames, each showing picture `name` once.
Script Frames(int n, uint8_t leadIn, uint8_t code, const std::string &name = "5") {
  // The loop below includes n, so n is the last frame's index and matches the number the script
  // stores.
  Script s;
  s.leadIn = leadIn;
  s.code = code;
  for (int i = 0; i <= n; ++i)
    s.frames.push_back({Item{name}});
  return s;
}

// A w x h picture of one colour.
std::string Picture(int32_t w, int32_t h, uint16_t colour) {
  // Every pixel is palette index 1, which is `colour`; index 0 is left unused so that any covered
  // canvas point can be told from the cleared background.
  return BuildPicture8(w, h, w, h, {0, colour}, std::vector<uint8_t>(static_cast<std::size_t>(w * h), 1));
}

// Gives each test a fresh manager, an 800 x 600 canvas cleared to 0, an empty picture cache and
// the clock at 1000. Scripts and Pictures must run before Load, which looks its entries up in the
// packages they set.
class Effects : public ::testing::Test {
protected:
  void SetUp() override {
    gClock = 1000;
    SetTimerClocks(TestClock, TestClock);
    Test_KongFuFSPLV = 0;
    arts = std::make_unique<TQI_KFManager>();
    // The hook stores the frame number along with the wave name, so a test can check when a sound
    // played and not only that it did.
    arts->SoundHook = [this](const std::string &w) { sounds.push_back({frameAtSound(), w}); };
    canvas.SetSize(800, 600);
    canvas.Fill(0);
    arts->Canvas = &canvas;
    zu_CachePictures = std::make_unique<Tzu_CachePictures>();
  }
  void TearDown() override {
    zu_CachePictures.reset();
    arts.reset();
    // Only some tests create a role; dropping it here keeps its skills from reaching the next
    // test.
    zu_Role.reset();
    SetTimerClocks(nullptr, nullptr);
    Test_KongFuFSPLV = 0;
  }
  void Scripts(std::vector<MrgEntry> entries, int32_t package = 1) {
    arts->SetScriptPackage(package, Tzu_MrgFile::FromBytes(BuildMrgPackage(std::move(entries))));
  }
  void Pictures(std::vector<MrgEntry> entries, int32_t package = 1) {
    arts->SetPicturePackage(package, Tzu_MrgFile::FromBytes(BuildMrgPackage(std::move(entries))));
  }
  // Loads an effect and remembers its index and kind. The kind starts at -7, so a test can tell a
  // load that wrote a kind from one that left it alone.
  int32_t Load(int32_t id, int32_t owner = 0) {
    int32_t kind = -7;
    lastIndex = arts->LoadSkillEffect(id, kind, owner);
    lastKind = kind;
    return lastIndex;
  }
  // Reads the effect in lastIndex, so with several effects loaded a test must set lastIndex to the
  // one it is about to step, or sounds are filed under the wrong frame. Gives -1 when there is no
  // such handle.
  int32_t frameAtSound() const {
    const TQI_KFHandle *h = arts->Handle(lastIndex);
    return h ? h->CurrentFrame : -1;
  }
  std::unique_ptr<TQI_KFManager> arts;
  Tzu_PlainPic canvas;
  std::vector<std::pair<int32_t, std::string>> sounds;
  int32_t lastIndex = -1, lastKind = -1;
};

// Each case goes straight to ReadScript on its own handle, with no package or registry between.
// The plain script comes first to show that the others fail for the one thing changed in them.
TEST_F(Effects, ScriptsWhoseSizesDoNotFitAreRefusedAndDrawNothing) {
  Script longName = Frames(3, 1, 1);
  longName.forcedNameLength = 51;
  Script longSound = Frames(3, 1, 1);
  longSound.forcedSoundLength = 61;
  Script negativeTop = Frames(3, 1, 1);
  // The height here is 2147483647 + 2147483648 = 4294967295, which does not fit in 32 signed bits,
  // so a check made by plain int32_t subtraction could not be relied on to catch it.
  negativeTop.frames[2][0].top = INT32_MIN;
  negativeTop.frames[2][0].bottom = INT32_MAX;
  Script negativeLeft = Frames(3, 1, 1);
  negativeLeft.frames[0][0].left = -1;
  struct Case {
    const char *what;
    std::string bytes;
    bool ok;
  } cases[] = {
      {"a plain script", ScriptBytes(Frames(3, 1, 1)), true},
      {"lead-in equal to the last frame", ScriptBytes(Frames(3, 3, 1)), false},
      {"lead-in beyond the last frame", ScriptBytes(Frames(3, 5, 1)), false},
      {"a last frame past 79", ScriptBytes(Frames(80, 1, 1)), false},
      {"a picture name of 51 bytes", ScriptBytes(longName), false},
      {"a sound name of 61 bytes", ScriptBytes(longSound), false},
      {"a source rectangle from the lowest to the highest row", ScriptBytes(negativeTop), false},
      {"a source rectangle left of its picture", ScriptBytes(negativeLeft), false},
      {"an entry cut in a frame", ScriptBytes(Frames(3, 1, 1)).substr(0, 100), false},
      {"an entry without its sound frames",
       ScriptBytes(Frames(3, 1, 1)).substr(0, ScriptBytes(Frames(3, 1, 1)).size() - 4), false},
  };
  // With 444 bytes in the plain script, the cut at 100 falls inside frame 1, which spans bytes 83
  // to 159. Dropping the last 4 bytes removes the second sound frame and the closing word but
  // leaves the first sound frame in place.
  for (const Case &c : cases) {
    TQI_KFHandle h(*arts);
    EXPECT_EQ(h.ReadScript(c.bytes, "1"), c.ok) << c.what;
    EXPECT_EQ(h.Body.Frames.empty(), !c.ok) << c.what;
    if (!c.ok) { // an empty effect ends at once and never reads a frame
      EXPECT_TRUE(h.Step(0, 0, 0, 0)) << c.what;
    }
  }
}

// L = 2, N = 9, code 1: frames 0..2 at the source, 3..8 at the target; the
// call that takes the frame from 8 to 9 reports the end.
TEST_F(Effects, APassDrawsTheLeadInAtTheSourceAndTheRestAtTheTarget) {
  Scripts({{"100101", ScriptBytes(Frames(9, 2, 1))}});
  Pictures({{"5", Picture(4, 4, 0x001F)}}, 2);
  // The script comes from package 1 and its picture "5" from package 2, so both must be set before
  // this load.
  const int32_t h = Load(100101);
  ASSERT_EQ(h, 0);
  EXPECT_EQ(lastKind, 1);
  std::vector<std::string> where;
  std::vector<bool> ends;
  for (int call = 0; call < 9; ++call) {
    // Clearing before every call means the probes see only what this call drew. A 4 x 4 picture
    // drawn for 100,100 is expected to cover 98,98, two pixels up and left, and likewise 298,298
    // for the target.
    canvas.Fill(0);
    ends.push_back(arts->DrawEffectStep(100, 100, 300, 300, h));
    where.push_back(canvas.At(98, 98) ? "source" : canvas.At(298, 298) ? "target" : "none");
  }
  EXPECT_EQ(where, (std::vector<std::string>{"source", "source", "source", "target", "target", "target", "target",
                                             "target", "target"}));
  EXPECT_EQ(ends, (std::vector<bool>{false, false, false, false, false, false, false, false, true}));
  EXPECT_EQ(arts->Handle(h)->CurrentFrame, 0) << "ready for the next pass";
  EXPECT_EQ(arts->Handle(h)->LeadInPending, 1);
}

// Code 7 runs its lead-in only, then stays where it is without an end.
TEST_F(Effects, CodeSevenNeverEnds) {
  Scripts({{"100101", ScriptBytes(Frames(5, 1, 7))}});
  // With a lead-in of 1, frames 0 and 1 are played and the effect then rests on frame 2, short of
  // its last frame 5, however many calls follow.
  const int32_t h = Load(100101);
  EXPECT_EQ(lastKind, 6);
  for (int call = 0; call < 20; ++call)
    EXPECT_FALSE(arts->DrawEffectStep(0, 0, 0, 0, h));
  EXPECT_EQ(arts->Handle(h)->CurrentFrame, 2);
}

// With a speed factor the frame waits for its interval on the clock; the
// override (0 by default) replaces the factor at every advance.
TEST_F(Effects, TheIntervalFollowsTheSpeedUnlessOverridden) {
  Scripts({{"100101", ScriptBytes(Frames(9, 0, 1))}});
  const int32_t h = Load(100101);
  Test_KongFuFSPLV = -1; // no override: the factor 10 counts
  arts->SpeedFactor = 10;
  TQI_KFHandle &e = *arts->Handle(h);
  // No time has passed on the clock yet, so the effect stays on frame 0; only after gClock moves
  // 30 ms does the next call take it to frame 1.
  arts->DrawEffectStep(0, 0, 0, 0, h); // lead-in: 30 ms
  EXPECT_EQ(e.CurrentFrame, 0);
  gClock += 30;
  arts->DrawEffectStep(0, 0, 0, 0, h);
  EXPECT_EQ(e.CurrentFrame, 1);
  gClock += 5;
  arts->DrawEffectStep(0, 0, 0, 0, h); // main frames: |20 - 20| x 10 / 10 = 0 ms
  EXPECT_EQ(e.CurrentFrame, 2);
  // The clock is not moved here. The wait of 0 ms still lets the frame go from 2 to 3, and it is
  // this advance that writes the override's 0 over the factor of 10.
  Test_KongFuFSPLV = 0;
  arts->SpeedFactor = 10;
  arts->DrawEffectStep(0, 0, 0, 0, h);
  EXPECT_EQ(e.CurrentFrame, 3);
  EXPECT_EQ(arts->SpeedFactor, 0) << "the override replaces the factor";
}

TEST_F(Effects, SoundsPlayOnTheirFramesAndTheFrameBefore) {
  Script s = Frames(9, 0, 1);
  s.sound1 = "S1";
  s.sound2 = "S2";
  s.frame1 = 4;
  s.frame2 = 7;
  Script quiet = Frames(9, 0, 1);
  Scripts({{"100101", ScriptBytes(s)}, {"100201", ScriptBytes(quiet)}});
  Pictures({{"5", Picture(4, 4, 0x001F)}}, 2);
  const int32_t h = Load(100101);
  // Nine calls make one full pass of frames 0 to 8, enough to cross both sound frames, 4 and 7,
  // once.
  for (int call = 0; call < 9; ++call)
    arts->DrawEffectStep(300, 300, 300, 300, h);
  // The frame before sound 1's plays it once the flag is clear; then each
  // sound frame plays its sound.
  EXPECT_EQ(sounds, (std::vector<std::pair<int32_t, std::string>>{{3, "S1"}, {4, "S1"}, {7, "S2"}}));
  sounds.clear();
  const int32_t q = Load(100201);
  // Eighteen calls are two passes. The script names no sound of its own, so the effect falls back
  // to "801201" and plays it once in each pass.
  for (int call = 0; call < 18; ++call)
    arts->DrawEffectStep(300, 300, 300, 300, q);
  EXPECT_EQ(sounds.size(), 2u) << "once a pass";
  EXPECT_EQ(sounds[0].second, "801201");
}

TEST_F(Effects, OffScreenPicturesAreSkippedAndMissingPicturesDrawNothing) {
  Scripts({{"100101", ScriptBytes(Frames(3, 0, 1))}, {"100201", ScriptBytes(Frames(3, 0, 1, "77"))}});
  Pictures({{"5", Picture(4, 4, 0x001F)}}, 2);
  // The accepted area reaches 200 pixels past the left and top edges and includes its limits: -200
  // passes and -201 does not, 600 passes and 601 does not.
  EXPECT_TRUE(TQI_KFManager::IsOnScreen(-200, -200));
  EXPECT_TRUE(TQI_KFManager::IsOnScreen(800, 600));
  EXPECT_FALSE(TQI_KFManager::IsOnScreen(-201, 0));
  EXPECT_FALSE(TQI_KFManager::IsOnScreen(0, 601));
  const int32_t h = Load(100101);
  arts->DrawEffectStep(2000, 2000, 2000, 2000, h);
  EXPECT_EQ(zu_CachePictures->CountHeld(), 0) << "nothing fetched for an off-screen point";
  // Picture "77" is in no package. The load still succeeds and leaves a reference numbered 0,
  // which the draw call passes over without asking the cache for anything.
  const int32_t missing = Load(100201);
  EXPECT_EQ(arts->Handle(missing)->Pictures.at(0).Number, 0);
  arts->DrawEffectStep(300, 300, 300, 300, missing);
  EXPECT_EQ(zu_CachePictures->CountHeld(), 0);
}

TEST_F(Effects, FullEffectsOffDrawOnlyTheFramesOfPicture160) {
  // Must be set before Load, because pictures are resolved while loading: the plain effect ends up
  // with no picture references at all. The last line of the test puts the setting back, as the
  // fixture does not.
  FullEffectsSetting = 0;
  Scripts({{"100101", ScriptBytes(Frames(3, 0, 1))}, {"100201", ScriptBytes(Frames(3, 0, 1, "160"))}});
  Pictures({{"5", Picture(4, 4, 0x001F)}, {"160", Picture(4, 4, 0x07E0)}}, 2);
  const int32_t plain = Load(100101);
  EXPECT_TRUE(arts->Handle(plain)->Pictures.empty()) << "not resolved";
  arts->DrawEffectStep(300, 300, 300, 300, plain);
  EXPECT_EQ(arts->Handle(plain)->CurrentFrame, 1) << "the frame still advances";
  const int32_t shown = Load(100201);
  arts->DrawEffectStep(300, 300, 300, 300, shown);
  EXPECT_NE(canvas.At(298, 298), 0);
  FullEffectsSetting = 1;
}

TEST_F(Effects, TheRegistryLoadsOnceAndMapsIdsToScripts) {
  // Every script has a different code, so the kind returned by Load shows which entry was used.
  // 100101 is in package 1 with code 1 and in package 4 with code 9; kind 5 means package 4 was
  // read.
  Scripts({{"0", ScriptBytes(Frames(2, 0, 8))},
           {"110705", ScriptBytes(Frames(2, 0, 3))},
           {"102703", ScriptBytes(Frames(2, 0, 5))},
           {"100101", ScriptBytes(Frames(2, 0, 1))}});
  Scripts({{"100101", ScriptBytes(Frames(2, 0, 9))}}, 4);
  EXPECT_EQ(Load(100101, 3), 0);
  EXPECT_EQ(lastKind, 5) << "code 9 from package 4";
  EXPECT_EQ(Load(100101, 3), 0) << "the same owner finds it";
  EXPECT_EQ(lastKind, -7) << "code 9 of a loaded effect leaves the kind";
  EXPECT_EQ(Load(100101, 4), 1) << "another owner gets its own";
  EXPECT_EQ(Load(110805), 2);
  EXPECT_EQ(lastKind, 2) << "110805 plays 110705";
  // The slot records the id of the script played, 102703, and not the 132101 that was asked for.
  EXPECT_EQ(Load(132101), 3);
  EXPECT_EQ(arts->Slot(3).EffectId, 102703);
  EXPECT_EQ(lastKind, 3);
  EXPECT_EQ(Load(999001), 4);
  EXPECT_EQ(lastKind, 0) << "the fallback script (code 8)";
  // After a reset, indices start again at 0 and the effect is loaded anew, for an owner that had
  // none before.
  arts->ResetEffects();
  EXPECT_EQ(Load(100101, 9), 0);
  EXPECT_EQ(arts->HandleCount(), 2);
}

TEST_F(Effects, PastTwoHundredFiftyLoadsOwnersShareEffectsExcept801401) {
  Scripts({{"0", ScriptBytes(Frames(2, 0, 1))}});
  // Only the fallback script "0" exists, so each of these ids loads from it and takes its own
  // index. The 251 loads carry indices 0 to 250; after them, 200000 asked for by owner 7 gives
  // back owner 0's index 0.
  for (int32_t i = 0; i < 251; ++i)
    Load(200000 + i, 0);
  EXPECT_EQ(Load(200000, 7), 0) << "shared across owners";
  const int32_t first = Load(801401, 1);
  EXPECT_NE(Load(801401, 2), first);
}

// The slot ring wraps at 2000 while the handle list grows on; each slot
// keeps its own handle's index.
TEST_F(Effects, AfterTheRingWrapsSlotsStillNameTheirOwnEffects) {
  Scripts({{"0", ScriptBytes(Frames(2, 0, 1))}});
  // The ids are all different, so no load is answered by an earlier effect and exactly 2000 slots
  // are filled. The next load then lands on slot 0, over id 300000, while its handle index goes on
  // to 2000.
  for (int32_t i = 0; i < 2000; ++i)
    Load(300000 + i, i % 200 + 1);
  EXPECT_EQ(arts->RingPosition(), 0);
  const int32_t late = Load(555555, 1);
  EXPECT_EQ(late, 2000);
  EXPECT_EQ(arts->Slot(0).EffectId, 555555);
  EXPECT_EQ(Load(555555, 1), 2000) << "found in slot 0, still its own effect";
}

TEST_F(Effects, ACreatedArtIsAssembledFromItsLights) {
  // The id 12345 is asked for below as 1234501, that is 12345 x 100 + 1. Each light number becomes
  // a picture name by adding 1000, so 5 gives "1005" and 100 gives "1100".
  arts->SelfCreatedArts = {{12345, {5, 100, 16, 80}, "made", 0, 0, 7}};
  // No skill is added to the role, so the art counts as not learnt, which shows in the code of 98.
  zu_Role = std::make_unique<Tzu_Role>();
  EXPECT_EQ(arts->GetCreatedArtEffectParts(12345), (std::array<std::string, 4>{"1005", "1100", "1016", "1080"}));
  const int32_t h = Load(1234501);
  const TQI_KFHandle &e = *arts->Handle(h);
  EXPECT_EQ(e.AssembledFrames, 30);
  // An assembled effect has its lead-in, 30, beyond its last frame, 29. ReadScript refuses that in
  // a stored script, so the rule does not hold for every loaded effect.
  EXPECT_EQ(e.Body.LeadIn, 30);
  EXPECT_EQ(e.Body.LastFrame, 29);
  EXPECT_EQ(e.Body.Code, 98) << "not learnt to 50";
  EXPECT_EQ(lastKind, 5);
  EXPECT_EQ(e.Body.Sound1, LightSoundWave(7));
  // The first two parts take 6 and 12 frames, so frame 19 is the third part's second frame. Its
  // source is one strip of 348 rows down, rows 348 to 696, while the first part's strips are 350
  // rows high.
  const TKFPictureItem &third = e.Body.Frames.at(6 + 12 + 1).Pictures.at(0);
  EXPECT_EQ(third.Name, "1016");
  EXPECT_EQ(third.Top, 348);
  EXPECT_EQ(third.Bottom, 696);
  EXPECT_EQ(e.Body.Frames.at(1).Pictures.at(0).Top, 350);
  for (int call = 0; call < 40; ++call)
    arts->DrawEffectStep(0, 0, 0, 0, h); // plays its frames without reading past them
}

TEST_F(Effects, TheSpeedFactorFollowsTheFightersSpeedEntry) {
  arts->SpeedFighterId = 42;
  struct Case {
    uint16_t value;
    uint8_t factor;
  } cases[] = {{0, 10}, {19, 10}, {20, 9}, {40, 8}, {60, 6}, {80, 4}, {100, 2}, {299, 2}, {300, 0}, {600, 0}};
  for (const Case &c : cases) {
    // The entry numbered 1 is a decoy: were its 500 used in place of the 3004 entry's value, the
    // factor would be 0 in every case.
    arts->EffectSpeeds = {{42, 1, 500}, {42, 3004, c.value}};
    arts->UpdateEffectSpeed(42);
    EXPECT_EQ(arts->SpeedFactor, c.factor) << c.value;
  }
  // Relies on the loop's last case, 600, having left the factor at 0.
  arts->EffectSpeeds = {{42, 3004, 700}};
  arts->UpdateEffectSpeed(42);
  EXPECT_EQ(arts->SpeedFactor, 0) << "above 600 the factor stays";
  // Fighter 43 is not the one in SpeedFighterId and has no entry, and the factor goes back to the
  // slowest step, 10.
  arts->UpdateEffectSpeed(43);
  EXPECT_EQ(arts->SpeedFactor, 10);
}

TEST(EffectKinds, ScriptIdsAndKindAdjustments) {
  // Pairs of an effect id and the script it plays. Neighbouring ids can differ: 110800 is sent to
  // 110705, while 110811 plays its own script, as does the created-art id 1234501.
  struct Case {
    int32_t id, script;
  } scripts[] = {{110800, 110705}, {110811, 110811}, {360905, 360800}, {190500, 801001},
                 {382910, 801001}, {151106, 151107}, {330705, 800901}, {1234501, 1234501}};
  for (const Case &c : scripts)
    EXPECT_EQ(TQI_KFManager::GetEffectScriptId(c.id), c.script) << c.id;
  TQI_KFManager arts;
  EXPECT_EQ(arts.AdjustEffectKind(133401, 2), 10);
  EXPECT_EQ(arts.AdjustEffectKind(151101, 2), 5);
  EXPECT_EQ(arts.AdjustEffectKind(394201, 2), 1);
  EXPECT_EQ(arts.AdjustEffectKind(552701, 2), 2) << "not learnt";
  zu_Role = std::make_unique<Tzu_Role>();
  // The skill number is the effect id without its last two digits: 552701 / 100 = 5527. Once the
  // role has that skill the kind becomes 10, and with Level at 200 it becomes 0.
  zu_Role->Skills[0] = TRoleSkill{0, 185, 0, 5527};
  zu_Role->SkillCount = 1;
  EXPECT_EQ(arts.AdjustEffectKind(552701, 2), 10);
  zu_Role->Skills[0].Level = 200;
  EXPECT_EQ(arts.AdjustEffectKind(552701, 2), 0);
  // This test has no fixture, so it must drop the global role itself.
  zu_Role.reset();
}

TEST(LightSounds, NumbersOneToOneHundredTwenty) {
  EXPECT_EQ(LightSoundWave(1), "100602A");
  EXPECT_EQ(LightSoundName(120), "剑气飞扬");
  EXPECT_EQ(LightSoundWave(0), "");
  EXPECT_EQ(LightSoundWave(121), "");
  // Different light numbers may share a name yet have different waves, so a name cannot serve as a
  // key to a sound.
  for (auto [a, b] : {std::pair{6, 72}, std::pair{74, 81}, std::pair{25, 119}}) {
    EXPECT_EQ(LightSoundName(a), LightSoundName(b));
    EXPECT_NE(LightSoundWave(a), LightSoundWave(b));
  }
}

// ---- the effect picture cache ----

class PictureCache : public ::testing::Test {
protected:
  // Pictures 1..n of w x h in one package.
  void Make(int32_t n, int32_t w, int32_t h) {
    std::vector<MrgEntry> entries;
    for (int32_t i = 1; i <= n; ++i)
      entries.push_back({std::to_string(i), Picture(w, h, 0xFFFF)});
    package = Tzu_MrgFile::FromBytes(BuildMrgPackage(std::move(entries)));
    // The references hold raw pointers into the package just replaced, so they have to be rebuilt
    // with it.
    refs.clear();
    for (int32_t i = 1; i <= n; ++i)
      refs.push_back({i, package.get(), package->IndexOf(std::to_string(i)), 0, w});
  }
  std::unique_ptr<Tzu_MrgFile> package;
  std::vector<TKFPictureRef> refs;
  // Declared after the package and the references, so it is destroyed before them.
  Tzu_CachePictures cache;
};

// A 512 x 1024 picture counts as 2 bytes a pixel, 1048576 in all, so eight fill the budget
// exactly. Using picture 1 again leaves picture 2 the oldest; loading 9 then pushes out 2, and
// loading 10 pushes out 3.
TEST_F(PictureCache, KeepsTheNewestWithinTheBudgetAndFreesTheLeastRecentlyUsed) {
  Make(10, 512, 1024);          // 1 MiB each
  cache.SetBudget(8 * 1048576); // the smallest machine's budget
  for (int32_t i = 0; i < 8; ++i)
    ASSERT_NE(cache.Get(refs[static_cast<std::size_t>(i)]), nullptr);
  cache.Get(refs[0]); // picture 1 becomes the newest
  cache.Get(refs[8]);
  cache.Get(refs[9]);
  EXPECT_EQ(cache.CountHeld(), 8);
  std::vector<int32_t> held;
  // Entries are numbered from 1, and KeyOf gives 0 for an empty one. The keys are sorted
  // afterwards because the order of entries says nothing about age.
  for (int32_t n = 1; n <= Tzu_CachePictures::kEntries; ++n)
    if (cache.KeyOf(n))
      held.push_back(cache.KeyOf(n));
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, (std::vector<int32_t>{1, 4, 5, 6, 7, 8, 9, 10})) << "2 and 3 went first";
  EXPECT_EQ(cache.Used(), 8 * 1048576);
}

// A reference remembers its entry number, but the entry may since have gone to another picture.
// Get therefore has to compare the key: here b points at the entry holding picture 1, and is given
// another entry holding picture 2.
TEST_F(PictureCache, AReferenceWhoseEntryWasTakenOverLoadsAgain) {
  Make(2, 2, 2);
  TKFPictureRef a = refs[0], b = refs[1];
  cache.Get(a);
  b.CacheSlot = a.CacheSlot; // a stale entry number
  Tzu_Mem8bit *p = cache.Get(b);
  ASSERT_NE(p, nullptr);
  EXPECT_NE(b.CacheSlot, a.CacheSlot);
  EXPECT_EQ(cache.KeyOf(b.CacheSlot), 2);
}

// The picture is far larger than the budget of 1000 bytes. Freeing down to the budget must spare
// the one just loaded, or the caller would receive a pointer to a freed picture.
TEST_F(PictureCache, ThePictureAboutToBeReturnedIsNeverEvicted) {
  Make(1, 512, 1024);
  cache.SetBudget(1000);
  Tzu_Mem8bit *p = cache.Get(refs[0]);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width, 512) << "the picture is alive";
  EXPECT_EQ(cache.CountHeld(), 1);
}

TEST_F(PictureCache, The301stPictureTakesOverTheOldestAndClearKeepsTheBudget) {
  Make(301, 1, 1);
  // Taken by reference because Get writes the entry number back into CacheSlot, which the checks
  // below compare. The pictures are 1 x 1 so that the limit of 300 entries is met and not the byte
  // budget.
  for (TKFPictureRef &r : refs)
    ASSERT_NE(cache.Get(r), nullptr);
  EXPECT_EQ(cache.CountHeld(), 300);
  EXPECT_EQ(cache.KeyOf(refs[300].CacheSlot), 301);
  EXPECT_EQ(refs[300].CacheSlot, refs[0].CacheSlot) << "the first picture's entry";
  cache.SetBudget(12345);
  cache.Clear();
  EXPECT_EQ(cache.CountHeld(), 0);
  EXPECT_EQ(cache.Used(), 0);
  EXPECT_EQ(cache.Budget(), 12345);
  // This reference still carries its entry number from before Clear, and must load again instead
  // of trusting it.
  EXPECT_NE(cache.Get(refs[5]), nullptr);
}

// The special-art show over a fighter: which statuses start it, and how it
// ends after 17 animation steps, clearing the statuses that started it.
class PureShow : public ::testing::Test {
protected:
  void SetUp() override {
    gClock = 1000;
    SetTimerClocks(TestClock, TestClock);
    QI_KFManager = std::make_unique<TQI_KFManager>();
    VEX_PureShow = std::make_unique<TVEX_PureShow>();
  }
  void TearDown() override {
    // The show is released while the manager holding its ShowEntries still exists.
    TVEX_PureShow::Release();
    QI_KFManager.reset();
    SetTimerClocks(nullptr, nullptr);
  }
  // Owns the status bytes. View passes pointers to them, so a show clears them in place and the
  // test reads the result from the fighter itself.
  struct Fighter {
    int32_t id = 7;
    uint8_t art1 = 0, art2 = 0, force = 0;
    TShowFighter View() { return {id, &art1, &art2, &force}; }
  };
  // Steps the show as the frames do until it ends (at most 100 steps 20 ms
  // apart); the steps taken.
  int32_t PlayOut(int32_t mode, Fighter &f) {
    // The clock moves only after a step that leaves the show running, so the first step sees the
    // starting time. A result of 1 would mean that no show started, and -1 that it did not end
    // within 100 steps.
    for (int32_t step = 1; step <= 100; ++step) {
      VEX_PureShow->Step(mode, f.View());
      if (!VEX_PureShow->IsShowing(f.id))
        return step;
      gClock += 20;
    }
    return -1;
  }
};

TEST_F(PureShow, OnlyTheListedStatusesStartAShow) {
  const struct {
    int32_t mode;
    uint8_t art1, force;
    bool shown;
  } cases[] = {
      {2, 17, 0, true},  {2, 19, 0, true}, {2, 20, 0, false}, {2, 21, 0, true},  {2, 42, 0, true}, {2, 43, 0, false},
      {2, 58, 0, false}, {2, 59, 0, true}, {2, 62, 0, true},  {2, 63, 0, false}, {3, 0, 34, true}, {3, 0, 43, true},
      {3, 0, 44, false}, {3, 0, 73, true}, {3, 0, 33, false}, {2, 0, 34, true},  {5, 17, 0, true},
  };
  // The values sit on both sides of each limit, such as art 42 and 43 or force 43 and 44. Modes 2
  // and 3 are not tied to one status: force 34 starts a show in mode 2 as well.
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " art " << int{c.art1} << " force " << int{c.force});
    // All cases use fighter 7, so a show left by the case before would make this one look shown.
    QI_KFManager->ShowEntries.fill({0, 0});
    Fighter f;
    f.art1 = c.art1;
    f.force = c.force;
    VEX_PureShow->Step(c.mode, f.View());
    EXPECT_EQ(VEX_PureShow->IsShowing(f.id), c.shown);
  }
}

// The counter moves when 20 ms have passed since the timer started, and the
// timer starts again on the step after that: stepped every 20 ms it moves
// every second step, so seventeen counts take 34 steps and the 35th ends it.
TEST_F(PureShow, TheShowEndsAfterSeventeenCountsAndClearsItsStatuses) {
  Fighter art;
  art.art1 = 17;
  art.art2 = 18;
  art.force = 35;
  EXPECT_EQ(PlayOut(2, art), 35);
  EXPECT_EQ(art.art1, 0);
  EXPECT_EQ(art.art2, 0);
  EXPECT_EQ(art.force, 35) << "the art show leaves the inner force";

  // Carries id 7 like the fighter before, so the first show must be over by now. In this run the
  // force is cleared, and art2 with it.
  Fighter force;
  force.art2 = 18;
  force.force = 73;
  EXPECT_EQ(PlayOut(3, force), 35);
  EXPECT_EQ(force.force, 0);
  EXPECT_EQ(force.art2, 0);
}

TEST_F(PureShow, AllFiveHundredEntriesTakenLeavesANewFighterWithoutAShow) {
  // Takes every entry under ids 1000 to 1499, none of them the new fighter's 7. With no room the
  // step starts nothing and leaves the status standing.
  for (int32_t i = 0; i < 500; ++i)
    QI_KFManager->ShowEntries[static_cast<std::size_t>(i)] = {1000 + i, 0};
  Fighter f;
  f.art1 = 17;
  VEX_PureShow->Step(2, f.View());
  EXPECT_FALSE(VEX_PureShow->IsShowing(f.id));
  EXPECT_EQ(f.art1, 17);
}

// The cooperative light: each kind plays its frames once, 50 ms apart, and
// ends after its last (the eighth of kind 1, the seventeenth of kind 0),
// freeing itself. Without the sample packages no picture is drawn, but the
// frames run the same.
TEST(CooperateLight, EachKindEndsAfterItsLastFrame) {
  gClock = 1000;
  SetTimerClocks(TestClock, TestClock);
  for (const auto &[kind, frames] : {std::pair<uint8_t, int32_t>{1, 8}, {0, 17}}) {
    SCOPED_TRACE(int{kind});
    StartCooperateLight(kind);
    ASSERT_NE(VEX_CooperateLight, nullptr);
    VEX_CooperateLight->MoveTo(300, 200);
    int32_t last = -1, draws = 0;
    // Draw may end the light and clear the global, so the pointer is tested before each round and
    // Frame is read before Draw. The limit of 200 stops a light that never ends from hanging the
    // test.
    while (VEX_CooperateLight && draws < 200) {
      last = VEX_CooperateLight->Frame;
      VEX_CooperateLight->Draw();
      ++draws;
      gClock += 50;
    }
    EXPECT_EQ(VEX_CooperateLight, nullptr) << "the light ends";
    EXPECT_EQ(last, frames - 1) << "the last frame drawn";
  }
  SetTimerClocks(nullptr, nullptr);
}

// Twenty effects playing at once, as the frame loop plays them: each frame
// drawn (twice, as a resting check would) and then stepped. The drawings
// change no effect's state and give the same pixels both times, and the
// frames, sounds and ends are those of drawing and stepping in one call.
TEST_F(Effects, TwentyEffectsDrawnApartFromTheirStepPlayAsInOneCall) {
  Script s = Frames(9, 2, 1);
  s.sound1 = "S1";
  s.frame1 = 4;
  Script wide = Frames(7, 1, 0);
  // The points below run from x = 40 to 734, so an offset of 900 puts this picture past the right
  // edge for all twenty effects.
  wide.frames[3].push_back(Item{"5", 900, 0}); // a picture off the screen: its sound waits
  wide.sound1 = "W1";
  wide.frame1 = 3;
  struct Run {
    std::vector<uint64_t> canvases;
    std::vector<std::pair<int32_t, std::string>> sounds;
    std::vector<bool> ends;
  };
  // Folds the canvas into one number, so 40 frames can be compared without keeping 480000 pixels
  // for each. Every pixel is mixed in before a multiplication, so the position of a pixel counts
  // as well as its value.
  const auto canvasSum = [this] {
    uint64_t h = 0xCBF29CE484222325ull;
    for (int32_t y = 0; y < canvas.Height; ++y)
      for (int32_t x = 0; x < canvas.Width; ++x)
        h = (h ^ canvas.At(x, y)) * 0x100000001B3ull;
    return h;
  };
  // Copies the values into a tuple, so a snapshot taken before drawing does not change along with
  // the handle.
  const auto stateOf = [](const TQI_KFHandle &e) {
    return std::tuple(e.CurrentFrame, e.LeadInPending, e.SoundOnce, e.SoundPlayed, e.Timer.Idle());
  };
  // Runs the same 40 frames from the same start in either manner. The manager is built anew and
  // the clock set back to 1000, so the hook, canvas and packages have to be attached again.
  const auto play = [&](bool apart) {
    arts = std::make_unique<TQI_KFManager>();
    arts->SoundHook = [this](const std::string &w) { sounds.push_back({frameAtSound(), w}); };
    arts->Canvas = &canvas;
    Scripts({{"100101", ScriptBytes(s)}, {"100201", ScriptBytes(wide)}});
    Pictures({{"5", Picture(4, 4, 0x001F)}}, 2);
    sounds.clear();
    gClock = 1000;
    std::vector<int32_t> handles;
    // Each effect has its own owner number, which gives it its own handle; with a shared owner the
    // two ids would yield only two effects.
    for (int32_t i = 0; i < 20; ++i)
      handles.push_back(Load(i % 2 ? 100201 : 100101, i));
    Run run;
    const auto pointOf = [](int32_t i) { return std::pair(40 + 36 * i, 100 + 20 * (i % 5)); };
    for (int32_t frame = 0; frame < 40; ++frame, gClock += 20) {
      canvas.Fill(0);
      if (!apart) {
        for (int32_t i = 0; i < 20; ++i) {
          const auto [x, y] = pointOf(i);
          lastIndex = handles[static_cast<std::size_t>(i)];
          run.ends.push_back(arts->DrawEffectStep(x, y, x + 10, y + 30, lastIndex));
        }
        run.canvases.push_back(canvasSum());
        continue;
      }
      // Drawn twice, as a frame checked at rest: the same pixels, no state
      // moved.
      std::vector<decltype(stateOf(*arts->Handle(0)))> before;
      // Taken before both drawings and compared after them, so a change made by either one shows.
      for (int32_t h : handles)
        before.push_back(stateOf(*arts->Handle(h)));
      uint64_t drawn[2] = {};
      for (uint64_t &sum : drawn) {
        canvas.Fill(0);
        for (int32_t i = 0; i < 20; ++i) {
          const auto [x, y] = pointOf(i);
          arts->DrawEffectFrame(x, y, x + 10, y + 30, handles[static_cast<std::size_t>(i)], false);
        }
        sum = canvasSum();
      }
      EXPECT_EQ(drawn[0], drawn[1]) << "frame " << frame;
      for (std::size_t i = 0; i < handles.size(); ++i)
        EXPECT_EQ(stateOf(*arts->Handle(handles[i])), before[i]) << "frame " << frame << ", effect " << i;
      run.canvases.push_back(drawn[0]);
      // Stepping waits until everything is drawn and keeps the order of the handles, so sounds and
      // ends line up entry by entry with those of the other run.
      for (int32_t i = 0; i < 20; ++i) {
        const auto [x, y] = pointOf(i);
        lastIndex = handles[static_cast<std::size_t>(i)];
        run.ends.push_back(arts->StepEffectFrame(x, y, x + 10, y + 30, lastIndex, false));
      }
    }
    run.sounds = sounds;
    return run;
  };
  const Run together = play(false);
  const Run apart = play(true);
  EXPECT_EQ(apart.canvases, together.canvases);
  EXPECT_EQ(apart.sounds, together.sounds);
  EXPECT_EQ(apart.ends, together.ends);
  EXPECT_FALSE(together.sounds.empty());
  // Guards against a hollow match: two runs that both drew nothing would also be equal. The count
  // reaches the full size only when every canvas equals the first.
  EXPECT_NE(std::count(together.canvases.begin(), together.canvases.end(), together.canvases.front()),
            static_cast<long>(together.canvases.size()))
      << "the frames change as the effects play";
  EXPECT_NE(std::find(together.ends.begin(), together.ends.end(), true), together.ends.end());
}

} // namespace
} // namespace zu::test
