// The repair exchange for advanced equipment: what the item cell, the
// crystal grid and the fee accept, the help text, confirming and cancelling,
// and the server's moves of the exchange (message 189 sub-codes 11 to 17).
#include <memory>
#include <string>
#include <vector>

#include "base/le.h"
#include "dispatch/zu_dispatch.h"
#include "features/services/tdul_compos.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_highlevelskillrepair.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/hud_fixture.h"
#include "support/stage_harness.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

// Plays both sides of a repair exchange on one window, opened by AskRepairByPlayer for the
// customer or the repairer according to invitationSent. Local actions (DropRepairItem,
// DropCrystal, PayFee, Confirm, Cancel) check their input and queue a message 160 request; the
// server's moves (SetRepairItem, SetRepairMaterial, ChangeRepairCrystal, SetRepairAmount) put
// items and the fee into the window or end the exchange. The recipe found for the item decides
// which crystals fit and what skill level is needed. Once the exchange ends,
// mox_HighLevelSkillRepair is null and references to the window must no longer be used.
constexpr uint16_t kSunBlade = 34101, kIceArmour = 34481, kPlainItem = 30001, kOddItem = 30002;

// A recipe record: product, repair level (the recipe's level), first skill
// and its level.
std::string RepairRecipe(uint16_t id, uint8_t level, int32_t skillId, uint16_t skillLevel) {
  // Builds one 55-byte record: the id at offset 0, the level at 32, the skill id at 34 and its
  // level at 38, with zeros between and after them.
  std::string r;
  PutU16LE(r, id);
  r.append(30, '\0');
  r += static_cast<char>(level);
  r += '\0';
  PutI32LE(r, skillId);
  PutU16LE(r, skillLevel);
  r.append(55 - r.size(), '\0');
  return r;
}

class Repair : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    zu_Role->SetRoleId(10001);
    // kOddItem alone has 3 as its second number and is the one refused by its type. The third
    // number is the full durability: the blade counts as undamaged at 100.
    MakeItemTable({{kSunBlade, 11, 100}, {kIceArmour, 11, 80}, {kPlainItem, 11, 90}, {kOddItem, 3, 90}});
    ComPosTable = std::make_unique<TDul_ComPos>();
    // The blade's record comes first, so it is recipe number 1 in the requests. kOddItem gets
    // none.
    ComPosTable->LoadFromBytes(RepairRecipe(kSunBlade, 3, 210070, 40) + RepairRecipe(kIceArmour, 2, 250010, 20) +
                               RepairRecipe(kPlainItem, 1, 190010, 5));
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    Tmox_HighLevelSkillRepair::EndRepair();
    Frame();
    mox_HighLevelSkill.reset();
    ReleaseComPosTable();
    zu_ItemTable.reset();
    HudTest::TearDown();
  }
  // Opens the window as the customer (no flags) or the repairer.
  Tmox_HighLevelSkillRepair &Open(bool repairer = false) {
    // 1 makes this client the repairer, 0 the customer. It is set on every opening, so a value
    // left by an earlier exchange does not carry over.
    mox_HighLevelSkill->invitationSent = repairer ? 1 : 0;
    std::string p;
    PutI32LE(p, 20001);
    PutI32LE(p, 0);
    AskRepairByPlayer(p);
    return *mox_HighLevelSkillRepair;
  }
  static std::vector<std::string> Sent() { return TakeQueuedRequests(); }
  std::string LastLine() const { return LastSystemLine(); }
  // The five bytes of an item in the messages: id and value, two bytes each and low byte first,
  // then the quality or durability.
  static std::string Item(uint16_t id, uint16_t value, uint8_t quality) {
    std::string s;
    PutU16LE(s, id);
    PutU16LE(s, value);
    s += static_cast<char>(quality);
    return s;
  }
};

TEST_F(Repair, TheItemCellTakesOnlyDamagedAdvancedItems) {
  Tmox_HighLevelSkillRepair &w = Open();
  EXPECT_EQ(LastLine(), "阿飞要修复你的物品");
  struct Case {
    uint16_t id;
    uint8_t durability;
    bool accepted;
    const char *line;
  };
  // The blade at 100 has a recipe but no damage; kPlainItem at 10 has both damage and a recipe,
  // yet is refused as no advanced item, so finding a record is not enough.
  const Case cases[] = {{kOddItem, 10, false, "此物品非进阶武器防具饰品工具 无法修复"},
                        {kSunBlade, 100, false, "此物品尚未损害 无法修复"},
                        {kPlainItem, 10, false, "此物品非进阶物品 无法修复"},
                        {kSunBlade, 60, true, nullptr}};
  for (const Case &c : cases) {
    zu_NoteForm->systemLines.clear();
    EXPECT_EQ(w.DropRepairItem(c.id, 5, c.durability), c.accepted) << c.id;
    const std::vector<std::string> sent = Sent();
    if (c.accepted) {
      ASSERT_EQ(sent.size(), 1u);
      // Item, value, durability and the recipe's record number (1).
      EXPECT_EQ(sent[0], std::string("\xA0\x0C", 2) + Item(kSunBlade, 5, 60) + std::string("\x01\x00", 2));
      EXPECT_TRUE(zu_NoteForm->systemLines.empty());
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(LastLine(), c.line);
    }
  }
}

TEST_F(Repair, CrystalsFitTheItemsClassAndGrade) {
  Tmox_HighLevelSkillRepair &w = Open(true);
  EXPECT_FALSE(w.DropCrystal(61003, 1, 0));
  EXPECT_EQ(LastLine(), "尚未放入所要修的物品");
  w.PutRepairItem(kSunBlade, 5, 60); // sun, recipe level 3
  EXPECT_TRUE(w.CrystalFits(61003));
  EXPECT_FALSE(w.CrystalFits(61002));
  EXPECT_FALSE(w.CrystalFits(61013));
  EXPECT_EQ(w.HelpText(), "每一颗修复晶能修复1成 修复此物品需日系3级修复晶");
  EXPECT_FALSE(w.DropCrystal(61002, 1, 0));
  EXPECT_EQ(LastLine(), "修复所需物品不符");
  // The ice armour of the group of 34481 needs its own crystal.
  w.Recipe = TComPosRecipeRec{};
  w.PutRepairItem(kIceArmour + 3, 5, 60);
  // 34484 has no record of its own; the search ends at the one of 34481.
  EXPECT_EQ(w.Recipe.RecipeId, kIceArmour);
  EXPECT_TRUE(w.CrystalFits(16313));
  EXPECT_FALSE(w.CrystalFits(16314));
  EXPECT_EQ(w.HelpText(), "每一颗修复晶能修复2% 修复此物品需日冰防具修复晶");
  // Another class takes any crystal and shows no help.
  w.Recipe.Skills[0].SkillId = 240010;
  EXPECT_TRUE(w.CrystalFits(12345));
  EXPECT_EQ(w.HelpText(), "");
}

TEST_F(Repair, TheThirteenthCrystalGoesTheFourteenthIsRefused) {
  Tmox_HighLevelSkillRepair &w = Open(true);
  w.PutRepairItem(kSunBlade, 5, 60);
  for (int i = 0; i < 12; ++i)
    w.CrystalGrid->AppendItemToPage(1, 61003, static_cast<uint16_t>(i), 0, 1);
  Sent();
  EXPECT_TRUE(w.DropCrystal(61003, 20, 0));
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\xA0\x0D", 2) + Item(61003, 20, 0)});
  // DropCrystal just asks the server; the crystal enters the grid on its answer, through
  // SetRepairMaterial. Here the test adds it, bringing the grid from 12 to 13, the limit.
  w.CrystalGrid->AppendItemToPage(1, 61003, 20, 0, 1);
  EXPECT_FALSE(w.DropCrystal(61003, 21, 0));
  EXPECT_EQ(LastLine(), "修复晶已经足够");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Repair, TheFeeBoxOpensEmptySoTheTypedFeeIsWhatItShows) {
  Tmox_HighLevelSkillRepair &w = Open();
  EXPECT_EQ(w.FeeEditor->Text, "");
  // Keys add to the text in place: a box opened with 0 would show 0120 here.
  for (char c : std::string("120"))
    w.FeeEditor->KeyPress(static_cast<uint8_t>(c));
  EXPECT_EQ(w.FeeEditor->Text, "120");
}

TEST_F(Repair, TheFeeIsPaidOnlyWithTheMoney) {
  Tmox_HighLevelSkillRepair &w = Open();
  zu_Role->Money = 0;
  w.FeeEditor->SetText("0");
  w.PayFee();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\xA0\x10\0\0\0\0", 6)});
  w.FeeEditor->SetText("500");
  w.PayFee();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastLine(), "你身上钱不够");
  // A refused fee is put back to 0, so the box does not go on showing an amount that was not paid.
  EXPECT_EQ(w.FeeEditor->Text, "0");
  zu_Role->Money = 500;
  w.FeeEditor->SetText("500");
  w.PayFee();
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(Repair, ConfirmNeedsAnItemAndCancelEndsTheExchange) {
  Tmox_HighLevelSkillRepair &w = Open();
  w.Confirm();
  EXPECT_EQ(LastLine(), "你尚未放入要修复的物品");
  EXPECT_TRUE(Sent().empty());
  // The own repair by the own skill needs the skill's level.
  mox_HighLevelSkill->invitedSelf = mox_HighLevelSkill->invitationSent = 1;
  zu_CommandForm->RepairSkillFlag = 1;
  w.PutRepairItem(kSunBlade, 5, 60);
  // Level 40 is what the blade's recipe asks of skill 210070, which is looked up in slot 7: 39 is
  // one short, 40 is enough.
  zu_Role->SecondLifeSkills[7].Level = 39;
  w.Confirm();
  EXPECT_EQ(LastLine(), "技能等级不足..");
  zu_Role->SecondLifeSkills[7].Level = 40;
  w.Confirm();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\xA0\x11\x01", 3)});
  EXPECT_EQ(mox_HighLevelSkillRepair, nullptr);
  Frame();
  Open().Cancel();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\xA0\x11\x02", 3)});
  EXPECT_EQ(mox_HighLevelSkillRepair, nullptr);
  EXPECT_EQ(mox_HighLevelSkill->invitationSent, 0);
  EXPECT_EQ(mox_HighLevelSkill->invitedSelf, 0);
  EXPECT_EQ(zu_CommandForm->RepairSkillFlag, 0);
}

TEST_F(Repair, TheServersMovesFillTheGridsOrEndTheExchange) {
  // From the own id the window opens without a line.
  zu_NoteForm->systemLines.clear();
  std::string own;
  PutI32LE(own, 10001);
  PutI32LE(own, 0);
  AskRepairByPlayer(own);
  ASSERT_NE(mox_HighLevelSkillRepair, nullptr);
  EXPECT_TRUE(zu_NoteForm->systemLines.empty());
  Tmox_HighLevelSkillRepair &w = *mox_HighLevelSkillRepair;
  SetRepairItem(Item(kSunBlade, 5, 60) + '\x01');
  EXPECT_EQ(w.ItemCell->Cell(0, 0)->itemId, kSunBlade);
  EXPECT_EQ(w.Recipe.RecipeId, kSunBlade);
  SetRepairMaterial(Item(61003, 1, 0) + '\x01');
  SetRepairMaterial(Item(61003, 2, 0) + '\x01');
  // Both crystals share id 61003, so the value has to tell them apart: value 1 goes and value 2
  // stays.
  RemoveRepairMaterial(Item(61003, 1, 0));
  // Only the matching crystal left.
  EXPECT_EQ(w.CrystalCount(), 1);
  uint16_t left = 0;
  for (int32_t i = 0; i < w.CrystalGrid->CellCount(0); ++i)
    if (w.CrystalGrid->Cell(0, i)->itemId != 0)
      left = w.CrystalGrid->Cell(0, i)->value;
  EXPECT_EQ(left, 2);
  // First byte the operation, last byte the result: 1 puts the item into the given grid, while a
  // result of 0 ends the exchange below.
  ChangeRepairCrystal('\x01' + Item(30001, 7, 0) + '\x01');
  EXPECT_EQ(w.GivenGrid->Cell(0, 0)->itemId, 30001);
  std::string fee;
  PutI32LE(fee, 1200);
  SetRepairAmount(fee);
  EXPECT_EQ(w.FeeEditor->Text, "1200");
  // A failed given-grid move ends the exchange whatever its operation.
  ChangeRepairCrystal('\x07' + Item(30001, 7, 0) + '\x00');
  EXPECT_EQ(LastLine(), "对方已取消要修复");
  // w must not be used from here on; it refers to the window just closed.
  EXPECT_EQ(mox_HighLevelSkillRepair, nullptr);
  // A move while no window exists is ignored.
  EXPECT_NO_THROW(SetRepairMaterial(Item(61003, 1, 0) + '\x01'));
}

TEST_F(Repair, MessageOneEightyNineCarriesTheExchange) {
  // Sub-code 0x0B (11) opens the window, 0x10 (16) carries the fee and 0x11 (17) the partner's
  // state.
  std::string open = "\x0B";
  PutI32LE(open, 20001);
  PutI32LE(open, 0);
  EXPECT_TRUE(GuardedDispatch(MessageTable(), *zu_StageCtrl, 189, open, -1));
  ASSERT_NE(mox_HighLevelSkillRepair, nullptr);
  std::string fee = "\x10";
  PutI32LE(fee, 77);
  EXPECT_TRUE(GuardedDispatch(MessageTable(), *zu_StageCtrl, 189, fee, -1));
  EXPECT_EQ(mox_HighLevelSkillRepair->FeeEditor->Text, "77");
  // A negative fee is no fee.
  std::string bad = "\x10";
  PutI32LE(bad, -1);
  EXPECT_FALSE(GuardedDispatch(MessageTable(), *zu_StageCtrl, 189, bad, -1));
  EXPECT_EQ(mox_HighLevelSkillRepair->FeeEditor->Text, "77");
  std::string end = "\x11";
  PutI32LE(end, 20001);
  end += '\x03';
  EXPECT_TRUE(GuardedDispatch(MessageTable(), *zu_StageCtrl, 189, end, -1));
  EXPECT_EQ(mox_HighLevelSkillRepair, nullptr);
}

TEST_F(Repair, TheOtherSidesAnswer) {
  struct Case {
    bool repairer;
    int32_t roleId;
    uint8_t state;
    const char *line; // nullptr: no line
    bool ends;
  };
  // State 1 agrees and keeps the window, 2 and 3 end it, 9 does nothing. The partner is 20001, the
  // id Open uses; the own id 10001 also ends the exchange, but without a line.
  const Case cases[] = {{true, 20001, 1, "对方已同意要你修复", false},
                        {false, 20001, 1, "对方已同意要修复", false},
                        {true, 20001, 2, "对方已拒绝要你修复", true},
                        {true, 10001, 2, nullptr, true},
                        {false, 20001, 2, "对方已取消要修复", true},
                        {false, 20001, 3, "对方断线 停止修复", true},
                        {true, 10001, 3, nullptr, true},
                        {true, 20001, 9, nullptr, false},
                        // A player who is not the partner changes nothing.
                        {true, 30003, 2, nullptr, false},
                        {false, 30003, 3, nullptr, false}};
  for (const Case &c : cases) {
    // Rows that leave the window open would hand it on to the next, so it is ended and a frame run
    // before opening anew.
    Tmox_HighLevelSkillRepair::EndRepair();
    Frame();
    Open(c.repairer);
    // Opening as the customer writes a line of its own, which would otherwise be read as the
    // answer's.
    zu_NoteForm->systemLines.clear();
    std::string p;
    PutI32LE(p, c.roleId);
    p += static_cast<char>(c.state);
    ReportRepairSessionState(p);
    EXPECT_EQ(LastLine(), c.line ? c.line : "") << int(c.state) << " " << c.roleId;
    EXPECT_EQ(mox_HighLevelSkillRepair == nullptr, c.ends) << int(c.state) << " " << c.roleId;
  }
}

} // namespace
} // namespace zu::test
