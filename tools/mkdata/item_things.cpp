#include "mkdata/item_things.h"

#include <span>
#include <utility>
#include <vector>

namespace zu::mkdata {

namespace {

using L = ItemLook;

// Words asked before the general ones, where a general word would name the
// wrong thing (白虎像 is no pet, 雕花衣柜 no robe, 牡丹花 and 丹砂 no pill: the
// cinnabar is the red powder a furnace makes its pills of, and looked like
// them in the bag).
const std::pair<const char *, ItemLook> kBefore[] = {
    {"锤", L::Hammer},     {"木偶", L::Dummy}, {"像", L::Statue},   {"石狮", L::Statue}, {"衣柜", L::Cabinet},
    {"礼盒", L::Gift},     {"药箱", L::Box},   {"火绳枪", L::Gun},  {"枪", L::Spear},    {"甲鱼", L::Fish},
    {"粮草", L::Feed},     {"膏", L::Jar},     {"石墙", L::Wall},   {"芝麻", L::Grain},  {"花生", L::Grain},
    {"烟花", L::Firework}, {"花", L::Flower},  {"石料", L::Blocks}, {"石头", L::Blocks}, {"精钢", L::Bars},
    {"钢铁", L::Bars},     {"炭", L::Coal},    {"煤", L::Coal},     {"丹砂", L::Powder},
};

// Words asked after the general ones; the order settles names with two
// (箭塔 is a tower, 雪参丸 a pill, 摆摊凭证 a ticket).
const std::pair<const char *, ItemLook> kAfter[] = {
    {"丸", L::Pills},         {"七步倒", L::Powder},  {"海参", L::SeaSlug},   {"锄", L::Hoe},
    {"稻", L::Grain},         {"米", L::Grain},       {"麦", L::Grain},       {"豆", L::Grain},
    {"虾", L::Shrimp},        {"蟹", L::Crab},        {"螺", L::Shell},       {"鲤", L::Fish},
    {"囊", L::Bag},           {"萝卜", L::Vegetable}, {"菜", L::Vegetable},   {"瓜", L::Vegetable},
    {"茄", L::Vegetable},     {"椒", L::Vegetable},   {"葱", L::Vegetable},   {"蒜", L::Vegetable},
    {"姜", L::Vegetable},     {"藕", L::Vegetable},   {"甘蔗", L::Cane},      {"枣", L::Fruit},
    {"荔枝", L::Fruit},       {"龙眼", L::Fruit},     {"枸杞", L::Fruit},     {"供品", L::Fruit},
    {"参", L::Root},          {"当归", L::Root},      {"黄芪", L::Root},      {"叶", L::Herb},
    {"薄荷", L::Herb},        {"首乌", L::Root},      {"莲", L::Flower},      {"肉", L::Meat},
    {"信物", L::Pendant},     {"信", L::Letter},      {"帖", L::Letter},      {"票", L::Ticket},
    {"证", L::Ticket},        {"卡", L::Ticket},      {"契", L::Scroll},      {"粥", L::Bowl},
    {"钵", L::Bowl},          {"香", L::Incense},     {"天灯", L::Lantern},   {"栅栏", L::Fence},
    {"拒马", L::Fence},       {"门", L::Gate},        {"烽火", L::Tower},     {"塔", L::Tower},
    {"箭", L::Arrows},        {"弩", L::Crossbow},    {"蒺藜", L::Caltrop},   {"暗器", L::Caltrop},
    {"牌", L::Shield},        {"鼓", L::Drum},        {"旗", L::Flag},        {"镖局", L::Flag},
    {"帐", L::Tent},          {"鞍", L::Saddle},      {"槌", L::Ram},         {"梯", L::Ladder},
    {"钟", L::Bell},          {"护腕", L::Bracer},    {"戒指", L::Ring},      {"镯", L::Ring},
    {"项链", L::Necklace},    {"玉佩", L::Pendant},   {"璧", L::Pendant},     {"头巾", L::Headband},
    {"腰带", L::Belt},        {"羽毛", L::Feather},   {"兽皮", L::Hide},      {"兽骨", L::Bone},
    {"针线包", L::SewingKit}, {"针线", L::Thread},    {"丝线", L::Thread},    {"布料", L::Cloth},
    {"棍", L::Staff},         {"鞭", L::Whip},        {"杂物", L::Parcel},    {"物流", L::Parcel},
    {"元宝", L::Ingot},       {"钱庄", L::Ingot},     {"珊瑚", L::Coral},     {"琥珀", L::Stone},
    {"玛瑙", L::Stone},       {"葫芦", L::Bottle},    {"杯", L::Cup},         {"镜", L::Mirror},
    {"如意", L::Ruyi},        {"器", L::Vessel},      {"摊", L::Stall},       {"代币", L::Coin},
    {"金钱", L::Coin},        {"模具", L::Pail},      {"陨铁", L::Ore},       {"桦木", L::Logs},
    {"檀木", L::Logs},        {"桐木", L::Logs},      {"宝盒", L::Box},       {"秘宝", L::Box},
    {"置物箱", L::Box},       {"精华", L::Orb},       {"子弹", L::Bullets},   {"礼物", L::Gift},
    {"尸体", L::Parcel},      {"祭坛", L::Altar},     {"棋盘", L::GameTable}, {"腰包", L::Bag},
};

bool Find(const std::string &name, std::span<const std::pair<const char *, ItemLook>> words, ItemLook &look) {
  for (const auto &[word, named] : words)
    if (IconNameHasWord(name, word)) {
      look = named;
      return true;
    }
  return false;
}

constexpr uint16_t kStraw = RGB565(214, 184, 110);
constexpr uint16_t kDark = RGB565(60, 50, 44);
constexpr uint16_t kStoneGrey = RGB565(140, 136, 130);
constexpr uint16_t kPaper = RGB565(240, 232, 210);
constexpr uint16_t kSeal = RGB565(200, 40, 30);
constexpr uint16_t kLeaf = RGB565(70, 150, 60);
constexpr uint16_t kBronze = RGB565(180, 120, 50);

// The dummy, the statues, the furniture and what grows or is
// eaten.
bool DrawLifeLook(const IconPen &p, ItemLook look, uint16_t tint) {
  switch (look) {
  case L::Dummy: // a wooden practice post: a round head, three arms, a base
    p.Box(6, 31, 30, 35, kDark);
    p.Box(14, 9, 22, 32, kIconWood);
    p.Oval(18, 6, 5, 5, IconShade(kIconWood, 6, 5));
    p.Line(4, 12, 15, 15, 3, IconShade(kIconWood, 4, 5));
    p.Line(21, 15, 32, 12, 3, IconShade(kIconWood, 4, 5));
    p.Line(21, 24, 31, 28, 3, IconShade(kIconWood, 4, 5));
    p.Box(14, 18, 22, 20, kStraw);
    p.Box(14, 27, 22, 29, kStraw);
    return true;
  case L::Statue: // a robed figure on a plinth
    p.Box(7, 28, 29, 34, IconShade(tint, 3, 5));
    p.Box(9, 26, 27, 29, IconShade(tint, 4, 5));
    p.Poly({{11, 26}, {13, 13}, {23, 13}, {25, 26}}, tint);
    p.Line(13, 15, 8, 22, 3, tint);
    p.Line(23, 15, 28, 22, 3, tint);
    p.Oval(18, 8, 4.5, 5, tint);
    p.Line(18, 14, 18, 25, 1, IconShade(tint, 3, 5));
    return true;
  case L::Altar: // three stone steps and a fire on top
    p.Box(3, 27, 33, 34, kStoneGrey);
    p.Box(7, 21, 29, 27, IconShade(kStoneGrey, 6, 5));
    p.Box(11, 15, 25, 21, kStoneGrey);
    p.Oval(18, 9, 4, 6, RGB565(240, 120, 30), false);
    p.Oval(18, 11, 2, 3, RGB565(250, 230, 90), false);
    return true;
  case L::Cabinet: // a tall wardrobe with two carved doors
    p.Box(7, 3, 29, 33, kIconWood);
    p.Box(6, 2, 30, 5, IconShade(kIconWood, 4, 5));
    p.Line(18, 5, 18, 33, 1, kDark);
    p.Box(9, 8, 16, 30, IconShade(kIconWood, 6, 5));
    p.Box(20, 8, 27, 30, IconShade(kIconWood, 6, 5));
    p.Box(16, 17, 17, 21, kIconGold);
    p.Box(19, 17, 20, 21, kIconGold);
    p.Box(8, 33, 11, 35, kDark);
    p.Box(25, 33, 28, 35, kDark);
    return true;
  case L::GameTable: // a table with a board of lines on its top
    p.Poly({{3, 15}, {33, 15}, {29, 23}, {7, 23}}, RGB565(200, 150, 90));
    for (int32_t k = 0; k < 5; ++k)
      p.Line(8 + 5 * k, 16, 9 + 4.5 * k, 22, 1, kIconInk);
    p.Line(6, 19, 30, 19, 1, kIconInk);
    p.Box(7, 23, 29, 25, kIconWood);
    p.Box(8, 25, 10, 34, kIconWood);
    p.Box(26, 25, 28, 34, kIconWood);
    p.Oval(14, 18, 1.5, 1.5, RGB565(250, 250, 250), false);
    p.Oval(22, 20, 1.5, 1.5, kDark, false);
    return true;
  case L::Hoe: // a long handle and a broad blade bent towards it
    p.Line(3, 34, 24, 9, 3, kIconWood);
    p.Poly({{16, 3}, {31, 1}, {35, 20}, {27, 19}, {24, 8}}, kIconSteel);
    p.Line(25, 7, 31, 3, 1, RGB565(255, 255, 255));
    p.Line(27, 19, 35, 20, 1, RGB565(120, 124, 134));
    return true;
  case L::Grain: // three stalks, each with its ear of paired grains, and a leaf
    for (int32_t k = 0; k < 3; ++k) {
      const double x = 10 + 8 * k, top = 3 + 3 * (k % 2);
      p.Line(18, 34, x, top + 12, 1.2, RGB565(170, 150, 80));
      for (int32_t g = 0; g < 5; ++g) {
        p.Oval(x - 1.8, top + 2.4 * g + 1, 1.8, 2.4, IconShade(tint, 5, 6), false);
        p.Oval(x + 1.8, top + 2.4 * g, 1.8, 2.4, tint, false);
      }
      p.Oval(x, top, 1.5, 2, tint, false);
    }
    p.Poly({{18, 30}, {6, 24}, {9, 29}}, kLeaf);
    p.Poly({{18, 28}, {30, 21}, {27, 27}}, kLeaf);
    return true;
  case L::Vegetable: // a round vegetable with its leaves
    p.Oval(18, 23, 12, 10, tint);
    p.Line(18, 15, 18, 30, 1, IconShade(tint, 4, 5));
    p.Poly({{18, 14}, {9, 3}, {15, 4}}, kLeaf);
    p.Poly({{18, 14}, {27, 3}, {21, 4}}, kLeaf);
    p.Poly({{18, 14}, {17, 2}, {20, 2}}, IconShade(kLeaf, 6, 5));
    return true;
  case L::Fruit: // three fruits and a leaf
    p.Oval(11, 25, 7, 7, tint);
    p.Oval(25, 25, 7, 7, tint);
    p.Oval(18, 14, 7, 7, tint);
    p.Poly({{20, 8}, {30, 3}, {27, 9}}, kLeaf);
    p.Line(18, 8, 20, 5, 1, kIconWood);
    return true;
  case L::Flower: // a blossom of five petals on a stem with leaves
    p.Line(18, 34, 18, 18, 2, kLeaf);
    p.Poly({{18, 28}, {8, 22}, {10, 28}}, kLeaf);
    p.Poly({{18, 26}, {28, 21}, {26, 27}}, kLeaf);
    for (int32_t k = 0; k < 5; ++k) {
      const double a = -1.5708 + k * 6.2832 / 5;
      p.Oval(18 + 7 * std::cos(a), 12 + 7 * std::sin(a), 5, 5, tint);
    }
    p.Oval(18, 12, 3, 3, kIconGold, false);
    return true;
  case L::Crab: // a red crab with its claws raised
    for (int32_t k = 0; k < 3; ++k) {
      p.Line(10, 22 + 3 * k, 3, 25 + 4 * k, 1.5, RGB565(180, 50, 30));
      p.Line(26, 22 + 3 * k, 33, 25 + 4 * k, 1.5, RGB565(180, 50, 30));
    }
    p.Oval(18, 23, 10, 7, RGB565(220, 70, 40));
    p.Line(11, 18, 7, 11, 2, RGB565(200, 60, 35));
    p.Line(25, 18, 29, 11, 2, RGB565(200, 60, 35));
    p.Oval(6, 8, 4, 4, RGB565(220, 70, 40));
    p.Oval(30, 8, 4, 4, RGB565(220, 70, 40));
    p.Oval(15, 18, 1.3, 1.3, kIconInk, false);
    p.Oval(21, 18, 1.3, 1.3, kIconInk, false);
    return true;
  case L::Shrimp: // a curled shrimp with its fan tail and feelers
    for (int32_t k = 0; k < 6; ++k) {
      const double a = 3.6 - k * 0.55;
      p.Oval(18 + 10 * std::cos(a), 18 + 10 * std::sin(a), 4.5 - 0.4 * k, 4.5 - 0.4 * k,
             k % 2 ? RGB565(230, 100, 60) : RGB565(240, 130, 80));
    }
    p.Poly({{24, 25}, {31, 33}, {34, 26}}, RGB565(220, 90, 50));
    p.Line(8, 13, 2, 3, 1, RGB565(200, 80, 50));
    p.Line(9, 13, 12, 2, 1, RGB565(200, 80, 50));
    p.Oval(9, 15, 1.2, 1.2, kIconInk, false);
    return true;
  case L::SeaSlug: // a dark, bumpy sea cucumber
    p.Oval(18, 20, 15, 7, RGB565(90, 70, 50));
    for (int32_t k = 0; k < 6; ++k)
      p.Oval(7 + 4.5 * k, 14 + (k % 2), 1.6, 1.6, RGB565(130, 100, 70), false);
    return true;
  case L::Shell: // a conch: its spiral cone and its pink opening
    p.Poly({{5, 20}, {13, 10}, {33, 3}, {24, 22}, {14, 31}}, RGB565(240, 214, 180));
    p.Line(12, 13, 22, 22, 1, RGB565(190, 140, 110));
    p.Line(20, 9, 27, 16, 1, RGB565(190, 140, 110));
    p.Line(27, 6, 30, 10, 1, RGB565(190, 140, 110));
    p.Oval(11, 24, 6, 5, RGB565(240, 150, 150), false);
    p.Oval(11, 24, 3, 2.5, RGB565(200, 90, 100), false);
    return true;
  case L::Meat: // a joint of raw meat with fat, its bone sticking out
    p.Line(20, 15, 29, 6, 3.5, RGB565(245, 240, 225));
    p.Oval(28, 4, 2.5, 2.5, RGB565(245, 240, 225), false);
    p.Oval(32, 7, 2.5, 2.5, RGB565(245, 240, 225), false);
    p.Poly({{3, 24}, {6, 14}, {14, 9}, {22, 12}, {25, 20}, {20, 30}, {10, 33}}, tint);
    p.Line(7, 16, 20, 27, 2, RGB565(250, 236, 226));
    p.Line(6, 24, 14, 31, 1.5, RGB565(250, 236, 226));
    p.Oval(14, 18, 3, 2, IconShade(tint, 4, 5), false);
    return true;
  case L::Feed: // a hessian sack, its mouth rolled open on a heap of grain
    p.Oval(18, 28, 14, 7, tint);
    p.Poly({{8, 14}, {28, 14}, {32, 28}, {4, 28}}, tint);
    p.Line(12, 18, 10, 31, 1, IconShade(tint, 3, 4));
    p.Line(24, 18, 26, 31, 1, IconShade(tint, 3, 4));
    p.Oval(18, 11, 9, 6, RGB565(236, 204, 96), false);
    for (const auto &[gx, gy] : {std::pair{14.0, 9.0}, {19.0, 7.0}, {22.0, 11.0}, {16.0, 13.0}, {12.0, 12.0}})
      p.Oval(gx, gy, 1.5, 1, RGB565(170, 130, 40), false);
    p.Oval(18, 15, 11, 2.5, IconShade(tint, 4, 5), false);
    p.Line(8, 15, 28, 15, 1, IconShade(tint, 3, 5));
    p.Oval(32, 33, 1.5, 1, RGB565(236, 204, 96), false);
    p.Oval(28, 34, 1.5, 1, RGB565(236, 204, 96), false);
    return true;
  default:
    return false;
  }
}

// Papers, vessels and the lights of the festivals.
bool DrawPaperLook(const IconPen &p, ItemLook look, uint16_t tint) {
  switch (look) {
  case L::Ticket: // a paper ticket: a torn-off stub, lines and a red stamp
    p.Box(2, 9, 34, 27, tint);
    for (int32_t y = 10; y < 27; y += 3)
      p.Dot(10, y, RGB565(150, 130, 100));
    p.Line(13, 14, 22, 14, 1, kIconInk);
    p.Line(13, 18, 24, 18, 1, kIconInk);
    p.Line(13, 22, 20, 22, 1, kIconInk);
    p.Oval(28, 18, 3.5, 3.5, kSeal, false);
    p.Box(4, 12, 8, 24, IconShade(tint, 4, 5));
    return true;
  case L::Letter: // a sealed envelope
    p.Box(3, 9, 33, 28, tint);
    p.Line(3, 9, 18, 20, 1, IconShade(tint, 3, 5));
    p.Line(33, 9, 18, 20, 1, IconShade(tint, 3, 5));
    // A red card takes a gold seal.
    p.Oval(18, 20, 3, 3, (tint >> 11) > 20 && ((tint >> 5) & 63) < 24 ? kIconGold : kSeal, false);
    return true;
  case L::Bowl: // a bowl full to its rim
    p.Poly({{3, 17}, {33, 17}, {27, 30}, {9, 30}}, RGB565(200, 190, 170));
    p.Box(13, 30, 23, 33, RGB565(170, 160, 140));
    p.Oval(18, 17, 15, 4, tint, false);
    p.Line(7, 23, 29, 23, 1, RGB565(60, 90, 160));
    return true;
  case L::Incense: // three sticks in a burner and their smoke
    p.Oval(18, 28, 12, 6, kBronze);
    p.Box(8, 33, 12, 35, kBronze);
    p.Box(24, 33, 28, 35, kBronze);
    for (int32_t k = -1; k <= 1; ++k) {
      p.Line(18 + 4 * k, 25, 18 + 5 * k, 11, 1.5, RGB565(170, 60, 40));
      p.Oval(18 + 5 * k, 10, 1, 1, RGB565(250, 160, 40), false);
    }
    p.Line(18, 8, 15, 4, 1, RGB565(200, 200, 210));
    p.Line(15, 4, 19, 1, 1, RGB565(200, 200, 210));
    return true;
  case L::Jar: // a glazed ointment jar with its lid and label
    p.Oval(18, 22, 11, 11, tint);
    p.Box(10, 8, 26, 12, IconShade(tint, 3, 5));
    p.Oval(18, 7, 5, 2, IconShade(tint, 4, 5), false);
    p.Box(13, 18, 23, 27, kPaper);
    p.Line(18, 20, 18, 25, 1, kSeal);
    return true;
  case L::Firework: // a red rocket with gold bands, a fuse and sparks
    p.Box(13, 9, 23, 33, RGB565(210, 40, 40));
    p.Box(13, 13, 23, 15, kIconGold);
    p.Box(13, 27, 23, 29, kIconGold);
    p.Poly({{12, 9}, {24, 9}, {18, 3}}, kIconGold);
    p.Line(23, 30, 29, 24, 1, kIconInk);
    for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{30, 22}, {33, 25}, {31, 19}, {34, 21}})
      p.Dot(x, y, RGB565(250, 220, 60));
    return true;
  case L::Lantern: // a paper sky lantern glowing from its flame
    p.Poly({{9, 4}, {27, 4}, {31, 27}, {5, 27}}, tint);
    p.Oval(18, 18, 7, 8, IconShade(tint, 7, 5), false);
    p.Line(13, 4, 11, 27, 1, IconShade(tint, 3, 5));
    p.Line(23, 4, 25, 27, 1, IconShade(tint, 3, 5));
    p.Box(9, 27, 27, 29, kIconWood);
    p.Oval(18, 31, 2, 3, RGB565(250, 200, 40), false);
    return true;
  default:
    return false;
  }
}

// The headquarters' works and arms.
bool DrawWarLook(const IconPen &p, ItemLook look, uint16_t tint) {
  switch (look) {
  case L::Fence: // pointed stakes on two rails
    for (int32_t x = 4; x < 33; x += 7) {
      p.Box(x, 8, x + 5, 33, kIconWood);
      p.Poly({{x - 0.5, 8}, {x + 5.5, 8}, {x + 2.5, 3}}, kIconWood);
      p.Box(x + 3, 9, x + 5, 33, IconShade(kIconWood, 4, 5));
    }
    p.Box(2, 13, 34, 16, IconShade(kIconWood, 3, 5));
    p.Box(2, 25, 34, 28, IconShade(kIconWood, 3, 5));
    return true;
  case L::Wall: // a stretch of brick wall with battlements
    p.Box(2, 10, 34, 34, kStoneGrey);
    for (int32_t x = 2; x < 34; x += 8)
      p.Box(x, 5, x + 5, 10, kStoneGrey);
    for (int32_t y = 14; y < 34; y += 5) {
      p.Line(2, y, 34, y, 1, RGB565(90, 86, 80));
      for (int32_t x = (y / 5 % 2) * 4 + 4; x < 34; x += 8)
        p.Line(x, y - 4, x, y, 1, RGB565(90, 86, 80));
    }
    return true;
  case L::Gate: // an arched iron gate with studs and a ring
    p.Poly({{4, 34}, {4, 12}, {10, 5}, {26, 5}, {32, 12}, {32, 34}}, RGB565(90, 92, 100));
    p.Line(18, 6, 18, 34, 1, kIconInk);
    for (int32_t y = 11; y < 33; y += 6)
      for (int32_t x = 8; x < 30; x += 5)
        p.Dot(x, y, kIconGold);
    p.Ring(15, 21, 2.5, 2.5, 1, kIconGold);
    p.Ring(21, 21, 2.5, 2.5, 1, kIconGold);
    return true;
  case L::Tower: // a wooden watchtower with a roof and a flag
    p.Line(9, 34, 13, 13, 2, kIconWood);
    p.Line(27, 34, 23, 13, 2, kIconWood);
    p.Line(10, 28, 26, 20, 1, kIconWood);
    p.Line(26, 28, 10, 20, 1, kIconWood);
    p.Box(9, 11, 27, 16, IconShade(kIconWood, 6, 5));
    p.Poly({{7, 11}, {18, 3}, {29, 11}}, RGB565(150, 50, 40));
    p.Line(18, 3, 18, 0, 1, kIconInk);
    p.Poly({{19, 0}, {25, 1}, {19, 3}}, RGB565(220, 40, 40));
    return true;
  case L::Arrows: // three arrows with steel heads and red feathers
    for (int32_t k = 0; k < 3; ++k) {
      const double d = 6 * k - 6;
      p.Line(6 + d, 30, 28 + d, 8, 1.5, kIconWood);
      p.Poly({{26 + d, 6}, {32 + d, 4}, {30 + d, 10}}, kIconSteel);
      p.Poly({{4 + d, 28}, {8 + d, 32}, {5 + d, 34}, {2 + d, 31}}, RGB565(200, 50, 40));
    }
    return true;
  case L::Crossbow: // a stock across a bent bow and its string
    p.Line(18, 4, 18, 33, 3, kIconWood);
    p.Line(3, 14, 18, 8, 2.5, IconShade(kIconWood, 4, 5));
    p.Line(33, 14, 18, 8, 2.5, IconShade(kIconWood, 4, 5));
    p.Line(3, 14, 18, 20, 1, RGB565(230, 230, 230));
    p.Line(33, 14, 18, 20, 1, RGB565(230, 230, 230));
    p.Poly({{16, 4}, {20, 4}, {18, 0}}, kIconSteel);
    return true;
  case L::Caltrop: // iron caltrops: four spikes each
    for (auto [cx, cy] : std::vector<std::pair<double, double>>{{11, 12}, {24, 23}, {10, 28}}) {
      p.Line(cx, cy, cx, cy - 7, 2.5, kIconSteel);
      p.Line(cx, cy, cx - 6, cy + 4, 2.5, RGB565(150, 150, 160));
      p.Line(cx, cy, cx + 6, cy + 4, 2.5, RGB565(150, 150, 160));
      p.Line(cx, cy, cx + 1, cy + 5, 2.5, RGB565(110, 110, 120));
      p.Oval(cx, cy, 1.8, 1.8, RGB565(200, 200, 210), false);
    }
    return true;
  case L::Shield: // a round woven shield with its rings and boss
    p.Oval(18, 18, 16, 16, tint);
    p.Ring(18, 18, 11, 11, 1, IconShade(tint, 3, 5));
    p.Ring(18, 18, 6.5, 6.5, 1, IconShade(tint, 3, 5));
    p.Oval(18, 18, 3, 3, RGB565(200, 40, 40));
    return true;
  case L::Spear: // a long shaft, a leaf-shaped head and a red tassel
    p.Line(3, 34, 25, 11, 2, kIconWood);
    p.Poly({{24, 12}, {27, 5}, {34, 1}, {31, 9}}, kIconSteel);
    p.Oval(23, 14, 3, 3, RGB565(210, 40, 40), false);
    p.Line(22, 15, 18, 21, 1.5, RGB565(210, 40, 40));
    return true;
  case L::Gun: // a matchlock: a long barrel on a wooden stock
    p.Line(2, 10, 30, 21, 2.5, RGB565(80, 80, 90));
    p.Poly({{24, 18}, {34, 22}, {34, 30}, {28, 28}, {20, 20}}, kIconWood);
    p.Line(21, 20, 19, 25, 1.5, kIconInk);
    p.Line(14, 16, 12, 26, 1, RGB565(200, 40, 30));
    return true;
  case L::Bullets: // a pile of lead balls
    for (auto [x, y] :
         std::vector<std::pair<double, double>>{{10, 26}, {18, 27}, {26, 26}, {14, 19}, {22, 19}, {18, 12}})
      p.Oval(x, y, 4.5, 4.5, RGB565(120, 124, 134));
    return true;
  case L::Drum: // a red war drum with its face, studs and sticks
    p.Box(6, 12, 30, 30, tint);
    p.Oval(18, 30, 12, 3, IconShade(tint, 3, 5), false);
    p.Oval(18, 12, 12, 4, RGB565(230, 210, 160), false);
    for (int32_t x = 8; x < 30; x += 4)
      p.Dot(x, 17, kIconGold);
    p.Line(4, 3, 16, 10, 2, kIconWood);
    p.Line(32, 3, 20, 10, 2, kIconWood);
    return true;
  case L::Flag: // a banner on its pole, with a gold border
    p.Line(5, 2, 5, 34, 2, kIconWood);
    p.Poly({{6, 4}, {32, 6}, {28, 13}, {33, 22}, {6, 22}}, kIconGold);
    p.Poly({{6, 6}, {29, 8}, {25, 13}, {29, 20}, {6, 20}}, tint);
    p.Oval(15, 13, 3.5, 3.5, kIconGold, false);
    return true;
  case L::Tent: // a canvas tent with its open door
    p.Poly({{2, 32}, {18, 6}, {34, 32}}, tint);
    p.Poly({{13, 32}, {18, 18}, {23, 32}}, kDark);
    p.Line(18, 6, 18, 2, 1, kIconWood);
    p.Line(2, 32, 34, 32, 1.5, IconShade(tint, 3, 5));
    return true;
  case L::Saddle: // a saddle seen from the side: pommel, seat, cantle, flap and stirrup
    p.Poly({{3, 8}, {8, 14}, {26, 14}, {32, 5}, {34, 8}, {30, 18}, {6, 18}, {2, 11}}, RGB565(150, 90, 40));
    p.Line(8, 14, 26, 14, 1.5, RGB565(190, 130, 70));
    p.Poly({{9, 18}, {26, 18}, {24, 27}, {11, 27}}, RGB565(110, 60, 30));
    p.Line(18, 18, 18, 29, 1, kIconInk);
    p.Ring(18, 31.5, 4, 3, 1.4, kIconSteel);
    return true;
  case L::Ram: // a battering ram: an iron-capped log on wheels
    p.Box(5, 12, 31, 20, kIconWood);
    p.Poly({{31, 11}, {35, 13}, {35, 19}, {31, 21}}, kIconSteel);
    p.Box(10, 12, 12, 20, kIconSteel);
    p.Box(22, 12, 24, 20, kIconSteel);
    p.Oval(10, 27, 5, 5, IconShade(kIconWood, 4, 5));
    p.Oval(26, 27, 5, 5, IconShade(kIconWood, 4, 5));
    p.Oval(10, 27, 1.5, 1.5, kDark, false);
    p.Oval(26, 27, 1.5, 1.5, kDark, false);
    return true;
  case L::Ladder: // a ladder leaning from the lower left
    p.Line(3, 34, 21, 2, 2, kIconWood);
    p.Line(13, 34, 31, 2, 2, kIconWood);
    for (int32_t k = 1; k < 7; ++k)
      p.Line(3 + 18 * k / 7.0, 34 - 32 * k / 7.0, 13 + 18 * k / 7.0, 34 - 32 * k / 7.0, 1.5,
             IconShade(kIconWood, 6, 5));
    return true;
  case L::Bell: // a bronze bell hanging from its loop
    p.Ring(18, 4, 3, 3, 1.2, IconShade(tint, 3, 5));
    p.Poly({{12, 7}, {24, 7}, {27, 26}, {31, 31}, {5, 31}, {9, 26}}, tint);
    p.Line(9, 24, 27, 24, 1, IconShade(tint, 3, 5));
    p.Line(11, 12, 25, 12, 1, IconShade(tint, 3, 5));
    p.Oval(18, 33, 2.5, 2, kDark, false);
    return true;
  default:
    return false;
  }
}

// Things worn, crafting materials and treasures.
bool DrawWornLook(const IconPen &p, ItemLook look, uint16_t tint) {
  switch (look) {
  case L::Bracer: // a leather arm guard seen from its open end, with straps
    p.Poly({{7, 8}, {29, 8}, {26, 32}, {10, 32}}, RGB565(150, 100, 60));
    p.Oval(18, 8, 11, 4, RGB565(110, 72, 40), false);
    p.Oval(18, 8, 8, 2.5, RGB565(50, 34, 24), false);
    for (int32_t y = 15; y < 32; y += 7)
      p.Box(8, y, 28, y + 2, RGB565(90, 60, 36));
    p.Box(20, 14, 23, 18, kIconSteel);
    p.Box(19, 21, 22, 25, kIconSteel);
    return true;
  case L::Ring: // a gold ring with a stone
    p.Ring(18, 21, 11, 10, 3, tint);
    p.Poly({{18, 5}, {24, 11}, {18, 15}, {12, 11}}, RGB565(80, 200, 150));
    return true;
  case L::Necklace: // a string of beads hanging in a loop, and a pendant
    for (int32_t k = 0; k <= 10; ++k) {
      const double a = 3.1416 * k / 10;
      p.Oval(18 + 13 * std::cos(a), 8 + 16 * std::sin(a), 2.3, 2.3, tint, false);
    }
    p.Poly({{18, 25}, {23, 30}, {18, 35}, {13, 30}}, RGB565(80, 200, 150));
    return true;
  case L::Pendant: // a jade disc with its hole and a red cord
    p.Line(18, 1, 18, 8, 1.5, kSeal);
    p.Ring(18, 20, 13, 13, 8, tint);
    p.Ring(18, 20, 10, 10, 1, IconShade(tint, 4, 5));
    p.Oval(18, 8, 2, 2, kSeal, false);
    return true;
  case L::Headband: // a cloth band tied at the back, its ends hanging
    p.Ring(18, 14, 15, 8, 4, tint);
    p.Poly({{27, 18}, {30, 32}, {26, 31}}, tint);
    p.Poly({{29, 17}, {34, 29}, {31, 30}}, IconShade(tint, 4, 5));
    return true;
  case L::Belt: // a belt strap with its holes and a gold buckle
    p.Poly({{1, 13}, {35, 9}, {35, 17}, {1, 21}}, RGB565(130, 84, 44));
    for (int32_t x = 26; x < 34; x += 3)
      p.Dot(x, 13 - (x - 26) / 6, kIconInk);
    p.Ring(13, 16, 5, 6, 1.6, kIconGold);
    p.Line(13, 16, 19, 15, 1, kIconGold);
    p.Poly({{1, 21}, {1, 13}, {4, 14}, {6, 28}, {3, 29}}, RGB565(110, 70, 36));
    return true;
  case L::Feather: // a long feather with its quill
    p.Line(7, 33, 28, 4, 1.2, RGB565(200, 190, 170));
    p.Poly({{10, 27}, {16, 10}, {28, 3}, {25, 14}, {13, 29}}, tint);
    p.Line(10, 29, 28, 4, 1, RGB565(170, 160, 150));
    return true;
  case L::Hide: // a stretched pelt with four legs
    p.Poly({{8, 6}, {14, 9}, {22, 9}, {28, 6}, {26, 14}, {29, 28}, {24, 26}, {18, 33}, {12, 26}, {7, 28}, {10, 14}},
           RGB565(170, 120, 70));
    p.Oval(18, 18, 5, 7, RGB565(140, 95, 55), false);
    return true;
  case L::Bone: // a bone with its knobs
    p.Line(9, 27, 27, 9, 4, RGB565(240, 234, 214));
    for (auto [x, y] : std::vector<std::pair<double, double>>{{6, 26}, {10, 30}, {26, 6}, {30, 10}})
      p.Oval(x, y, 3.5, 3.5, RGB565(240, 234, 214));
    return true;
  case L::Thread: // a spool of thread, a loose end and a needle
    p.Box(9, 6, 27, 10, kIconWood);
    p.Box(9, 26, 27, 30, kIconWood);
    p.Box(11, 10, 25, 26, tint);
    for (int32_t y = 12; y < 26; y += 3)
      p.Line(11, y, 25, y, 1, IconShade(tint, 4, 5));
    p.Line(25, 20, 33, 31, 1, tint);
    p.Line(30, 4, 33, 24, 1, kIconSteel);
    return true;
  case L::Hammer: // a wooden handle and the iron head across its top
    p.Line(8, 33, 22, 12, 3, kIconWood);
    p.Poly({{13, 9}, {24, 2}, {33, 14}, {22, 21}}, tint);
    p.Line(13, 9, 22, 21, 1.5, IconShade(tint, 3, 5));
    return true;
  case L::SewingKit: // an unrolled needle case, needles in its loops, a pincushion
    p.Box(3, 12, 29, 30, tint);
    p.Box(3, 12, 29, 14, IconShade(tint, 3, 5));
    p.Oval(3, 21, 2.5, 9, IconShade(tint, 4, 5), false); // the rolled end
    for (int32_t x = 9; x <= 24; x += 5) {
      p.Line(x, 8, x, 26, 1.2, kIconSteel);
      p.Box(x - 2, 18, x + 3, 20, IconShade(tint, 3, 5)); // the loop
    }
    p.Oval(29, 27, 5, 4, RGB565(220, 60, 70));
    p.Dot(27, 24, kIconSteel);
    p.Dot(31, 25, kIconSteel);
    return true;
  case L::Cloth: // a bolt of cloth, rolled, and its loose end
    p.Box(6, 9, 26, 27, tint);
    p.Oval(26, 18, 4, 9, IconShade(tint, 6, 5), false);
    p.Oval(26, 18, 1.5, 3, IconShade(tint, 3, 5), false);
    p.Poly({{6, 22}, {26, 27}, {22, 34}, {2, 30}}, IconShade(tint, 4, 5));
    for (int32_t x = 10; x < 25; x += 5)
      p.Line(x, 9, x, 27, 1, IconShade(tint, 4, 5));
    return true;
  case L::Staff: // an iron staff with gold bands
    p.Line(4, 33, 32, 3, 3, RGB565(110, 110, 120));
    p.Line(6, 31, 9, 28, 3.5, kIconGold);
    p.Line(27, 8, 30, 5, 3.5, kIconGold);
    return true;
  case L::Whip: // a handle and its lash flicking out in waves
    p.Line(2, 34, 10, 25, 3.5, kIconWood);
    p.Oval(10, 25, 2, 2, kIconGold, false);
    p.Line(10, 25, 17, 12, 2.2, RGB565(110, 70, 40));
    p.Line(17, 12, 26, 17, 1.8, RGB565(110, 70, 40));
    p.Line(26, 17, 31, 8, 1.5, RGB565(110, 70, 40));
    p.Line(31, 8, 26, 3, 1.2, RGB565(110, 70, 40));
    p.Line(26, 3, 34, 1, 1, RGB565(110, 70, 40));
    return true;
  case L::Ingot: // a boat-shaped ingot with its raised middle
    p.Poly({{2, 17}, {10, 21}, {26, 21}, {34, 17}, {30, 30}, {6, 30}}, tint);
    p.Oval(18, 18, 7, 6, IconShade(tint, 6, 5));
    p.Line(6, 30, 30, 30, 1.5, IconShade(tint, 3, 5));
    return true;
  case L::Coral: // a branching red coral on a stand
    p.Box(11, 30, 25, 34, kIconWood);
    p.Line(18, 30, 18, 14, 3, tint);
    p.Line(18, 22, 8, 10, 2.5, tint);
    p.Line(18, 20, 29, 8, 2.5, tint);
    p.Line(11, 14, 13, 4, 2, tint);
    p.Line(18, 15, 21, 3, 2, tint);
    p.Line(26, 11, 33, 14, 2, tint);
    return true;
  case L::Cup: // a footed cup
    p.Poly({{7, 6}, {29, 6}, {24, 21}, {12, 21}}, tint);
    p.Oval(18, 6, 11, 2.5, IconShade(tint, 3, 5), false);
    p.Box(16, 21, 20, 28, tint);
    p.Oval(18, 30, 8, 3, tint, false);
    return true;
  case L::Mirror: // a round bronze mirror with its knob and tassel
    p.Oval(18, 16, 14, 14, tint);
    p.Oval(18, 16, 10, 10, RGB565(230, 226, 210));
    p.Line(18, 30, 18, 35, 2, kSeal);
    return true;
  case L::Ruyi: // a long curved sceptre ending in a cloud-shaped head
    p.Line(4, 33, 12, 22, 3, tint);
    p.Line(12, 22, 16, 13, 3, tint);
    p.Oval(5, 33, 2.5, 2.5, tint);
    p.Oval(17, 20, 3, 3, IconShade(tint, 4, 5), false);
    p.Oval(24, 9, 9, 7, tint);
    p.Oval(18, 5, 4, 4, tint);
    p.Oval(31, 13, 4, 4, tint);
    p.Ring(24, 9, 5, 4, 1, IconShade(tint, 3, 5));
    return true;
  case L::Vessel: // a bronze tripod cauldron with two handles
    p.Ring(11, 9, 3, 3, 1.5, tint);
    p.Ring(25, 9, 3, 3, 1.5, tint);
    p.Oval(18, 19, 13, 9, tint);
    p.Box(6, 11, 30, 14, IconShade(tint, 4, 5));
    p.Line(10, 25, 7, 34, 2.5, IconShade(tint, 4, 5));
    p.Line(26, 25, 29, 34, 2.5, IconShade(tint, 4, 5));
    p.Line(18, 27, 18, 34, 2.5, IconShade(tint, 4, 5));
    return true;
  case L::Stall: // a market stall: a striped awning over its counter
    p.Poly({{2, 14}, {6, 4}, {30, 4}, {34, 14}}, RGB565(245, 240, 230));
    for (int32_t k = 0; k < 4; ++k)
      p.Poly({{2 + 8 * k, 14}, {6 + 6 * k, 4}, {9 + 6 * k, 4}, {6 + 8 * k, 14}}, tint);
    p.Box(5, 14, 7, 33, kIconWood);
    p.Box(29, 14, 31, 33, kIconWood);
    p.Box(3, 23, 33, 29, IconShade(kIconWood, 6, 5));
    p.Oval(12, 21, 3, 2, RGB565(90, 170, 80), false);
    p.Oval(22, 21, 3, 2, RGB565(230, 150, 40), false);
    return true;
  case L::Coin: // two round coins with square holes
    for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{13, 14}, {22, 22}}) {
      p.Oval(x, y, 10, 10, tint);
      p.Ring(x, y, 7.5, 7.5, 1, IconShade(tint, 3, 5));
      p.Box(x - 2, y - 2, x + 2, y + 2, kDark);
    }
    return true;
  case L::Blocks: // three cut blocks of stone, stacked
    for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{2, 21}, {18, 21}, {10, 8}}) {
      p.Box(x, y, x + 16, y + 12, kStoneGrey);
      p.Box(x, y, x + 16, y + 2, IconShade(kStoneGrey, 6, 5));
      p.Box(x + 14, y + 2, x + 16, y + 12, IconShade(kStoneGrey, 3, 5));
    }
    return true;
  case L::Bars: // three bars of steel, stacked
    for (auto [x, y] : std::vector<std::pair<double, double>>{{4, 22}, {18, 22}, {11, 12}}) {
      p.Poly({{x, y + 10}, {x + 2, y}, {x + 12, y}, {x + 14, y + 10}}, RGB565(150, 156, 170));
      p.Box(static_cast<int32_t>(x) + 3, static_cast<int32_t>(y) + 1, static_cast<int32_t>(x) + 11,
            static_cast<int32_t>(y) + 3, RGB565(220, 226, 236));
    }
    return true;
  case L::Coal: // black lumps of coal with a glint
    p.Poly({{3, 28}, {6, 19}, {14, 16}, {19, 22}, {17, 32}, {6, 33}}, RGB565(40, 40, 44));
    p.Poly({{15, 30}, {18, 18}, {26, 14}, {33, 20}, {31, 31}}, RGB565(56, 54, 58));
    p.Poly({{9, 16}, {13, 6}, {22, 5}, {24, 13}, {16, 17}}, RGB565(48, 46, 50));
    p.Line(20, 19, 26, 17, 1, RGB565(130, 130, 140));
    p.Line(12, 9, 17, 7, 1, RGB565(130, 130, 140));
    if (tint != RGB565(40, 40, 44))
      p.Oval(10, 26, 2.5, 2, RGB565(240, 110, 30), false);
    return true;
  case L::Cane: // sugar cane: three jointed stalks and their leaves
    for (int32_t k = 0; k < 3; ++k) {
      const double x = 10 + 8 * k;
      p.Line(x, 34, x + 2, 6, 3, RGB565(130, 70, 110));
      for (int32_t y = 12; y < 34; y += 7)
        p.Line(x - 1.5, y + (k % 2) * 3, x + 3, y + (k % 2) * 3, 1, RGB565(210, 190, 140));
    }
    p.Poly({{12, 8}, {4, 2}, {7, 8}}, kLeaf);
    p.Poly({{28, 8}, {34, 1}, {31, 9}}, kLeaf);
    return true;
  case L::Root: // a forked medicinal root with its leaves on top
    p.Poly({{12, 4}, {6, 1}, {8, 7}}, kLeaf);
    p.Poly({{18, 3}, {17, 0}, {22, 1}}, kLeaf);
    p.Poly({{22, 5}, {31, 2}, {27, 8}}, kLeaf);
    p.Line(17, 8, 17, 4, 1.5, RGB565(90, 140, 60));
    p.Oval(17, 15, 5, 7, tint);
    p.Line(15, 19, 8, 32, 3, tint);
    p.Line(19, 19, 25, 33, 3, tint);
    p.Line(17, 21, 17, 29, 2, tint);
    p.Line(8, 32, 4, 35, 1, tint);
    p.Line(25, 33, 30, 35, 1, tint);
    p.Line(12, 12, 22, 12, 1, IconShade(tint, 3, 4));
    p.Line(12, 16, 22, 16, 1, IconShade(tint, 3, 4));
    return true;
  case L::Bird: // a bird standing, seen from the side: beak, wing and long tail
    p.Poly({{14, 20}, {22, 14}, {30, 16}, {34, 30}, {26, 24}, {16, 26}}, tint);
    p.Poly({{18, 19}, {27, 17}, {29, 24}, {20, 24}}, IconShade(tint, 3, 4));
    p.Oval(11, 12, 5, 5, tint);
    p.Poly({{6, 11}, {1, 14}, {7, 14}}, kIconGold);
    p.Oval(10, 11, 1.2, 1.2, kIconInk, false);
    p.Line(18, 26, 16, 34, 1, RGB565(200, 150, 60));
    p.Line(22, 26, 23, 34, 1, RGB565(200, 150, 60));
    p.Oval(11, 6, 2, 2, RGB565(220, 40, 40), false);
    return true;
  case L::Beast: // a beast on all fours, seen from the side, its tail up
    p.Oval(19, 20, 10, 6, tint);
    p.Oval(8, 14, 5.5, 5, tint);
    p.Poly({{5, 10}, {6, 4}, {9, 9}}, tint);
    p.Poly({{9, 9}, {11, 4}, {12, 10}}, tint);
    p.Poly({{3, 14}, {0, 16}, {4, 17}}, IconShade(tint, 3, 5));
    p.Oval(7, 13, 1.2, 1.2, kIconInk, false);
    for (int32_t x : {11, 15, 23, 27})
      p.Box(x, 24, x + 3, 33, IconShade(tint, 4, 5));
    p.Line(28, 18, 34, 9, 3, tint);
    return true;
  case L::Snake: // a coiled snake raising its head
    p.Ring(18, 26, 14, 7, 5, tint);
    p.Ring(18, 25, 7, 3.5, 3, IconShade(tint, 4, 5));
    p.Line(29, 22, 26, 10, 4, tint);
    p.Oval(25, 8, 4, 3, tint);
    p.Oval(24, 7, 1, 1, kIconInk, false);
    p.Line(21, 9, 17, 9, 1, RGB565(220, 40, 40));
    return true;
  case L::Turtle: // a turtle from above: its shell, head and four flippers
    for (auto [x, y] : std::vector<std::pair<double, double>>{{9, 10}, {27, 10}, {9, 28}, {27, 28}})
      p.Oval(x, y, 3.5, 3.5, RGB565(120, 160, 90), false);
    p.Oval(18, 4, 3.5, 3.5, RGB565(120, 160, 90), false);
    p.Oval(18, 19, 12, 13, tint);
    p.Ring(18, 19, 6, 7, 1, IconShade(tint, 3, 5));
    p.Line(18, 6, 18, 12, 1, IconShade(tint, 3, 5));
    p.Line(18, 26, 18, 32, 1, IconShade(tint, 3, 5));
    return true;
  case L::Toad: // a squat toad with bulging eyes and a coin in its mouth
    p.Oval(18, 26, 16, 8, tint);
    p.Oval(10, 17, 4, 4, tint);
    p.Oval(26, 17, 4, 4, tint);
    p.Oval(10, 17, 1.5, 1.5, kIconInk, false);
    p.Oval(26, 17, 1.5, 1.5, kIconInk, false);
    p.Oval(18, 30, 4, 3, RGB565(200, 150, 40), false);
    p.Box(17, 29, 19, 31, kDark);
    return true;
  case L::Pail: // a small pail with its handle
    p.Ring(18, 12, 12, 9, 1.5, kIconSteel);
    p.Poly({{6, 12}, {30, 12}, {27, 33}, {9, 33}}, tint);
    p.Oval(18, 12, 12, 3, IconShade(tint, 3, 5), false);
    p.Line(8, 20, 28, 20, 1, IconShade(tint, 6, 5));
    return true;
  default:
    return false;
  }
}

} // namespace

bool ThingLookBefore(const std::string &gbkName, ItemLook &look) { return Find(gbkName, kBefore, look); }

bool ThingLookAfter(const std::string &gbkName, ItemLook &look) { return Find(gbkName, kAfter, look); }

uint16_t ThingTint(const std::string &gbkName, ItemLook look) {
  static const std::pair<const char *, uint16_t> kWords[] = {
      {"当归", RGB565(170, 120, 80)},  {"首乌", RGB565(140, 90, 60)},   {"玫瑰", RGB565(220, 40, 60)},
      {"百合", RGB565(245, 245, 235)}, {"菊", RGB565(240, 200, 40)},    {"牡丹", RGB565(240, 120, 170)},
      {"棉", RGB565(250, 250, 250)},   {"雪莲", RGB565(250, 236, 244)}, {"萝卜", RGB565(240, 240, 230)},
      {"南瓜", RGB565(230, 140, 40)},  {"冬瓜", RGB565(90, 150, 80)},   {"茄", RGB565(120, 60, 150)},
      {"辣椒", RGB565(220, 40, 30)},   {"白菜", RGB565(200, 230, 170)}, {"葱", RGB565(120, 200, 90)},
      {"蒜", RGB565(240, 235, 225)},   {"姜", RGB565(220, 190, 110)},   {"藕", RGB565(230, 210, 190)},
      {"甘蔗", RGB565(150, 110, 60)},  {"红枣", RGB565(170, 40, 40)},   {"荔枝", RGB565(220, 60, 60)},
      {"龙眼", RGB565(200, 170, 110)}, {"枸杞", RGB565(230, 50, 40)},   {"麦", RGB565(220, 180, 100)},
      {"玉米", RGB565(250, 210, 60)},  {"绿豆", RGB565(110, 170, 70)},  {"花生", RGB565(210, 170, 120)},
      {"芝麻", RGB565(240, 230, 210)}, {"鸡", RGB565(240, 200, 170)},   {"火狐", RGB565(230, 110, 40)},
      {"雪", RGB565(225, 230, 235)},   {"熊", RGB565(130, 84, 50)},     {"猪", RGB565(240, 160, 160)},
      {"猴", RGB565(170, 110, 60)},    {"貔貅", RGB565(150, 120, 60)},  {"鹿", RGB565(200, 150, 90)},
      {"鹤", RGB565(245, 245, 240)},   {"凤", RGB565(230, 80, 40)},     {"鹰", RGB565(140, 100, 60)},
      {"青鸟", RGB565(70, 150, 220)},  {"青龙", RGB565(80, 170, 130)},  {"白虎", RGB565(230, 230, 225)},
      {"朱雀", RGB565(220, 70, 50)},   {"玄武", RGB565(90, 90, 110)},   {"麒麟", RGB565(220, 180, 60)},
      {"喜", RGB565(210, 40, 30)},     {"红", RGB565(220, 50, 40)},     {"黄", RGB565(240, 200, 60)},
      {"彩", RGB565(220, 100, 200)},   {"银", RGB565(220, 224, 232)},   {"金", RGB565(240, 200, 60)},
      {"铜", RGB565(190, 130, 60)},    {"铁", RGB565(150, 150, 160)},   {"翡翠", RGB565(80, 190, 120)},
      {"玉", RGB565(200, 235, 200)},   {"琥珀", RGB565(230, 150, 40)},  {"玛瑙", RGB565(200, 60, 60)},
      {"紫", RGB565(150, 80, 190)},    {"白", RGB565(240, 240, 235)},   {"藤", RGB565(190, 150, 80)},
  };
  for (const auto &[word, colour] : kWords)
    if (IconNameHasWord(gbkName, word))
      return colour;
  switch (look) {
  case L::Statue:
    return RGB565(160, 160, 150);
  case L::Vegetable:
    return RGB565(120, 190, 80);
  case L::Fruit:
    return RGB565(210, 50, 40);
  case L::Flower:
    return RGB565(230, 80, 120);
  case L::Grain:
    return RGB565(230, 200, 90);
  case L::Meat:
    return RGB565(220, 110, 100);
  case L::Ticket:
    return RGB565(240, 230, 200);
  case L::Letter:
    return RGB565(240, 234, 214);
  case L::Bowl:
    return RGB565(220, 200, 150);
  case L::Jar:
    return RGB565(80, 130, 180);
  case L::Lantern:
  case L::Stall:
    return RGB565(230, 70, 50);
  case L::Flag:
  case L::Drum:
    return RGB565(190, 40, 35);
  case L::Tent:
    return RGB565(220, 210, 180);
  case L::Bell:
  case L::Mirror:
  case L::Vessel:
    return kBronze;
  case L::Ring:
  case L::Ingot:
  case L::Coin:
  case L::Necklace:
    return kIconGold;
  case L::Pendant:
  case L::Ruyi:
    return RGB565(110, 200, 130);
  case L::Headband:
    return RGB565(200, 50, 50);
  case L::Feather:
  case L::Cup:
    return RGB565(240, 240, 235);
  case L::Cloth:
    return RGB565(80, 120, 200);
  case L::Thread:
    return RGB565(200, 50, 60);
  case L::SewingKit:
    return RGB565(120, 90, 60);
  case L::Hammer:
    return RGB565(120, 124, 136);
  case L::Coral:
    return RGB565(230, 90, 80);
  case L::Shield:
    return RGB565(190, 150, 80);
  case L::Pail:
    return RGB565(220, 90, 60);
  case L::Root:
    return RGB565(230, 200, 150);
  case L::Feed:
    return RGB565(190, 160, 110);
  case L::Bird:
    return RGB565(120, 150, 200);
  case L::Beast:
    return RGB565(200, 140, 70);
  case L::Snake:
  case L::Turtle:
    return RGB565(90, 150, 80);
  case L::Toad:
    return RGB565(220, 180, 60);
  case L::Coal:
    return IconNameHasWord(gbkName, "火") ? RGB565(240, 110, 30) : RGB565(40, 40, 44);
  default:
    return RGB565(200, 80, 60);
  }
}

bool DrawThingLook(const IconPen &p, ItemLook look, uint16_t tint) {
  return DrawLifeLook(p, look, tint) || DrawPaperLook(p, look, tint) || DrawWarLook(p, look, tint) ||
         DrawWornLook(p, look, tint);
}

} // namespace zu::mkdata
