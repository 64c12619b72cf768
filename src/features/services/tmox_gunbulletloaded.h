// The gun loading window: bullets (item 58214) move one at a time between
// the role's bag (left grid) and the magazine of the gun chosen in the
// command bar's gun list (right grid); each move sends a load or unload
// request, and the server's answer updates the gun record.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;
class TRav_Grid;

class Tmox_GunBulletLoaded : public Tzu_Form {
public:
  static constexpr uint16_t kBullet = 58214;

  explicit Tmox_GunBulletLoaded(int32_t gunIndex);
  ~Tmox_GunBulletLoaded() override;

  Tzu_CloseButton *CloseButton = nullptr;
  int32_t CornerPicture = -1;
  std::array<int32_t, 4> FramePictures{};
  int32_t CellPicture = -1, ScrollPicture = -1;
  uint8_t Capacity = 0;
  int32_t BulletsInBag = 0;
  uint32_t LastMove = 0;
  TRav_Grid *BagGrid = nullptr;
  TRav_Grid *MagazineGrid = nullptr; // none for a capacity of 0

  void ShowModal();
  void CloseAndFree();

  // The grids' handlers; the drop handlers answer whether the drop happens.
  bool LoadDropped();
  bool LoadDisplaced();
  bool UnloadDropped();
  bool UnloadDisplaced();
  // A right click moves the clicked bullet (its value word and extra byte).
  void LoadOne(uint16_t value = 0, uint8_t extra = 0);
  void UnloadOne(uint16_t value = 200, uint8_t extra = 0);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void SendGunRequest(int32_t subCode);
  int32_t picture_ = -1;
};

extern std::unique_ptr<Tmox_GunBulletLoaded> mox_GunBulletLoaded;

// The gun list's choice (1-based gun index): refused when there is nothing
// to load or take out, else the window opens for that gun.
void ChooseGunToLoad(int32_t gun);

} // namespace zu
