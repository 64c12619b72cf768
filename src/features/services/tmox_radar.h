// The resource radar, a corner window shown while the role explores for a
// resource area: it points towards the nearest resource, sweeps and beeps
// faster and turns from green to red as the role comes closer, and offers
// claiming the area or giving up the search; and the window listing who
// may work the role's resource area, from which one more is authorised by
// clicking a character in the world.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

class Tmox_Radar : public Tzu_Form {
public:
  // Opening flashes of the direction mark before the sweep begins.
  static constexpr uint8_t kOpeningFlashes = 12;
  // Away from the resource the search can be given up only this long after
  // the last reading.
  static constexpr uint32_t kGiveUpAfterMs = 300000;

  Tmox_Radar();
  ~Tmox_Radar() override;

  // "radar01", "radarR", "radarG", "radarY", "UnApp", "UnCan".
  std::array<int32_t, 6> Pictures{};
  TRect DirectionRect{};
  int32_t DirectionX = 0, DirectionY = 0;
  uint8_t SweepCount = 0;
  uint8_t SweepFrame = 0;
  Tzu_Button *ClaimButton = nullptr;
  Tzu_Button *GiveUpButton = nullptr;
  uint32_t BeepTime = 0;
  uint8_t Distance = 5;
  uint16_t AreaId = 0;
  uint32_t FrameTime = 0;
  uint32_t OpenTime = 0;

  // Points the mark in a direction 1..8; another value keeps the mark.
  void Open(uint8_t direction);
  void Claim();
  void GiveUp();
  void CloseAndFree();
  void DrawSweep(int32_t picture, uint32_t period);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class Tmox_PermitWorkerForm : public Tzu_Form {
public:
  Tmox_PermitWorkerForm();
  ~Tmox_PermitWorkerForm() override;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *OkButton = nullptr;
  std::vector<std::string> WorkerNames;

  void ShowModal();
  void CloseAndFree();
  // Starts picking the player to authorise, unless the role is in a team;
  // the window closes either way.
  void AuthoriseOne();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern Tmox_Radar *mox_Radar;
extern Tmox_PermitWorkerForm *mox_PermitWorkerForm;

// A radar reading as the server sends it (189/1 with the first byte 1).
struct TRadarReading {
  uint8_t distance = 5;
  uint8_t direction = 0;
  uint16_t areaId = 0;
};

// Creates the radar when missing and points it by the reading.
void ShowRadarReading(const TRadarReading &reading);
// The map objects of 189/2: the radar closes once the own character's
// resource area it pointed at is among them.
void CloseRadarOnOwnArea(int32_t ownerId, uint16_t areaId);
// The same over the list's 13-byte records (owner at 2, area at 6).
void CloseRadarOnListedAreas(const std::string &records);
// 189/9: the workers of an area; the window lists those the player list
// knows, replacing what it listed before.
void ShowAreaWorkerNames(const std::vector<std::string> &names);
// Leaving the world: the radar and the workers window go.
void FreeRadarWindows();

} // namespace zu
