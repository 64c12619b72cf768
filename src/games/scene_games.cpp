/*
 * Connects the arcade games and the dice tables to the scene. RegisterSceneGames hands over one
 * hook function for each arcade class, then stores small functions that report a game's count and
 * that pass drawing and mouse events to the dice handles. None of these captures anything: they
 * look up the global game pointers when called, so they can be stored before any game exists and
 * must test for null each time.
 */
#include "games/scene_games.h"

#include <optional>

#include "games/arcade/cbee.h"
#include "games/arcade/cfruit.h"
#include "games/arcade/tbarro_finderror.h"
#include "games/arcade/tbigeagle.h"
#include "games/arcade/tbird.h"
#include "games/arcade/tdul_drinkwine.h"
#include "games/arcade/tdul_hos.h"
#include "games/arcade/tenemyfight.h"
#include "games/arcade/tflystone.h"
#include "games/arcade/thitlight.h"
#include "games/arcade/tmox_finddirtdollgame.h"
#include "games/arcade/tmox_interforce.h"
#include "games/arcade/tmox_killassassin.h"
#include "games/arcade/tmox_oddevengame.h"
#include "games/arcade/tmox_passriver.h"
#include "games/arcade/tpe_flapfly.h"
#include "games/arcade/tpoison.h"
#include "games/arcade/tqi_catchfishhandle.h"
#include "games/arcade/tqi_catchmanhandle.h"
#include "games/arcade/tqi_firetoadhandle.h"
#include "games/arcade/trav_jigsaw.h"
#include "games/arcade/trav_paper.h"
#include "games/arcade/tty_carvebee.h"
#include "games/arcade/tty_magicball.h"
#include "games/arcade/tvex_wantcake.h"
#include "games/arcade/twic_fastblade.h"
#include "games/table/table_common.h"
#include "games/tqi_dicehandle.h"
#include "scene/minigame_kinds.h"
#include "scene/scene_tables.h"

namespace zu {

void RegisterSceneGames() {
  // The order of the classes is the order the scene controller's creation
  // hooks them in.
  RegisterMiniGameClass(TMiniGameClass::DrinkWine, HookDrinkWine);
  RegisterMiniGameClass(TMiniGameClass::HitLight, HookHitLight);
  RegisterMiniGameClass(TMiniGameClass::Paper, HookPaper);
  RegisterMiniGameClass(TMiniGameClass::Hos, HookHos);
  RegisterMiniGameClass(TMiniGameClass::Jigsaw, HookJigsaw);
  RegisterMiniGameClass(TMiniGameClass::Bird, HookBird);
  RegisterMiniGameClass(TMiniGameClass::PlayerFight, HookPlayerFight);
  RegisterMiniGameClass(TMiniGameClass::FlyStone, HookFlyStone);
  RegisterMiniGameClass(TMiniGameClass::BigEagle, HookBigEagle);
  RegisterMiniGameClass(TMiniGameClass::Poison, HookPoison);
  RegisterMiniGameClass(TMiniGameClass::FindDirtDoll, HookFindDirtDoll);
  RegisterMiniGameClass(TMiniGameClass::PassRiver, HookPassRiver);
  RegisterMiniGameClass(TMiniGameClass::KillAssassin, HookKillAssassin);
  RegisterMiniGameClass(TMiniGameClass::InterForce, HookInterForce);
  RegisterMiniGameClass(TMiniGameClass::OddEven, HookOddEven);
  RegisterMiniGameClass(TMiniGameClass::WantCake, HookWantCake);
  RegisterMiniGameClass(TMiniGameClass::CatchFish, HookCatchFish);
  RegisterMiniGameClass(TMiniGameClass::FindError, HookFindError);
  RegisterMiniGameClass(TMiniGameClass::Fruit, HookFruit);
  RegisterMiniGameClass(TMiniGameClass::Bee, HookBee);
  RegisterMiniGameClass(TMiniGameClass::CarveBee, HookCarveBee);
  RegisterMiniGameClass(TMiniGameClass::MagicBall, HookMagicBall);
  RegisterMiniGameClass(TMiniGameClass::CatchMan, HookCatchMan);
  RegisterMiniGameClass(TMiniGameClass::FireToad, HookFireToad);
  RegisterMiniGameClass(TMiniGameClass::FastBlade, HookFastBlade);
  RegisterMiniGameClass(TMiniGameClass::FlapFly, HookFlapFly);
  // A tally tells a missing game from a count of zero: nullopt means that the game object does not
  // exist, so a caller has to read the count before the object is freed. Index 0 asks for the near
  // catches; any other index gives the far ones.
  MiniGameTally(TMiniGameClass::CatchFish) = [](int32_t index) -> std::optional<int32_t> {
    if (!QI_CatchFishHandle)
      return std::nullopt;
    return index == 0 ? QI_CatchFishHandle->NearCatches : QI_CatchFishHandle->FarCatches;
  };
  // The index has no effect for this and the following tallies, which report one number each.
  MiniGameTally(TMiniGameClass::Fruit) = [](int32_t) -> std::optional<int32_t> {
    if (!ga_Fruit)
      return std::nullopt;
    return ga_Fruit->Score;
  };

  MiniGameTally(TMiniGameClass::Paper) = [](int32_t) -> std::optional<int32_t> {
    if (!Rav_Paper)
      return std::nullopt;
    return Rav_Paper->ScoreParts();
  };
  MiniGameTally(TMiniGameClass::Poison) = [](int32_t) -> std::optional<int32_t> {
    if (!Poison)
      return std::nullopt;
    return Poison->ScoreParts();
  };
  MiniGameTally(TMiniGameClass::CarveBee) = [](int32_t) -> std::optional<int32_t> {
    if (!ty_CarveBee)
      return std::nullopt;
    // Every state but Succeeded gives 0, so a 0 does not prove that the game is over.
    return ty_CarveBee->StateNo == Tty_CarveBee::Succeeded ? 1 : 0;
  };
  MiniGameTally(TMiniGameClass::MagicBall) = [](int32_t) -> std::optional<int32_t> {
    if (!ty_MagicBall)
      return std::nullopt;
    // Here 1 means that the player lost, the reverse of the CarveBee tally, and -1 that the duel
    // is still running.
    return ty_MagicBall->Outcome();
  };

  // A reference is needed: with a copy the functions below would be set on a local object and the
  // scene's table would not receive them.
  DiceTableHooks &dice = DiceTable();
  // Mode 0 is served by QI_DiceHandle and mode 1 by QI_MultiDiceHandle. Another mode, or a mode
  // whose handle is not there, is dropped without effect, so events may arrive while no table is
  // open.
  dice.draw = [](int32_t mode) {
    if (mode == 0 && QI_DiceHandle)
      QI_DiceHandle->Draw();
    else if (mode == 1 && QI_MultiDiceHandle)
      QI_MultiDiceHandle->Draw();
  };
  // Only the mode 0 handle is told which button was pressed; in mode 1 all buttons look the same
  // to the handle.
  dice.mouseDown = [](int32_t mode, int32_t button, int32_t x, int32_t y) {
    if (mode == 0 && QI_DiceHandle)
      QI_DiceHandle->MouseDown(button, x, y);
    else if (mode == 1 && QI_MultiDiceHandle)
      QI_MultiDiceHandle->MouseDown(x, y);
  };
  dice.mouseUp = [](int32_t mode) {
    if (mode == 0 && QI_DiceHandle)
      QI_DiceHandle->MouseUp();
    else if (mode == 1 && QI_MultiDiceHandle)
      QI_MultiDiceHandle->MouseUp();
  };
  // Mode 1 takes no part in mouse movement, so moves in that mode end here.
  dice.mouseMove = [](int32_t mode, int32_t x, int32_t y) {
    if (mode == 0 && QI_DiceHandle)
      QI_DiceHandle->MouseMove(x, y);
  };
  // The tables the world's end freed (its games go first) wait for the
  // next table's step; they go with the world instead.
  RegisterWorldStage(WorldStage::FreedAfterFlashPictures, 50, DropRetiredTableObjects);
}

} // namespace zu
