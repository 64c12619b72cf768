// The festival games that message 181 drives: the timed quiz and the
// lantern-riddle event of map 2808.
// TODO(TRav_StitchQA, TRav_GuessLightHandler): only what the handlers call;
// the quiz window (its quiz files, choices and time limit) and the lanterns
// on the map (pictures, riddles, drawing) are not built, so nothing shows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

class TRav_StitchQA {
public:
  int32_t Mode = 0; // 1 the festival quiz, 2 a lantern's riddle
  std::string Data;
  void Open(int32_t mode, const std::string &data) {
    Mode = mode;
    Data = data;
  }
};

class TRav_GuessLightHandler {
public:
  static constexpr std::size_t kLanterns = 20;
  // The lantern whose riddle the own character asked for (1..20, 0 none).
  uint8_t CurrentLantern = 0;
  std::string LanternData;
  std::vector<uint8_t> LanternStates; // in the order the server sent them
  std::array<uint16_t, kLanterns + 1> LanternValues{};
  std::string Result;

  void SetLanterns(const std::string &data);
  void SetLanternState(uint8_t state);
  // A lantern outside 1..20 is none of the event's.
  void SetLanternValue(uint8_t lantern, uint16_t value);
  void ShowResult(const std::string &data) { Result = data; }
  // Ends the event: frees the handler and clears its global.
  static void FreeAll();
};

extern std::unique_ptr<TRav_StitchQA> Rav_StitchQA;
extern std::unique_ptr<TRav_GuessLightHandler> Rav_GuessLightHandler;

} // namespace zu
