#include "mkdata/stall_data.h"

#include "mkdata/pictures.h"

namespace zu::mkdata {

std::vector<ItemRecordFields> StallItemFields() {
  std::vector<ItemRecordFields> items;
  ItemRecordFields w;
  w.name = "随身摊";
  w.id = 58257;
  w.kind = 20;
  w.storageClass = 5;
  w.price = 1000;
  w.icon = 30007;
  w.description = "可随地摆设的摊位";
  items.push_back(w);
  ItemRecordFields j;
  j.name = "摊位期限券";
  j.id = 37148;
  j.kind = 20;
  j.storageClass = 5;
  j.price = 1000;
  j.icon = 30007;
  j.description = "有期限的随身摊位";
  items.push_back(j);
  return items;
}

std::vector<std::pair<std::string, std::string>> StallPictures() {
  std::vector<std::pair<std::string, std::string>> p;
  // The frame behind the goods' picture and the divider strip of the
  // buyer's window.
  p.emplace_back("vendor01", Block(130, 130, 0x4208));
  p.emplace_back("vendor02", Block(297, 4, 0xC618));
  return p;
}

} // namespace zu::mkdata
