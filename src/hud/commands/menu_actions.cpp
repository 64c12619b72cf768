/*
 * Keeps five tables through which the HUD calls feature code by name without linking to it. The
 * Register functions store a std::function under a name, and the Run and Of functions find it and
 * call it, or fall back to false, an empty text or 0. An entry holding an empty function counts as
 * not registered, because calling one would throw.
 */
#include "hud/commands/menu_actions.h"

#include <map>
#include <utility>

namespace zu {

namespace {

// A static inside the function is built on its first use, so start-up code of another source file
// can register before this one's globals are set up.
std::map<std::string, MenuAction> &MenuActions() {
  static std::map<std::string, MenuAction> actions;
  return actions;
}

std::map<std::string, MenuAnswer> &MenuAnswers() {
  static std::map<std::string, MenuAnswer> answers;
  return answers;
}

std::map<std::string, HudQuery> &HudQueries() {
  static std::map<std::string, HudQuery> queries;
  return queries;
}

std::map<std::string, HudText> &HudTexts() {
  static std::map<std::string, HudText> texts;
  return texts;
}

} // namespace

// Registering a name again replaces the earlier action.
void RegisterMenuAction(const std::string &name, MenuAction action) { MenuActions()[name] = std::move(action); }

bool RunMenuAction(const std::string &name, int32_t value) {
  // False can also be the action's own answer; HasMenuAction tells the two apart.
  const auto it = MenuActions().find(name);
  return it != MenuActions().end() && it->second && it->second(value);
}

bool HasMenuAction(const std::string &name) {
  const auto it = MenuActions().find(name);
  return it != MenuActions().end() && it->second;
}

void RegisterMenuAnswer(const std::string &name, MenuAnswer answer) { MenuAnswers()[name] = std::move(answer); }

bool RunMenuAnswer(const std::string &name, bool ok, std::string &text) {
  const auto it = MenuAnswers().find(name);
  if (it == MenuAnswers().end() || !it->second)
    return false;
  // The answer may change the caller's text, which stays untouched when nothing is registered.
  it->second(ok, text);
  return true;
}

void RegisterHudText(const std::string &name, HudText text) { HudTexts()[name] = std::move(text); }

std::string HudTextOf(const std::string &name, int32_t a, int32_t b) {
  const auto it = HudTexts().find(name);
  return it != HudTexts().end() && it->second ? it->second(a, b) : std::string();
}

bool HasHudText(const std::string &name) {
  const auto it = HudTexts().find(name);
  return it != HudTexts().end() && it->second;
}

void RegisterHudQuery(const std::string &name, HudQuery query) { HudQueries()[name] = std::move(query); }

int32_t HudQueryOf(const std::string &name, int32_t a, int32_t b) {
  // A registered query may answer 0 too, so only HasHudQuery shows whether one exists.
  const auto it = HudQueries().find(name);
  return it != HudQueries().end() && it->second ? it->second(a, b) : 0;
}

bool HasHudQuery(const std::string &name) {
  const auto it = HudQueries().find(name);
  return it != HudQueries().end() && it->second;
}

// The hooks start empty and are shared by all callers; test one before calling it.
TextFireworkHooks &TextFirework() {
  static TextFireworkHooks hooks;
  return hooks;
}

} // namespace zu
