#include "hud/hud_windows.h"

#include <map>
#include <utility>

namespace zu {

namespace {

std::map<std::string, HudWindow> &HudWindows() {
  static std::map<std::string, HudWindow> windows;
  return windows;
}

const HudWindow *FindHudWindow(const std::string &id) {
  const auto it = HudWindows().find(id);
  return it == HudWindows().end() ? nullptr : &it->second;
}

} // namespace

void RegisterHudWindow(const std::string &id, HudWindow window) { HudWindows()[id] = std::move(window); }

bool HudWindowExists(const std::string &id) {
  const HudWindow *w = FindHudWindow(id);
  return w && w->exists && w->exists();
}

bool HudWindowShown(const std::string &id) {
  const HudWindow *w = FindHudWindow(id);
  return w && w->shown && w->shown();
}

bool CloseHudWindow(const std::string &id) {
  const HudWindow *w = FindHudWindow(id);
  if (!w || !w->close)
    return false;
  w->close();
  return true;
}

bool SelectInHudWindow(const std::string &id, int32_t value) {
  const HudWindow *w = FindHudWindow(id);
  if (!w || !w->select)
    return false;
  w->select(value);
  return true;
}

std::optional<int32_t> HudWindowValue(const std::string &id) {
  const HudWindow *w = FindHudWindow(id);
  return w && w->value ? w->value() : std::nullopt;
}

bool SetInHudWindow(const std::string &id, int32_t value) {
  const HudWindow *w = FindHudWindow(id);
  if (!w || !w->set)
    return false;
  w->set(value);
  return true;
}

Tzu_GrBasic *HudWindowWidget(const std::string &id) {
  const HudWindow *w = FindHudWindow(id);
  return w && w->widget ? w->widget() : nullptr;
}

bool RefreshHudWindow(const std::string &id) {
  const HudWindow *w = FindHudWindow(id);
  if (!w || !w->refresh)
    return false;
  w->refresh();
  return true;
}

bool TalkToNameInHudWindow(const std::string &id, const std::string &name) {
  const HudWindow *w = FindHudWindow(id);
  if (!w || !w->talkToName)
    return false;
  w->talkToName(name);
  return true;
}

bool TalkToRoleInHudWindow(const std::string &id, int32_t roleId) {
  const HudWindow *w = FindHudWindow(id);
  if (!w || !w->talkToRole)
    return false;
  w->talkToRole(roleId);
  return true;
}

} // namespace zu
