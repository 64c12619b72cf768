// The looks of the feature goods that are neither arms, clothes, medicine
// nor materials: a training dummy, a statue, a war drum, a ticket, a
// vegetable ... Each is named by a word of the item's name.
#pragma once

#include <cstdint>
#include <string>

#include "mkdata/item_icons.h"
#include "mkdata/item_pen.h"

namespace zu::mkdata {

// The look a word of `gbkName` names among those that come before the
// general words (a statue of a white tiger is a statue, a wardrobe is no
// robe): true and `look` set when one does.
bool ThingLookBefore(const std::string &gbkName, ItemLook &look);
// The same for the words asked after the general ones (the things no
// general word names).
bool ThingLookAfter(const std::string &gbkName, ItemLook &look);

// The colour of a thing's look: the word of its name that colours it (a
// red lantern, a silver ingot), else the look's own.
uint16_t ThingTint(const std::string &gbkName, ItemLook look);

// Draws the looks from ItemLook::Dummy on; false for the others.
bool DrawThingLook(const IconPen &p, ItemLook look, uint16_t tint);

} // namespace zu::mkdata
