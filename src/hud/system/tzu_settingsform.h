// The game settings window (32 switches of the per-role settings, twelve of
// them reported to the server with request 36, and the display mode taken at
// the next start) and the background-music picker.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ModalButton;

class Tzu_SpecialForm : public Tzu_Form {
public:
  static constexpr int32_t kEntries = 32;
  static constexpr int32_t kDisplayModeEntry = 23;
  static constexpr int32_t kReconnectEntry = 21;
  static constexpr int32_t kMaterialFilterEntry = 26;

  Tzu_SpecialForm();
  ~Tzu_SpecialForm() override;

  std::array<uint8_t, kEntries + 1> Options{}; // entries 1..32, 1 on
  std::string DisplayModeText;
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;

  // The settings' option byte of an entry (its position less 60); -1 for
  // the display-mode entry, which is the full-screen flag.
  static int32_t OptionIndexOf(int32_t entry);
  // The caption an entry shows for its byte.
  static std::string CaptionOf(int32_t entry, uint8_t value);
  // The twelve (code, value) pairs of request 36 for the window's options.
  std::string OptionsRequestData() const;
  // The entry whose hit area holds the screen point, 0 when none.
  int32_t EntryAt(int32_t x, int32_t y) const;

  void Open();
  void Toggle(int32_t entry);
  void Confirm();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class TW_SetBackMusicForm : public Tzu_Form {
public:
  static constexpr int32_t kEntries = 7;
  static constexpr int32_t kDefaultEntry = 6;

  struct TMusicEntry {
    std::string caption;
    int32_t left = 0, top = 0, width = 0, height = 0;
  };

  TW_SetBackMusicForm();
  ~TW_SetBackMusicForm() override;

  int32_t Chosen = -1;
  std::string Title;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *OKButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  std::array<TMusicEntry, kEntries> Entries;

  // The music an entry plays; "" for the scene's own music.
  static const char *MusicOf(int32_t entry);
  // The scene's own music by the scene controller's music kind ("" none).
  static std::string SceneMusic();
  int32_t EntryAt(int32_t x, int32_t y) const;

  void Open();
  void Preview(int32_t entry);
  void Confirm();
  void ChoiceAnswered(bool ok, int32_t entry);
  void RestoreAndClose();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

extern Tzu_SpecialForm *zu_SpecialForm;
extern TW_SetBackMusicForm *W_SetBackMusicForm;

// Creates and registers the settings window on first use, then opens it.
void OpenSpecialForm();
// Creates and registers the picker when there is none, then opens it.
void OpenBackMusicForm();
// Frees the settings window and the picker (leaving the world).
void FreeSettingsWindows();

} // namespace zu
