/*
 * Runs nine registration functions one after another, through which NPC commands, games, battle
 * and six feature areas enter what the scene calls of them; it takes no arguments, keeps no state
 * of its own and returns no result.
 */
#include "shell/startup/install_scene_tables.h"

#include "battle/battle_scene_links.h"
#include "features/growth/growth_scene_links.h"
#include "features/homes/home_scene_links.h"
#include "features/lottery/lottery_scene_links.h"
#include "features/npc_commands/npc_commands.h"
#include "features/sea/sea_scene_links.h"
#include "features/services/services_scene_links.h"
#include "features/trade/trade_scene_links.h"
#include "games/scene_games.h"

namespace zu {

void InstallSceneTables() {
  RegisterNpcCommands();
  RegisterSceneGames();
  RegisterBattleSceneLinks();
  RegisterGrowthSceneLinks();
  RegisterHomeSceneLinks();
  RegisterLotterySceneLinks();
  RegisterSeaSceneLinks();
  RegisterServicesSceneLinks();
  RegisterTradeSceneLinks();
}

} // namespace zu
