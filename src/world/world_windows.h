// The windows the world's figures open when clicked or used (the own role's
// tools, the NPCs): the choice lists, the crafting windows and the suit
// preview. They live on the floors above the world: the composition root
// fills these links at start-up (InstallWorldSceneLinks,
// shell/startup/install_world_scene_links.cpp). A link left empty opens
// nothing, as the client without those windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zu {

struct WorldWindowHooks {
  // The choice list of a kind opens with its payload.
  std::function<void(uint8_t flag, uint8_t kind, const std::string &payload)> openChoiceList;
  // The crafting windows: the category chooser of a tool, the recipes of a
  // category.
  std::function<void(uint16_t toolCode)> openCraftCategoryChooser;
  std::function<void(int32_t category)> openCraftWindow;
  // The preview of an equipment set 1..3.
  std::function<void(int32_t set)> openSuitPreview;
};
WorldWindowHooks &WorldWindows();

// The same, doing nothing while the window is not installed.
void WorldOpenChoiceList(uint8_t flag, uint8_t kind, const std::string &payload);
void WorldOpenCraftCategoryChooser(uint16_t toolCode);
void WorldOpenCraftWindow(int32_t category);
void WorldOpenSuitPreview(int32_t set);

} // namespace zu
