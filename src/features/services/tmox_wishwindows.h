// The windows of the wishing lanterns: the editor in which the player
// writes the wish of the day, and the reader that shows the wish hanging
// on a lantern.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class TRav_Memo;

class Tmox_EditWishMsg : public Tzu_Form {
public:
  static constexpr int32_t kWishBytes = 100;

  Tmox_EditWishMsg();
  ~Tmox_EditWishMsg() override;

  Tzu_Button *OkButton = nullptr;
  TRav_Memo *WishMemo = nullptr;
  int32_t LeftPicture = -1;
  int32_t RightPicture = -1;

  // Focuses the memo and takes the modal lock.
  void ShowModal();
  void CloseAndFree();
  // The memo's lines joined without separators.
  std::string WishText() const;
  // Sends the wish with the lantern's byte, or refuses an empty one.
  void SendWish();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class Tmox_ReadWishMsg : public Tzu_Form {
public:
  Tmox_ReadWishMsg();
  ~Tmox_ReadWishMsg() override;

  uint8_t LanternNumber = 1;

  void Open(uint8_t lanternNumber);
  void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  // Any left click closes the reader.
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

extern Tmox_EditWishMsg *mox_EditWishMsg;
extern Tmox_ReadWishMsg *mox_ReadWishMsg;

// 188/76: the editor, created and registered when missing.
void OpenWishEditor();
// A click on a lantern that carries a wish.
void OpenWishReader(int32_t lanternNumber);
// Leaving the world: both windows go.
void FreeWishWindows();

} // namespace zu
