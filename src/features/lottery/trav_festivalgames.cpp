#include "features/lottery/trav_festivalgames.h"

namespace zu {

std::unique_ptr<TRav_StitchQA> Rav_StitchQA;
std::unique_ptr<TRav_GuessLightHandler> Rav_GuessLightHandler;

void TRav_GuessLightHandler::SetLanterns(const std::string &data) {
  LanternData = data;
  LanternStates.clear();
}

void TRav_GuessLightHandler::SetLanternState(uint8_t state) {
  if (LanternStates.size() < kLanterns)
    LanternStates.push_back(state);
}

void TRav_GuessLightHandler::SetLanternValue(uint8_t lantern, uint16_t value) {
  if (lantern >= 1 && lantern <= kLanterns)
    LanternValues[lantern] = value;
}

void TRav_GuessLightHandler::FreeAll() { Rav_GuessLightHandler.reset(); }

} // namespace zu
