// The lantern riddles of map 2808: twenty lanterns glow at fixed places; a
// click asks the server for a lantern's riddle, which the festival quiz
// window shows; an answered riddle closes its lantern, and the mouse over it
// shows the riddle, its answer, who answered it and the prize.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/tobject.h"
#include "features/lottery/trav_stitchqa.h"

namespace zu {

class Tzu_MenuHandler;

class TRav_GuessLight : public TObject {
public:
  static constexpr int32_t kWidth = 95, kHeight = 204;

  void DrawAndHover(int32_t cameraX, int32_t cameraY, Tzu_MenuHandler *handler);
  void DrawLantern(int32_t cameraX, int32_t cameraY);
  void StampGlow(int32_t light, int32_t px, int32_t py) const;
  // Asks for the riddle of an open lantern while no riddle is open.
  void Click();
  // The riddle and, once answered, its answer, answerer and prize.
  void DrawTexts(int32_t cameraX, int32_t cameraY) const;

  int32_t Phase = 0;
  int32_t Frame = 0;
  int32_t X = 0, Y = 0;
  int32_t Number = 0;
  int32_t Picture = -1;
  uint32_t AnimTime = 0;
  bool Open = true;
  std::string RiddleText, AnswerText, AnswererName, PrizeName;
  int32_t RiddleNumber = 0;
};

struct TLanternPosition {
  int32_t X, Y;
};
extern const std::array<TLanternPosition, 20> LanternPositions;

class TRav_GuessLightHandler {
public:
  static constexpr uint8_t kLanterns = 20;
  static constexpr uint16_t kMap = 2808;

  // The twenty lanterns, open, and the riddle table from dat\lightQAs.dat
  // (empty when the file is missing).
  TRav_GuessLightHandler();

  void CollectVisible(int32_t cameraX, int32_t cameraY);
  // The riddle numbers of lanterns 1.. in turn; 0 marks an answered riddle.
  void SetRiddles(const std::string &data);
  void CloseLantern(uint8_t lantern);
  void OpenLantern(uint8_t lantern, uint16_t riddle);
  void ShowAnswer(uint8_t lantern, int32_t answererId, uint16_t prizeItem);
  // The question (or answer 1) of a riddle; blank for a number outside the
  // table.
  std::string RiddleQuestion(int32_t riddle) const;
  std::string RiddleAnswer(int32_t riddle) const;
  // Ends the event: frees the lanterns and the handler, clears its global.
  static void FreeAll();

  uint8_t LanternCount = kLanterns;
  std::array<std::unique_ptr<TRav_GuessLight>, kLanterns> Lanterns;
  std::vector<TQuizRec> Riddles;
  uint8_t CurrentLantern = 0; // 1..20, 0 none
  bool RiddleOpen = false;

private:
  TRav_GuessLight *LanternAt(uint8_t lantern) const {
    return lantern >= 1 && lantern <= kLanterns ? Lanterns[lantern - 1U].get() : nullptr;
  }
};

extern std::unique_ptr<TRav_GuessLightHandler> Rav_GuessLightHandler;

} // namespace zu
