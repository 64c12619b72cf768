#include "features/social/trav_orgcompeteprice.h"

#include "net/zu_texttables.h"

namespace zu {

std::unique_ptr<TRav_OrgCompetePrice> Rav_OrgCompetePrice;

void TRav_OrgCompetePrice::Fill(uint8_t headquarters, const std::string &data) {
  Title = "「" + HeadquartersNames[headquarters] + "」竞标情况";
  Headquarters = headquarters;
  Data = data;
}

} // namespace zu
