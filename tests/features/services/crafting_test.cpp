// The crafting windows: the checks and requests of the make and
// automatic-repeat buttons, the recipes a category lists, paging and the
// details of a recipe, and the category chooser.
#include <memory>
#include <string>
#include <vector>

#include "base/le.h"
#include "features/services/tdul_comchooseform1.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tdul_compos.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/kits/tdul_listbox.h"
#include "hud/commands/zu_commandform.h"
#include "hud/hud_fixture.h"
#include "support/stage_harness.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

// A recipe has the id of the item it makes, so kBlade serves both as a recipe and as the product's
// name entry.
constexpr uint16_t kMatA = 44001, kMatB = 44002, kBlade = 11501, kCraftedSword = 12520;

// The defaults ask for three of kMatA and nothing else, so {kBlade} is a complete recipe. The
// cases fill the fields by position, so a new field belongs at the end.
struct RecipeDef {
  uint16_t id;
  uint16_t matA = kMatA;
  int32_t countA = 3;
  uint16_t matB = 0;
  int32_t countB = 0;
  int32_t skillId = 0;
  uint16_t skillLevel = 0;
  int32_t group = 0;
  uint16_t orgRank = 0;
};

// Writes one 55-byte record in file order. The second skill stays zero, so a recipe asks for one
// skill at most.
std::string Record(const RecipeDef &d) {
  std::string r;
  PutU16LE(r, d.id);
  PutU16LE(r, d.matA);
  PutI32LE(r, d.countA);
  PutU16LE(r, d.matB);
  PutI32LE(r, d.countB);
  r.append(18, '\0'); // materials 3 to 5
  // The detail list shows this byte as its first line, "7 级".
  r += '\x07';        // level
  r += '\0';
  PutI32LE(r, d.skillId);
  PutU16LE(r, d.skillLevel);
  PutI32LE(r, 0);
  PutU16LE(r, 0);
  PutI32LE(r, d.group);
  PutU16LE(r, d.orgRank);
  PutU16LE(r, 0);
  r += '\0';
  return r;
}

class Crafting : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    // Materials go to bag 3 (kind 20), products to bag 1.
    AddItem(kMatA, "铁块", 20);
    AddItem(kMatB, "木块", 20);
    AddItem(kBlade, "精钢刀", 1);
    AddItem(kCraftedSword, "青锋剑", 1);
    AddItem(58099, "原料袋", 20);
    zu_Role->Shen = 200;
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
    // A time left by an earlier test could put the first press inside the 1500 ms wait and make it
    // do nothing.
    CraftActionTime = 0;
  }
  // A test may have closed its windows already, so each pointer is checked first. The windows go
  // before the recipe table they read from.
  void TearDown() override {
    if (ComChooseForm1Ref) {
      mh().UnregisterForm(ComChooseForm1Ref);
      delete ComChooseForm1Ref;
    }
    if (ComChooseForm2Ref) {
      mh().UnregisterForm(ComChooseForm2Ref);
      delete ComChooseForm2Ref;
    }
    Frame();
    mox_HighLevelSkill.reset();
    ReleaseComPosTable();
    HudTest::TearDown();
  }
  // Replaces the global table. A recipe's place in the list, counted from 1, is the record number
  // found in the requests.
  static void LoadRecipes(std::initializer_list<RecipeDef> defs) {
    std::string bytes;
    for (const RecipeDef &d : defs)
      bytes += Record(d);
    ComPosTable = std::make_unique<TDul_ComPos>();
    ComPosTable->LoadFromBytes(bytes);
  }
  // Adds n single pieces, one call each, and leaves their placing in the bags to the role.
  static void Carry(uint16_t id, int n) {
    for (int i = 0; i < n; ++i)
      zu_Role->AddItem(id, 1, 0, 0);
  }
  // A crafting window with the recipe selected.
  TDul_ComChooseForm2 &Window(uint16_t recipe) {
    // An open window is used again, and a new one is made after a craft has closed the last. The
    // reference returned is dead once a one-shot craft goes through, so tests then look at
    // ComChooseForm2Ref instead.
    if (!ComChooseForm2Ref) {
      ComChooseForm2Ref = new TDul_ComChooseForm2();
      mh().RegisterForm(ComChooseForm2Ref);
    }
    ComChooseForm2Ref->ShowRecipeDetails(recipe);
    return *ComChooseForm2Ref;
  }
  static std::vector<std::string> Sent() { return TakeQueuedRequests(); }
  static std::string LastLine() { return LastSystemLine(); }
};

// The make button's checks in their order, each with its line, and the
// request of a craft that passes: 27 with the record number (not the id).
TEST_F(Crafting, MakeButtonRefusesWithItsLineOrSendsOneCraft) {
  struct Case {
    const char *name;
    RecipeDef recipe;
    int carriedA;
    int32_t orgRankHeld; // -1 no organisation
    uint8_t shape;
    const char *line; // nullptr: a craft request
  };
  // The recipe needs three pieces, so two are short. Without an organisation a demanded rank of 5
  // passes and 4 does not. Skill 190020 is checked against the role, while 200020 with the same
  // level goes through.
  const Case cases[] = {
      {"enough", {kBlade}, 3, -1, 0, nullptr},
      {"short of material", {kBlade}, 2, -1, 0, "原料不够"},
      {"merchant shape", {kBlade}, 3, -1, 12, "商人,不能使用此指令"},
      {"rank 5 without organisation", {kBlade, kMatA, 3, 0, 0, 0, 0, 0, 5}, 3, -1, 0, nullptr},
      {"rank 4 without organisation", {kBlade, kMatA, 3, 0, 0, 0, 0, 0, 4}, 3, -1, 0, "组织位阶不够"},
      {"base skill short", {kBlade, kMatA, 3, 0, 0, 190020, 30}, 3, -1, 0, "技能不足"},
      {"advanced skill untested here", {kBlade, kMatA, 3, 0, 0, 200020, 30}, 3, -1, 0, nullptr},
      {"full load", {49501}, 3, -1, 0, "负重超载,无法合成"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Advance(1500); // past the wait after the previous case's craft
    // A new role empties the bags, so materials of the case before cannot help this one; its Shen
    // has to be set again.
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->Shen = 200;
    zu_Role->Shape = c.shape;
    AddItem(49501, "地毯", 1);
    // The filler recipe 1000 takes record 1, so the tested recipe is record 2 and a request with
    // the id in place of the number would be noticed.
    LoadRecipes({{1000}, c.recipe});
    Carry(kMatA, c.carriedA);
    zu_NoteForm->systemLines.clear();
    zu_Commute->ClearQueues();
    TDul_ComChooseForm2 &w = Window(c.recipe.id);
    w.MakeClick();
    // Fetching the requests empties the queue, so they are kept for both branches. The window may
    // be gone by now and is not touched through w again.
    const std::vector<std::string> sent = Sent();
    if (c.line) {
      EXPECT_EQ(LastLine(), c.line);
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 27);
      EXPECT_EQ(GetU16LE(sent[0].data() + 1), 2); // record 2
      EXPECT_EQ(ComChooseForm2Ref, nullptr);      // a one-shot craft closes the window
    }
    Frame();
    // A refused press leaves the window open. It is removed here so that the next case starts with
    // a fresh one.
    if (ComChooseForm2Ref) {
      mh().UnregisterForm(ComChooseForm2Ref);
      delete ComChooseForm2Ref;
    }
  }
}

TEST_F(Crafting, BuildingRecipesGoOutAsRequest147AndThePressWaitsAfterACraft) {
  LoadRecipes({{49010, 44156, 5}});
  TDul_ComChooseForm2 &w = Window(49010);
  // Nothing is carried, so this flag alone lets the craft pass the material check.
  w.MaterialsWaived = 1;
  w.MakeClick();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // 0x93 is 147. The 3 after it moves the record number to offset 2, one byte later than in
  // request 27.
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x93\x03", 2));
  EXPECT_EQ(GetU16LE(sent[0].data() + 2), 1);
  EXPECT_EQ(CraftActionTime, zu_NowTime);
  Frame();

  // A press less than 1500 ms later does nothing at all.
  LoadRecipes({{49010, 44156, 5}});
  TDul_ComChooseForm2 &again = Window(49010);
  again.MaterialsWaived = 1;
  // The limit is exact: 1499 ms after the craft the press is ignored, and one more millisecond
  // makes it count.
  Advance(1499);
  again.MakeClick();
  EXPECT_TRUE(Sent().empty());
  Advance(1);
  again.MakeClick();
  EXPECT_EQ(Sent().size(), 1u);
}

// The portions are the whole crafts that each material allows: 7 / 3 gives 2 and 11 / 5 gives 2,
// so the question names 2.
TEST_F(Crafting, AutomaticRepeatCountsPortionsAndCraftsAgainAtTheCursorsEnd) {
  LoadRecipes({{kBlade, kMatA, 3, kMatB, 5}});
  Carry(kMatA, 7);
  Carry(kMatB, 11);
  TDul_ComChooseForm2 &w = Window(kBlade);
  // Window goes straight to a recipe's details without opening a category, so the test adds and
  // selects the row itself.
  w.RecipeList->AddItem("精钢刀");
  w.RecipeList->Selected = 0;
  w.AutoRepeatClick();
  EXPECT_EQ(zu_OKCancelForm->Question, "目前身上有2份原料可以合成「精钢刀」，你是否要系统自动帮你逐一合成？");
  w.AutoRepeatAnswer(true);
  EXPECT_EQ(w.AutoRunning, 1);
  EXPECT_EQ(Sent().size(), 1u);
  // The next craft goes out although no time has passed since the first, so the 1500 ms wait of
  // the button does not hold up the repetition.
  CraftActionEnded();
  EXPECT_EQ(Sent().size(), 1u);
  // The materials run out: the repetition stops with the line.
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->Shen = 200;
  CraftActionEnded();
  EXPECT_EQ(w.AutoRunning, 0);
  EXPECT_EQ(LastLine(), "原料不够");
  EXPECT_TRUE(Sent().empty());
  // Once stopped, a further end of the cursor must not start the repetition again.
  CraftActionEnded();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Crafting, ThePouchHelpsTheRepetitionButNotTheMakeButton) {
  // Record 1100 lies in the pouch range: pad the table up to it.
  std::string bytes;
  // The fillers are records 1 to 1099 with the ids 2 to 1100, which makes the blade record 1100.
  for (int n = 1; n < 1100; ++n)
    bytes += Record({static_cast<uint16_t>(1 + n)});
  bytes += Record({kBlade, kMatA, 3});
  ComPosTable = std::make_unique<TDul_ComPos>();
  ComPosTable->LoadFromBytes(bytes);
  Carry(58099, 1);
  // The ten pieces lie in the medicine chest and none in the bags, so the two checks have to
  // differ.
  zu_Role->AddToMedicineChest(kMatA, 10);
  TDul_ComChooseForm2 &w = Window(kBlade);
  w.MakeClick();
  EXPECT_EQ(LastLine(), "原料不够");
  EXPECT_TRUE(Sent().empty());
  // The check used by the repetition also counts the chest when the pouch is carried, and so it
  // sends where the button refused.
  w.CheckAndCraft();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(GetU16LE(sent[0].data() + 1), 1100);
}

TEST_F(Crafting, EquipmentRecipesRefuseTheRepetition) {
  LoadRecipes({{11205}});
  // No material is carried either, yet the line shown is the one about equipment.
  Window(11205).AutoRepeatClick();
  EXPECT_EQ(LastLine(), "此装备无法自动合成");
}

// A practice block whose qualifying levels do not ascend: each row still
// crafts the recipe whose name it shows.
TEST_F(Crafting, PracticeBlockRowsKeepTheirOwnRecipe) {
  zu_Role->HighLifeSkills[0] = {1, 8, 10, 0};
  AddItem(61262, "练习一", 1);
  AddItem(61263, "练习二", 1);
  AddItem(61264, "练习三", 1);
  // The role's level 10 meets the demands 5 and 8 but not 20, so the middle recipe drops out. Row
  // 1 must then hold 61264; taking the ids by position in the block would give 61263.
  LoadRecipes(
      {{61262, kMatA, 1, 0, 0, 218010, 5}, {61263, kMatA, 1, 0, 0, 218010, 20}, {61264, kMatA, 1, 0, 0, 218010, 8}});
  OpenCraftWindow(61262);
  TDul_ComChooseForm2 &w = *ComChooseForm2Ref;
  ASSERT_EQ(w.RecipeList->Items.size(), 2u);
  EXPECT_EQ(w.RecipeList->Items[1], "练习三");
  EXPECT_EQ(w.RecipeIds[1], 61264);
  // The entry after the last row is 0, so no recipe hides behind the shown rows.
  EXPECT_EQ(w.RecipeIds[2], 0);
}

TEST_F(Crafting, CategoryRulesChooseTheirRecordsAndCursor) {
  AddItem(49053, "兽栏", 1);
  LoadRecipes({{11501}, {11600}, {11599}, {11800}, {11801}, {49053}});
  zu_Role->WorkItemId = 45230;
  zu_Role->HighLifeSkills[0] = {0, 0, 0, 0};
  OpenCraftWindow(11);
  TDul_ComChooseForm2 &w = *ComChooseForm2Ref;
  EXPECT_EQ(w.MaterialsWaived, 0);
  EXPECT_NE(w.CursorFile.find("cur04_02.ani"), std::string::npos);
  w.OpenCategory(99);
  // Category 99 lists the building recipe and waives the materials. Going back to 11 must take the
  // waiver away, or ordinary recipes would be made for nothing.
  EXPECT_EQ(w.MaterialsWaived, 1);
  EXPECT_EQ(w.RecipeIds[0], 49053);
  EXPECT_NE(w.CursorFile.find("cur04_02.ani"), std::string::npos); // 99 keeps the earlier cursor
  w.OpenCategory(11);
  EXPECT_EQ(w.MaterialsWaived, 0);
}

TEST_F(Crafting, RowsStopAt256AndPagingCountsFourteen) {
  std::string bytes;
  for (int i = 0; i < 300; ++i)
    bytes += Record({static_cast<uint16_t>(28063 + (i % 36)), kMatA, 1});
  ComPosTable = std::make_unique<TDul_ComPos>();
  ComPosTable->LoadFromBytes(bytes);
  OpenCraftWindow(45017);
  TDul_ComChooseForm2 &w = *ComChooseForm2Ref;
  EXPECT_EQ(w.RowCount(), 256);
  EXPECT_EQ(w.RecipeList->Items.size(), 256u);
  for (int i = 0; i < 30; ++i)
    w.PageDownClick();
  // Page 18 starts at row 18 * 14 = 252 and shows the last four rows. Page 19 would start at 266,
  // so the remaining presses change nothing.
  EXPECT_EQ(w.Page, 18); // 256 rows: pages 0..18
  w.PageUpClick();
  EXPECT_EQ(w.Page, 17);
}

TEST_F(Crafting, DetailsShowLevelMaterialsSkillsAndRank) {
  LoadRecipes({{49010, 44156, 5, 0, 0, 210070, 40, 0, 3}, {kBlade, kMatA, 2, 0, 0, 0, 0, 27001, 3}});
  // Both recipes ask for rank 3, but the first has group 0 and shows no rank line; the second has
  // group 27001 and does.
  TDul_ComChooseForm2 &w = Window(49010);
  EXPECT_EQ(w.DetailList->Items, (std::vector<std::string>{"7 级", "需要原料: 木材x5", "需要技能: 进阶铸剑(日)40"}));
  // The same window shows the second recipe, so the details must replace the old lines and not
  // follow them.
  w.ShowRecipeDetails(kBlade);
  EXPECT_EQ(w.DetailList->Items, (std::vector<std::string>{"7 级", "需要原料: 铁块x2", "组织位阶: 3"}));
}

TEST_F(Crafting, ChooserFillsTheGroupAndOkOpensTheCraftWindow) {
  LoadRecipes({{kBlade}});
  OpenCraftCategoryChooser(45291);
  ASSERT_NE(ComChooseForm1Ref, nullptr);
  TDul_ComChooseForm1 &c = *ComChooseForm1Ref;
  EXPECT_EQ(c.GroupKind, 0);
  EXPECT_EQ(c.ChosenCategory, 11);
  EXPECT_EQ(c.CategoryList->Items.size(), 6u);
  EXPECT_EQ(zu_Role->WorkKind, 8);
  // Opening the chooser again refills the window already there, which is why the reference c stays
  // good.
  OpenCraftCategoryChooser(45420);
  EXPECT_EQ(c.ChosenCategory, 112);
  // Rows count from 0: row 0 is category 112 and row 1 is 113.
  EXPECT_EQ(c.CodeOfRow(1), 113);
  // OK closes the chooser, so c must not be used after this call; the chosen category moves on to
  // the craft window.
  c.OkClick();
  EXPECT_EQ(ComChooseForm1Ref, nullptr);
  ASSERT_NE(ComChooseForm2Ref, nullptr);
  EXPECT_EQ(ComChooseForm2Ref->CategoryCode, 112);
  Frame();
  CloseCraftWindowsForBattle();
  EXPECT_EQ(ComChooseForm2Ref, nullptr);
  // Closing for battle drops the recipe table along with the windows, and the next need reads it
  // again.
  EXPECT_EQ(ComPosTable, nullptr);
}

} // namespace
} // namespace zu::test
