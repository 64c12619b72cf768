#include "mkdata/pet_data.h"

#include <filesystem>
#include <initializer_list>

#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kPetEdge = RGB565(170, 130, 70);
constexpr uint16_t kPetFace = RGB565(46, 52, 40);
constexpr uint16_t kPetWell = RGB565(22, 24, 18);
constexpr uint16_t kPetTitle = RGB565(250, 230, 160);
// The pets' own icon (a puppy's face), apart from the charms' 40002.
constexpr uint16_t kPetIcon = 40210;

// Places of 36 x 36 cells on a window face.
struct PetWells {
  int32_t left, top, columns, rows;
};
// A sunken pane (the figure's stage, a value list).
struct PetPane {
  int32_t x, y, w, h;
};

// Papers are light strips for the rows the windows write in near-black
// and blue (the money, the prices, the traders' names).
std::string PetFace(int32_t w, int32_t h, const char *title, std::initializer_list<PetWells> wells,
                    std::initializer_list<PetPane> panes = {}, std::initializer_list<PetPane> papers = {}) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, kPetEdge, kPetFace);
  FramedBox(s, 3, 3, w - 6, h - 6, RGB565(110, 84, 46), kPetFace);
  for (const PetPane &p : panes)
    FramedBox(s, p.x, p.y, p.w, p.h, RGB565(90, 70, 40), RGB565(30, 34, 28));
  for (const PetPane &p : papers)
    FramedBox(s, p.x, p.y, p.w, p.h, RGB565(150, 116, 64), RGB565(228, 214, 176));
  for (const PetWells &g : wells)
    for (int32_t c = 0; c < g.columns; ++c)
      for (int32_t r = 0; r < g.rows; ++r)
        FramedBox(s, g.left + 40 * c - 1, g.top + 40 * r - 1, 38, 38, kPetEdge, kPetWell);
  DrawText(s, 20, 8, title, kPetTitle);
  return SurfacePicture(s);
}

// A two-frame strip (normal, pressed) with a caption.
std::string PetButton(int32_t w, int32_t h, const char *caption) {
  TDirectDrawSurface s(2 * w, h);
  for (int32_t f = 0; f < 2; ++f) {
    FramedBox(s, w * f, 0, w, h, kPetEdge, f == 1 ? RGB565(200, 150, 50) : RGB565(96, 70, 34));
    DrawCaption(s, Bounds(w * f, 0, w, h), caption, 0xFFFF);
  }
  return SurfacePicture(s);
}

std::string PetBlock(int32_t w, int32_t h, uint16_t colour) {
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, kPetEdge, colour);
  return SurfacePicture(s);
}

} // namespace

std::vector<ItemRecordFields> PetItemFields() {
  // name, id, kind, category, byte 172, durability, storage class, price, weight, icon, description
  static const char *const kFoods[17] = {"Q宝饲料",  "白狐饲料", "灵猴饲料", "小熊饲料", "仙鹤饲料", "麒麟饲料",
                                         "貔貅饲料", "小狗饲料", "Q宝礼物",  "训练木偶", "万用饲料", "神龟饲料",
                                         "百宝饲料", "灵蛇饲料", "凤凰饲料", "飞鹰饲料", "神鹿饲料"};
  static const char *const kPets[19] = {"小狗", "白狐", "灵猴", "小熊", "小猪", "仙鹤", "麒麟", "神龟", "雪狼", "火狐",
                                        "貔貅", "灵蛇", "凤凰", "飞鹰", "神鹿", "金蟾", "玉兔", "青鸟", "白虎"};
  std::vector<ItemRecordFields> out;
  for (int i = 0; i < 17; ++i) {
    ItemRecordFields f;
    f.name = kFoods[i];
    f.id = static_cast<uint16_t>(54001 + i);
    f.kind = 20;
    f.storageClass = 2;
    f.price = i == 8 ? 200 : 30;
    f.weight = 1;
    f.icon = 44151;
    f.description = i == 8 ? "送给Q宝的礼物" : i == 9 ? "训练Q宝用的木偶" : "喂食Q宝的饲料";
    out.push_back(f);
  }
  for (int i = 0; i < 19; ++i) {
    ItemRecordFields f;
    f.name = kPets[i];
    f.id = static_cast<uint16_t>(52001 + i);
    f.kind = 20;
    f.maxDurability = 60;
    f.price = 5000 + 500 * i;
    f.weight = 1;
    f.icon = kPetIcon;
    f.description = "可爱的Q宝";
    out.push_back(f);
  }
  // The backpack a pet carries (58205): in the pet's backpack it adds to
  // what the pet can carry on its errands.
  ItemRecordFields backpack;
  backpack.name = "Q宝背袋";
  backpack.id = 58205;
  backpack.kind = 20;
  backpack.storageClass = 2;
  backpack.price = 500;
  backpack.weight = 1;
  backpack.icon = 58205;
  backpack.description = "Q宝背在身上的背袋，能多背些东西";
  out.push_back(backpack);
  return out;
}

bool WritePetPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> p;
  auto both = [&p](const std::string &name, const std::string &bytes) {
    p.push_back({name, bytes});
    p.push_back({name + "s", bytes});
  };
  // The pet window and the house attribute window share one background:
  // the figure's or the house's stage, the value list, the feed or
  // furniture grid, and a paper strip under the hint line that both write
  // in dark ink at (124, 22). It names neither window.
  p.push_back(
      {"pad001", PetFace(535, 421, "", {{58, 225, 4, 3}},
                         {{40, 40, 210, 170}, {270, 55, 230, 240}, {255, 315, 245, 30}}, {{116, 17, 306, 20}})});
  const struct {
    const char *name, *caption;
  } buttons[] = {{"pad006", "责骂"}, {"pad007", "处罚"}, {"pad008", "抛弃"}, {"pad022", "改名"},
                 {"pad010", "技能"}, {"pad011", "成长"}, {"pet002", "背包"}, {"pet003", "游玩"}};
  for (const auto &b : buttons)
    both(b.name, PetButton(48, 20, b.caption));
  p.push_back({"pad002", PetButton(16, 20, "^")});
  p.push_back({"pad003", PetButton(16, 20, "v")});
  p.push_back({"pad004", PetButton(21, 18, "<")});
  p.push_back({"pad005", PetButton(21, 18, ">")});
  // The pet shop: the stock grid and the figure's stage.
  // Its money row (blue 钱财 and 两 round the dark sum at 73..240, 91) and
  // price row (320..488, 270) on paper.
  p.push_back({"pad017", PetFace(536, 425, "Q宝商店", {{45, 133, 5, 4}}, {{300, 80, 200, 170}},
                                 {{64, 86, 186, 26}, {312, 265, 186, 26}})});
  p.push_back({"pad020", PetButton(74, 30, "确定")});
  p.push_back({"pad021", PetButton(74, 30, "清除")});
  // The pet trade: the pet's stage and values, the offer grid.
  // The two traders' names (blue, at row 47) and the offered money (dark,
  // at (313, 333)) on paper.
  // The page thumb slides in a pane between its arrows (73 and 280, row
  // 329), as the pet window's does.
  p.push_back({"pad012", PetFace(536, 425, "Q宝交易", {{358, 76, 2, 6}},
                                 {{70, 70, 230, 120}, {70, 200, 230, 110}, {70, 325, 234, 26}},
                                 {{60, 40, 260, 25}, {320, 40, 140, 25}, {308, 328, 110, 26}})});
  p.push_back({"pad013", PetButton(21, 17, "<")});
  p.push_back({"pad014", PetButton(21, 17, ">")});
  p.push_back({"pad015", PetButton(76, 30, "确认交易")});
  p.push_back({"pad016", PetButton(76, 30, "取消确认")});
  p.push_back({"pad23", PetButton(24, 38, "物")});
  // The item choice and pet backpack face: a bag grid and the chosen or
  // pet grid.
  p.push_back({"ivt001", PetFace(549, 435, "物品", {{66, 210, 5, 4}, {320, 80, 4, 6}})});
  p.push_back({"seaf02", PetButton(12, 20, "^")});
  p.push_back({"seaf03", PetButton(12, 20, "v")});
  p.push_back({"seaf04", PetBlock(18, 20, RGB565(180, 132, 70))});
  p.push_back({"seaf05", PetBlock(17, 217, RGB565(40, 46, 36))});
  p.push_back({"seaf18", PetBlock(90, 20, RGB565(24, 24, 20))});
  p.push_back({"pad023", PetBlock(160, 110, RGB565(36, 40, 30))});
  p.push_back({"pad024", PetButton(24, 32, "$")});
  // The money window's direction markers.
  p.push_back({"ash007", PetBlock(12, 10, RGB565(60, 60, 60))});
  p.push_back({"ash008", PetBlock(12, 10, RGB565(240, 200, 60))});
  const fs::path path = fs::path(clientFolder) / "pic" / "menu4.mrg";
  if (!WritePackage(path.string(), std::move(p))) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

} // namespace zu::mkdata
