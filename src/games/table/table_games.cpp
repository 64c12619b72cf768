/*
 * One call here runs the hook installers of seven table games, so a further table game needs its
 * own installer added to this list.
 */
#include "games/table/table_games.h"

#include "games/table/hob_game.h"
#include "games/table/mox_game.h"
#include "games/table/thob_chessmj.h"
#include "games/table/thob_poker.h"
#include "games/table/tvex_mj.h"
#include "games/table/w_thegameofgo.h"
#include "games/table/w_thegameofgobang.h"

namespace zu {

void InstallTableGameHooks() {
  InstallGoGameHooks();
  InstallChessManHooks();
  InstallMjHooks();
  InstallGoBangHooks();
  InstallChessMJHooks();
  InstallPokerHooks();
  InstallSharkGameHooks();
}

} // namespace zu
