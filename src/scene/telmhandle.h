// Scene elements of 20-pixel scenes: one picture placed on the scene (still,
// animated, or animated and added to the background), with its place, its
// depth row and, for animated ones, a frame counter stepped by a tick-count
// timer. The scene loader owns 800 of them; the home furniture and the
// contest arena pieces are elements too.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "res/zu_mem8bit.h"

namespace zu {

class Tzu_MrgFile;
class Tzu_PlainPic;

// A timer on the system tick count (not the frame clock).
class TQITime {
public:
  TQITime() = default;
  int32_t mark = 0;
  uint8_t idle = 1;
  // When idle: mark = now, running. When running: nothing.
  void Start();
  // True (and idle again) once `ms` milliseconds have passed since the mark.
  // The difference is taken unsigned, so a wrap of the tick count is seen as
  // the small step it is.
  bool Expired(uint32_t ms);
};

// The eleven element packages, newest first (Scene12 .. Scene4, then Scene2
// and Scene3 in the order they are opened), and the fallback package.
constexpr int kElementPackageCount = 11;
extern std::array<std::unique_ptr<Tzu_MrgFile>, kElementPackageCount> ScenePackages;
extern std::unique_ptr<Tzu_MrgFile> ScenePicPackage;
// Opens the eleven element packages ("pic\Scene12.mrg" .. "pic\Scene4.mrg",
// "pic\Scene2.mrg", "pic\Scene3.mrg") and, when not open yet, the fallback
// package "pic\ScenePic.mrg".
void OpenElementPackages();
void CloseElementPackages();

// The tint colours of tint modes 1..9 (0 for the others).
uint16_t ElementTintColour(uint8_t tintMode);

class TElmHandle {
public:
  TElmHandle();
  ~TElmHandle();
  TElmHandle(const TElmHandle &) = delete;
  TElmHandle &operator=(const TElmHandle &) = delete;

  // ---- fields, in record order ----
  TQITime timer;
  int32_t FrameCounter = 0;
  std::unique_ptr<Tzu_Mem8bit> Picture;
  uint16_t FrameInterval = 0;
  std::string PictureName; // at most 50 characters
  uint16_t Width = 0;
  uint16_t FrameHeight = 0;
  uint16_t PartHeight = 0;
  uint8_t State = 0; // 0 after a reset, 1 shown, 5 hidden
  uint16_t X = 0, Y = 0;
  int16_t DepthRow = 0;
  uint8_t Kind = 0; // 0 still, 1 animated, 2 animated and added
  uint8_t FrameCount = 0;
  uint8_t MaskColumns = 1, MaskRows = 1;

  // Searches Scene12 .. Scene2, then ScenePic, for the name; the first
  // package that holds it supplies the picture. No package: the picture is
  // left as it is. A picture that does not decode is skipped.
  void LoadPicture(const std::string &name);
  void ClearPicture();
  // Draws into ScenePicture under the scene loader's part and tint modes.
  void Draw(int32_t screenX, int32_t screenY);
  // The same with the modes given and into a given picture.
  void Draw(int32_t screenX, int32_t screenY, uint8_t partMode, uint8_t tintMode, Tzu_PlainPic &target);
  // The animated kinds' frame: the next one once the interval has passed.
  void StepFrame();
};

// Steps the frame of every animated element drawn since the last call, once
// each; drawing only records which were drawn, so a frame drawn twice looks
// the same both times.
void StepDrawnElements();
// Whether an animated element was drawn since the last step: its frame
// turns on its own timer, which only a drawn frame steps, so a screen
// showing one composes every frame.
bool AnimatedElementsDrawn();

} // namespace zu
