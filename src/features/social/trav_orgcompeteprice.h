// The headquarters bidding window.
// TODO(TRav_OrgCompetePrice): the bid list's layout, drawing and the bid
// request; until then the window keeps its title and data and is not shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/tzu_form.h"

namespace zu {

class TRav_OrgCompetePrice : public Tzu_Form {
public:
  uint8_t Headquarters = 0; // 1..8
  std::string Title;
  std::string Data;
  // Titles the window "「", the headquarters name, "」竞标情况" and keeps
  // the bidding data; an index outside 1..8 raises ERangeError.
  void Fill(uint8_t headquarters, const std::string &data);
};

extern std::unique_ptr<TRav_OrgCompetePrice> Rav_OrgCompetePrice;

} // namespace zu
