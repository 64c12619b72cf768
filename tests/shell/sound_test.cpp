/*
 * Checks how sounds are loaded from a package built in memory, given slots and played, and how the
 * wave reader limits what it reads. MakeForm packs short silent waves, one piece of music and one
 * entry that is no wave into a TsoundForm. Tests of a single form keep it local, while those of
 * PlaySoundEffect and PlayMusic put it into the global soundForm and reset it at the end. Effects
 * and music start switched off and must be toggled on first.
 */
#include <gtest/gtest.h>

#include "base/clock.h"
#include "data/zu_sound.h"
#include "res/zu_file.h"
#include "support/res_builders.h"

using namespace zu;

namespace {

// A minimal RIFF/WAVE file: 16-bit mono PCM with `samples` zero samples.
std::string Wav(int samples, uint32_t claimedData = 0) {
  return test::BuildWave(std::string(static_cast<std::size_t>(samples) * 2, '\0'), claimedData);
}

std::unique_ptr<TsoundForm> MakeForm(int effects) {
  std::vector<test::MrgEntry> entries;
  for (int i = 0; i < effects; ++i)
    entries.push_back({"FX" + std::to_string(i), Wav(10)});
  entries.push_back({"BAK001", Wav(100)});
  entries.push_back({"BROKEN", "not a wave at all"});
  std::vector<std::unique_ptr<Tzu_MrgFile>> packages;
  packages.push_back(Tzu_MrgFile::FromBytes(test::BuildMrgPackage(entries)));
  return std::make_unique<TsoundForm>(std::move(packages), true);
}

} // namespace

TEST(SoundManager, EffectSlotsFillThenReuseRoundRobin) {
  auto form = MakeForm(20);
  form->ToggleEffects();
  // Seventeen effects fill slots 4 to 20. The eighteenth name, fx17, then takes slot 4 again.
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(form->LoadEffect("fx" + std::to_string(i), 0, 0, 0), 4 + i);
  EXPECT_EQ(form->LoadEffect("FX3", 0, 0, 0), 7); // already loaded: the same slot
  EXPECT_EQ(form->LoadEffect("fx17", 0, 0, 0), 4);
  EXPECT_EQ(form->LoadEffect("fx18", 0, 0, 0), 5);
  EXPECT_EQ(form->SlotName(4), "FX17");
  EXPECT_EQ(form->LoadEffect("missing", 0, 0, 0), -1);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(form->SlotName(i), "");
  form->ToggleEffects();
  EXPECT_EQ(form->FindWave("FX17"), -1); // effects off: not found
  EXPECT_EQ(form->LoadEffect("fx19", 0, 0, 0), -1);
}

TEST(SoundManager, DebounceOnlyTheLastName) {
  soundForm = MakeForm(3);
  soundForm->ToggleEffects();
  // Only a repeat of the last name is held back: fx0 at 1500 is muted 500 ms after it played, but
  // at 2500 it plays only 179 ms after its last play because fx1 came between. Without debounce it
  // plays regardless.
  struct Step {
    const char *name;
    bool debounce;
    uint32_t at;
    int plays;
  } steps[] = {
      {"fx0", true, 1000, 1}, {"FX0", true, 1500, 1}, {"fx0", false, 1600, 2},
      {"fx0", true, 2321, 3}, {"fx1", true, 2400, 4}, {"fx0", true, 2500, 5},
  };
  for (const auto &s : steps) {
    zu_NowTime = s.at;
    PlaySoundEffect(s.name, s.debounce);
    EXPECT_EQ(soundForm->PlayCount(), s.plays) << s.name << " at " << s.at;
  }
  soundForm.reset();
}

TEST(SoundManager, MusicFollowsItsNameAndSwitch) {
  soundForm = MakeForm(1);
  PlayMusic("BAK001");
  EXPECT_EQ(CurrentMusicName(), ""); // music off: the name is forgotten
  soundForm->ToggleMusic();
  PlayMusic("BAK001");
  EXPECT_EQ(CurrentMusicName(), "BAK001");
  PlayMusic("A_NAME_LONGER_THAN_15");
  EXPECT_EQ(CurrentMusicName(), "A_NAME_LONGER_T");
  // LoadMusic lets the error out, while PlayMusic catches it and still remembers the name.
  EXPECT_THROW(soundForm->LoadMusic("BROKEN", 1, 0, 0), EStreamError);
  PlayMusic("BROKEN"); // a broken wave ends the call quietly
  EXPECT_EQ(CurrentMusicName(), "BROKEN");
  soundForm.reset();
}

TEST(WaveStream, ParsesChunksAndBoundsTheData) {
  auto package = Tzu_MrgFile::FromBytes(
      test::BuildMrgPackage({{"GOOD", Wav(4)}, {"LIAR", Wav(4, 0x7FFFFFF0)}, {"JUNK", "RIFF....WAVX"}}));
  Tzu_WaveStream good(package.get(), package->IndexOf("GOOD"));
  EXPECT_THROW(good.ReadSamples(0, nullptr, 0), EStreamError);
  good.Open();
  EXPECT_EQ(good.DataSize(), 8);
  EXPECT_THROW(good.Open(), EStreamError);
  char buf[64];
  // Of eight data bytes, two remain after offset 6, so a request for 64 returns 2.
  EXPECT_EQ(good.ReadSamples(6, buf, 64), 2);

  Tzu_WaveStream liar(package.get(), package->IndexOf("LIAR"));
  liar.Open();
  EXPECT_EQ(liar.DataSize(), 8); // cut to what the entry holds
  Tzu_WaveStream junk(package.get(), package->IndexOf("JUNK"));
  EXPECT_THROW(junk.Open(), EStreamError);
}
