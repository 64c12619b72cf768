// The tables through which the HUD and the items reach the features: what a
// name nothing registered answers, and that every name the HUD and the items
// ask for is filled at start-up (a misspelt name would do nothing, silently).
#include <gtest/gtest.h>

#include <string>

#include "hud/commands/menu_actions.h"
#include "hud/hud_windows.h"
#include "hud/hud_world.h"
#include "items/use/item_use_table.h"
#include "items/use/zu_itemuse.h"

using namespace zu;

namespace {

// Looks up actions, answers, texts, queries, windows and item uses by plain string, and checks
// what comes back with and without a registered entry. Features fill the tables through the
// Register calls, and a caller that asks for an absent name gets a quiet empty result rather than
// an error. The tables are shared by the whole program, so the window and the action registered
// here are replaced by empty ones at the end of their tests. The later tests only read, and need
// the features' hooks to be installed before they run.
TEST(HudTables, UnknownNamesAnswerAsNothingThere) {
  const std::string unknown = "no such name";
  EXPECT_FALSE(RunMenuAction(unknown, 1));
  EXPECT_FALSE(HasMenuAction(unknown));
  std::string text = "secret";
  EXPECT_FALSE(RunMenuAnswer(unknown, true, text));
  EXPECT_EQ(HudTextOf(unknown, 1, 2), "");
  // A plain 0 cannot be told from a query that really answers 0. HudWindowValue below returns an
  // optional, so there a missing window differs from a window whose value is 0.
  EXPECT_EQ(HudQueryOf(unknown, 1, 2), 0);
  EXPECT_FALSE(HudWindowExists(unknown));
  EXPECT_FALSE(HudWindowShown(unknown));
  EXPECT_FALSE(CloseHudWindow(unknown));
  EXPECT_FALSE(SelectInHudWindow(unknown, 3));
  EXPECT_FALSE(HudWindowValue(unknown).has_value());
  EXPECT_EQ(HudWindowWidget(unknown), nullptr);
  TBagUse use;
  EXPECT_FALSE(RunItemUse(unknown, use));
  EXPECT_FALSE(RunItemAnswer(unknown, true, use));
}

TEST(HudTables, AWindowAnswersOnlyWhatItRegistered) {
  int32_t selected = -1;
  // Only two of the hooks are given. The calls that need one of the others must answer false
  // instead of calling an empty function, even though the window counts as existing.
  RegisterHudWindow("test window", {.exists = [] { return true; }, .select = [&](int32_t v) { selected = v; }});
  EXPECT_TRUE(HudWindowExists("test window"));
  EXPECT_FALSE(HudWindowShown("test window"));
  EXPECT_FALSE(CloseHudWindow("test window"));
  EXPECT_TRUE(SelectInHudWindow("test window", 4));
  EXPECT_EQ(selected, 4);
  // The select hook holds a reference to the local variable selected, so it must be out of the
  // table before this test returns. Registering the same name again replaces the old entry.
  RegisterHudWindow("test window", {});
}

TEST(HudTables, AnActionsAnswerAndAnAnswersTextPassThrough) {
  RegisterMenuAction("test action", [](int32_t v) { return v == 7; });
  // The action's own result is handed back, so false can mean either a refusal by the action, as
  // with 6, or a name that is not registered. HasMenuAction tells the two apart.
  EXPECT_TRUE(RunMenuAction("test action", 7));
  EXPECT_FALSE(RunMenuAction("test action", 6));
  // The answer may overwrite the text it was given (a password).
  RegisterMenuAnswer("test answer", [](bool, std::string &t) { t.assign(t.size(), '\0'); });
  std::string password = "abc";
  // The answer itself returns nothing; true says only that one was registered under the name. The
  // text goes in by reference, so the caller's own string is overwritten: "abc" becomes three zero
  // bytes of the same length.
  EXPECT_TRUE(RunMenuAnswer("test answer", true, password));
  EXPECT_EQ(password, std::string(3, '\0'));
  // Registering a null action takes the name out again, as far as HasMenuAction can tell.
  RegisterMenuAction("test action", nullptr);
  EXPECT_FALSE(HasMenuAction("test action"));
}

// The names the HUD and the items use, as the features register them at
// start-up (the test program installs the game's hooks as the client does).
TEST(HudTables, EveryNameTheHudAndTheItemsUseIsRegistered) {
  // The names are looked up and not run, so no action takes effect here. A name that the HUD or an
  // item starts to use belongs in the list of its kind, and the failure message prints the one
  // that is missing.
  for (const char *name : {"allocation window",
                           "assistant helper",
                           "auction lots",
                           "card album",
                           "casino menu step",
                           "castration warning",
                           "child menu",
                           "claim back",
                           "companion modes",
                           "craft category chooser",
                           "craft window",
                           "day login",
                           "depot stock",
                           "disguise list",
                           "drill wugon",
                           "face off",
                           "gm repeat",
                           "guardian god window",
                           "gun list",
                           "headquarters layout edit",
                           "holy beast money",
                           "house attributes",
                           "house list pending",
                           "inner power",
                           "item exchange",
                           "key picture",
                           "little ghost",
                           "lotto characters",
                           "mail from bird",
                           "master command",
                           "maze map",
                           "notice marquee",
                           "org merge prompt",
                           "org rank form",
                           "pet trade target picked",
                           "pet window",
                           "porter storage choice",
                           "quick point spending",
                           "quiz score",
                           "recharge choice",
                           "selected mercenary",
                           "send invitation",
                           "service mail",
                           "simulate",
                           "stall stocking",
                           "stock window",
                           "stone maker",
                           "storage box deposit",
                           "three turn wugon",
                           "use force",
                           "vi body guard",
                           "vi express"})
    EXPECT_TRUE(HasMenuAction(name)) << name;
  for (const char *name : {"cart next station", "cart passengers", "general poison text", "item poison text",
                           "pet command refusal", "plot address", "ship kind name", "ship part name"})
    EXPECT_TRUE(HasHudText(name)) << name;
  for (const char *name : {"allocation kind", "at sea", "edition switch on", "frame rate", "escort combat exp below",
                           "escort state", "harbour menu shows viewed ship", "on ghost ship", "own campfire placed",
                           "own object placed", "own ship moving", "own ship sailing", "pet bag has backpack",
                           "placed object takes spot", "ship panel ghost ship"})
    EXPECT_TRUE(HasHudQuery(name)) << name;
  std::string text;
  // These two are really run, since the return value is what shows that an answer exists. They get
  // false for the prompt's result and an empty text.
  for (const char *name : {"bought ship named", "org dissolve"}) {
    // Without the window or the organisation the answers do nothing, but
    // they are there.
    EXPECT_TRUE(RunMenuAnswer(name, false, text)) << name;
  }
}

// Without a field battle the battle's answers are those of no battle.
TEST(HudTables, TheBattleIsWiredAndAnswersNoBattleWithoutOne) {
  const HudBattleHooks &b = HudBattle();
  // This checks that the five hooks are set, without calling them: controllerExists is the hook
  // here, not its answer.
  EXPECT_TRUE(b.controllerExists && b.fighting && b.sendBattleRequest && b.cancelPendingCommand && b.standingFighters);
  EXPECT_FALSE(FieldBattleRunning());
  // This one is called, so it has to cope with there being no battle and return an empty list.
  EXPECT_TRUE(b.standingFighters().empty());
}

} // namespace
