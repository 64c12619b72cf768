// The item pictures of the sample: small drawings that show what an item
// is (a sword, a bottle, a herb, armour, a scroll ...), chosen from the
// item's kind and name in the sample item table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zu {
class TDirectDrawSurface;
struct ItemRecordFields;
} // namespace zu

namespace zu::mkdata {

// What an item picture shows.
enum class ItemLook {
  Box, // anything else: a small wooden chest
  Sword,
  Blade,
  Robe,
  Armour,
  Shoes,
  Hat,
  Bottle,
  Pills,
  Powder,
  Logs,
  Ore,
  Fish,
  Herb,
  Rod,
  Talisman,
  Scroll,
  Book,
  Parcel,
  Orb,
  Bead,
  Stone,
  Gift,
  Bag,
  Token,
  Pan,
  Pet, // a pet sold or traded as an item: a puppy's face
  // Things of the feature goods, each named by a word of the item's name
  // (item_things.cpp).
  Dummy,
  Statue,
  Altar,
  Cabinet,
  GameTable,
  Hoe,
  Grain,
  Vegetable,
  Fruit,
  Flower,
  Crab,
  Shrimp,
  SeaSlug,
  Shell,
  Meat,
  Ticket,
  Letter,
  Bowl,
  Incense,
  Jar,
  Firework,
  Lantern,
  Fence,
  Wall,
  Gate,
  Tower,
  Arrows,
  Crossbow,
  Caltrop,
  Shield,
  Spear,
  Gun,
  Bullets,
  Drum,
  Flag,
  Tent,
  Saddle,
  Ram,
  Ladder,
  Bell,
  Bracer,
  Ring,
  Necklace,
  Pendant,
  Headband,
  Belt,
  Feather,
  Hide,
  Bone,
  Thread,
  Cloth,
  Staff,
  Whip,
  Ingot,
  Coral,
  Cup,
  Mirror,
  Ruyi,
  Vessel,
  Stall,
  Coin,
  Pail,
  Blocks,
  Bars,
  Coal,
  Cane,
  Root,
  Feed, // a pet's or a horse's food: an open sack heaped with grain
  Bird, // the pets for sale that are no puppy
  Beast,
  Snake,
  Turtle,
  Toad,
  SewingKit, // a tailor's kit: a cloth roll tied open on its needles and a
             // pincushion, apart from the spool of the threads it sews with
  Hammer,    // a crystal hammer: an iron head on a wooden handle
};
constexpr int kItemLookCount = static_cast<int>(ItemLook::Hammer) + 1;

// The name of a look in the look report ("chest", "sword", ...).
const char *ItemLookName(ItemLook look);

// The look of an item of the given kind byte and name (GBK).
ItemLook ItemLookOf(uint8_t kind, const std::string &gbkName);

// Draws the look into the 36 x 36 square at (x, y) of `s`, on a
// transparent ground (colour 0); `tint` colours the looks that come in
// several colours (orbs, beads, stones, pills).
void DrawItemLook(TDirectDrawSurface &s, int32_t x, int32_t y, ItemLook look, uint16_t tint);

// The picture of the sample item whose icon number is `icon`: the 36 x 36
// icon ("bm" entries) and the 120 x 120 preview ("jg" entries, a JPEG).
std::string SampleItemIcon(uint16_t icon);
std::string SampleItemPreview(uint16_t icon);

// Items of the feature tables borrow the icon number of a sample item, so
// that a binding book showed the fishing rod and a pill a stack of logs.
// Each item of `items` whose look a word of its name names, and whose icon
// number shows no picture (`drawn` lists those that have one) or one of
// another look, takes its own id as icon number; an item no word names
// keeps the icon chosen for it where that has a picture. Returns the items
// given their own icon, whose pictures ItemIconOf and ItemPreviewOf draw.
std::vector<ItemRecordFields> GiveItemsTheirOwnIcons(std::vector<ItemRecordFields> &items,
                                                     std::span<const uint16_t> drawn);
std::string ItemIconOf(const ItemRecordFields &item);
// One line for each item of `items` (after GiveItemsTheirOwnIcons): its id,
// name (GBK), the look its picture shows and whose picture that is ("own",
// "borrows <id>", "none" when no picture has its number). An item that
// shows another's picture or the chest that stands for anything unnamed is
// found in it (mkdata --looks).
std::string ItemLookReport(std::vector<ItemRecordFields> items, std::span<const uint16_t> drawn);
std::string ItemPreviewOf(const ItemRecordFields &item);

} // namespace zu::mkdata
