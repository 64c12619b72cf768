// The automatic-practice choice of a character past the third rebirth: one
// unique art, one unique internal art and one parry art, each chosen from
// the own arts of its table, go to the server as request 49/91. Closing the
// window, with or without a choice, opens the self-practice window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

class TVex_ThreeTurnRoleWugon : public Tzu_Form {
public:
  static constexpr uint8_t kNone = 250;

  struct TColumn {
    std::vector<std::string> names;
    std::vector<uint16_t> artIds;
    std::vector<uint16_t> levels;
  };

  TVex_ThreeTurnRoleWugon();
  ~TVex_ThreeTurnRoleWugon() override;

  std::array<TColumn, 3> columns;
  std::array<uint8_t, 3> selections{kNone, kNone, kNone};
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *ConfirmButton = nullptr;

  void Fill();
  void KeepModal();
  void Confirm();
  void Close();
  // The art chosen in a column, 0 for none.
  uint16_t Chosen(std::size_t column) const;
  // The level from which a column's art can no longer be chosen.
  static int32_t ChoiceLimit(std::size_t column);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  bool InRow(std::size_t column, int32_t row, int32_t x, int32_t y) const;
};

extern std::unique_ptr<TVex_ThreeTurnRoleWugon> Vex_ThreeTurnRoleWugon;

// The practice command of a third-rebirth character.
void OpenThreeTurnRoleWugon();
// Message 169/113 (the sub-code removed): the three automatic-practice arts.
void ApplyAutoPracticeArts(const std::string &payload);

} // namespace zu
