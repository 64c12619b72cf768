// The child command menu, opened by a click on the own child: twelve
// buttons, each a command for the child. The list windows, the rename, the
// skill list and the change of nanny act at once; the pages of the child
// window wait for that window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

class TRav_KidsMenu : public Tzu_Form {
public:
  static constexpr int32_t kCommands = 12;
  static const std::array<const char *, kCommands> CommandNames;

  TRav_KidsMenu();
  ~TRav_KidsMenu() override;

  Tzu_CloseButton *CloseButton = nullptr;
  int32_t FramePicture = -1, TitlePicture = -1, ButtonPicture = -1;

  // Shows the menu focused and modal.
  void FillAndShow();
  // Modal lock off, unregistered, freed at the next frame, global cleared.
  void Close();
  // The command (1..12) whose button holds the screen point, 0 for none.
  int32_t CommandAt(int32_t x, int32_t y) const;
  // The command's action, once the menu has closed (the rename keeps it,
  // hidden, until the name is given).
  static void RunCommand(int32_t command);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

  // The answers of the rename prompt and of the nanny pick.
  static void OnNameEntered(bool ok, const std::string &text);
  static void OnNannyPicked();

private:
  bool closed_ = false;
};

// Created on the first click on the own child, cleared when the menu goes.
extern TRav_KidsMenu *Rav_KidsMenu;

} // namespace zu
