// What the command menu, the lists and the system windows start in a
// feature, by name: a feature window to open, a request of its own, a step
// of its flow. The features register their actions at start-up
// (install_hud_item_tables.cpp); a name nothing registered does nothing and
// says so by its result, so the HUD runs in tests and tools without them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zu {

// The value is the action's one argument where it takes one (a step, an id,
// a line); the result is what the feature's own function answered, true for
// those that answer nothing.
using MenuAction = std::function<bool(int32_t value)>;

void RegisterMenuAction(const std::string &name, MenuAction action);
// False when no action of the name is registered, else the action's answer.
bool RunMenuAction(const std::string &name, int32_t value = 0);
bool HasMenuAction(const std::string &name);

// A feature's answer to a prompt the HUD asked (a password, a name), by
// name; false when none is registered.
using MenuAnswer = std::function<void(bool ok, std::string &text)>;
void RegisterMenuAnswer(const std::string &name, MenuAnswer answer);
bool RunMenuAnswer(const std::string &name, bool ok, std::string &text);

// The texts the HUD shows of a feature's tables (a martial art's name, a
// holy beast's name), by name with up to two arguments; an empty text when
// nothing is registered.
using HudText = std::function<std::string(int32_t a, int32_t b)>;
void RegisterHudText(const std::string &name, HudText text);
std::string HudTextOf(const std::string &name, int32_t a = 0, int32_t b = 0);
bool HasHudText(const std::string &name);

// The numbers and flags the HUD reads of a feature's or the stage's state
// (the own ship at sea, an escort's state, a spot taken on the map), by name
// with up to two arguments; 0 when nothing is registered.
using HudQuery = std::function<int32_t(int32_t a, int32_t b)>;
void RegisterHudQuery(const std::string &name, HudQuery query);
int32_t HudQueryOf(const std::string &name, int32_t a = 0, int32_t b = 0);
bool HasHudQuery(const std::string &name);

// The text firework of item 37012, which the lottery feature draws in one of
// its ten places.
struct TextFireworkHooks {
  std::function<bool()> placeFree;
  std::function<void(int32_t mode, int32_t x, int32_t y, const std::string &text, int32_t style)> start;
};
TextFireworkHooks &TextFirework();

} // namespace zu
