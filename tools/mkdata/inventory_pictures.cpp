/*
 * Draws the inventory window's sample pictures in memory and packs them into two packages below
 * the client's pic folder. WriteInventoryPictures collects the window frames, the bag button and
 * the recharge and mall entries into the first package, then has ItemPictures build an icon and a
 * preview per icon number for the second. The number list that drives the sample pictures is also
 * handed out by SampleItemIconNumbers, so callers can tell which numbers already have a picture.
 */
#include "mkdata/inventory_pictures.h"

#include "mkdata/mall_pictures.h"
#include "mkdata/recharge_pictures.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "mkdata/item_icons.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kBagEdge = RGB565(150, 110, 50);
constexpr uint16_t kBagFace = RGB565(44, 36, 28);
constexpr uint16_t kWell = RGB565(24, 20, 16);
constexpr uint16_t kSlot = RGB565(70, 56, 40);

// The window frame: a panel inside the 523 x 458 picture (its corners stay
// transparent), the bag grid's well, the equipment wells and, for the short
// layout, the belt-pouch row. `up` and `equipUp` move the grid and the
// equipment as the window moves its cells.
std::string Frame(bool pouch) {
  TDirectDrawSurface s(523, 458);
  FramedBox(s, 60, 60, 400, 340, kBagEdge, kBagFace);
  // The pouch row starts at y 334. The last equipment well spans y 299 to 337 and would run into
  // it, so the short layout lifts the equipment by 35 (to 264 to 302) and the grid by 13.
  const int32_t up = pouch ? 13 : 0, equipUp = pouch ? 35 : 0;
  FramedBox(s, 77, 159 - up, 204, 164, kBagEdge, kWell);
  FramedBox(s, 281, 159 - up, 26, 166, kBagEdge, kWell); // the scroll bar's track
  // Five columns by four rows at a pitch of 40. The box starts one pixel before the cell and is 38
  // wide, leaving 36 x 36 inside its edge for an icon. Without the pouch, n = 7 is column 2, row
  // 1, so its box starts at (160, 202).
  for (int32_t n = 0; n < 20; ++n)
    FramedBox(s, 81 + 40 * (n % 5) - 1, 163 - up + 40 * (n / 5) - 1, 38, 38, kSlot, kWell);
  static constexpr int32_t kEquip[8][2] = {{322, 129}, {371, 132}, {379, 220}, {325, 249},
                                           {327, 188}, {399, 177}, {398, 260}, {392, 300}};
  for (const auto &p : kEquip)
    FramedBox(s, p[0] - 1, p[1] - equipUp - 1, 38, 38, kBagEdge, kWell);
  if (pouch)
    for (int32_t j = 0; j < 7; ++j)
      FramedBox(s, 119 + 40 * j - 1, 335 - 1, 38, 38, kBagEdge, kWell);
  DrawText(s, 80, 72, pouch ? "物品　腰包" : "物品", RGB565(240, 224, 180));
  return SurfacePicture(s);
}

// Two 36 x 36 frames side by side in one picture, the second with the brighter face.
std::string BagButton() {
  TDirectDrawSurface s(72, 36);
  for (int32_t f = 0; f < 2; ++f) {
    FramedBox(s, 36 * f, 0, 36, 36, kBagEdge, f == 1 ? RGB565(200, 140, 40) : RGB565(90, 60, 30));
    DrawCaption(s, Bounds(36 * f, 0, 36, 36), "百纳", 0xFFFF);
  }
  return SurfacePicture(s);
}

// The icon (36 x 36) and preview (120 x 120 JPEG) of every icon number the
// sample items show.
constexpr uint16_t kSampleItems[] = {16,    10001, 10002, 10003, 11001, 11002, 12001, 13001, 20001, 20002, 20003,
                                     20004, 20005, 30001, 30002, 30003, 40001, 40002, 44151, 50042, 24060, 28101,
                                     45010, 37309, 37310, 37311, 37312, 37313, 37368, 37534, 37535, 62803, 61811,
                                     44119, 44120, 44121, 37915, 16101, 16102, 16103, 16104, 16105, 40210};

std::vector<test::MrgEntry> ItemPictures(const std::vector<ItemRecordFields> &ownIcons) {
  std::vector<test::MrgEntry> out;
  std::set<uint16_t> done;
  const auto add = [&](uint16_t icon, const std::function<std::string()> &iconPicture,
                       const std::function<std::string()> &preview) {
    // The first picture for a number wins. The sample numbers go in before ownIcons, so an own
    // icon whose number is already listed adds nothing. The pictures come as callables so that a
    // skipped duplicate is not drawn at all.
    if (!done.insert(icon).second)
      return;
    char name[16];
    // Padding to five digits covers the whole uint16_t range: 16 becomes bm00016 and jg00016.
    std::snprintf(name, sizeof name, "bm%05u", static_cast<unsigned>(icon));
    out.push_back({name, iconPicture()});
    std::snprintf(name, sizeof name, "jg%05u", static_cast<unsigned>(icon));
    out.push_back({name, preview()});
  };
  for (uint16_t id : kSampleItems)
    add(
        id, [id] { return SampleItemIcon(id); }, [id] { return SampleItemPreview(id); });
  for (const ItemRecordFields &f : ownIcons)
    add(
        f.icon, [&f] { return ItemIconOf(f); }, [&f] { return ItemPreviewOf(f); });
  return out;
}

} // namespace

std::span<const uint16_t> SampleItemIconNumbers() { return kSampleItems; }

bool WriteInventoryPictures(const std::string &clientFolder, const std::vector<ItemRecordFields> &ownIcons,
                            std::string &error) {
  const fs::path menu = fs::path(clientFolder) / "pic" / "rtmenu1.mrg";
  const fs::path items = fs::path(clientFolder) / "pic" / "items.mrg";
  std::vector<test::MrgEntry> menuEntries = {
      {"frm004", Frame(false)}, {"Nfrm004", Frame(true)}, {"btn176", BagButton()}};
  for (test::MrgEntry &e : RechargePictureEntries())
    menuEntries.push_back(std::move(e));
  for (test::MrgEntry &e : MallPictureEntries())
    menuEntries.push_back(std::move(e));
  // The item pictures are drawn only after the menu package has been written. If the second write
  // fails, the first package has already been written.
  if (!WritePackage(menu.string(), std::move(menuEntries)) || !WritePackage(items.string(), ItemPictures(ownIcons))) {
    error = "cannot write the inventory pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
