// Sound output: short waves played from memory on mixing channels, and one
// music stream. Stands in for the DirectSound wave list and audio stream.
// Without an audio device (or headless) Open fails and every call is
// harmless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

namespace sound {

// Opens the audio device; false when there is none (the caller stays silent).
bool Open();
// Why the last Open failed (empty after a success), for the client's log.
const std::string &OpenFailure();
void Close();
bool IsOpen();

// One decoded wave, loaded from the bytes of a RIFF/WAVE file.
class Wave {
public:
  static std::unique_ptr<Wave> FromMemory(const std::string &riffBytes);
  ~Wave();
  Wave(const Wave &) = delete;
  Wave &operator=(const Wave &) = delete;

  void Play(bool looped);
  void Stop();
  bool Playing() const;

private:
  Wave() = default;
  void *chunk_ = nullptr; // Mix_Chunk
  int channel_ = -1;
};

// The music player: one stream at a time, looped or once.
class MusicStream {
public:
  ~MusicStream();
  // Takes the bytes of a RIFF/WAVE file; false when they cannot be played.
  bool Load(std::string riffBytes, bool looped);
  void Play();
  void Stop();
  bool Playing() const;

private:
  void Free();
  std::string bytes_;
  void *music_ = nullptr; // Mix_Music
  bool looped_ = false;
};

} // namespace sound

} // namespace zu
