// The bidding standings of one headquarters: the bidding organisations in
// the server's order with their bids. It only shows them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "features/social/trav_orgsnews.h"

namespace zu {

class TRav_OrgCompetePrice : public TRav_OrgListWindow {
public:
  TRav_OrgCompetePrice();
  ~TRav_OrgCompetePrice() override;

  uint8_t Headquarters = 0; // 1..8
  std::string Title;

  // Titles the window "「", the headquarters name, "」竞标情况" and lists the
  // records (name length, name, 8-byte bid) until the data is used up. A
  // headquarters outside 1..8 or a record cut short raises ERangeError.
  void ShowBids(uint8_t headquarters, const std::string &records);

  void Paint() override;

protected:
  void Closed() override;
};

extern TRav_OrgCompetePrice *Rav_OrgCompetePrice;

} // namespace zu
