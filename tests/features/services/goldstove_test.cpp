// The alchemy furnace: the grade checks, the materials and the typed count,
// the compose request and its cursor, the timed finish request and the
// server's results, the servant's money, the interrupt and the notes window.
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/le.h"
#include "dispatch/work/zu_lifeskill_messages.h"
#include "dispatch/work/zu_workshop_messages.h"
#include "features/services/tdul_compos.h"
#include "features/services/tmox_goldstoveform.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/hud_fixture.h"
#include "hud/lists/trav_form.h"
#include "shell/startup/tform1.h"
#include "support/stage_harness.h"
#include "world/role/zu_role_workstate.h"

namespace zu::test {
namespace {

// Plays the furnace window from the choice of a grade to the last result, with handler calls
// standing for the server and the requests read back from the queue. The window holds ProductId,
// MaxCount, TimerStart and MayFinish, while mox_HighLevelSkill holds StoveLine, StoveProductId,
// RemainingCount and ServantHired. A cycle runs from ChooseRecipe through the typed count to a
// compose request, then from the start message through Tick to a finish request. The result either
// asks for the next piece or ends the cycle. Names, recipes and the skill object are set up before
// a test opens the window.
constexpr uint16_t kOre = 44001, kHerb = 44002, kPill3 = 61534, kTool1 = 61538;

// A recipe record: product and up to two materials (id, count).
std::string StoveRecipe(uint16_t id, uint16_t m1, int32_t c1, uint16_t m2 = 0, int32_t c2 = 0) {
  std::string r;
  PutU16LE(r, id);
  PutU16LE(r, m1);
  PutI32LE(r, c1);
  PutU16LE(r, m2);
  PutI32LE(r, c2);
  // The fields take 2 + 2 + 4 + 2 + 4 = 14 bytes, so 41 zero bytes fill the record up to 55. SetUp
  // joins two records with a plain +, and a record of another length would shift the one behind
  // it.
  r.append(55 - r.size(), '\0');
  return r;
}

class GoldStove : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    // The clock starts above 0 because a TimerStart of 0 stands for no running piece; a piece
    // started at time 0 would look stopped.
    zu_NowTime = 1000000;
    Rav_Form = new TRav_Form();
    mh().RegisterForm(Rav_Form);
    AddItem(kOre, "铁矿", 20);
    AddItem(kHerb, "灵草", 20);
    AddItem(kPill3, "三级丹", 20);
    AddItem(kTool1, "一级器", 20);
    AddItem(Tmox_GoldStoveForm::kAutoCraftCharm, "巧手护符", 5);
    ComPosTable = std::make_unique<TDul_ComPos>();
    // Records 1 and 2: the third pill (2 ore, 1 herb) and the first tool.
    ComPosTable->LoadFromBytes(StoveRecipe(kPill3, kOre, 2, kHerb, 1) + StoveRecipe(kTool1, kOre, 1));
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
    zu_RoleWork = TRoleWork{};
    zu_RoleWork.StoveMode = 2;
    zu_RoleWork.StoveLevel = 30;
    // Keeps the load check from refusing; the full-load test sets this and Constitution to 0 to
    // get the refusal.
    zu_Role->ArmStrength = 20;
    zu_Role->Money = 1000;
    // Empties the queues so that a test's first Sent() holds only what the test itself caused.
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    // Both windows are closed and a frame is run while Rav_Form, the skill object and the recipe
    // table still exist. A test may have closed the furnace already, so this call must also work
    // with no window open.
    CloseGoldStove();
    if (mox_ExplainForm)
      mox_ExplainForm->CloseAndFree();
    Frame();
    // Unregistering comes before delete, so that the manager does not keep a pointer to a freed
    // form.
    mh().UnregisterForm(Rav_Form);
    delete Rav_Form;
    Rav_Form = nullptr;
    mox_HighLevelSkill.reset();
    ReleaseComPosTable();
    zu_RoleWork = TRoleWork{};
    // The flag is global and shortens a piece to one second, so leaving it set would change the
    // timing in later tests.
    GameMasterFlag = false;
    HudTest::TearDown();
  }
  static void Carry(uint16_t id, int n) {
    for (int i = 0; i < n; ++i)
      zu_Role->AddItem(id, 0, 0, 0);
  }
  // Takes the requests out of the queue: a second call returns only what was sent since the first,
  // which is how the tests show that nothing was sent twice.
  static std::vector<std::string> Sent() { return TakeQueuedRequests(); }
  static std::string LastLine() { return LastSystemLine(); }
  // The number is the recipe's place in the table counted from 1, not the product id: Compose(1)
  // is A0 1D 01 00 and asks for kPill3.
  static std::string Compose(uint16_t record) {
    std::string r("\xA0\x1D", 2);
    PutU16LE(r, record);
    return r;
  }
  static const std::string &Finish() {
    static const std::string r("\xA0\x1E", 2);
    return r;
  }
  // Builds a six-byte result: the id in two bytes, 7 in two, then 3 and the count in one byte
  // each. Id 0 with count 0 reports a failed piece.
  static std::string Result(uint16_t id, uint8_t count) {
    std::string p;
    PutU16LE(p, id);
    PutU16LE(p, 7);
    p += '\x03';
    p += static_cast<char>(count);
    return p;
  }
};

TEST_F(GoldStove, GradesAskForTheirLevelAndTheServantsMoney) {
  Tmox_GoldStoveForm &w = OpenGoldStove();
  Carry(kOre, 4);
  Carry(kHerb, 4);
  struct Case {
    uint8_t level;
    bool servant;
    uint32_t money;
    int32_t line;
    const char *refusal; // nullptr: the count prompt opens
  };
  const Case cases[] = {
      {5, false, 0, 2, "等级不足"},
      {6, false, 0, 2, nullptr},
      {100, true, 419, 3, "雇用仆人状态下 金钱不足"},
      {100, true, 420, 3, nullptr},
      {100, true, 9999999, 5, "请先取消雇用仆人才能练制5级以上虚拟宝物"},
      {100, true, 9999999, 6, "请先取消雇用仆人才能练制5级以上虚拟宝物"},
  };
  for (const Case &c : cases) {
    // Both are cleared for each case, or a refusal or prompt left by the case before could satisfy
    // the checks.
    zu_NoteForm->systemLines.clear();
    zu_TextInputForm->Prompt.clear();
    zu_RoleWork.StoveLevel = c.level;
    mox_HighLevelSkill->ServantHired = c.servant;
    zu_Role->Money = c.money;
    w.ChooseRecipe(c.line);
    // The chosen line is stored even when the choice is refused.
    EXPECT_EQ(mox_HighLevelSkill->StoveLine, c.line);
    if (c.refusal) {
      EXPECT_EQ(LastLine(), c.refusal) << c.line;
      EXPECT_EQ(zu_TextInputForm->Prompt, "") << c.line;
    } else {
      EXPECT_NE(zu_TextInputForm->Prompt, "") << c.line << " " << LastLine();
      EXPECT_EQ(mox_HighLevelSkill->StoveProductId, 61531 + c.line);
    }
  }
  // Choosing a grade only opens the prompt; without automatic crafting the request waits for the
  // typed count.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GoldStove, TheScarcestMaterialBoundsTheCount) {
  Tmox_GoldStoveForm &w = OpenGoldStove();
  Carry(kOre, 14); // 7 times its count
  Carry(kHerb, 3); // 3 times
  w.ChooseRecipe(3);
  // The bound is the smallest of carried divided by needed: ore gives 14 / 2 = 7 and herb 3 / 1 =
  // 3, so 3. The prompt shows the same number.
  EXPECT_EQ(w.MaxCount, 3);
  EXPECT_EQ(w.ProductId, kPill3);
  ASSERT_TRUE(zu_TextInputForm->Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "目前身上有3份原料可以合成「三级丹」，你要系统自动帮你合成吗？");
  struct Case {
    const char *text;
    bool ok;
    const char *line;
    bool sent;
  };
  // A count above MaxCount and a text that is no positive number get different lines, while a
  // cancelled prompt and an empty text end silently. The accepted 3 stands last because it starts
  // a cycle and changes the cursor.
  const Case cases[] = {{"4", true, "超过可合成数量数量", false},
                        {"3a", true, "请输入正确数字", false},
                        {"-1", true, "请输入正确数字", false},
                        {"0", true, "请输入正确数字", false},
                        {"2", false, "", false},
                        {"", true, "", false},
                        {"3", true, "", true}};
  for (const Case &c : cases) {
    zu_NoteForm->systemLines.clear();
    w.OnCountEntered(c.ok, c.text);
    EXPECT_EQ(LastLine(), c.line) << c.text;
    const std::vector<std::string> sent = Sent();
    if (c.sent) {
      ASSERT_EQ(sent.size(), 1u);
      // Three pieces make one request, not three: RemainingCount keeps the 3, and the next request
      // waits for a result.
      EXPECT_EQ(sent[0], Compose(1));
      EXPECT_EQ(mox_HighLevelSkill->RemainingCount, 3);
      EXPECT_EQ(zu_Cursor->Shape, Tmox_GoldStoveForm::kCursorSlot);
      EXPECT_EQ(zu_Cursor->CommandMode, 1);
    } else {
      EXPECT_TRUE(sent.empty()) << c.text;
    }
  }
}

TEST_F(GoldStove, MissingMaterialsAndTheAutoCraftCharm) {
  Tmox_GoldStoveForm &w = OpenGoldStove();
  // Two ore are enough for one piece, but the missing herb brings the bound down to 0.
  Carry(kOre, 2);
  w.ChooseRecipe(3);
  EXPECT_EQ(LastLine(), "原料不够");
  EXPECT_FALSE(zu_TextInputForm->Visible);
  // The charm worn: 144 pieces at once, no prompt and no material check.
  zu_Role->Worn[2].ItemId = Tmox_GoldStoveForm::kAutoCraftCharm;
  w.ChooseRecipe(3);
  EXPECT_FALSE(zu_TextInputForm->Visible);
  EXPECT_EQ(mox_HighLevelSkill->RemainingCount, 144);
  EXPECT_EQ(Sent(), std::vector<std::string>{Compose(1)});
  // The server's flag does the same.
  zu_Role->Worn[2].ItemId = 0;
  HandleWorkshopReply50(82, std::string("\x52\x01", 2));
  EXPECT_EQ(zu_RoleWork.AutoCraftActive, 1);
  // Reset first, because the 144 left by the charm would pass the check below even if the flag had
  // no effect.
  mox_HighLevelSkill->RemainingCount = 0;
  w.ChooseRecipe(3);
  EXPECT_EQ(mox_HighLevelSkill->RemainingCount, 144);
}

TEST_F(GoldStove, AFullLoadRefusesTheComposeAndEndsTheCycle) {
  Tmox_GoldStoveForm &w = OpenGoldStove();
  zu_Role->ArmStrength = 0;
  zu_Role->Constitution = 0;
  // Sets up a cycle already under way, to show that the refusal clears both the pieces left and
  // the timer.
  mox_HighLevelSkill->RemainingCount = 5;
  w.TimerStart = zu_NowTime;
  w.ProductId = kPill3;
  w.SendCompose();
  EXPECT_EQ(LastLine(), "负重超载,无法合成");
  EXPECT_EQ(mox_HighLevelSkill->RemainingCount, 0);
  EXPECT_EQ(w.TimerStart, 0u);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GoldStove, ThePieceFinishesAfterItsTimeOnceUntilTheResult) {
  Tmox_GoldStoveForm &w = OpenGoldStove();
  mox_HighLevelSkill->RemainingCount = 2;
  w.ProductId = kPill3;
  mox_HighLevelSkill->StoveProductId = kPill3;
  GoldStovePieceStarted();
  EXPECT_EQ(w.TimerStart, zu_NowTime);
  // One millisecond short of the 300000 a piece takes; the next one reaches the bound, which
  // already counts as finished.
  zu_NowTime += 299999;
  w.Tick();
  EXPECT_TRUE(Sent().empty());
  zu_NowTime += 1;
  w.Tick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Finish()});
  // Further periods pass without the result: no second finish.
  zu_NowTime += 300000;
  w.Tick();
  zu_NowTime += 300000;
  w.Tick();
  EXPECT_TRUE(Sent().empty());
  // The result adds the pill and asks for the last piece.
  HandleAdvancedLifeSkillMessage(*zu_StageCtrl, 36, Result(kPill3, 2));
  EXPECT_EQ(zu_Role->CountItem(kPill3), 2);
  EXPECT_EQ(LastLine(), "得到三级丹");
  // RemainingCount falls by one per result, not per pill: this result brought two pills and the
  // count goes from 2 to 1.
  EXPECT_EQ(mox_HighLevelSkill->RemainingCount, 1);
  EXPECT_TRUE(w.MayFinish);
  EXPECT_EQ(Sent(), std::vector<std::string>{Compose(1)});
  // A game master's piece takes a second.
  GameMasterFlag = true;
  // Message 35 starts the next piece and so restarts the timer, from which the 1000 milliseconds
  // are counted.
  HandleAdvancedLifeSkillMessage(*zu_StageCtrl, 35, "");
  zu_NowTime += 1000;
  w.Tick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Finish()});
  // The last result (a failure) ends the cycle and the cursor.
  HandleAdvancedLifeSkillMessage(*zu_StageCtrl, 36, Result(0, 0));
  // A failed piece uses up its turn as well: the count goes from 1 to 0, so no further compose
  // request follows.
  EXPECT_EQ(LastLine(), "合成失败");
  EXPECT_EQ(mox_HighLevelSkill->RemainingCount, 0);
  EXPECT_EQ(w.TimerStart, 0u);
  EXPECT_EQ(zu_Cursor->CommandMode, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GoldStove, TheServantsMoneyIsCheckedAgainAfterEachPiece) {
  Tmox_GoldStoveForm &w = OpenGoldStove();
  mox_HighLevelSkill->ServantHired = true;
  mox_HighLevelSkill->StoveLine = 3;
  mox_HighLevelSkill->RemainingCount = 144;
  w.ProductId = kPill3;
  // Puts the window in the state between a finish request and its result.
  w.MayFinish = false;
  w.TimerStart = zu_NowTime;
  zu_Role->Money = 420;
  HandleAdvancedLifeSkillMessage(*zu_StageCtrl, 36, Result(kPill3, 1));
  EXPECT_EQ(mox_HighLevelSkill->RemainingCount, 144); // the servant works on
  EXPECT_EQ(Sent(), std::vector<std::string>{Compose(1)});
  zu_Role->Money = 419;
  // The first result let the window finish again, so the flag is lowered once more; the check
  // below then shows that a refused result leaves it down.
  w.MayFinish = false;
  HandleAdvancedLifeSkillMessage(*zu_StageCtrl, 36, Result(kPill3, 1));
  EXPECT_EQ(LastLine(), "雇用仆人状态下 金钱不足");
  EXPECT_FALSE(w.MayFinish);
  EXPECT_EQ(w.TimerStart, 0u);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GoldStove, APressEndsTheComposingAndTheServant) {
  Tmox_GoldStoveForm &w = OpenGoldStove();
  mox_HighLevelSkill->ServantHired = true;
  mox_HighLevelSkill->RemainingCount = 144;
  w.TimerStart = zu_NowTime;
  // Not under the furnace cursor: nothing to stop.
  EXPECT_FALSE(InterruptGoldStove());
  // The interrupt depends on the furnace cursor, not on the running count, so the same state that
  // was ignored above can now be stopped.
  zu_Cursor->SetShape(Tmox_GoldStoveForm::kCursorSlot);
  zu_Cursor->SetCommandMode(true);
  // The manager's click reaches the furnace through this hook, so it must be set before the click
  // is tried.
  ASSERT_TRUE(GuiHooks().interruptGoldStove);
  EXPECT_TRUE(mh().HandleCommandCursorClick(mbLeft, 0, 10, 10));
  // The comparison covers the order too: 9E 26 goes out ahead of A0 1F.
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x9E\x26", 2), std::string("\xA0\x1F", 2)}));
  EXPECT_EQ(LastLine(), "合成中断");
  EXPECT_FALSE(mox_HighLevelSkill->ServantHired);
  EXPECT_EQ(mox_HighLevelSkill->RemainingCount, 0);
  EXPECT_EQ(w.TimerStart, 0u);
  EXPECT_EQ(zu_Cursor->CommandMode, 0);
  EXPECT_EQ(zu_Cursor->Shape, 0);
}

TEST_F(GoldStove, TheServantDismissedEndsTheCycle) {
  Tmox_GoldStoveForm &w = OpenGoldStove();
  mox_HighLevelSkill->ServantHired = true;
  mox_HighLevelSkill->RemainingCount = 144;
  w.TimerStart = zu_NowTime;
  // Comes as a plain call, without a click or the furnace cursor, and still leaves the count and
  // the timer at 0 as the interrupt does.
  GoldStoveServantDismissed();
  EXPECT_EQ(LastLine(), "钱不够 仆人已解雇, 需重设炼炉状态");
  EXPECT_EQ(mox_HighLevelSkill->RemainingCount, 0);
  EXPECT_EQ(w.TimerStart, 0u);
}

TEST_F(GoldStove, TheNotesOpenTheFurnaceOnlyForAnAlchemist) {
  zu_RoleWork.StoveMode = 0;
  OpenGoldStoveNotes();
  ASSERT_NE(mox_ExplainForm, nullptr);
  EXPECT_EQ(mh().ModalForm, mox_ExplainForm);
  // OK closes the notes in either case and then goes by StoveMode: 0 gives the refusal and no
  // window, 1 opens the furnace, which becomes the modal form in place of the notes.
  mox_ExplainForm->OkButton->OnClick();
  EXPECT_EQ(LastLine(), "无炼金术技能 无法使用此工具");
  EXPECT_EQ(mox_ExplainForm, nullptr);
  EXPECT_EQ(mox_GoldStoveForm, nullptr);
  Frame();
  zu_RoleWork.StoveMode = 1;
  OpenGoldStoveNotes();
  mox_ExplainForm->OkButton->OnClick();
  ASSERT_NE(mox_GoldStoveForm, nullptr);
  EXPECT_EQ(mox_GoldStoveForm->ModeTitle, "<<炼工具>> ");
  EXPECT_EQ(mh().ModalForm, mox_GoldStoveForm);
  // The grade list: six lines, the first tool's materials on hover.
  mox_GoldStoveForm->OpenRecipeList();
  EXPECT_EQ(Rav_Form->Title, "炼金术<<炼工具>> ");
  EXPECT_EQ(Rav_Form->Lines.size(), 6u);
  CloseGoldStove();
  EXPECT_EQ(mox_GoldStoveForm, nullptr);
}

} // namespace
} // namespace zu::test
