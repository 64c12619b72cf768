// The item uses that open a feature's window, list or prompt, by kind: the
// bag's chain and the shortcut bar run them by name, and the features
// register them at start-up (install_hud_item_tables.cpp). A kind nothing
// registered claims no item, so the items run in tests and tools without
// the features.
#pragma once

#include <functional>
#include <string>

namespace zu {

struct TBagUse;

// True when the use claimed the item (it ended with the feature's step).
using ItemUse = std::function<bool(TBagUse &use)>;

void RegisterItemUse(const std::string &kind, ItemUse use);
// False when no use of the kind is registered, else the use's answer.
bool RunItemUse(const std::string &kind, TBagUse &use);

// A feature's answer to a question an item use asked (yes or no), for the
// use it was asked for; false when none of the kind is registered.
using ItemAnswer = std::function<void(bool ok, const TBagUse &use)>;
void RegisterItemAnswer(const std::string &kind, ItemAnswer answer);
bool RunItemAnswer(const std::string &kind, bool ok, const TBagUse &use);

} // namespace zu
