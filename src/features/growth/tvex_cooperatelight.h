// Two battle decorations beside the skill effects: the cooperative light
// that follows a joint attack's effect, and the art show above a fighter
// with a special art in effect. Also the small picture holder they share.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "net/qitime.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

// One effect picture found by name in the effect picture packages (2, 9, 8
// .. 3, then 1); without a picture when no package has it.
class TMyImage1 {
public:
  explicit TMyImage1(const std::string &name);
  ~TMyImage1();
  TRect Source{};
  std::unique_ptr<Tzu_Mem8bit> Picture;
  // Draws the source rectangle additively; nothing without a picture.
  void DrawAdditive(Tzu_PlainPic &target, int32_t x, int32_t y) const;
};

class TVEX_CooperateLight {
public:
  TVEX_CooperateLight();
  ~TVEX_CooperateLight();

  // The frames of a kind (17 of 180 pixels for kind 0, 8 of 80 for kind 1).
  static int32_t FrameCountOf(uint8_t kind);
  static int32_t FrameSizeOf(uint8_t kind);

  // Loads the kind's picture ("383" of pic\KongFu6.mrg, "399" of
  // pic\KongFu7.mrg) colour-keyed, and starts the light.
  void Start(uint8_t kind);
  // Each frame while active: draws the current frame additively at the
  // position and advances every 50 ms; after the last frame the light ends
  // and the global instance is freed (do not touch `this` afterwards).
  void Draw();
  // The frame loop's parts of Draw: the frame's source and advance before
  // the drawing, the drawing itself, and the end after the last frame (may
  // free the global instance, as Draw).
  void StepBeforeDraw();
  void DrawFrame() const;
  void StepAfterDraw();
  void MoveTo(int32_t x, int32_t y) {
    X = x;
    Y = y;
  }

  std::unique_ptr<Tzu_Mem8bit> Picture;
  std::unique_ptr<TqiTime> Timer;
  uint8_t Frame = 0;
  TRect Source{};
  uint8_t Active = 0;
  int32_t X = 0, Y = 0;
  uint8_t Kind = 0;
};

// The light playing, null while none plays.
extern std::unique_ptr<TVEX_CooperateLight> VEX_CooperateLight;
// Starts a light of the kind, creating the global instance when none plays.
// The joint attack's message starts kind 0. Kind 1 belongs to the battle
// screen's own frame logic, which names no moment that starts it, so
// nothing in this client starts a kind-1 light.
void StartCooperateLight(uint8_t kind);

// The fighter an art show is drawn for: its role id and the three status
// bytes of its battle record (first and second art status, inner-force
// status), which the show reads and clears. No battle message that this
// client knows carries those bytes, so they stay 0 and no show starts from
// the server's side.
struct TShowFighter {
  int32_t RoleId = 0;
  uint8_t *ArtStatus1 = nullptr;
  uint8_t *ArtStatus2 = nullptr;
  uint8_t *InnerForceStatus = nullptr;
};

class TVEX_PureShow {
public:
  TVEX_PureShow();
  ~TVEX_PureShow();

  // The show-art name of an art status and the inner-force name of an
  // inner-force status; empty for a status with none.
  static std::string GetStatusText(uint8_t status);
  static std::string InnerForceText(uint8_t status);
  // Frees the global instance (the battle state ends).
  static void Release();

  bool IsShowing(int32_t roleId) const;
  // Takes the first free show entry; nothing when all 500 are in use.
  void AddShow(int32_t roleId);
  void Animate(int32_t mode, int32_t entry);
  // The frame's step of a fighter's show, before the battle screen is
  // drawn: the show starts, runs its counter on, or ends after its last
  // frame (clearing the statuses it showed).
  void Step(int32_t mode, const TShowFighter &fighter);
  // Called by the battle screen for a fighter at its screen point: the
  // rising picture and the art's name in cycling colours, as the frame's
  // step left them. Changes nothing.
  void Draw(int32_t mode, int32_t x, int32_t y, const TShowFighter &fighter);

  TqiTime Timer;
  std::unique_ptr<TMyImage1> Image;
  // The row of the rising picture each show entry steps to, kept for its
  // drawing (the picture is one for all entries).
  std::array<int32_t, 500> SourceRows{};
};

extern std::unique_ptr<TVEX_PureShow> VEX_PureShow;

} // namespace zu
