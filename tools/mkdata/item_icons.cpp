/*
 * Turns an item's name and kind into a 36 x 36 icon and a 120 x 120 JPEG preview. LookOf picks a
 * shape from words in the name, then from the kind; TintOf picks a colour the same way; DrawLook
 * paints the shape, and the preview enlarges that same drawing. Callers start either from an icon
 * number, which ItemWithIcon resolves to an item, or from the item itself. GiveItemsTheirOwnIcons
 * uses the same look choice to decide which items may share a drawn icon, and ItemLookReport lists
 * the outcome as text.
 */
#include "mkdata/item_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "mkdata/card_album.h"
#include "mkdata/item_pen.h"
#include "mkdata/item_things.h"
#include "mkdata/pet_data.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

bool HasWord(const std::string &gbk, const std::string &word) { return IconNameHasWord(gbk, word); }

// DrawThingLook is asked first, and the switch runs only for looks it declines. Coordinates are
// pixels of a 36 x 36 icon, relative to the pen's origin. Later shapes cover earlier ones, so the
// order of calls within a case matters. Several looks, such as the sword and the fish, use fixed
// colours and ignore the tint.
void DrawLook(const IconPen &p, ItemLook look, uint16_t tint) {
  if (DrawThingLook(p, look, tint))
    return;
  switch (look) {
  case ItemLook::Sword: // a straight blade from the lower left to the upper right
    p.Line(9, 27, 30, 6, 4.5, kIconSteel);
    p.Line(12, 24, 30, 6, 1.2, RGB565(255, 255, 255));
    p.Line(5, 21, 15, 31, 3, kIconGold); // the guard
    p.Line(3, 33, 9, 27, 3.5, RGB565(120, 60, 30));
    p.Oval(3, 33, 2.2, 2.2, kIconGold, false);
    break;
  case ItemLook::Blade:
    p.Poly({{8, 28}, {28, 5}, {32, 8}, {14, 30}}, kIconSteel);
    p.Line(5, 25, 13, 33, 3, kIconGold);
    p.Line(3, 33, 8, 28, 3.5, RGB565(120, 60, 30));
    break;
  case ItemLook::Robe: // a robe with wide sleeves and a sash
    p.Poly({{11, 5}, {25, 5}, {34, 15}, {30, 19}, {26, 15}, {27, 33}, {9, 33}, {10, 15}, {6, 19}, {2, 15}}, tint);
    p.Poly({{14, 5}, {22, 5}, {18, 12}}, IconShade(tint, 3, 5));
    p.Box(10, 19, 26, 22, RGB565(200, 60, 50));
    break;
  case ItemLook::Armour: // a breastplate of scales
    p.Poly({{10, 5}, {26, 5}, {32, 11}, {29, 31}, {7, 31}, {4, 11}}, tint);
    // Rows fall at y 11, 16, 21 and 26. The y / 5 % 2 term is 0, 1, 0, 1 for them, so every second
    // row starts at x 11 instead of 8 and the scales are staggered.
    for (int32_t y = 11; y < 30; y += 5)
      for (int32_t x = 8 + (y / 5 % 2) * 3; x < 28; x += 6)
        p.Box(x, y, x + 4, y + 1, IconShade(tint, 3, 5));
    p.Poly({{14, 5}, {22, 5}, {18, 10}}, kIconInk);
    break;
  case ItemLook::Shoes: // a straw sandal seen from the side
    p.Poly({{4, 22}, {20, 20}, {26, 12}, {32, 14}, {33, 26}, {4, 28}}, RGB565(210, 180, 100));
    for (int32_t x = 8; x < 32; x += 4)
      p.Line(x, 21, x + 1, 27, 1, RGB565(150, 120, 60));
    p.Line(4, 28, 33, 27, 2, RGB565(120, 90, 40));
    break;
  case ItemLook::Hat: // a wide conical bamboo hat
    p.Poly({{2, 24}, {18, 8}, {34, 24}, {30, 27}, {6, 27}}, RGB565(214, 184, 110));
    // Ribs from the tip to x 6, 14, 22 and 30 near the brim.
    for (int32_t k = 0; k < 4; ++k)
      p.Line(18, 8, 6 + 8 * k, 26, 1, RGB565(160, 130, 70));
    p.Line(8, 27, 18, 33, 1, kIconInk);
    p.Line(28, 27, 18, 33, 1, kIconInk);
    break;
  case ItemLook::Bottle: // a gourd bottle with a stopper and a label
    p.Oval(18, 25, 10, 9, tint);
    p.Oval(18, 13, 6, 5.5, tint);
    p.Box(15, 3, 21, 8, RGB565(150, 100, 50));
    p.Box(13, 22, 23, 29, RGB565(240, 230, 200));
    p.Line(16, 24, 20, 24, 1, RGB565(200, 40, 40));
    p.Line(16, 27, 20, 27, 1, RGB565(200, 40, 40));
    break;
  case ItemLook::Pills: // three pills in a small dish
    p.Oval(18, 28, 15, 5, RGB565(200, 200, 210));
    p.Oval(11, 22, 5, 5, tint);
    p.Oval(24, 22, 5, 5, tint);
    p.Oval(18, 15, 5, 5, tint);
    break;
  case ItemLook::Powder: // a folded paper packet with powder spilling
    p.Poly({{4, 14}, {18, 4}, {32, 14}, {18, 24}}, RGB565(240, 234, 214));
    p.Poly({{4, 14}, {18, 24}, {18, 33}, {4, 23}}, RGB565(210, 200, 176));
    p.Poly({{32, 14}, {18, 24}, {18, 33}, {32, 23}}, RGB565(190, 180, 156));
    p.Box(16, 10, 21, 15, tint);
    p.Line(18, 4, 18, 24, 1, RGB565(170, 160, 140));
    break;
  case ItemLook::Logs: // three logs stacked
    for (auto [x, y] : std::vector<std::pair<int, int>>{{11, 25}, {25, 25}, {18, 14}}) {
      p.Oval(x, y, 7, 7, RGB565(130, 84, 44), false);
      p.Oval(x, y, 5, 5, RGB565(220, 180, 120), false);
      p.Oval(x, y, 2, 2, RGB565(170, 120, 70), false);
    }
    break;
  case ItemLook::Ore: // a rough grey rock with rusty veins
    p.Poly({{4, 26}, {8, 12}, {18, 5}, {29, 9}, {33, 22}, {26, 32}, {10, 32}}, RGB565(120, 116, 112));
    p.Poly({{10, 13}, {18, 7}, {26, 11}, {18, 16}}, RGB565(170, 166, 160));
    p.Line(9, 24, 20, 20, 2, RGB565(170, 90, 50));
    p.Line(20, 20, 28, 26, 2, RGB565(170, 90, 50));
    break;
  case ItemLook::Fish:
    p.Oval(16, 18, 13, 7, RGB565(110, 150, 190));
    p.Poly({{27, 18}, {34, 10}, {34, 26}}, RGB565(90, 120, 160));
    p.Oval(8, 16, 1.6, 1.6, kIconInk, false);
    p.Line(12, 12, 12, 24, 1, RGB565(80, 110, 150));
    break;
  case ItemLook::Herb: // a lingzhi: a kidney-shaped cap on a stalk, and a leaf
    p.Line(18, 33, 18, 16, 3, RGB565(190, 160, 110));
    p.Oval(18, 14, 14, 8, RGB565(170, 70, 40));
    p.Oval(18, 12, 10, 4, RGB565(210, 110, 60), false);
    p.Poly({{18, 30}, {7, 24}, {4, 28}, {12, 32}}, RGB565(70, 150, 60));
    break;
  case ItemLook::Rod: // a bamboo rod with its line and hook
    p.Line(3, 33, 30, 4, 2.5, RGB565(190, 170, 80));
    // Short strokes across the rod at one, two and three quarters of its length. For k = 2 the
    // centre is (16.5, 18.5), the middle of the line from (3, 33) to (30, 4). Dividing by 4.0
    // keeps the halves that integer division would drop.
    for (int32_t k = 1; k < 4; ++k)
      p.Line(3 + 27 * k / 4.0 - 1, 33 - 29 * k / 4.0 - 1, 3 + 27 * k / 4.0 + 1, 33 - 29 * k / 4.0 + 1, 1.5,
             RGB565(120, 110, 40));
    p.Line(30, 4, 31, 26, 1, RGB565(230, 230, 230));
    p.Line(31, 26, 28, 28, 1, kIconSteel);
    break;
  case ItemLook::Talisman: // a yellow paper charm with red strokes
    p.Box(10, 3, 26, 33, RGB565(240, 210, 80));
    p.Box(10, 3, 26, 5, RGB565(200, 60, 40));
    p.Line(18, 8, 18, 29, 2, RGB565(200, 40, 30));
    p.Line(13, 13, 23, 13, 2, RGB565(200, 40, 30));
    p.Line(13, 20, 23, 24, 2, RGB565(200, 40, 30));
    break;
  case ItemLook::Scroll: // a rolled scroll with its two rods
    p.Box(7, 8, 29, 28, RGB565(236, 226, 196));
    p.Box(5, 5, 31, 9, kIconWood);
    p.Box(5, 27, 31, 31, kIconWood);
    for (int32_t y = 12; y < 26; y += 4)
      p.Line(11, y, 25, y, 1, RGB565(120, 110, 90));
    p.Box(23, 11, 27, 15, RGB565(200, 40, 30));
    break;
  case ItemLook::Book: // a sewn book with a title slip
    p.Box(7, 4, 29, 33, tint);
    p.Box(7, 4, 10, 33, IconShade(tint, 3, 5));
    for (int32_t y = 8; y < 32; y += 6)
      p.Box(7, y, 10, y + 1, RGB565(230, 220, 190));
    p.Box(19, 8, 25, 26, RGB565(236, 226, 196));
    p.Line(22, 11, 22, 23, 1, kIconInk);
    break;
  case ItemLook::Parcel: // a cloth bundle tied at the top
    p.Oval(18, 23, 14, 10, tint);
    p.Poly({{12, 14}, {18, 6}, {24, 14}}, tint);
    p.Line(11, 8, 25, 8, 2, IconShade(tint, 3, 5));
    p.Line(18, 14, 18, 32, 1, IconShade(tint, 3, 5));
    break;
  case ItemLook::Orb: // a glowing inner elixir
    p.Oval(18, 18, 15, 15, IconShade(tint, 2, 3), false);
    p.Oval(18, 18, 11, 11, tint);
    break;
  case ItemLook::Bead: // a string of beads
    // Eight beads an eighth of a turn apart on a circle of radius 11. With a bead radius of 4 they
    // reach at most 15 from the centre at 18, which stays inside the icon.
    for (int32_t k = 0; k < 8; ++k) {
      const double a = k * 3.14159 / 4;
      p.Oval(18 + 11 * std::cos(a), 18 + 11 * std::sin(a), 4, 4, tint);
    }
    p.Oval(18, 18, 6, 6, tint);
    break;
  case ItemLook::Stone: // a cut gem
    p.Poly({{18, 4}, {31, 14}, {18, 33}, {5, 14}}, tint);
    p.Poly({{18, 4}, {31, 14}, {18, 14}}, IconShade(tint, 6, 4));
    p.Poly({{5, 14}, {18, 14}, {18, 33}}, IconShade(tint, 3, 5));
    break;
  case ItemLook::Gift: // a red box with a gold ribbon
    p.Box(5, 12, 31, 33, RGB565(200, 40, 40));
    p.Box(4, 9, 32, 14, RGB565(220, 60, 50));
    p.Box(16, 9, 20, 33, kIconGold);
    p.Oval(13, 7, 5, 3, kIconGold, false);
    p.Oval(23, 7, 5, 3, kIconGold, false);
    break;
  case ItemLook::Bag: // a drawstring pouch
    p.Oval(18, 23, 13, 11, tint);
    p.Poly({{12, 14}, {15, 5}, {21, 5}, {24, 14}}, tint);
    p.Line(11, 13, 25, 13, 2, kIconGold);
    break;
  case ItemLook::Token: // a lacquered command plate
    p.Oval(18, 18, 13, 16, RGB565(40, 30, 24), false);
    p.Oval(18, 18, 11, 14, tint, false);
    p.Box(15, 8, 21, 28, RGB565(240, 220, 150));
    break;
  case ItemLook::Pan: // a cooking pan or cleaver, or a furnace
    p.Oval(15, 20, 12, 9, RGB565(70, 70, 76));
    p.Line(26, 16, 34, 9, 3, kIconWood);
    break;
  case ItemLook::Pet: // a puppy's face: floppy ears, a light muzzle, dark eyes and nose
    p.Oval(18, 19, 12, 11, RGB565(200, 140, 80));
    p.Oval(7, 16, 4, 8, RGB565(120, 70, 36), false);
    p.Oval(29, 16, 4, 8, RGB565(120, 70, 36), false);
    p.Oval(18, 25, 7, 5, RGB565(245, 230, 200), false);
    p.Oval(13, 17, 2, 2, RGB565(20, 16, 14), false);
    p.Oval(23, 17, 2, 2, RGB565(20, 16, 14), false);
    p.Oval(18, 23, 2.5, 2, RGB565(20, 16, 14), false);
    break;
  case ItemLook::Box: // a small chest with iron bands
    p.Box(5, 12, 31, 31, kIconWood);
    p.Box(5, 9, 31, 15, IconShade(kIconWood, 6, 5));
    p.Box(5, 15, 31, 17, RGB565(70, 60, 50));
    p.Box(16, 15, 20, 21, kIconGold);
    break;
  // A look that neither DrawThingLook nor this switch handles leaves the surface as it was.
  default:
    break;
  }
}

// The item of the sample table that shows `icon`: the one of that id, else
// the first that names it; null when none does.
const ItemRecordFields *ItemWithIcon(uint16_t icon) {
  // Ids are searched through the whole table before icons. In a single pass, an earlier item that
  // merely borrows this icon would beat the item whose id it is.
  for (const ItemRecordFields &f : SampleItemFields())
    if (f.id == icon)
      return &f;
  for (const ItemRecordFields &f : SampleItemFields())
    if (f.icon == icon)
      return &f;
  // The album's cards come with the card tables.
  static const std::vector<ItemRecordFields> cards = CardAlbumItemFields();
  // The card and pet lists are static because the returned pointer refers into them and must
  // outlive this call. Each is built the first time a search gets that far. Cards are matched by
  // id alone.
  for (const ItemRecordFields &f : cards)
    if (f.id == icon)
      return &f;
  // So do the pets the pet shop sells.
  static const std::vector<ItemRecordFields> pets = PetItemFields();
  // Pets are matched by the icon they show, not by their id.
  for (const ItemRecordFields &f : pets)
    if (f.icon == icon)
      return &f;
  return nullptr;
}

// Looks from Dummy onwards are coloured by ThingTint, so the split depends on the order of the
// ItemLook values. A look added before Dummy gets its colour from the tables here.
uint16_t TintOf(const std::string &name, ItemLook look) {
  if (look >= ItemLook::Dummy)
    return ThingTint(name, look);
  // The first word found decides, so the order is a priority. A name holding both 木 and 中级 turns
  // out green, because 木 stands earlier, and not the blue of 中级. Only a name with none of these
  // words falls through to the default colour of its look.
  static const std::pair<const char *, uint16_t> kWords[] = {
      {"金", RGB565(240, 200, 60)},   {"木", RGB565(70, 170, 70)},     {"土", RGB565(170, 120, 60)},
      {"水", RGB565(60, 130, 230)},   {"火", RGB565(230, 60, 40)},     {"初级", RGB565(90, 200, 110)},
      {"中级", RGB565(80, 140, 240)}, {"高级", RGB565(190, 80, 230)},  {"大还", RGB565(220, 60, 50)},
      {"狂暴", RGB565(240, 110, 30)}, {"铁甲", RGB565(150, 150, 160)}, {"清心", RGB565(120, 200, 230)},
      {"菩提", RGB565(150, 100, 60)}, {"定性", RGB565(230, 230, 240)}, {"布", RGB565(150, 170, 200)},
      {"皮", RGB565(150, 100, 60)},   {"玄", RGB565(90, 90, 110)},     {"少林", RGB565(200, 140, 40)},
      {"赤", RGB565(220, 50, 40)},    {"尸体", RGB565(140, 110, 80)},  {"蓝", RGB565(60, 110, 230)},
  };
  for (const auto &[word, colour] : kWords)
    if (HasWord(name, word))
      return colour;
  switch (look) {
  case ItemLook::Bottle:
    return RGB565(90, 160, 110);
  case ItemLook::Powder:
    return RGB565(200, 60, 50);
  case ItemLook::Parcel:
    return RGB565(80, 110, 170);
  case ItemLook::Bag:
    return RGB565(170, 120, 60);
  case ItemLook::Book:
    return RGB565(60, 90, 150);
  case ItemLook::Token:
    return RGB565(180, 50, 40);
  default:
    return RGB565(200, 80, 60);
  }
}

// The animals of the pets for sale: the puppy's face, birds, beasts on all
// fours, a snake, a turtle, a toad.
const std::pair<const char *, ItemLook> kPetAnimals[] = {
    {"狗", ItemLook::Pet},   {"狐", ItemLook::Beast},   {"猴", ItemLook::Beast},   {"熊", ItemLook::Beast},
    {"猪", ItemLook::Beast}, {"鹤", ItemLook::Bird},    {"麒麟", ItemLook::Beast}, {"龟", ItemLook::Turtle},
    {"狼", ItemLook::Beast}, {"貔貅", ItemLook::Beast}, {"蛇", ItemLook::Snake},   {"凤", ItemLook::Bird},
    {"鹰", ItemLook::Bird},  {"鹿", ItemLook::Beast},   {"蟾", ItemLook::Toad},    {"兔", ItemLook::Beast},
    {"鸟", ItemLook::Bird},  {"虎", ItemLook::Beast},
};

// The look of an item and whether a word of its name or its kind names it
// (false: nothing does, and the chest stands for it).
ItemLook LookOf(uint8_t kind, const std::string &n, bool &named) {
  // Assumed true and cleared only in the last default below, so every earlier return counts as
  // named.
  named = true;
  const auto has = [&n](const char *w) { return HasWord(n, w); };
  // The album's cards (kind 44) are painted paper, whatever they show.
  if (kind == 44 && has("卡"))
    return ItemLook::Talisman;
  // ThingLookBefore can override all the word tests below, while ThingLookAfter near the end sees
  // only names that none of them matched. The variable is uninitialised and is read only when the
  // call returns true.
  if (ItemLook thing; ThingLookBefore(n, thing))
    return thing;
  // From here the first matching word wins, so moving a test changes the look of each name that
  // holds both words.
  if (has("剑"))
    return ItemLook::Sword;
  if (has("刀"))
    return ItemLook::Blade;
  // A name with both 甲 and 丹 is a pill, not armour. It is let through here and caught by the 丹
  // tests further down.
  if (has("甲") && !has("丹"))
    return ItemLook::Armour;
  if (has("衣") || has("袍"))
    return ItemLook::Robe;
  if (has("鞋") || has("靴"))
    return ItemLook::Shoes;
  if (has("笠") || has("帽"))
    return ItemLook::Hat;
  if (has("谱") || has("心法") || has("书") || has("秘本") || has("宝典") || has("残章") || has("残页"))
    return ItemLook::Book;
  if (has("炉"))
    return ItemLook::Pan;
  // Must stand before the plain 丹 test, which also matches 内丹 and would turn every orb into pills.
  if (has("内丹"))
    return ItemLook::Orb;
  if (has("丹"))
    return ItemLook::Pills;
  if (has("散"))
    return ItemLook::Powder;
  if (has("药"))
    return ItemLook::Bottle;
  if (has("木材") || has("木料") || has("松木"))
    return ItemLook::Logs;
  if (has("矿") || has("玄铁") || has("钢") || has("炭"))
    return ItemLook::Ore;
  if (has("鱼"))
    return ItemLook::Fish;
  if (has("芝") || has("草") || has("雄黄"))
    return ItemLook::Herb;
  if (has("竿"))
    return ItemLook::Rod;
  if (has("锅"))
    return ItemLook::Pan;
  // The pets the pet shop sells are items of kind 20 named after their
  // animal; their foods and toys, and the statues of the headquarters, carry
  // other words.
  if (kind == 20 && !has("饲料") && !has("木偶") && !has("礼物") && !has("像"))
    for (const auto &[animal, look] : kPetAnimals)
      if (has(animal))
        return look;
  if (has("符"))
    return ItemLook::Talisman;
  if (has("执照") || has("卷") || has("图") || has("券") || has("诀"))
    return ItemLook::Scroll;
  if (has("包裹"))
    return ItemLook::Parcel;
  if (has("礼包") || has("香包"))
    return ItemLook::Gift;
  // Food for animals is an open sack of grain: as the pouch it read as a
  // purse of money.
  if (has("粮") || has("饲料"))
    return ItemLook::Feed;
  if (has("袋"))
    return ItemLook::Bag;
  if (has("珠"))
    return ItemLook::Bead;
  if (has("石") || has("晶"))
    return ItemLook::Stone;
  if (has("令") || has("钥"))
    return ItemLook::Token;
  if (ItemLook thing; ThingLookAfter(n, thing))
    return thing;
  // No word matched, so the kind alone decides. An item of kind 1 to 4, 10 or 11 still counts as
  // named, since its look says something true about it.
  switch (kind) {
  case 1:
    return ItemLook::Sword;
  case 2:
    return ItemLook::Armour;
  case 3:
    return ItemLook::Shoes;
  case 4:
    return ItemLook::Hat;
  case 10:
  case 11:
    return ItemLook::Bottle;
  default:
    named = false;
    return ItemLook::Box;
  }
}

} // namespace

ItemLook ItemLookOf(uint8_t kind, const std::string &n) {
  bool named = false;
  return LookOf(kind, n, named);
}

const char *ItemLookName(ItemLook look) {
  // Indexed by the value of ItemLook, so the order must follow the enum. The static_assert below
  // catches a missing or surplus name but not two that are swapped; a look inserted in the middle
  // of the enum needs its name at the same position.
  static const char *const kNames[] = {
      "chest",    "sword",      "blade",    "robe",     "armour",     "shoes",   "hat",      "bottle",    "pills",
      "powder",   "logs",       "ore",      "fish",     "herb",       "rod",     "talisman", "scroll",    "book",
      "parcel",   "orb",        "bead",     "stone",    "gift",       "bag",     "token",    "pan",       "pet",
      "dummy",    "statue",     "altar",    "cabinet",  "game table", "hoe",     "grain",    "vegetable", "fruit",
      "flower",   "crab",       "shrimp",   "sea slug", "shell",      "meat",    "ticket",   "letter",    "bowl",
      "incense",  "jar",        "firework", "lantern",  "fence",      "wall",    "gate",     "tower",     "arrows",
      "crossbow", "caltrop",    "shield",   "spear",    "gun",        "bullets", "drum",     "flag",      "tent",
      "saddle",   "ram",        "ladder",   "bell",     "bracer",     "ring",    "necklace", "pendant",   "headband",
      "belt",     "feather",    "hide",     "bone",     "thread",     "cloth",   "staff",    "whip",      "ingot",
      "coral",    "cup",        "mirror",   "ruyi",     "vessel",     "stall",   "coin",     "pail",      "blocks",
      "bars",     "coal",       "cane",     "root",     "feed",       "bird",    "beast",    "snake",     "turtle",
      "toad",     "sewing kit", "hammer"};
  static_assert(std::size(kNames) == kItemLookCount);
  const int i = static_cast<int>(look);
  // A value outside the enum yields a question mark instead of reading past the table.
  return i >= 0 && i < kItemLookCount ? kNames[i] : "?";
}

void DrawItemLook(TDirectDrawSurface &s, int32_t x, int32_t y, ItemLook look, uint16_t tint) {
  DrawLook(IconPen{s, x, y}, look, tint);
}

namespace {

// When known is false there is no item to judge by, so the chest is used without asking
// ItemLookOf.
std::string IconPicture(const std::string &name, uint8_t kind, bool known) {
  TDirectDrawSurface s(36, 36);
  s.Fill(0);
  const ItemLook look = known ? ItemLookOf(kind, name) : ItemLook::Box;
  DrawItemLook(s, 0, 0, look, TintOf(name, look));
  return SurfacePicture(s);
}

std::string PreviewPicture(const std::string &name, uint8_t kind, bool known) {
  // The icon three times as large on a dark, softly lit ground.
  TDirectDrawSurface s(36, 36);
  // Zero marks the pixels the icon leaves open. The loop over the preview's pixels relies on it to
  // tell the icon from the ground.
  s.Fill(0);
  const ItemLook look = known ? ItemLookOf(kind, name) : ItemLook::Box;
  DrawItemLook(s, 0, 0, look, TintOf(name, look));
  // The lambda captures nothing and reaches the surface through this pointer, which needs no
  // capture because of its storage duration. Being thread_local, it keeps previews built on
  // different threads apart. It points at a local surface, so it is valid only while BuildJpeg
  // runs and is set again on each call.
  thread_local const TDirectDrawSurface *g_icon = nullptr;
  g_icon = &s;
  return test::BuildJpeg(
      120, 120, false,
      [](int32_t x, int32_t y) -> uint32_t {
        // The enlarged icon takes 108 of the 120 pixels, with a margin of 6 on each side. So x =
        // 60 reads icon column 18, x = 113 reads the last column, 35, and x = 114 gives 36, which
        // the range check sends to the ground.
        const int32_t ix = (x - 6) / 3, iy = (y - 6) / 3;
        if (ix >= 0 && ix < 36 && iy >= 0 && iy < 36)
          if (const uint16_t p = g_icon->Pixel(ix, iy); p != 0)
            return (static_cast<uint32_t>((p >> 11) & 31) * 255 / 31) << 16 |
                   (static_cast<uint32_t>((p >> 5) & 63) * 255 / 63) << 8 | static_cast<uint32_t>(p & 31) * 255 / 31;
        const int32_t dx = x - 60, dy = y - 60;
        // The glow is 60 in the centre and falls with the squared distance to 0 at radius 60. The
        // corners would come out at -60, and the clamp stops that from wrapping to a huge unsigned
        // value. The ground thus runs from (70, 62, 44) in the middle to (40, 32, 24) outside, and
        // no channel can overflow into the next.
        const uint32_t glow = static_cast<uint32_t>(std::max(0, 60 - (dx * dx + dy * dy) / 60));
        return (0x28 + glow / 2) << 16 | (0x20 + glow / 2) << 8 | (0x18 + glow / 3);
      },
      80);
}

} // namespace

// A number that no item shows still gets a picture, the chest, so the caller need not check for a
// missing item.
std::string SampleItemIcon(uint16_t icon) {
  const ItemRecordFields *f = ItemWithIcon(icon);
  return IconPicture(f ? f->name : "", f ? f->kind : 0, f != nullptr);
}

std::string SampleItemPreview(uint16_t icon) {
  const ItemRecordFields *f = ItemWithIcon(icon);
  return PreviewPicture(f ? f->name : "", f ? f->kind : 0, f != nullptr);
}

// Draws from the item passed in and skips the lookup by number, so it also works for items that
// the sample tables do not hold.
std::string ItemIconOf(const ItemRecordFields &item) { return IconPicture(item.name, item.kind, true); }

std::string ItemPreviewOf(const ItemRecordFields &item) { return PreviewPicture(item.name, item.kind, true); }

// Takes the items by value because GiveItemsTheirOwnIcons changes icon numbers in place; the
// caller's list keeps its own. Each line holds the id, name, look and picture owner, separated by
// tabs, with a fifth field when nothing named the look.
std::string ItemLookReport(std::vector<ItemRecordFields> items, std::span<const uint16_t> drawn) {
  const std::vector<ItemRecordFields> given = GiveItemsTheirOwnIcons(items, drawn);
  std::string out;
  for (const ItemRecordFields &f : items) {
    const bool own = std::any_of(given.begin(), given.end(), [&f](const ItemRecordFields &g) { return g.id == f.id; });
    const bool sample = std::find(drawn.begin(), drawn.end(), f.icon) != drawn.end();
    // An item that was given an icon is its own source. Otherwise the picture was drawn for
    // whatever item ItemWithIcon finds under that number. The result stays none when an item keeps
    // a drawn number that belongs to no item.
    const ItemRecordFields *shown = own ? &f : sample ? ItemWithIcon(f.icon) : nullptr;
    bool named = false;
    const ItemLook look = LookOf(f.kind, f.name, named);
    std::string whose = "none";
    // The name is compared as well as the id, because the lookup may return a table entry that has
    // the same id under another name.
    if (shown && shown->id == f.id && std::string(shown->name) == f.name)
      whose = "own";
    else if (shown)
      whose = "alike " + std::to_string(shown->id);
    out += std::to_string(f.id) + "\t" + f.name + "\t" + ItemLookName(look) + "\t" + whose +
           (named ? "" : "\tunnamed") + "\n";
  }
  return out;
}

// Changes the icon number in items and returns copies of the changed ones, which are those that
// still need a picture drawn. The items left out keep a number from drawn.
std::vector<ItemRecordFields> GiveItemsTheirOwnIcons(std::vector<ItemRecordFields> &items,
                                                     std::span<const uint16_t> drawn) {
  std::vector<ItemRecordFields> given;
  for (ItemRecordFields &f : items) {
    bool named = false;
    const ItemLook own = LookOf(f.kind, f.name, named);
    const bool hasPicture = std::find(drawn.begin(), drawn.end(), f.icon) != drawn.end();
    // An item keeps a drawn picture if the number is its own id, or if its look is only the
    // fallback chest, which would tell the player no more than the shared picture does.
    if (hasPicture && (!named || f.icon == f.id))
      continue;
    const ItemRecordFields *shown = hasPicture ? ItemWithIcon(f.icon) : nullptr;
    // Sharing is fine while both items have the same look. Say item 500 shows drawn icon 16: if
    // both are swords it keeps 16, but if 500 is a hat its icon becomes 500.
    if (shown && ItemLookOf(shown->kind, shown->name) == own)
      continue;
    // Also reached by every item whose number is not in drawn, even an unnamed one or one whose
    // icon already equals its id. The number is set before the copy is made, so the returned item
    // carries the new one.
    f.icon = f.id;
    given.push_back(f);
  }
  return given;
}

} // namespace zu::mkdata
