#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zu::sound {

namespace {
bool gOpen = false;
std::string gFailure;

// The sound libraries below SDL report a missing card on stderr, several
// lines for one device; the client reports it once in its own log instead.
class QuietStderr {
public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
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
  if (headless && *headless && *headless != '0') {
    gFailure = "headless: no sound";
    return false;
  }
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    gFailure = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    gFailure = std::string("audio device not opened: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(32);
  gOpen = true;
  return true;
}

const std::string &OpenFailure() { return gFailure; }

void Close() {
  if (!gOpen)
    return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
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
  Mix_Chunk *chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk)
    return nullptr;
  std::unique_ptr<Wave> w(new Wave());
  w->chunk_ = chunk;
  return w;
}

Wave::~Wave() {
  if (chunk_) {
    Stop();
    Mix_FreeChunk(static_cast<Mix_Chunk *>(chunk_));
  }
}

void Wave::Play(bool looped) {
  if (!chunk_)
    return;
  channel_ = Mix_PlayChannel(-1, static_cast<Mix_Chunk *>(chunk_), looped ? -1 : 0);
}

void Wave::Stop() {
  if (channel_ >= 0 && Mix_GetChunk(channel_) == chunk_)
    Mix_HaltChannel(channel_);
  channel_ = -1;
}

bool Wave::Playing() const { return channel_ >= 0 && Mix_Playing(channel_) && Mix_GetChunk(channel_) == chunk_; }

MusicStream::~MusicStream() { Free(); }

void MusicStream::Free() {
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(static_cast<Mix_Music *>(music_));
    music_ = nullptr;
  }
  bytes_.clear();
}

bool MusicStream::Load(std::string riffBytes, bool looped) {
  Free();
  if (!gOpen)
    return false;
  bytes_ = std::move(riffBytes);
  SDL_RWops *rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  if (!rw)
    return false;
  music_ = Mix_LoadMUS_RW(rw, 1);
  looped_ = looped;
  return music_ != nullptr;
}

void MusicStream::Play() {
  if (music_)
    Mix_PlayMusic(static_cast<Mix_Music *>(music_), looped_ ? -1 : 1);
}

void MusicStream::Stop() {
  if (gOpen)
    Mix_HaltMusic();
}

bool MusicStream::Playing() const { return music_ && Mix_PlayingMusic(); }

} // namespace zu::sound
