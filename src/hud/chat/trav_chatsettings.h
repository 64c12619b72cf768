// The chat's small settings windows: the list of the eight chat channels in
// their text colours with the colour picker it opens, and the channel
// switches that say which channels the channel-switch command steps
// through. The values live in the per-role settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;
class Tzu_ModalButton;

// The eight channels' names, their per-role default colours and the colours
// the colour list's reset button writes (the two differ in slots 6 and 7).
extern const std::array<const char *, 8> ChatColourChannelNames;
extern const std::array<uint16_t, 8> ChatColourResetValues;

class TRav_SetNoteColor : public Tzu_Form {
public:
  TRav_SetNoteColor();
  ~TRav_SetNoteColor() override;

  int32_t ChosenSlot = -1;
  Tzu_CloseButton *CloseButton = nullptr;

  void Open();
  void Close();
  // Slots 0..7 back to the reset colours, without asking.
  void ResetColours();
  // The channel row under a screen point, -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  bool closed_ = false;
};

class TRav_SelectColor : public Tzu_Form {
public:
  TRav_SelectColor();
  ~TRav_SelectColor() override;

  int32_t Slot = 0;
  uint16_t Colour = 0; // RGB565
  uint8_t Red = 0;     // 0..31
  uint8_t Green = 0;   // 0..63
  uint8_t Blue = 0;    // 0..31
  Tzu_Editor *RedEditor = nullptr;
  Tzu_Editor *GreenEditor = nullptr;
  Tzu_Editor *BlueEditor = nullptr;
  Tzu_Button *OKButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  void Open(int32_t slot);
  // OK stores the colour in the slot; both close the picker and give the
  // colour list the modal state back.
  void Confirm();
  void Cancel();
  // The colour under a screen point of the palette or a swatch; false when
  // the point is on neither.
  bool PickAt(int32_t x, int32_t y);
  // The editors' numbers checked and read back (each frame).
  void ReadEditors();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void ShowParts();
  void Close();
  bool closed_ = false;
};

class TRav_ChannelHotKey : public Tzu_Form {
public:
  TRav_ChannelHotKey();
  ~TRav_ChannelHotKey() override;

  std::array<uint8_t, 8> Switches{1, 1, 1, 1, 1, 1, 1, 1};
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;

  void Open();
  void Confirm();
  void Cancel();
  // The entry whose click area holds a screen point, -1 for none.
  int32_t EntryAt(int32_t x, int32_t y) const;
  // An entry's text: the channel name with " 开" or " 关".
  static std::string EntryText(int32_t entry, bool on);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

extern TRav_SetNoteColor *Rav_SetNoteColor;
extern TRav_SelectColor *Rav_SelectColor;
extern TRav_ChannelHotKey *Rav_ChannelHotKey;

// Create (when none exists), register and open.
void OpenSetNoteColor();
void OpenChannelHotKey();
// Leaving the world frees whichever of the three exists.
void FreeChatSettingsWindows();

} // namespace zu
