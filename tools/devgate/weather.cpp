// Weather over the sample town. Accounts whose name starts with "rainy" get
// a heavy rain a moment after the world entry (188 sub-code 64, weather code
// 2 at the strongest strength code 1) and, a few seconds later, lightning
// (weather code 6); accounts starting with "blossom" get falling petals
// (weather code 3) at the middle strength.
#include <string>

#include "devgate/feature.h"

namespace devgate {

namespace {

std::string WeatherReport(uint8_t code, uint8_t strength) {
  std::string p;
  p += static_cast<char>(64);
  p += static_cast<char>(code);
  p += static_cast<char>(strength);
  return p;
}

void StartWeather(Session &s) {
  if (s.account.rfind("rainy", 0) == 0) {
    s.Log("weather: heavy rain");
    s.SendAfter(600, 188, WeatherReport(2, 1));
    s.SendAfter(4000, 188, WeatherReport(6, 0));
  } else if (s.account.rfind("blossom", 0) == 0) {
    s.Log("weather: petals");
    s.SendAfter(600, 188, WeatherReport(3, 2));
  }
}

} // namespace

DEVGATE_FEATURE(Weather) { OnWorldEntered(StartWeather); }

} // namespace devgate
