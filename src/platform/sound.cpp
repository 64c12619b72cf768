/*
 * Plays sound through SDL's mixer, which is loaded at run time and called through a table of
 * function pointers. Open loads that table, starts SDL's audio part and opens the device; gOpen
 * records the success. Waves and music can be loaded only while the device is open, which also
 * ensures that the table is filled. A Wave owns its decoded samples, while a MusicStream keeps the
 * file's bytes because the mixer reads them during playback.
 */
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zu::sound {

namespace {
bool gOpen = false;
std::string gFailure;

// The mixer library is loaded when a sound device is first opened: with the
// codecs it brings (MIDI synthesis with its own audio servers' clients, MP3,
// FLAC, Opus) it maps about 4 MB, which a run without sound never needs.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_GetChunk) GetChunk = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
};
// The pointers stay null until LoadMixer succeeds, so nothing may be called through them before
// that.
MixerLibrary gMix;

template <typename F> bool Bind(void *library, F &fn, const char *name) {
  fn = reinterpret_cast<F>(dlsym(library, name));
  return fn != nullptr;
}

// Loads the mixer once; the library stays loaded for the rest of the run.
bool LoadMixer(std::string &failure) {
  // Set only after full success, so a failed load is tried again at the next Open.
  static void *library = nullptr;
  if (library)
    return true;
  void *handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char *why = dlerror();
    failure = std::string("no sound mixer: ") + (why ? why : "not found");
    return false;
  }
  // Filled locally and copied once every name is found, so gMix is never left half filled.
  MixerLibrary m;
  const bool bound =
      Bind(handle, m.OpenAudio, "Mix_OpenAudio") && Bind(handle, m.AllocateChannels, "Mix_AllocateChannels") &&
      Bind(handle, m.CloseAudio, "Mix_CloseAudio") && Bind(handle, m.LoadWAV_RW, "Mix_LoadWAV_RW") &&
      Bind(handle, m.FreeChunk, "Mix_FreeChunk") && Bind(handle, m.PlayChannelTimed, "Mix_PlayChannelTimed") &&
      Bind(handle, m.GetChunk, "Mix_GetChunk") && Bind(handle, m.HaltChannel, "Mix_HaltChannel") &&
      Bind(handle, m.Playing, "Mix_Playing") && Bind(handle, m.LoadMUS_RW, "Mix_LoadMUS_RW") &&
      Bind(handle, m.FreeMusic, "Mix_FreeMusic") && Bind(handle, m.PlayMusic, "Mix_PlayMusic") &&
      Bind(handle, m.HaltMusic, "Mix_HaltMusic") && Bind(handle, m.PlayingMusic, "Mix_PlayingMusic");
  if (!bound) {
    failure = "sound mixer without its operations";
    dlclose(handle);
    return false;
  }
  gMix = m;
  library = handle;
  return true;
}

// The sound libraries below SDL report a missing card on stderr, several
// lines for one device; the client reports it once in its own log instead.
class QuietStderr {
public:
  QuietStderr() {
    // Text already buffered must go out before the descriptor is switched, or it would be lost
    // with the noise.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only if the old descriptor was saved; otherwise it could not be restored.
    if (saved_ >= 0 && null >= 0)
      dup2(null, STDERR_FILENO);
    if (null >= 0)
      close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr &) = delete;
  QuietStderr &operator=(const QuietStderr &) = delete;

private:
  int saved_ = -1;
};
} // namespace

bool Open() {
  if (gOpen)
    return true;
  gFailure.clear();
  const char *headless = std::getenv("LANYU_HEADLESS");
  // Unset, empty or starting with 0 means sound is allowed; a value such as 1 or yes turns it off.
  if (headless && *headless && *headless != '0') {
    gFailure = "headless: no sound";
    return false;
  }
  if (!LoadMixer(gFailure))
    return false;
  // Lives until Open returns, so stderr is restored on each path out.
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    gFailure = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  // Stereo, 16 bits, 22050 Hz; a buffer of 1024 frames is about 46 ms of sound.
  if (gMix.OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    gFailure = std::string("audio device not opened: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Up to 32 waves can sound at once.
  gMix.AllocateChannels(32);
  gOpen = true;
  return true;
}

const std::string &OpenFailure() { return gFailure; }

void Close() {
  if (!gOpen)
    return;
  gMix.HaltChannel(-1);
  gMix.HaltMusic();
  gMix.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
}

bool IsOpen() { return gOpen; }

std::unique_ptr<Wave> Wave::FromMemory(const std::string &riffBytes) {
  if (!gOpen || riffBytes.empty())
    return nullptr;
  SDL_RWops *rw = SDL_RWFromConstMem(riffBytes.data(), static_cast<int>(riffBytes.size()));
  if (!rw)
    return nullptr;
  // The 1 makes the mixer close rw. The samples are decoded into the chunk, so riffBytes need not
  // outlive this call.
  Mix_Chunk *chunk = gMix.LoadWAV_RW(rw, 1);
  if (!chunk)
    return nullptr;
  std::unique_ptr<Wave> w(new Wave());
  w->chunk_ = chunk;
  return w;
}

Wave::~Wave() {
  if (chunk_) {
    Stop();
    gMix.FreeChunk(static_cast<Mix_Chunk *>(chunk_));
  }
}

void Wave::Play(bool looped) {
  if (!chunk_)
    return;
  // The first -1 picks a free channel, a loop count of -1 repeats without end and 0 plays once,
  // and the last -1 sets no time limit. The result is -1 if no channel is free.
  channel_ = gMix.PlayChannelTimed(-1, static_cast<Mix_Chunk *>(chunk_), looped ? -1 : 0, -1);
}

void Wave::Stop() {
  // The mixer reuses channels: if this wave ended on channel 3 and another now plays there, the
  // chunks differ and the other is left alone.
  if (channel_ >= 0 && gMix.GetChunk(channel_) == chunk_)
    gMix.HaltChannel(channel_);
  channel_ = -1;
}

bool Wave::Playing() const { return channel_ >= 0 && gMix.Playing(channel_) && gMix.GetChunk(channel_) == chunk_; }

MusicStream::~MusicStream() { Free(); }

void MusicStream::Free() {
  if (music_) {
    // The music is halted and freed before bytes_ is cleared, because it reads from them.
    gMix.HaltMusic();
    gMix.FreeMusic(static_cast<Mix_Music *>(music_));
    music_ = nullptr;
  }
  bytes_.clear();
}

bool MusicStream::Load(std::string riffBytes, bool looped) {
  Free();
  if (!gOpen)
    return false;
  // Moved into the member first, since rw points at these bytes without copying them.
  bytes_ = std::move(riffBytes);
  SDL_RWops *rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  if (!rw)
    return false;
  music_ = gMix.LoadMUS_RW(rw, 1);
  looped_ = looped;
  return music_ != nullptr;
}

void MusicStream::Play() {
  // Here 1 means play once, unlike the waves, where 0 does.
  if (music_)
    gMix.PlayMusic(static_cast<Mix_Music *>(music_), looped_ ? -1 : 1);
}

void MusicStream::Stop() {
  if (gOpen)
    gMix.HaltMusic();
}

bool MusicStream::Playing() const { return music_ && gMix.PlayingMusic(); }

} // namespace zu::sound
