// The light stage of a self-made art and its preview. The builder draws
// the light catalogue and the four slots over the whole screen (scene kind
// 11) and the light window below it holds the sound choice and the finish,
// cancel, sound, preview and row buttons; the preview scene (scene kind 10)
// plays the four chosen lights before three targets, with a small control
// window for replaying and closing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Button;
class Tzu_Mem8bit;
class Tzu_MrgFile;
class Tzu_PlainPic;
class TRav_WugonPop;
class VEXTime;

// Builder modes.
constexpr uint8_t kLightGeneral = 1, kLightCombined = 2, kLightModify = 3;

class TRav_BuildLight {
public:
  static constexpr int32_t kCells = 16, kSlots = 4, kLightSize = 80, kFrames = 6;

  // Opens "pic\RavGame4.mrg", loads the background, the title and lights
  // 1 to 16 into the cells.
  TRav_BuildLight();
  ~TRav_BuildLight();

  std::unique_ptr<Tzu_MrgFile> Package;
  std::unique_ptr<Tzu_Mem8bit> Background, Title, Drag;
  std::array<std::unique_ptr<Tzu_Mem8bit>, kSlots> SlotPictures;
  std::array<std::unique_ptr<Tzu_Mem8bit>, kCells> Cells;
  uint8_t AnimFrame = 0;
  uint32_t LastAnimTime = 0;
  int32_t FirstLight = 1;
  int32_t DragX = 0, DragY = 0;
  uint16_t ArtId = 0, RefLevel = 0, BasicLevel = 0;
  std::string ArtName;
  uint16_t EffectiveLevel = 0;
  int32_t RowCounter = 1, RowCount = 0, SoundCount = 0;
  uint8_t CategoryIndex = 0, Mode = kLightGeneral;
  uint16_t PartnerRefArtId = 0;
  std::array<int32_t, kSlots> SlotValues{};

  // The light level of a creation: 0.025 x basic-art level + 0.025 x
  // basic inner force + 0.45 x reference level, halves to even.
  static uint16_t CreationLevel(int32_t basicLevel, int32_t innerLevel, int32_t refLevel);
  // Row count (8 lights a row) and sounds offered at an effective level.
  static void LimitsOf(int32_t level, int32_t &rows, int32_t &sounds);
  // "L" and the number with at least two digits.
  static std::string LightName(int32_t light);
  // The screen square of cell i (1..16) and of slot i (1..4).
  static TRect CellRect(int32_t cell);
  static TRect SlotRect(int32_t slot);

  // Modify mode: the art whose light the player asked to change.
  void BeginModify();
  void ComputeLimits();
  void Draw();
  void Animate();
  void MouseDown(int32_t button, int32_t x, int32_t y);
  void MouseUp(int32_t button, int32_t x, int32_t y);
  void MouseMove(uint16_t shift, int32_t x, int32_t y);
  void LoadPage();
  // False, leaving the picture as it was, when the entry cannot be loaded.
  bool LoadLightPicture(Tzu_Mem8bit &picture, const std::string &name);
  bool FillSlot(int32_t slot);
  bool AllSlotsFilled() const;

private:
  TRect FrameRect() const;
};

class TRav_LightForm : public Tzu_Form {
public:
  TRav_LightForm();
  ~TRav_LightForm() override;

  uint8_t SavedKind = 0;
  int32_t PickedCell = 0;
  TRav_WugonPop *SoundList = nullptr; // owned; registered with the window manager
  // The offered sound numbers, sorted as text ("10" before "2").
  std::vector<std::string> OfferedSounds;
  std::string ChosenRowText, ChosenWave;
  uint16_t ChosenSound = 0;
  Tzu_Button *FinishButton = nullptr, *CancelButton = nullptr, *SoundButton = nullptr, *PlayButton = nullptr,
             *PreviewButton = nullptr, *PrevRowButton = nullptr, *NextRowButton = nullptr;

  // Offers the builder's sound count of sounds, drawn at random.
  void FillSoundList();
  void SelectSound(int32_t row);
  // Restores the saved scene kind and frees the window and the builder
  // (nothing may touch either afterwards).
  void CloseAndFree();
  void FinishClicked();
  void FinishConfirmed(bool yes);
  void CancelClicked();
  void OpenSoundList();
  void PlaySound();
  void PreviewClicked();
  void PreviousRow();
  void NextRow();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState, int32_t, int32_t) override {}
  void LeftUp(TShiftState, int32_t, int32_t) override {}

private:
  int32_t frame_ = -1, highlight_ = -1;
};

// The preview scene of a self-made art's light.
class TVEX_EditLight {
public:
  static constexpr int32_t kEffectSide = 350, kNone = 5;

  // Builds the backdrop, enters scene kind 10, shows the control window and
  // hides the screen-edge buttons and the notice window.
  TVEX_EditLight();
  ~TVEX_EditLight();

  std::unique_ptr<Tzu_PlainPic> Backdrop;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 4> Effects;
  std::array<uint8_t, 4> Bounds{}; // c1..c4, the cumulative frame counts
  std::unique_ptr<Tzu_Mem8bit> Gauge;
  std::unique_ptr<VEXTime> Timer;
  int32_t Pose = 5, Direction = 2, FigureFrame = 0, GaugeCounter = 0;
  int32_t EffectX = 200, EffectY = 50;
  int32_t FirstId = 0, SecondId = 0;
  std::string WaveName;
  TRect RectA{}, RectB{};
  uint8_t LayerA = kNone, LayerB = kNone, FrameA = 0, FrameB = 0;
  int32_t StepCounter = 0;
  // False when an effect could not be loaded: the preview shows nothing of
  // it rather than a half-loaded light.
  bool Loaded = false;

  // Loads the four lights (create flag 1 makes the pictures and the timer,
  // 2 reuses them), stores the ids and the wave, plays it and starts from
  // the first frame.
  bool Load(int32_t firstId, int32_t secondId, const std::array<uint8_t, 4> &lights, const std::string &wave,
            int32_t createFlag);
  static int32_t FrameCount(int32_t light) { return light <= 80 ? 6 : 12; }
  // The effect entry name of a light ("1" and three digits).
  static std::string EffectName(int32_t light);
  // The period of an effect step: 50 ms up to 24 frames, else 10 ms.
  int32_t Period() const { return Bounds[3] <= 24 ? 50 : 10; }
  void Draw();
  void Step();
  // One frame's step with the timer's answer given (the frame hooks ask the
  // timer; tests give it).
  void StepWith(bool periodPassed);
  void Restart();
  // The second gauge's length: 36 x qi / maximum qi, within 0..36.
  static int32_t QiGaugeLength(int64_t qi, int64_t maxQi);
};

// The control window of the preview: replay and close.
class TVEX_KFDemo : public Tzu_Form {
public:
  TVEX_KFDemo();
  Tzu_Button *ReplayButton = nullptr, *CloseButton = nullptr;

  void SceneClick(int32_t x, int32_t y, int32_t button);
  void Restart();
  void CloseClicked();
  // Closes the preview, the scene and this window (nothing may touch it
  // afterwards).
  static void ClosePreview();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t picture_ = -1;
};

extern std::unique_ptr<TRav_LightForm> Rav_LightForm;
extern std::unique_ptr<TRav_BuildLight> Rav_BuildLight;
extern std::unique_ptr<TVEX_EditLight> VEX_EditLight;
extern std::unique_ptr<TVEX_KFDemo> VEX_KFDemo;

// Creates the light window and the builder in their globals (the window
// registered); the caller sets the builder's values.
TRav_BuildLight &StartLightBuilder();
// The modify stage: window and builder, BeginModify, the sound offer and
// scene kind 11.
void StartLightModify();
// Opens the preview, or with `reload` loads an open one again (the
// partner's side of a combined art).
void OpenLightPreview(int32_t firstId, int32_t secondId, const std::array<uint8_t, 4> &lights, const std::string &wave,
                      bool reload);
// The end of a creation: creation window, light stage and preview close.
void EndSelfMadeCreation();
// Frees every window of a creation without a word to the server (the
// client is closing).
void FreeSelfMadeArtWindows();

struct GuiGameHooks;
// Installs the light stage's and the preview's mouse and key hooks.
void BindSelfMadeArtHooks(GuiGameHooks &h);

} // namespace zu
