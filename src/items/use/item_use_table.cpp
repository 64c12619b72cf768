/*
 * Keeps two name-keyed tables, uses and answers, that features fill and item code runs without
 * knowing the features.
 */
#include "items/use/item_use_table.h"

#include <map>
#include <utility>

namespace zu {

namespace {

std::map<std::string, ItemUse> &ItemUses() {
  // Built on the first call, so a registration made during static start-up finds a ready map.
  static std::map<std::string, ItemUse> uses;
  return uses;
}

std::map<std::string, ItemAnswer> &ItemAnswers() {
  static std::map<std::string, ItemAnswer> answers;
  return answers;
}

} // namespace

void RegisterItemUse(const std::string &kind, ItemUse use) { ItemUses()[kind] = std::move(use); }

bool RunItemUse(const std::string &kind, TBagUse &use) {
  const auto it = ItemUses().find(kind);
  // Calling an empty std::function would throw, so an empty entry counts as not registered.
  return it != ItemUses().end() && it->second && it->second(use);
}

void RegisterItemAnswer(const std::string &kind, ItemAnswer answer) { ItemAnswers()[kind] = std::move(answer); }

bool RunItemAnswer(const std::string &kind, bool ok, const TBagUse &use) {
  const auto it = ItemAnswers().find(kind);
  if (it == ItemAnswers().end() || !it->second)
    return false;
  it->second(ok, use);
  return true;
}

} // namespace zu
