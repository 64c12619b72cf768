// The sound manager: short effects from the sound packages in twenty wave
// slots (1..3 reserved, 4..20 for effects, reused round-robin when full) and
// one piece of background music streamed from the same packages. Effects and
// music each have a switch; without an audio device everything is silent.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace zu {

class Tzu_MrgFile;
namespace sound {
class Wave;
class MusicStream;
} // namespace sound

class EStreamError : public Exception {
public:
  explicit EStreamError(const std::string &msg) : Exception(msg) {}
};

// A RIFF/WAVE reader over one package entry.
class Tzu_WaveStream {
public:
  Tzu_WaveStream(Tzu_MrgFile *package, int32_t entry);
  void Open();
  int32_t DataSize() const { return opened_ ? dataSize_ : 0; }
  // Reads up to count sample bytes at `position` of the sample data.
  int32_t ReadSamples(int32_t position, void *buffer, int32_t count);
  // The whole entry, as the platform's music player takes it.
  std::string EntryBytes() const;

private:
  Tzu_MrgFile *package_;
  int32_t entry_;
  bool opened_ = false;
  uint32_t entrySize_ = 0;
  int32_t dataStart_ = 0;
  int32_t dataSize_ = 0;
  int32_t formatSize_ = 0;
};

class TsoundForm {
public:
  static constexpr int kSlots = 20;
  static constexpr int kReserved = 3;
  static constexpr uint32_t kDebounceMs = 720;

  // The seven packages, searched in this order for every name.
  static std::vector<std::string> DefaultPackagePaths();

  // Opens the packages and the sound device (silent when there is none).
  explicit TsoundForm(const std::vector<std::string> &packagePaths);
  // For tests: packages already in memory; `deviceAvailable` runs the slot
  // bookkeeping even where no audio device exists.
  TsoundForm(std::vector<std::unique_ptr<Tzu_MrgFile>> packages, bool deviceAvailable);
  ~TsoundForm();

  bool ToggleEffects();
  bool ToggleMusic();
  bool EffectsOn() const { return effectsOn_; }
  bool MusicOn() const { return musicOn_; }
  bool DeviceAvailable() const { return deviceAvailable_; }

  int LoadEffect(std::string_view name, int looped, int p1, int p2);
  int LoadMusic(std::string_view name, int looped, int p1, int p2);
  int FindWave(std::string_view name) const;
  void StopWaveAt(int index);
  void StopEffect(std::string_view name);
  void PlayEffectWave(std::string_view name);
  void StopAll();
  void StopEffects();
  void PlayMusicStream();
  void StopMusicStream();
  void HaltMusic();
  void UpdateMusic();

  // The upper-cased name in slot 1..20 ("" when empty).
  const std::string &SlotName(int slot) const;
  int NextReuseSlot() const { return reuse_; }
  // How many times a wave was started (for tests and the debug overlay).
  int PlayCount() const { return plays_; }

private:
  struct Slot {
    std::string name;
    int32_t size = 0;
    std::unique_ptr<sound::Wave> wave;
  };
  // The package and entry holding a name; false when none has it.
  bool FindEntry(std::string_view upperName, Tzu_MrgFile *&package, int32_t &entry) const;
  void FillSlot(Slot &slot, const std::string &upperName, Tzu_MrgFile *package, int32_t entry);
  void Init(bool deviceAvailable);

  std::vector<std::unique_ptr<Tzu_MrgFile>> packages_;
  int reuse_ = 4;
  bool effectsOn_ = false;
  bool musicOn_ = false;
  bool deviceAvailable_ = false;
  std::array<Slot, kSlots + 1> slots_; // 1..20
  std::unique_ptr<Tzu_WaveStream> musicSource_;
  std::unique_ptr<sound::MusicStream> musicPlayer_;
  int plays_ = 0;
};

extern std::unique_ptr<TsoundForm> soundForm;

void PlaySoundEffect(std::string_view name, bool debounce);
void StopSoundEffect(std::string_view name);
void PlayMusic(std::string_view name);
void StopMusic(std::string_view name);
// The current music name (at most 15 characters), for tests.
const std::string &CurrentMusicName();

} // namespace zu
