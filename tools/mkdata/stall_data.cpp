#include "mkdata/stall_data.h"

#include "mkdata/pictures.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

constexpr uint16_t kStallEdge = RGB565(150, 110, 60), kStallDark = RGB565(44, 30, 52),
                   kStallLight = RGB565(232, 216, 178);

// The price list: a dark sheet for its green hint and white price lines,
// with a light band behind its dark blue title.
std::string StallPriceListSheet() {
  TDirectDrawSurface s(317, 449);
  FramedBox(s, 0, 0, 317, 449, kStallEdge, kStallDark);
  FramedBox(s, 4, 4, 309, 441, RGB565(100, 80, 110), kStallDark);
  FramedBox(s, 70, 14, 180, 36, kStallEdge, kStallLight);
  return SurfacePicture(s);
}

// The buyer's window's inner panel, drawn at (23, 23) of the shared sage
// sheet: a dark ground under the window's green texts (the count left, the
// unit price and the prompt, down to y 260 of the window) with the grey
// frame of the goods' picture in its corner.
std::string StallBuyerPanel() {
  TDirectDrawSurface s(272, 237);
  FramedBox(s, 0, 0, 272, 237, kStallEdge, kStallDark);
  FramedBox(s, 0, 0, 130, 130, kStallEdge, RGB565(66, 66, 66));
  return SurfacePicture(s);
}

} // namespace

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
  // The buyer's window's inner panel (behind the goods' picture and the
  // green texts) and its divider strip.
  p.emplace_back("vendor01", StallBuyerPanel());
  p.emplace_back("vendor02", Block(297, 4, 0xC618));
  // The stall windows' own sheets and buttons: the price list, the light
  // papers of the unit price and the hawking lines (their texts are dark),
  // and confirm and cancel faces in the two sizes the windows use.
  p.emplace_back("stlw01", StallPriceListSheet());
  p.emplace_back("stlw02", Paper(250, 350));
  p.emplace_back("stlw03", Paper(522, 397));
  p.emplace_back("stlw04", Button(74, 30, "确定"));
  p.emplace_back("stlw05", Button(74, 30, "取消"));
  p.emplace_back("stlw06", Button(56, 30, "取消"));
  return p;
}

} // namespace zu::mkdata
