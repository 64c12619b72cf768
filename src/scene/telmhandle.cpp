#include "scene/telmhandle.h"

#include <algorithm>
#include <vector>

#include "base/errors.h"
#include "base/pstring.h"
#include "data/swallowed.h"
#include "platform/system.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/tqi_scenehandle.h"
#include "world/map/scene_package.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// The animated elements drawn since the last frame step: drawing only
// records them, the step advances each once.
std::vector<TElmHandle *> gElmDrawnSinceStep;

} // namespace

std::array<std::unique_ptr<Tzu_MrgFile>, kElementPackageCount> ScenePackages;
std::unique_ptr<Tzu_MrgFile> ScenePicPackage;

namespace {

// The packages in the order they are opened: 12 down to 4, then 2 and 3.
constexpr int kOpenOrder[kElementPackageCount] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 2, 3};

Tzu_MrgFile *PackageOfNumber(int number) {
  for (int i = 0; i < kElementPackageCount; ++i)
    if (kOpenOrder[i] == number)
      return ScenePackages[static_cast<size_t>(i)].get();
  return nullptr;
}

} // namespace

void TQITime::Start() {
  if (idle == 0)
    return;
  mark = static_cast<int32_t>(GetTickCount());
  idle = 0;
}

bool TQITime::Expired(uint32_t ms) {
  if (GetTickCount() - static_cast<uint32_t>(mark) < ms)
    return false;
  idle = 1;
  return true;
}

void OpenElementPackages() {
  for (int i = 0; i < kElementPackageCount; ++i)
    ScenePackages[static_cast<size_t>(i)] =
        OpenScenePackage("pic\\Scene" + IntToStr(kOpenOrder[i]) + ".mrg", "TQI_SceneHandle");
  if (!ScenePicPackage)
    ScenePicPackage = OpenScenePackage("pic\\ScenePic.mrg", "TElmHandle");
}

void CloseElementPackages() {
  for (auto &p : ScenePackages)
    p.reset();
}

uint16_t ElementTintColour(uint8_t tintMode) {
  switch (tintMode) {
  case 1:
  case 8:
    return 0x5000;
  case 2:
    return 0x0640;
  case 3:
    return 0x0014;
  case 4:
    return 0x5640;
  case 5:
    return 0x5014;
  case 6:
    return 0x194A;
  case 7:
    return 0x5294;
  case 9:
    return 0x0C80;
  default:
    return 0;
  }
}

TElmHandle::TElmHandle() : Picture(std::make_unique<Tzu_Mem8bit>()) {}

TElmHandle::~TElmHandle() { std::erase(gElmDrawnSinceStep, this); }

void TElmHandle::StepFrame() {
  timer.Start();
  if (timer.Expired(FrameInterval)) {
    ++FrameCounter;
    if (FrameCounter >= FrameCount)
      FrameCounter = 0;
  }
}

void StepDrawnElements() {
  for (TElmHandle *e : gElmDrawnSinceStep)
    e->StepFrame();
  gElmDrawnSinceStep.clear();
}

bool AnimatedElementsDrawn() { return !gElmDrawnSinceStep.empty(); }

void TElmHandle::LoadPicture(const std::string &name) {
  // Newest first: Scene12 .. Scene2, then the fallback package.
  for (int number = 12; number >= 2; --number) {
    Tzu_MrgFile *package = PackageOfNumber(number);
    if (!package)
      continue;
    const int32_t entry = package->IndexOf(name);
    if (entry < 0)
      continue;
    package->Seek(entry, 0);
    try {
      Picture->LoadFromMrg(*package, entry);
    } catch (const Exception &e) {
      NoteSwallowed("TElmHandle picture", e);
      // A picture that cannot be read is skipped; the load goes on.
    }
    return;
  }
  if (ScenePicPackage) {
    const int32_t entry = ScenePicPackage->IndexOf(name);
    if (entry >= 0) {
      ScenePicPackage->Seek(entry, 0);
      try {
        Picture->LoadFromMrg(*ScenePicPackage, entry);
      } catch (const Exception &e) {
        NoteSwallowed("TElmHandle picture", e);
        // Treated like a failure of the other packages: no picture.
      }
    }
  }
}

void TElmHandle::ClearPicture() {
  // A scene load clears all 800 elements and most were never given a
  // picture: an element still holding the empty one keeps it.
  const Tzu_Mem8bit *p = Picture.get();
  if (p && !p->Loaded && !p->Pixels && p->Width == 0 && p->Height == 0 && p->Pitch == 0 && !p->Transparent &&
      p->ColorKey == 0 && p->FrameWidth == 0 && p->FrameHeight == 0)
    return;
  Picture = std::make_unique<Tzu_Mem8bit>();
}

void TElmHandle::Draw(int32_t screenX, int32_t screenY) {
  if (!ScenePicture)
    return;
  const uint8_t part = QI_SceneHandle ? QI_SceneHandle->PartMode : 0;
  const uint8_t tint = QI_SceneHandle ? QI_SceneHandle->TintMode : 0;
  Draw(screenX, screenY, part, tint, *ScenePicture);
}

namespace {

// Pictures of kind 1 whose frames have a fixed width, by name.
int32_t FixedFrameWidth(const std::string &name) {
  static const std::pair<const char *, int32_t> kWidths[] = {{"21031", 120}, {"21032", 76}, {"21033", 68},
                                                             {"21034", 68},  {"21035", 72}, {"21036", 72}};
  for (const auto &[n, w] : kWidths)
    if (name == n)
      return w;
  return 0;
}

// The drawing offset of a furniture picture in a home scene.
void HomeOffset(const std::string &name, int32_t &dx, int32_t &dy) {
  dx = dy = 0;
  int32_t n = 0;
  // A name that is not a number is drawn where it stands.
  if (!TryStrToInt(name, n))
    return;
  switch (n) {
  case 2100602:
    dx = 5, dy = 2;
    break;
  case 2100603:
  case 2100604:
  case 2100606:
  case 2200608:
    dx = 10;
    break;
  case 2100605:
    dx = 34, dy = -6;
    break;
  case 2200607:
    dx = 18;
    break;
  case 2200609:
    dx = 17, dy = -8;
    break;
  default:
    break;
  }
}

} // namespace

void TElmHandle::Draw(int32_t screenX, int32_t screenY, uint8_t partMode, uint8_t tintMode, Tzu_PlainPic &target) {
  Tzu_Mem8bit &pic = *Picture;
  pic.SetTransparent(true);
  const bool hasPixels = pic.Pixels != nullptr && pic.Width > 0 && pic.Height > 0;
  if (Kind == 1 || Kind == 2) {
    if (State == 5)
      return;
    if (FrameCounter >= FrameCount)
      FrameCounter = 0;
    if (Kind == 1)
      if (const int32_t w = FixedFrameWidth(PictureName))
        Width = static_cast<uint16_t>(w);
    const int32_t top = FrameCounter * FrameHeight;
    const TRect rect{0, top, Width, top + FrameHeight};
    if (hasPixels) {
      if (Kind == 1)
        target.DrawRect(screenX, screenY, pic, rect, true);
      else
        target.DrawRectAdditive(screenX, screenY, pic, rect, true);
    }
    // The frame advances in the frame's step after the drawing.
    if (std::find(gElmDrawnSinceStep.begin(), gElmDrawnSinceStep.end(), this) == gElmDrawnSinceStep.end())
      gElmDrawnSinceStep.push_back(this);
    return;
  }
  if (Kind != 0)
    return;
  if (partMode != 0) {
    const int32_t w = Width, ph = PartHeight, fh = FrameHeight;
    TRect rect{};
    if (partMode >= 1 && partMode <= 4)
      rect = TRect{0, (partMode - 1) * ph, w, partMode * ph};
    else if (partMode == 6)
      rect = TRect{0, 0, w, ph};
    else if (partMode == 7)
      rect = TRect{0, ph, w, fh};
    else
      return; // 5 and above 7: nothing
    if (!hasPixels || rect.Right <= rect.Left || rect.Bottom <= rect.Top)
      return;
    if (tintMode == 0)
      target.DrawRect(screenX, screenY, pic, rect, true);
    else if (tintMode <= 9)
      target.DrawRectTinted(screenX, screenY, pic, rect, ElementTintColour(tintMode));
    return;
  }
  if (State == 5 || !hasPixels)
    return;
  const int32_t thousands = OwnSceneNumber() / 1000;
  if (thousands >= 21 && thousands <= 24) {
    int32_t dx = 0, dy = 0;
    HomeOffset(PictureName, dx, dy);
    target.Draw(screenX + dx, screenY + dy, pic, true);
    return;
  }
  if (tintMode == 0)
    target.Draw(screenX, screenY, pic, true);
  else if (tintMode <= 9)
    target.DrawTinted(screenX, screenY, pic, ElementTintColour(tintMode));
}

} // namespace zu
