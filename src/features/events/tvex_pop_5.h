// The multi-purpose choice popup: a kind byte selects its title, its options
// and the request a clicked option sends; kinds 252 to 254 show the pages of
// the martial-arts leader contest instead of options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

class Tvex_Pop_5 : public Tzu_Form {
public:
  Tvex_Pop_5();
  ~Tvex_Pop_5() override;

  void ShowKind(int32_t count, int32_t kind);
  void CloseAndFree();
  // The edition-number prompt of kind 254 answered.
  void SessionNumberEntered(bool ok, int32_t number);

  // The option texts of a kind (empty for a kind without options).
  static const std::vector<std::string> &OptionsOf(int32_t kind);
  // Runs option i (1-based) of the current kind.
  void ChooseOption(int32_t i);
  static bool IsTaskKind(int32_t kind);
  static bool IsPageKind(int32_t kind) { return kind >= 252 && kind <= 254; }

  // The page-1 date-time text from the platform's day-count form.
  static std::string FormatMatchTime(double dateTime);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

  Tzu_CloseButton *CloseButton = nullptr;
  uint8_t Kind = 0;
  uint8_t OptionCount = 0;
  std::vector<std::string> PageLines;
  uint8_t PageEnabled = 1;
  uint16_t EditionsHeld = 0;
  uint16_t EditionListed = 0;
  std::string DateTimeText;
  int32_t SecondsLeft = 180;
  uint32_t StartTime = 0;

private:
  // The offered row under (x, y), 0 for none; `top` is the click rectangle's
  // upper offset (42 for clicks, 45 for the hover).
  int32_t RowAt(int32_t x, int32_t y, int32_t top) const;
  void HeadquartersAttack(int32_t option);
  void SendTaskAnswer(int32_t answer);
  bool closed_ = false;
};

extern Tvex_Pop_5 *Vex_Pop_5;

// The openers: creates and registers the popup when absent and shows it
// with the kind. `reuse` false leaves an open popup unchanged (the NPC
// commands, the talk window, the exchange NPC). The popup, or nullptr when
// an open one was left alone.
Tvex_Pop_5 *OpenPop5(int32_t count, int32_t kind, bool reuse);

// A left click on NPC `npcId`: the contest NPC of the cross-server lobby
// map offers the queries. True when the click opened them.
bool ContestNpcClick(int32_t npcId);

} // namespace zu
