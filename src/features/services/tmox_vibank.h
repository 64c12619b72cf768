// The menu windows that items carry in the bag: the portable bank (items
// 48012 and 48015) with the bank NPC's six choices, and (tmox_viexpress.h)
// the portable logistics centre and escort agency. Each is a window of
// numbered lines; a click on a line runs its service and closes the menu.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

// What the three menus share: the frame, the title, the lines and the hit
// test of a click.
class TVIMenuForm : public Tzu_Form {
public:
  TVIMenuForm(std::string title, std::vector<std::string> lines);

  std::string Title;
  std::vector<std::string> Lines;

  // The line (0-based) whose rectangle holds a point relative to the
  // window: the last one that does; -1 for none.
  int32_t LineAt(int32_t x, int32_t y) const;
  void ShowModal();
  // Runs line i's action; false when it stopped early and the menu stays.
  virtual bool RunLine(int32_t line) = 0;
  virtual void CloseAndFree() = 0;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  void ReleaseMenu();
  int32_t picture_ = -1;
};

class Tmox_VIBank : public TVIMenuForm {
public:
  Tmox_VIBank();
  ~Tmox_VIBank() override;

  void Open() { ShowModal(); }
  bool RunLine(int32_t line) override;
  void CloseAndFree() override;
};

extern std::unique_ptr<Tmox_VIBank> mox_VIBank;

// The item use's opening: create and register while missing, then show.
void OpenVIBank();

} // namespace zu
