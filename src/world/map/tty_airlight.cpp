/*
 * Flies sky lanterns over the map. Each rises one pixel a frame, hovers, then rises on until its
 * lifetime ends. The manager steps every lantern first, which sets the screen positions, then
 * draws the risen figures and their glow, and last advances the animation and frees the expired
 * ones. Ground figures and texts are drawn by separate calls; the texts reuse the positions from
 * the step, so they must come after it. Drawing is limited to lanterns in the scene of the
 * player's own character.
 */
#include "world/map/tty_airlight.h"

#include <algorithm>

#include "base/clock.h"
#include "res/pixels.h"
#include "res/startup_pictures.h"
#include "res/tmainrole.h"
#include "res/zu_graph.h"
#include "res/zu_lightmask.h"
#include "text/zu_tpu_chin.h"
#include "world/people/zu_man.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<Tty_AirLightManager> ty_AirLightManager;

namespace {

constexpr uint8_t kPlainText = 0;

} // namespace

Tty_AirLight::Tty_AirLight() { Reset(); }

void Tty_AirLight::Reset() {
  Alive = 0;
  Title.clear();
  Phase = 1;
  Action = 1;
  Direction = 0;
  Frame = 0;
  LaunchTime = 0;
  HoverStart = 0;
  FrameTime = 0;
  // Scene kinds that Init does not list keep this frame step and lifetime.
  FrameStep = 80;
  Lifetime = 60000;
  HoverTime = 10000;
  Figure = 0;
  FigureX = 0;
  FigureY = 0;
  RiseLimit = 250;
}

void Tty_AirLight::Init(int32_t itemKind, const std::string &title, int32_t titleColour, const std::string &name,
                        int32_t nameColour, uint32_t launchTime, int32_t x, int32_t y, uint16_t scene) {
  X = x;
  Y = y;
  Title = title;
  TitleColour = titleColour;
  Name = name;
  NameColour = nameColour;
  // Given by the caller and not taken from the clock, so a lantern that is announced late has a
  // shorter life left.
  LaunchTime = launchTime;
  Scene = scene;
  Alive = 1;
  Phase = 1;
  Action = 1;
  Direction = 0;
  Frame = 0;
  FrameTime = zu_NowTime;
  HoverStart = 0;
  HoverTime = 10000;
  const int32_t kind = WorldSceneKind();
  if (kind == 0) {
    Lifetime = 50000;
    FrameStep = 160;
  } else if (kind == 1 || kind == 6 || kind == 8) {
    Lifetime = 60000;
    FrameStep = 160;
  }
  // An unlisted item leaves the figure at 0, as Reset set it.
  if (itemKind == 40497)
    Figure = 42006;
  else if (itemKind == 40498)
    Figure = 42005;
  else if (itemKind == 40499)
    Figure = 42004;
  GroundDrop = 90;
  RiseLimit = 250;
  GlowMask = 1;
}

bool Tty_AirLight::OnOwnScene() const {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own && own->Scene == Scene;
}

void Tty_AirLight::StepBeforeDraw(int32_t viewX, int32_t viewY) {
  if (Alive == 0)
    return;
  const uint32_t now = zu_NowTime;
  switch (Phase) {
  case 1:
    // Counts steps, not time, so the climb depends on the frame rate while hovering and lifetime
    // are measured by the clock.
    ++Rise;
    if (Rise > RiseLimit) {
      Phase = 2;
      HoverStart = now;
    }
    break;
  case 2:
    if (TicksBetween(HoverStart, now) > HoverTime)
      Phase = 3;
    break;
  case 3:
    ++Rise;
    break;
  default:
    break;
  }
  FigureX = X - viewX;
  // Only the lantern goes up with Rise; its ground point stays at a fixed offset from the launch
  // spot.
  FigureY = Y - viewY - Rise;
  GroundX = X - viewX;
  GroundY = Y - viewY + GroundDrop;
  GlowX = FigureX;
  GlowY = FigureY - (Figure == 42005 ? 86 : 70);
}

void Tty_AirLight::DrawRisen() const {
  if (Alive == 0 || !SkyLightsShown())
    return;
  DrawLight();
  StampGlow(GlowMask, GlowX, GlowY);
}

// Counts from launch whatever the phase, so it can end a lantern that is still climbing or
// hovering.
bool Tty_AirLight::Expired() const { return TicksBetween(LaunchTime, zu_NowTime) > Lifetime; }

void Tty_AirLight::StepAfterDraw() {
  if (Alive == 0)
    return;
  // The ground figure drawn next frame shows the height reached now.
  GroundFigure = Rise < 150 ? 66002 : Rise <= 251 ? 66003 : 66004;
  if (Expired()) {
    Alive = 0;
    return;
  }
  const uint32_t now = zu_NowTime;
  if (TicksBetween(FrameTime, now) > FrameStep) {
    ++Frame;
    // Seven frames, 0 to 6.
    if (Frame > 6)
      Frame = 0;
    FrameTime = now;
  }
}

void Tty_AirLight::DrawLight() const {
  if (!OnOwnScene() || !mainrole || !ScenePicture)
    return;
  const int32_t kind = WorldSceneKind();
  // Scene kind 0 gets the reduced figure, and kinds other than these four draw no lantern.
  if (kind == 0)
    mainrole->DrawFigureReduced(FigureX, FigureY, nullptr, Figure, Action, Direction, Frame, *ScenePicture, 0, 0, 1, 1,
                                0, 0);
  else if (kind == 1 || kind == 6 || kind == 8)
    mainrole->DrawFigure(FigureX, FigureY, nullptr, Figure, Action, Direction, Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
}

void Tty_AirLight::StampGlow(uint8_t mask, int32_t cx, int32_t cy) const {
  if (!OnOwnScene() || mask == 0 || mask > 4 || !LightMap || !LightMap->Pixels)
    return;
  // The glow flickers between two masks by frame parity. Frames 6 and 0 are both even, so the mask
  // stays the same over the wrap.
  StampLightMask(LightMasks[static_cast<size_t>(mask - 1)][Frame % 2], cx, cy, false);
}

void Tty_AirLight::DrawGround(int32_t viewX, int32_t viewY) const {
  if (!OnOwnScene() || !mainrole || !ScenePicture)
    return;
  mainrole->DrawFigure(X - viewX, Y - viewY + GroundDrop, nullptr, GroundFigure, Action, Direction, Frame,
                       *ScenePicture, 0, 0, 1, 1, 0, 0);
}

void Tty_AirLight::DrawTexts() const {
  // A lantern whose lifetime ended this frame is gone before its texts.
  if (Alive == 0 || Expired() || !OnOwnScene() || !TextRenderer || !ScenePicture)
    return;
  const bool small = WorldSceneKind() == 0;
  // Centred at 6 pixels a byte over at most 8 (title) or 10 (name) bytes; a
  // longer text starts at the left edge and is drawn whole.
  if (!Title.empty()) {
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(Title.size()), 8);
    int32_t dy = small ? -108 : -118;
    if (Figure == 42004)
      dy = small ? -100 : -118;
    else if (Figure == 42005)
      dy = small ? -113 : -128;
    else if (Figure == 42006)
      dy = small ? -108 : -128;
    // A title of 4 bytes starts at -30 + (4 * 6) / 2 = -18 from the figure; one of 8 or more
    // starts at -30.
    TextRenderer->DrawTextToPicture(FigureX - 30 + ((8 - n) * 6) / 2, FigureY + dy, kPlainText, TitleColour, 0, 128, 18,
                                    Title, *ScenePicture, true);
  }
  if (!Name.empty()) {
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(Name.size()), 10);
    const int32_t y = FigureY - (Figure == 42005 || Figure == 42006 ? 23 : 33);
    TextRenderer->DrawTextToPicture(FigureX - 35 + ((10 - n) * 6) / 2, y, kPlainText, NameColour, 0, 128, 18, Name,
                                    *ScenePicture, true);
  }
}

// ---- the manager ----

void Tty_AirLightManager::Launch(const std::string &name, int32_t itemKind, uint16_t scene, uint32_t launchTime,
                                 int32_t x, int32_t y, const std::string &title) {
  int32_t slot = 0;
  bool found = false;
  // UsedCount is the highest slot looked at, not a number of lanterns, so the scan includes it.
  // Freed lower slots are filled first.
  for (int32_t i = 0; i <= UsedCount && i < kSlots; ++i)
    if (!Lights[static_cast<size_t>(i)]) {
      slot = i;
      found = true;
      break;
    }
  // With every slot taken, the lantern in slot 0 is replaced.
  if (!found)
    slot = 0;
  auto &light = Lights[static_cast<size_t>(slot)];
  light = std::make_unique<Tty_AirLight>();
  light->Init(itemKind, title, 0xF800, name, 0xFFE0, launchTime, x, y, scene);
  // Filling the slot at UsedCount opens the next one: a launch into slot 3 with UsedCount 3 makes
  // it 4. The cap keeps it a valid index.
  if (slot == UsedCount && UsedCount < kSlots - 1)
    ++UsedCount;
}

// Expiry comes last, so a lantern is still drawn in the frame that ends it.
void Tty_AirLightManager::UpdateAll(int32_t viewX, int32_t viewY) {
  StepAll(viewX, viewY);
  DrawAllRisen();
  StepAllAfterDraw();
}

void Tty_AirLightManager::StepAll(int32_t viewX, int32_t viewY) {
  for (int32_t i = 0; i <= UsedCount && i < kSlots; ++i)
    if (auto &light = Lights[static_cast<size_t>(i)])
      light->StepBeforeDraw(viewX, viewY);
}

void Tty_AirLightManager::DrawAllRisen() const {
  for (int32_t i = 0; i <= UsedCount && i < kSlots; ++i)
    if (const auto &light = Lights[static_cast<size_t>(i)])
      light->DrawRisen();
}

void Tty_AirLightManager::StepAllAfterDraw() {
  for (int32_t i = 0; i <= UsedCount && i < kSlots; ++i) {
    auto &light = Lights[static_cast<size_t>(i)];
    if (!light)
      continue;
    light->StepAfterDraw();
    // Emptying the slot is what lets Launch use it again.
    if (light->Alive == 0)
      light.reset();
  }
}

// Works out positions from the view passed in, so unlike the texts it does not depend on StepAll.
void Tty_AirLightManager::DrawAll(int32_t viewX, int32_t viewY) const {
  for (int32_t i = 0; i <= UsedCount && i < kSlots; ++i)
    if (const auto &light = Lights[static_cast<size_t>(i)])
      light->DrawGround(viewX, viewY);
}

void Tty_AirLightManager::DrawAllTexts() const {
  for (int32_t i = 0; i <= UsedCount && i < kSlots; ++i)
    if (const auto &light = Lights[static_cast<size_t>(i)])
      light->DrawTexts();
}

} // namespace zu
