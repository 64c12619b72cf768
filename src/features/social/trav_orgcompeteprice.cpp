/*
 * Reads a headquarters' bids from a packed payload and shows them as rows of the shared two-column
 * list window. ShowBids parses into local lists, so a record cut short changes nothing, then hands
 * them to the base columns and calls ShowRows. Paint later draws from those columns.
 */
#include "features/social/trav_orgcompeteprice.h"

#include "base/errors.h"
#include "base/pstring.h"
#include "net/zu_payload_reader.h"
#include "net/zu_texttables.h"

namespace zu {

TRav_OrgCompetePrice *Rav_OrgCompetePrice = nullptr;

TRav_OrgCompetePrice::TRav_OrgCompetePrice() = default;

TRav_OrgCompetePrice::~TRav_OrgCompetePrice() {
  if (Rav_OrgCompetePrice == this)
    Rav_OrgCompetePrice = nullptr;
}

void TRav_OrgCompetePrice::Closed() {
  if (Rav_OrgCompetePrice == this)
    Rav_OrgCompetePrice = nullptr;
}

void TRav_OrgCompetePrice::ShowBids(uint8_t headquarters, const std::string &records) {
  CheckedIndex(headquarters, 1, 8, "headquarters");
  std::vector<std::string> names, bids;
  TPayloadReader r(records);
  while (!r.Empty()) {
    const std::string name = r.ShortString();
    const std::string bid = r.Bytes(8);
    int64_t value = 0;
    // The bid is little-endian, so the loop starts at the last byte, the highest; E8 03 and six
    // zero bytes give 1000.
    for (int i = 7; i >= 0; --i)
      value = static_cast<int64_t>(static_cast<uint64_t>(value) << 8 |
                                   static_cast<uint8_t>(bid[static_cast<std::size_t>(i)]));
    names.push_back(IntToStr(static_cast<int64_t>(names.size() + 1)) + "_" + name);
    bids.push_back(IntToStr(value));
  }
  Headquarters = headquarters;
  Title = "「" + HeadquartersNames[headquarters] + "」" + "竞标情况";
  LeftColumn = std::move(names);
  RightColumn = std::move(bids);
  ShowRows();
}

void TRav_OrgCompetePrice::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawText(kFontLarge, Left + 180, Top + 41, 0, 0xFFE0, 0, 300, 20, Title, true);
  PaintRows("---------竞标价---------", true);
}

} // namespace zu
