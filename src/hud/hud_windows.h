// The feature windows the HUD and the items ask about or act on, by id: the
// features register theirs at start-up (install_hud_item_tables.cpp), so
// that the HUD and the items never include a feature. An id nothing
// registered answers as a window that does not exist (tests and tools run
// without the features).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zu {

class Tzu_GrBasic;

struct HudWindow {
  std::function<bool()> exists{}; // the window's global holds a window
  std::function<bool()> shown{};  // it exists and is visible
  std::function<void()> close{};  // closes it (or hides it, as the window does)
  // What the window does with a number the HUD hands it (a chat channel, a
  // page, a line); absent for the windows that take none.
  std::function<void(int32_t)> select{};
  // A number the window shows and lets the HUD set (a chat channel); absent
  // for the windows without one.
  std::function<std::optional<int32_t>()> value{};
  std::function<void(int32_t)> set{};
  // The windows that stand in for the control bar's chat take its talk
  // target, by name or by role id.
  std::function<void(const std::string &)> talkToName{};
  std::function<void(int32_t)> talkToRole{};
  // The window as a widget, for the HUD to hide or focus it (nullptr while
  // it does not exist), and what it does to show fresh contents.
  std::function<Tzu_GrBasic *()> widget{};
  std::function<void()> refresh{};
};

void RegisterHudWindow(const std::string &id, HudWindow window);
bool HudWindowExists(const std::string &id);
bool HudWindowShown(const std::string &id);
// False when no window with the id is registered or it takes no action.
bool CloseHudWindow(const std::string &id);
bool SelectInHudWindow(const std::string &id, int32_t value);
std::optional<int32_t> HudWindowValue(const std::string &id);
Tzu_GrBasic *HudWindowWidget(const std::string &id);
bool RefreshHudWindow(const std::string &id);
bool TalkToNameInHudWindow(const std::string &id, const std::string &name);
bool TalkToRoleInHudWindow(const std::string &id, int32_t roleId);
bool SetInHudWindow(const std::string &id, int32_t value);

} // namespace zu
