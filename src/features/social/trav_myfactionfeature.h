// The feature points window of a player-founded school: ten feature values
// (one per weapon class) and the free points the head spends on them, one
// at a time; OK sends the result, the close button nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_AddButton;
class Tzu_Button;
class Tzu_CloseButton;

class TRav_MyFactionFeature : public Tzu_Form {
public:
  static constexpr int32_t kFeatures = 10;
  static constexpr uint16_t kPlainColour = 0x0841, kRaisedColour = 0xF800;
  // The ten weapon classes in the order of the values.
  static const std::array<const char *, kFeatures> FeatureNames;

  TRav_MyFactionFeature();
  ~TRav_MyFactionFeature() override;

  uint8_t ReceivedPoints = 0, PointsLeft = 0;
  std::array<int16_t, kFeatures> ReceivedValues{}, Values{};
  std::array<uint16_t, kFeatures> Colours{};
  int32_t Background = -1, BoxPicture = -1, PlusPicture = -1, MinusPicture = -1;
  std::array<Tzu_AddButton *, kFeatures> PlusButtons{}, MinusButtons{};
  Tzu_Button *OkButton = nullptr;
  Tzu_Button *ResetButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  // Kind 1..12: ten free points and the kind's starting values; kind 0: the
  // free points and values of the payload (a byte, then ten signed 16-bit
  // values). Then focused and modal.
  void Fill(int32_t kind, const std::string &payload);
  // Feature k (1..10).
  void AddPoint(int32_t k);
  void RemovePoint(int32_t k);
  void ResetClick();
  void OkClick();
  void CloseWindow();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void ShowPlusButtons(bool on);
  bool closed_ = false;
};

// The starting values of school kind 1..12 (row kind - 1).
extern const std::array<std::array<int16_t, 10>, 12> FactionKindFeatureTable;

// Open while the global is set; cleared when the window closes.
extern TRav_MyFactionFeature *Rav_MyFactionFeature;

// Message 191 sub-codes 1 (own founding, with the school kind) and 20 (the
// payload): the window opens unless it is open already.
void OpenFactionFeature(int32_t kind, const std::string &payload);

} // namespace zu
