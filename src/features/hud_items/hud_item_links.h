// The features' side of the HUD's and the items' tables: each Register
// function fills one table with what the features offer the floor below
// them. The composition root (shell/startup/install_hud_item_tables.cpp)
// calls them once at start-up.
#pragma once

namespace zu {

// The martial-art tables the items and the HUD read (data/tables/art_lookup.h).
void RegisterArtLookup();
// The life-skill state the items and the HUD read (data/session/life_skill_state.h).
void RegisterLifeSkillState();
// The battle as the HUD reads it (hud/hud_world.h).
void RegisterHudBattle();
// The feature windows the HUD asks about by id (hud/hud_windows.h).
void RegisterHudWindows();
// The feature actions and texts of the command menu, the lists and the
// system windows by name (hud/commands/menu_actions.h).
void RegisterMenuActions();

// The feature windows, actions and answers of the items' uses.
void RegisterItemLinks();
// The master-and-apprentice commands of the system tab (menu action
// "master command").
void RegisterMasterCommands();

} // namespace zu
