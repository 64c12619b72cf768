// The guardian gods: the god window (effects, experience, devotion, the
// animated figure, and the buttons that offer, follow, possess and give
// points) and the point allocation window. The gods are the server's and
// live in the stage controller's guardian-god table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

// The god of a kind 1..6: name, figure and foot point.
struct TGuardianGodKind {
  const char *name;
  int32_t figure;
  int32_t footX, footY;
};
const TGuardianGodKind *GuardianGodKind(uint8_t kind);
// The effect row 1..6: label and the shown value for p points.
std::string GuardianEffectLabel(int32_t row);
std::string GuardianEffectValue(int32_t row, int32_t points);
// The experience bar's width (0..152) for experience 0..100.
int32_t GuardianExperienceBar(int32_t experience);

class TVex_God_Angel : public Tzu_Form {
public:
  TVex_God_Angel();
  ~TVex_God_Angel() override;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *OfferButton = nullptr;
  Tzu_Button *FlowersButton = nullptr;
  Tzu_Button *FollowButton = nullptr;
  Tzu_Button *DismissButton = nullptr;
  Tzu_Button *PossessButton = nullptr;
  Tzu_Button *ReleaseButton = nullptr;
  Tzu_Button *PointsButton = nullptr;
  uint8_t Frame = 0; // 0..6
  uint32_t FrameTime = 0;

  void Show();
  void Close();
  void Offer();
  void Flowers();
  void Follow();
  void Dismiss();
  void Possess();
  void Release();
  void Points();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class TVex_God_Angel_Point : public Tzu_Form {
public:
  TVex_God_Angel_Point();
  ~TVex_God_Angel_Point() override;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *ConfirmButton = nullptr;
  std::array<Tzu_Button *, 6> PlusButtons{};
  std::array<Tzu_Button *, 6> MinusButtons{};
  std::array<uint8_t, 6> Allocations{};
  int32_t FreePoints = 0;

  void Show();
  void Close();
  void Plus(int32_t row);  // 1..6
  void Minus(int32_t row); // 1..6
  void Confirm();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern TVex_God_Angel *Vex_God_Angel;
extern TVex_God_Angel_Point *Vex_God_Angel_Point;

// The god window on the selected god, made when missing, then shown.
void OpenGuardianGodWindow();

} // namespace zu
