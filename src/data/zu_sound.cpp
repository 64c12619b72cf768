/*
 * Finds sounds by upper-case name in packages and plays them as short effects or as one music
 * stream. PlaySoundEffect and PlayMusic are the entry points: an effect is copied into a numbered
 * slot by LoadEffect and then found again by name, while music is checked by Tzu_WaveStream and
 * handed to musicPlayer_ as whole entry bytes. Effects and music have separate switches, and
 * loading is refused while the matching one is off. The globals remember the last effect and the
 * current music, so that repeated requests can be ignored.
 */
#include "data/zu_sound.h"

#include <cstring>

#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tfilelog.h"
#include "platform/sound.h"
#include "res/zu_file.h"

namespace zu {

std::unique_ptr<TsoundForm> soundForm;

namespace {
std::string gLastEffect;
uint32_t gLastEffectTime = 0;
std::string gCurrentMusic;
std::string gMusicToLoad;
} // namespace

// ---- Tzu_WaveStream ----

Tzu_WaveStream::Tzu_WaveStream(Tzu_MrgFile *package, int32_t entry) : package_(package), entry_(entry) {}

void Tzu_WaveStream::Open() {
  if (opened_)
    throw EStreamError("Stream has already been opened");
  int32_t size = package_ ? package_->GetSize(entry_) : -1;
  uint8_t head[12];
  if (size < 12 || package_->ReadAt(entry_, head, 12, 0) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    throw EStreamError("Wave is invalid");
  entrySize_ = static_cast<uint32_t>(size);
  uint32_t pos = 12;
  bool haveData = false;
  // Eight bytes must remain for a chunk header, which also keeps the unsigned entrySize_ - body
  // from wrapping.
  while (pos + 8 <= entrySize_) {
    uint8_t chunk[8];
    if (package_->ReadAt(entry_, chunk, 8, static_cast<int32_t>(pos)) != 8)
      break;
    uint32_t id = GetU32LE(chunk);
    uint32_t len = GetU32LE(chunk + 4);
    if (id == 0)
      break;
    uint32_t body = pos + 8;
    // A chunk that claims more than the entry holds is cut to the entry.
    uint32_t avail = entrySize_ - body;
    if (len > avail)
      len = avail;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      formatSize_ = static_cast<int32_t>(len);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      dataSize_ = static_cast<int32_t>(len);
      dataStart_ = static_cast<int32_t>(body);
      haveData = true;
    }
    // After a 16-byte chunk whose header is at 12, the next header is at 12 + 8 + 16 = 36; a body
    // of 5 bytes takes up 6.
    pos = body + len + (len & 1); // chunks are word-aligned
  }
  if (!haveData || formatSize_ < 14)
    throw EStreamError("Wave is invalid");
  opened_ = true;
}

int32_t Tzu_WaveStream::ReadSamples(int32_t position, void *buffer, int32_t count) {
  if (!opened_)
    throw EStreamError("Stream not opend");
  if (position < 0 || count <= 0 || position >= dataSize_)
    return 0;
  // The position counts from the start of the data chunk: with 1000 data bytes, 200 asked for at
  // 900 are cut to 100.
  if (count > dataSize_ - position)
    count = dataSize_ - position;
  return package_->ReadAt(entry_, buffer, count, dataStart_ + position);
}

std::string Tzu_WaveStream::EntryBytes() const {
  std::vector<uint8_t> bytes = package_->ReadEntry(entry_);
  return std::string(bytes.begin(), bytes.end());
}

// ---- TsoundForm ----

std::vector<std::string> TsoundForm::DefaultPackagePaths() {
  // The order of the paths is the search order, since FindEntry takes the first package that has
  // the name.
  return {"Sound\\Sounds.mrg", "Sound\\Sound2.mrg",  "Sound\\Sound3.mrg", "Sound\\Sound4.mrg",
          "Sound\\Radar.mrg",  "Sound\\Lighten.mrg", "pic\\Laba.mrg"};
}

TsoundForm::TsoundForm(const std::vector<std::string> &packagePaths) {
  for (const std::string &p : packagePaths) {
    try {
      packages_.push_back(std::make_unique<Tzu_MrgFile>(p));
    } catch (const Exception &) {
      // An unreadable package holds no sounds.
    }
  }
  const bool open = sound::Open();
  if (!open)
    WriteTraceLog("sound off: " + sound::OpenFailure());
  Init(open);
}

TsoundForm::TsoundForm(std::vector<std::unique_ptr<Tzu_MrgFile>> packages, bool deviceAvailable)
    : packages_(std::move(packages)) {
  Init(deviceAvailable);
}

void TsoundForm::Init(bool deviceAvailable) {
  deviceAvailable_ = deviceAvailable;
  // Without a device musicPlayer_ is not created, which is why the methods that use it test it
  // first.
  if (!deviceAvailable_)
    return;
  reuse_ = 4;
  effectsOn_ = musicOn_ = false;
  musicPlayer_ = std::make_unique<sound::MusicStream>();
}

TsoundForm::~TsoundForm() {
  if (deviceAvailable_) {
    StopAll();
    musicPlayer_.reset();
    musicSource_.reset();
    for (int i = kSlots; i >= 1; --i)
      slots_[static_cast<std::size_t>(i)] = Slot{};
  }
}

bool TsoundForm::ToggleEffects() {
  // The flag changes first; StopEffects then goes by slot index, because FindWave would already
  // answer -1 for effects that are switched off.
  effectsOn_ = !effectsOn_;
  if (!effectsOn_)
    StopEffects();
  return effectsOn_;
}

bool TsoundForm::ToggleMusic() {
  musicOn_ = !musicOn_;
  if (!musicOn_ && musicPlayer_)
    musicPlayer_->Stop();
  return musicOn_;
}

const std::string &TsoundForm::SlotName(int slot) const {
  static const std::string none;
  if (slot < 1 || slot > kSlots)
    return none;
  return slots_[static_cast<std::size_t>(slot)].name;
}

bool TsoundForm::FindEntry(std::string_view upperName, Tzu_MrgFile *&package, int32_t &entry) const {
  for (const auto &p : packages_) {
    int32_t i = p->IndexOf(upperName);
    if (i >= 0) {
      package = p.get();
      entry = i;
      return true;
    }
  }
  return false;
}

int TsoundForm::FindWave(std::string_view name) const {
  std::string upper = UpperCase(name);
  if (upper.empty())
    return -1;
  for (int i = 1; i <= kSlots; ++i) {
    const Slot &s = slots_[static_cast<std::size_t>(i)];
    if (s.name != upper)
      continue;
    // The slot's range tells its kind: above kReserved the effects switch counts, up to it the
    // music switch. A loaded sound whose switch is off is reported as not found, so it can be
    // neither started nor stopped by name.
    bool kindOff = i > kReserved ? !effectsOn_ : !musicOn_;
    if (kindOff)
      return -1;
    return i;
  }
  return -1;
}

void TsoundForm::FillSlot(Slot &slot, const std::string &upperName, Tzu_MrgFile *package, int32_t entry) {
  std::vector<uint8_t> bytes = package->ReadEntry(entry);
  slot.name = upperName;
  slot.size = static_cast<int32_t>(bytes.size());
  slot.wave = sound::Wave::FromMemory(std::string(bytes.begin(), bytes.end()));
}

int TsoundForm::LoadEffect(std::string_view name, int looped, int, int) {
  if (!deviceAvailable_ || !effectsOn_)
    return -1;
  std::string upper = UpperCase(name);
  Tzu_MrgFile *package = nullptr;
  int32_t entry = -1;
  if (!FindEntry(upper, package, entry))
    return -1;
  bool placed = false;
  // Effect slots are filled upward and not emptied before destruction, so a name already loaded is
  // met before the first free slot and is not loaded twice.
  for (int i = kReserved + 1; i <= kSlots && !placed; ++i) {
    Slot &s = slots_[static_cast<std::size_t>(i)];
    if (s.name.empty()) {
      FillSlot(s, upper, package, entry);
      placed = true;
    } else if (s.name == upper) {
      placed = true;
    }
  }
  if (!placed) {
    // With all effect slots taken, reuse_ walks round them and the slot it points to is
    // overwritten; after kSlots it returns to kReserved + 1, so the reserved slots are left alone.
    FillSlot(slots_[static_cast<std::size_t>(reuse_)], upper, package, entry);
    reuse_ = reuse_ >= kSlots ? kReserved + 1 : reuse_ + 1;
  }
  int index = FindWave(upper);
  (void)looped; // looping is chosen when the wave is started
  return index;
}

int TsoundForm::LoadMusic(std::string_view name, int looped, int, int) {
  if (!deviceAvailable_ || !musicOn_)
    return -1;
  Tzu_MrgFile *package = nullptr;
  int32_t entry = -1;
  if (!FindEntry(UpperCase(name), package, entry))
    return -1;
  musicSource_.reset();
  auto source = std::make_unique<Tzu_WaveStream>(package, entry);
  // Open throws EStreamError on a broken wave before the player is given anything, which leaves
  // musicSource_ null; PlayMusic catches it.
  source->Open();
  if (musicPlayer_)
    musicPlayer_->Load(source->EntryBytes(), looped == 1);
  musicSource_ = std::move(source);
  // This is the entry's index in its package, not a slot number as LoadEffect returns.
  return entry;
}

void TsoundForm::StopWaveAt(int index) {
  if (index < 1 || index > kSlots)
    return;
  if (auto &w = slots_[static_cast<std::size_t>(index)].wave)
    w->Stop();
}

void TsoundForm::StopEffect(std::string_view name) { StopWaveAt(FindWave(name)); }

void TsoundForm::PlayEffectWave(std::string_view name) {
  int index = FindWave(name);
  if (index < 1)
    return;
  // The count goes up once the name has a slot, even if that slot holds no wave.
  ++plays_;
  if (auto &w = slots_[static_cast<std::size_t>(index)].wave)
    w->Play(false);
}

void TsoundForm::StopAll() {
  if (musicPlayer_)
    musicPlayer_->Stop();
  for (int i = 1; i <= kSlots; ++i)
    if (!slots_[static_cast<std::size_t>(i)].name.empty())
      StopWaveAt(i);
}

void TsoundForm::StopEffects() {
  for (int i = kReserved + 1; i <= kSlots; ++i)
    if (!slots_[static_cast<std::size_t>(i)].name.empty())
      StopWaveAt(i);
}

void TsoundForm::PlayMusicStream() {
  if (musicPlayer_)
    musicPlayer_->Play();
}

void TsoundForm::StopMusicStream() {
  if (musicPlayer_)
    musicPlayer_->Stop();
}

void TsoundForm::HaltMusic() { StopMusicStream(); }

void TsoundForm::UpdateMusic() {
  // The platform's mixer keeps its own stream buffer filled.
}

// ---- entry functions ----

void PlaySoundEffect(std::string_view name, bool debounce) {
  if (!soundForm || !soundForm->EffectsOn())
    return;
  std::string upper = UpperCase(name);
  // A dropped request does not renew gLastEffectTime, so a steady stream of one name sounds again
  // once more than kDebounceMs has passed since the last request let through.
  if (upper == gLastEffect && debounce && TicksBetween(gLastEffectTime, zu_NowTime) <= TsoundForm::kDebounceMs)
    return;
  soundForm->LoadEffect(upper, 0, 0, 0);
  soundForm->PlayEffectWave(upper);
  gLastEffect = upper.substr(0, 100);
  gLastEffectTime = zu_NowTime;
}

void StopSoundEffect(std::string_view name) {
  if (soundForm)
    soundForm->StopEffect(name);
}

void PlayMusic(std::string_view name) {
  if (!soundForm || !soundForm->MusicOn()) {
    // Forgetting the name lets the same music start again after the switch is turned back on;
    // otherwise the comparison below would take it for already playing.
    gCurrentMusic.clear();
    return;
  }
  if (name == gCurrentMusic)
    return;
  if (!gCurrentMusic.empty())
    soundForm->StopMusicStream();
  gCurrentMusic = std::string(name.substr(0, 15));
  gMusicToLoad = gCurrentMusic;
  try {
    soundForm->LoadMusic(gMusicToLoad, 1, 0, 0);
  } catch (const EStreamError &) {
    return; // a broken wave ends the call; the player has no source
  }
  soundForm->PlayMusicStream();
}

void StopMusic(std::string_view) {
  if (soundForm)
    soundForm->StopMusicStream();
}

const std::string &CurrentMusicName() { return gCurrentMusic; }

} // namespace zu
